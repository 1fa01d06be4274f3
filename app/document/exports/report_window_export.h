// Save to Excel from a report window (command 2340): the report kinds that have a writer of
// their own export through it, rebuilding the report from the document; every other kind
// saves the grid as the window shows it, copied into a cell table by the window
// (app/ui/grid/grid_export.h), as one sheet named "DLKDATA" of an xlsx workbook the user
// names, and the file-saved box tells where it went. The slot's row maps, which a writer run
// refills, are put back either way. The exports of the hot list's items share its commit of
// override edits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// The sheet name of a report window saved as a workbook, the one the input readers take for a
// data sheet.
inline constexpr const char* kGridExportSheetName = "DLKDATA";

// Whether the kind's window is exported by a report writer of its own: the forecast and
// tracking reports, the numeric output while the report data mode is a workbook or csv (4,
// 12, 17), the exception views, the override, outlier and item reports.
bool ExportsThroughReportWriter(const CScriptDoc& doc, int kind);

// The file name a report window's grid is saved under: the project's base name, for the
// numeric output and the query report the default output name of the kind.
std::string GridExportFileName(const CScriptDoc& doc, int kind);

// What the window copies into the table (grid cell (1, 1) at table cell (0, 0)) and the
// column widths (pixels x 40, the last column left out).
using GridTableCopy = std::function<void(app::CSheetTable& table, std::vector<std::uint16_t>& widths)>;

// The command. Outside a batch run uncommitted override edits are committed first (string
// 33182, Yes recalculates; No ends the command). True when the report was written or the
// user ended the command; false when the export failed (the failure was told).
bool SaveReportWindowToExcel(CScriptDoc& doc, int kind, const GridTableCopy& copyGrid);

// The export of the report kind (the forecast report, the numeric output or the tracking
// report) for the hot list's items (commands 2248 to 2250): uncommitted override edits are
// committed first as above, then ExportReportToFile writes the kind with the hot list's item
// scope. True when the report was written or the user ended the command.
bool ExportHotListReport(CScriptDoc& doc, int kind);

} // namespace vantrel
