// Item paths, canonical paths and the path-to-item map; the merging of group blocks that
// the script order repeats.

#include <algorithm>

#include "app/core/hierarchy/hierarchy_input_keys.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

const std::string kNullLevel = "NULL";

void PadPath(ItemPath& path, int depth) {
  const auto wanted = static_cast<std::size_t>(std::max(depth + 1, 0));
  if (path.size() < wanted) path.resize(wanted, kNullLevel);
}

} // namespace

void CItemHierarchy::RebuildItemPaths(bool copyToCanonical) {
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    ItemPath path;
    GetPathNames(i, path);
    // In the input's level order an end item's input keys and canonical path are its path.
    AssignSharingWith(item.levelKeys, std::move(path), {&item.rawLevelKeys, &item.dataPath});
    if (copyToCanonical && item.IsDefinedEndItem()) item.dataPath = item.levelKeys;
  }
}

// A collaboration project keeps canonical paths in the level order of the input data, so
// that the projects it exchanges items with find them whatever order the user chose.
void CItemHierarchy::RebuildCanonicalPaths() {
  std::vector<int> order;
  if (itemContext_ != nullptr && itemContext_->GetCollaborationType() != 0 && document_ != nullptr) {
    order = document_->GetHierarchyOrder();
  }
  const bool reorder = !order.empty() && !IsInputLevelOrder(order);
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!item.IsDefinedEndItem()) continue;
    ItemPath path;
    GetPathNames(i, path);
    if (reorder && path.size() == order.size()) {
      ItemPath arranged(path.size());
      for (std::size_t k = 0; k < path.size(); ++k) {
        const int to = order[k];
        if (to < 0 || static_cast<std::size_t>(to) >= path.size()) {
          arranged = path; // an order that is not a permutation of the levels changes nothing
          break;
        }
        arranged[static_cast<std::size_t>(to)] = path[k];
      }
      path = std::move(arranged);
    }
    AssignSharingWith(item.dataPath, std::move(path), {&item.rawLevelKeys, &item.levelKeys});
  }
}

void CItemHierarchy::RefreshPathItemMap() {
  const int depth = GetMaxDepth();
  if (document_ != nullptr) document_->Log("Start RefreshPathItemMap()");
  pathMap_.clear();
  ItemPath open;
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (item.bDefined && item.line.nKind == kLineEnd) {
      if (!open.empty()) open.pop_back();
      continue;
    }
    open.push_back(item.line.szName);
    ItemPath key = open;
    PadPath(key, depth);
    SharedKeyPath shared;
    AssignSharingWith(shared, std::move(key), {&item.levelKeys});
    pathMap_[std::move(shared)] = i; // a later line with the same key wins
    if (!(item.bDefined && item.line.nKind == kLineGroup)) open.pop_back();
  }
  if (document_ != nullptr) document_->Log("Finish RefreshPathItemMap()");
}

// Joins a group block with the block of the same name that ended just before it at the same
// depth: the "_END" of the earlier block and the group line of the later one go.
bool CItemHierarchy::MergeRepeatedGroups() {
  std::map<int, std::string> lastOpened; // depth -> name of the group that opened there last
  int depth = 0;
  int deepest = 0;
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.bDefined) continue;
    if (item.line.nKind == kLineEnd) {
      --depth;
      continue;
    }
    if (item.line.nKind != kLineGroup) continue;
    const auto found = lastOpened.find(depth);
    if (found != lastOpened.end() && found->second == item.line.szName && i > 0) {
      const CItem& before = At(i - 1);
      if (before.bDefined && before.line.nKind == kLineEnd) {
        RemoveItemAt(i, true);
        RemoveItemAt(i - 1, true);
        // Back inside the earlier group; the loop's step lands on the line after the two.
        ++depth;
        i -= 2;
        continue;
      }
    }
    if (found != lastOpened.end() && found->second != item.line.szName) {
      lastOpened.erase(lastOpened.lower_bound(depth), lastOpened.upper_bound(deepest));
    }
    lastOpened[depth] = item.line.szName;
    ++depth;
    deepest = std::max(deepest, depth);
  }
  LinkGroupParents();
  RebuildChildLists();
  return false;
}

int CItemHierarchy::CountGroupsAtLevel(int length) const {
  std::set<ItemPath> prefixes;
  const auto wanted = static_cast<std::size_t>(std::max(length, 0));
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.IsDefinedEndItem() || item.nExclusion != 0 || item.levelKeys.size() < wanted) continue;
    prefixes.emplace(item.levelKeys.begin(), item.levelKeys.begin() + static_cast<std::ptrdiff_t>(wanted));
  }
  return static_cast<int>(prefixes.size());
}

ItemPath& CItemHierarchy::GetHelperRootPath(ItemPath& out) const {
  out.clear();
  out.push_back(platform::GetResourceString(kStrHelpersGroup));
  int levels = 0;
  if (Count() > 0) {
    levels = GetMaxDepth() + 1;
  } else if (document_ != nullptr) {
    levels = document_->GetDatabaseLevelCount();
  }
  PadPath(out, levels - 1);
  return out;
}

int CItemHierarchy::GetAncestorAtLevel(int index, int level) const {
  if (!IsValidIndex(index)) return -1;
  const int own = static_cast<int>(At(index).levelKeys.size()) - 1;
  int current = index;
  for (int step = 0; level < own && step < own - level && IsValidIndex(At(current).nParent); ++step) {
    current = At(current).nParent;
  }
  return current;
}

} // namespace vantrel
