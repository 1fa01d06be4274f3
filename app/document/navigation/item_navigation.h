// Changing the active item and everything that follows it: the override rows, the item's
// viewed status, the comments pane, the views that show the active item and the caches of
// its period values.
#pragma once

#include "app/document/document/overrides/override_entry_cache.h" // LoadActiveItemOverrides

namespace vantrel {

class CScriptDoc;

// Makes the item active and lets everything that shows it follow. (item_navigation.cpp)
void NavigateToItem(CScriptDoc& doc, int index);

// Fills the comments pane; the number of comments shown (0 when it shows a notice).
int ShowActiveItemComments(CScriptDoc& doc);

// The active item's history (and adjusted forecast) in the project units by period,
// cached until the next navigation.
const std::map<int, double>& GetActiveItemHistoryMap(CScriptDoc& doc);

const std::map<int, double>& GetActiveItemHistoryAndForecastMap(CScriptDoc& doc);

} // namespace vantrel
