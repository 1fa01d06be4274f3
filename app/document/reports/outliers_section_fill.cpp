// An item's outliers section: its title (or its path in the outlier report), the status of
// its detection, the column headings of the plain or the statistics variant and one row per
// flagged period or detection pass.
#include "app/document/reports/outliers_section_fill.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_exchange.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/report_section_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// Decimals of the standardised error, as the tabular outlier report shows it.
constexpr int kStandardisedDecimals = 2;

std::string StatusText(const CItemHierarchy& hierarchy, int index) {
  if (hierarchy.UsesOutlierCorrection(index)) return Text(ids::kIdsOutlierStatusCorrected);
  if (hierarchy.UsesOutlierDetection(index)) return Text(ids::kIdsOutlierStatusDetected);
  return {};
}

// The two heading rows from the label column L: the statistics variant lists every pass's
// error mean and deviation, iteration, value, standardised error and correction; the plain one
// the value, the correction and their difference.
void WriteHeadings(ReportSheetPen& pen, int row, bool statistics, bool aggregated) {
  const SheetLook title = ReportTitleLook();
  const SheetLook heading = ReportHeadingLook();
  constexpr int L = kReportLabelCol;
  const int lower = row + 1;
  pen.Text(lower, L, Text(ids::kIdsWordDate), title);
  int correctedColumn = L + 4;
  if (statistics) {
    pen.Text(row, L + 2, Text(ids::kIdsMeanWord), heading);
    pen.Text(row, L + 4, Text(ids::kIdsStdDevWord), heading);
    pen.Text(lower, L + 2, Text(ids::kIdsHeadingErrors), heading);
    pen.Text(lower, L + 4, Text(ids::kIdsHeadingErrors), heading);
    pen.Text(lower, L + 6, Text(ids::kIdsHeadingIteration), heading);
    pen.Text(lower, L + 8, Text(ids::kIdsWordOutlier), heading);
    pen.Text(lower, L + 10, Text(ids::kIdsHeadingStdDevsFromMean), heading);
    correctedColumn = L + 12;
    pen.Text(lower, L + 14, Text(ids::kIdsHeadingDelta), heading);
  } else {
    pen.Text(lower, L + 2, Text(ids::kIdsWordOutlier), heading);
    pen.Text(lower, L + 6, Text(ids::kIdsHeadingDelta), heading);
  }
  pen.Text(lower, correctedColumn, Text(ids::kIdsHeadingCorrectedValue), heading);
  if (aggregated) pen.Text(row, correctedColumn, Text(ids::kIdsAggregatedWord), heading);
}

// One detection pass; the period's label only on its first pass.
void WritePassRow(ReportSheetPen& pen, int row, const OutlierReportRow& pass, bool newPeriod) {
  constexpr int L = kReportLabelCol;
  const int decimals = pen.Decimals();
  if (newPeriod) pen.Text(row, L + 1, GetPeriodLabel(pen.Doc(), pass.nPeriod), ReportValueLook());
  pen.Number(row, L + 3, pass.dErrorMean, decimals);
  pen.Number(row, L + 5, pass.dErrorStdDev, decimals);
  pen.Integer(row, L + 7, pass.nIteration + 1);
  pen.Number(row, L + 9, pass.dValue, decimals);
  if (pass.dErrorStdDev == 0.0) {
    pen.Missing(row, L + 11);
  } else {
    pen.Number(row, L + 11, (pass.dValue - pass.dCorrected - pass.dErrorMean) / pass.dErrorStdDev,
               kStandardisedDecimals);
  }
  pen.Number(row, L + 13, pass.dCorrected, decimals);
}

// One flagged period: the history (with mapped history), its correction and their difference.
void WritePeriodRow(ReportSheetPen& pen, int row, const OutlierReportRow& outlier) {
  constexpr int L = kReportLabelCol;
  const int decimals = pen.Decimals();
  pen.Text(row, L + 1, GetPeriodLabel(pen.Doc(), outlier.nPeriod), ReportValueLook());
  pen.Number(row, L + 3, outlier.dValue, decimals);
  pen.Number(row, L + 5, outlier.dCorrected, decimals);
  const bool known = !IsUnshownNumber(outlier.dValue) && !IsUnshownNumber(outlier.dCorrected);
  pen.Number(row, L + 7, known ? outlier.dValue - outlier.dCorrected : kMissingValue, decimals);
}

} // namespace

int ThresholdDecimals(double threshold) {
  if (threshold == 0.0 || !std::isfinite(threshold)) return 3;
  double magnitude = std::fabs(threshold);
  // 0.9996 shows as 1.00, not 1.000: it is rounded to three decimals before its size is taken.
  if (magnitude >= 0.5 && magnitude < 1.0) magnitude = std::round(magnitude * 1000.0) / 1000.0;
  return std::clamp(2 - static_cast<int>(std::floor(std::log10(magnitude))), 0, 12);
}

void FillOutliersSection(ReportSheetPen& pen, int& row, int index, const CItem& item, bool forecastReport) {
  const CItemHierarchy& hierarchy = pen.Doc().MainHierarchy();
  const bool forecastGroup = item.HasForecast() && item.bDefined && item.line.nKind == kLineGroup;
  const SheetLook title = ReportTitleLook();
  constexpr int L = kReportLabelCol;
  if (forecastReport) {
    pen.Text(row, kReportTitleCol,
             Text(forecastGroup ? ids::kIdsAggregatedOutliersTitle : ids::kIdsOutliersTitle), title);
    row += 2;
  } else {
    pen.Text(row, L, CellText(hierarchy.GetItemPathText(index, -1)), title);
  }
  if (hierarchy.CountOutliers(index) == 0) {
    pen.Text(row, L, Text(ids::kIdsNoOutliersForItem), title);
    ++row;
    return;
  }
  pen.Text(row, L + 1, Text(ids::kIdsWordStatus), title);
  pen.Text(row, L + 3, StatusText(hierarchy, index), ReportPlainLook());
  ++row;
  const bool statistics =
      item.HasForecast() && item.IsDefinedEndItem() && pen.Doc().Options().OutlierStats != 0;
  WriteHeadings(pen, row, statistics, forecastGroup);
  row += 2;
  int previousPeriod = 0;
  bool first = true;
  for (const OutlierReportRow& outlier : item.GetOutlierReportRows(index)) {
    if (outlier.bDetected) {
      WritePassRow(pen, row, outlier, first || outlier.nPeriod != previousPeriod);
    } else {
      WritePeriodRow(pen, row, outlier);
    }
    previousPeriod = outlier.nPeriod;
    first = false;
    ++row;
  }
  pen.Separate(row);
}

} // namespace vantrel::details
