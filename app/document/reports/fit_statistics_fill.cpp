// The within-sample statistics of an item: fifteen statistics in a fixed order, each shown by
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

enum class Shape { Integer, Number, LjungBox };

// One statistic: its label, its column and precision keys, the styles that show it, its cell
// and whether it depends on the fit ("NA" when the fit is not available).
struct Statistic {
  int label;
  std::int32_t R::*cols;
  std::int32_t R::*precision;
  int styles;
  Shape shape;
  bool needsFit;
};

const Statistic kStatistics[] = {
    {ids::kIdsSampleSize, &R::ColsN, nullptr, Styles({3, 4}), Shape::Integer, false},
    {ids::kIdsParameterCount, &R::ColsNumParms, nullptr, Styles({3, 4}), Shape::Integer, true},
    {ids::kIdsMeanWord, &R::ColsMean, &R::PrecisionMean, Styles({2, 3, 4}), Shape::Number, false},
    {ids::kIdsStdDevWord, &R::ColsStdDev, &R::PrecisionStdDev, Styles({2, 3, 4}), Shape::Number, false},
    {ids::kIdsRSquare, &R::ColsRSqr, &R::PrecisionRSqr, Styles({4}), Shape::Number, true},
    {ids::kIdsAdjustedRSquare, &R::ColsAdjRSqr, &R::PrecisionAdjRSqr, Styles({2, 3, 4}), Shape::Number, true},
    {ids::kIdsDurbinWatson, &R::ColsDW, &R::PrecisionDW, Styles({3, 4}), Shape::Number, true},
    {ids::kIdsLjungBox, &R::ColsLB, &R::PrecisionLB, Styles({3, 4}), Shape::LjungBox, true},
    {ids::kIdsForecastErrorWord, &R::ColsFCError, &R::PrecisionFCError, Styles({3, 4}), Shape::Number, true},
    {ids::kIdsBicWord, &R::ColsBIC, &R::PrecisionBIC, Styles({3, 4}), Shape::Number, true},
    {ids::kIdsMapeWord, &R::ColsMAPE, &R::PrecisionMAPE, Styles({2, 3, 4}), Shape::Number, true},
    {ids::kIdsSmapeWord, &R::ColsSMAPE, &R::PrecisionSMAPE, Styles({4}), Shape::Number, true},
    {ids::kIdsRmseWord, &R::ColsRMSE, &R::PrecisionRMSE, Styles({3, 4}), Shape::Number, true},
    {ids::kIdsMadWord, &R::ColsMAD, &R::PrecisionMAD, Styles({2, 3, 4}), Shape::Number, true},
    {ids::kIdsMadMeanWord, &R::ColsMMR, &R::PrecisionMMR, Styles({4}), Shape::Number, true},
};

// The statistic's value for the item, in table order.
double ValueOf(const Statistic& s, int itemIndex, const CItem& item) {
  const stdstat& st = item.stat;
  switch (s.label) {
    case ids::kIdsSampleSize:
      return st.n;
    case ids::kIdsParameterCount:
      return st.complexity;
    case ids::kIdsMeanWord:
      return item.GetHistoryMean(itemIndex);
    case ids::kIdsStdDevWord:
      return item.GetHistoryStdDev(itemIndex);
    case ids::kIdsRSquare:
      return st.rsq;
    case ids::kIdsAdjustedRSquare:
      return st.adjrsq;
    case ids::kIdsDurbinWatson:
      return st.dw;
    case ids::kIdsLjungBox:
      return st.lbox;
    case ids::kIdsForecastErrorWord:
      return st.sigma;
    case ids::kIdsBicWord:
      return st.bic;
    case ids::kIdsMapeWord:
      return st.mape;
    case ids::kIdsSmapeWord:
      return st.smape;
    case ids::kIdsRmseWord:
      return st.rawerr;
    case ids::kIdsMadWord:
      return st.mad;
    case ids::kIdsMadMeanWord:
      return st.madmeanrat;
    default:
      return kMissingValue;
  }
}

bool IsShown(const Statistic& s, const CScriptDoc& doc) {
  const R& r = doc.options.ReportSettings;
  int styles = s.styles;
  if (s.label == ids::kIdsRmseWord && doc.options.ModelFamily == 3) styles = Styles({4});
  if (r.Style >= 0 && r.Style < 31 && (styles & (1 << r.Style)) != 0) return true;
  return r.Style == 5 && r.*s.cols >= 0;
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
bool WriteStatistic(ReportSheetPen& pen, int row, int labelColumn, const Statistic& s, int itemIndex,
                    const CItem& item, bool available) {
  const R& r = pen.Doc().options.ReportSettings;
  const double value = ValueOf(s, itemIndex, item);
  const int valueColumn = labelColumn + 2;
  const int decimals = s.precision != nullptr ? r.*s.precision : 0;
  bool missing = s.needsFit && !available;
  if (s.label == ids::kIdsParameterCount && value < 0) missing = true;
  if ((s.label == ids::kIdsSmapeWord || s.label == ids::kIdsMadMeanWord) && value == kMissingValue)
    missing = true;
  if (s.shape == Shape::LjungBox) {
    if (missing) {
      pen.Text(row, labelColumn, Text(s.label), ReportValueLook());
      pen.Missing(row, valueColumn);
      return false;
    }
    pen.Text(row, labelColumn, Text(s.label) + "(" + std::to_string(item.stat.lbdf) + ")", ReportValueLook());
    SheetLook look = ReportValueLook();
    look.align = SheetAlign::Right;
    pen.Text(row, valueColumn, IsUnshownNumber(item.stat.lbox) ? "NA" : LjungBoxText(item.stat, decimals),
             look);
    return LjungBoxProbability(item.stat) > kRedAbove;
  }
  pen.Text(row, labelColumn, Text(s.label), ReportValueLook());
  if (missing) {
    pen.Missing(row, valueColumn);
  } else if (s.shape == Shape::Integer) {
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
  for (const Statistic& s : kStatistics) {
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
