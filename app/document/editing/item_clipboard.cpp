/*
 * Copies, pastes and renames items in the project's hierarchy. Cut and copy only note the level
 * keys of the active item; a paste looks that path up again, inserts copies of the item's whole
 * block and then rebuilds everything derived from the tree. Pasting a copy runs the same paste
 * with the item's parent made active for it. A rename changes the tree first and the database
 * second, and takes the old name back when the database refuses.
 */
#include "app/document/editing/item_clipboard.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/core/hierarchy/hierarchy_input_keys.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/navigator_labels.h"

namespace vantrel {
namespace {

constexpr int kForecastModeAll = 3;

// Null when nothing is active or when the active index lies past the main items, on a helper line.
CItem* ActiveMainItem(CScriptDoc& doc) {
  return doc.GetActiveIndex() >= 0 && doc.GetActiveIndex() < doc.GetMainItemCount()
             ? doc.GetItem(doc.GetActiveIndex())
             : nullptr;
}

const KeyPath& ClipboardPath(const CScriptDoc& doc) { return doc.HierarchyEditing().ClipboardPath(); }

// The item the path names: the path map knows the end items; a group is looked for.
int ClipboardItem(const CScriptDoc& doc) {
  const KeyPath& path = ClipboardPath(doc);
  // An empty clipboard ends here; in the scan below, an empty path would match a group that has no
  // level keys.
  if (path.empty()) return -1;
  if (const int found = doc.MainItems().FindItemByPath(path); found >= 0) return found;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item != nullptr && item->line.nKind == kLineGroup && item->levelKeys == path) return i;
  }
  return -1;
}

// Whether `index` is `ancestor` or lies below it.
bool IsSelfOrDescendant(const CScriptDoc& doc, int index, int ancestor) {
  // Climbs the parent links until a negative parent ends the walk, so the cost is the item's
  // depth. The item itself counts as a match.
  for (int i = index; i >= 0; i = doc.GetItem(i)->nParent)
    if (i == ancestor) return true;
  return false;
}

// The tree's links, paths, names and group series after items came or went.
void RebuildAfterInsert(CScriptDoc& doc) {
  // Links and child lists come first, because the steps after them read the tree through these.
  CItemHierarchy& tree = doc.MainHierarchy();
  tree.RebuildAfterStructureChange();
  // A count above 0 means that names were changed, so the paths just built from the old names must
  // be made again.
  if (tree.MakeItemNamesUnique(false) > 0) {
    tree.RebuildItemPaths(false);
    tree.RefreshPathItemMap();
  }
  for (int i = 0; i < tree.Count(); ++i) {
    CItem& item = *tree.GetItem(i);
    // A group's series come from its children, which have changed. Emptying every defined group
    // first lets the history be summed afresh, without figures from before the paste.
    if (item.bDefined && item.line.nKind == kLineGroup) {
      item.ClearSeries(true);
      item.mlSet.reset();
    }
  }
  tree.AggregateSeries(kSeriesHistory, false, true);
  tree.ExcludeGroupsWithoutValidChildren();
  tree.RefreshPathItemMap();
  // Items are edited in the input's level order only: the tree now gives the input keys, so
  // that a level-order change puts the copies where they were pasted.
  DeriveInputKeys(tree, {});
}

} // namespace

// A paste or a rename sets the modified flag, so this gives false after either one until that flag
// is cleared.
bool CanEditItems(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0 && !doc.IsModified() &&
         doc.ProjectSettings().IsDefaultHierarchyAndUnits();
}

// Only a defined end item can be cut, while OnCopyItem also takes a group.
bool OnUpdateCutItem(const CScriptDoc& doc) {
  const CItem* item = doc.GetActiveIndex() >= 0 && doc.GetActiveIndex() < doc.GetMainItemCount()
                          ? doc.GetItem(doc.GetActiveIndex())
                          : nullptr;
  return CanEditItems(doc) && item != nullptr && item->IsDefinedEndItem();
}

bool OnUpdatePasteItem(const CScriptDoc& doc) {
  const int source = ClipboardItem(doc);
  const int active = doc.GetActiveIndex();
  if (!CanEditItems(doc) || source < 0 || active < 0 || active >= doc.GetMainItemCount()) return false;
  // The copy must land on the level it came from: an item at level 2 can go into a group at level
  // 1, not into one at level 0 or 2.
  return GetItemLevel(doc, source) == GetItemLevel(doc, active) + 1;
}

void OnCutItem(CScriptDoc& doc) {
  if (CItem* item = ActiveMainItem(doc); item != nullptr && item->IsDefinedEndItem())
    doc.HierarchyEditing().CutItem(item->levelKeys);
}

// Stores the path and nothing else; the item's content is read at paste time, so changes made in
// between are pasted too.
void OnCopyItem(CScriptDoc& doc) {
  if (CItem* item = ActiveMainItem(doc)) doc.HierarchyEditing().CopyItem(item->levelKeys);
}

// Every refusal comes before the first insert, so a false result means that the tree is untouched.
bool OnPasteItem(CScriptDoc& doc) {
  const int source = ClipboardItem(doc);
  CItem* target = ActiveMainItem(doc);
  if (source < 0 || target == nullptr) {
    // An empty clipboard is no error and is passed over without a message.
    if (!ClipboardPath(doc).empty()) doc.ReportError("The item to paste is no longer in the project.");
    return false;
  }
  if (IsSelfOrDescendant(doc, doc.GetActiveIndex(), source)) {
    doc.ReportError("An item cannot be pasted into itself or into one of its own descendants.");
    return false;
  }
  if (target->line.nKind != kLineGroup) {
    doc.ReportError("Items are pasted into a group: " + target->line.szName + " is none.");
    return false;
  }
  CItemHierarchy& tree = doc.MainHierarchy();
  const CItem& copied = *tree.GetItem(source);
  // Among the active group's children before the first whose name sorts after the copy's.
  int position = tree.FindGroupEnd(doc.GetActiveIndex());
  // The group's end is the place when no child sorts later. With children Apple and Pear, Melon
  // goes before Pear and Plum goes to the end. The comparison is case-sensitive, and a child of
  // the same name does not stop the search, so the copy lands after it.
  for (const int child : target->childIndexes) {
    if (tree.GetItem(child)->line.szName > copied.line.szName) {
      position = child;
      break;
    }
  }
  if (position < 0) {
    doc.ReportError("The group " + target->line.szName + " is not closed: nothing was pasted.");
    return false;
  }
  // A group's block runs from its own line to its end line inclusive: a group at 4 that ends at 9
  // gives the six indexes 4 to 9.
  std::vector<int> block{source};
  if (copied.line.nKind == kLineGroup)
    for (int i = source + 1, end = tree.FindGroupEnd(source); i <= end; ++i) block.push_back(i);
  // Copies of the block's items, taken before the first insert moves them.
  std::vector<std::unique_ptr<CItem>> copies;
  for (const int i : block) copies.push_back(std::make_unique<CItem>(*tree.GetItem(i), true));
  // Inserting backwards at one fixed position restores the order: for A, B, C, first C goes in,
  // then B before it, then A before B.
  for (auto it = copies.rbegin(); it != copies.rend(); ++it)
    tree.InsertItemCopy(**it, position, (*it)->line.szName);
  RebuildAfterInsert(doc);
  // A copy serves one paste; the next paste needs a new cut or copy.
  doc.HierarchyEditing().ClearClipboard();
  doc.SetModified(true);
  MarkForecastsPending(doc, kForecastModeAll, false);
  FillNavigatorTree(doc, false);
  RefreshItemLabels(doc);
  return true;
}

bool OnPasteCopy(CScriptDoc& doc) {
  CItem* item = ActiveMainItem(doc);
  // A parent is required because the paste goes into the active group, and the parent is made
  // active for that.
  if (item == nullptr || !item->IsDefinedEndItem() || item->nParent < 0) {
    doc.ReportError("Only an end item inside a group can be pasted as a copy.");
    return false;
  }
  // Whatever was on the clipboard before is lost, whether or not the paste succeeds.
  doc.HierarchyEditing().ClearClipboard();
  doc.HierarchyEditing().CopyItem(item->levelKeys);
  // The copy goes beside the item, into the item's own group.
  const int item0 = doc.GetActiveIndex();
  doc.AssignActiveIndex(item->nParent);
  const bool pasted = OnPasteItem(doc);
  // The active index goes back to the item only after a refusal; after a paste the item's group
  // stays active.
  if (!pasted) doc.AssignActiveIndex(item0);
  return pasted;
}

bool RenameItem(CScriptDoc& doc, int index, const std::string& name) {
  CItem* item = index >= 0 && index < doc.GetMainItemCount() ? doc.GetItem(index) : nullptr;
  if (item == nullptr) return false;
  // A limit of 0 or less means none is set; 1 << 20 (1,048,576) then serves as a bound that no
  // real name reaches.
  const int maxLength = doc.Options().MaxAttrLen > 0 ? doc.Options().MaxAttrLen : 1 << 20;
  if (name.empty() || !IsValidLineName(name, maxLength)) {
    doc.ReportError(
        "The item was not renamed: \"" + name +
        "\" is no valid name (empty, too long, or holding a control character, \"\\\" or \"|\").");
    return false;
  }
  CItemHierarchy& tree = doc.MainHierarchy();
  const std::vector<int> siblings =
      item->nParent >= 0 ? doc.GetItem(item->nParent)->childIndexes : std::vector<int>{};
  for (const int sibling : siblings) {
    // The item itself is skipped, so giving it the name it already has is not refused as a
    // duplicate. Names are compared exactly, letter case included.
    if (sibling != index && doc.GetItem(sibling)->line.szName == name) {
      doc.ReportError("The item was not renamed: its group already holds an item named \"" + name + "\".");
      return false;
    }
  }
  // Kept for the way back when the database refuses the new keys.
  const std::string oldName = item->line.szName;
  item->line.szName = name;
  item->line.Normalize();
  item->SetLineText(item->line.szText, true);
  std::vector<int> stored;
  // Only items with a positive database id have stored rows. The members below are gathered too,
  // since their keys contain the renamed level.
  if (item->nDbItemId > 0) stored.push_back(index);
  std::vector<int> below;
  tree.CollectDescendants(index, below, false);
  for (const int i : below)
    if (doc.GetItem(i)->nDbItemId > 0) stored.push_back(i);
  // The paths must be new before the database step, which is given only item indexes and no names.
  tree.RebuildItemPaths(false);
  tree.RefreshPathItemMap();
  // With no stored rows or no connection the database step is skipped and the rename stands.
  if (!stored.empty() && doc.Database().Connection().IsConnected() &&
      !doc.Database().Items().UpdateItemKeys(stored)) {
    // The database keeps the old keys: so does the item.
    item->line.szName = oldName;
    item->line.Normalize();
    item->SetLineText(item->line.szText, true);
    tree.RebuildItemPaths(false);
    tree.RefreshPathItemMap();
    doc.ReportError("The item was not renamed: the project database could not store the new name.");
    return false;
  }
  // The new name is the input key of the item and of its members at its level.
  DeriveInputKeys(tree, {});
  doc.SetModified(true);
  if (doc.Database().Connection().IsConnected()) doc.Database().Connection().ReadProjectData(false);
  // The cached rows are found by path: the renamed item and its descendants have new ones.
  RefreshOverrideRows(doc, kScopeAllItems, true);
  RefreshItemLabels(doc);
  return true;
}

void OnRenameItem(CScriptDoc& doc) {
  CItem* item = ActiveMainItem(doc);
  if (item == nullptr) return;
  const auto name = doc.Services().itemEditingUi->AskText("Enter the new name.", item->line.szName);
  if (!name) {
    // No answer can mean that the user cancelled, which needs no message, or that the box could
    // not be shown, which does.
    if (!doc.RunSession().MayAskUser())
      doc.ReportError("Rename needs the text box, which this run cannot show.");
    return;
  }
  // The result can be dropped because RenameItem reports its own refusals.
  RenameItem(doc, doc.GetActiveIndex(), *name);
}

} // namespace vantrel
