// The automatic Box-Jenkins identification on a 144-point monthly series: the order search
// alone on the prepared series, and the whole family call (power, differencing, search,
// estimation and forecasts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/models/arima/arima_identification.h"
#include "engine/models/arima/box_jenkins.h"
#include "engine/run_context.h"
#include "vantrel/series_records.h"

namespace vantrel {
namespace {

// Two benchmarks share one seeded series. The first differences it by hand before timing and
// passes only the prepared values to the order search; the second passes the raw history to the
// full fit, which gets no differencing orders from here. In both, the run context is set up once
// and kept for all passes, while the model is new in each.
constexpr int kLength = 144;
constexpr int kSeason = 12;
constexpr int kHorizon = 12;

// Trend, a yearly cycle and noise, all positive.
std::vector<double> MonthlySeries() {
  std::mt19937_64 engine(144);
  std::normal_distribution<double> noise(0.0, 4.0);
  std::vector<double> y(kLength);
  for (int t = 0; t < kLength; ++t) {
    y[t] = 120.0 + 1.5 * t + 25.0 * std::sin(2.0 * std::numbers::pi * t / kSeason) + noise(engine);
  }
  return y;
}

void BM_ArimaOrderSearch(benchmark::State& state) {
  const std::vector<double> y = MonthlySeries();
  // The prepared series of a (d, sd) = (1, 1) model.
  std::vector<double> w(y);
  // Runs from the end backwards because it works in place: w[t - 1] must still hold its
  // undifferenced value when it is subtracted.
  for (int t = kLength - 1; t >= 1; --t) w[t] -= w[t - 1];
  // Stops at 13 because w[0] has no regular difference, so t - 12 must be at least 1. The trend's
  // step of 1.5 a month and the yearly cycle cancel here, leaving differenced noise.
  for (int t = kLength - 1; t >= 1 + kSeason; --t) w[t] -= w[t - kSeason];
  RunContext context;
  InitSharedRunContext(context);
  for (auto _ : state) {
    boxj model;
    model.d = 1;
    model.sd = 1;
    // The search starts at index 13, the first value differenced both ways, which leaves 131 of
    // the 144 points. The d and sd set above must match the two loops that prepared w.
    SearchArimaOrders(context, model, w.data(), 1 + kSeason, kLength, kSeason, false);
    benchmark::DoNotOptimize(model);
  }
}
BENCHMARK(BM_ArimaOrderSearch)->Unit(benchmark::kMicrosecond);

void BM_BoxJenkinsAutomaticFit(benchmark::State& state) {
  const std::vector<double> y = MonthlySeries();
  // Each buffer spans history and horizon, 144 + 12 = 156 values, matching the end passed below;
  // stock holds the 12 horizon values only. They are allocated outside the loop, so allocation is
  // not timed.
  std::vector<double> point(kLength + kHorizon), upper(kLength + kHorizon), lower(kLength + kHorizon);
  std::vector<double> stock(kHorizon);
  RunContext context;
  InitSharedRunContext(context);
  context.settings.dUpperPercentile = 97.5;
  context.settings.dLowerPercentile = 2.5;
  context.settings.nHorizon = kHorizon;
  for (auto _ : state) {
    boxj model;
    stdstat stats;
    TransformSpec transform;
    const FamilyFit fit{.history = y.data(),
                        .nLen = kLength,
                        .end = kLength + kHorizon,
                        .periodsPerCycle = kSeason,
                        .point = point.data(),
                        .upper = upper.data(),
                        .lower = lower.data(),
                        .stock = stock.data(),
                        .stats = &stats,
                        .transform = &transform};
    benchmark::DoNotOptimize(FitBoxJenkins(context, model, fit));
  }
}
BENCHMARK(BM_BoxJenkinsAutomaticFit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vantrel
