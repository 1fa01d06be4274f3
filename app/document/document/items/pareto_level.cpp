/*
 * Converts level indexes between raw and displayed form through the project's AttributeMaps order,
 * and runs the command that moves the Pareto level to the active item's level. The getters go from
 * raw to position and the setter from position to raw, so the two conversions have to stay inverse
 * to each other.
 */
#include "app/document/document/items/pareto_level.h"

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

bool IsDefaultLevelOrder(const std::vector<int>& order) {
  // An empty order never enters the loop and so counts as the default.
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] != static_cast<int>(i)) return false;
  }
  return true;
}

int RawLevelToPosition(const std::vector<int>& order, int raw) {
  if (IsDefaultLevelOrder(order)) return raw;
  // With the order {2, 0, 1}, raw level 2 is found at position 0 and raw level 0 at position 1. A
  // raw value of -1 is not found and comes back as -1.
  const auto found = std::find(order.begin(), order.end(), raw);
  return found == order.end() ? raw : static_cast<int>(found - order.begin());
}

int PositionToRawLevel(const std::vector<int>& order, int position) {
  if (IsDefaultLevelOrder(order) || position < 0 || position >= static_cast<int>(order.size()))
    return position;
  // The reverse lookup: with {2, 0, 1}, position 0 gives raw level 2.
  return order[static_cast<std::size_t>(position)];
}

int GetParetoLevel(const CScriptDoc& doc) {
  return RawLevelToPosition(doc.ProjectSettings().AttributeMaps, doc.Options().ParetoLevel);
}

void SetParetoLevel(CScriptDoc& doc, int position) {
  doc.Options().ParetoLevel = PositionToRawLevel(doc.ProjectSettings().AttributeMaps, position);
}

int GetPreferredLevel(const CScriptDoc& doc) {
  return RawLevelToPosition(doc.ProjectSettings().AttributeMaps, doc.Options().PrefHierLevel);
}

int GetActiveItemLevel(const CScriptDoc& doc) {
  const CItem* item = doc.GetItem(doc.GetActiveIndex());
  if (item == nullptr) return -1;
  int level = 0;
  // Bounded by the item count, so that a damaged parent chain cannot loop.
  for (int parent = item->nParent; parent >= 0 && level <= doc.GetMainItemCount(); ++level) {
    // A parent index without an item ends the walk, but has been counted as a level by then. An
    // item whose parent is a root gets level 1, a root 0.
    const CItem* up = doc.GetItem(parent);
    parent = up != nullptr ? up->nParent : -1;
  }
  return level;
}

bool RefreshParetoRankings(CScriptDoc& doc) {
  doc.Log("Refresh Pareto rankings...");
  CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (hierarchy == nullptr) return false;
  std::vector<int> all(static_cast<std::size_t>(doc.GetMainItemCount()));
  for (int index = 0; index < doc.GetMainItemCount(); ++index) all[static_cast<std::size_t>(index)] = index;
  return hierarchy->RefreshParetoRankings(all);
}

void OnSetParetoLevel(CScriptDoc& doc) {
  const int level = GetActiveItemLevel(doc);
  if (level < 0) return;
  SetParetoLevel(doc, level);
  // The result is not looked at: the level option has changed even if no classification ran, so
  // the document is marked modified and redrawn either way.
  RefreshParetoRankings(doc);
  // The cached value maps of the active item follow its new classes.
  doc.Views().ClearActiveItemCaches();
  doc.SetModified(true);
  doc.UpdateView(-1, 0);
}

ParetoLevelCommandState OnUpdateSetParetoLevel(const CScriptDoc& doc) {
  ParetoLevelCommandState state;
  const int level = GetActiveItemLevel(doc);
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0 || level < 0) return state;
  // Both sides are display positions; comparing with the raw option would go wrong after a
  // reorder.
  state.checked = level == GetParetoLevel(doc);
  state.enabled = !state.checked;
  return state;
}

} // namespace vantrel
