// The view commands of the report kinds that open by their own command (numeric output, item
// report, query report, diagnostics graph, FVA report, product mapping and mapped history
// files, calculated rows, ERP output), the switches of the tracking report, the number
// display switches, printing from the forecast report, and the filling of a report window.
#pragma once

#include "app/data/sheet/sheet_table.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/views/view_commands.h"

namespace vantrel {

// The report kind a report view command opens; -1 for other commands.
int ReportViewKindOfCommand(int command);

// Toggles the kind's window. The ERP output opens only once its settings map every role;
// until then the command opens the ERP output settings instead. False for other commands.
bool OnViewReport(CScriptDoc& doc, int command);
ViewCommandState OnUpdateViewReport(CScriptDoc& doc, int command);

// What a report window shows: the table emptied and written by the kind's writer over the
// record's own item scope. A report window whose writer this build lacks, whose writer
// refused or whose settings are incomplete shows one cell with the reason instead of rows;
// graphs and the override editor get no table.
ReportResult FillReportView(CScriptDoc& doc, int kind, app::CSheetTable& table);

// The tracking report switches (2363 to 2372, 2697): set or toggle one tracking option and
// redraw the views. False for other commands.
bool OnTrackingSwitch(CScriptDoc& doc, int command);
// Always enabled; checked while the option has the switch's value (or is on).
ViewCommandState OnUpdateTrackingSwitch(const CScriptDoc& doc, int command);

// The thousands separator on or off; every view redraws its numbers.
void OnShowThousands(CScriptDoc& doc);
ViewCommandState OnUpdateShowThousands(const CScriptDoc& doc);
// Model coefficients with command - 2830 decimals (0 to 6); every view redraws.
void OnModelPrecision(CScriptDoc& doc, int command);
// Checked for the command of the precision in force.
ViewCommandState OnUpdateModelPrecision(const CScriptDoc& doc, int command);

// Print and print preview go to the forecast report's window; false when it has none.
bool OnFilePrint(CScriptDoc& doc);
bool OnFilePrintPreview(CScriptDoc& doc);

} // namespace vantrel
