#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/models/smoothing/seasonal_buckets.h"
#include "engine/models/smoothing/smoothing_filter.h"
#include "engine/models/smoothing/smoothing_search.h"
#include "engine/models/smoothing/smoothing_weights.h"
#include "engine/stats/holdout_rules.h"
#include "tests/engine/models/smoothing/smoothing_test_support.h"
#include "tests/engine/series_fixture.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

using testing_support::MakeModel;
using testing_support::SeasonalSeries;

// A full call over one series: the records, the output arrays and the family's arguments.
struct FamilyRun : vantrel::testing::CallerSeries {
  smstate state;
  RunContext context;
  std::vector<double> level, trend, seasonal, extended, index;
  std::vector<rollstat> rolling;
  TransformSpec transform;
  FamilyFit fit;

  FamilyRun(std::vector<double> values, int horizon, int ppc, int holdout = 0, bool withState = false)
      : CallerSeries(std::move(values), horizon, ppc,
                     {.fill = -12345.0, .holdout = holdout, .stockLength = horizon}) {
    series.nPpy = ppc;
    series.nP1 = 1;
    settings.bNegative = 1;
    SearchSmoothingForm();
    const int length = series.GetArrayLength(holdout);
    for (auto* array : {&level, &trend, &seasonal, &extended, &index}) array->assign(length, -12345.0);
    rolling.resize(std::max(holdout, 1));
    if (withState) state.Alloc(ppc, length);
    InitFullCall(context, holdout > 0 ? rolling.data() : nullptr, withState ? &state : nullptr);
    std::strcpy(context.settings.szExsm, "**");

    series.pfLevel = level.data();
    series.pfTrend = trend.data();
    series.pfSeasonal = seasonal.data();
    series.pfXIndex = extended.data();
    series.pfIndex = index.data();
    fit = FitOfSeries(series, holdout);
    fit.stats = &stats;
    fit.transform = &transform;
    fit.rolling = holdout > 0 ? rolling.data() : nullptr;
  }
};

TEST(SmoothingFamilyTest, AutomaticSearchOnSeasonalTrendedData) {
  FamilyRun run(SeasonalSeries(72, 12, 100.0, 2.0, 0.3, 4.0, true), 12, 12);
  exsm model;
  ASSERT_EQ(FitExpSmoothing(run.context, model, run.fit), 0);
  EXPECT_EQ(model.trend, kTrendLinear);
  EXPECT_NE(model.seasonal, kSeasonNone);
  EXPECT_EQ(model.bConstLevel, 0);
  // The forecasts follow the trended seasonal pattern the data were drawn from.
  const std::vector<double> truth = SeasonalSeries(84, 12, 100.0, 2.0, 0.3, 0.0, true);
  for (int t = 72; t < 84; ++t) {
    EXPECT_NEAR(run.point[t], truth[t], 0.06 * truth[t]) << t;
    EXPECT_GT(run.upper[t], run.point[t]);
    EXPECT_LT(run.lower[t], run.point[t]);
  }
  EXPECT_GT(run.stats.n, 0);
}

TEST(SmoothingFamilyTest, GivenSeasonalModelNeedsOneCycle) {
  FamilyRun run(SeasonalSeries(10, 12, 50.0, 0.0, 5.0, 1.0, false), 6, 12);
  exsm model = MakeModel(kTrendNone, kSeasonAdditive, kSeasonNone, 0.3, 0, 0.2, 1);
  run.fit.mode = kSmoothingModeGiven;
  EXPECT_EQ(FitExpSmoothing(run.context, model, run.fit), 1);
  EXPECT_EQ(GetStatus(run.context), VNT_TOO_FEW_FOR_MODEL);
  for (double value : run.point) EXPECT_EQ(value, -12345.0);
}

// A failure status at the end of the fit is a failure the driver can see: a given model with
// multiplicative event indices on data that are not all positive.
TEST(SmoothingFamilyTest, MultiplicativeEventModelOnNonPositiveDataFails) {
  std::vector<double> y = SeasonalSeries(36, 4, 50.0, 0.0, 0.2, 1.0, true);
  y[5] = -3.0;
  std::vector<double> events(40, 0.0);
  events[3] = events[15] = events[27] = 2.0;
  FamilyRun run(y, 4, 4);
  run.fit.events = events.data();
  run.fit.eventCount = 40;
  exsm model = MakeModel(kTrendNone, kSeasonNone, kSeasonMultiplicative, 0.3, 0, 0.2, 1);
  model.cx = 0.3;
  run.fit.mode = kSmoothingModeGiven;
  EXPECT_EQ(FitExpSmoothing(run.context, model, run.fit), 1);
  EXPECT_EQ(GetStatus(run.context), VNT_EXSM_NOT_POSITIVE);
}

// A multiplicative seasonal model whose indices leave their range on such data is refitted
// with additive seasonality, and that fit counts.
TEST(SmoothingFamilyTest, MultiplicativeSeasonalModelFallsBackToAdditive) {
  std::vector<double> y = SeasonalSeries(36, 4, 50.0, 0.0, 0.2, 1.0, true);
  y[5] = -30.0;
  FamilyRun run(y, 4, 4);
  exsm model = MakeModel(kTrendNone, kSeasonMultiplicative, kSeasonNone, 0.3, 0, 0.5, 1);
  run.fit.mode = kSmoothingModeGiven;
  EXPECT_EQ(FitExpSmoothing(run.context, model, run.fit), 0);
  EXPECT_EQ(model.seasonal, kSeasonAdditive);
  EXPECT_EQ(GetStatus(run.context), VNT_OK);
}

TEST(SmoothingFamilyTest, FixedModes) {
  const std::vector<double> y = SeasonalSeries(48, 12, 80.0, 1.0, 10.0, 2.0, false);
  struct Case {
    int mode;
    int trend;
    int seasonal;
    int constLevel;
  };
  for (const Case& c : {Case{kSmoothingModeSimple, kTrendNone, kSeasonNone, 0},
                        Case{kSmoothingModeLinear, kTrendLinear, kSeasonNone, 0},
                        Case{kSmoothingModeSeasonal, kTrendLinear, kSeasonMultiplicative, 0},
                        Case{kSmoothingModeConstantLevel, kTrendNone, kSeasonAdditive, 1}}) {
    FamilyRun run(y, 6, 12);
    exsm model;
    run.fit.mode = c.mode;
    ASSERT_EQ(FitExpSmoothing(run.context, model, run.fit), 0) << c.mode;
    EXPECT_EQ(model.trend, c.trend) << c.mode;
    EXPECT_EQ(model.bConstLevel, c.constLevel) << c.mode;
    if (c.mode != kSmoothingModeSeasonal) {
      EXPECT_EQ(model.seasonal, c.seasonal) << c.mode;
    }
    if (c.constLevel != 0) {
      EXPECT_EQ(model.a, kConstLevelWeight);
    }
  }
}

TEST(SmoothingFamilyTest, EventCodesAreListedInTheCallersState) {
  std::vector<double> y(30);
  std::vector<double> events(36, 0.0);
  for (int t = 0; t < 30; ++t) y[t] = 20.0 + (t % 7 == 3 ? 15.0 : 0.0) + (t % 11 == 5 ? -6.0 : 0.0);
  for (int t = 0; t < 36; ++t) events[t] = t % 7 == 3 ? 5.0 : (t % 11 == 5 ? 7.0 : 0.0);
  FamilyRun run(y, 6, 1, 0, true);
  run.fit.events = events.data();
  run.fit.eventCount = 36;
  exsm model;
  ASSERT_EQ(FitExpSmoothing(run.context, model, run.fit), 0);
  EXPECT_EQ(run.state.nXsi, 3);
  EXPECT_EQ(run.state.pfEventCodes[0], 0.0);
  EXPECT_EQ(run.state.pfEventCodes[1], 5.0);
  EXPECT_EQ(run.state.pfEventCodes[2], 7.0);
  EXPECT_NE(model.xseasonal, kSeasonNone);
  // The event lift carries into the forecasts: period 31 has code 5.
  EXPECT_GT(run.point[31], run.point[32] + 5.0);
}

// Prediction intervals of a linear-trend seasonal model widen with the model's own error
// weights: half-width z sqrt(psi_0^2 + ... + psi_(h-1)^2) sigma at lead h, with psi_j =
// a (1 + j b) + c (1 - a) [j mod m = 0] (the Holt-Winters closed form) and sigma^2 the
// penalised mean square of the one-step errors.
TEST(SmoothingFamilyTest, TrendedIntervalsWidenWithTheErrorWeights) {
  const int n = 48;
  const int ppc = 4;
  const std::vector<double> y = SeasonalSeries(n, ppc, 60.0, 1.0, 8.0, 6.0, false);
  FamilyRun run(y, 10, ppc);
  exsm model = MakeModel(kTrendLinear, kSeasonAdditive, kSeasonNone, 0.4, 0.2, 0.3, 1);
  run.fit.mode = kSmoothingModeGiven;
  ASSERT_EQ(FitExpSmoothing(run.context, model, run.fit), 0);
  EXPECT_EQ(model.iVariance, 0);

  smstate state = testing_support::MakeState(ppc, n + 1);
  const double sse = SmoothingSSE(run.context, model, state, nullptr, nullptr, y.data(), 0, n, 0, true);
  const double sigma = std::sqrt(sse / n * std::pow(n, 3.0 / n));
  const double z = invcumnor(0.975);
  double sum = 0.0;
  for (int h = 1; h <= 10; ++h) {
    const int j = h - 1;
    const double psi = j == 0 ? 1.0 : 0.4 * (1 + j * 0.2) + (j % ppc == 0 ? 0.3 * 0.6 : 0.0);
    sum += psi * psi;
    const int t = n + h - 1;
    EXPECT_NEAR(run.upper[t] - run.point[t], z * sigma * std::sqrt(sum), 1e-6 * sigma) << "lead " << h;
    EXPECT_NEAR(run.point[t] - run.lower[t], z * sigma * std::sqrt(sum), 1e-6 * sigma) << "lead " << h;
  }
}

// Simple smoothing keeps the limits of the factor form: sd^2 = psi_0^2 + (h - 1) psi_1^2.
TEST(SmoothingFamilyTest, SimpleSmoothingIntervals) {
  const int n = 40;
  const std::vector<double> y = SeasonalSeries(n, 1, 30.0, 0.0, 0.0, 5.0, false);
  FamilyRun run(y, 6, 1);
  exsm model = MakeModel(kTrendNone, kSeasonNone, kSeasonNone, 0.3, 0, 0, 1);
  run.fit.mode = kSmoothingModeGiven;
  ASSERT_EQ(FitExpSmoothing(run.context, model, run.fit), 0);
  smstate state = testing_support::MakeState(1, n + 1);
  const double sse = SmoothingSSE(run.context, model, state, nullptr, nullptr, y.data(), 0, n, 0, true);
  const double sigma = std::sqrt(sse / n * std::pow(n, 1.0 / n));
  const double z = invcumnor(0.975);
  for (int h = 1; h <= 6; ++h) {
    const int t = n + h - 1;
    EXPECT_NEAR(run.upper[t] - run.point[t], z * sigma * std::sqrt(1 + (h - 1) * 0.09), 1e-6 * sigma) << h;
    EXPECT_DOUBLE_EQ(run.point[t], run.point[n]);
  }
}

class SeasonalSimplificationTest : public ::testing::Test {
 protected:
  // Weekly data whose pattern comes in blocks of four weeks plus noise.
  static std::vector<double> Weekly(int n) {
    std::vector<double> y = SeasonalSeries(n, 52, 100.0, 0.0, 0.0, 12.0, false);
    for (int t = 0; t < n; ++t) y[t] += 25.0 * std::sin(2.0 * std::acos(-1.0) * ((t % 52) / 4) / 13.0);
    return y;
  }
};

TEST_F(SeasonalSimplificationTest, BucketWinsOnlyWhenStrictlyBetterThanTheBaseline) {
  const std::vector<double> y = Weekly(200);
  FamilyRun run(y, 8, 52, 0, true);
  run.settings.eSeasSimp = 0;
  exsm model;
  ASSERT_EQ(FitExpSmoothing(run.context, model, run.fit), 0);

  // The same trials run by hand: the baseline and the bucket sizes 2, 3 and 4 on the last
  // o values, the smallest pooled out-of-sample error winning, ties to the earlier.
  const int o = GetExpertHoldout(run.context, 200, 52);
  ASSERT_EQ(o, 26);
  std::vector<double> criteria;
  for (int size : {0, 2, 3, 4}) {
    FamilyRun trial(y, 8, 52);
    std::vector<rollstat> entries(o);
    const std::vector<double> series =
        size > 0 ? SeasSimpBucketSeries(52, size, 1, 208) : std::vector<double>{};
    trial.fit.mode = kSmoothingModeTrialSearch;
    trial.fit.nLen = 200 - o;
    trial.fit.end = 200;
    trial.fit.rollingCount = o;
    trial.fit.rolling = entries.data();
    trial.fit.events = size > 0 ? series.data() : nullptr;
    trial.fit.eventCount = size > 0 ? 208 : 0;
    exsm trialModel;
    SearchExpSmoothing(trial.context, trialModel, trial.fit, false, nullptr);
    int count = 0;
    double criterion = 0;
    criteria.push_back(OosMeanAbsError(entries.data(), o, &count, &criterion));
  }
  int winner = 0;
  for (int i = 1; i < 4; ++i) {
    if (criteria[i] < criteria[winner]) winner = i;
  }
  const int sizes[] = {1, 2, 3, 4};
  EXPECT_EQ(run.settings.nSeasSimpBucketSize, sizes[winner]);
  EXPECT_EQ(run.settings.nSeasSimpPpc, 52 / sizes[winner]);
  EXPECT_EQ(run.state.bSSEvents, winner > 0 ? 1 : 0);
  if (winner > 0) {
    const std::vector<double> chosen = SeasSimpBucketSeries(52, sizes[winner], 1, 208);
    for (int t = 0; t < 208; ++t) ASSERT_EQ(run.state.fEvents[t], chosen[t]) << t;
  }
}

// On a constant series every trial forecasts without error: the buckets tie the baseline and
// none is taken.
TEST_F(SeasonalSimplificationTest, TiesKeepTheUnsimplifiedModel) {
  FamilyRun run(std::vector<double>(200, 40.0), 8, 52, 0, true);
  run.settings.eSeasSimp = 0;
  run.settings.nSeasSimpBucketSize = 77;
  exsm model;
  ASSERT_EQ(FitExpSmoothing(run.context, model, run.fit), 0);
  EXPECT_EQ(run.settings.nSeasSimpBucketSize, 1);
  EXPECT_EQ(run.settings.nSeasSimpPpc, 52);
  EXPECT_EQ(run.state.bSSEvents, 0);
  EXPECT_NEAR(run.point[205], 40.0, 1e-9);
}

// Variants: switched off, with events, not a full call, and a history shorter than the
// cycle (40 weeks of a 52-week cycle in a year of 12 periods: its buckets repeat nowhere).
TEST_F(SeasonalSimplificationTest, NotAttemptedWhenSwitchedOffWithEventsOrWithoutAWholeCycle) {
  const std::vector<double> y = Weekly(200);
  const std::vector<double> events(208, 0.0);
  for (int variant = 0; variant < 4; ++variant) {
    FamilyRun run(variant == 3 ? Weekly(40) : y, 8, 52, 0, true);
    if (variant == 3) run.fit.periodsPerYear = 12;
    run.settings.eSeasSimp = variant == 0 ? 9 : 0;
    run.settings.nSeasSimpBucketSize = 77;
    if (variant == 1) {
      run.fit.events = events.data();
      run.fit.eventCount = 208;
    }
    if (variant == 2) run.context.bFullCall = 0;
    exsm model;
    FitExpSmoothing(run.context, model, run.fit);
    EXPECT_EQ(run.settings.nSeasSimpBucketSize, 77) << variant;
    EXPECT_EQ(run.state.bSSEvents, 0) << variant;
  }
}

// A rolling hold-out longer than the horizon: the bucket series covers every period read.
TEST_F(SeasonalSimplificationTest, GivenBucketSizeWithHoldoutBeyondTheHorizon) {
  std::vector<double> y = Weekly(212);
  FamilyRun run(y, 4, 52, 12, true);
  run.settings.eSeasSimp = 5;
  run.settings.nSeasSimpBucketSize = 4;
  exsm model;
  ASSERT_EQ(FitExpSmoothing(run.context, model, run.fit), 0);
  EXPECT_EQ(run.settings.nSeasSimpPpc, 13);
  EXPECT_EQ(run.state.bSSEvents, 1);
  EXPECT_EQ(run.state.nEvents, 212);
  EXPECT_EQ(run.state.fEvents[211], SeasSimpBucketSeries(52, 4, 1, 212)[211]);
  EXPECT_GT(run.rolling[0].nMad, 0);
}

} // namespace
} // namespace vantrel
