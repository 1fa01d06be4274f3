// The view operations that look at what a view lists: whether it follows the active item,
// which views show the item-status column, and the display rows the views keep by name.
#pragma once

#include <set>
#include <string>

namespace vantrel {

class CScriptDoc;

// Open, visible views that show the active item rather than an item scope. (view_item_rows.cpp)
std::set<int> GetActiveItemViewKinds(const CScriptDoc& doc);

// Updates (hint 27) the open, visible reports that show the item-status column and, for
// an index other than -1, list that item; the number of views updated.
int RefreshStatusColumns(CScriptDoc& doc, int index);

// A deleted calculated or external row leaves every view's row list.
void ForgetRowInViews(CScriptDoc& doc, const std::string& rowName);

} // namespace vantrel
