// The end items' input keys (CItem::rawLevelKeys) and input positions taken from a tree that
// was built without them: the file-order read and the project snapshot keep the tree only.
#pragma once

#include <vector>

namespace vantrel {

class CItemHierarchy;

// True for the input's own level order: empty, or 0, 1, ..., n-1.
bool IsInputLevelOrder(const std::vector<int>& levelOrder);

// Gives every defined end item its input keys and input position from the tree as it stands
// (its paths rebuilt), shown in `levelOrder` (display position -> input level; empty or
// identity: the input's order). A level-order change builds the groups again from these.
void DeriveInputKeys(CItemHierarchy& items, const std::vector<int>& levelOrder);

} // namespace vantrel
