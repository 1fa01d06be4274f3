/*
 * Deletes a main item with its whole block, or a helper series, and chooses the entry that becomes
 * active next. DeleteItem first writes pending changes to the database and then branches on the
 * index, since helper lines follow the main items in one numbering. A main item leaves the tree
 * before its rows leave the database, and the block is put back when the rows cannot be deleted.
 * Only after that are paths, sums, cached overrides and forecasts brought up to date. OnDeleteItem
 * is the menu's way in, limited to helper series, and asks for confirmation where it can.
 */
#include "app/document/editing/item_delete.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/editing/event_codes.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/navigator_labels.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kIdsDeleteItem = 33183;
constexpr int kForecastModeAll = 3;

// The rows a delete removes must be the stored ones: what is pending goes first.
bool WritePendingChanges(CScriptDoc& doc, const std::string& name) {
  // The export fills this in, but only its success matters here. Without a connection there is
  // nothing to write and the delete goes on.
  bool changed = false;
  if (!doc.Database().Connection().IsConnected() || ExportItemsToArchive(doc, false, changed)) return true;
  doc.ReportError("The item " + name +
                  " was not deleted: the project's pending changes could not be written to the project "
                  "database first.");
  return false;
}

// An entry the navigator shows (top level, or in an expanded group) that can be active.
bool IsShownAndSelectable(const CScriptDoc& doc, int index) {
  const CItem* item = doc.GetItem(index);
  if (item == nullptr) return false;
  // From the main item count upwards the index names a helper line: with 40 main items and 3
  // helper lines, 40 to 42.
  if (index >= doc.GetMainItemCount()) return IsNonForecastKind(item->line.nKind);
  const CItem* parent = item->nParent >= 0 ? doc.GetItem(item->nParent) : nullptr;
  const bool shown = parent == nullptr || parent->bExpanded;
  return shown && item->bDefined && (item->line.nKind == kLineItem || item->line.nKind == kLineGroup);
}

// From `start` downwards, the first entry that can take over as the active item; 0 when none.
int ActiveAfterDelete(const CScriptDoc& doc, int start) {
  const int count = doc.GetMainItemCount() + doc.GetHelperItemCount();
  // The start is cut to the last entry, as the list has just become shorter. If 7 and 6 lie in a
  // collapsed group and 5 is shown, a start of 7 gives 5.
  for (int i = std::min(start, count - 1); i >= 0; --i)
    if (IsShownAndSelectable(doc, i)) return i;
  return 0;
}

// The order matters: the navigator is filled before its saved state is put back, the new active
// entry is chosen once the tree is final, and the overrides are loaded for that entry.
void FinishDelete(CScriptDoc& doc, const NavigatorState& state, bool saved, int start) {
  doc.Views().ClearActiveItemCaches();
  FillNavigatorTree(doc, false);
  if (saved) RestoreNavigatorState(doc, state);
  doc.SetActiveIndex(ActiveAfterDelete(doc, std::max(start, 0)));
  LoadActiveItemOverrides(doc);
  MarkForecastsPending(doc, kForecastModeAll, false);
  RefreshItemLabels(doc);
  doc.SetModified(true);
  if (doc.GetActiveIndex() >= 0) doc.Dispatcher().Post({kMsgSelectItem, 1, doc.GetActiveIndex()});
}

bool DeleteHelperSeries(CScriptDoc& doc, int index) {
  const int helper = index - doc.GetMainItemCount();
  const std::string name = doc.GetItem(index)->line.szName;
  if (!IsNonForecastKind(doc.GetItem(index)->line.nKind)) {
    doc.ReportError("The helper line " + name + " is no helper series: it is not deleted.");
    return false;
  }
  // The call's outcome is read from the side tables: a name that is still there was not deleted.
  DeleteHelperVariable(doc, name);
  // Refused (in use) or not removed from the database: the message list says why.
  if (doc.SideTables().HasHelperName(name)) return false;
  // The search starts one entry above the deleted one: with 40 main items and index 41, `helper`
  // is 1 and the start is 40.
  doc.SetActiveIndex(ActiveAfterDelete(doc, doc.GetMainItemCount() + helper - 1));
  if (doc.GetActiveIndex() >= 0) doc.Dispatcher().Post({kMsgSelectItem, 1, doc.GetActiveIndex()});
  return true;
}

bool DeleteMainItem(CScriptDoc& doc, int index) {
  CItemHierarchy& tree = doc.MainHierarchy();
  const std::string name = tree.GetItem(index)->line.szName;
  NavigatorState state;
  // The expanded groups and the navigator's state must be noted while the block is still in the
  // tree; FinishDelete uses them afterwards.
  ReadExpandStateFromTree(doc);
  const bool saved = SaveNavigatorState(doc, state);
  int first = index;
  // The block now owns the removed items, which is what makes the way back possible. `first`
  // receives the index where the block began.
  std::vector<std::unique_ptr<CItem>> block = tree.RemoveItemBlock(index, first);
  if (block.empty()) {
    doc.ReportError("The item " + name + " was not deleted: the hierarchy could not remove it.");
    return false;
  }
  // The remaining items have moved up, so parent links and child lists made from the old indexes
  // are no longer right.
  tree.LinkGroupParents();
  tree.RebuildChildLists();
  std::vector<int> stored;
  // Items never stored have no positive id and no rows to delete.
  for (const auto& item : block)
    if (item->nDbItemId > 0) stored.push_back(item->nDbItemId);
  if (!doc.Database().Items().DeleteItemRows(stored)) {
    // Ownership goes back to the tree at the old position, so the refused delete loses no item.
    tree.RestoreItemBlock(first, std::move(block));
    doc.ReportError("The item " + name +
                    " was not deleted: its rows could not be removed from the project database.");
    return false;
  }
  // The removed items are destroyed here; from this point the delete cannot be undone.
  block.clear();
  // Paths, child lists and the groups' history summed again without the block.
  tree.RebuildAfterStructureChange();
  if (doc.Database().Connection().IsConnected()) doc.Database().Connection().ReadProjectData(false);
  // The cache is kept by item index: the items after the block moved up.
  RefreshOverrideRows(doc, kScopeAllItems, true);
  // Every remaining index is passed, so the statistical forecasts are reconciled over the whole
  // tree and not just around the gap.
  std::set<int> all;
  for (int i = 0; i < tree.Count(); ++i) all.insert(i);
  tree.ReconcileStatForecasts(all);
  tree.ReconcileAllOverrides();
  // With no main items left the project falls back to the state of data merely read.
  if (doc.GetMainItemCount() == 0) doc.SetProjectState(kStateDataRead);
  // Starts at the entry above the block: for a removed block that began at 5 this is 4. For one
  // that began at 0 it is -1, which FinishDelete raises to 0.
  FinishDelete(doc, state, saved, first - 1);
  return true;
}

} // namespace

// A main item gives a negative `helper` and is refused here, although DeleteItem itself accepts
// both kinds.
bool OnUpdateDeleteItem(const CScriptDoc& doc) {
  const int helper = doc.GetActiveIndex() - doc.GetMainItemCount();
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0 ||
      !doc.ProjectSettings().IsDefaultHierarchyAndUnits() || helper < 0 || helper >= doc.GetHelperItemCount())
    return false;
  const CItem* item = doc.GetItem(doc.GetActiveIndex());
  return item != nullptr && IsNonForecastKind(item->line.nKind);
}

void OnDeleteItem(CScriptDoc& doc) {
  if (!OnUpdateDeleteItem(doc)) {
    doc.ReportError("Only a helper series can be deleted here.");
    return;
  }
  const std::string name = doc.GetItem(doc.GetActiveIndex())->line.szName;
  // A quiet run, or one that may not ask the user, deletes without confirmation. Where the
  // question is put, No is the preset answer and anything but Yes stops.
  if (!doc.IsQuiet() && doc.RunSession().MayAskUser()) {
    const std::string ask = app::ReplaceFirst(
        platform::LoadResourceString(kIdsDeleteItem).value_or("Are you sure you want to delete %s?"), "%s",
        name);
    if (doc.Prompt().Ask({ask, platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                          platform::PromptAnswer::No}) != platform::PromptAnswer::Yes)
      return;
  }
  (void)DeleteItem(doc, doc.GetActiveIndex()); // the last step: a refusal has been reported there
}

// Accepts main and helper indexes in one range. Each false result comes after a message or a
// refusal reported further down, so callers need not add one.
bool DeleteItem(CScriptDoc& doc, int index) {
  const int mainCount = doc.GetMainItemCount();
  const CItem* item =
      index >= 0 && index < mainCount + doc.GetHelperItemCount() ? doc.GetItem(index) : nullptr;
  if (item == nullptr) {
    doc.ReportError("Nothing was deleted: no item is at that place.");
    return false;
  }
  // Must come before either branch, since both remove stored data.
  if (!WritePendingChanges(doc, item->line.szName)) return false;
  return index < mainCount ? DeleteMainItem(doc, index) : DeleteHelperSeries(doc, index);
}

} // namespace vantrel
