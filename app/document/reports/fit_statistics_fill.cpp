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
#include "app/document/document/fit_statistic_table.h"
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
  const R& r = doc.options.ReportSettings;
  int styles = StylesOf(s.reportLabel);
  if (s.reportLabel == ids::kIdsRmseWord && doc.options.ModelFamily == 3) styles = Styles({4});
  if (r.Style >= 0 && r.Style < 31 && (styles & (1 << r.Style)) != 0) return true;
  return r.Style == 5 && r.*s.column >= 0;
}

// The item's history span, widened to its mapped history, overlaps the project's.
bool HasDataInProject(const CScriptDoc& doc, const CItem& item) {
  int first = item.GetOrigin();
  int last = first + item.GetHistoryCount(false) - 1;
  if (item.HasMappedHistory() && !item.mappedHistory.empty()) {
    first = std::min(first, item.mappedHistory.begin()->first);
    last = std::max(last, item.mappedHistory.rbegin()->first);
  }
  if (last < first) return false;
  return last >= doc.calendar.FirstHistoricPeriod() && first <= doc.calendar.LastHistoricPeriod();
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

// Writes one statistic's label and value; true when its pair goes red.
bool WriteStatistic(ReportSheetPen& pen, int row, int labelColumn, const FitStatisticEntry& s, int itemIndex,
                    const CItem& item, bool available) {
  const R& r = pen.Doc().options.ReportSettings;
  const int label = s.reportLabel;
  const double value = FitStatisticValue(s, item, itemIndex);
  const int valueColumn = labelColumn + 2;
  const int decimals = s.precision != nullptr ? r.*s.precision : 0;
  bool missing = s.needsFit && !available;
  if (label == ids::kIdsParameterCount && value < 0) missing = true;
  if ((label == ids::kIdsSmapeWord || label == ids::kIdsMadMeanWord) && value == kMissingValue)
    missing = true;
  if (label == ids::kIdsLjungBox) {
    if (missing) {
      pen.Text(row, labelColumn, Text(label), ReportValueLook());
      pen.Missing(row, valueColumn);
      return false;
    }
    pen.Text(row, labelColumn, Text(label) + "(" + std::to_string(item.stat.lbdf) + ")", ReportValueLook());
    SheetLook look = ReportValueLook();
    look.align = SheetAlign::Right;
    pen.Text(row, valueColumn, IsUnshownNumber(item.stat.lbox) ? "NA" : LjungBoxText(item.stat, decimals),
             look);
    return LjungBoxProbability(item.stat) > kRedAbove;
  }
  pen.Text(row, labelColumn, Text(label), ReportValueLook());
  if (missing) {
    pen.Missing(row, valueColumn);
  } else if (s.precision == nullptr) {
    if (IsUnshownNumber(value)) {
      pen.Missing(row, valueColumn);
    } else {
      pen.Integer(row, valueColumn, static_cast<long long>(std::trunc(value)));
    }
  } else {
    pen.Number(row, valueColumn, value, decimals);
  }
  return false;
}

} // namespace

void FillFitStatistics(ReportSheetPen& pen, int& row, int itemIndex, const CItem& item) {
  CScriptDoc& doc = pen.Doc();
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
  if (!HasDataInProject(doc, item)) {
    pen.Text(row, kReportLabelCol, Text(ids::kIdsNothingToShow), ReportValueLook());
    ++row;
    return;
  }
  const bool available = doc.options.ZeroDemandThreshold < 1 || !item.HasTrailingZeroHistory();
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

} // namespace vantrel::details
