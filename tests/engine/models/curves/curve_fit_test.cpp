// Curve fitting: closed-form least squares for the line and the quadratic, parameter
// recovery for the exponential and the growth curve, the automatic choice and the statuses.
#include "engine/models/curves/curve_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vantrel/series_records.h"

namespace vantrel {
namespace {

struct CurveFixture {
  explicit CurveFixture(std::vector<double> y, int horizon = 4, int rolling = 0)
      : history(std::move(y)),
        n(static_cast<int>(history.size()) - rolling),
        point(n + horizon + 2 * rolling, -1.0),
        upper(point.size(), -1.0),
        lower(point.size(), -1.0),
        stock(horizon + 1, -1.0) {
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    settings.bNegative = 1;
    context.pStdStat = &stats;
    context.pSettings = &settings;
    context.settings.dUpperPercentile = 97.5;
    context.settings.dLowerPercentile = 2.5;
    context.settings.bNegative = 1;
    fit.history = history.data();
    fit.point = point.data();
    fit.upper = upper.data();
    fit.lower = lower.data();
    fit.stock = stock.data();
    fit.nLen = n;
    fit.end = n + horizon;
    fit.rollingCount = rolling;
    fit.transform = &transform;
  }
  int Fit(int curve) {
    record.iCurve = curve;
    return FitCurve(context, record, fit, weights);
  }

  std::vector<double> history;
  int n;
  std::vector<double> point, upper, lower, stock;
  TransformSpec transform; // the power 1
  const double* weights = nullptr;
  stdstat stats;
  settingsex settings;
  RunContext context;
  curvefitting record;
  FamilyFit fit;
};

TEST(CurveFitTest, LineIsOrdinaryLeastSquares) {
  // y = 1, 3, 2, 5 at t = 0..3: t mean 1.5, Stt = 5, Sty = 5.5, so b = 1.1, a = 2.75 - 1.65.
  CurveFixture f({1, 3, 2, 5});
  ASSERT_EQ(f.Fit(1), VNT_OK);
  EXPECT_EQ(f.record.nParms, 2);
  EXPECT_NEAR(f.record.dTheta[0], 1.1, 1e-12);
  EXPECT_NEAR(f.record.dTheta[1], 1.1, 1e-12);
  EXPECT_NEAR(f.point[5], 1.1 + 1.1 * 5, 1e-9); // forecast two periods ahead of the last value
  // Residuals -0.1, 0.8, -1.3, 0.6 (SSE 2.7); J'J = [[4, 6], [6, 14]] with inverse diagonal
  // 0.7 and 0.2; errors with divisor n: sqrt(2.7 / 4 * 0.7) and sqrt(2.7 / 4 * 0.2).
  EXPECT_NEAR(f.record.dSigma[0], std::sqrt(0.4725), 1e-9);
  EXPECT_NEAR(f.record.dSigma[1], std::sqrt(0.135), 1e-9);
}

TEST(CurveFitTest, QuadraticIsOrdinaryLeastSquares) {
  // y = 2, 1, 3, 3, 6 at t = 0..4. Normal equations (sums n 5, t 10, t^2 30, t^3 100,
  // t^4 354; y 15, ty 40, t^2 y 136) solved in exact fractions: a = 13/7, b = -5/7, c = 3/7.
  CurveFixture f({2, 1, 3, 3, 6});
  ASSERT_EQ(f.Fit(2), VNT_OK);
  EXPECT_NEAR(f.record.dTheta[0], 13.0 / 7.0, 1e-12);
  EXPECT_NEAR(f.record.dTheta[1], -5.0 / 7.0, 1e-12);
  EXPECT_NEAR(f.record.dTheta[2], 3.0 / 7.0, 1e-12);
}

TEST(CurveFitTest, PerfectFitHasZeroStandardErrors) {
  std::vector<double> y(8);
  for (int t = 0; t < 8; ++t) y[t] = 1 + 2 * t + 0.5 * t * t;
  CurveFixture f(y);
  ASSERT_EQ(f.Fit(2), VNT_OK);
  EXPECT_NEAR(f.record.dTheta[2], 0.5, 1e-10);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(f.record.dSigma[j], 0.0);
}

TEST(CurveFitTest, ExponentialRecoversItsParameters) {
  std::vector<double> y(20);
  for (int t = 0; t < 20; ++t) y[t] = std::exp(1.5 + 0.12 * t);
  CurveFixture f(y);
  ASSERT_EQ(f.Fit(3), VNT_OK);
  EXPECT_NEAR(f.record.dTheta[0], 1.5, 1e-3);
  EXPECT_NEAR(f.record.dTheta[1], 0.12, 1e-3);
}

TEST(CurveFitTest, GrowthCurveRecoversItsParametersAndKeepsCodesFiveAndSix) {
  std::vector<double> y(30);
  for (int t = 0; t < 30; ++t) y[t] = 100.0 / (1.0 + std::exp(-0.3 * (t - 12.0)));
  for (int code : {4, 5, 6}) {
    SCOPED_TRACE(code);
    CurveFixture f(y);
    ASSERT_EQ(f.Fit(code), VNT_OK);
    EXPECT_EQ(f.record.iCurve, code);
    EXPECT_EQ(f.record.nParms, 3);
    EXPECT_NEAR(f.record.dTheta[0], 100.0, 1e-3 * 100.0);
    EXPECT_NEAR(f.record.dTheta[1], 0.3, 1e-3);
    EXPECT_NEAR(f.record.dTheta[2], 12.0, 1e-3 * 12.0);
  }
}

TEST(CurveFitTest, GrowthCurveGuards) {
  const double theta[3] = {50.0, 1.0, 10.0};
  EXPECT_EQ(GrowthCurveValue(theta, 10.0 + 800.0), 50.0);
  EXPECT_EQ(GrowthCurveValue(theta, 10.0 - 800.0), 0.0);
  EXPECT_DOUBLE_EQ(GrowthCurveValue(theta, 10.0), 25.0);
}

TEST(CurveFitTest, AutomaticChoice) {
  struct Case {
    const char* name;
    std::vector<double> y;
    int chosen;
  };
  std::vector<double> line(24), exponential(24), withZero(24);
  for (int t = 0; t < 24; ++t) {
    line[t] = 10 + 3 * t + ((t * 7) % 5 - 2) * 0.5;
    exponential[t] = std::exp(0.5 + 0.15 * t);
    withZero[t] = std::exp(0.5 + 0.15 * t);
  }
  withZero[3] = 0.0;
  const std::vector<Case> cases = {{"noisy line", line, 1}, {"exponential", exponential, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurveFixture f(c.y);
    ASSERT_EQ(f.Fit(0), VNT_OK);
    EXPECT_EQ(f.record.iCurve, c.chosen);
  }
  CurveFixture f(withZero);
  ASSERT_EQ(f.Fit(0), VNT_OK);
  EXPECT_NE(f.record.iCurve, 3); // the exponential is not tried on a history with a zero
}

TEST(CurveFitTest, AutomaticChoiceKeepsTheLineWhenTheExponentialFailsOnTheWorkingScale) {
  // Positive history, log transform: the working series has negative values, so the
  // exponential cannot be fitted, but the line and the others still compete.
  std::vector<double> y(12);
  for (int t = 0; t < 12; ++t) y[t] = 0.2 + 0.05 * t;
  CurveFixture f(y);
  f.transform.dPower = 0.0;
  ASSERT_EQ(f.Fit(0), VNT_OK);
  EXPECT_NE(f.record.iCurve, 3);
  EXPECT_GT(f.record.nParms, 0);
}

TEST(CurveFitTest, Statuses) {
  CurveFixture shortOne({1, 2, 3});
  EXPECT_EQ(shortOne.Fit(1), VNT_TOO_FEW_FOR_MODEL);
  EXPECT_EQ(shortOne.point[0], -1.0); // outputs untouched
  EXPECT_EQ(shortOne.record.nParms, 0);

  CurveFixture negative({3, -1, 4, 5, 6});
  EXPECT_EQ(negative.Fit(3), VNT_CURVE_NEEDS_POSITIVE);
  EXPECT_EQ(negative.record.nParms, 0);

  CurveFixture weighted({3, 4, 5, 6, 7});
  std::vector<double> weights = {1, 1, 0, 1, 1, 1, 1, 1, 1};
  weighted.weights = weights.data();
  EXPECT_EQ(weighted.Fit(1), VNT_INVALID_WEIGHT);
  EXPECT_EQ(weighted.record.nParms, 0);
}

TEST(CurveFitTest, RollingOriginsScoreTheHeldOutValues) {
  std::vector<double> y(16);
  for (int t = 0; t < 16; ++t) y[t] = 5.0 + 2.0 * t;
  std::vector<rollstat> rolling(4);
  CurveFixture f(y, 4, 4);
  f.fit.rolling = rolling.data();
  ASSERT_EQ(f.Fit(1), VNT_OK);
  EXPECT_GT(rolling[0].nMad, 0);
  EXPECT_NEAR(rolling[0].dMad, 0.0, 1e-9); // a perfect line forecasts the holdout exactly
}

} // namespace
} // namespace vantrel
