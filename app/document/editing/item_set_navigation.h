// Walks over sets of items (every item, the navigator's selection, the active level), each
// made active in turn so that every view follows it, and the cut of the project down to the
// active item's branch.
#pragma once

#include <vector>

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_NAVIGATE_ALL_ITEMS = 3343;
inline constexpr int ID_NAVIGATE_SELECTION = 3344;
inline constexpr int ID_NAVIGATE_ACTIVE_LEVEL = 3345;
inline constexpr int ID_REMOVE_ITEMS = 3602;

// How often the progress window of a walk over `range` items handles its messages: every
// item up to 9, then every 5, 10, 20 and from 10,000 items every 100.
int NavigationPumpInterval(int range);

struct NavigationResult {
  int visited = 0;  // items of the set counted (shown or not)
  int selected = 0; // items made active
  bool cancelled = false;
  long long milliseconds = 0;
};
// Makes each item (document-wide indexes, in order) that the navigator shows active in
// turn, then the item that was active at the start again. The count and the time are shown
// in a box when the run may ask; never in batch or quiet mode.
NavigationResult NavigateToItems(CScriptDoc& doc, const std::vector<int>& items);
// The sets of 3343 to 3345.
std::vector<int> CollectNavigationSet(const CScriptDoc& doc, int command);
// 3343: every modifiable item, then every helper series.
void OnNavigateAllItems(CScriptDoc& doc);
// 3344: the items selected in the navigator.
void OnNavigateSelection(CScriptDoc& doc);
// 3345: the modifiable items at the active item's level (the top level adds the helpers).
void OnNavigateActiveLevel(CScriptDoc& doc);
bool OnUpdateNavigateItems(const CScriptDoc& doc);

// 3602: every item outside the active item's branch is removed, after the planner has
// confirmed the count (it cannot be undone); the number removed, -1 when refused.
int OnRemoveItems(CScriptDoc& doc);
bool OnUpdateRemoveItems(const CScriptDoc& doc);

} // namespace vantrel
