// The forecast report's detail sections: the forecast converted into every units definition,
// the additional rows of the catalogue period by period, and the safety-stock table.
#pragma once

#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CItem;

namespace details {

// Each writes from the row and leaves the row cursor below its last line.
void WriteConvertedForecast(ReportSheetPen& pen, int& row, int index, const CItem& item);
void WriteAdditionalRows(ReportSheetPen& pen, int& row, int index, const CItem& item);
void WriteSafetyStock(ReportSheetPen& pen, int& row, int index, const CItem& item);

// The decimals a lead time shows: the place of its last non-zero digit before three zeros in
// a row, looking at ten places at most.
int LeadTimeDecimals(double leadTime);
// The cells of the row that hold a value become bold.
void BoldRow(ReportSheetPen& pen, int row);

} // namespace details
} // namespace vantrel
