/*
 * Runs the moving-average and simple-method fits directly on a prepared context, without the
 * forecast entry point, and compares them with values worked out by hand. Each test builds a run,
 * sets its options after construction and then calls the fit. The window length goes into the
 * context's own settings, while the percent rule goes into the caller's settings. An empty history
 * is reported through the context status, although the fit itself returns 0.
 */
#include "engine/models/simple/simple_family.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/series_fixture.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// Ties the context, the fit description and the output records to one series. The fit holds
// pointers to members of this object, so a copy would still point into the original.
struct SimpleRun : vantrel::testing::CallerSeries {
  RunContext context;
  std::vector<rollstat> rolling;
  TransformSpec transform;
  FamilyFit fit;

  SimpleRun(std::vector<double> values, int horizon, int ppc, int holdout = 0)
      : CallerSeries(std::move(values), horizon, ppc, {.holdout = holdout}) {
    series.nPpy = 12;
    settings.bNegative = 1;
    // Must come before the calls below that take rolling.data(), because a later resize could move
    // the records. At least one record is kept even without a holdout.
    rolling.resize(std::max(holdout, 1));
    InitFullCall(context, holdout > 0 ? rolling.data() : nullptr);
    fit = FitOfSeries(series, holdout);
    fit.stats = &stats;
    fit.transform = &transform;
    fit.rolling = holdout > 0 ? rolling.data() : nullptr;
  }
};

TEST(MovingAverageFamilyTest, FlatForecastAndFlatLimits) {
  SimpleRun run({4, 8, 6, 10, 7, 9, 5, 11, 8, 12}, 5, 1);
  run.context.settings.nSma = 3;
  _sma average;
  ASSERT_EQ(FitMovingAverage(run.context, average, run.fit), 0);
  EXPECT_EQ(average.nTerms, 3);
  // Residuals of the 3-term window over t = 1 .. 9, from the plain definition.
  double sse = 0;
  // Nine residuals, as t = 0 has no earlier value. The window is cut at the start: t = 1 uses 4
  // alone, and t = 2 uses the mean of 4 and 8, which is 6.
  for (int t = 1; t < 10; ++t) {
    double sum = 0;
    int k = 0;
    for (int i = std::max(t - 3, 0); i < t; ++i, ++k) sum += run.history[i];
    sse += std::pow(run.history[t] - sum / k, 2);
  }
  const double sigma = std::sqrt(sse / 9);
  const double z = invcumnor(0.975);
  // The first fitted value is the observation itself, and its upper limit coincides with it.
  EXPECT_EQ(run.point[0], 4.0);
  EXPECT_EQ(run.upper[0], 4.0);
  for (int t = 10; t < 15; ++t) {
    EXPECT_DOUBLE_EQ(run.point[t], (8.0 + 12.0 + 11.0) / 3.0);
    EXPECT_NEAR(run.upper[t] - run.point[t], z * sigma, 1e-9) << "the error does not grow with the lead";
    EXPECT_NEAR(run.point[t] - run.lower[t], z * sigma, 1e-9);
  }
  // The count covers all ten periods, including the first, although sigma above divides by the
  // nine residuals.
  EXPECT_EQ(run.stats.n, 10);
}

TEST(MovingAverageFamilyTest, ThreePassesForTwoHeldBackValues) {
  SimpleRun run({5, 7, 6, 8, 7, 9, 20, 30}, 3, 1, 2);
  run.context.settings.nSma = 2;
  _sma average;
  ASSERT_EQ(FitMovingAverage(run.context, average, run.fit), 0);
  // The last pass (origin 6) leaves the outputs; the held-back values 20 and 30 were scored
  // from origins 6 and 7: lead 1 twice, lead 2 once.
  EXPECT_DOUBLE_EQ(run.point[6], 8.0);
  // Index 8 is lead 3 from origin 6, so it repeats the mean of 7 and 9.
  EXPECT_DOUBLE_EQ(run.point[8], 8.0);
  EXPECT_EQ(run.rolling[0].nMad, 2);
  EXPECT_EQ(run.rolling[1].nMad, 1);
  // The record holds a sum that is not yet divided by nMad: 12 from origin 6 plus 15.5 from origin
  // 7, where the window is 9 and 20.
  EXPECT_DOUBLE_EQ(run.rolling[0].dMad, (20.0 - 8.0) + (30.0 - 14.5));
}

TEST(MovingAverageFamilyTest, EmptyHistoryAndOutlierPass) {
  SimpleRun empty({}, 3, 1);
  _sma average;
  // A marker value: it must survive, which shows that the fit leaves the record alone when there
  // is nothing to average.
  average.nTerms = -1;
  EXPECT_EQ(FitMovingAverage(empty.context, average, empty.fit), 0);
  EXPECT_EQ(GetStatus(empty.context), VNT_TOO_FEW_FOR_METHOD);
  EXPECT_EQ(average.nTerms, -1);

  SimpleRun outlier({10, 2, 4, 6, 8, 10, 12, 14, 16, 18}, 2, 1);
  outlier.context.settings.nSma = 3;
  // In this pass the first period is fitted from the values after it, so the 10 under test does
  // not enter its own mean: (2 + 4 + 6) / 3 = 4.
  outlier.context.bOutlierPass = 1;
  FitMovingAverage(outlier.context, average, outlier.fit);
  EXPECT_DOUBLE_EQ(outlier.point[0], 4.0); // mean of the second to fourth values
  outlier.context.settings.nSma = 10;
  FitMovingAverage(outlier.context, average, outlier.fit);
  EXPECT_DOUBLE_EQ(outlier.point[0], 10.0);
}

TEST(MovingAverageFamilyTest, SingleValue) {
  SimpleRun run({42}, 3, 12);
  _sma average;
  ASSERT_EQ(FitMovingAverage(run.context, average, run.fit), 0);
  EXPECT_EQ(average.nTerms, 1);
  EXPECT_EQ(run.point[0], 42.0);
  for (int t = 1; t < 4; ++t) EXPECT_EQ(run.point[t], 42.0);
}

// Same as last year plus 10 %, on three years of monthly values with a 30-month horizon:
// each further year is 10 % above the previous forecast year.
TEST(SimpleMethodFamilyTest, PercentRuleCompoundsOverThirtyMonths) {
  std::vector<double> y;
  for (int t = 0; t < 36; ++t) y.push_back(100.0 + 5.0 * (t % 12) + t / 12);
  SimpleRun run(y, 30, 12);
  run.settings.bVSPercent = 1;
  run.settings.dVSValue = 10.0;
  ASSERT_EQ(FitSimpleMethod(run.context, run.fit), 0);
  for (int t = 36; t < 66; ++t) {
    // Integer division counts the years ahead of the last history year: periods 36 to 47 get 1.1,
    // 48 to 59 get 1.21, and 60 to 65 get 1.331.
    EXPECT_NEAR(run.point[t], y[24 + t % 12] * std::pow(1.1, (t - 24) / 12), 1e-9) << t;
  }
  // The first year has no year before it: fitted 0.
  EXPECT_EQ(run.point[5], 0.0);
  // Inside the history the rule uses the actual value a year earlier: y[8] is 140, so period 20 is
  // fitted as 154.
  EXPECT_NEAR(run.point[20], y[8] * 1.1, 1e-9);
  EXPECT_EQ(run.stats.n, 36);
}

TEST(SimpleMethodFamilyTest, EmptyHistory) {
  SimpleRun run({}, 3, 12);
  EXPECT_EQ(FitSimpleMethod(run.context, run.fit), 0);
  EXPECT_EQ(GetStatus(run.context), VNT_TOO_FEW_FOR_METHOD);
}

} // namespace
} // namespace vantrel
