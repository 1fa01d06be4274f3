/*
 * Collects sets of item indexes, walks them by making each shown item active in turn, and cuts the
 * project down to the active item's branch. CollectNavigationSet builds the set for a command and
 * NavigateToItems walks it; the three walk commands only join the two. Indexes are document-wide,
 * main items first and helper series after them, so a main item's index also works in the tree. A
 * walk ends by putting the navigator state and the active item back, while OnRemoveItems moves the
 * active item to the first one left and sets the project state back to data read.
 */
#include "app/document/editing/item_set_navigation.h"

#include <chrono>
#include <set>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/items/pareto_level.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/item_navigation.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kIdsIterating = 36773;
constexpr int kIdsCannotBeUndone = 36953;
constexpr int ID_HOT_LIST_REMOVE_ALL = 2240;

// The inactive and exclusion tests bear on line items and groups; a non-forecast kind passes
// whatever those flags say.
bool IsNavigable(const CItem& item) {
  const bool activeItem = item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) &&
                          !item.bInactive && item.nExclusion == 0;
  return activeItem || IsNonForecastKind(item.line.nKind);
}

void AppendHelperSeries(const CScriptDoc& doc, std::vector<int>& items) {
  // Helper h has the document index GetMainItemCount() + h: with 120 main items the first helper
  // is 120.
  for (int h = 0; h < doc.GetHelperItemCount(); ++h) {
    const CItem* helper = doc.GetItem(doc.GetMainItemCount() + h);
    if (helper != nullptr && IsNonForecastKind(helper->line.nKind))
      items.push_back(doc.GetMainItemCount() + h);
  }
}

// The listed items (end items and groups), not the "_END" lines that close groups.
int CountListedItems(const CItemHierarchy& tree) {
  int count = 0;
  for (int i = 0; i < tree.Count(); ++i)
    if (tree.GetItem(i)->line.nKind != kLineEnd) ++count;
  return count;
}

} // namespace

// The step grows with the range to keep the pumping rare: 250 items give 10, so 25 pumps. The
// result is at least 1, even for an empty set, which the modulo in NavigateToItems needs.
int NavigationPumpInterval(int range) {
  if (range <= 9) return 1;
  if (range <= 99) return 5;
  if (range <= 999) return 10;
  if (range <= 9999) return 20;
  return 100;
}

NavigationResult NavigateToItems(CScriptDoc& doc, const std::vector<int>& items) {
  const auto start = std::chrono::steady_clock::now();
  NavigationResult result;
  const int startItem = doc.GetActiveIndex();
  NavigatorState state;
  // Taken before the first item is made active, because the walk itself moves the navigator; the
  // flag prevents restoring a state that was not saved.
  const bool saved = SaveNavigatorState(doc, state);
  const int range = static_cast<int>(items.size());
  const std::string text = platform::LoadResourceString(kIdsIterating).value_or("Iterating");
  doc.Progress().Start(range);
  if (!doc.IsQuiet()) doc.BeginProgress(range, text);
  const int interval = NavigationPumpInterval(range);
  for (const int index : items) {
    const CItem* item = doc.GetItem(index);
    // A missing item is skipped before the count, so it adds neither to visited nor to the
    // progress.
    if (item == nullptr) continue;
    ++result.visited;
    // An item without a navigator entry still counts as visited, so selected can be lower than
    // visited.
    if (IsNavigable(*item) && item->hNavigatorItem != 0) {
      doc.Views().RequestGraphRefresh();
      NavigateToItem(doc, index);
      ++result.selected;
    }
    doc.StepProgress(1);
    // A cancel takes effect at the next multiple of the interval: with 250 items, one made during
    // item 13 ends the walk after item 20.
    if (result.visited % interval == 0) {
      if (!doc.Services().itemEditingUi->PumpProgressWindow() || doc.Progress().IsCancelled()) {
        result.cancelled = true;
        break;
      }
      doc.Progress().Advance(interval);
    }
  }
  // The break leaves just the loop, so a cancelled walk is cleaned up and restored like a finished
  // one. The measured time includes this restoring.
  doc.Progress().ResetRange();
  if (saved) RestoreNavigatorState(doc, state);
  if (startItem >= 0) NavigateToItem(doc, startItem);
  doc.EndProgress();
  result.milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  if (!doc.IsQuiet() && doc.RunSession().MayAskUser())
    doc.Prompt().Ask({"Successfully navigated to " + std::to_string(result.visited) + " items in " +
                      std::to_string(result.milliseconds) + " msec"});
  return result;
}

std::vector<int> CollectNavigationSet(const CScriptDoc& doc, int command) {
  std::vector<int> items;
  auto* tree = const_cast<CScriptDoc&>(doc).MainItems().GetHierarchy();
  if (tree == nullptr) return items;
  if (command == ID_NAVIGATE_SELECTION) {
    // The selection is returned unfiltered; NavigateToItems applies IsNavigable later, so an unfit
    // item is counted there but not made active.
    tree->CollectItemsInScope(items, kScopeSelection, true, -1);
    return items;
  }
  // A negative level switches the level filter off; level 0 also brings the helpers in at the end.
  const int level = command == ID_NAVIGATE_ACTIVE_LEVEL ? GetActiveItemLevel(doc) : -1;
  std::vector<int> all;
  tree->CollectItemsInScope(all, kScopeAll, true, -1);
  for (const int index : all) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr || !IsNavigable(*item)) continue;
    if (level >= 0 && GetItemLevel(doc, index) != level) continue;
    items.push_back(index);
  }
  if (command == ID_NAVIGATE_ALL_ITEMS || level == 0) AppendHelperSeries(doc, items);
  return items;
}

void OnNavigateAllItems(CScriptDoc& doc) {
  NavigateToItems(doc, CollectNavigationSet(doc, ID_NAVIGATE_ALL_ITEMS));
}

void OnNavigateSelection(CScriptDoc& doc) {
  NavigateToItems(doc, CollectNavigationSet(doc, ID_NAVIGATE_SELECTION));
}

void OnNavigateActiveLevel(CScriptDoc& doc) {
  NavigateToItems(doc, CollectNavigationSet(doc, ID_NAVIGATE_ACTIVE_LEVEL));
}

bool OnUpdateNavigateItems(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0;
}

// An active helper series fails the upper bound: with 120 main items, index 120 is already a
// helper.
bool OnUpdateRemoveItems(const CScriptDoc& doc) {
  return OnUpdateNavigateItems(doc) && doc.GetActiveIndex() >= 0 &&
         doc.GetActiveIndex() < doc.GetMainItemCount();
}

int OnRemoveItems(CScriptDoc& doc) {
  if (!OnUpdateRemoveItems(doc)) {
    doc.ReportError(
        "Only an item of the hierarchy keeps its branch: the active item is none (a helper series?).");
    return -1;
  }
  if (!CanModifyProject(doc)) {
    doc.ReportError("The project may not be changed now (a child project, or its forecasts are locked).");
    return -1;
  }
  CItemHierarchy& tree = doc.MainHierarchy();
  const int active = doc.GetActiveIndex();
  std::vector<int> ancestors;
  tree.GetAncestors(active, ancestors);
  std::vector<int> below;
  tree.CollectDescendants(active, below, false);
  // The branch is the path up to the root, the active item and everything below it.
  std::set<int> kept(ancestors.begin(), ancestors.end());
  kept.insert(active);
  kept.insert(below.begin(), below.end());
  // Counted before anything changes, so that the question can name the number; the lines that
  // close groups are left out.
  int toRemove = 0;
  for (int i = 0; i < tree.Count(); ++i)
    if (!kept.contains(i) && tree.GetItem(i)->line.nKind != kLineEnd) ++toRemove;
  // Returns before the first change, so the forecasts and the project state survive when the
  // branch is already the whole tree.
  if (toRemove == 0) {
    if (!doc.IsQuiet() && doc.RunSession().MayAskUser()) doc.Prompt().Ask({"Removed 0 items"});
    return 0;
  }
  // A run that is quiet or may not ask goes on without the question. Otherwise any answer but Yes
  // gives -1, distinct from the 0 of an empty removal.
  if (!doc.IsQuiet() && doc.RunSession().MayAskUser()) {
    const std::string ask =
        "Remove " + std::to_string(toRemove) + " items outside the branch of " +
        tree.GetItem(active)->line.szName + "? " +
        platform::LoadResourceString(kIdsCannotBeUndone).value_or("This operation cannot be undone.");
    if (doc.Prompt().Ask({ask, platform::PromptButtons::YesNo, platform::PromptIcon::Warning,
                          platform::PromptAnswer::No}) != platform::PromptAnswer::Yes)
      return -1;
  }
  // Sent while the tree is still whole, since after the cut an old index may name another item.
  doc.Dispatcher().Send({ID_HOT_LIST_REMOVE_ALL});
  const int before = CountListedItems(tree);
  tree.RemoveAllExceptBranch(active);
  const int removed = before - CountListedItems(tree);
  doc.Views().ClearActiveItemCaches();
  doc.HierarchyEditing().ClearClipboard();
  if (doc.Database().Connection().IsConnected()) doc.Database().Connection().ReadProjectData(false);
  doc.SetProjectState(kStateDataRead);
  // The old index may now name another item or none, so it is dropped before the first remaining
  // item is made active.
  doc.AssignActiveIndex(-1);
  if (doc.GetMainItemCount() > 0) NavigateToItem(doc, 0);
  if (doc.IsViewOpen(kViewKindOverride)) {
    // The view's item and edits are let go before the view is destroyed, and its slot is then
    // marked closed.
    doc.OverrideEditing().ForgetActiveItem();
    doc.OverrideEditing().MarkEditsSettled();
    if (doc.Services().views) doc.Services().views->DestroyView(kViewKindOverride);
    if (CViewSlot* slot = doc.FindViewSlot(kViewKindOverride)) slot->open = false;
  }
  if (doc.Services().views) doc.Services().views->HideView(kViewKindGraph1);
  if (CViewSlot* slot = doc.FindViewSlot(kViewKindGraph1)) slot->open = false;
  // Helpers follow the main items, so their indexes shift with the cut: from 120 to 30 for the
  // first one when 30 of 120 main items remain.
  RebuildHelperIndex(doc);
  FillNavigatorTree(doc, false);
  doc.SetModified(true);
  if (!doc.IsQuiet() && doc.RunSession().MayAskUser())
    doc.Prompt().Ask({"Removed " + std::to_string(removed) + " items"});
  // The project is back at data read, so the remaining main items all need a new forecast.
  for (int i = 0; i < doc.GetMainItemCount(); ++i) doc.GetItem(i)->SetNeedsForecast(true, false);
  return removed;
}

} // namespace vantrel
