// The navigator's path search: an item named by its position in the hierarchy
// ("EAST > BOLT", or the levels separated by tabs) resolved to its tree entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/document/document/view_state/navigator_tree.h"

namespace vantrel {

class CScriptDoc;

// The levels of a path text: split at ">" when that gives at least two parts, else at tabs;
// blanks around each part dropped.
std::vector<std::string> SplitNavigatorPath(std::string_view text);
// The tree entry of the main item at the path, the levels padded with "NULL" to the
// hierarchy's depth and compared without regard to case; 0 when no item has that path or
// the item has no entry.
NavigatorHandle FindNavigatorItemByPath(CScriptDoc& doc, std::string_view text);

} // namespace vantrel
