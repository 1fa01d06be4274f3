// Cost of the forecast entry point and driver around a cheap family: the time per call
// should grow with the series length no faster than the family's own work does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "vantrel/forecast_api.h"

namespace {

void ForecastWithFamily(benchmark::State& state, int family) {
  const int length = static_cast<int>(state.range(0));
  const int horizon = 12;
  std::vector<double> history(length);
  for (int t = 0; t < length; ++t) history[t] = 100.0 + 10.0 * std::sin(t * 0.5) + (t % 7);
  std::vector<double> point(length + horizon), upper(point.size()), lower(point.size()), stock(horizon);
  for (auto _ : state) {
    tseries series;
    series.nLen = length;
    series.nHorizon = horizon;
    series.nPpc = 12;
    series.nPpy = 12;
    series.pfY = history.data();
    series.pfPoint = point.data();
    series.pfUpper = upper.data();
    series.pfLower = lower.data();
    series.pfStock = stock.data();
    stdstat stats;
    settingsex settings;
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    settings.iModelFamily = family;
    benchmark::DoNotOptimize(DlkForecast7(&series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  }
  state.SetComplexityN(length);
}

void MovingAverage(benchmark::State& state) { ForecastWithFamily(state, 4); }
void SimpleMethod(benchmark::State& state) { ForecastWithFamily(state, 14); }

BENCHMARK(MovingAverage)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(SimpleMethod)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

} // namespace
