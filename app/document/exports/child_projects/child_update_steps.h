// The steps that bring an existing child project's own definition in line with its parent
// before it reads the parent's new data: external rows only the child has go, the helper
// series take the parent's data, definitions that would feed the limits and the lead time
// the child shares with its parent go, and what the planner of the child looked at (the
// navigator's shape, the active item, the selected row) survives the new read.
#pragma once

#include <map>
#include <string>

#include "app/core/items/item_records.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/document_services.h"
#include "app/document/document/view_state/navigator_tree.h"

namespace vantrel {

class CScriptDoc;

// Removes the external row of the code from the document's row table, from every item, from
// the views and from the project database; false when the document has no row of exactly
// that code.
bool DeleteExternalRowType(CScriptDoc& doc, const std::string& code);

// Removes the child's external rows whose codes the parent lacks (case-insensitive), except
// the two rows the child keeps of its parent's forecasts. The number removed.
int DeleteChildOnlyExternalRows(const CScriptDoc& parent, CScriptDoc& child);

// Each converted, external and explanatory row of the child whose code the parent has in any
// of those tables (ignoring case) is the parent's: it is flagged reserved. The number flagged.
int MarkParentRowsReserved(const CScriptDoc& parent, CScriptDoc& child);

// Helper series by kind (2 helpers, 12 explanatory variables), each by its one-name path.
using HelperRecordsByKind = std::map<int, std::map<KeyPath, InputItemRecord>>;

// The parent's helper series, and those only the child has, with their data.
HelperRecordsByKind CollectChildHelperRecords(const CScriptDoc& parent, const CScriptDoc& child);
// Puts the records into the child's helper collection: helpers of those names take the
// data, helpers the child lacked are added, the child's others stay. The number of records.
int ApplyChildHelperRecords(CScriptDoc& child, HelperRecordsByKind& records);

// Removes the ancillary or definition type of the name with every item's value of it; false
// when the document has no type of that name.
bool RemoveAncillaryType(CScriptDoc& doc, const std::string& name);
// The child takes its limits and lead time from its parent: each of "LOWER", "UPPER" and
// "LEADTIME" that the parent defines from imported data is removed from the child. The
// number removed.
int DropParentModifierTypes(const CScriptDoc& parent, CScriptDoc& child);

// The row each of the child's items takes its baseline from (by item path and row name), so
// the items read again keep their sources.
std::map<KeyPath, std::string> KeepBaselineSources(CScriptDoc& child);
// The kept sources given back; the number of items given theirs.
int RestoreBaselineSources(CScriptDoc& child, const std::map<KeyPath, std::string>& sources);

// What the planner of a child had in view before its data are read again.
struct ChildViewState {
  NavigatorState navigator;
  bool navigatorKept = false;
  ExtType selectedRow;
};
ChildViewState KeepChildViewState(CScriptDoc& child);
// The selected row (by name, so it follows rows that moved), the expanded groups and the
// active item come back; an active item that is gone leaves the first item active.
void RestoreChildViewState(CScriptDoc& child, const ChildViewState& state);

} // namespace vantrel
