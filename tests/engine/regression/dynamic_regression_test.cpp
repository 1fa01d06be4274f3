// The dynamic-regression core through DlkRegressionEx: least squares against hand-worked
// values, Cochrane-Orcutt on synthetic AR(1) errors, recursive forecasts, rolling origins,
// collinear regressors, weights and the outlier passes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "vantrel/regression_api.h"
#include "vantrel/status_codes.h"

namespace {

// A regression call: nBeta regressors, nRho error terms, columns of nLen + nHorizon values.
struct RegressionCase {
  RegressionCase(int nLen, int nHorizon, int nBeta, int nRho) : stride(nLen + nHorizon) {
    series.nLen = nLen;
    series.nHorizon = nHorizon;
    series.nPpc = 1;
    y.assign(nLen + 2 * nHorizon, 1.0);
    point.assign(stride + 2 * nHorizon, -7.0);
    upper = lower = point;
    stock.assign(nHorizon, -7.0);
    series.pfY = y.data();
    series.pfPoint = point.data();
    series.pfUpper = upper.data();
    series.pfLower = lower.data();
    series.pfStock = stock.data();
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    model.nBeta = nBeta;
    model.nRho = nRho;
    block.assign(static_cast<std::size_t>(stride) * (nBeta + nRho + 1), 0.0);
  }
  RegressionCase(const RegressionCase&) = delete; // the series points into this case's arrays
  RegressionCase& operator=(const RegressionCase&) = delete;
  double* Column(int c) { return block.data() + static_cast<std::size_t>(c) * stride; }
  // The dependent column (dPow 1) and the untransformed history together.
  void SetDependent(const std::vector<double>& values) {
    for (std::size_t t = 0; t < values.size() && static_cast<int>(t) < stride; ++t) {
      Column(0)[t] = values[t];
      if (t < y.size()) y[t] = values[t];
    }
  }
  int Run(int* rollCount = nullptr, rollstat* rolling = nullptr) {
    return DlkRegressionEx(&series, &stats, &settings, &model, block.data(), rollCount, rolling);
  }

  int stride;
  tseries series;
  stdstat stats;
  settingsex settings;
  dreg model;
  std::vector<double> y, point, upper, lower, stock, block;
};

TEST(DynamicRegression, PlainLeastSquaresMatchesClosedForm) {
  // y = 1, 3, 2, 5, 4 on t = 0..4: slope Sxy/Sxx = 8/10, intercept 3 - 0.8 * 2 = 1.4.
  RegressionCase c(5, 2, 2, 0);
  c.SetDependent({1, 3, 2, 5, 4});
  for (int t = 0; t < 7; ++t) {
    c.Column(1)[t] = 1.0;
    c.Column(2)[t] = t;
  }
  ASSERT_EQ(c.Run(), VNT_OK);
  EXPECT_NEAR(c.model.dBeta[0], 1.4, 1e-12);
  EXPECT_NEAR(c.model.dBeta[1], 0.8, 1e-12);
  // Fitted values from period 0 and forecasts from the horizon regressors.
  EXPECT_NEAR(c.point[0], 1.4, 1e-12);
  EXPECT_NEAR(c.point[4], 4.6, 1e-12);
  EXPECT_NEAR(c.point[5], 5.4, 1e-12);
  EXPECT_NEAR(c.point[6], 6.2, 1e-12);
  // Residuals -0.4, 0.8, -1, 1.2, -0.6: SSE 3.6, sigma sqrt(3.6 / 3); se(slope) = sigma / sqrt(10).
  EXPECT_NEAR(c.stats.sigma, std::sqrt(1.2), 1e-9);
  EXPECT_NEAR(c.model.dSigBeta[1], std::sqrt(1.2 / 10.0), 1e-9);
  EXPECT_NEAR(c.model.dSigBeta[0], std::sqrt(1.2 * (1.0 / 5.0 + 4.0 / 10.0)), 1e-9);
  EXPECT_GT(c.upper[5], c.point[5]);
  EXPECT_LT(c.lower[5], c.point[5]);
}

TEST(DynamicRegression, CochraneOrcuttRecoversArOneError) {
  // y = 2 + 0.5 x + u, u_t = 0.6 u_(t-1) + e_t with standard normal e (fixed seed).
  const int n = 600;
  RegressionCase c(n, 1, 2, 1);
  c.model.iLagRho[0] = 1;
  std::mt19937 generator(20241);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<double> y(n + 1);
  double u = 0.0;
  for (int t = 0; t <= n; ++t) {
    const double x = 10.0 + 5.0 * std::sin(0.3 * t) + noise(generator);
    u = 0.6 * u + noise(generator);
    c.Column(1)[t] = 1.0;
    c.Column(2)[t] = x;
    y[t] = 2.0 + 0.5 * x + u;
  }
  c.settings.dPow = 1.0;
  c.SetDependent(y);
  ASSERT_EQ(c.Run(), VNT_OK);
  EXPECT_NEAR(c.model.dRho[0], 0.6, 0.07);
  EXPECT_NEAR(c.model.dBeta[1], 0.5, 0.05);
  EXPECT_GT(c.model.dSigRho[0], 0.0);
  EXPECT_LT(c.model.dSigRho[0], 0.1);
  // The first L = 1 fitted value and both limits are the actual value.
  EXPECT_DOUBLE_EQ(c.point[0], y[0]);
  EXPECT_DOUBLE_EQ(c.upper[0], y[0]);
  EXPECT_DOUBLE_EQ(c.lower[0], y[0]);
}

TEST(DynamicRegression, CollinearRegressorsLeaveOutputsUnchanged) {
  RegressionCase c(6, 2, 2, 0);
  c.SetDependent({1, 2, 4, 3, 5, 6});
  for (int t = 0; t < 8; ++t) {
    c.Column(1)[t] = t;
    c.Column(2)[t] = 2.0 * t;
  }
  c.stats.sigma = 123.0;
  EXPECT_EQ(c.Run(), VNT_NOT_POSITIVE_DEFINITE);
  EXPECT_EQ(c.stats.sigma, 123.0);
  for (double v : c.point) EXPECT_EQ(v, -7.0);
  for (double v : c.stock) EXPECT_EQ(v, -7.0);
}

// y_t = 1 + 0.5 y_(t-1) exactly, from y_(-1) = -2; the lag column's horizon values are junk
// that the forecasts must not read.
constexpr int kLagLen = 8;
constexpr int kLagHorizon = 3;

void FillLaggedDependent(RegressionCase& c) {
  const int nLen = kLagLen;
  const int nHorizon = kLagHorizon;
  std::vector<double> y(nLen + nHorizon);
  double previous = -2.0;
  for (int t = 0; t < nLen + nHorizon; ++t) {
    y[t] = 1.0 + 0.5 * previous;
    c.Column(1)[t] = 1.0;
    c.Column(2)[t] = t < nLen ? previous : 999.0;
    previous = y[t];
  }
  c.SetDependent(y);
  c.model.bEndo[1] = 1;
  c.model.iEndoLag[1] = 1;
}

TEST(DynamicRegression, LaggedDependentForecastsRecursively) {
  RegressionCase c(kLagLen, kLagHorizon, 2, 0);
  FillLaggedDependent(c);
  ASSERT_EQ(c.Run(), VNT_OK);
  EXPECT_NEAR(c.model.dBeta[0], 1.0, 1e-9);
  EXPECT_NEAR(c.model.dBeta[1], 0.5, 1e-9);
  double expected = c.Column(0)[7];
  for (int t = 8; t < 11; ++t) {
    expected = 1.0 + 0.5 * expected;
    EXPECT_NEAR(c.point[t], expected, 1e-9) << "period " << t;
  }
}

TEST(DynamicRegression, RollingOriginsEndWithTheLastOrigin) {
  RegressionCase withRolling(kLagLen, kLagHorizon, 2, 0);
  FillLaggedDependent(withRolling);
  // The rolling origins read the appended actual values of the lag column.
  for (int t = 8; t < 11; ++t) withRolling.Column(2)[t] = withRolling.Column(0)[t - 1];
  int rollCount = 3;
  std::vector<rollstat> rolling(3);
  ASSERT_EQ(withRolling.Run(&rollCount, rolling.data()), VNT_OK);
  // Lead 1 is evaluated from three origins, lead 2 from two, lead 3 from one.
  EXPECT_EQ(rolling[0].nMad, 3);
  EXPECT_EQ(rolling[1].nMad, 2);
  EXPECT_EQ(rolling[2].nMad, 1);
  RegressionCase plain(kLagLen, kLagHorizon, 2, 0);
  FillLaggedDependent(plain);
  ASSERT_EQ(plain.Run(), VNT_OK);
  for (int t = 0; t < 11; ++t) EXPECT_NEAR(withRolling.point[t], plain.point[t], 1e-9) << "period " << t;
}

TEST(DynamicRegression, ElasticitiesAndStandardisedCoefficients) {
  RegressionCase c(5, 2, 2, 0);
  c.SetDependent({1, 3, 2, 5, 4});
  for (int t = 0; t < 7; ++t) {
    c.Column(1)[t] = 1.0;
    c.Column(2)[t] = t;
  }
  ASSERT_EQ(c.Run(), VNT_OK);
  // The constant has no spread: 0 x 0 / sd(y); the slope 0.8 sd(t) / sd(y) = 0.8 sqrt(2.5 / 2.5).
  EXPECT_NEAR(c.model.adStdCoeffBeta[0], 0.0, 1e-12);
  EXPECT_NEAR(c.model.adStdCoeffBeta[1], 0.8, 1e-12);
  // At the first forecast period x = 5 and the forecast 5.4; at the means x 2 and fitted 3.
  EXPECT_NEAR(c.model.adElastBeta[1], 0.8 * 5.0 / 5.4, 1e-12);
  EXPECT_NEAR(c.model.adElastMeanBeta[1], 0.8 * 2.0 / 3.0, 1e-12);
  EXPECT_EQ(DlkGetElastRho(&c.model, 0), -1.0);
  EXPECT_EQ(DlkGetNormErrorRho(&c.model, 3), -1.0);
}

TEST(DynamicRegression, NonPositiveWeightIsRejected) {
  RegressionCase c(5, 1, 1, 0);
  c.SetDependent({1, 2, 3, 4, 5});
  for (int t = 0; t < 6; ++t) c.Column(1)[t] = 1.0;
  std::vector<double> weights{1, 1, -1, 1, 1, 1};
  c.series.pfWeight = weights.data();
  EXPECT_EQ(c.Run(), VNT_INVALID_WEIGHT);
  for (double v : c.point) EXPECT_EQ(v, -7.0);
  EXPECT_EQ(c.Column(0)[0], 1.0);
}

// A level series with one spike at period 5, fitted by a constant; outlier passes on.
struct SpikeCase : RegressionCase {
  explicit SpikeCase(int logic) : RegressionCase(12, 2, 1, 0), corrected(12, 0.0) { Fill(*this, logic); }
  static void Fill(SpikeCase& c, int logic) {
    c.SetDependent({10, 11, 9, 10, 11, 40, 10, 9, 11, 10, 10, 11});
    for (int t = 0; t < 14; ++t) c.Column(1)[t] = 1.0;
    c.settings.eLogic = logic;
    c.settings.nMaxIterations = 3;
    c.settings.dSigmaThreshold = 2.0;
    c.settings.nDisableCorrForFinal = -1;
    c.series.pfYCorrected = c.corrected.data();
    c.stats.AllocOutliers(3);
  }
  std::vector<double> corrected;
};

TEST(DynamicRegression, OutlierDetectionPutsTheDependentBack) {
  SpikeCase c(1);
  const std::vector<double> before(c.Column(0), c.Column(0) + 14);
  ASSERT_EQ(c.Run(), VNT_OK);
  EXPECT_GE(c.stats.nIterations, 1);
  EXPECT_EQ(c.stats.pOutliers[0].nOffset, 5);
  for (int t = 0; t < 14; ++t) EXPECT_EQ(c.Column(0)[t], before[t]) << "period " << t;
  // The final run fits the uncorrected data: the constant is the plain mean.
  EXPECT_NEAR(c.model.dBeta[0], 152.0 / 12.0, 1e-9);
}

TEST(DynamicRegression, OutlierCorrectionKeepsCorrectedValues) {
  SpikeCase c(2);
  ASSERT_EQ(c.Run(), VNT_OK);
  // The first pass fits the mean 152 / 12 and replaces the spike by it.
  EXPECT_NEAR(c.stats.pOutliers[0].dCorrected, 152.0 / 12.0, 1e-9);
  EXPECT_NE(c.Column(0)[5], 40.0);
  EXPECT_EQ(c.Column(0)[5], c.corrected[5]);
  EXPECT_EQ(c.series.pfY, c.y.data());
}

TEST(DynamicRegression, WeightsDivideTheDependentOnceAcrossPasses) {
  SpikeCase c(1);
  std::vector<double> weights(14, 2.0);
  c.series.pfWeight = weights.data();
  const std::vector<double> before(c.Column(0), c.Column(0) + 12);
  ASSERT_EQ(c.Run(), VNT_OK);
  ASSERT_GE(c.stats.nIterations, 1);
  for (int t = 0; t < 12; ++t) EXPECT_EQ(c.Column(0)[t], before[t] / 2.0) << "period " << t;
  // Fitted on the divided scale, multiplied back: the constant is half the mean.
  EXPECT_NEAR(c.model.dBeta[0], 152.0 / 24.0, 1e-9);
  EXPECT_NEAR(c.point[0], 152.0 / 12.0, 1e-9);
}

} // namespace
