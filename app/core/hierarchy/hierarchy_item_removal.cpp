// Item removal and the rebuild after any change of the item list: cutting a project down to
// one item's branch, removing the helper series of one kind, and finding a group's "_END".

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"

namespace vantrel {

int CItemHierarchy::FindGroupEnd(int index) const {
  if (!IsValidIndex(index)) return -1;
  for (int i = index + 1; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.bDefined) continue;
    if (item.line.nKind == kLineEnd) return i;
    if (item.line.nKind == kLineGroup) {
      // A nested group is skipped as a whole.
      const int nestedEnd = FindGroupEnd(i);
      if (nestedEnd < 0) return -1;
      i = nestedEnd;
    }
  }
  return -1;
}

int CItemHierarchy::RemoveAllExceptBranch(int index) {
  if (!IsValidIndex(index)) return 0;
  std::vector<int> ancestors;
  GetAncestors(index, ancestors);
  std::set<int> keep(ancestors.begin(), ancestors.end());
  keep.insert(index);
  std::vector<int> below;
  CollectDescendants(index, below, false);
  keep.insert(below.begin(), below.end());

  // The bracketing is positional: the last "_END" entries close the kept ancestors, whatever
  // groups they closed before the cut.
  std::size_t closing = 0;
  for (int i = Count() - 1; i >= index && closing < ancestors.size(); --i) {
    if (At(i).bDefined && At(i).line.nKind == kLineEnd && !keep.contains(i)) {
      keep.insert(i);
      ++closing;
    }
  }

  int removed = 0;
  for (int i = Count() - 1; i >= 0; --i) {
    if (keep.contains(i)) continue;
    RemoveItemAt(i, true);
    ++removed;
  }
  RebuildSequence(true);
  return removed;
}

int CItemHierarchy::RebuildAfterStructureChange() {
  RebuildSequence(false);
  return 0;
}

void CItemHierarchy::RebuildSequence(bool resetSeries) {
  // Indexes have moved: the per-index caches describe other items now.
  ClearPeriodCaches();
  ResetMaxDepth();
  LinkGroupParents();
  RebuildCanonicalPaths();
  RebuildItemPaths(false);
  RebuildChildLists();
  if (resetSeries) {
    for (auto& item : items_) item->ClearSeries(true);
  }
  if (preparation_ != nullptr) preparation_->BuildGroupSeries(*this);
  AggregateSeries(kSeriesHistory, false, false);
  const bool newProducts = itemContext_ != nullptr && itemContext_->GetOptions().NewProductsForecasting != 0;
  if (preparation_ != nullptr && newProducts) preparation_->UpdateEmptyItems(*this);
  if (preparation_ != nullptr) preparation_->UpdateInactiveItems(*this);
  CacheDiscontinuePeriods();
  CacheStartPeriods();
  RefreshPathItemMap();
  if (resetSeries) SetAllForecastsPending(true);
}

int CItemHierarchy::RemoveItemsOfKind(int kind) {
  if (Count() <= 2) {
    const int count = Count();
    RemoveAll(true);
    return count;
  }
  int removed = 0;
  // Strictly between the helper root group and its "_END".
  for (int i = 1; i < Count() - 1;) {
    if (At(i).line.nKind != kind) {
      ++i;
      continue;
    }
    At(i).ClearSeries(false);
    RemoveItemAt(i, true);
    ++removed;
  }
  if (Count() <= 2) {
    RemoveAll(true);
    RefreshPathItemMap();
  }
  return removed;
}

} // namespace vantrel
