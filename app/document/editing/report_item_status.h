// Item statuses set from a report window: the status chosen in an item's status cell, or the
// status of one cell given to every item the window lists. A status is named by its entry in
// the project's status list; the change is stamped with the time and the signed-in user, the
// project database's status table is marked for the next save and the document modified.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

// Statuses are set from reports only while the project's attribute map keeps its identity
// order (the report's key columns are then the hierarchy's levels).
bool CanSetStatusFromReport(const CScriptDoc& doc);

// The id of the status list's entry with the name (compared as written); 0 when none.
int FindStatusIdByName(const CScriptDoc& doc, const std::string& name);

// The named status for the main item. False, and nothing changed, when statuses cannot be set
// from a report, the index is no main item or the name is no entry of the status list.
[[nodiscard]] bool SetItemStatusByName(CScriptDoc& doc, int index, const std::string& name);

// The status of the name (none, id 0, when no entry has it) for each main item of the list;
// other indexes are skipped. The number of items set; 0 when statuses cannot be set.
int SetListedItemsStatus(CScriptDoc& doc, const std::vector<int>& indexes, const std::string& name);

// The source item's status for each main item of the list (other indexes are skipped),
// stamped as changed and confirmed now (UTC) by the signed-in user. The number of items set;
// 0 when the source is no main item.
int CopyItemStatus(CScriptDoc& doc, int source, const std::vector<int>& indexes);

} // namespace vantrel
