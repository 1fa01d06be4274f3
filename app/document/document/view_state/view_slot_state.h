// A view record's column switches and its copies.
//
// The numeric output (kind 8) and the item report (kind 9) keep their five item-status
// column switches and their comments switch in the project options (a column is on while its
// option is 0 or more), every other kind in its record. A copy of a record of kind 8 or 9
// keeps the switches as the options have them at the time of the copy, so that assigning it
// back later (after an export has written the report) restores them as they were.
#pragma once

#include "app/core/settings/inival.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

// The column switches, numbered as the report settings number them.
enum class ViewColumnSwitch {
  Status = 1,
  StatusAssignedBy = 2,
  StatusAssignedDate = 3,
  LastViewedBy = 4,
  LastViewedDate = 5,
  Comments = 6,
};

// Whether the record's column is shown; for kinds 8 and 9 from the options. A number outside
// 1 to 6 names no column: false.
bool IsViewSlotColumnOn(const CViewSlot& slot, const _inivalex& options, int column);
bool IsViewSlotColumnOn(const CViewSlot& slot, const _inivalex& options, ViewColumnSwitch column);

// A copy of the record whose six column switches are those the record shows now (for kinds
// 8 and 9 those of the options, stored as 1 or 0).
CViewSlot CopyViewSlot(const CViewSlot& slot, const _inivalex& options);

// Stores in the record the six column switches it shows now, as CopyViewSlot stores them in
// its copy: an output of kind 8 or 9 written to a file leaves its record with the switches it
// was written by.
void StoreShownColumnSwitches(CViewSlot& slot, const _inivalex& options);

// The other record's report state goes into the target, which keeps its kind, its frame, its
// custom title and its window-side working state (the column widths the grid reserves, the
// stored column widths and placement): open flag, content, precisions, column settings,
// pending hint, shown rows and attributes, row and item maps and the column switches (read as
// CopyViewSlot reads them).
void AssignViewSlotState(CViewSlot& target, const CViewSlot& other, const _inivalex& options);

// The column filter of the record's column (a report column number, from 1), added with the
// values of a fresh column when the column has none yet.
ViewColumnSettings& GetColumnFilter(CViewSlot& slot, int column);

// Every column filter of the record back to a fresh column's values (the sort time, the
// thousands separator and the heat-map colours keep theirs).
void ResetAllColumnFilters(CViewSlot& slot);

} // namespace vantrel
