// The forecast report's model details of an item (how its forecast was made: warnings, the
// zero-demand rule, outlier handling, the model family, its parameters and the family's own
// tables) and its within-sample statistics, written into the report's sheet.
#pragma once

#include <vector>

#include "app/core/items/item_analysis.h"
#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CItem;
class CScriptDoc;

namespace details {

// The model-details section of the item (main collection index); the row cursor ends below
// it, after one blank row.
void FillModelDetails(ReportSheetPen& pen, int& row, int itemIndex, const CItem& item);

// A test battery of a dynamic-regression item: its candidate variables, or with `dynamics` its
// candidate lags, as `RunRegressionBatteries` tested them on a working copy of the item. The
// candidate rows that may be added and a suggestion's conclusion row remember their term.
void FillTestBattery(ReportSheetPen& pen, int& row, const CItem& item, std::vector<CDynRegrTerm> candidates,
                     bool dynamics);

// The correlation (or covariance) matrix of a dynamic-regression item's history and its
// model's terms: the lower triangle with the diagonal, "NA" for a pair that has no value.
void FillTermMatrix(ReportSheetPen& pen, int& row, CItem& item, bool correlation);

// The within-sample statistics of the item, two statistics per row.
void FillFitStatistics(ReportSheetPen& pen, int& row, int itemIndex, const CItem& item);
// The same statistics of the item and the compare-forecasts bar's copy side by side, one per
// row; the item decides which of them show "NA".
void FillFitStatisticsCompared(ReportSheetPen& pen, int& row, int itemIndex, const CItem& item,
                               const CItem& comparison);

} // namespace details
} // namespace vantrel
