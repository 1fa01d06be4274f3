// The forecast report's expert analysis of an item: in sentences, the rules that narrowed the
// model families, the out-of-sample contest between the remaining ones with each family's
// cumulative error, and the family chosen; for a short series, what its length allows.
#pragma once

#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CItem;

namespace details {

// Writes the section from the row, its title marked when the item is the comparison item;
// the row cursor ends below it.
void FillExpertAnalysis(ReportSheetPen& pen, int& row, const CItem& item, bool comparison);

} // namespace details
} // namespace vantrel
