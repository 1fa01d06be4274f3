// A planner's comment added to an item, and an item's comments written back from the
// add-comment window.
#pragma once

#include <string>
#include <vector>

#include "app/core/items/item_records.h"

namespace vantrel {

class CScriptDoc;

// With a text: appends the comment (at the current origin, by the signed-in user, now in
// UTC) to the main item (-1: the active item) and stores the items' comments in the
// project database at once. With an empty text: opens the add-comment window for the item
// when the document has none. Either way the document is marked modified and the comment
// views follow. False when the index is no main item, when the comment could not be stored
// (the item keeps it and the message list says why) or when no window could be opened.
[[nodiscard]] bool AddItemComment(CScriptDoc& doc, int index, const std::string& text);

// The add-comment window's save: the main item's comments become the window's list, which
// is written to the project database at once; the list's comments are marked stored when
// the write succeeded. The item's navigator entry, the comments pane and the comment
// reports follow. False for an index that is no main item or when the write failed (the
// item keeps the comments and the next export writes them).
[[nodiscard]] bool ExportItemComments(CScriptDoc& doc, int index, std::vector<ItemComment>& comments);

} // namespace vantrel
