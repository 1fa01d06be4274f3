// Cells the override reports write alike: the value heading, value numbers, the override
// row's label, the value of an entry and the action text of a stored record's status.
#pragma once

#include <string>

#include "app/data/project_db/document/zelt_override_records.h"
#include "app/document/document/reports/report_row_cells.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int kOverrideValueCellWidth = 200;

// "Adjustment" when the project enters adjustments, else "Override".
std::string OverrideValueHeading(const CScriptDoc& doc);
// A value number cell.
app::SheetCell& PutOverrideValueCell(ReportRowTarget& target, double value, int decimals);
// The label of the entry's override row: in the per-period mode the one override row's,
// else the row's own label (its row type's name, its button label or its number).
std::string OverrideRowCellLabel(const CScriptDoc& doc, int row);
// The value column: nothing without a formula, "ERR" for a formula without a value, else the value.
void WriteOverrideValueCell(const data::OverrideEntry& entry, int decimals, ReportRowTarget& target);
// The action text of a stored record's status: 0 "Uninitialized", 1 saved, 2 not saved,
// 3 "Delete pending", 4 "Soft delete pending", 5 baseline restored; empty for any other code.
std::string OverrideActionText(int status);

} // namespace vantrel
