#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/outputs/forecast_outputs.h"
#include "engine/run_context.h"
#include "engine/transform_spec.h"
#include "vantrel/forecast_bounds.h"
#include "vantrel/series_records.h"

namespace vantrel {
namespace {

// The exact 97.5 % normal quantile (Python: -sqrt(2) * mpmath.erfinv(1 - 2 * 0.975)); the
// engine's inverse differs by about 6e-7, so expectations built on it carry 1e-5.
constexpr double kZ = 1.959963984540054;
constexpr double kTolerance = 1e-5;

// One origin's records: a series of nLen values plus held-back ones, horizon h.
struct OriginFixture {
  int nLen;
  int horizon;
  std::vector<double> y;
  std::vector<double> e, point, lower, upper, stock;
  tseries series;
  sigmavalues sigma;
  settingsex settings;
  RunContext context;

  OriginFixture(std::vector<double> history, int length, int h)
      : nLen(length), horizon(h), y(std::move(history)) {
    const int n = nLen + horizon;
    e.assign(n, 7.0);
    point.assign(n, 0.0);
    lower.assign(n, 0.0);
    upper.assign(n, 0.0);
    stock.assign(horizon, -1.0);
    series.nLen = nLen;
    series.nHorizon = horizon;
    sigma.Alloc(horizon);
    series.pSigma = &sigma;
    InitRunContext(context, &series, nullptr, &settings, nullptr, nullptr, nullptr, nullptr, nullptr);
    context.settings.dUpperPercentile = 97.5;
    context.settings.dLowerPercentile = 2.5;
    context.settings.nHorizon = horizon;
  }

  void Run(const std::vector<double>& modelPoints, std::vector<double> psi, const TransformSpec& transform,
           int first, int origin, rollstat* rolling = nullptr, int rollingCount = 0, int season = 1,
           const double* factors = nullptr) {
    std::copy(modelPoints.begin(), modelPoints.end(), point.begin());
    const ForecastOrigin o{first, nLen, origin, nLen + horizon, rollingCount, season, false};
    ForecastErrors errors{psi.data(), factors};
    const ForecastArrays arrays{y.data(),     e.data(),     point.data(), lower.data(),
                                upper.data(), stock.data(), rolling};
    EXPECT_EQ(ComputeForecastsAndLimits(context, o, transform, errors, arrays), 0);
    runningSums = psi;
  }
  std::vector<double> runningSums;
};

TEST(ForecastLimitsTest, NoTransformGivesPointPlusMinusZSigma) {
  OriginFixture f({10, 12, 11, 13, 12}, 5, 3);
  // psi = sigma (1, theta, theta^2, ...) with sigma 2 and theta 0.5.
  f.Run({0, 11, 11.5, 12, 12.2, 12.5, 12.8, 13.1}, {2, 1, 0.5, 0.25}, TransformSpec{1.0, 0, 0}, 1, 5);
  EXPECT_EQ(f.point[0], 10.0);
  EXPECT_EQ(f.lower[0], 10.0);
  EXPECT_EQ(f.upper[0], 10.0);
  EXPECT_EQ(f.e[0], 0.0);
  EXPECT_EQ(f.e[1], 7.0) << "fitted residuals are left";
  // Fitted periods and lead 1: sd = sigma; lead 2: sqrt(4 + 1); lead 3: sqrt(4 + 1 + 0.25).
  const double sd[] = {2, 2, 2, 2, 2, std::sqrt(5.0), std::sqrt(5.25)};
  for (int t = 1; t < 8; ++t) {
    EXPECT_NEAR(f.upper[t], f.point[t] + kZ * sd[t - 1], kTolerance) << t;
    EXPECT_NEAR(f.lower[t], f.point[t] - kZ * sd[t - 1], kTolerance) << t;
  }
  EXPECT_EQ(f.point[5], 12.5);
  // Running sums 2, 3, 3.5: lead-time errors 2, sqrt(4 + 9), sqrt(4 + 9 + 12.25).
  const double cum[] = {2, std::sqrt(13.0), std::sqrt(25.25)};
  for (int w = 0; w < 3; ++w) {
    EXPECT_NEAR(f.stock[w], kZ * cum[w], kTolerance) << w;
    EXPECT_NEAR(f.sigma.pfCum[w], cum[w], 1e-14);
    EXPECT_NEAR(f.sigma.pfValue[w], sd[4 + w], 1e-14);
    EXPECT_EQ(f.sigma.pfOriginal[w], f.point[5 + w]);
  }
  EXPECT_EQ(f.runningSums, (std::vector<double>{2, 3, 3.5, 0.25})) << "psi becomes running sums in place";
  EXPECT_EQ(f.sigma.eModelType, 0);
  EXPECT_EQ(f.sigma.dPow, 1.0);
  EXPECT_EQ(f.sigma.bDeclined, 0);
}

TEST(ForecastLimitsTest, LevelDependentErrorFactors) {
  OriginFixture f({10, 12, 11, 13}, 4, 2);
  const std::vector<double> factors = {1, 1, 1, 1, 2, 3};
  f.Run({0, 11, 11, 12, 12, 12}, {1, 0.5, 0}, TransformSpec{1.0, 0, 0}, 1, 4, nullptr, 0, 1, factors.data());
  // Lead 2: sd^2 = (f_5 psi_0)^2 + (f_4 psi_1)^2 = 9 + 1; lead-time error uses the running
  // sums (1, 1.5): F^2 = (f_5 * 1)^2 + (f_4 * 1.5)^2 = 9 + 9.
  EXPECT_NEAR(f.upper[5], 12 + kZ * std::sqrt(10.0), kTolerance);
  EXPECT_NEAR(f.upper[4], 12 + kZ * 2.0, kTolerance);
  EXPECT_NEAR(f.sigma.pfCum[1], std::sqrt(18.0), 1e-14);
  EXPECT_NEAR(f.stock[1], kZ * std::sqrt(18.0), kTolerance);
}

TEST(ForecastLimitsTest, DifferencedPredictionsAreIntegrated) {
  // (1 - B): one-step fits add the previous actual, forecasts the previous forecast (hand).
  OriginFixture f({10, 12, 13, 15, 16}, 5, 3);
  f.Run({0, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}, {1, 1, 1, 1}, TransformSpec{1.0, 1, 0}, 1, 5);
  const double expected[] = {10, 11.5, 13.5, 14.5, 16.5, 17.5, 19, 20.5};
  for (int t = 0; t < 8; ++t) EXPECT_DOUBLE_EQ(f.point[t], expected[t]) << t;
  EXPECT_NEAR(f.upper[7], 20.5 + kZ * std::sqrt(3.0), kTolerance) << "random walk: sd sqrt(h)";

  // (1 - B)(1 - B^4): x_t = p_t + y_(t-1) + y_(t-4) - y_(t-5), forecasts on earlier forecasts.
  OriginFixture g({5, 7, 6, 9, 8, 11, 10, 13}, 8, 2);
  g.Run({0, 0, 0, 0, 0, 0.5, -0.5, 0.25, 1, 2}, {1, 1, 1}, TransformSpec{1.0, 1, 1}, 5, 8, nullptr, 0, 4);
  EXPECT_DOUBLE_EQ(g.point[5], 0.5 + 8 + 7 - 5);
  EXPECT_DOUBLE_EQ(g.point[7], 0.25 + 10 + 9 - 6);
  const double p8 = 1 + 13 + 8 - 9;
  EXPECT_DOUBLE_EQ(g.point[8], p8);
  EXPECT_DOUBLE_EQ(g.point[9], 2 + p8 + 11 - 8);

  // Seasonal log differences with power 0: x_t = 0.1 + log v_(t-4), point = e^0.1 v_(t-4).
  OriginFixture h({10, 20, 30, 40, 12, 22, 33, 41}, 8, 4);
  h.Run(std::vector<double>(12, 0.1), {0.1, 0, 0, 0, 0}, TransformSpec{0.0, 0, 1}, 4, 8, nullptr, 0, 4);
  const double growth = std::exp(0.1);
  EXPECT_NEAR(h.point[4], 10 * growth, 1e-12);
  EXPECT_NEAR(h.point[7], 40 * growth, 1e-12);
  EXPECT_NEAR(h.point[8], 12 * growth, 1e-12);
  EXPECT_NEAR(h.point[11], 41 * growth, 1e-12);
  EXPECT_NEAR(h.upper[8], 12 * growth * std::exp(kZ * 0.1), 1e-4);
}

TEST(ForecastLimitsTest, PowerTransformStocksAndTheirDecline) {
  // Hand computation (tests/engine/forecast_limits_reference.py): power 0.5, fitted from
  // period 1; model-scale points (0.5 x + 1)^2 on the data scale.
  const std::vector<double> history = {16, 25, 20, 30, 24, 28};
  const std::vector<double> fitted = {0, 4.1, 6.0, 7.0, 8.5, 8.0};
  {
    OriginFixture f(history, 6, 3);
    std::vector<double> points = fitted;
    points.insert(points.end(), {8.8, 9.0, 9.5});
    f.Run(points, {0.3, 0.1, 0.05, 0.02}, TransformSpec{0.5, 0, 0}, 1, 6);
    EXPECT_NEAR(f.point[6], 29.16, 1e-12);
    EXPECT_NEAR(f.upper[6], 32.42157447842051, 1e-4);
    EXPECT_NEAR(f.lower[7], 26.93716379284226, 1e-4);
    const double stocks[] = {3.2615744784205063, 5.461407083039298, 7.46739558903046};
    for (int w = 0; w < 3; ++w) EXPECT_NEAR(f.stock[w], stocks[w], 1e-4) << w;
    EXPECT_EQ(f.sigma.bDeclined, 0);
    EXPECT_NEAR(f.sigma.pfCum[2], 0.6726812023536856, 1e-14);
    EXPECT_EQ(f.sigma.dPow, 0.5);
  }
  // Forecasts 9, 2.25, 2.25 with psi (0.3, -0.2): the transformed stocks fall (1.850, 1.603,
  // 1.502), so every stock becomes z r sqrt(w + 1) with r = sqrt(mean squared fitted error)
  // = 8.708219249651448, and the lead-time errors become r sqrt(w + 1).
  OriginFixture f(history, 6, 3);
  std::vector<double> points = fitted;
  points.insert(points.end(), {4, 1, 1});
  f.Run(points, {0.3, -0.2, 0, 0}, TransformSpec{0.5, 0, 0}, 1, 6);
  const double r = 8.708219249651448;
  for (int w = 0; w < 3; ++w) {
    EXPECT_NEAR(f.stock[w], kZ * r * std::sqrt(w + 1.0), 1e-4) << w;
    EXPECT_NEAR(f.sigma.pfCum[w], r * std::sqrt(w + 1.0), 1e-12) << w;
  }
  EXPECT_EQ(f.sigma.bDeclined, 1);
}

TEST(ForecastLimitsTest, RollingEvaluationOnlyOnHeldBackValues) {
  // nLen 3 with two held-back values; forecasts from origin 3 for three periods: only the
  // periods 3 and 4 have actual values and are scored, against the naive value y[2] = 11.
  OriginFixture f({10, 12, 11, 13, 12}, 3, 3);
  f.y.resize(5); // the held-back values end the history: a read past it is caught
  std::vector<rollstat> entries(2);
  f.Run({0, 11, 11, 12, 12.5, 13}, {1, 0, 0, 0}, TransformSpec{1.0, 0, 0}, 1, 3, entries.data(), 2);
  EXPECT_EQ(entries[0].nMad, 1);
  EXPECT_DOUBLE_EQ(entries[0].dMad, 1.0);
  EXPECT_DOUBLE_EQ(entries[0].dNaiveMape, 2.0 / 13.0);
  EXPECT_EQ(entries[1].nMad, 1);
  EXPECT_DOUBLE_EQ(entries[1].dMad, 0.5);

  std::vector<rollstat> untouched(1);
  OriginFixture g({10, 12, 11}, 3, 2);
  g.Run({0, 11, 11, 12, 12}, {1, 0, 0}, TransformSpec{1.0, 0, 0}, 1, 3, untouched.data(), 0);
  EXPECT_EQ(untouched[0].nMad, 0) << "a rolling count of 0 scores nothing";
}

TEST(ForecastLimitsTest, OutputsAreClippedToBoundsAndZero) {
  OriginFixture f({4, 3, 2, 1}, 4, 2);
  f.Run({0, 3, 2, 1, -1, 150}, {1, 0, 0}, TransformSpec{1.0, 0, 0}, 1, 4);
  EXPECT_EQ(f.point[4], 0.0) << "negative forecasts are raised to 0";
  EXPECT_GE(f.lower[4], 0.0);
  EXPECT_GE(f.upper[4], 0.0);

  ForecastBounds bounds{100.0, 5.0, 1, 0};
  f.context.pBounds = &bounds;
  f.Run({0, 3, 2, 1, -1, 150}, {1, 0, 0}, TransformSpec{1.0, 0, 0}, 1, 4);
  EXPECT_EQ(f.point[5], 100.0);
  EXPECT_GE(f.upper[5], 100.0);
  EXPECT_EQ(f.lower[5], 100.0) << "the lower limit never exceeds the clipped point";

  bounds.bUseMin = 1;
  f.context.settings.bNegative = 1;
  f.Run({0, 3, 2, 1, -1, 150}, {1, 0, 0}, TransformSpec{1.0, 0, 0}, 1, 4);
  EXPECT_EQ(f.point[4], 5.0);
  EXPECT_LT(f.lower[3], 0.0) << "negative values allowed: the fitted lower limit stays below 0";
}

TEST(ForecastLimitsTest, SigmaRecordTooSmallIsNotWritten) {
  OriginFixture f({10, 12, 11, 13}, 4, 3);
  f.sigma.Alloc(2); // fewer entries than the horizon
  f.sigma.dPow = 7.0;
  f.Run({0, 11, 11, 12, 12, 12, 12}, {1, 0, 0, 0}, TransformSpec{1.0, 0, 0}, 1, 4);
  EXPECT_EQ(f.sigma.dPow, 7.0);
  EXPECT_EQ(f.sigma.pfCum[1], 0.0);
  EXPECT_NEAR(f.stock[2], kZ * std::sqrt(3.0), kTolerance) << "stocks are still written";
}

} // namespace
} // namespace vantrel
