// Cost of the forecast entry point and driver around a cheap family: the time per call
// should grow with the series length no faster than the family's own work does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/engine/series_fixture.h"
#include "vantrel/forecast_api.h"

namespace {

void ForecastWithFamily(benchmark::State& state, int family) {
  const int length = static_cast<int>(state.range(0));
  const int horizon = 12;
  std::vector<double> history(length);
  for (int t = 0; t < length; ++t) history[t] = 100.0 + 10.0 * std::sin(t * 0.5) + (t % 7);
  vantrel::testing::CallerSeries call(std::move(history), horizon, 12, {.fill = 0.0, .stockLength = horizon});
  call.series.nPpy = 12;
  const settingsex settings = call.settings;
  for (auto _ : state) {
    // Fresh statistics and settings records each call, as a caller would pass them.
    call.stats = stdstat();
    call.settings = settings;
    benchmark::DoNotOptimize(call.Forecast7(family));
  }
  state.SetComplexityN(length);
}

void MovingAverage(benchmark::State& state) { ForecastWithFamily(state, 4); }
void SimpleMethod(benchmark::State& state) { ForecastWithFamily(state, 14); }

BENCHMARK(MovingAverage)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(SimpleMethod)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

} // namespace
