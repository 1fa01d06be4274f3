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

// Expert selection and smoothing on 48 monthly values with a seasonal cycle far longer than
// the history, seasonal simplification on: the time per call must not grow with the cycle.
void CycleBeyondTheHistory(benchmark::State& state, int family) {
  const int cycle = static_cast<int>(state.range(0));
  std::vector<double> history(48);
  for (int t = 0; t < 48; ++t) history[t] = 100.0 + 10.0 * std::sin(t * 0.5) + (t % 7);
  vantrel::testing::CallerSeries call(std::move(history), 6, cycle, {.fill = 0.0});
  call.Monthly();
  call.SearchSmoothingForm();
  const settingsex settings = call.settings;
  for (auto _ : state) {
    call.stats = stdstat();
    call.settings = settings;
    smstate smoothingState;
    call.settings.iModelFamily = family;
    benchmark::DoNotOptimize(DlkForecast7(&call.series, &call.stats, &call.settings, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          &smoothingState, nullptr));
  }
  state.SetComplexityN(cycle);
}

void ExpertWithLongCycle(benchmark::State& state) { CycleBeyondTheHistory(state, 0); }
void SmoothingWithLongCycle(benchmark::State& state) { CycleBeyondTheHistory(state, 1); }

BENCHMARK(ExpertWithLongCycle)->RangeMultiplier(100)->Range(100, 1'000'000)->Complexity(benchmark::o1);
BENCHMARK(SmoothingWithLongCycle)->RangeMultiplier(100)->Range(100, 1'000'000)->Complexity(benchmark::o1);

void MovingAverage(benchmark::State& state) { ForecastWithFamily(state, 4); }
void SimpleMethod(benchmark::State& state) { ForecastWithFamily(state, 14); }

BENCHMARK(MovingAverage)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(SimpleMethod)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

} // namespace
