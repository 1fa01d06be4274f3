#include "app/document/document/overrides/override_entry_cache.h"

#include <algorithm>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/utilities/item_path_translation.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/document/view_registry.h"

namespace vantrel {

namespace {

CItemHierarchy* MainTree(CScriptDoc& doc) { return doc.MainItems().GetHierarchy(); }

OverrideReportSource* ReportSource(CScriptDoc& doc) {
  return doc.Database().Connection().IsConnected() ? doc.Database().Overrides().OverrideReports() : nullptr;
}

bool HasFormula(const std::vector<OverrideRecord>& rows) {
  return std::any_of(rows.begin(), rows.end(),
                     [](const OverrideRecord& row) { return !row.strText1.empty(); });
}

// A stored row that leaves its period without an override: the baseline restored, or the
// row marked deleted (the delete command marks every row of an item; an override left
// without a value is stored for soft deletion). Stored as a record, it would count again as
// the item's override.
bool EndsTheOverride(int status) {
  return status == data::kOverrideBaselineRestored || status == data::kOverrideDeletePending ||
         status == data::kOverrideSoftDeletePending;
}

void ReplaceWithRows(std::vector<OverrideRecord>& list, const std::vector<data::OverrideEntry>& rows,
                     int item) {
  list.assign(rows.begin(), rows.end());
  for (OverrideRecord& row : list) row.nItem = item;
}

// The main item index of a path; -1 when no item has it or the item holds no rows of its own.
int FindOwnRowsItem(CScriptDoc& doc, CItemHierarchy& tree, std::vector<std::string> path) {
  while (!path.empty() && (path.back().empty() || path.back() == "NULL")) path.pop_back();
  if (path.empty()) return -1;
  // The tree keys every path to its full depth: a group's levels below it are "NULL".
  path.resize(std::max(path.size(), static_cast<std::size_t>(tree.GetMaxDepth() + 1)), "NULL");
  const int index = tree.FindItemByPath(path);
  if (index < 0 || index >= doc.GetMainItemCount()) return -1;
  const CItem* item = doc.GetItem(index);
  return item != nullptr && HoldsOwnOverrideRows(doc, *item) ? index : -1;
}

// The record's path under the current hierarchy: its keys (key-column order) read as the
// path of the hierarchy it was stored under, then moved to the current one.
std::vector<std::string> CurrentPathOfRecord(const std::vector<std::string>& keys, const std::string& stored,
                                             const std::string& current) {
  const std::string& from = stored.empty() ? current : stored;
  std::vector<int> columns = app::ParseHierarchyText(from);
  for (int& column : columns) --column;
  std::vector<std::string> path;
  data::LevelKeysFromBaseValues(columns, keys, path);
  return app::TranslateItemPath(path, from, current);
}

// An override value in the item's forecast periods: what the in-place rows the cache leaves
// out (the period locks of a time fence) give the item.
bool HoldsOverrideValues(const CItem& item) {
  for (int period = item.GetFirstForecastPeriod(); period <= item.GetLastForecastPeriod(false); ++period)
    if (item.HasOverride(period)) return true;
  return false;
}

void RecomputeHasOverridesFlags(CScriptDoc& doc, const OverrideEntryCache& cache,
                                const std::set<int>& loaded) {
  const bool records = doc.Options().OverrideMode83 != 0;
  for (const int index : loaded) {
    CItem* item = doc.GetItem(index);
    if (item == nullptr || !HoldsOwnOverrideRows(doc, *item)) continue;
    const auto found = cache.find(index);
    const bool cached = found != cache.end() && HasFormula(found->second);
    item->bHasOverrides = cached || (records ? item->UpdateHasOverrides() : HoldsOverrideValues(*item));
  }
}

} // namespace

// The project's units index of the units a stored row was made in (its units text, else its
// export's units id); -1 (the units shown) when it names none the project has.
int UnitsIndexOfStoredRow(CScriptDoc& doc, const data::OverrideEntry& row, std::map<int, int>& known) {
  if (!row.strUnits.empty()) return doc.ProjectSettings().FindUnits(row.strUnits);
  if (row.nUnitsId < 1) return -1;
  if (const auto found = known.find(row.nUnitsId); found != known.end()) return found->second;
  const std::string name = doc.Database().Overrides().StoredUnitsName(row.nUnitsId);
  const int index = name.empty() ? -1 : doc.ProjectSettings().FindUnits(name);
  known.emplace(row.nUnitsId, index);
  return index;
}

int FindOverrideRecordItem(CScriptDoc& doc, const std::vector<std::string>& keys,
                           const OverrideRecord& record) {
  CItemHierarchy* tree = MainTree(doc);
  if (tree == nullptr) return -1;
  return FindOwnRowsItem(
      doc, *tree,
      CurrentPathOfRecord(keys, record.strHierarchy, doc.ProjectSettings().GetAttributeMapText()));
}

bool HoldsOwnOverrideRows(const CScriptDoc& doc, const CItem& item) {
  const int kind = item.line.nKind;
  if (!item.bDefined || (kind != kLineItem && kind != kLineGroup) || item.nExclusion != 0) return false;
  return !(doc.Options().SkipDeadSKUs != 0 && item.bInactive);
}

void RefreshOverrideRows(CScriptDoc& doc, int scope, bool clear) {
  std::vector<int> items;
  RefreshOverrideRowsForItems(doc, scope, clear, items);
}

void RefreshOverrideRowsForItems(CScriptDoc& doc, int scope, bool clear, std::vector<int>& items) {
  CItemHierarchy* tree = MainTree(doc);
  if (tree == nullptr) return;
  OverrideEntryCache& cache = tree->OverrideRowCache();
  if (clear) cache.clear();
  if (!cache.empty()) {
    ReloadItemOverrideEntries(doc, doc.GetActiveIndex());
  } else {
    if (items.empty()) {
      const CViewSlot* slot = doc.FindViewSlot(kViewKindOverrideReport);
      const bool discontinued = slot == nullptr || slot->discontinuedItems != 0;
      tree->CollectItemsInScope(items, scope, discontinued, -1);
    }
    const std::set<int> itemSet(items.begin(), items.end());
    if (ReportSource(doc) != nullptr) {
      LoadOverrideEntriesFromDb(doc, cache, &itemSet);
      if (doc.Options().OverrideMode83 != 0) ApplyOverrides83ToItems(doc);
      RecomputeHasOverridesFlags(doc, cache, itemSet);
    }
  }
  LoadActiveItemOverrides(doc);
}

unsigned LoadOverrideEntriesFromDb(CScriptDoc& doc, OverrideEntryCache& cache, const std::set<int>* itemSet) {
  cache.clear();
  OverrideReportSource* source = ReportSource(doc);
  CItemHierarchy* tree = MainTree(doc);
  if (source == nullptr || tree == nullptr) return 0;
  source->EnsureProjectId();
  data::OverrideEntryMap byPath;
  source->ReadOverrideRows(byPath);
  for (const auto& [path, rows] : byPath) {
    const int index = FindOwnRowsItem(doc, *tree, path);
    if (index < 0 || (itemSet != nullptr && !itemSet->contains(index))) continue;
    ReplaceWithRows(cache[index], rows, index);
  }
  unsigned count = 0;
  for (const auto& [index, rows] : cache) count += static_cast<unsigned>(rows.size());
  return count;
}

unsigned ApplyOverrides83ToItems(CScriptDoc& doc) {
  OverrideReportSource* source = ReportSource(doc);
  CItemHierarchy* tree = MainTree(doc);
  if (source == nullptr || tree == nullptr) return 0;
  source->EnsureProjectId();
  data::Override83Read read;
  source->ReadOverrideRecords(read, 0);
  std::map<int, int> unitsOfId;
  unsigned applied = 0;
  for (const auto& [keys, periods] : read) {
    for (const auto& [period, records] : periods) {
      for (const data::OverrideEntry& record : records) {
        const int index = FindOverrideRecordItem(doc, keys, record);
        if (index < 0) continue;
        CItem& item = *doc.GetItem(index);
        if (EndsTheOverride(record.nState)) {
          item.overrideRecords.erase(period);
        } else {
          OverrideRecord kept = ToOverrideRecord(index, period, record);
          // The value is in the units the row was made in, which need not be those shown.
          kept.nUnitsIndex = UnitsIndexOfStoredRow(doc, record, unitsOfId);
          item.SetOverrideRecord(period, kept);
        }
        ++applied;
      }
    }
  }
  std::map<int, data::InheritedOverridesByPeriod> inherited;
  source->ReadInheritedOverrides(inherited);
  for (const auto& [index, byPeriod] : inherited) {
    CItem* item = index < doc.GetMainItemCount() ? doc.GetItem(index) : nullptr;
    if (item == nullptr) continue;
    item->inheritedOverrides.Reset();
    for (const auto& [period, value] : byPeriod)
      item->inheritedOverrides.Write()[period] =
          OverrideSnapshot{index, period, value.dValue, value.bLock, value.created, value.strUser};
  }
  for (int index = 0; index < doc.GetMainItemCount(); ++index) {
    CItem* item = doc.GetItem(index);
    const int kind = item != nullptr ? item->line.nKind : 0;
    if (item != nullptr && item->bDefined && (kind == kLineItem || kind == kLineGroup) &&
        item->nExclusion == 0)
      item->UpdateHasOverrides();
  }
  return applied;
}

void ApplyLoadedOverrideRecords(CScriptDoc& doc) {
  CItemHierarchy* tree = MainTree(doc);
  if (tree == nullptr || doc.Options().OverrideMode83 == 0) return;
  std::set<int> holding;
  for (int index = 0; index < doc.GetMainItemCount(); ++index) {
    const CItem* item = doc.GetItem(index);
    if (item != nullptr && !item->overrideRecords.empty()) holding.insert(index);
  }
  if (!holding.empty()) tree->ApplyStoredOverrideRows(holding);
}

void ClearItemOverridesInMemory(CScriptDoc& doc, int index) {
  CItem* item = index >= 0 && index < doc.GetMainItemCount() ? doc.GetItem(index) : nullptr;
  if (item == nullptr || !IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) return;
  item->ClearOverrides();
  item->overrideRecords.clear();
  item->overrideCells.Reset();
  item->inheritedOverrides.Reset();
}

void ReloadItemOverrideEntries(CScriptDoc& doc, int item) {
  CItemHierarchy* tree = MainTree(doc);
  if (tree == nullptr || item < 0 || item >= doc.GetMainItemCount()) return;
  std::vector<OverrideRecord>& list = tree->OverrideRowCache()[item];
  list.clear();
  OverrideReportSource* source = ReportSource(doc);
  const CItem* owner = doc.GetItem(item);
  if (source != nullptr && owner != nullptr && HoldsOwnOverrideRows(doc, *owner))
    ReplaceWithRows(list, source->ReadItemOverrideRows(item), item);
}

void LoadActiveItemOverrides(CScriptDoc& doc) {
  // The override editor's cells were those of the rows read before; the editor fills them
  // again from the rows read now.
  doc.OverrideEditing().ForgetActiveItem();
  if (doc.GetActiveIndex() < 0 || doc.GetActiveIndex() >= doc.GetMainItemCount()) return;
  const CItem* item = doc.GetItem(doc.GetActiveIndex());
  CItemHierarchy* tree = MainTree(doc);
  if (item == nullptr || tree == nullptr || !HoldsOwnOverrideRows(doc, *item)) return;
  // A read only: navigating must not make an unloaded cache look loaded.
  const OverrideEntryCache& cache = tree->OverrideRowCache();
  if (const auto found = cache.find(doc.GetActiveIndex()); found != cache.end())
    doc.OverrideEditing().HoldActiveItemOverrides(found->second);
}

} // namespace vantrel
