#include "engine/models/discrete/discrete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// A discrete fit of the history over one-period cycles into the given outputs.
FamilyFit CountFit(const double* history, int nLen, int end, int holdout, std::vector<double>& point,
                   std::vector<double>& upper, std::vector<double>& lower, std::vector<double>& stock,
                   TransformSpec& transform) {
  return FamilyFit{.history = history,
                   .nLen = nLen,
                   .end = end,
                   .rollingCount = holdout,
                   .point = point.data(),
                   .upper = upper.data(),
                   .lower = lower.data(),
                   .stock = stock.data(),
                   .transform = &transform};
}

RunContext FamilyContext() {
  RunContext context;
  context.settings.dUpperPercentile = 97.5;
  context.settings.dLowerPercentile = 2.5;
  return context;
}

TEST(DiscreteAcceptance, SmallWholeCountsOnly) {
  const struct {
    std::string name;
    std::vector<double> values;
    int accepted;
  } table[] = {
      {"counts", {0, 1, 0, 2, 1, 0, 0, 3, 1, 0}, 1},
      {"a half", {0, 1, 2.5, 2, 1}, 0},
      {"above 100", {0, 1, 101, 2, 1}, 0},
      {"100 itself", {0, 100, 1}, 1},
      {"negative", {0, 1, -1, 2, 1}, 0},
      {"within 1e-8 of a whole number", {0, 3 + 5e-9, 2 - 5e-9}, 1},
      {"1e-7 off", {0, 3 + 1e-7, 2}, 0},
      {"not a number", {0, std::nan(""), 2}, 0},
  };
  for (const auto& row : table) {
    EXPECT_EQ(IsSmallCountSeries(row.values.data(), 0, static_cast<int>(row.values.size())), row.accepted)
        << row.name;
  }
  // A rejected history fails at once and leaves the status alone.
  RunContext context = FamilyContext();
  SetStatus(context, VNT_EXSM_CLAMPED);
  _dscr model;
  const std::vector<double> half = {0, 1, 2.5, 2, 1, 0, 1, 0};
  std::vector<double> out(12, -7.0), stock(4, -7.0);
  TransformSpec transform;
  EXPECT_EQ(FitDiscrete(context, model, CountFit(half.data(), 8, 12, 0, out, out, out, stock, transform)), 1);
  EXPECT_EQ(context.nStatus, VNT_EXSM_CLAMPED);
  EXPECT_EQ(out[0], -7.0);
}

TEST(DiscreteDistributionChoice, Boundaries) {
  const struct {
    double ratio, mean;
    int code;
  } table[] = {
      {5.0, 0.19, kPoisson},       {0.1, 0.19, kPoisson}, // a small mean is always Poisson
      {0.1, 0.2, kNoDistribution}, {1.5, 1.0, kPoisson},        {1.5000001, 1.0, kNegativeBinomial},
      {0.5000001, 1.0, kPoisson},  {0.5, 1.0, kNoDistribution},
  };
  for (const auto& row : table) {
    EXPECT_EQ(ChooseDiscreteDistribution(row.ratio, row.mean), row.code) << row.ratio << " " << row.mean;
  }
}

TEST(DiscreteQuantiles, MatchPublishedAndExactValues) {
  RunContext context;
  // R: qpois(c(.025, .5, .975), c(2, 5.5, 10)) = 0 5 17. The rest: the smallest k whose
  // cumulative probability reaches p, summed exactly with mpmath 1.3.0 at 40 digits.
  const struct {
    double lambda, p;
    int k;
  } poisson[] = {{2, 0.025, 0},   {5.5, 0.5, 5}, {10, 0.975, 17}, {1.8, 0.975, 5},
                 {50, 0.975, 64}, {0.3, 0.9, 1}, {40, 0.025, 28}, {0, 0.975, 0}};
  for (const auto& row : poisson) {
    EXPECT_EQ(PoissonQuantile(context, row.lambda, row.p), row.k) << row.lambda << " " << row.p;
  }
  // R: qnbinom(c(.025, .975), size = 6, prob = 2/3) = 0 8, that is theta = 2 and r = 6. The
  // rest from mpmath as above with success probability theta / (theta + 1).
  const struct {
    double theta, r, p;
    int k;
  } negbin[] = {{2, 6, 0.025, 0},    {2, 6, 0.975, 8},   {0.5, 2, 0.975, 13},
                {0.75, 1.5, 0.9, 5}, {0.2, 0.6, 0.5, 1}, {3, 12, 0.025, 0}};
  for (const auto& row : negbin) {
    EXPECT_EQ(NegBinQuantile(row.theta, row.r, row.p), row.k) << row.theta << " " << row.r << " " << row.p;
  }
  EXPECT_EQ(context.nStatus, VNT_OK);
}

TEST(DiscreteQuantiles, AlwaysTerminate) {
  RunContext context;
  // A probability of 1 is never reached by the rounded sums: the search stops where the
  // terms stop counting instead of running on.
  const int k = PoissonQuantile(context, 5.0, 1.0);
  EXPECT_GT(k, 15);
  EXPECT_LT(k, 60);
  EXPECT_EQ(context.nStatus, VNT_OK);
  EXPECT_LE(NegBinQuantile(2.0, 6.0, 1.0), kQuantileStepLimit);
  // e^-746 underflows to 0: the quantile cannot be formed.
  EXPECT_EQ(PoissonQuantile(context, 746.0, 0.5), kQuantileOverflow);
  EXPECT_EQ(context.nStatus, VNT_POISSON_UNDERFLOW);
  RunContext fine;
  EXPECT_LT(PoissonQuantile(fine, 745.0, 0.5), 800); // e^-745 is still a (subnormal) number
  EXPECT_EQ(fine.nStatus, VNT_OK);
}

TEST(DiscreteLimits, WholeNumberLimitsAndStocks) {
  RunContext context = FamilyContext();
  double lower = -1, upper = -1, stock = -1;
  // Poisson mean 2: the 2.5 % quantile 0 less 1 floors at 0; upper qpois(.975, 2) = 5.
  DiscreteLimits(context, kPoisson, 0.0, 2.0, &lower, &upper, 1, &stock);
  EXPECT_EQ(lower, 0.0);
  EXPECT_EQ(upper, 5.0);
  EXPECT_EQ(stock, 3.0);
  // Lead-time mean 0.9 x 2 = 1.8 with quantile 5: a stock of 3.2 is rounded up to 4.
  DiscreteLimits(context, kPoisson, 0.0, 0.9, &lower, &upper, 2, &stock);
  EXPECT_EQ(stock, 4.0);
  // Mean 0: everything 0, the upper limit is not raised (0 is not below the mean).
  DiscreteLimits(context, kPoisson, 0.0, 0.0, &lower, &upper, 3, &stock);
  EXPECT_EQ(lower, 0.0);
  EXPECT_EQ(upper, 0.0);
  EXPECT_EQ(stock, 0.0);
  // Negative binomial, theta 2 and mean 3 (size 6): qnbinom(.975, 6, 2/3) = 8; lower 0.
  DiscreteLimits(context, kNegativeBinomial, 2.0, 3.0, &lower, &upper, 0, nullptr);
  EXPECT_EQ(lower, 0.0);
  EXPECT_EQ(upper, 8.0);
  // The lower limit is one below its quantile: qpois(.025, 40) = 28.
  DiscreteLimits(context, kPoisson, 0.0, 40.0, &lower, &upper, 0, nullptr);
  EXPECT_EQ(lower, 27.0);
  // An upper quantile below the mean is raised to the next whole number above it: a 40 %
  // upper percentile of mean 5.5 is qpois(.4, 5.5) = 5 < 5.5, so 6.
  RunContext low = FamilyContext();
  low.settings.dUpperPercentile = 40.0;
  DiscreteLimits(low, kPoisson, 0.0, 5.5, &lower, &upper, 0, nullptr);
  EXPECT_EQ(upper, 6.0);
  // A lead-time mean past the underflow: 2069 and a stock of 32767 less the mean, rounded up.
  DiscreteLimits(context, kPoisson, 0.0, 93.3, &lower, &upper, 8, &stock);
  EXPECT_EQ(context.nStatus, VNT_POISSON_UNDERFLOW);
  EXPECT_EQ(stock, std::ceil(32767.0 - 93.3 * 8));
  // Any other code writes nothing.
  lower = upper = stock = -1;
  DiscreteLimits(context, kNoDistribution, 0.0, 2.0, &lower, &upper, 1, &stock);
  EXPECT_EQ(lower, -1.0);
  EXPECT_EQ(stock, -1.0);
}

// A slow-moving count history of 36 periods followed by 3 held-back periods.
const std::vector<double> kCounts = {0, 1, 0, 2, 1, 0, 0, 3, 1, 0, 2, 1, 0, 1, 0, 0, 2, 1, 1, 0,
                                     4, 0, 1, 0, 2, 0, 1, 1, 0, 3, 0, 1, 0, 2, 1, 0, 1, 2, 0};

TEST(FitDiscrete, FlatForecastWithWholeLimitsAndRollingEntries) {
  const int nLen = 36, horizon = 6, holdout = 3, length = nLen + 2 * holdout;
  RunContext context = FamilyContext();
  tseries series;
  sigmavalues sigma;
  series.pSigma = &sigma;
  context.pSeries = &series;
  _dscr model;
  std::vector<double> point(length), upper(length), lower(length), stock(horizon);
  rollstat rolling[holdout];
  TransformSpec transform{0.5, 1, 0};
  FamilyFit fit =
      CountFit(kCounts.data(), nLen, nLen + horizon, holdout, point, upper, lower, stock, transform);
  fit.rolling = rolling;
  ASSERT_EQ(FitDiscrete(context, model, fit), 0);
  EXPECT_EQ(transform.dPower, 1.0);
  EXPECT_EQ(transform.nDiff, 0);
  EXPECT_EQ(model.exsmModel.trend, 0);
  EXPECT_EQ(model.exsmModel.seasonal, 0);
  // The ratio recomputed from the fitted values: the mean of e^2 / f over the history.
  double sum = 0.0;
  double sumY = 0.0;
  for (int t = 0; t < nLen; ++t) {
    sum += (kCounts[t] - point[t]) * (kCounts[t] - point[t]) / point[t];
    sumY += kCounts[t];
  }
  EXPECT_NEAR(model.dVarToMean, sum / nLen, 1e-12);
  EXPECT_EQ(model.dist, ChooseDiscreteDistribution(model.dVarToMean, sumY / nLen));
  const double level = point[nLen];
  EXPECT_GT(level, 0.0);
  for (int j = nLen; j < nLen + horizon; ++j) {
    EXPECT_EQ(point[j], level);
    EXPECT_EQ(upper[j], std::floor(upper[j]));
    EXPECT_EQ(lower[j], std::floor(lower[j]));
    EXPECT_EQ(stock[j - nLen], std::floor(stock[j - nLen]));
    EXPECT_GE(upper[j], level);
  }
  EXPECT_GE(stock[horizon - 1], stock[0]);
  for (int t = 0; t < nLen; ++t) EXPECT_EQ(upper[t], std::floor(upper[t])) << t;
  EXPECT_EQ(sigma.eModelType, model.dist == kPoisson ? 3 : 4);
  EXPECT_EQ(sigma.dPow, level);
  // Lead 1 from three origins, lead 3 from one.
  EXPECT_EQ(rolling[0].nMad, 3);
  EXPECT_EQ(rolling[1].nMad, 2);
  EXPECT_EQ(rolling[2].nMad, 1);
  EXPECT_EQ(rolling[0].dSumActual, kCounts[36] + kCounts[37] + kCounts[38]);
}

TEST(FitDiscrete, UnderDispersedCountsAreNotModelled) {
  // A constant count of 3: the errors vanish, the ratio is 0 and the mean is well above 0.2.
  const std::vector<double> flat(30, 3.0);
  RunContext context = FamilyContext();
  _dscr model;
  std::vector<double> out(34), stock(4);
  TransformSpec transform;
  EXPECT_EQ(FitDiscrete(context, model, CountFit(flat.data(), 30, 34, 0, out, out, out, stock, transform)),
            1);
}

} // namespace
} // namespace vantrel
