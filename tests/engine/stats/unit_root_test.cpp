#include "engine/stats/unit_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "vantrel/engine_api.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

constexpr int kLength = 120;

// Synthetic series driven by seeded standard normal shocks.
std::vector<double> Shocks(unsigned seed, int n) {
  std::mt19937 generator(seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> e(n);
  for (double& value : e) value = normal(generator);
  return e;
}

std::vector<double> WhiteNoise(unsigned seed, int n) {
  std::vector<double> y = Shocks(seed, n);
  for (double& value : y) value += 100.0;
  return y;
}

// y[t] = y[t - lag] + e[t].
std::vector<double> Integrate(std::vector<double> y, int lag) {
  for (std::size_t t = lag; t < y.size(); ++t) y[t] += y[t - lag];
  return y;
}

struct Orders {
  int result = -1;
  int d = -1;
  int D = -1;
};

Orders RunTest(const std::vector<double>& y, int s, int constant = 1) {
  Orders o;
  std::vector<double> work(y.size());
  o.result =
      dickey_fuller_diff(y.data(), work.data(), static_cast<int>(y.size()), s, 1.0, &o.d, &o.D, constant);
  return o;
}

TEST(DickeyFuller, FindsTheIntegrationOrderOfSyntheticSeries) {
  // Each kind over several seeds, so a test that passes by luck of one draw is caught.
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<double> noise = Shocks(seed, kLength);
    const Orders white = RunTest(WhiteNoise(seed, kLength), 12);
    EXPECT_EQ(white.result, 0);
    EXPECT_EQ(white.d, 0);
    EXPECT_EQ(white.D, 0);
    const Orders walk = RunTest(Integrate(noise, 1), 12);
    EXPECT_EQ(walk.result, 0);
    EXPECT_EQ(walk.d, 1);
    EXPECT_EQ(walk.D, 0);
    // Without a season: with s = 12 the once-differenced walk would pass the seasonal test.
    const Orders twice = RunTest(Integrate(Integrate(noise, 1), 1), 1);
    EXPECT_EQ(twice.result, 0);
    EXPECT_EQ(twice.d, 2);
    EXPECT_EQ(twice.D, 0);
    const Orders seasonal = RunTest(Integrate(noise, 12), 12);
    EXPECT_EQ(seasonal.result, 0);
    EXPECT_EQ(seasonal.D, 1);
  }
}

TEST(DickeyFuller, ThresholdsOfLengthAndPeriod) {
  const struct {
    int n;
    double critical;
    int regressors;
  } table[] = {{5, 1.5, 1},  {9, 1.5, 1},  {10, 1.5, 4}, {19, 1.5, 4},  {20, 2.0, 4},  {49, 2.0, 4},
               {50, 2.5, 4}, {74, 2.5, 4}, {75, 3.0, 4}, {149, 3.0, 4}, {150, 3.5, 4}, {500, 3.5, 4}};
  for (const auto& row : table) {
    EXPECT_EQ(DickeyFullerCriticalValue(row.n), row.critical) << row.n;
    EXPECT_EQ(DickeyFullerRegressorCount(row.n), row.regressors) << row.n;
  }
  // Too short: no decision and the flag untouched.
  SetStatError(VNT_EXSM_CLAMPED);
  const Orders four = RunTest({1, 2, 3, 4}, 1);
  EXPECT_EQ(four.result, 1);
  EXPECT_EQ(four.d, 0);
  EXPECT_EQ(four.D, 0);
  EXPECT_EQ(GetStatError(), VNT_EXSM_CLAMPED);
  ClearStatError();
  // With s = 12 and 23 values no seasonal test is made, even for a seasonal random walk.
  const Orders short23 = RunTest(Integrate(Shocks(3, 23), 12), 12);
  EXPECT_EQ(short23.D, 0);
}

TEST(DickeyFuller, LongSeriesUseOnlyTheirLast500Values) {
  const std::vector<double> y = Integrate(Shocks(11, 600), 1);
  const std::vector<double> tail(y.begin() + 100, y.end());
  std::vector<double> workLong(500), workTail(500);
  int dLong = -1, DLong = -1, dTail = -1, DTail = -1;
  ASSERT_EQ(dickey_fuller_diff(y.data(), workLong.data(), 600, 12, 1.0, &dLong, &DLong, 1), 0);
  ASSERT_EQ(dickey_fuller_diff(tail.data(), workTail.data(), 500, 12, 1.0, &dTail, &DTail, 1), 0);
  EXPECT_EQ(dLong, 1);
  EXPECT_EQ(dLong, dTail);
  EXPECT_EQ(DLong, DTail);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(workLong[i], workTail[i]) << i;
}

TEST(DickeyFuller, WorkHoldsTheCentredDifferencedSeries) {
  // A random walk is differenced once: work[t] = y[t] - y[t-1] from t = 1 on.
  const std::vector<double> y = Integrate(Shocks(5, kLength), 1);
  std::vector<double> work(kLength);
  int d = -1, D = -1;
  ASSERT_EQ(dickey_fuller_diff(y.data(), work.data(), kLength, 1, 1.0, &d, &D, 1), 0);
  ASSERT_EQ(d, 1);
  for (int t = 1; t < kLength; ++t) EXPECT_NEAR(work[t], y[t] - y[t - 1], 1e-12) << t;
}

TEST(DickeyFuller, FailedRegressionKeepsTheStatusItFound) {
  // A constant series is all zero after centring: the first factorisation fails.
  const std::vector<double> flat(40, 7.0);
  RunContext context;
  SetStatus(context, VNT_EXSM_CLAMPED);
  std::vector<double> work(40);
  int d = -1, D = -1;
  EXPECT_EQ(DickeyFullerTest(context, flat.data(), work.data(), 40, 4, 1.0, &d, &D, 1), 1);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(D, 0);
  EXPECT_EQ(context.nStatus, VNT_EXSM_CLAMPED);
  ClearStatError();
  EXPECT_EQ(RunTest(flat, 4).result, 1);
  EXPECT_EQ(GetStatError(), VNT_OK);
}

// Series of 300 values whose level grows from 20 to 2000; the shocks (uniform with unit
// variance, so the series stays positive) are scaled so that the spread is proportional to
// the level, to its square root, or constant.
std::vector<double> SpreadSeries(unsigned seed, double spreadPower) {
  const int n = 300;
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> uniform(-std::sqrt(3.0), std::sqrt(3.0));
  std::vector<double> y(n);
  for (int t = 0; t < n; ++t) {
    const double level = 20.0 * std::exp(std::log(100.0) * t / (n - 1));
    const double e = uniform(generator);
    if (spreadPower == 1.0) y[t] = level * (1.0 + 0.1 * e);
    if (spreadPower == 0.5) y[t] = level + 2.0 * std::sqrt(level) * e;
    // A straight line: the trend adds the same range to every window.
    if (spreadPower == 0.0) y[t] = 20.0 + t + 3.0 * e;
  }
  return y;
}

TEST(RangeMean, PowerFollowsHowTheSpreadGrowsWithTheLevel) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<double> proportional = SpreadSeries(seed, 1.0);
    const std::vector<double> root = SpreadSeries(seed, 0.5);
    const std::vector<double> constant = SpreadSeries(seed, 0.0);
    EXPECT_EQ(range_mean(proportional.data(), 300), 0.0);
    EXPECT_EQ(range_mean(root.data(), 300), 0.5);
    EXPECT_EQ(range_mean(constant.data(), 300), 1.0);
  }
}

TEST(RangeMean, ShortFlatAndNonPositiveSeriesAreNotTransformed) {
  const std::vector<double> proportional = SpreadSeries(2, 1.0);
  EXPECT_EQ(range_mean(proportional.data(), 14), 1.0);
  std::vector<double> withZero = proportional;
  withZero[150] = 0.0;
  EXPECT_EQ(range_mean(withZero.data(), 300), 1.0);
  std::vector<double> flatWindow = proportional;
  for (int t = 100; t < 107; ++t) flatWindow[t] = 50.0;
  EXPECT_EQ(range_mean(flatWindow.data(), 300), 1.0);
}

TEST(RangeMean, ExactPeriodSevenRepeatFailsTheRegression) {
  // Every window holds one full period: the centred level is all zero.
  std::vector<double> repeat(70);
  const double period[] = {3, 5, 4, 9, 6, 2, 8};
  for (int t = 0; t < 70; ++t) repeat[t] = period[t % 7];
  ClearStatError();
  EXPECT_EQ(range_mean(repeat.data(), 70), -999999.0);
  EXPECT_EQ(GetStatError(), VNT_NOT_POSITIVE_DEFINITE);
  ClearStatError();
  // Callers that use the answer as a power get no transform instead.
  RunContext context;
  EXPECT_EQ(RangeMeanPower(context, repeat.data(), 70), 1.0);
  EXPECT_EQ(RangeMeanPower(context, SpreadSeries(1, 1.0).data(), 300), 0.0);
}

} // namespace
} // namespace vantrel
