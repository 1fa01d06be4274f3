// Which collaboration files hold an item: the child projects a parent project handed items
// to, and the Excel collaboration workbooks the project created. The numeric output names
// them in its collaboration columns.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;
struct ProjCollabSet;
struct CollabSet;

// The items of an Excel collaboration workbook's scope, at the workbook's level, in the order
// collected: the active item (scope 0), the hot list (1), the level's items (2), the level's
// items and groups whose attribute value was chosen (9) or the items named in the workbook's
// hot-list file (11). Scopes 2, 9 and 11 leave out items discontinued at or before the
// forecast origin.
std::vector<int> CollectCollaborationItems(CScriptDoc& doc, const CollabSet& set);

// Item index -> the file names (without folder) of the child projects (`childProjects`) or
// of the Excel collaboration workbooks that hold it, one per set in set order.
std::map<int, std::vector<std::string>> GetCollaborationMembership(CScriptDoc& doc, bool childProjects);

} // namespace vantrel
