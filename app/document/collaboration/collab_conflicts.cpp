/*
 * Decides, entry by entry, whether overrides imported from a collaboration workbook can stand
 * beside the overrides stored for the same item, its descendants and its ancestors.
 * ResolveOverrideConflicts loads the stored rows and hands them to SettleOverrideConflicts, which
 * sorts them and runs one ConflictScan. The scan changes the stored map as it goes: accepted
 * entries go in and displaced ones come out, so later entries are judged against earlier decisions
 * and the import order matters. The outcome gathers removals, report entries and conflicts, which
 * ReportOverrideConflicts turns into messages; nothing here writes to the database.
 */
#include "app/document/collaboration/collab_conflicts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/core/formulas/formula_engine.h"
#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_path.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// How many item paths the warning about dropped entries names.
constexpr std::size_t kNamedDroppedPaths = 5;

bool IsActiveGroup(const CItemHierarchy& items, int index) {
  const CItem* item = items.GetItem(index);
  return item != nullptr && item->bDefined && item->line.nKind == kLineGroup;
}

// Equality within one part in a billion of the larger magnitude: around 1,000,000 a difference of
// 0.0005 still counts as equal. The floor of 1.0 keeps the tolerance at 1e-9 for small values
// instead of letting it shrink towards zero. A sum of overrides may miss the group's value by a
// rounding step, which must not count as a conflict.
bool SameValue(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The value that stands for the item at the period: its last stored entry there with a
// text (the list is ordered by period and row, so the highest row wins).
std::optional<double> OwnValue(const StoredOverrides& stored, int item, int period) {
  const auto found = stored.find(item);
  if (found == stored.end()) return std::nullopt;
  // Each match overwrites the one before, which works only while the list is sorted. An entry with
  // a text but a missing value is skipped here, although HasStoredOverride counts it.
  std::optional<double> value;
  for (const data::OverrideEntry& entry : found->second)
    if (entry.nPeriod == period && !entry.strText1.empty() && entry.dValue != kMissingValue)
      value = entry.dValue;
  return value;
}

// The sum of the own values at the period of the group's stored descendants other than
// `skipped`; none when no descendant holds one.
std::optional<double> DescendantSum(const CItemHierarchy& items, const StoredOverrides& stored, int group,
                                    int period, int skipped) {
  // Stays empty until the first value is found, so DescendantConflict can tell "nothing stored
  // below" from a sum that happens to be 0.
  std::optional<double> sum;
  for (const auto& [item, entries] : stored) {
    if (item == skipped || item == group || !items.IsDescendantOf(item, group)) continue;
    if (const auto value = OwnValue(stored, item, period)) sum = sum.value_or(0.0) + *value;
  }
  return sum;
}

// Fills `out` with the group's children still running at the period, without `excluded`. If none
// remains the list is empty, which the all_of tests of the callers read as true.
bool ActiveChildren(const CItemHierarchy& items, int group, int period, int excluded, std::vector<int>& out) {
  std::vector<int> children;
  items.GetChildIndexes(group, children);
  out.clear();
  for (const int child : children)
    if (child != excluded && !items.IsDiscontinuedBefore(child, period, false)) out.push_back(child);
  return true;
}

// Moves all the item's entries at the period out of the stored map, whatever their text. The item
// keeps its key even when its list becomes empty; the lookups here treat an empty list like an
// absent item.
std::vector<data::OverrideEntry> TakeStoredAt(StoredOverrides& stored, int item, int period) {
  std::vector<data::OverrideEntry> taken;
  const auto found = stored.find(item);
  if (found == stored.end()) return taken;
  auto& list = found->second;
  for (auto it = list.begin(); it != list.end();) {
    if (it->nPeriod == period) {
      taken.push_back(*it);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

// Keeps the order by period and row that OwnValue relies on. An entry with an equal key goes
// behind the existing one: adding (5,2) to (5,1), (5,2), (6,1) puts it third, so the newly
// accepted entry is the one whose value counts.
void InsertSorted(std::vector<data::OverrideEntry>& list, const data::OverrideEntry& entry) {
  const auto place = std::upper_bound(list.begin(), list.end(), entry, [](const auto& a, const auto& b) {
    return std::pair(a.nPeriod, a.nRow) < std::pair(b.nPeriod, b.nRow);
  });
  list.insert(place, entry);
}

// One call's scan: the imported entries are taken one by one, each decided against the
// stored overrides as the earlier decisions left them. An entry is either accepted, refused
// or passed over; a passed-over entry stays passed over whatever is decided later (its text,
// formula and item do not change), so going on with the next entry sees exactly what a scan
// restarted from the top would.
class ConflictScan {
 public:
  ConflictScan(const CItemHierarchy& items, StoredOverrides& stored, OverrideConflictChooser& chooser,
               ConflictOutcome& outcome)
      : items_(items), stored_(stored), chooser_(chooser), outcome_(outcome) {}

  // Returns false as soon as the planner cancels. By then `imported` has lost the entries already
  // taken from it, so it must not be used after a false. On true it is replaced by the accepted
  // entries alone.
  bool Run(data::OverrideEntryMap& imported) {
    data::OverrideEntryMap accepted;
    for (auto& [path, entries] : imported) {
      const int item = items_.FindItemByPath(path);
      if (item < 0) {
        Drop(path, static_cast<int>(entries.size()));
        continue;
      }
      std::vector<int> ancestors;
      items_.GetAncestors(item, ancestors);
      std::reverse(ancestors.begin(), ancestors.end()); // parent first
      while (!entries.empty()) {
        // The entry is copied and taken off the list before it is decided, because Refuse may
        // erase further entries of the same list. Reading the front anew each time avoids holding
        // an iterator across that.
        data::OverrideEntry entry = entries.front();
        entries.erase(entries.begin());
        entry.nItem = item;
        if (!TakeValue(entry)) {
          Drop(path, 1);
          continue;
        }
        if (!Decide(path, item, ancestors, entry, entries, accepted)) return false;
      }
    }
    imported = std::move(accepted);
    return true;
  }

 private:
  // Makes sure the entry has a number to compare. A text is required even when a value is present;
  // a present value is kept, otherwise the text is evaluated. An evaluation error, a missing
  // result, an infinity or a NaN makes the entry unusable.
  static bool TakeValue(data::OverrideEntry& entry) {
    if (entry.strText1.empty()) return false;
    if (entry.dValue != kMissingValue) return true;
    CFormulaEngine engine;
    const FormulaValue value = engine.EvaluateText(entry.strText1);
    if (value.error || value.value == kMissingValue || !std::isfinite(value.value)) return false;
    entry.dValue = value.value;
    return true;
  }

  // Counts each lost entry but names a path once, and stops naming at the limit: three bad entries
  // of one item raise the count by 3 and add one path.
  void Drop(const std::vector<std::string>& path, int count) {
    if (count <= 0) return;
    outcome_.dropped += count;
    const std::string text = JoinStrings(path, " > ");
    if (outcome_.droppedPaths.size() < kNamedDroppedPaths &&
        std::find(outcome_.droppedPaths.begin(), outcome_.droppedPaths.end(), text) ==
            outcome_.droppedPaths.end())
      outcome_.droppedPaths.push_back(text);
  }

  // The chooser is called at the first conflict alone; later calls return the kept answer and
  // ignore their arguments. Without a conflict the outcome's saveReport is not touched.
  ConflictDecision Ask(const data::OverrideEntry& entry, const data::OverrideEntry* stored) {
    if (!decision_) {
      decision_ = chooser_.Choose(entry, stored);
      outcome_.saveReport = decision_->saveReport;
    }
    return *decision_;
  }

  // Puts the entry into the stored map as well as into the result, so the imported entries that
  // follow are checked against it. The result list takes an identical entry only once.
  void Accept(const std::vector<std::string>& path, int item, const data::OverrideEntry& entry,
              data::OverrideEntryMap& accepted) {
    InsertSorted(stored_[item], entry);
    auto& list = accepted[path];
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
  }

  // Removes the stored entries of `holder` at the period for the imported entry.
  void RemoveStored(int holder, const data::OverrideEntry& entry) {
    // Records a single removal for the item and period, but one report entry and one conflict per
    // row taken. A holder with nothing at the period leaves no trace in the outcome.
    std::vector<data::OverrideEntry> removed = TakeStoredAt(stored_, holder, entry.nPeriod);
    if (removed.empty()) return;
    outcome_.removals.push_back({holder, entry.nPeriod});
    for (const data::OverrideEntry& gone : removed) {
      outcome_.reportEntries.push_back(gone);
      outcome_.conflicts.push_back({gone, {entry}});
    }
  }

  // Takes the remaining imported entries of the item at the period out, refused.
  void Refuse(std::vector<data::OverrideEntry>& remaining, const data::OverrideEntry& entry,
              const std::vector<data::OverrideEntry>& with) {
    // A refusal covers the item's whole period: when row 1 of period 7 is refused, row 2 of period
    // 7 still waiting goes with it, while period 8 stays to be decided on its own.
    std::vector<data::OverrideEntry> refused{entry};
    for (auto it = remaining.begin(); it != remaining.end();) {
      if (it->nPeriod == entry.nPeriod) {
        refused.push_back(*it);
        // Waiting entries have not been given their item index yet, and the report needs it to
        // name the path.
        refused.back().nItem = entry.nItem;
        it = remaining.erase(it);
      } else {
        ++it;
      }
    }
    for (const data::OverrideEntry& one : refused) {
      outcome_.reportEntries.push_back(one);
      outcome_.conflicts.push_back({one, with});
    }
  }

  // Tests a group's new value against what is stored below it. With 60 and 50 stored below, an
  // entry of 100 conflicts because 110 exceeds it. With 60 stored on one of two children it
  // passes, as the free child can take up 40; with 60 and 30 on both it conflicts, because nothing
  // is left to make up the missing 10.
  bool DescendantConflict(int item, int period, double value) const {
    if (!IsActiveGroup(items_, item)) return false;
    const auto sum = DescendantSum(items_, stored_, item, period, -1);
    if (!sum) return false;
    return (*sum > value && !SameValue(*sum, value)) ||
           (AllChildrenOverridden(items_, stored_, item, period, -1) && !SameValue(*sum, value));
  }

  // The nearest ancestor whose stored value conflicts with the entry; -1 when none.
  int ConflictingAncestor(int item, const std::vector<int>& ancestors, int period, double value) const {
    // `below` is the holder left out of the next sum: first the entry's own item, whose old value
    // the entry replaces, then the last ancestor that agreed. This walk needs the ancestors parent
    // first.
    int below = item;
    for (const int ancestor : ancestors) {
      const auto stored = OwnValue(stored_, ancestor, period);
      if (!stored) continue;
      // The entry's item is excluded because the entry itself fixes it. For a group stored at 100
      // with the other child fixed at 60, an entry of 40 agrees and 50 conflicts; with the other
      // child free, 50 agrees and 120 conflicts.
      const bool overridden = AllChildrenOverridden(items_, stored_, ancestor, period, item);
      const bool covered = AllChildrenCovered(items_, stored_, ancestor, period, item);
      const double rest = DescendantSum(items_, stored_, ancestor, period, below).value_or(0.0);
      // With the other children fixed the group's value must be their sum with the entry;
      // with some of them free it must leave room for the entry and the fixed ones.
      const bool agrees = (overridden || covered) ? SameValue(*stored, rest + value)
                                                  : !(*stored < value) && !(*stored < rest + value);
      if (!agrees) return ancestor;
      below = ancestor;
    }
    return -1;
  }

  // Checks descendants first, then ancestors, and only then whether the entry is already stored.
  // Returns false for a cancel alone; true means the entry is dealt with, be it accepted, refused
  // or passed over.
  bool Decide(const std::vector<std::string>& path, int item, const std::vector<int>& ancestors,
              const data::OverrideEntry& entry, std::vector<data::OverrideEntry>& remaining,
              data::OverrideEntryMap& accepted) {
    const int period = entry.nPeriod;
    if (DescendantConflict(item, period, entry.dValue)) {
      switch (Ask(entry, nullptr).choice) {
        case ConflictChoice::ImportAndDeleteStored: {
          std::vector<int> holders;
          for (const auto& [holder, list] : stored_)
            if (holder != item && items_.IsDescendantOf(holder, item)) holders.push_back(holder);
          // RemoveStored ignores holders without an entry at the period, so the list need not be
          // narrowed to it first.
          for (const int holder : holders) RemoveStored(holder, entry);
          Accept(path, item, entry, accepted);
          return true;
        }
        case ConflictChoice::KeepStored: {
          std::vector<data::OverrideEntry> with;
          CollectDescendantOverrides(items_, stored_, item, period, with);
          Refuse(remaining, entry, with);
          return true;
        }
        case ConflictChoice::CancelImport:
          return false;
      }
    }
    if (const int ancestor = ConflictingAncestor(item, ancestors, period, entry.dValue); ancestor >= 0) {
      // ConflictingAncestor found a value here at the period, so the key exists and the backward
      // search is sure to meet an entry with a text; it stops at the highest such row.
      const auto& list = stored_.at(ancestor);
      const auto last = std::find_if(list.rbegin(), list.rend(), [period](const auto& e) {
        return e.nPeriod == period && !e.strText1.empty();
      });
      const data::OverrideEntry conflicting = *last;
      switch (Ask(entry, &conflicting).choice) {
        case ConflictChoice::ImportAndDeleteStored:
          RemoveStored(ancestor, entry);
          Accept(path, item, entry, accepted);
          return true;
        case ConflictChoice::KeepStored:
          Refuse(remaining, entry, {conflicting});
          return true;
        case ConflictChoice::CancelImport:
          return false;
      }
    }
    // An entry whose period, row, text and comment match a stored one is passed over: it reaches
    // neither the accepted entries nor the report. Importing an unchanged override therefore
    // writes nothing for it.
    auto& own = stored_[item];
    const bool present = std::any_of(own.begin(), own.end(), [&entry](const data::OverrideEntry& e) {
      return e.nPeriod == entry.nPeriod && e.nRow == entry.nRow && e.strText1 == entry.strText1 &&
             e.strComment == entry.strComment;
    });
    if (!present) Accept(path, item, entry, accepted);
    return true;
  }

  const CItemHierarchy& items_;
  StoredOverrides& stored_;
  OverrideConflictChooser& chooser_;
  ConflictOutcome& outcome_;
  // Empty until the first conflict. Once set it governs the rest of the scan, so each import needs
  // a ConflictScan of its own.
  std::optional<ConflictDecision> decision_;
};

} // namespace

bool HasStoredOverride(const StoredOverrides& stored, int item, int period) {
  const auto found = stored.find(item);
  return found != stored.end() &&
         std::any_of(found->second.begin(), found->second.end(),
                     [period](const auto& e) { return e.nPeriod == period && !e.strText1.empty(); });
}

bool AllChildrenOverridden(const CItemHierarchy& items, const StoredOverrides& stored, int group, int period,
                           int excluded) {
  if (!IsActiveGroup(items, group)) return true;
  std::vector<int> children;
  ActiveChildren(items, group, period, excluded, children);
  // True when no child is left to check. If the entry's item is the group's only active child, the
  // group's stored value must therefore match the entry.
  return std::all_of(children.begin(), children.end(),
                     [&](int child) { return HasStoredOverride(stored, child, period); });
}

bool AllChildrenCovered(const CItemHierarchy& items, const StoredOverrides& stored, int group, int period,
                        int excluded) {
  if (!IsActiveGroup(items, group)) return false;
  std::vector<int> children;
  ActiveChildren(items, group, period, excluded, children);
  // Goes down where a child has no entry itself. If child A is stored and child B is a group with
  // both its children stored, the group is covered though not overridden. An end item without an
  // entry is no active group, so it ends the descent with false.
  return std::all_of(children.begin(), children.end(), [&](int child) {
    return HasStoredOverride(stored, child, period) ||
           AllChildrenCovered(items, stored, child, period, excluded);
  });
}

void CollectDescendantOverrides(const CItemHierarchy& items, const StoredOverrides& stored, int item,
                                int period, std::vector<data::OverrideEntry>& out) {
  // Only the period is tested below, so rows with an empty text are collected too.
  out.clear();
  for (const auto& [holder, entries] : stored) {
    if (holder == item || !items.IsDescendantOf(holder, item)) continue;
    for (const data::OverrideEntry& entry : entries)
      if (entry.nPeriod == period) out.push_back(entry);
  }
}

bool SettleOverrideConflicts(const CItemHierarchy& items, StoredOverrides& stored,
                             data::OverrideEntryMap& imported, OverrideConflictChooser& chooser,
                             ConflictOutcome& outcome) {
  // The scan reads and inserts by this order, so it has to be set up before the first entry is
  // decided.
  for (auto& [item, entries] : stored)
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return std::pair(a.nPeriod, a.nRow) < std::pair(b.nPeriod, b.nRow);
    });
  ConflictScan scan(items, stored, chooser, outcome);
  if (scan.Run(imported)) return true;
  // After a cancel nothing may be deleted or shown as a conflict. The dropped count and paths
  // stay, so they can still be reported.
  outcome.removals.clear();
  outcome.reportEntries.clear();
  outcome.conflicts.clear();
  return false;
}

bool ResolveOverrideConflicts(CScriptDoc& doc, data::OverrideEntryMap& imported,
                              OverrideConflictChooser& chooser, ConflictOutcome& outcome) {
  // The reset comes before the early return, so a run without windows gets an empty outcome. Its
  // entries keep the state they came in, without an item index set or a formula evaluated here.
  outcome = {};
  if (!doc.RunSession().ShowsWindows()) return true; // a run without windows imports unchecked
  StoredOverrides stored;
  // Rows outside 1 to OverrideRows are left out: with OverrideRows at 3, a stored row 4 takes no
  // part in the checks.
  for (const auto& [item, records] : doc.Database().OverrideModes().ReadItemTransactions())
    for (const OverrideRecord& record : records)
      if (record.nRow >= 1 && record.nRow <= doc.Options().OverrideRows) stored[item].emplace_back(record);
  return SettleOverrideConflicts(doc.MainHierarchy(), stored, imported, chooser, outcome);
}

void ReportOverrideConflicts(CScriptDoc& doc, const ConflictOutcome& outcome) {
  const CItemHierarchy& items = doc.MainHierarchy();
  const auto pathOf = [&items](int item) {
    std::vector<std::string> names;
    items.GetPathNames(item, names);
    return JoinStrings(names, " > ");
  };
  // For a removed stored entry `with` holds the imported one; for a refused import it holds the
  // stored ones. Both kinds go through the same two texts, each line tied to the item it names.
  for (const OverrideConflict& conflict : outcome.conflicts) {
    doc.AddMessage(
        FormatTextArguments(platform::GetResourceString(platform::kIdsIncompatibleOverrideRemoved),
                            {FormatFixed(doc.Options().Decimals, conflict.entry.dValue),
                             pathOf(conflict.entry.nItem), GetPeriodLabel(doc, conflict.entry.nPeriod)}),
        conflict.entry.nItem);
    for (const data::OverrideEntry& other : conflict.with)
      doc.AddMessage("     " + FormatTextArguments(platform::GetResourceString(platform::kIdsConflictForItem),
                                                   {pathOf(other.nItem)}),
                     other.nItem);
  }
  if (outcome.dropped > 0)
    doc.AddMessage(std::to_string(outcome.dropped) +
                   " imported overrides were left out (no text, a formula that cannot be evaluated or an "
                   "item the project does not have): " +
                   JoinStrings(outcome.droppedPaths, "; ") +
                   (outcome.dropped > static_cast<int>(outcome.droppedPaths.size()) ? "; ..." : ""));
}

} // namespace vantrel
