// The forecast report of the active item as a sheet, the one table the report window shows
// and the forecast report workbook writes, in a batch run as in the desktop: the header (with
// the debug keys, the item's input path and side data), one message instead of the sections
// where one applies, the history and forecast sections with their totals, summary rows,
// marks and footnotes, and the bands of its sections.
#pragma once

#include "app/core/settings/report_options.h"
#include "app/document/reports/report_sheet.h"

namespace vantrel {

class CScriptDoc;

// The report's columns: 17 when every forecast column can show (style 4, or the custom style
// with all of them), else 15.
int ForecastReportColumnCount(const ReportOptions& report);

// The empty sheet of one row with that many columns of the report's widths.
ReportSheet MakeReportSheet(int columns);
// The empty sheet of one row with the report's columns and their widths.
ReportSheet MakeForecastReportSheet(const CScriptDoc& doc);
// Writes the active item's report into the sheet from row 1, its numbers with the decimals;
// the row count becomes the row after the last one the report takes.
void FillForecastReportSheet(CScriptDoc& doc, ReportSheet& sheet, int decimals);
// The section bands over every row and column of the sheet.
void BandForecastReportSheet(ReportSheet& sheet);

// The active item's report, filled and banded, with the decimals of the report's view record.
ReportSheet BuildForecastReportSheet(CScriptDoc& doc);

// The report layout made to show the model details: the basic style (1) becomes the next one,
// and the custom style (5) that leaves them out includes them; styles 2 to 4 show them already.
void IncludeModelDetails(ReportOptions& report);

} // namespace vantrel
