// The calculated rows report (report kind 26): every calculated row of the project with the
// text it holds for each period of the override view's range, once for a row the project
// holds for all items and once per item for a row each item holds for itself.
#pragma once

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// Fills the table: headings in row 1 from column 1, one row per calculated row (per item for
// per-item rows) from row 2. The report keeps no row maps: its rows stand for rows,
// not for items one can go to.
void WriteCalculatedRowsReport(CScriptDoc& doc, app::CSheetTable& table);

} // namespace vantrel
