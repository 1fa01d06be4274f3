// The outliers of an item as the forecast report shows them, and the outlier report that lists
// them for every item of its scope below the detection settings.
#pragma once

#include "app/document/reports/report_sheet.h"
#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CItem;
class CScriptDoc;

namespace details {

// The item's flagged periods: their value, correction and difference, or with the statistics
// option for a forecast end item every detection pass with its error statistics. In the
// forecast report under its own title; in the outlier report under the item's path, which
// shares its row with the status. The row cursor ends below the section's blank row.
void FillOutliersSection(ReportSheetPen& pen, int& row, int index, const CItem& item, bool forecastReport);

// The decimals that show the detection threshold to three significant digits.
int ThresholdDecimals(double threshold);

} // namespace details

// The outlier report's columns: the statistics variant reaches the label column + 14.
inline constexpr int kOutlierReportColumnCount = 17;

// The outlier report of the items of its view's scope, from row 1: the title, the detection
// settings and the outliers section of every forecast item that has outliers. The sheet has
// the report's columns; its row count becomes the row after the last one the report takes.
void FillOutlierReportSheet(CScriptDoc& doc, ReportSheet& sheet, int decimals);

} // namespace vantrel
