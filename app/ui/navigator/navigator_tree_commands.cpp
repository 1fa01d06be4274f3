/*
 * Runs the navigator's expand, collapse, select and option commands on the document's tree model.
 * A level command becomes a depth limit, which is applied to the top-level entries and their
 * descendants; the resulting expand state is then read back into the document before labels are
 * refreshed or the tree is rebuilt. Redrawing is switched off during the bulk changes and put back
 * to its earlier value.
 */
#include "app/ui/navigator/navigator_tree_commands.h"

#include <cstdint>
#include <utility>

#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/document/views/view_panes.h"

namespace vantrel::ui {
namespace {

// An unknown handle yields the root, which ends the upward walks that use this.
NavigatorHandle ParentOf(const NavigatorTree& tree, NavigatorHandle entry) {
  const NavigatorEntry* found = tree.Find(entry);
  return found == nullptr ? kNavigatorRoot : found->parent;
}

NavigatorHandle TopLevelAncestor(const NavigatorTree& tree, NavigatorHandle entry) {
  while (ParentOf(tree, entry) != kNavigatorRoot) entry = ParentOf(tree, entry);
  return entry;
}

// 1 plus the number of levels along the first children from the first top-level entry that
// have children.
int MeasureTreeDepth(const NavigatorTree& tree) {
  // For a first chain A > B > C the result is 3: A and B add to it or lead on, and C ends the loop
  // because it has no children. Level 3 then opens A (depth 1) and B (depth 2).
  int depth = 1;
  for (NavigatorHandle at = kNavigatorRoot;;) {
    const std::vector<NavigatorHandle>& children = tree.Children(at);
    if (children.empty()) break;
    if (at != kNavigatorRoot) ++depth;
    at = children.front();
  }
  return depth;
}

bool HasData(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0;
}

} // namespace

int GetItemDepth(const NavigatorTree& tree, NavigatorHandle entry) {
  int depth = 0;
  for (; entry != kNavigatorRoot && tree.Find(entry) != nullptr; entry = ParentOf(tree, entry)) ++depth;
  return depth;
}

int GetExpandLevel(const NavigatorTree& tree, int command, NavigatorHandle& entry) {
  // Taken before the switch, since two of the commands move the entry and the level must come from
  // where it stood.
  const int depth = GetItemDepth(tree, entry);
  switch (command) {
    case ID_NAV_COLLAPSE_ALL:
      entry = TopLevelAncestor(tree, entry);
      return 0;
    case ID_NAV_COLLAPSE_TO_PARENT:
      if (ParentOf(tree, entry) != kNavigatorRoot) entry = ParentOf(tree, entry);
      // From an entry at depth 3 the level is 2: depth 1 stays open, while the parent at depth 2
      // closes and takes the selection. A top-level entry has no parent to move to, so it keeps
      // the selection and gets level 0.
      return depth == 0 ? 0 : depth - 1;
    case ID_NAV_EXPAND_TO_CURRENT:
      return depth;
    case ID_NAV_EXPAND_ALL:
      return kExpandAllLevel;
    case ID_NAV_EXPAND_BELOW_CURRENT:
      // At depth 3 the level is 4, so the entry itself opens and shows its children; expand to
      // current gives 3 and leaves it closed.
      return depth + 1;
    default:
      return 0;
  }
}

int ExpandToLevel(NavigatorTree& tree, NavigatorHandle entry, int level) {
  // Iterative: a deep hierarchy must not exhaust the stack.
  std::vector<std::pair<NavigatorHandle, int>> pending{{entry, GetItemDepth(tree, entry)}};
  while (!pending.empty()) {
    const auto [at, depth] = pending.back();
    pending.pop_back();
    // Descendants of a closed entry are visited as well, so opening it later does not bring back
    // an old expansion below it.
    tree.Expand(at, depth < level);
    for (const NavigatorHandle child : tree.Children(at)) pending.emplace_back(child, depth + 1);
  }
  return static_cast<int>(tree.Children(entry).size());
}

int ExpandTreeToLevel(NavigatorTree& tree, int command) {
  // A copy that GetExpandLevel may move to the parent or the top-level ancestor; the tree's own
  // selection changes at the end.
  NavigatorHandle selected = tree.Selected();
  const int level = GetExpandLevel(tree, command, selected);
  // Saved rather than assumed true, so a caller that has already switched redrawing off finds it
  // still off.
  const bool redraw = tree.redraw;
  tree.redraw = false;
  int sum = 0;
  for (const NavigatorHandle top : tree.Children(kNavigatorRoot)) sum += ExpandToLevel(tree, top, level);
  tree.redraw = redraw;
  tree.Select(selected);
  return sum;
}

bool ExpandSelectedSubtree(NavigatorTree& tree) {
  const NavigatorHandle selected = tree.Selected();
  if (tree.Find(selected) == nullptr) return false;
  const NavigatorHandle firstVisible = tree.FirstVisible();
  const bool redraw = tree.redraw;
  tree.redraw = false;
  // The level is an absolute depth, not one counted from the selected entry, because ExpandToLevel
  // starts at the entry's own depth.
  ExpandToLevel(tree, selected, MeasureTreeDepth(tree));
  if (firstVisible != kNavigatorRoot) tree.EnsureVisible(firstVisible);
  tree.redraw = redraw;
  return true;
}

void CollectExpandedEntries(const NavigatorTree& tree, NavigatorHandle entry,
                            std::vector<NavigatorHandle>& out) {
  if (!tree.IsExpanded(entry)) return;
  for (const NavigatorHandle child : tree.Children(entry)) {
    // The parent goes in before its descendants. With A open over B and D, and B open over C, the
    // result for A is B, C, D.
    out.push_back(child);
    CollectExpandedEntries(tree, child, out);
  }
}

bool NavigateToSelectedEntry(CScriptDoc& doc) {
  // While the tree is being rebuilt its selection can change without the user choosing an item, so
  // such a change must not navigate.
  if (doc.Views().NavigatorRebuilding() || !HasData(doc)) return false;
  // The item views settle their edits before they follow the new item; without the project
  // database they cannot keep them and start again.
  if (HasOpenItemViews(doc)) {
    if (CheckDatabaseConnection(doc)) {
      SettleOverrideViewEdits(doc);
    } else {
      ResetItemViews(doc);
    }
  }
  const NavigatorEntry* entry = doc.Views().Navigator().Find(doc.Views().Navigator().Selected());
  // An entry with negative data stands for no item. The open views have been settled or reset by
  // then, even though the result is false.
  if (entry == nullptr || entry->data < 0) return false;
  NavigateToItem(doc, static_cast<int>(entry->data));
  return true;
}

void RunNavigatorTreeCommand(CScriptDoc& doc, int command, bool shift) {
  NavigatorTree& tree = doc.Views().Navigator();
  switch (command) {
    case ID_NAV_EXPAND_ENTRY:
    case ID_NAV_COLLAPSE_ENTRY:
      tree.Expand(tree.Selected(), command == ID_NAV_EXPAND_ENTRY);
      break;
    case ID_NAV_EXPAND_ALL:
      if (shift) {
        ExpandSelectedSubtree(tree); // the labels keep their images, as the subtree is only opened
        ReadExpandStateFromTree(doc);
        // Returns here to skip the label refresh below, but the expand state has been read as for
        // the other commands.
        return;
      }
      ExpandTreeToLevel(tree, command);
      break;
    case ID_NAV_COLLAPSE_ALL:
      ExpandTreeToLevel(tree, command);
      // Follows the collapse, which has already moved the selection to the top-level ancestor.
      if (HasData(doc)) NavigateToItem(doc, 0);
      break;
    default:
      ExpandTreeToLevel(tree, command);
      break;
  }
  ReadExpandStateFromTree(doc);
  RefreshItemLabels(doc);
}

void ToggleNavigatorDisplayOption(CScriptDoc& doc, int command) {
  // A reference to the chosen option, so one toggle serves both; a command other than
  // ID_NAV_SHOW_MODIFIERS means the inactive-items option.
  std::int32_t& option =
      command == ID_NAV_SHOW_MODIFIERS ? doc.Options().ShowScriptDetail : doc.Options().InclDiscItemsNav;
  option = option != 0 ? 0 : 1;
  // Must come before the rebuild, which replaces the tree that the expand state is read from.
  ReadExpandStateFromTree(doc);
  RebuildNavigatorForActiveItem(doc);
}

bool NavigatorOptionChecked(const CScriptDoc& doc, int command) {
  return (command == ID_NAV_SHOW_MODIFIERS ? doc.Options().ShowScriptDetail
                                           : doc.Options().InclDiscItemsNav) != 0;
}

std::string NavigatorCopyText(const CScriptDoc& doc) {
  const NavigatorEntry* entry = doc.Views().Navigator().Find(doc.Views().Navigator().Selected());
  return entry == nullptr ? std::string() : entry->label;
}

} // namespace vantrel::ui
