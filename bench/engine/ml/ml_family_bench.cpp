// Training and forecasting one 120-point monthly series with the machine-learning family:
// fixed rounds and depth (no search), and with the depth search before the final training.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/ml/ml_training.h"
#include "engine/run_context.h"
#include "tests/engine/series_fixture.h"

namespace vantrel {
namespace {

// Both benchmarks run one loop that differs only in the search flag, so the gap between their
// times is the cost of the depth search. The series is made once before timing starts. The
// caller's records, run context, settings and family call are rebuilt in each pass, so that setup
// is timed too and no pass starts from another's results.
constexpr int kLength = 120;
constexpr int kHorizon = 12;

std::vector<double> MonthlySeries() {
  // The fixed seed gives both benchmarks the same noise, so they train on equal data.
  std::mt19937_64 engine(120);
  std::normal_distribution<double> noise(0.0, 4.0);
  std::vector<double> y(kLength);
  for (int t = 0; t < kLength; ++t) {
    // The sine repeats every 12 points: at t = 3 it peaks, giving 120 + 4.5 + 25 = 149.5 before
    // noise.
    y[t] = 120.0 + 1.5 * t + 25.0 * std::sin(2.0 * std::numbers::pi * t / 12) + noise(engine);
  }
  return y;
}

void RunFamily(benchmark::State& state, bool search) {
  const std::vector<double> history = MonthlySeries();
  for (auto _ : state) {
    testing::CallerSeries run(history, kHorizon, 12, {.fill = 0.0, .stockLength = kHorizon});
    run.Monthly(2015, 1);
    run.settings.dPow = 1;
    RunContext context;
    InitRunContext(context, &run.series, &run.stats, &run.settings, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
    MACHLEARNSET set;
    set.bOptimize = search ? 1 : 0;
    MACHLEARNSPACE space;
    space.pSet = &set;
    // One thread, so the time does not depend on the number of cores.
    space.nThreads = 1;
    TransformSpec transform;
    FamilyCall call{run.history.data(), &run.series, &run.stats, &run.settings, nullptr, kLength,
                    kLength + kHorizon, 12,          0,          &transform,    nullptr};
    benchmark::DoNotOptimize(RunMachineLearning(space, context, call));
  }
}

void BM_MachineLearningFixed(benchmark::State& state) { RunFamily(state, false); }
void BM_MachineLearningWithSearch(benchmark::State& state) { RunFamily(state, true); }

BENCHMARK(BM_MachineLearningFixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MachineLearningWithSearch)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel
