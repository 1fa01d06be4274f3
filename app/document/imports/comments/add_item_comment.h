// A planner's comment added to an item.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// Appends the comment (at the current origin, by the signed-in user, now in UTC) to the main
// item (-1: the active item) and stores the items' comments in the project database at
// once, after checking the connection. An empty text changes no item; either way the
// document is marked modified and the comment views follow. False when the comment could
// not be stored (the item keeps it and the message list says why).
bool AddItemComment(CScriptDoc& doc, int index, const std::string& text);

} // namespace vantrel
