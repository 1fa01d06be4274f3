// The within-sample statistics of an item: fifteen statistics in the order of the fit
// statistics' table (the numeric output's, less the Ljung-Box degrees), each shown by
// the report's style or, in the custom style, by its column key, two per row, with the
// decimals of its precision key; the statistics that depend on the fit show "NA" while the
// zero-demand rule holds for the item.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/core/items/item.h"
#include "app/core/settings/report_options.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/items/fit_statistic_table.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "app/document/reports/model_details_fill.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "vantrel/statistics_api.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

constexpr double kRedAbove = 0.95; // a Ljung-Box probability above it marks the pair red

using R = ReportOptions;

// The styles that show a statistic, as bits of the style numbers.
constexpr int Styles(std::initializer_list<int> styles) {
  int bits = 0;
  for (const int s : styles) bits |= 1 << s;
  return bits;
}

// The report styles that show each statistic of the table, by its report label.
int StylesOf(int label) {
  switch (label) {
    case ids::kIdsMeanWord:
    case ids::kIdsStdDevWord:
    case ids::kIdsAdjustedRSquare:
    case ids::kIdsMapeWord:
    case ids::kIdsMadWord:
      return Styles({2, 3, 4});
    case ids::kIdsRSquare:
    case ids::kIdsSmapeWord:
    case ids::kIdsMadMeanWord:
      return Styles({4});
    default:
      return Styles({3, 4});
  }
}

bool IsShown(const FitStatisticEntry& s, const CScriptDoc& doc) {
  if (s.reportLabel == 0) return false;
  const R& r = doc.Options().ReportSettings;
  int styles = StylesOf(s.reportLabel);
  if (s.reportLabel == ids::kIdsRmseWord && doc.Options().ModelFamily == 3) styles = Styles({4});
  if (r.Style >= 0 && r.Style < 31 && (styles & (1 << r.Style)) != 0) return true;
  return r.Style == 5 && r.*s.column >= 0;
}

// The item's history span, widened to its mapped history, overlaps the project's.
bool HasDataInProject(const CScriptDoc& doc, const CItem& item) {
  int first = item.GetOrigin();
  int last = first + item.GetHistoryCount(false) - 1;
  const PeriodMap& mapped = item.mappedHistory.Read();
  if (item.HasMappedHistory() && !mapped.empty()) {
    first = std::min(first, mapped.begin()->first);
    last = std::max(last, mapped.rbegin()->first);
  }
  if (last < first) return false;
  return last >= doc.Calendar().FirstHistoricPeriod() && first <= doc.Calendar().LastHistoricPeriod();
}

// The Ljung-Box statistic's chi-square probability.
double LjungBoxProbability(const stdstat& st) {
  if (!std::isfinite(st.lbox) || st.lbdf <= 0) return 0.0;
  return cumchisq(&st.lbox, st.lbdf);
}

std::string LjungBoxText(const stdstat& st, int decimals) {
  char text[128];
  std::snprintf(text, sizeof(text), "%.1f P=%.*f", st.lbox, std::clamp(decimals, 0, 12),
                LjungBoxProbability(st));
  return text;
}

// Whether the statistic shows "NA" for the item: a fit statistic while the zero-demand rule
// holds, a negative parameter count, a SMAPE or MAD/mean ratio without a value.
bool IsMissingStatistic(const FitStatisticEntry& s, double value, bool available) {
  const int label = s.reportLabel;
  if (s.needsFit && !available) return true;
  if (label == ids::kIdsParameterCount && value < 0) return true;
  return (label == ids::kIdsSmapeWord || label == ids::kIdsMadMeanWord) && value == kMissingValue;
}

std::string StatisticLabel(const FitStatisticEntry& s, const stdstat& st, bool missing) {
  if (s.reportLabel == ids::kIdsLjungBox && !missing)
    return Text(s.reportLabel) + "(" + std::to_string(st.lbdf) + ")";
  return Text(s.reportLabel);
}

// Writes one statistic's value of the item (its record `st`).
void WriteStatisticValue(ReportSheetPen& pen, int row, int column, const FitStatisticEntry& s, double value,
                         const stdstat& st, bool missing) {
  const R& r = pen.Doc().Options().ReportSettings;
  const int decimals = s.precision != nullptr ? r.*s.precision : 0;
  if (missing) {
    pen.Missing(row, column);
  } else if (s.reportLabel == ids::kIdsLjungBox) {
    SheetLook look = ReportValueLook();
    look.align = SheetAlign::Right;
    pen.Text(row, column, IsUnshownNumber(st.lbox) ? "NA" : LjungBoxText(st, decimals), look);
  } else if (s.precision == nullptr) {
    if (IsUnshownNumber(value)) {
      pen.Missing(row, column);
    } else {
      pen.Integer(row, column, static_cast<long long>(std::trunc(value)));
    }
  } else {
    pen.Number(row, column, value, decimals);
  }
}

// Whether the item's Ljung-Box pair goes red.
bool IsRedLjungBox(const FitStatisticEntry& s, const stdstat& st, bool missing) {
  return s.reportLabel == ids::kIdsLjungBox && !missing && LjungBoxProbability(st) > kRedAbove;
}

// Writes one statistic's label and value; true when its pair goes red.
bool WriteStatistic(ReportSheetPen& pen, int row, int labelColumn, const FitStatisticEntry& s, int itemIndex,
                    const CItem& item, bool available) {
  const double value = FitStatisticValue(s, item, itemIndex);
  const bool missing = IsMissingStatistic(s, value, available);
  pen.Text(row, labelColumn, StatisticLabel(s, item.stat, missing), ReportValueLook());
  WriteStatisticValue(pen, row, labelColumn + 2, s, value, item.stat, missing);
  return IsRedLjungBox(s, item.stat, missing);
}

// The comparison copy's value: its history mean without a place in the hierarchy, its stored
// standard deviation, the rest from its record.
double ComparisonValue(const FitStatisticEntry& s, const CItem& copy) {
  if (s.ofItem == &CItem::GetHistoryStdDev) return copy.stat.ysdev;
  return FitStatisticValue(s, copy, -1);
}

// The title, the mapped-history warning and the no-data check of the item's block; false
// when the item has no data to show.
bool FillStatisticsHead(ReportSheetPen& pen, int& row, const CItem& item) {
  pen.Text(row, kReportTitleCol, Text(ids::kIdsWithinSampleTitle), ReportTitleLook());
  ++row;
  if (item.HasMappedHistory()) {
    pen.Text(row, kReportLabelCol, Text(ids::kIdsForecastHistoryWarning), ReportTitleLook());
    ++row;
    const std::string more = Text(ids::kIdsForecastHistoryWarningMore);
    if (!more.empty()) {
      pen.Text(row, kReportLabelCol, more, ReportTitleLook());
      ++row;
    }
    ++row;
  }
  if (!HasDataInProject(pen.Doc(), item)) {
    pen.Text(row, kReportLabelCol, Text(ids::kIdsNothingToShow), ReportValueLook());
    ++row;
    return false;
  }
  return true;
}

bool IsAvailable(const CScriptDoc& doc, const CItem& item) {
  return doc.Options().ZeroDemandThreshold < 1 || !item.HasTrailingZeroHistory();
}

} // namespace

void FillFitStatistics(ReportSheetPen& pen, int& row, int itemIndex, const CItem& item) {
  CScriptDoc& doc = pen.Doc();
  if (!FillStatisticsHead(pen, row, item)) return;
  const bool available = IsAvailable(doc, item);
  bool second = false;
  for (const FitStatisticEntry& s : FitStatisticTable()) {
    if (!IsShown(s, doc)) continue;
    const int labelColumn = second ? kReportSubLabelCol + 4 : kReportSubLabelCol;
    if (WriteStatistic(pen, row, labelColumn, s, itemIndex, item, available))
      pen.HighlightRow(row, labelColumn, labelColumn + 2);
    if (second) ++row;
    second = !second;
  }
  if (second) ++row;
  ++row;
}

void FillFitStatisticsCompared(ReportSheetPen& pen, int& row, int itemIndex, const CItem& item,
                               const CItem& comparison) {
  CScriptDoc& doc = pen.Doc();
  if (!FillStatisticsHead(pen, row, item)) return;
  constexpr int kLabel = kReportSubLabelCol;
  constexpr int kCurrentValue = kLabel + 2;
  constexpr int kComparisonValue = kLabel + 4;
  pen.Text(row, kCurrentValue - 1, Text(ids::kIdsCurrentWord), ReportTitleLook());
  pen.Text(row, kComparisonValue - 1, Text(ids::kIdsComparisonWord), ReportTitleLook());
  ++row;
  // The item decides where "NA" stands, in both columns.
  const bool available = IsAvailable(doc, item);
  for (const FitStatisticEntry& s : FitStatisticTable()) {
    if (!IsShown(s, doc)) continue;
    const double value = FitStatisticValue(s, item, itemIndex);
    const bool missing = IsMissingStatistic(s, value, available);
    pen.Text(row, kLabel, StatisticLabel(s, item.stat, missing), ReportValueLook());
    WriteStatisticValue(pen, row, kCurrentValue, s, value, item.stat, missing);
    WriteStatisticValue(pen, row, kComparisonValue, s, ComparisonValue(s, comparison), comparison.stat,
                        missing);
    if (IsRedLjungBox(s, item.stat, missing)) pen.HighlightRow(row, kLabel, kCurrentValue);
    if (IsRedLjungBox(s, comparison.stat, missing)) pen.HighlightRow(row, kCurrentValue, kComparisonValue);
    ++row;
  }
  ++row;
}

} // namespace vantrel::details
