// Series records for the engine's tests and benchmarks: a caller's records with vector-held
// arrays (CallerSeries), and a series whose arrays the engine allocates (SeriesFixture).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/driver/forecast_entries.h"
#include "engine/records/series_arrays.h"
#include "engine/run_context.h"
#include "vantrel/forecast_api.h"
#include "vantrel/series_records.h"

namespace vantrel::testing {

// How a caller sizes and fills its arrays.
struct CallerArrays {
  double fill = -1.0;   // every output starts here, so values the engine left untouched show
  int holdout = 0;      // history values held back after nLen for a rolling evaluation
  int spare = 0;        // values beyond the series array length in the per-period outputs
  int stockLength = -1; // safety-stock values; below 0: the horizon, at least one
};

struct CallerSeries {
  CallerSeries(std::vector<double> values, int horizon, int ppc, CallerArrays arrays = {})
      : history(std::move(values)) {
    series.nLen = static_cast<int>(history.size()) - arrays.holdout;
    series.nHorizon = horizon;
    series.nPpc = ppc;
    const auto length = static_cast<std::size_t>(series.GetArrayLength(arrays.holdout) + arrays.spare);
    for (std::vector<double>* output : {&point, &upper, &lower}) output->assign(length, arrays.fill);
    stock.assign(
        static_cast<std::size_t>(arrays.stockLength >= 0 ? arrays.stockLength : std::max(horizon, 1)),
        arrays.fill);
    Bind();
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
  }
  CallerSeries(const CallerSeries&) = delete;
  CallerSeries& operator=(const CallerSeries&) = delete;

  // Monthly periods from the given year and month.
  void Monthly(int year = 2020, int month = 1) {
    series.nPpy = 12;
    series.nY1 = year;
    series.nP1 = month;
  }
  // Lets the smoothing search choose the form.
  void SearchSmoothingForm() { std::strcpy(settings.szExsm, "**"); }
  // Points the series record at the vectors again after a test resized or replaced one.
  void Bind() {
    series.pfY = history.data();
    series.pfPoint = point.data();
    series.pfUpper = upper.data();
    series.pfLower = lower.data();
    series.pfStock = stock.data();
  }
  // A run context over these records as a full entry point makes it for one call, its run
  // settings given the power 1, the horizon, the percentiles and the negative-values switch.
  void InitFullCall(RunContext& context, rollstat* rolling = nullptr, smstate* state = nullptr) {
    InitRunContext(context, &series, &stats, &settings, rolling, nullptr, state, nullptr, nullptr);
    context.bFullCall = 1;
    context.settings.dPow = 1.0;
    context.settings.dUpperPercentile = settings.dUpperPercentile;
    context.settings.dLowerPercentile = settings.dLowerPercentile;
    context.settings.nHorizon = series.nHorizon;
    context.settings.bNegative = settings.bNegative;
  }
  // The full forecast of the given family with no optional records.
  int Forecast7(int family) {
    settings.iModelFamily = family;
    return DlkForecast7(&series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  std::vector<double> history, point, upper, lower, stock;
  tseries series;
  stdstat stats;
  settingsex settings;
};

// A series with nLen history values (1, 2, 3, ...), a horizon and every output array
// allocated and filled with -1, freed with the fixture.
struct SeriesFixture {
  explicit SeriesFixture(int nLen = 24, int horizon = 6, int ppc = 12) {
    series.nLen = nLen;
    series.nHorizon = horizon;
    series.nPpc = ppc;
    series.nPpy = 12;
    AllocSeriesArrays(series, 0);
    for (int t = 0; t < nLen; ++t) series.pfY[t] = t + 1.0;
    const int length = series.GetArrayLength(0);
    std::fill(series.pfPoint, series.pfPoint + length, -1.0);
    std::fill(series.pfUpper, series.pfUpper + length, -1.0);
    std::fill(series.pfLower, series.pfLower + length, -1.0);
    std::fill(series.pfStock, series.pfStock + horizon, -1.0);
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    settings.bNegative = 1;
  }
  // Frees the arrays the fixture allocated; arrays a test lends (weights, events, the
  // corrected history) stay the test's.
  ~SeriesFixture() {
    series.pfWeight = series.pfEvents = series.pfYCorrected = nullptr;
    series.FreeArrays();
  }
  SeriesFixture(const SeriesFixture&) = delete;
  SeriesFixture& operator=(const SeriesFixture&) = delete;

  // The entry points' records bound to this fixture's series, statistics and settings.
  ForecastRecords Records() {
    ForecastRecords records;
    records.series = &series;
    records.stats = &stats;
    records.settings = &settings;
    return records;
  }

  tseries series;
  stdstat stats;
  settingsex settings;
};

} // namespace vantrel::testing
