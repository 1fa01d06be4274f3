// Override recalculation in override-map mode: the override rows of edited items become the
// adjusted values of the end items. A group's row is spread over the end items at the deepest
// level below it in proportion to their current values, keeping locked entries; an end item's
// row becomes its own adjusted value; rows of kind 3 put the baseline back. The rows then go
// through the project database and the group totals are aggregated again.
//
// Units: adjusted-value entries are kept in base units, the spread is worked in the current
// units. Every weight of a spread is taken in one basis (the entry times its factor where the
// item has one, else its adjusted forecast in current units), so the shares always add up to
// one; an item whose factor is missing or zero leaves the period as it is rather than be
// divided by it.

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/core/hierarchy/hierarchy_override_store.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

constexpr double kTolerance = 1e-6;
constexpr int kKindReset = 3;
constexpr int kKindBookkeeping = 5;
constexpr char kConflictWarning[] = "Warning - Conflict detected";
constexpr char kWriteFailure[] = "Warning - Database writing failure";
constexpr char kReadFailure[] = "Warning - Database reading failure";

bool IsRecalculatedRow(const OverrideRecord& row) {
  return row.dValue != kMissingValue && (row.nKind == 2 || row.nKind == 3 || row.nKind == 4);
}

// A row as the project database stores it: an override with its value (the bookkeeping kinds
// 3 and 5 are none).
bool IsStoredOverrideRow(const OverrideRecord& row) {
  return row.dValue != kMissingValue && row.nKind != kKindReset && row.nKind != kKindBookkeeping;
}

// The factor that turns the item's base values into the current units; nullopt when it is
// missing or zero (a value cannot be turned back into base units through it).
std::optional<double> UsableFactor(const CItem& item, int units, int period) {
  if (units < 1) return 1.0;
  const double factor = item.GetUnitFactor(units, period);
  if (factor == kMissingValue || factor == 0.0) return std::nullopt;
  return factor;
}

// The adjusted-value entry that a row gives at the period, with the value in base units.
OverrideCell EntryFromRow(const OverrideRecord& row, int period, double baseValue) {
  OverrideCell cell;
  cell.nRow = row.nRow;
  cell.nPeriod = period;
  cell.dValue = baseValue;
  cell.bFlag = row.bLock;
  cell.strText = row.strText1;
  return cell;
}

// The end item's cell goes back to its baseline.
void ResetToBaseline(CItem& item, int period, bool removeRow) {
  if (auto* cells = item.overrideCells.WriteIfSet()) cells->erase(period);
  if (removeRow) item.overrideRecords.erase(period);
  item.RecomputeAdjustedForecast(period);
}

} // namespace

void CItemHierarchy::SetOverrideStores(OverrideMapStore* mapStore, OverrideStatusStore* statusStore) {
  overrideStore_ = mapStore;
  overrideStatusStore_ = statusStore;
}

bool CItemHierarchy::RecalculateItemOverrides(int index) { return RecalculateOverrides({index}); }

void CItemHierarchy::ApplyStoredOverrideRows(const std::set<int>& indexes) {
  if (itemContext_ == nullptr) return;
  OverrideMapWork work;
  work.storedRows = true;
  for (const int g : indexes) {
    if (IsValidIndex(g)) RecalculateOverrideRows(g, work);
  }
  ResetReconcileSnapshot();
  AggregateSeries(kSeriesAdjusted, true, false);
}

bool CItemHierarchy::RecalculateOverrides(const std::set<int>& indexes) {
  if (itemContext_ == nullptr) return true;
  OverrideMapWork work;
  for (const int g : indexes) {
    if (IsValidIndex(g)) RecalculateOverrideRows(g, work);
  }
  std::set<int> stored = indexes;
  stored.insert(work.items.begin(), work.items.end()); // a reset below a group removes rows
  if (overrideStore_ != nullptr) {
    if (!overrideStore_->WriteOverrideRows(*this, stored)) AddHierarchyMessage(kWriteFailure, -1);
    std::set<int> valid;
    for (const int i : stored) {
      if (IsValidIndex(i)) valid.insert(i);
    }
    std::map<int, std::map<int, OverrideRecord>> read = overrideStore_->ReadItemsOverrideRows(valid);
    for (const int i : valid) {
      auto rows = read.find(i);
      if (rows == read.end()) {
        AddHierarchyMessage(kReadFailure, i);
        continue;
      }
      At(i).overrideRecords = std::move(rows->second);
      At(i).UpdateHasOverrides();
    }
    RefreshInheritedOverrides(work.items, work.periods);
    overrideStore_->WriteInheritedOverrides(*this, work.items, work.periods);
  }
  ResetReconcileSnapshot();
  AggregateSeries(kSeriesAdjusted, true, false);
  if (overrideStore_ != nullptr) overrideStore_->SetArchivePending();
  for (const int i : work.items) {
    if (IsValidIndex(i) && At(i).IsDefinedEndItem()) At(i).bExportPending = true;
  }
  if (itemContext_->DebugKeys()) AuditLevelTotals("After recalculating.", kSeriesAdjusted);
  return true;
}

void CItemHierarchy::RefreshInheritedOverrides(const std::set<int>& indexes, const std::set<int>& periods) {
  if (itemContext_ == nullptr) return;
  const platform::OleDate now = itemContext_->GetCurrentTime();
  const std::string user = itemContext_->GetUserName();
  for (const int index : indexes) {
    if (!IsValidIndex(index) || !At(index).IsDefinedEndItem()) continue;
    CItem& item = At(index);
    if (periods.empty()) {
      item.inheritedOverrides.Reset();
    } else if (auto* inherited = item.inheritedOverrides.WriteIfSet()) {
      for (const int period : periods) inherited->erase(period);
    }
    const int first = item.GetFirstForecastPeriod();
    const int last = item.GetLastForecastPeriod(false);
    for (const auto& [period, cell] : item.overrideCells.Read()) {
      if (period < first || period > last || (!periods.empty() && !periods.contains(period))) continue;
      if (cell.dValue == kMissingValue) continue; // no value to inherit
      const auto record = item.overrideRecords.find(period);
      const bool locked = record != item.overrideRecords.end() && record->second.bLock;
      item.inheritedOverrides.Write()[period] =
          OverrideSnapshot{index, period, cell.dValue, locked, now, user};
    }
  }
}

void CItemHierarchy::AddHierarchyMessage(const std::string& text, int index) {
  if (document_ != nullptr) document_->AddMessage(text, index);
}

void CItemHierarchy::RecalculateOverrideRows(int g, OverrideMapWork& work) {
  std::vector<int> deepest;
  CollectDescendantsAtLevel(g, GetMaxDepth(), deepest);
  std::erase_if(deepest, [this](int d) { return At(d).line.nKind != kLineItem; });

  std::map<int, OverrideRecord> rows;
  for (const auto& [period, row] : At(g).overrideRecords) {
    const bool applied = IsRecalculatedRow(row) || (work.storedRows && IsStoredOverrideRow(row));
    if (applied && !IsInTimeFence(g, period)) rows.emplace(period, row);
  }
  for (const auto& entry : rows) work.periods.insert(entry.first);

  const int last = GetProjectLastForecastPeriod();
  const int first = last - itemContext_->GetOptions().Horizon + 1;
  const bool group = At(g).line.nKind == kLineGroup;
  for (auto found = rows.lower_bound(first); found != rows.end() && found->first <= last; ++found) {
    const auto& [period, row] = *found;
    if (row.strText1.empty() && row.strComment.empty()) continue;
    if (row.nKind == kKindReset) {
      if (group) {
        for (const int e : deepest) ResetToBaseline(At(e), period, true);
      } else {
        ResetToBaseline(At(g), period, false);
        work.items.insert(g);
      }
    } else if (!group) {
      ApplyEndItemOverrideRow(g, row, period, work);
    } else if (!row.strText1.empty()) {
      SpreadGroupOverrideRow(g, deepest, row, period);
    }
  }
  work.items.insert(deepest.begin(), deepest.end());
}

void CItemHierarchy::ApplyEndItemOverrideRow(int index, const OverrideRecord& row, int period,
                                             OverrideMapWork& work) {
  CItem& item = At(index);
  const auto& cells = item.overrideCells.Read();
  const auto cell = cells.find(period);
  if (cell != cells.end() && cell->second.bFlag) {
    if (std::fabs(row.dValue - row.dBase) > kTolerance) {
      item.overrideRecords.erase(period);
      AddHierarchyMessage(kConflictWarning, index);
    } else {
      work.items.insert(index);
    }
    return;
  }
  // A stored row keeps the value in the units it was made in, which need not be those shown.
  const int units = row.nUnitsIndex >= 0 ? row.nUnitsIndex : itemContext_->GetCurrentUnitsIndex();
  const auto factor = UsableFactor(item, units, period);
  if (!factor) return; // the value cannot be turned into base units: the cell stays
  item.overrideCells.Write()[period] = EntryFromRow(row, period, row.dValue / *factor);
  item.RecomputeAdjustedForecast(period);
  work.items.insert(index);
}

// Spreads the group's row over the end items below that have an adjusted value at the period:
// locked entries keep their amount, the rest of the row's value goes to the others in
// proportion to their weights (equal shares when the weights add up to 0). With negative
// forecasts allowed any remainder is spread; otherwise a negative remainder is a conflict.
void CItemHierarchy::SpreadGroupOverrideRow(int g, const std::vector<int>& deepest, const OverrideRecord& row,
                                            int period) {
  const int units = itemContext_->GetCurrentUnitsIndex();
  const bool negatives = itemContext_->GetOptions().NegativeForecasts != 0;
  double fixed = 0.0;
  double base = 0.0;
  std::vector<std::pair<int, double>> open; // item, weight in current units
  for (const int e : deepest) {
    const CItem& item = At(e);
    if (!item.HasSeriesValue(kSeriesAdjusted, period)) continue;
    const auto factor = UsableFactor(item, units, period);
    if (!factor) return; // one item cannot take a share: the period stays as it is
    const auto& cells = item.overrideCells.Read();
    const auto cell = cells.find(period);
    if (cell != cells.end() && cell->second.bFlag) {
      fixed += cell->second.dValue * *factor;
      continue;
    }
    const double weight = cell != cells.end() ? cell->second.dValue * *factor
                                              : item.GetSeriesValue(kSeriesAdjusted, period, true);
    if (weight == kMissingValue) return;
    base += weight;
    open.emplace_back(e, weight);
  }
  const double remaining = row.dValue - fixed;
  if (remaining < 0.0 && !negatives) {
    if (std::fabs(remaining) > kTolerance) {
      At(g).overrideRecords.erase(period);
      AddHierarchyMessage(kConflictWarning, g);
    }
    return;
  }
  if (open.empty() || (base < 0.0 && !negatives)) return;
  for (const auto& [e, weight] : open) {
    CItem& item = At(e);
    const double share = base == 0.0 ? 1.0 / static_cast<double>(open.size()) : weight / base;
    const double factor = *UsableFactor(item, units, period);
    item.overrideCells.Write()[period] = EntryFromRow(row, period, share * remaining / factor);
    item.RecomputeAdjustedForecast(period);
  }
}

} // namespace vantrel
