#include "app/core/hierarchy/hierarchy_input_keys.h"

#include <algorithm>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"

namespace vantrel {
namespace {

// A path shown in `levelOrder` put back in the input's level order; a path of another length
// than the order, or an order that is no permutation, is taken as it is.
std::vector<std::string> InputOrderPath(const std::vector<std::string>& path,
                                        const std::vector<int>& levelOrder) {
  if (levelOrder.size() != path.size()) return path;
  std::vector<std::string> input(path.size());
  std::vector<bool> placed(path.size(), false);
  for (std::size_t p = 0; p < path.size(); ++p) {
    const int level = levelOrder[p];
    if (level < 0 || static_cast<std::size_t>(level) >= path.size() ||
        placed[static_cast<std::size_t>(level)])
      return path;
    placed[static_cast<std::size_t>(level)] = true;
    input[static_cast<std::size_t>(level)] = path[p];
  }
  return input;
}

} // namespace

bool IsInputLevelOrder(const std::vector<int>& levelOrder) {
  for (std::size_t p = 0; p < levelOrder.size(); ++p) {
    if (levelOrder[p] != static_cast<int>(p)) return false;
  }
  return true;
}

void DeriveInputKeys(CItemHierarchy& items, const std::vector<int>& levelOrder) {
  const bool inputOrder = IsInputLevelOrder(levelOrder);
  std::vector<CItem*> endItems;
  for (int i = 0; i < items.Count(); ++i) {
    CItem* item = items.GetItem(i);
    if (item == nullptr || !item->IsDefinedEndItem()) continue;
    if (inputOrder)
      item->rawLevelKeys = item->levelKeys;
    else
      AssignSharingWith(item->rawLevelKeys, InputOrderPath(item->levelKeys, levelOrder), {&item->dataPath});
    endItems.push_back(item);
  }
  // In another level order the tree no longer tells the order of the input rows: the order
  // of their keys stands for it, which is the order a sorted read gives them.
  if (!inputOrder) {
    std::stable_sort(endItems.begin(), endItems.end(),
                     [](const CItem* a, const CItem* b) { return a->rawLevelKeys < b->rawLevelKeys; });
  }
  int position = 0;
  for (CItem* item : endItems) item->inputPosition = position++;
}

} // namespace vantrel
