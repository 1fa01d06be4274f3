// Clearing the overrides of items and the removal before a discontinuation.
#include "app/document/editing/override_clearing.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "app/core/hierarchy/hierarchy_override_store.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/core/series/variable.h"
#include "app/data/project_db/document/zelt_override_records.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/seams/override_source_reader.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/diagnostic_commands.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/navigation/item_navigation.h"
#include "platform/strings/string_ids.h"

namespace vantrel {
namespace {

// Deletes item overrides at given periods, from the project database and from memory, and does so
// before an item is discontinued. The menu commands count what would go, ask for confirmation and
// then delete. Stored overrides go through ClearItemOverrides; with OverrideMode83 on,
// RemoveOverrideRows also takes the per-period rows. Results below zero mean refused or cancelled,
// and the discontinue commands then stop before they touch the item's modifiers.
constexpr char kOverridesNotCleared[] =
    "Error - the project database refused to delete the overrides; nothing was deleted.";
constexpr char kOverrideRowsNotWritten[] =
    "Error - the project database refused the removal of the override rows; the items keep them.";
// Stands for a discontinuation without a last period; the overrides of all forecast periods are
// then removed.
constexpr int kNoDiscontinuation = -1;
// The highest period the discontinue-after choice offers.
constexpr int kLastDiscontinuePeriod = 1000000;

bool IsMainItem(const CScriptDoc& doc, int index) { return index >= 0 && index < doc.GetMainItemCount(); }

bool HasActiveMainItem(const CScriptDoc& doc) { return IsMainItem(doc, doc.GetActiveIndex()); }

// Drops indexes out of range and empty slots, so the functions that get this list may dereference
// GetItem without a test.
std::vector<int> MainItemsOf(CScriptDoc& doc, const std::vector<int>& items) {
  std::vector<int> kept;
  for (const int index : items) {
    if (IsMainItem(doc, index) && doc.GetItem(index) != nullptr) kept.push_back(index);
  }
  return kept;
}

// The items' in-process overrides at the periods gone from memory: their override values,
// their evaluated row formulas and the hierarchy's cached rows there, and the adjusted
// forecast back to the inherited overrides.
void ClearInProcessOverridesInMemory(CScriptDoc& doc, const std::vector<int>& items,
                                     const std::set<int>& periods) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  for (const int index : items) {
    CItem& item = *doc.GetItem(index);
    // The copy replaces the whole adjusted series, and only when the item has inherited values; an
    // empty series would otherwise overwrite the forecast.
    if (item.series[kSeriesInheritedOverrides]->m_nCount > 0)
      item.CopySeries(kSeriesInheritedOverrides, kSeriesAdjusted);
    CVariable& overrides = *item.series[kSeriesOverrides];
    for (const int period : periods) {
      // Turns a period into a position in the series: with origin 100, period 103 is element 3.
      // Periods before the origin or past the end have no element and are skipped.
      const int offset = period - item.GetOrigin();
      if (offset >= 0 && offset < overrides.m_nCount) overrides.GetData()[offset] = kMissingValue;
    }
    // The second part of each entry's key is the period. Items without evaluated formulas are left
    // alone.
    if (item.overrideRowValues.IsSet())
      std::erase_if(item.overrideRowValues.Write(),
                    [&](const auto& entry) { return periods.contains(entry.first.second); });
    // A lookup with find adds no empty cache entry for an item that has none.
    if (const auto cached = hierarchy.OverrideRowCache().find(index);
        cached != hierarchy.OverrideRowCache().end())
      std::erase_if(cached->second, [&](const OverrideRecord& row) { return periods.contains(row.nPeriod); });
  }
}

// Marks the items' per-period rows at the periods deleted; the number of rows holding a
// value that were marked. `kept` gets what the items held before.
int MarkOverrideRowsDeleted(
    CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& periods,
    std::map<int, std::pair<std::map<int, OverrideRecord>, std::map<int, OverrideCell>>>& kept) {
  int count = 0;
  for (const int index : items) {
    CItem& item = *doc.GetItem(index);
    // The copy is taken before the first reset of the item, so RemoveOverrideRows can put back the
    // unmarked rows if the database refuses.
    kept[index] = {item.overrideRecords, item.overrideCells.Read()};
    for (const int period : periods) {
      // Periods where nothing was held do not count, so the sum is the number of overrides that
      // really go.
      if (item.ResetOverrideAt(period)) ++count;
    }
  }
  return count;
}

// With per-period rows: the marked rows written; on success the deleted ones leave memory,
// on a refusal the items get back what they held.
int RemoveOverrideRows(CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& periods) {
  std::map<int, std::pair<std::map<int, OverrideRecord>, std::map<int, OverrideCell>>> kept;
  const int count = MarkOverrideRowsDeleted(doc, items, periods, kept);
  // Without marked rows there is nothing to write, and the project is not flagged as modified.
  if (count > 0) {
    doc.Database().Exports().SetPending(PendingExport::Overrides);
    OverrideRowStore* store = doc.Database().Overrides().OverrideRowStorage();
    // Without a project database the rows are only in memory: dropping them is the delete.
    if (store != nullptr && !store->WriteOverrideRows(doc.MainHierarchy(), {items.begin(), items.end()})) {
      // Records and cells go back as a pair, since marking may have changed both. The copies are
      // moved because `kept` is not used again.
      for (auto& [index, held] : kept) {
        doc.GetItem(index)->overrideRecords = std::move(held.first);
        doc.GetItem(index)->overrideCells.Set(std::move(held.second));
      }
      doc.AddMessage(kOverrideRowsNotWritten);
      return -1;
    }
    for (const int index : items) {
      CItem& item = *doc.GetItem(index);
      // Both conditions are needed: a row at one of the periods that is not marked for deletion
      // stays, and so does a marked row at another period.
      std::erase_if(item.overrideRecords, [&](const auto& entry) {
        return periods.contains(entry.first) && entry.second.nState == data::kOverrideDeletePending;
      });
      // Recomputed only after the rows are gone, as it depends on what the item still holds.
      item.UpdateHasOverrides();
    }
    doc.SetModified(true);
  }
  // Also reached when no row was marked, but not after a refusal.
  doc.UpdateView(kViewKindOverride, 0);
  return count;
}

// ClearItemOverrides after the count was asked for: the number that went, -1 when refused.
// Without a project database the in-process overrides were only in memory and the count is
// what went; the per-period rows are counted where they are removed.
int ClearCountedOverrides(CScriptDoc& doc, const std::vector<int>& holders, const std::set<int>& periods,
                          int count) {
  const int deleted = ClearItemOverrides(doc, holders, periods);
  if (deleted < 0) return -1;
  if (doc.Database().Connection().IsConnected()) return deleted;
  // With OverrideMode83 on the answer is 0, because callers add the result of the row removal.
  // Five rows without a database give 0 + 5 = 5, not 10.
  return doc.Options().OverrideMode83 != 0 ? 0 : count;
}

// The period itself is excluded: {10, 11, 12} with period 10 gives {11, 12}, so overrides in the
// item's last period survive.
std::set<int> PeriodsAfter(const std::set<int>& periods, int period) {
  return {periods.upper_bound(period), periods.end()};
}

} // namespace

// No value means all forecast periods, while an empty set means no period and makes the callers
// return 0.
std::set<int> PeriodsToClear(const CScriptDoc& doc, const std::optional<std::set<int>>& periods) {
  return periods ? *periods : GetForecastPeriods(doc);
}

int CountOverridesToClear(CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& periods,
                          std::vector<int>& holders) {
  // Emptied before the early return, so a caller never sees holders from an earlier call.
  holders.clear();
  if (items.empty() || periods.empty()) return 0;
  std::vector<int> stored;
  int count = 0;
  // Counts stored overrides in the database when connected, and otherwise in memory. With
  // OverrideMode83 on, the per-period rows come on top.
  if (doc.Database().Connection().IsConnected()) {
    count = doc.Database().Overrides().CountItemsOverridesInPeriods(items, periods, stored);
  } else if (doc.Options().OverrideMode83 == 0) {
    count = doc.MainHierarchy().CountOverridesInPeriods(items, stored, periods);
  }
  std::vector<int> rows;
  if (doc.Options().OverrideMode83 != 0)
    count += doc.MainHierarchy().CountOverridesInPeriods(items, rows, periods);
  // The set merges the two lists and drops repeats: 3 stored overrides on items 4 and 7 plus 2
  // rows on item 7 give a count of 5 and holders {4, 7}.
  std::set<int> all(stored.begin(), stored.end());
  all.insert(rows.begin(), rows.end());
  holders.assign(all.begin(), all.end());
  return count;
}

int ClearItemOverrides(CScriptDoc& doc, const std::vector<int>& items,
                       const std::optional<std::set<int>>& periods) {
  const std::vector<int> mains = MainItemsOf(doc, items);
  const std::set<int> clear = PeriodsToClear(doc, periods);
  if (mains.empty() || clear.empty()) return 0;
  // The database goes first: if it refuses, nothing in memory has changed yet and the two still
  // agree.
  const int deleted = doc.Database().Overrides().DeleteItemsOverridesInPeriods(mains, clear);
  // Zero is not a refusal; overrides held only in memory are still cleared below.
  if (deleted < 0) {
    doc.AddMessage(kOverridesNotCleared);
    return deleted;
  }
  ClearInProcessOverridesInMemory(doc, mains, clear);
  // Runs after the clearing, which would otherwise wipe the values it puts back.
  doc.Pipeline().ReapplySourceOverrides();
  doc.SetModified(true);
  RefreshOverrideRows(doc, kScopeAllItems, true);
  return deleted;
}

int RemoveItemOverrides(CScriptDoc& doc, const std::vector<int>& items,
                        const std::optional<std::set<int>>& periods) {
  const std::vector<int> mains = MainItemsOf(doc, items);
  const std::set<int> remove = PeriodsToClear(doc, periods);
  if (mains.empty() || remove.empty()) return 0;
  if (doc.Options().OverrideMode83 != 0) return RemoveOverrideRows(doc, mains, remove);
  std::vector<int> holders;
  const int count = CountOverridesToClear(doc, mains, remove, holders);
  if (count <= 0) return 0;
  // Returns -1 when the user says no, so a caller can tell that from 0, nothing to remove.
  if (!ConfirmDeletion(doc, platform::kIdsOverridesWillBeDeleted, count)) return -1;
  // Only the items found to hold overrides are passed on, not the whole list.
  return ClearCountedOverrides(doc, holders, remove, count);
}

// Covers the item and its active descendants. With forecast periods 101 to 112 and a last period
// of 106, the overrides of 107 to 112 go; with 112 the set is empty and the result is 0.
int RemoveOverridesForDiscontinue(CScriptDoc& doc, int index, int discontinueAfter) {
  if (!IsMainItem(doc, index)) return 0;
  const std::vector<int> items = ItemAndActiveDescendants(doc, index);
  const std::set<int> forecast = GetForecastPeriods(doc);
  const std::set<int> periods =
      discontinueAfter == kNoDiscontinuation ? forecast : PeriodsAfter(forecast, discontinueAfter);
  if (periods.empty()) return 0; // discontinued after the horizon: nothing to remove

  std::vector<int> holders;
  const int count = CountOverridesToClear(doc, items, periods, holders);
  int cleared = 0;
  // Without overrides no question is asked, but the flags and totals below are still brought up to
  // date.
  if (count > 0) {
    if (!ConfirmDeletion(doc, platform::kIdsOverridesWillBeDeleted, count)) return -1;
    cleared = ClearCountedOverrides(doc, holders, periods, count);
    if (cleared < 0) return -1;
  }
  // True when no forecast period stays in use, that is for a last period at or before the origin.
  // With a later one, overrides up to that period may remain, so the flags are kept.
  if (discontinueAfter == kNoDiscontinuation || discontinueAfter < GetForecastOriginPeriod(doc) + 1) {
    for (const int i : items) doc.GetItem(i)->bHasOverrides = false;
  }
  // The rows were counted and asked for above: this takes the per-period rows.
  const int removed = doc.Options().OverrideMode83 != 0 ? RemoveItemOverrides(doc, items, periods) : 0;
  if (removed < 0) return -1;
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  // Runs after both removals, so the totals are built from what is left.
  hierarchy.RecalculateOverrides({items.begin(), items.end()});
  if (doc.IsDebugMode())
    hierarchy.AuditLevelTotals("After discontinuing and removing overrides", kSeriesAdjusted);
  return cleared + removed;
}

// Later project states than "forecast made" pass as well.
bool OnUpdateClearOverrides(const CScriptDoc& doc) {
  return OnUpdateDiagnosticCommands(doc) && doc.GetProjectState() >= kStateForecastMade &&
         HasActiveMainItem(doc);
}

int OnClearOverridesItem(CScriptDoc& doc) {
  if (!OnUpdateClearOverrides(doc)) return 0;
  std::vector<int> holders;
  const std::set<int> periods = GetForecastPeriods(doc);
  const int count = CountOverridesToClear(doc, {doc.GetActiveIndex()}, periods, holders);
  // A cancelled question returns 0 here, the same as nothing to clear; -1 is kept for a refused
  // deletion.
  if (count <= 0 || !ConfirmDeletion(doc, platform::kIdsOverridesWillBeDeleted, count)) return 0;
  const int cleared = ClearCountedOverrides(doc, holders, periods, count);
  if (cleared < 0) return -1;
  const int removed =
      doc.Options().OverrideMode83 != 0 ? RemoveOverrideRows(doc, {doc.GetActiveIndex()}, periods) : 0;
  return removed < 0 ? -1 : cleared + removed;
}

int OnClearOverridesNode(CScriptDoc& doc) {
  if (!OnUpdateClearOverrides(doc)) return 0;
  const std::vector<int>& descendants = doc.MainHierarchy().GetDescendantIndexes(doc.GetActiveIndex());
  // No periods are passed, so PeriodsToClear takes all forecast periods.
  return RemoveItemOverrides(doc, descendants);
}

bool OnUpdateItemDiscontinue(const CScriptDoc& doc) {
  if (doc.GetProjectState() < kStateForecastMade || doc.IsCollaborationProject() || !HasActiveMainItem(doc))
    return false;
  const CItem* item = doc.MainItems().GetItemAt(doc.GetActiveIndex());
  if (item == nullptr || !IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) return false;
  const optionsex& o = item->line.options;
  // An item takes one such modifier at a time; these are the same four options that
  // CarriesLifecycleModifier tests for the forecast-history command.
  return o.bDiscont == 0 && o.nDiscontAfter == kNoPeriod && o.bTimeFence == 0 && o.bSetFhToZero == 0;
}

bool OnItemDiscontinue(CScriptDoc& doc) {
  if (!OnUpdateItemDiscontinue(doc)) return false;
  const int index = doc.GetActiveIndex();
  // The overrides go before the modifier is set, so a cancelled or refused removal leaves the item
  // in use. A result of 0 is no obstacle.
  if (RemoveOverridesForDiscontinue(doc, index, kNoDiscontinuation) < 0) return false;
  // Passes just the new modifier, with false where ApplyModifierText passes true for a text that
  // replaces everything.
  SetItemModifier(doc, " \\DISCONT", {index}, false);
  const bool discontinued = doc.GetItem(index)->line.options.bDiscont != 0;
  doc.ShowMessages();
  return discontinued;
}

DiscontinueAfterState OnUpdateItemDiscontinueAfter(const CScriptDoc& doc) {
  DiscontinueAfterState state;
  state.enabled = OnUpdateItemDiscontinue(doc);
  const CItem* item = HasActiveMainItem(doc) ? doc.MainItems().GetItemAt(doc.GetActiveIndex()) : nullptr;
  // Independent of `enabled`: an item that already has a last period shows the check mark while
  // its entry is disabled.
  state.checked = item != nullptr && item->line.options.nDiscontAfter != kNoPeriod;
  return state;
}

bool OnItemDiscontinueAfter(CScriptDoc& doc) {
  if (!OnUpdateItemDiscontinueAfter(doc).enabled) return false;
  if (!doc.RunSession().ShowsWindows()) {
    doc.AddMessage(
        "Error - Discontinue after asks for the item's last period and cannot run without a window.");
    return false;
  }
  const int index = doc.GetActiveIndex();
  CItem& item = *doc.GetItem(index);
  const int origin = GetForecastOriginPeriod(doc);
  const int own = item.line.options.nDiscontAfter;
  const std::optional<int> chosen =
      doc.Services().dialogs->ChooseDiscontinuePeriod(doc, index, own >= 0 ? own : origin, origin);
  // Nothing has been changed up to here, so cancelling has no effect on the item or its overrides.
  if (!chosen) return false;
  // The origin itself is allowed; the overrides of all periods after it are then removed.
  if (*chosen < origin || *chosen > kLastDiscontinuePeriod) {
    doc.AddMessage("Error - the item's last period must lie from the forecast origin " +
                       GetPeriodLabel(doc, origin) + " on; it was not discontinued.",
                   index);
    doc.ShowMessages();
    return false;
  }
  if (RemoveOverridesForDiscontinue(doc, index, *chosen) < 0) return false;
  // A fresh options object holds nothing but the last period, so the formatted text carries none
  // of the item's other settings.
  options after;
  after.nDiscontAfter = *chosen;
  SetItemModifier(doc, " " + FormatDiscontinueModifier(after, item.nPpy), {index}, false);
  // True only when the line reads back the very period that was chosen.
  const bool discontinued = doc.GetItem(index)->line.options.nDiscontAfter == *chosen;
  doc.ShowMessages();
  return discontinued;
}

} // namespace vantrel
