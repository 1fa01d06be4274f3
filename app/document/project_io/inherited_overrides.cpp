/*
 * Moves a document's in-place overrides into the inherited overrides series, switches the lock on
 * the statistical forecasts, and compares the overrides in memory with those in the project
 * database. The menu command settles unsaved changes and asks, then calls the move, which goes to
 * the database before the items so that a refusal leaves the items untouched. The comparison
 * gathers the document's entries by main item index, reads the stored ones into the same shape and
 * marks the overrides for export when the two differ.
 */
#include "app/document/project_io/inherited_overrides.h"

#include <set>
#include <string>

#include "app/core/hierarchy/hierarchy_override_store.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/project_io/save_project.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kStepOverridesInherited = 8;
constexpr int kIdsInheritOverrides = 2582;
constexpr int kIdsCrossReferencingOverrides = 33265;

// Decides which items lose their overrides in the move: active, non-excluded ones of the two line
// kinds. The others still get the series copy.
bool IsModifiable(const CItem& item) {
  return (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) && !item.bInactive &&
         item.nExclusion == 0;
}

bool IsDefaultState(const CScriptDoc& doc) { return doc.ProjectSettings().IsDefaultHierarchyAndUnits(); }

void RefreshLabelsAndViews(CScriptDoc& doc) {
  for (int i = 0; i < doc.MainItems().GetItemCount(); ++i) doc.MarkItemLabelDirty(i);
  if (doc.Services().views) doc.Services().views->UpdateView(-1, 0);
}

// In the per-period mode the overrides leave the database too: each is stored as a
// restored baseline, and the inherited overrides that replace them are written.
void StoreInheritedOverrides(CScriptDoc& doc, CItemHierarchy& hierarchy, const std::set<int>& items) {
  // Without row storage the function ends with no message, and the caller carries on with the
  // items.
  OverrideRowStore* store = doc.Database().Overrides().OverrideRowStorage();
  if (store == nullptr) return;
  for (const int index : items) {
    // The state is set on the items' own records, so this has to run while they still exist,
    // before the caller reaches ClearOverrides.
    for (auto& [period, record] : hierarchy.GetItem(index)->overrideRecords)
      record.nState = 3; // delete pending
  }
  // A failed write adds a warning but does not stop the inherited overrides from being refreshed
  // and written.
  if (!store->WriteOverrideRows(hierarchy, items)) doc.AddMessage("Warning - Database writing failure");
  hierarchy.RefreshInheritedOverrides(items, {});
  store->WriteInheritedOverrides(hierarchy, items, {});
}

} // namespace

bool OnUpdateInheritOverrides(const CScriptDoc& doc) { return doc.GetProjectState() == kStateForecastMade; }

void OnInheritOverrides(CScriptDoc& doc) {
  if (doc.IsModified()) {
    const std::string ask = app::ReplaceFirst(platform::GetResourceString(platform::kIdsSaveChanges), "%s",
                                              doc.Location().Title());
    if (doc.Prompt().Ask({ask, platform::PromptButtons::OkCancel, platform::PromptIcon::Question,
                          platform::PromptAnswer::Ok}) != platform::PromptAnswer::Ok)
      return;
    OnFileSave(doc);
    if (doc.IsModified()) return; // the save failed or was cancelled
  }
  const std::string text = platform::LoadResourceString(kIdsInheritOverrides)
                               .value_or("Move the in-place overrides to the inherited overrides row");
  if (doc.Prompt().Ask({text + " ?", platform::PromptButtons::OkCancel, platform::PromptIcon::Question,
                        platform::PromptAnswer::Ok}) != platform::PromptAnswer::Ok)
    return;
  // On failure the move has only added its error text to the messages; this call shows it.
  if (!MoveInPlaceOverridesToInherited(doc, true)) doc.ShowMessages();
}

bool MoveInPlaceOverridesToInherited(CScriptDoc& doc, bool refresh) {
  ProjectDatabase& database = doc.Database();
  // Without a connection there is no record or step to write, and the move goes on with the items
  // alone.
  if (database.Connection().IsConnected()) {
    // The export record comes first; if it is refused, the roadmap step is not attempted.
    if (!database.Exports().AddExport(GetOriginPeriodIndex(doc), "Move IP overrides to inherited") ||
        !database.Roadmap().AddRoadmapStep(kStepOverridesInherited)) {
      doc.AddMessage(
          "Error - the project database could not record the move of the overrides to the inherited "
          "overrides; nothing was moved.");
      return false;
    }
    // The in-process rows go before any item changes: while the database keeps them the
    // items keep their overrides.
    if (doc.Options().OverrideMode83 == 0 && !database.Roadmap().DeleteProjectIPOverrides()) {
      doc.AddMessage(
          "Error - the project database refused to delete the in-place overrides; nothing was "
          "moved to the inherited overrides.");
      return false;
    }
  }
  CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  std::set<int> withOverrides;
  for (int i = 0; i < doc.MainItems().GetItemCount(); ++i) {
    CItem* item = doc.MainItems().GetItemAt(i);
    if (item == nullptr) continue;
    // The copy must come before ClearOverrides, while the adjusted series still carries the
    // overrides. It is made for each non-null item, modifiable or not.
    item->CopySeries(kSeriesAdjusted, kSeriesInheritedOverrides);
    // With an active line item at 0 and an inactive one at 1, both get the copy but only index 0
    // enters the set and is cleared below.
    if (IsModifiable(*item)) withOverrides.insert(i);
  }
  if (doc.Options().OverrideMode83 != 0 && hierarchy != nullptr)
    StoreInheritedOverrides(doc, *hierarchy, withOverrides);
  // Clearing is a second pass because StoreInheritedOverrides needs the override records of the
  // whole set.
  for (const int i : withOverrides) {
    CItem* item = doc.MainItems().GetItemAt(i);
    item->ClearOverrides();
    item->overrideCells.Reset();
  }
  // The override editor's cells showed the in-place overrides just moved.
  doc.OverrideEditing().Edits().Clear();
  if (hierarchy != nullptr) hierarchy->ResetReconcileSnapshot();
  if (!IsDefaultState(doc)) doc.HierarchyEditing().LockForecasts();
  if (refresh) RefreshLabelsAndViews(doc);
  return true;
}

bool OnUpdateUnlockStatForecasts(const CScriptDoc& doc) {
  return doc.GetProjectState() == kStateForecastMade && IsDefaultState(doc);
}

void OnUnlockStatForecasts(CScriptDoc& doc) {
  // Tested again here, so a call that bypasses the menu state changes nothing outside the default
  // state.
  if (!IsDefaultState(doc)) return;
  doc.HierarchyEditing().UnlockForecasts();
  doc.HierarchyEditing().MarkInInputOrder();
  for (int i = 0; i < doc.MainItems().GetItemCount(); ++i) doc.MarkItemLabelDirty(i);
  if (doc.Services().frame) doc.Services().frame->PlayAsteriskSound();
}

data::OverrideEntriesByItem CollectDocumentOverrides(const CScriptDoc& doc) {
  data::OverrideEntriesByItem overrides;
  for (int i = 0; i < doc.MainItems().GetItemCount(); ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    if (item == nullptr) continue;
    for (const auto& [period, record] : item->overrideRecords) {
      // A record with only a comment still counts; one with neither text nor comment is left out.
      if (record.strText1.empty() && record.strComment.empty()) continue;
      data::OverrideEntry entry(record);
      entry.nItem = i;
      entry.nPeriod = period;
      // The key is created by the first entry, so an item without entries has no key in the
      // result.
      overrides[i].push_back(entry);
    }
  }
  return overrides;
}

namespace {

// Equal when both hold as many entries and every entry of each is in the other.
bool SameOverrides(const data::OverrideEntriesByItem& a, const data::OverrideEntriesByItem& b) {
  if (data::CountEntries(a) != data::CountEntries(b)) return false;
  for (const auto* map : {&a, &b}) {
    const auto* other = map == &a ? &b : &a;
    for (const auto& [item, list] : *map) {
      // An empty list is skipped, so an item with an empty list equals an item that is missing on
      // the other side.
      if (!list.empty() && !data::ContainsSameOverrides(*map, item, *other)) return false;
    }
  }
  return true;
}

} // namespace

bool CrossCheckOverrides(CScriptDoc& doc) {
  doc.SetStatusTextFromResource(kIdsCrossReferencingOverrides);
  const bool perPeriod = doc.Options().OverrideMode83 != 0;
  // This is a copy, so blanking fields below does not touch the document's records.
  data::OverrideEntriesByItem mine = CollectDocumentOverrides(doc);
  auto stored = doc.Database().Overrides().ReadStoredOverrides(perPeriod);
  if (perPeriod && stored) {
    // An item's record keeps no grid row, units or hierarchy of its stored row: both sides
    // are compared without them.
    for (auto* map : {&mine, &*stored}) {
      for (auto& [item, list] : *map) {
        for (auto& entry : list) {
          entry.nRow = -1;
          entry.strUnits.clear();
          entry.hierarchyId = 0;
        }
      }
    }
  }
  // If the stored overrides could not be read, the result counts as different and the export is
  // marked pending.
  const bool same = stored && SameOverrides(mine, *stored);
  if (!same) doc.Database().Exports().SetPending(PendingExport::Overrides);
  doc.SetStatusTextFromResource(platform::kIdsReady);
  return same;
}

} // namespace vantrel
