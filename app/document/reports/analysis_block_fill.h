// The forecast report's analysis block, shown with the debug keys between the header and the
// sections: the item's history range and calendar, the project's data sources, the item's
// conversions, baseline source, custom allocation, input source and database records, its
// Pareto class, its place in the hierarchy, its descendants, the dead-SKU rule and its mapped
// history.
#pragma once

#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CItem;

namespace details {

// Writes the block of the item at the document-wide index (a main item or a helper series)
// from the row; the row cursor ends below it after the blank-row rule.
void FillAnalysisBlock(ReportSheetPen& pen, int& row, int index, const CItem& item);

} // namespace details
} // namespace vantrel
