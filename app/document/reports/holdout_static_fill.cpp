// The static evaluation of an item: the forecast made from the end of its fit window against
// the held-back actuals, period by period, with the running MAD, MAD/mean, MAPE, SMAPE and
// GMRAE (against the naive forecast, the last value before the holdout).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/report_options.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/reports/holdout_tables.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/holdout_string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;
using R = ReportOptions;

// Writes one row per holdout period with the forecast, the actual and error measures that
// accumulate from the first row down. FillStaticEvaluation picks the statistics the report style
// shows, places their headings in blocks, then walks the periods in ascending order and has
// StaticRowValues turn each pair into a map of values. One StaticRunning object per table carries
// the sums from row to row, so each period must be passed once and in order. A missing value
// travels as kMissingValue until it is written.
enum class Static { Forecast, Actual, Ad, Mad, MadMean, Ape, Mape, Smape, Gmrae };

using StaticStatistic = HoldoutStatistic<Static>;

// The order here is the order of the columns, and the three flags are allFixedStyles, percent and
// breaksBefore. At style 4 six statistics stand before Mape, more than five, so Mape opens a
// second block. At style 3 only five stand before it and the table stays in one block.
constexpr StaticStatistic kStatic[] = {
    {Static::Forecast, ids::kIdsHoldoutForecast, &R::ColsOOSStaticForecast, &R::PrecisionOOSStaticForecast,
     true, false, false},
    {Static::Actual, ids::kIdsHoldoutActual, &R::ColsOOSStaticActual, &R::PrecisionOOSStaticActual, true,
     false, false},
    {Static::Ad, ids::kIdsHoldoutAd, &R::ColsOOSStaticAD, &R::PrecisionOOSStaticAD, true, false, false},
    {Static::Mad, ids::kIdsHoldoutMad, &R::ColsOOSStaticMAD, &R::PrecisionOOSStaticMAD, true, false, false},
    {Static::MadMean, ids::kIdsHoldoutMadMean, &R::ColsOOSStaticMMR, &R::PrecisionOOSStaticMMR, false, false,
     false},
    {Static::Ape, ids::kIdsHoldoutApe, &R::ColsOOSStaticAPE, &R::PrecisionOOSStaticAPE, true, true, false},
    {Static::Mape, ids::kIdsHoldoutMape, &R::ColsOOSStaticMAPE, &R::PrecisionOOSStaticMAPE, true, true, true},
    {Static::Smape, ids::kIdsHoldoutSmape, &R::ColsOOSStaticSMAPE, &R::PrecisionOOSStaticSMAPE, false, true,
     true},
    {Static::Gmrae, ids::kIdsHoldoutGmrae, &R::ColsOOSStaticGMRAE, &R::PrecisionOOSStaticGMRAE, false, false,
     true},
};

// The running sums of the rows so far.
struct StaticRunning {
  int rows = 0;
  double ad = 0.0;
  double actual = 0.0;
  double ape = 0.0;
  double sape = 0.0;
  double product = 1.0;
  bool gmraeDefined = true;
};

// One row's values by statistic, the missing value where the row shows "NA".
std::map<Static, double> StaticRowValues(StaticRunning& run, double forecast, double actual, double naive) {
  // With naive 95, actuals 100 and 100 and forecasts 110 and 140, the errors are 10 and 40. The
  // second row then has a MAD of 50 / 2 = 25, MAD/mean 25 / 100 = 0.25, MAPE (0.1 + 0.4) / 2 =
  // 0.25 and GMRAE the square root of 2 * 8, which is 4.
  std::map<Static, double> v;
  // Counted before the divisions below, so their divisor is at least 1.
  ++run.rows;
  const double j = run.rows;
  const double ad = std::fabs(forecast - actual);
  run.ad += ad;
  run.actual += actual;
  v[Static::Forecast] = forecast;
  v[Static::Actual] = actual;
  v[Static::Ad] = ad;
  v[Static::Mad] = run.ad / j;
  const double mean = run.actual / j;
  v[Static::MadMean] = mean == 0.0 ? kMissingValue : v[Static::Mad] / mean;
  v[Static::Ape] = v[Static::Mape] = v[Static::Smape] = kMissingValue;
  if (actual != 0.0) {
    v[Static::Ape] = ad / std::fabs(actual);
    run.ape += v[Static::Ape];
    v[Static::Mape] = run.ape / j;
    const double middle = (actual + forecast) / 2.0;
    if (middle != 0.0) {
      run.sape += ad / middle;
      v[Static::Smape] = run.sape / j;
    }
  }
  const double naiveError = std::fabs(naive - actual);
  // A naive error of zero leaves the ratio undefined. The flag is not set back, so GMRAE is
  // missing from this row to the end of the table.
  if (naiveError == 0.0) run.gmraeDefined = false;
  if (run.gmraeDefined) run.product *= ad / naiveError;
  v[Static::Gmrae] = run.gmraeDefined ? std::pow(run.product, 1.0 / j) : kMissingValue;
  return v;
}

// A period without an entry counts as an actual of 0, which makes its percentage errors missing.
double StaticValueAt(const std::map<int, double>& values, int period) {
  const auto found = values.find(period);
  return found == values.end() ? 0.0 : found->second;
}

} // namespace

void FillStaticEvaluation(ReportSheetPen& pen, int& row, const CItem& item) {
  CScriptDoc& doc = pen.Doc();
  const R& r = doc.Options().ReportSettings;
  // Filled in step with columns, from which the places are made, so one index serves all three
  // lists.
  std::vector<const StaticStatistic*> shown;
  std::vector<HoldoutColumn> columns;
  for (const StaticStatistic& s : kStatic) {
    if (!IsHoldoutStatisticShown(s, r)) continue;
    shown.push_back(&s);
    columns.push_back({1, s.breaksBefore});
  }
  if (shown.empty()) return;
  const int holdout = std::clamp(doc.Calendar().Holdout, 0, kMaxTableRows);

  WriteHoldoutTitle(pen, row, ids::kIdsStaticEvaluationTitle, item);
  const std::vector<HoldoutPlace> places = PlaceHoldoutColumns(columns);
  // One heading row, the holdout rows and two blank rows: for a holdout of 12 the second block
  // starts 15 rows below the first.
  const int height = holdout + 3;
  for (int block = 0; block < HoldoutBlockCount(places); ++block)
    pen.Text(row + block * height, kReportLabelCol, Text(ids::kIdsHoldoutDate), ReportTitleLook());
  for (std::size_t i = 0; i < shown.size(); ++i)
    pen.Text(row + places[i].block * height, places[i].column, Text(shown[i]->heading), ReportHeadingLook());

  const std::map<int, double>& actuals = GetActiveItemHistoryMap(doc);
  const int first = item.GetFirstForecastPeriod();
  const double naive = StaticValueAt(actuals, first - 1);
  StaticRunning run;
  for (int i = 0; i < holdout; ++i) {
    const int period = first + i;
    // A skipped period stays out of the running values, but i still advances, so its line is left
    // blank and later rows keep their place.
    if (period < item.GetOrigin() || !item.HasSeriesValue(kSeriesAdjusted, period)) continue;
    const std::map<Static, double> values = StaticRowValues(
        run, item.GetSeriesValue(kSeriesAdjusted, period, false), StaticValueAt(actuals, period), naive);
    for (int block = 0; block < HoldoutBlockCount(places); ++block)
      pen.Text(row + block * height + 1 + i, kReportSubLabelCol, GetPeriodLabel(doc, period),
               ReportValueLook());
    for (std::size_t s = 0; s < shown.size(); ++s) {
      const int at = row + places[s].block * height + 1 + i;
      const int column = places[s].column + 1;
      const double value = values.at(shown[s]->kind);
      if (value == kMissingValue) {
        pen.Missing(at, column);
      } else if (shown[s]->percent) {
        pen.Percent(at, column, value, r.*shown[s]->precision);
      } else {
        pen.Number(at, column, value, r.*shown[s]->precision);
      }
    }
  }
  row = pen.LastRow() + 2;
}

} // namespace vantrel::details
