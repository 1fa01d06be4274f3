/*
 * Works out which collaboration files hold an item by resolving each file's scope into item
 * indexes and turning the result round into a map from index to file names. Child project sets and
 * workbook sets take separate paths, and the caller chooses one of them per call. An item that no
 * set holds has no entry in the map.
 */
#include "app/document/output/collaboration_membership.h"

#include <algorithm>
#include <filesystem>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/document/document/items/attribute_selection.h"
#include "app/document/document/proj_collab_set_ops.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/item_lists/item_lists.h"

namespace vantrel {

namespace {

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::set<int> ProjCollabSetItems(CScriptDoc& doc, const ProjCollabSet& set) {
  std::set<int> items;
  CollectItemIndexes(set, doc, items);
  return items;
}

} // namespace

std::vector<int> CollectCollaborationItems(CScriptDoc& doc, const CollabSet& set) {
  std::vector<int> items;
  if (doc.GetMainItemCount() == 0) return items;
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  switch (set.ItemsType) {
    case kItemsActive:
      hierarchy.CollectItemsInScope(items, kScopeActiveItem, true, -1);
      break;
    case kItemsHotList:
      hierarchy.CollectItemsInScope(items, kScopeSelection, true, -1);
      break;
    case kItemsLevel:
      // Set levels count from 1 while the hierarchy's depth counts from 0: level 3 asks for depth
      // 2, which the final filter accepts as 2 + 1.
      hierarchy.CollectItemsInScope(items, kScopeAll, true, set.HierLevel - 1);
      DropDiscontinuedAtOrigin(doc, items);
      break;
    case kItemsFiltered:
      CollectFilteredItems(doc, set.HierLevel, set.FilterName, set.FilterValues, items, false);
      break;
    case kItemsHotListFile: {
      std::error_code error;
      // The error_code form of exists does not throw: an unreadable path counts as missing and the
      // workbook then holds no items.
      if (set.HotList.empty() || !std::filesystem::exists(set.HotList, error)) break;
      std::string path = set.HotList;
      ImportItemListFile(doc, path, items);
      DropDiscontinuedAtOrigin(doc, items);
      break;
    }
    default:
      break;
  }
  // Levels count from 1 at the top.
  std::erase_if(items, [&](int index) { return hierarchy.GetDepth(index) + 1 != set.HierLevel; });
  return items;
}

std::map<int, std::vector<std::string>> GetCollaborationMembership(CScriptDoc& doc, bool childProjects) {
  std::map<int, std::vector<std::string>> out;
  if (childProjects) {
    for (const ProjCollabSet& set : doc.Collaboration().ChildSets())
      for (const int index : ProjCollabSetItems(doc, set)) out[index].push_back(FileNameOf(set.path));
    return out;
  }
  for (const CollabSet& set : doc.Collaboration().WorkbookSets()) {
    std::vector<int> items = CollectCollaborationItems(doc, set);
    // The collected list can name an item twice; sorting brings equal indexes together for unique,
    // so a workbook is listed once per item.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    for (const int index : items) out[index].push_back(FileNameOf(set.path));
  }
  return out;
}

} // namespace vantrel
