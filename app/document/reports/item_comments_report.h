// The item comments report: one row per comment of the items in the report's scope, with the
// item's cells and the comment's origin, dates, author and text; the names of the item
// scopes the reports use; and the command that opens the report window (under the debug keys,
// with Shift held, it first gives every item sample comments).
#pragma once

#include <map>
#include <string>

#include "app/data/sheet/sheet_table.h"
#include "app/document/document/view_registry.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_VIEW_ITEM_COMMENTS_REPORT = 3585;
inline constexpr int ID_SHOW_ITEM_COMMENTS_REPORT = 3586;

// Fills the table with its own heading row and a row per comment; the row's item goes into
// `rowItems` when one is given. Returns 1.
int WriteItemCommentsReport(CScriptDoc& doc, int scope, app::CSheetTable& table,
                            std::map<int, int>* rowItems);

// "All Items", "Hot List", ... for an item scope code; "Items type <code>" for a code
// without a name.
std::string ItemScopeName(int code);
// The name of the scope stored for the report kind; empty when the document has no state
// for the kind.
std::string GetItemScopeName(const CScriptDoc& doc, int kind);

// Commands 3585 and 3586: opens or closes the item comments report window. `shiftHeld` is
// the Shift key's state as the shell saw it when the command came.
void OnItemCommentsReport(CScriptDoc& doc, bool shiftHeld);
// Enabled once the project has been forecast; checked while the report window is open.
bool OnUpdateItemCommentsReportEnabled(const CScriptDoc& doc);
bool OnUpdateItemCommentsReportChecked(CScriptDoc& doc);

// Up to three sample comments for every forecastable item, stored per sample author in the
// project database. Returns the number of comments added.
int GenerateSampleComments(CScriptDoc& doc);

} // namespace vantrel
