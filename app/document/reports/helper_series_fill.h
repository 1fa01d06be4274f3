// The forecast report of a helper series (a series of the helper collection as the active
// item): instead of a forecast, what it is, which items use it and its values.
#pragma once

#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CItem;

namespace details {

// Writes from the row; the row cursor ends below the last line.
void FillHelperSeries(ReportSheetPen& pen, int& row, const CItem& helper);

} // namespace details
} // namespace vantrel
