#pragma once

// The item scopes a command works on, as CItemHierarchy::CollectItemsInScope selects them.

namespace vantrel {

enum ItemScope : int {
  kScopeActiveItem = 0,
  kScopeSelection = 1,
  kScopeAll = 2,
  kScopeGroups = 3,
  kScopeEndItems = 4,
  kScopeWithOverrides = 5,
  kScopePending = 6,
  kScopeNotPending = 7,
  kScopeOwnBaseline = 8,
  kScopeEndItemsBelowActive = 13,
  kScopeChildrenOfActive = 14,
  kScopePreferredLevel = 15,
  kScopeRelativesWithOverrides = 16,
  kScopeSameLevelAsActive = 17,
  kScopeItemReport = 18,
  kScopeActiveItemToo = 19,
};

} // namespace vantrel
