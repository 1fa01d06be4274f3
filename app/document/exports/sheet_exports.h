// Workbooks the export commands write for the matching imports: helper series with their
// calendar, calculated-row formulas per item and period, and the hot list's item paths.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

class CScriptDoc;

// Sheets of the helper, calculated-row and hot-list exports (row 0 the headings).
void BuildHelperSheet(CScriptDoc& doc, app::CSheetTable& table);

void BuildCalculatedRowSheet(CScriptDoc& doc, app::CSheetTable& table);

void BuildHotListSheet(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table);

// The export commands 2542, 2541 and 2543: the sheet saved as an .xlsx workbook through
// the save question; false when nothing was written.
bool OnExportHelpers(CScriptDoc& doc);

bool OnUpdateExportHelpers(const CScriptDoc& doc);

bool OnExportCalculatedRows(CScriptDoc& doc);

bool OnExportHotList(CScriptDoc& doc);

} // namespace vantrel
