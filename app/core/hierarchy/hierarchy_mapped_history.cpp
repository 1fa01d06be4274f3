// Product-mapped history rolled up into the groups, cleared and counted.

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"

namespace vantrel {

// Members follow their groups, so walking backwards hands every group all of its members'
// contributions before the group passes them on: one pass reaches the top.
int CItemHierarchy::RollUpMappedHistory(bool mark) {
  for (int i = 0; i < Count(); ++i) {
    if (IsActiveGroup(i)) At(i).mappedHistory.Reset();
  }
  int contributors = 0;
  for (int i = Count() - 1; i >= 0; --i) {
    const CItem& item = At(i);
    const bool kind = item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
    if (!kind || !IsValidIndex(item.nParent) || !item.HasMappedHistory()) continue;
    CItem& parent = At(item.nParent);
    parent.AddMappedHistoryFrom(item);
    ++contributors;
    if (mark) {
      parent.SetNeedsForecast(true, true);
      MarkItemDirty(item.nParent);
    }
  }
  return contributors;
}

int CItemHierarchy::ClearMappedHistory(bool groupsOnly) {
  int cleared = 0;
  for (int i = 0; i < Count(); ++i) {
    if (groupsOnly && !IsActiveGroup(i)) continue;
    CItem& item = At(i);
    if (item.HasMappedHistory()) {
      item.mappedHistory.Reset();
      ++cleared;
    }
    if (item.bDefined && item.line.FormatLine().find("\\SET_FH_TO_ZERO") != std::string::npos) {
      item.ValidateModifiers(i, item.GetModifierText(false), false);
    }
  }
  return cleared;
}

int CItemHierarchy::CountItemsWithMappedHistory(bool groupsOnly) const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) {
    if ((!groupsOnly || IsActiveGroup(i)) && At(i).HasMappedHistory()) ++count;
  }
  return count;
}

} // namespace vantrel
