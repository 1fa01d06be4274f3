/*
 * Checks the estimation of smoothing weights for one given form and the search that picks a form
 * among candidates. The series come from Simulate, which drives the engine's own forecast and
 * update so that the true weights are known, or from SeasonalSeries. History, scratch vector and
 * state are handed over as pointers in SmoothingFitInputs, so these objects have to outlive the
 * call. A fit leaves its result in the model passed in and its status in the run's context, and
 * the tests look at both.
 */
#include "engine/models/smoothing/smoothing_fit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/models/smoothing/smoothing_candidates.h"
#include "engine/models/smoothing/smoothing_filter.h"
#include "engine/models/smoothing/smoothing_weights.h"
#include "tests/engine/models/smoothing/smoothing_test_support.h"

namespace vantrel {
namespace {

using testing_support::MakeModel;
using testing_support::MakeState;
using testing_support::SeasonalSeries;
using testing_support::SmoothingRun;

// A series drawn from the smoothing model itself: each value is the one-step forecast plus a
// fixed pseudo-random disturbance, and the state learns from it with the true weights.
std::vector<double> Simulate(const exsm& truth, int n, int ppc, double noise) {
  SmoothingRun run;
  smstate state = MakeState(ppc, n + 1);
  state.level = 200.0;
  state.trend = truth.trend == kTrendNone ? 0.0 : 1.5;
  for (int i = 0; i < ppc; ++i) {
    // The wave repeats every four periods: 0.15, 0.045, -0.15, 0.045. Around the start level of
    // 200 that gives additive indices 30, 9, -30, 9 or ratios 1.15, 1.045, 0.85, 1.045.
    const double wave = (i % 4 == 0 ? 1.0 : (i % 4 == 2 ? -1.0 : 0.3)) * 0.15;
    state.seas[i] = truth.seasonal == kSeasonMultiplicative
                        ? 1.0 + wave
                        : (truth.seasonal == kSeasonAdditive ? 200 * wave : 1.0);
  }
  std::vector<double> y(static_cast<std::size_t>(n));
  unsigned seed = 777u;
  for (int t = 0; t < n; ++t) {
    seed = seed * 1664525u + 1013904223u;
    // With a 32-bit unsigned the shift leaves 23 bits, so u lies in [-0.5, 0.5). Noise 12
    // therefore means disturbances from -6 to just under 6.
    const double u = static_cast<double>(seed >> 9) / static_cast<double>(1u << 23) - 0.5;
    // The value of period t is built on the state after t - 1, and the update then reads y[t], so
    // the two steps cannot change places.
    y[t] = ForecastSmoothingState(truth, state, t - 1, 1, false, nullptr) + noise * u;
    UpdateSmoothingState(run.context, y.data(), t, truth, state);
  }
  return y;
}

// A working copy over all of y, power 1.
SmoothingFitInputs WorkingCopy(const std::vector<double>& y, std::vector<double>& work, smstate& state) {
  // Work must hold at least y.size() elements. The field ppc keeps its default here, while the
  // grid tests set it.
  SmoothingFitInputs inputs;
  inputs.history = y.data();
  inputs.work = work.data();
  inputs.len = static_cast<int>(y.size());
  inputs.state = &state;
  return inputs;
}

// The weights the data are drawn with, in the argument order of MakeModel. A form without trend or
// season has 0 for b or c.
struct FitCase {
  int trend, seasonal;
  double a, b, c, d;
};

class SmoothingWeightFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(SmoothingWeightFitTest, WeightsStayInBoundsAndImproveOnTheStart) {
  const FitCase fc = GetParam();
  const int ppc = 12;
  const int n = 96;
  const exsm truth = MakeModel(fc.trend, fc.seasonal, kSeasonNone, fc.a, fc.b, fc.c, fc.d);
  const std::vector<double> y = Simulate(truth, n, ppc, 12.0);

  SmoothingRun run;
  smstate state = MakeState(ppc, n + 1);
  exsm model = MakeModel(fc.trend, fc.seasonal, kSeasonNone, 0, 0, 0, 0);
  SetSmoothingStartWeights(model, false);
  // Taken before the fit changes the model, and with the same arguments as the sum after it, so
  // that the two can be compared.
  const double startSse = SmoothingSSE(run.context, model, state, nullptr, nullptr, y.data(), 0, n, 0, true);
  std::vector<double> work(n);
  ASSERT_EQ(FitSmoothingForm(run.context, WorkingCopy(y, work, state), model, true, false), 0);
  const double fittedSse = SmoothingSSE(run.context, model, state, nullptr, nullptr, y.data(), 0, n, 0, true);
  EXPECT_LE(fittedSse, startSse);

  double lower[kMaxSmoothingWeights], upper[kMaxSmoothingWeights], packed[kMaxSmoothingWeights];
  // The three arrays start uninitialised, so the loop stops at count, the number of weights this
  // form has, and not at kMaxSmoothingWeights.
  const int count = SmoothingWeightBounds(model, state, lower, upper);
  PackSmoothingWeights(model, state, packed);
  for (int i = 0; i < count; ++i) {
    EXPECT_GE(packed[i], lower[i]) << i;
    EXPECT_LE(packed[i], upper[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, SmoothingWeightFitTest,
                         ::testing::Values(FitCase{kTrendNone, kSeasonNone, 0.6, 0, 0, 1},
                                           FitCase{kTrendLinear, kSeasonNone, 0.4, 0.2, 0, 1},
                                           FitCase{kTrendDamped, kSeasonNone, 0.5, 0.3, 0, 0.8},
                                           FitCase{kTrendExponential, kSeasonNone, 0.5, 0.1, 0, 1.02},
                                           FitCase{kTrendLinear, kSeasonAdditive, 0.3, 0.1, 0.3, 1},
                                           FitCase{kTrendNone, kSeasonMultiplicative, 0.3, 0, 0.2, 1}));

// A plain TEST that runs once. The parameterised cases are registered under the Forms/ prefix, so
// the shared suite name does not clash.
TEST(SmoothingWeightFitTest, ConstantLevelHoldsItsWeight) {
  const exsm truth = MakeModel(kTrendNone, kSeasonAdditive, kSeasonNone, 0.0001, 0, 0.3, 1);
  const std::vector<double> y = Simulate(truth, 60, 12, 5.0);
  SmoothingRun run;
  smstate state = MakeState(12, 61);
  exsm model = MakeModel(kTrendNone, kSeasonAdditive, kSeasonNone, 0, 0, 0, 0);
  std::vector<double> work(60);
  // The last argument asks for a constant level: a must come back as exactly kConstLevelWeight
  // although the model starts with 0, while c is free within 0 to 1.
  ASSERT_EQ(FitSmoothingForm(run.context, WorkingCopy(y, work, state), model, true, true), 0);
  EXPECT_EQ(model.bConstLevel, 1);
  EXPECT_EQ(model.a, kConstLevelWeight);
  EXPECT_GE(model.c, 0.0);
  EXPECT_LE(model.c, 1.0);
}

TEST(SmoothingWeightFitTest, MultiplicativeFormOnNonPositiveDataFails) {
  std::vector<double> y = SeasonalSeries(36, 4, 50, 0, 0.3, 2, true);
  // A single zero is enough, since multiplicative indices need strictly positive data.
  y[10] = 0.0;
  // The failure must come both when weights are estimated and when they are taken as given. Run
  // and state are new in each pass, so no status carries over.
  for (const bool estimate : {true, false}) {
    SmoothingRun run;
    smstate state = MakeState(4, 37);
    exsm model = MakeModel(kTrendNone, kSeasonMultiplicative, kSeasonNone, 0.2, 0, 0.3, 1);
    std::vector<double> work(36);
    EXPECT_EQ(FitSmoothingForm(run.context, WorkingCopy(y, work, state), model, estimate, false), 1);
    EXPECT_EQ(GetStatus(run.context), VNT_EXSM_NOT_POSITIVE);
  }
}

TEST(SmoothingGridTest, StronglySeasonalTrendedDataPicksASeasonalTrendedForm) {
  const int n = 72;
  const std::vector<double> y = SeasonalSeries(n, 12, 100.0, 2.0, 0.35, 3.0, true);
  SmoothingRun run;
  std::strcpy(run.context.settings.szExsm, "**");
  smstate state = MakeState(12, n + 1);
  std::vector<SmoothingCandidate> candidates;
  SmoothingCandidateInputs inputs;
  inputs.n = n;
  inputs.ppc = 12;
  inputs.positive = true;
  BuildSmoothingCandidates(run.context, inputs, candidates);
  ASSERT_EQ(candidates.size(), 6u);

  std::vector<double> work(n);
  SmoothingFitInputs grid;
  grid.history = y.data();
  grid.work = work.data();
  grid.len = n;
  grid.ppc = 12;
  grid.state = &state;
  // Trend 4 and constLevel 9 are values the checks below reject, so a search that leaves its
  // outputs untouched fails the test.
  exsm best = MakeModel(4, 3, 3, 0, 0, 0, 0);
  uint8_t constLevel = 9;
  SearchSmoothingGrid(run.context, grid, candidates, best, constLevel);
  EXPECT_EQ(best.trend, kTrendLinear);
  EXPECT_NE(best.seasonal, kSeasonNone);
  EXPECT_EQ(constLevel, 0);
}

TEST(SmoothingGridTest, MultiplicativeCandidateOnDataWithZeroIsFittedAdditive) {
  std::vector<double> y = SeasonalSeries(60, 6, 40.0, 0.0, 20.0, 2.0, false);
  y[7] = 0.0;
  SmoothingRun run;
  smstate state = MakeState(6, 61);
  SmoothingCandidate only;
  // The list holds no additive candidate, so an additive result can only come from the search
  // replacing the multiplicative form. Unlike the direct fit above, it must not leave the
  // not-positive status behind.
  only.model = MakeModel(kTrendNone, kSeasonMultiplicative, kSeasonNone, 0, 0, 0, 0);
  std::vector<double> work(60);
  SmoothingFitInputs grid;
  grid.history = y.data();
  grid.work = work.data();
  grid.len = 60;
  grid.ppc = 6;
  grid.state = &state;
  exsm best = MakeModel(4, 3, 3, 0, 0, 0, 0);
  uint8_t constLevel = 0;
  SearchSmoothingGrid(run.context, grid, {only}, best, constLevel);
  EXPECT_EQ(best.seasonal, kSeasonAdditive);
  EXPECT_NE(GetStatus(run.context), VNT_EXSM_NOT_POSITIVE);
}

// Two candidates that are the same form have the same criterion: the first one wins.
TEST(SmoothingGridTest, EqualCriteriaKeepTheEarlierCandidate) {
  const std::vector<double> y = SeasonalSeries(40, 4, 30.0, 0.5, 5.0, 2.0, false);
  SmoothingRun run;
  smstate state = MakeState(4, 41);
  SmoothingCandidate first, second;
  first.model = MakeModel(kTrendLinear, kSeasonNone, kSeasonNone, 0, 0, 0, 0);
  second.model = first.model;
  second.model.iVariance = 7; // a marker that does not change the fit
  std::vector<double> work(40);
  SmoothingFitInputs grid;
  grid.history = y.data();
  grid.work = work.data();
  grid.len = 40;
  grid.ppc = 4;
  grid.state = &state;
  exsm best = MakeModel(4, 3, 3, 0, 0, 0, 0);
  uint8_t constLevel = 0;
  SearchSmoothingGrid(run.context, grid, {first, second}, best, constLevel);
  // The marker alone would not prove that anything was written, because best is built by MakeModel
  // just as the first candidate is. The trend check rules that out, as best starts with trend 4.
  EXPECT_EQ(best.iVariance, 0);
  EXPECT_EQ(best.trend, kTrendLinear);
}

} // namespace
} // namespace vantrel
