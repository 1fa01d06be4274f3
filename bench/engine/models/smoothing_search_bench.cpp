// Fitting one monthly series of 120 values with the automatic exponential-smoothing search
// (candidates N/L trend x N/A/M seasonality, weights estimated for each, forecasts, limits
// and fit statistics for a 12-month horizon).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/models/smoothing/smoothing_search.h"
#include "engine/run_context.h"
#include "tests/engine/series_fixture.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace {

// The series comes from a small integer generator with a fixed seed, so the data repeats from run
// to run; its unsigned arithmetic wraps by design. Noise stays within 10 either way and the
// seasonal factor between 0.75 and 1.25, so every value is at least 140 and multiplicative
// seasonality can be tried. The benchmark builds the caller's records and output buffers once,
// then times context setup and the search together in each pass.
std::vector<double> MonthlySeries(int n) {
  std::vector<double> y(static_cast<std::size_t>(n));
  const double pi = std::acos(-1.0);
  unsigned seed = 2024u;
  for (int t = 0; t < n; ++t) {
    seed = seed * 1103515245u + 12345u;
    const double noise = static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0 - 0.5;
    y[t] = (200.0 + 1.5 * t) * (1.0 + 0.25 * std::sin(2.0 * pi * (t % 12) / 12.0)) + 20.0 * noise;
  }
  return y;
}

void BM_AutomaticSmoothingSearch120Monthly(benchmark::State& benchState) {
  const int n = 120;
  const int horizon = 12;
  vantrel::testing::CallerSeries run(MonthlySeries(n), horizon, 12, {.fill = 0.0, .stockLength = horizon});
  run.series.nPpy = 12;
  run.series.nP1 = 1;
  run.SearchSmoothingForm();
  // The series record keeps raw pointers into these vectors, so they must outlive the loop and not
  // be resized. Each holds 120 + 12 = 132 values.
  std::vector<double> level(n + horizon), trend(n + horizon), seasonal(n + horizon), extended(n + horizon),
      index(n + horizon);
  run.series.pfLevel = level.data();
  run.series.pfTrend = trend.data();
  run.series.pfSeasonal = seasonal.data();
  run.series.pfXIndex = extended.data();
  run.series.pfIndex = index.data();

  for (auto _ : benchState) {
    vantrel::RunContext context;
    run.InitFullCall(context);
    // Written after InitFullCall has prepared the context, so that the setup cannot replace it.
    std::strcpy(context.settings.szExsm, "**");

    vantrel::TransformSpec transform;
    vantrel::FamilyFit fit = vantrel::FitOfSeries(run.series, 0);
    fit.mode = vantrel::kSmoothingModeSearch;
    fit.stats = &run.stats;
    fit.transform = &transform;
    exsm model;
    benchmark::DoNotOptimize(vantrel::FitExpSmoothing(context, model, fit));
    benchmark::DoNotOptimize(run.point.data());
  }
}
BENCHMARK(BM_AutomaticSmoothingSearch120Monthly)->Unit(benchmark::kMicrosecond);

} // namespace
