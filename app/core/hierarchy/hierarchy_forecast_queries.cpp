// What the forecast driver of an item asks of the hierarchy beyond the tree and windows.

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"

namespace vantrel {

// CALL totals are not kept by the collection yet (InheritsCallTotal), so a group carrying
// CALL always has a missing CALL value and counts as below the top-down level.
bool CItemHierarchy::IsBelowTopDownLevel(int index) const {
  if (!IsValidIndex(index)) return false;
  if (FindTopDownAncestor(index) >= 0 || InheritsCallTotal(index)) return true;
  const CItem& item = At(index);
  return item.bDefined && item.line.nKind == kLineGroup && item.line.bTopDown == 0 && item.line.bCall != 0;
}

} // namespace vantrel
