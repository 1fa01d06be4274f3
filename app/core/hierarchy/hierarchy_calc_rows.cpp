// Calculated rows over the hierarchy: evaluated level by level from the deepest level up, each
// level split over worker threads; the values of a level are added into the parents on the
// calling thread after the level's workers have been joined, so no two threads ever write one
// item. The formulas themselves are evaluated by the items (CItem::ComputeCalculatedRows),
// through the document's seam so that a document may substitute its own evaluation.

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_formula_context.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Finds which periods need calculated rows again, evaluates those rows and answers for single
// cells. PrepareCGFLevels collects the items of each level, sorts the rows into per-item tables,
// then runs period by period, handing slices of a level to EvaluateCGFSlice. That method reaches
// the items through HierarchyRowDocument::EvaluateCalculatedRows. The tables in calcTables_ are
// filled before the first worker starts and emptied when the run ends. GetCalculatedRowValue later
// reads what the items stored, and derives values for items below a row's own level from an
// ancestor.
std::string Braced(const std::string& name) { return platform::ToUpperText("{" + name + "}"); }

// Upper-cases the formula before splitting it, so its tokens compare equal to the names Braced
// builds, whatever case the user typed.
std::vector<std::string> ReferenceTokens(const std::string& formula) {
  std::vector<std::string> tokens;
  CFormulaEngine::Tokenize(platform::ToUpperText(formula), tokens, true);
  return tokens;
}

// A token without a bracket comes back whole, because find then yields npos and substr takes the
// full length.
std::string BaseName(const std::string& token) { return token.substr(0, token.find('[')); }

bool InPlay(const CItem& item) {
  return item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) &&
         item.nExclusion == 0 && item.pOptions != nullptr && item.IsForecastInPlay();
}

} // namespace

// Cuts a level into contiguous half-open ranges and lowers threads to the number of ranges, at
// most size / 8 + 1. With size 20 and threads 8 the count becomes 3 and the length 6, giving 0-6,
// 6-12 and 12-20: the last range takes the remainder. An empty level still yields one range, 0-0,
// so a caller can rely on a last slice.
std::vector<std::pair<int, int>> SliceCGFLevel(int size, int& threads, bool multiThread) {
  if (!multiThread) {
    threads = 1;
    return {{0, size}};
  }
  threads = std::max(1, std::min(threads, size / 8 + 1));
  const int length = size / threads;
  std::vector<std::pair<int, int>> slices;
  for (int i = 0; i + 1 < threads; ++i) slices.emplace_back(i * length, (i + 1) * length);
  slices.emplace_back((threads - 1) * length, size);
  return slices;
}

// An empty indexes set stands for all items, whereas an empty periods set leaves nothing to
// evaluate. Must run on the thread that owns the items, since it rewrites their slots before and
// after the workers run.
void CItemHierarchy::PrepareCGFLevels(const std::set<int>& indexes, const std::set<int>& periods) {
  if (rowDocument_ == nullptr || itemContext_ == nullptr) return;
  const RowDefinitionTable& rows = rowDocument_->GetCalculatedRows();
  if (rows.empty()) return;
  const _inivalex& options = itemContext_->GetOptions();

  int top = -1;
  bool everyLevel = false;
  for (const RowDefinition& row : rows) {
    top = std::max(top, row.HierLevel);
    everyLevel = everyLevel || row.HierLevel == -1;
  }
  // HierLevel -1 means the row is evaluated at every level, so one such row extends the run to the
  // full depth. Otherwise levels deeper than the deepest row have nothing to evaluate and are left
  // out.
  if (everyLevel || top == -1) top = GetMaxDepth();
  std::vector<std::vector<int>> levels(static_cast<std::size_t>(std::max(top + 1, 0)));
  for (int h = 0; h <= top; ++h) CollectItemsInScope(levels[static_cast<std::size_t>(h)], kScopeAll, true, h);

  // One entry per item, addressed by item index, so the list of items must not change during the
  // run.
  calcTables_.assign(items_.size(), {});
  // The tables and the items' copies of them live for this call only, a failure included.
  struct TablesEnd {
    CItemHierarchy& items;
    ~TablesEnd() {
      items.calcTables_.clear();
      for (int i = 0; i < items.Count(); ++i) {
        items.At(i).calcSlots.Reset();
        items.At(i).levelCalcRows.Reset();
      }
    }
  } tablesEnd{*this};

  const RowDefinitionTable& external = rowDocument_->GetExternalRows();
  for (std::size_t j = 0; j < external.size(); ++j) {
    for (int k = 0; k <= top; ++k) {
      // At its own level an external row is not cached; the cache serves the items of the other
      // levels.
      if (k == external[j].HierLevel) continue;
      for (const int i : levels[static_cast<std::size_t>(k)]) {
        PeriodMap values;
        calcTables_[static_cast<std::size_t>(i)].externalRows[static_cast<int>(j)] =
            GetRowValues(i, external[j], values);
      }
    }
  }
  BuildHelperVariables();

  const bool multi = options.UseMultiThread != 0;
  int threads = multi ? std::max(1, static_cast<int>(std::thread::hardware_concurrency())) : 1;
  CFormulaEngine ownEvaluator;
  ownEvaluator.SetPeriodsPerYear(itemContext_->GetPeriodsPerYear());
  // One evaluator fewer than threads, because the calling thread works on the last slice with
  // ownEvaluator. SliceCGFLevel can only lower the thread count, so evaluators[s] stays within
  // range below.
  const std::vector<CFormulaEngine> evaluators(static_cast<std::size_t>(threads - 1), ownEvaluator);
  const auto unitsList = rowDocument_->GetUnitsList();

  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!InPlay(item)) continue;
    const int level = GetPathLevel(i);
    CalcLevelTables& tables = calcTables_[static_cast<std::size_t>(i)];
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const RowDefinition& row = rows[k];
      // A row that is not computed in this run has its stored values set to missing, so that
      // results of an earlier run are not shown as current.
      if (!IsRowComputed(row, options.CalcHiddenRows != 0)) {
        if (auto* computed = item.calculatedRows.WriteIfSet()) {
          const auto held = computed->find(static_cast<int>(k));
          if (held != computed->end()) {
            for (auto& entry : held->second) entry.second = kMissingValue;
          }
        }
        continue;
      }
      // For an item at level 1, rows of level 1 or -1 are its own to evaluate and a row of level 3
      // is bound to sums from below. A row of level 0 goes into neither list:
      // GetCalculatedRowValue derives it from the ancestor on reading.
      if (row.HierLevel == level || row.HierLevel == -1)
        tables.own.push_back(static_cast<int>(k));
      else if (row.HierLevel > level)
        tables.deeper.push_back(static_cast<int>(k));
    }
    // The item's own evaluation reads its level tables and external-row cache from the item.
    item.calcSlots.Write().evaluatedRows = tables.own;
    item.calcSlots.Write().boundRows = tables.deeper;
    item.levelCalcRows.Set(tables.externalRows);
  }
  // Old values have to go before the run, because each level is added into its parents and
  // leftovers in a parent would be counted again.
  for (int i = 0; i < Count(); ++i) {
    if (InPlay(At(i)) && (indexes.empty() || indexes.contains(i))) At(i).RemoveCalculatedValuesAt(periods);
  }

  // The progress of a running command is restored on every way out, a failure included.
  struct ProgressEnd {
    HierarchyRowDocument& rows;
    int saved;
    ~ProgressEnd() {
      if (saved > 0)
        rows.RestoreProgress(saved);
      else
        rows.EndProgress();
    }
  } progressEnd{*rowDocument_, rowDocument_->GetProgressRange()};
  rowDocument_->BeginProgress(options.Horizon + options.OverrideHistPeriods, 0);
  std::vector<std::vector<std::pair<int, int>>> slices(levels.size());
  lastSliceCounts_.clear();
  for (int e = top; e >= 0; --e) {
    const auto size = static_cast<int>(levels[static_cast<std::size_t>(e)].size());
    // The thread count is passed by reference and keeps its lowered value, so a level gets at most
    // as many slices as the level below it.
    slices[static_cast<std::size_t>(e)] = SliceCGFLevel(size, threads, multi);
    lastSliceCounts_.push_back(threads);
  }
  const bool defaultOrder = rowDocument_->IsDefaultHierarchyAndUnits();
  formulaErrors_.Clear(); // once per run: a (period, text) error is reported once

  // Periods form the outer loop: all levels of a period are finished and summed before the next
  // period starts, so a formula with a backward offset finds the earlier period complete.
  for (int u = GetFirstOverridablePeriod(); u <= GetProjectLastForecastPeriod(); ++u) {
    rowDocument_->SetStatusText(FormatTextArguments(
        platform::GetResourceString(platform::kIdsRecalculatingPeriod), {itemContext_->GetPeriodLabel(u)}));
    // The bar steps before the filter on periods, so skipped periods advance it too.
    if (document_ != nullptr) document_->StepProgress();
    if (!periods.contains(u)) continue;

    CGFSliceTask base;
    base.defaultOrder = defaultOrder;
    base.period = u;
    // Fills the two name collections that the next two calls read, so it has to come first. It is
    // repeated for each period because a row may have different formulas from different start
    // periods.
    CollectFormulaNames(u, base.wholeReferences, base.baseNames);
    SelectUsedHelperVariables(base.baseNames);
    base.offsets = CollectReferenceOffsets(base.wholeReferences);
    base.unitsList = unitsList;
    base.items = indexes;
    base.hierarchy = this;

    for (int e = top; e >= 0; --e) {
      const std::vector<int>& list = levels[static_cast<std::size_t>(e)];
      const auto& levelSlices = slices[static_cast<std::size_t>(e)];
      // Builds a self-contained task with its own copy of the evaluator and of the slice, so no
      // evaluator state is shared between workers.
      const auto taskFor = [&](std::size_t s, const CFormulaEngine& evaluator) {
        CGFSliceTask task = base;
        task.evaluator = evaluator;
        task.level = e;
        task.slice.assign(list.begin() + levelSlices[s].first, list.begin() + levelSlices[s].second);
        return task;
      };
      // Both are declared outside the block so that they outlive the workers, which hold
      // references to them. If several workers fail, the last one caught is kept.
      std::exception_ptr failure;
      std::mutex failureMutex;
      {
        // jthreads join on every way out of the block, a failure to start one included.
        std::vector<std::jthread> workers;
        for (std::size_t s = 0; s + 1 < levelSlices.size(); ++s) {
          // The task is built in the capture, on the calling thread, and then belongs to the
          // worker alone.
          workers.emplace_back([this, task = taskFor(s, evaluators[s]), &failure, &failureMutex]() mutable {
            // An exception leaving a thread's function would end the process, so it is carried to
            // the calling thread instead.
            try {
              EvaluateCGFSlice(std::move(task));
            } catch (...) {
              const std::lock_guard lock(failureMutex);
              failure = std::current_exception();
            }
          });
        }
        EvaluateCGFSlice(taskFor(levelSlices.size() - 1, ownEvaluator));
      }
      // Rethrown after the join and before the sums, so a level that failed is not added into its
      // parents.
      if (failure) std::rethrow_exception(failure);
      // Level 0 is the top and has no parent to add into.
      if (e == 0) continue;
      for (const int i : list) {
        if (IsValidIndex(At(i).nParent)) At(At(i).nParent).AddCalculatedValuesFrom(At(i), u);
      }
    }
  }
}

// The default evaluation: bundles the names, offsets, period and evaluator of the task into a
// scope and lets the item compute its rows with it.
void HierarchyRowDocument::EvaluateCalculatedRows(CItem& item, int index, const CGFSliceTask& task,
                                                  CFormulaEngine& evaluator, FormulaFailureLog& errors) {
  const ItemFormulaScope scope{
      index, task.wholeReferences, task.baseNames, task.offsets, task.period, evaluator, &errors};
  item.ComputeCalculatedRows(scope, task.unitsList, task.defaultOrder);
}

// Takes the task by value because the evaluator changes while it works. Items that are not in
// play, or not in a non-empty task.items, are passed over.
void CItemHierarchy::EvaluateCGFSlice(CGFSliceTask task) {
  if (rowDocument_ == nullptr) return;
  for (const int i : task.slice) {
    if (!IsValidIndex(i) || !InPlay(At(i))) continue;
    if (!task.items.empty() && !task.items.contains(i)) continue;
    // Variables bound for the previous item would otherwise still be visible to this item's
    // formulas.
    task.evaluator.ClearVariables();
    rowDocument_->EvaluateCalculatedRows(At(i), i, task, task.evaluator, formulaErrors_);
  }
}

// An item with three level keys is at level 2. An invalid index, or an item without keys, gives
// -1.
int CItemHierarchy::GetPathLevel(int index) const {
  return IsValidIndex(index) ? static_cast<int>(At(index).levelKeys.size()) - 1 : -1;
}

// Gives null outside a PrepareCGFLevels run, when the tables are empty. The pointer must not be
// kept beyond the run.
const CItemHierarchy::CalcLevelTables* CItemHierarchy::GetCalcLevelTables(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= calcTables_.size()) return nullptr;
  return &calcTables_[static_cast<std::size_t>(index)];
}

// Adds to periods those that need evaluation after a change in the given ones. The parameter
// changed is a working copy that grows during the pass, which is why the periods passed in are
// kept apart in given.
void CItemHierarchy::CollectRecalcPeriods(const std::set<int>& indexes, std::set<int> changed,
                                          std::set<int>& periods) const {
  if (rowDocument_ == nullptr || itemContext_ == nullptr) return;
  const _inivalex& options = itemContext_->GetOptions();
  const std::set<int> given = changed;
  std::set<std::string> known = {"FORECAST", "LOWER",    "UPPER",   "DDLT",       "CCL",         "SAFETY",
                                 "REORDER",  "DDLT_ALL", "CCL_ALL", "SAFETY_ALL", "REORDER_ALL", "HISTFC",
                                 "HISTST",   "HISTBL",   "YTD",     "QTD",        "YOY"};
  const int overrideRows = options.OverrideMode83 != 0 ? 0 : options.OverrideRows;
  // Override rows are numbered from 4: with two of them, OVR4 and OVR5 become known along with
  // their display labels.
  for (int i = 4; i <= overrideRows + 3; ++i) {
    known.insert(Braced(rowDocument_->GetRowDisplayLabel(2, i)));
    known.insert("OVR" + std::to_string(i));
  }
  const int first = GetFirstOverridablePeriod();
  const RowDefinitionTable& rows = rowDocument_->GetCalculatedRows();
  // Rows are taken in table order. A row that refers to a known name becomes known itself, so
  // later rows referring to it are followed as well.
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const RowDefinition& row = rows[j];
    if (!IsRowComputed(row, options.CalcHiddenRows != 0)) continue;
    const std::string ref = Braced(row.name);
    if (row.CalcRowScope) {
      for (const int i : indexes) {
        if (!IsValidIndex(i)) continue;
        const CItem& item = At(i);
        if (!item.bDefined || (item.line.nKind != kLineItem && item.line.nKind != kLineGroup) ||
            item.nExclusion != 0)
          continue;
        const auto& byRow = item.calcRowCells.Read();
        const auto cells = byRow.find(static_cast<int>(j));
        if (cells == byRow.end() || cells->second.empty()) continue;
        const int last = item.GetLastForecastPeriod(true);
        // For such rows a period counts as soon as one of the given items holds a cell there,
        // whether or not it is among the changed ones.
        for (int p = first; p <= last; ++p) {
          if (cells->second.contains(p)) periods.insert(p);
        }
      }
    }
    for (const auto& [start, formula] : row.formulas) {
      for (const std::string& token : ReferenceTokens(formula)) {
        if (known.contains(token)) {
          known.insert(ref);
          if (changed.contains(start)) periods.insert(start);
        }
        const std::string base = BaseName(token);
        const int offset = ParseLaggedReference(token, base);
        // Only a nonzero offset other than kMissingValue counts as a lag. For a formula starting
        // at period 30 with offset -1, period 30 is added when 29 is among the changed.
        if (offset != 0 && offset != static_cast<int>(kMissingValue) && known.contains(base)) {
          known.insert(ref);
          changed.insert(start);
          if (changed.contains(start + offset)) periods.insert(start);
        }
      }
    }
  }
  // The periods passed in are part of the result even when no formula refers to them.
  periods.insert(given.begin(), given.end());
}

// Chooses by comparing the row's level with the item's: equal or -1 reads the stored value, a
// deeper row reads the stored sum if it is aggregable, and a higher row is split down from the
// ancestor if it allows that.
CellValue CItemHierarchy::GetCalculatedRowValue(int index, int row, int period) const {
  CellValue cell{0.0, false, true, {}};
  if (rowDocument_ == nullptr || !IsValidIndex(index)) return cell;
  const RowDefinitionTable& rows = rowDocument_->GetCalculatedRows();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return cell;
  const RowDefinition& r = rows[static_cast<std::size_t>(row)];
  if (!IsDefaultOrder() && !r.anyOrder) return cell;
  // Comes before the stored values are read, so a period after the discontinue period shows a
  // plain zero even if something is still stored there.
  if (IsDiscontinued(index, false) && GetDiscontinuePeriod(index, false) < period)
    return {0.0, false, false, {}};
  const CItem& item = At(index);
  const int level = GetPathLevel(index);

  const auto own = [&]() -> CellValue {
    const auto& computed = item.calculatedRows.Read();
    const auto values = computed.find(row);
    if (values == computed.end()) return {0.0, false, false, {}};
    const auto value = values->second.find(period);
    if (value != values->second.end() && value->second != kMissingValue)
      return {value->second, false, false, {}};
    return {0.0, true, false, {}};
  };
  if (r.HierLevel == level || r.HierLevel == -1) return own();
  if (r.HierLevel > level) return r.Aggregable ? own() : cell;
  if (!r.Disaggregate) return cell;

  // From here on each early return of cell reports an error: the row applies to this item, but its
  // share cannot be derived.
  cell.bError = true;
  const int ancestor = GetAncestorAtLevel(index, r.HierLevel);
  if (!IsValidIndex(ancestor)) return cell;
  // The ancestor is at the row's own level, so this call answers from stored values and goes no
  // further up.
  const CellValue v = GetCalculatedRowValue(ancestor, row, period);
  const CItem& above = At(ancestor);
  if (v.bError || v.bNotAvailable || v.value == kMissingValue) return cell;
  if (!above.HasHistoryOrSeriesValue(kSeriesAdjusted, period) ||
      !item.HasHistoryOrSeriesValue(kSeriesAdjusted, period))
    return cell;
  const double a = above.GetHistoryOrSeriesValue(kSeriesAdjusted, period, true);
  const double b = item.GetHistoryOrSeriesValue(kSeriesAdjusted, period, true);
  if (a == kMissingValue) return cell;
  // Answered before the division below; an ancestor total of zero gives each item below it a zero
  // share.
  if (a == 0.0) return {0.0, false, false, {}};
  // The item receives the ancestor's value in proportion to the adjusted series: 200 above, with
  // 30 here against 120 there, gives 200 * 30 / 120 = 50.
  const double value = v.value * b / a;
  const bool missing = value == kMissingValue;
  return {value, missing, missing, {}};
}

// Without a document, or with an empty order, the order counts as default. The order 0, 1, 2 is
// default too, while 1, 0, 2 is not.
bool CItemHierarchy::IsDefaultOrder() const {
  if (document_ == nullptr) return true;
  const std::vector<int> order = document_->GetHierarchyOrder();
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (order[k] != static_cast<int>(k)) return false;
  }
  return true;
}

} // namespace vantrel
