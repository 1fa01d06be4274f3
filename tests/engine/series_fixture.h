// A caller's records for one forecast call, shared by the engine's tests and benchmarks:
// the history and every output array held in vectors and bound into a tseries, with the
// statistics and settings records beside it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "vantrel/forecast_api.h"
#include "vantrel/series_records.h"

namespace vantrel::testing {

// How a caller sizes and fills its output arrays.
struct CallerArrays {
  double fill = -1.0;   // every output starts here, so values the engine left untouched show
  int spare = 0;        // values beyond nLen + horizon in the per-period outputs
  int stockLength = -1; // safety-stock values; below 0: the horizon, at least one
};

struct CallerSeries {
  CallerSeries(std::vector<double> values, int horizon, int ppc, CallerArrays arrays = {})
      : history(std::move(values)),
        point(history.size() + static_cast<std::size_t>(horizon + arrays.spare), arrays.fill),
        upper(point.size(), arrays.fill),
        lower(point.size(), arrays.fill),
        stock(static_cast<std::size_t>(arrays.stockLength >= 0 ? arrays.stockLength : std::max(horizon, 1)),
              arrays.fill) {
    series.nLen = static_cast<int>(history.size());
    series.nHorizon = horizon;
    series.nPpc = ppc;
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

} // namespace vantrel::testing
