// Reconcile marks: which items must go through reconciliation again when an item changes
// (its ancestors, and the whole subtree of a group that spreads its numbers downwards), the
// same reach as an index set, and the override-reconcile mark queries.

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"

namespace vantrel {
namespace {

// The item's overrides were changed and await override reconciliation. The item record keeps
// this mark in bForecastVisited.
bool HasOverrideReconcileMark(const CItem& item) { return item.bForecastVisited; }

// Only a defined group counts: the same three flags set on a plain item's line give false here, so
// such a line does not end the walks below.
bool CarriesGroupFlag(const CItem& item) {
  return item.bDefined && item.line.nKind == kLineGroup &&
         (item.line.bTopDown != 0 || item.line.bIndexes != 0 || item.line.bCall != 0);
}

} // namespace

bool CItemHierarchy::ItemCarriesOverrides(const CItem& item) { return item.HasAnyOverride(); }

void CItemHierarchy::MarkItemsDirty(const std::set<int>& indexes) {
  for (const int i : indexes) {
    if (IsForecastableAt(i)) At(i).bNeedsReconcile = true;
  }
}

// Unlike MarkItemsDirty, this tests only that the index is valid, so listed items that are not
// forecastable are marked too.
void CItemHierarchy::MarkListedItemsDirty(const std::vector<int>& indexes) {
  for (const int i : indexes) {
    if (IsValidIndex(i)) At(i).bNeedsReconcile = true;
  }
}

// A TOPDOWN group on the path spreads to its whole subtree, which covers the ancestors
// beneath it, so the walk ends there.
void CItemHierarchy::MarkAncestorsDirty(int index) {
  std::vector<int> ancestors;
  GetAncestors(index, ancestors);
  // Members come after their group in index order, so ascending order visits the outermost
  // ancestor first. With ancestors 0, 3 and 7 and TOPDOWN on 3, the walk marks 0 and 3, then
  // everything below 3, which includes 7. Starting from the innermost would return at 3 with 0
  // still unmarked.
  std::sort(ancestors.begin(), ancestors.end());
  for (const int a : ancestors) {
    At(a).bNeedsReconcile = true;
    if (IsActiveGroup(a) && At(a).line.bTopDown != 0) {
      MarkDescendantsDirty(a);
      return;
    }
  }
}

void CItemHierarchy::MarkDescendantsDirty(int index) {
  std::vector<int> below;
  CollectDescendants(index, below, true);
  for (const int d : below) At(d).bNeedsReconcile = true;
}

void CItemHierarchy::MarkItemDirty(int index) {
  if (!IsValidIndex(index)) return;
  MarkAncestorsDirty(index);
  const CItem& item = At(index);
  const bool own = item.line.bTopDown != 0 || item.line.bIndexes != 0 || item.line.bCall != 0;
  // A flag inherited from above reaches the subtree just as the item's own does, so either one
  // extends the marking downwards.
  if (own || InheritsTopDown(index) || InheritsIndexes(index) || InheritsCall(index))
    MarkDescendantsDirty(index);
}

void CItemHierarchy::ClearReconcileMarks() {
  for (int i = 0; i < Count(); ++i) {
    // Uses the same filter as MarkItemsDirty; a mark that MarkListedItemsDirty set on any other
    // item stays.
    if (IsForecastableAt(i)) At(i).bNeedsReconcile = false;
  }
}

// Returns the first flagged entry on the path, or -1. The item is appended last, so a flagged
// ancestor wins over it; includeOwnSubtree makes the item itself the fallback.
int CItemHierarchy::FindGroupFlagScopeRoot(int index, bool includeOwnSubtree) const {
  if (!IsValidIndex(index)) return -1;
  std::vector<int> path;
  GetAncestors(index, path);
  path.push_back(index);
  for (const int entry : path) {
    if (CarriesGroupFlag(At(entry)) || (includeOwnSubtree && entry == index)) return entry;
  }
  return -1;
}

// Adds to out without clearing it, so calls for several items can build up one set.
void CItemHierarchy::CollectReconcileScope(int index, std::set<int>& out, bool includeOwnSubtree,
                                           bool byOverrides) const {
  if (!IsValidIndex(index)) return;
  // The walk may stop at an ancestor before it reaches the item, so the item is entered up front.
  out.insert(index);
  std::vector<int> path;
  GetAncestors(index, path);
  path.push_back(index);
  for (const int entry : path) {
    out.insert(entry);
    const CItem& item = At(entry);
    // With byOverrides the walk stops at an active group that has overrides, and includeOwnSubtree
    // is not consulted. If nothing stops it, the scope is just the path.
    const bool stops = byOverrides ? IsActiveGroup(entry) && ItemCarriesOverrides(item)
                                   : CarriesGroupFlag(item) || (includeOwnSubtree && entry == index);
    if (!stops) continue;
    std::vector<int> below;
    CollectDescendants(entry, below, true);
    out.insert(below.begin(), below.end());
    return;
  }
}

void CItemHierarchy::CollectReconcileScopeByGroupFlags(int index, std::set<int>& out,
                                                       bool includeOwnSubtree) const {
  CollectReconcileScope(index, out, includeOwnSubtree, false);
}

void CItemHierarchy::CollectReconcileScopeByOverrides(int index, std::set<int>& out) const {
  CollectReconcileScope(index, out, false, true);
}

bool CItemHierarchy::HasMarkedAncestor(int index) const {
  if (!IsValidIndex(index)) return false;
  // Starts at the parent, so the item's own mark does not count; an invalid parent index ends the
  // climb.
  for (int p = At(index).nParent; IsValidIndex(p); p = At(p).nParent) {
    if (HasOverrideReconcileMark(At(p))) return true;
  }
  return false;
}

bool CItemHierarchy::HasMarkedDescendant(int index) const {
  if (!IsValidIndex(index)) return false;
  for (const int child : At(index).childIndexes) {
    // Each child's own mark is tested before its subtree is searched, and the first hit ends the
    // recursion.
    if (HasOverrideReconcileMark(At(child)) || HasMarkedDescendant(child)) return true;
  }
  return false;
}

bool CItemHierarchy::AnyItemMarked() const {
  return std::any_of(items_.begin(), items_.end(),
                     [](const auto& item) { return HasOverrideReconcileMark(*item); });
}

} // namespace vantrel
