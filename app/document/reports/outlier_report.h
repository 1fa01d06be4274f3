// The outlier report: for every item of the report's scope each history period at which
// outlier detection flagged a value, with the value, its correction, their difference, the
// detection statistics when the project lists them, and whether the item detects or corrects.
#pragma once

#include <map>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// Fills the table (headings in row 1, rows from row 2) and the slot's row maps; returns 1.
int WriteOutlierReport(CScriptDoc& doc, int scope, app::CSheetTable& table, std::map<int, int>& rowItems,
                       std::map<int, int>& rowPeriods);

} // namespace vantrel
