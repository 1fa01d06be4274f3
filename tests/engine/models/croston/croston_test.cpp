#include "engine/models/croston/croston.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// A context as the driver leaves it for a family: 95 % limits, no negative outputs.
RunContext FamilyContext() {
  RunContext context;
  context.settings.dUpperPercentile = 97.5;
  context.settings.dLowerPercentile = 2.5;
  return context;
}

struct Outputs {
  explicit Outputs(int length, int horizon) : point(length), upper(length), lower(length), stock(horizon) {}
  std::vector<double> point, upper, lower, stock;
};

int Fit(RunContext& context, crostonstats& model, const std::vector<double>& x, int nLen, int horizon,
        int nRoll, Outputs& out, rollstat* rolling = nullptr) {
  TransformSpec transform{0.5, 1, 1};
  const int result = FitCroston(context, model,
                                FamilyFit{.history = x.data(),
                                          .nLen = nLen,
                                          .end = nLen + horizon,
                                          .rollingCount = nRoll,
                                          .point = out.point.data(),
                                          .upper = out.upper.data(),
                                          .lower = out.lower.data(),
                                          .stock = out.stock.data(),
                                          .transform = &transform,
                                          .rolling = rolling});
  EXPECT_EQ(transform.dPower, 1.0);
  EXPECT_EQ(transform.nDiff, 0);
  EXPECT_EQ(transform.nSeasDiff, 0);
  return result;
}

// 1 demand in every `gap` periods, with the given values in turn.
std::vector<double> Sparse(int n, int gap, const std::vector<double>& values) {
  std::vector<double> x(n, 0.0);
  for (int t = 0, k = 0; t < n; t += gap, ++k) x[t] = values[k % values.size()];
  return x;
}

TEST(CrostonDataTest, StatusTable) {
  std::vector<double> frequent(150, 0.0); // 50 leading zeros, then 95 demands in 100 periods
  for (int t = 50; t < 150; ++t) frequent[t] = (t % 20 == 7) ? 0.0 : 2.0;
  frequent[149] = 3.0;
  std::vector<double> oneNegative = Sparse(30, 3, {4, 2, 5, 3, -1, 6, 2, 3, 4, 5});
  std::vector<double> twoNegative = Sparse(30, 3, {4, 2, 5, -3, -1, 6, 2, 3, 4, 5});
  const struct {
    std::string name;
    std::vector<double> x;
    int result;
    int status;
  } table[] = {
      {"two demands", {0, 0, 5, 0, 0, 0, 3, 0, 0, 0}, 1, VNT_CROSTON_TOO_FEW_POINTS},
      {"three demands", {0, 0, 5, 0, 0, 0, 3, 0, 4, 0}, 0, VNT_OK},
      {"95 of 100 periods after 50 zeros", frequent, 1, VNT_CROSTON_FREQUENCY},
      {"1 negative of 10 demands", oneNegative, 0, VNT_OK},
      {"2 negatives of 10 demands", twoNegative, 1, VNT_CROSTON_NEGATIVES},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    RunContext context = FamilyContext();
    crostonstats model;
    const int n = static_cast<int>(row.x.size());
    Outputs out(n + 4, 4);
    out.point.assign(n + 4, -7.0);
    EXPECT_EQ(Fit(context, model, row.x, n, 4, 0, out), row.result);
    EXPECT_EQ(context.nStatus, row.status);
    if (row.result != 0) {
      EXPECT_EQ(out.point[n], -7.0); // outputs are left to the fallback
    }
  }
}

TEST(CrostonDataTest, StatisticsOfTheDemands) {
  crostonstats model;
  model.bNormal = 0;
  const std::vector<double> x = {0, 0, 4, 0, 1, 0, 0, 4, 0, 0};
  ASSERT_EQ(CrostonDataTest(x.data(), 0, 10, model), 1);
  EXPECT_EQ(model.dMeanX, 3.0);
  EXPECT_EQ(model.dMeanT, 10.0 / 3.0);
  EXPECT_EQ(model.dPHit, 0.3);
  EXPECT_DOUBLE_EQ(model.dSigmaX, std::sqrt(3.0)); // ((1 + 4 + 1) / 2)
  EXPECT_DOUBLE_EQ(model.dMeanLogX, std::log(16.0) / 3.0);
  EXPECT_EQ(model.bNormal, 0);
  // Any negative demand makes the sizes normal with log statistics 0 and 1.
  const std::vector<double> negative = Sparse(30, 3, {4, 2, 5, 3, -1, 6, 2, 3, 4, 5});
  ASSERT_EQ(CrostonDataTest(negative.data(), 0, 30, model), 1);
  EXPECT_EQ(model.bNormal, 1);
  EXPECT_EQ(model.dMeanLogX, 0.0);
  EXPECT_EQ(model.dSigmaLogX, 1.0);
}

TEST(CrostonPass, TwelvePointsWithWeightsOfOneFifth) {
  // Hand trace with exact fractions (Python fractions.Fraction): start-up from size 3.5 and
  // interval 3 backwards gives size 3.4992 and interval 2.968; then the forward pass.
  const std::vector<double> x = {0, 3, 0, 0, 5, 0, 2, 0, 0, 0, 4, 0};
  const double expectedFitted[] = {1.1789757412398922, 1.1789757412398922, 1.1453369272237197,
                                   1.1453369272237197, 1.1453369272237197, 1.2505002689618074,
                                   1.2505002689618074, 1.2144508404328804, 1.2144508404328804,
                                   1.2144508404328804, 1.2144508404328804, 1.1577106087545508};
  crostonstats model;
  model.dAlphaSize = 0.2;
  model.dAlphaInterval = 0.2;
  std::vector<double> fitted(12), residuals(12);
  const double sse = CrostonPass(model, fitted.data(), residuals.data(), x.data(), 0, 12);
  for (int t = 0; t < 12; ++t) {
    EXPECT_NEAR(fitted[t], expectedFitted[t], 1e-14) << t;
    EXPECT_NEAR(residuals[t], x[t] - expectedFitted[t], 1e-14) << t;
  }
  EXPECT_NEAR(sse, 37.83788518274676, 1e-12);
  EXPECT_NEAR(model.dMeanX, 3.50047232, 1e-14);
  EXPECT_NEAR(model.dMeanT, 3.023616, 1e-14);
  EXPECT_EQ(model.tLast, 10);
  // Deviations of the size errors x - m and log x - log m over the four demands.
  EXPECT_NEAR(model.dSigmaLogX, 0.37893158853248665, 1e-13);
  EXPECT_NEAR(model.dSigmaX, 1.2407422438632771, 1e-13);
}

TEST(CrostonPass, EqualDemandsHaveZeroDeviationNotNan) {
  crostonstats model;
  model.dAlphaSize = 0.3;
  model.dAlphaInterval = 0.1;
  const std::vector<double> x = Sparse(40, 4, {2.7});
  CrostonPass(model, nullptr, nullptr, x.data(), 0, 40);
  EXPECT_EQ(model.dSigmaX, 0.0);
  EXPECT_EQ(model.dSigmaLogX, 0.0);
}

// P(demand <= v) of the zero-inflated distribution, with an exact normal distribution.
double MixtureCdf(double v, double q, double mu, double sigma, double M, double S, bool normal) {
  auto phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
  const double sizes = normal ? phi((v - M) / S) : (v > 0.0 ? phi((std::log(v) - mu) / sigma) : 0.0);
  return (v >= 0.0 ? 1.0 - q : 0.0) + q * sizes;
}

TEST(CrostonQuantile, InvertsTheZeroInflatedDistribution) {
  // Log-normal models carry a size deviation S too, as the model's record always does: an
  // S of exactly 0 would select the equal-sizes rule.
  const struct {
    double q, mu, sigma, M, S;
    bool normal;
  } models[] = {{0.3, 1.2, 0.5, 3.3, 1.7, false},
                {0.6, 0.1, 1.1, 2.0, 2.5, false},
                {0.4, 0, 0, 5.0, 2.0, true},
                {0.5, 0, 0, 1.0, 2.0, true}};
  for (const auto& m : models) {
    for (double p : {0.01, 0.05, 0.3, 0.75, 0.9, 0.975, 0.995}) {
      const double v = CrostonQuantile(p, m.q, m.mu, m.sigma, m.M, m.S, m.normal ? 1 : 0);
      // Numeric inversion: bisection on the distribution function, ignoring the atom at 0.
      const double atZero = MixtureCdf(0.0, m.q, m.mu, m.sigma, m.M, m.S, m.normal);
      const double belowZero = atZero - (1.0 - m.q);
      if (p >= belowZero && p < atZero) {
        EXPECT_EQ(v, 0.0) << p;
        continue;
      }
      double lo = -100.0, hi = 1000.0;
      for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (MixtureCdf(mid, m.q, m.mu, m.sigma, m.M, m.S, m.normal) < p ? lo : hi) = mid;
      }
      // invcumnor carries about 3e-6 in z.
      EXPECT_NEAR(v, lo, 1e-5 * std::max(1.0, std::fabs(lo)) * std::max(m.S, std::exp(m.mu + 3 * m.sigma)))
          << "q " << m.q << " p " << p;
    }
  }
}

TEST(CrostonQuantile, ZeroDeviationGivesTheSizeOrZero) {
  EXPECT_EQ(CrostonQuantile(0.975, 0.25, 0, 0, 3.0, 0.0, 1), 3.0);
  EXPECT_EQ(CrostonQuantile(0.5, 0.25, 0, 0, 3.0, 0.0, 1), 0.0);
  EXPECT_EQ(CrostonQuantile(0.1, 0.25, 0, 0, -3.0, 0.0, 1), -3.0);
  EXPECT_EQ(CrostonQuantile(0.3, 0.25, 0, 0, -3.0, 0.0, 1), 0.0);
}

TEST(FitCroston, ForecastsLimitsStocksAndErrorDistribution) {
  const std::vector<double> x = {0, 3, 0, 0, 5, 0, 2, 0, 0, 0, 4, 0, 0, 6, 0, 0, 0, 3, 0, 2, 0, 0, 5, 0};
  RunContext context = FamilyContext();
  tseries series;
  sigmavalues sigma;
  series.pSigma = &sigma;
  context.pSeries = &series;
  crostonstats model;
  model.bNormal = 0;
  Outputs out(30, 6);
  ASSERT_EQ(Fit(context, model, x, 24, 6, 0, out), 0);
  EXPECT_GE(model.dAlphaSize, 0.0);
  EXPECT_LE(model.dAlphaSize, 1.0);
  EXPECT_GE(model.dAlphaInterval, 0.0);
  EXPECT_LE(model.dAlphaInterval, 1.0);
  const double forecast = model.dMeanX / model.dMeanT;
  // The log-normal upper quantile of the size distribution.
  const double upper = std::max(forecast, CrostonQuantile(0.975, 1.0 / model.dMeanT, model.dMeanLogX,
                                                          model.dSigmaLogX, model.dMeanX, model.dSigmaX, 0));
  for (int i = 24; i < 30; ++i) {
    EXPECT_EQ(out.point[i], forecast);
    EXPECT_EQ(out.upper[i], upper);
    EXPECT_EQ(out.lower[i], 0.0); // 2.5 % of the periods is well inside the no-demand share
    EXPECT_NEAR(out.stock[i - 24], std::sqrt(i - 23.0) * (upper - forecast), 1e-12);
  }
  EXPECT_GT(upper, forecast);
  EXPECT_EQ(sigma.eModelType, 2);
  EXPECT_EQ(sigma.dPow, model.dMeanX);
  EXPECT_EQ(sigma.dParam1, model.dMeanT);
  EXPECT_EQ(sigma.dParam2, model.dSigmaLogX);
  EXPECT_EQ(sigma.dParam3, model.dMeanLogX);
  // The history keeps the one-step fitted values of the pass.
  crostonstats again = model;
  std::vector<double> fitted(24);
  CrostonPass(again, fitted.data(), nullptr, x.data(), 0, 24);
  for (int t = 0; t < 24; ++t) EXPECT_EQ(out.point[t], fitted[t]) << t;
}

TEST(FitCroston, NegativeOutputsAreClippedUnlessAllowedAndStocksUseTheUnclipped) {
  // Normal sizes with a wide spread: the lower quantile is a negative demand.
  const std::vector<double> x =
      Sparse(40, 2, {1, 9, -1, 8, 1, 12, 2, 10, 1, 9, 3, 11, 1, 10, 2, 9, 1, 12, 2, 8});
  for (int allowNegative : {0, 1}) {
    SCOPED_TRACE(allowNegative);
    RunContext context = FamilyContext();
    context.settings.bNegative = allowNegative;
    crostonstats model;
    Outputs out(44, 4);
    ASSERT_EQ(Fit(context, model, x, 40, 4, 0, out), 0);
    ASSERT_EQ(model.bNormal, 1);
    const double forecast = model.dMeanX / model.dMeanT;
    const double q = 1.0 / model.dMeanT;
    const double lower = CrostonQuantile(0.025, q, 0, 1, model.dMeanX, model.dSigmaX, 1);
    const double upper = CrostonQuantile(0.975, q, 0, 1, model.dMeanX, model.dSigmaX, 1);
    ASSERT_LT(lower, 0.0);
    EXPECT_EQ(out.lower[40], allowNegative ? lower : 0.0);
    EXPECT_EQ(out.upper[40], upper);
    EXPECT_NEAR(out.stock[3], 2.0 * (upper - forecast), 1e-12);
  }
}

TEST(FitCroston, RollingOriginsStartFromTheFittedState) {
  std::vector<double> x = {0, 3, 0, 0, 5, 0, 2, 0, 0, 0, 4, 0, 0, 6, 0, 0, 0, 3, 0, 2};
  const int nLen = 17;
  RunContext context = FamilyContext();
  crostonstats model;
  Outputs out(23, 6);
  rollstat rolling[3];
  ASSERT_EQ(Fit(context, model, x, nLen, 6, 3, out, rolling), 0);
  // Lead 1 is scored from all three origins, lead 3 from the last one only.
  EXPECT_EQ(rolling[0].nMad, 3);
  EXPECT_EQ(rolling[1].nMad, 2);
  EXPECT_EQ(rolling[2].nMad, 1);
  EXPECT_EQ(rolling[0].dSumActual, x[17] + x[18] + x[19]);
  // Origin nLen + 1 has seen the held-back demand 3 at period 17: size and interval move.
  const double size = model.dMeanX + model.dAlphaSize * (3.0 - model.dMeanX);
  const double interval = model.dMeanT + model.dAlphaInterval * ((17 - model.tLast) - model.dMeanT);
  const double f0 = model.dMeanX / model.dMeanT;
  const double f1 = size / interval;
  // Lead 1 errors: origin 17 (actual 3, forecast f0), 18 (actual 0, f1) and 19 (actual 2).
  // Period 18 holds no demand, so origin 19 forecasts f1 too.
  EXPECT_NEAR(rolling[0].dMad, std::fabs(3.0 - f0) + std::fabs(0.0 - f1) + std::fabs(2.0 - f1), 1e-12);
  // The records end with the outputs of origin nLen.
  EXPECT_EQ(out.point[nLen], f0);
  EXPECT_EQ(out.point[22], f0);
}

} // namespace
} // namespace vantrel
