// The display order of the hierarchy levels: its text form ("2-1-3", 1-based level numbers),
// the default order, the previous order kept for a cancelled change, and when a project may
// change its order at all.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

inline constexpr int IDM_HIER_RESTORE = 2190;
inline constexpr int IDM_HIER_LEVEL_REORDER = 2192;

// The order a text gives, as 0-based raw levels. False, with the reason in `error`, unless
// the text names every one of the `levels` levels exactly once ("2-1-3" for three levels):
// an order that repeats or leaves out a level would drop items from the tree.
bool ParseLevelOrderText(const std::string& text, int levels, std::vector<int>& order, std::string& error);

// 0, 1, ..., n - 1 for the project's level count n.
std::vector<int> GetDefaultLevelOrder(const CScriptDoc& doc);
// An empty current order becomes the default one (none when the project has no levels);
// the previous order becomes a copy of the current one.
void InitLevelOrder(CScriptDoc& doc);
// The current order becomes the previous one again.
void RestorePreviousLevelOrder(CScriptDoc& doc);

// Why the hierarchy may not change now; empty when it may (data read, items, more than one
// level, no comparison bar, every end item at the deepest level, no forecast pending, no
// uncommitted override edits, and a collaboration child only in the per-period mode).
std::string WhyHierarchyCannotChange(const CScriptDoc& doc);
bool CanChangeHierarchy(const CScriptDoc& doc);
bool OnUpdateHierLevelReorder(const CScriptDoc& doc);
// Also needs an order other than the default one.
bool OnUpdateHierRestore(const CScriptDoc& doc);

} // namespace vantrel
