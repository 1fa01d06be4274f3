// Entry guards of the curve-fit and new-product entry points, the curve-fit fallback of the
// full forecast, the new-product origins and the t probabilities of single coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/series_fixture.h"
#include "vantrel/expert_record.h"
#include "vantrel/forecast_api.h"
#include "vantrel/new_product_api.h"
#include "vantrel/regression_api.h"
#include "vantrel/statistics_api.h"
#include "vantrel/status_codes.h"

namespace {

// Outputs start at -7; the history is padded with zeros to the outputs' length.
struct SeriesCase : vantrel::testing::CallerSeries {
  SeriesCase(std::vector<double> values, int nHorizon)
      : CallerSeries(std::move(values), nHorizon, 1,
                     {.fill = -7.0, .spare = nHorizon + 8, .stockLength = nHorizon}) {
    history.resize(point.size(), 0.0);
    Bind();
  }
};

TEST(CurveFitEntry, NonPositiveWeightFitsNothing) {
  SeriesCase c({3, 4, 5, 6, 7, 8}, 2);
  std::vector<double> weights{1, 1, -1, 1, 1, 1, 1, 1};
  c.series.pfWeight = weights.data();
  curvefitting curve;
  curve.iCurve = 1;
  EXPECT_EQ(DlkCurveFit(&c.series, &c.stats, &c.settings, &curve), VNT_INVALID_WEIGHT);
  for (double v : c.point) EXPECT_EQ(v, -7.0);
}

TEST(CurveFitEntry, ExponentialOnNonPositiveDataFallsBackToExpertSelection) {
  SeriesCase c({4, 0, 5, 3, 6, 2, 5, 4, 6, 3, 5, 4}, 3);
  c.settings.iModelFamily = 12;
  curvefitting curve;
  curve.iCurve = 3;
  EXPECT_EQ(DlkCurveFit(&c.series, &c.stats, &c.settings, &curve), VNT_CURVE_NEEDS_POSITIVE);

  SeriesCase full({4, 0, 5, 3, 6, 2, 5, 4, 6, 3, 5, 4}, 3);
  full.settings.iModelFamily = 12;
  curvefitting fullCurve;
  fullCurve.iCurve = 3;
  const int status = DlkForecast7(&full.series, &full.stats, &full.settings, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, &fullCurve, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(status, VNT_CURVE_NEEDS_POSITIVE);
  EXPECT_NE(full.settings.iModelFamily, 12);
  for (int t = 12; t < 15; ++t) EXPECT_GE(full.point[t], 0.0) << "period " << t;
}

TEST(NewProductEntry, RollingCountWithoutHistoryIsRejected) {
  SeriesCase c({}, 4);
  c.settings.iModelFamily = 17;
  BASSDIFF bass;
  int rollCount = 3;
  std::vector<rollstat> rolling(3);
  EXPECT_EQ(
      DlkForecastNewProduct(&c.series, &c.stats, &c.settings, nullptr, &bass, rolling.data(), &rollCount),
      VNT_TOO_FEW_FOR_METHOD);
  for (double v : c.point) EXPECT_EQ(v, -7.0);
}

TEST(NewProductEntry, BassWithGivenParametersForecastsTheCurve) {
  // p 0.03, q 0.38, m 1000: A = 30, B = 0.35, C = -0.00038; volumes follow
  // v_t = A + B Y_t + C Y_t^2 with Y_t the volume before t.
  std::vector<double> curve;
  double cumulative = 0.0;
  for (int t = 0; t < 12; ++t) {
    const double v = 30.0 + 0.35 * cumulative - 0.00038 * cumulative * cumulative;
    curve.push_back(v);
    cumulative += v;
  }
  SeriesCase c(std::vector<double>(curve.begin(), curve.begin() + 8), 4);
  c.settings.iModelFamily = 17;
  BASSDIFF bass;
  bass.bEstimate = 0;
  bass.dPInput = 0.03;
  bass.dQInput = 0.38;
  bass.dMInput = 1000.0;
  ASSERT_EQ(DlkForecastNewProduct(&c.series, &c.stats, &c.settings, nullptr, &bass, nullptr, nullptr),
            VNT_OK);
  for (int t = 8; t < 12; ++t) EXPECT_NEAR(c.point[t], curve[t], 1e-6) << "period " << t;
  // The exact fit leaves no error: the limits close on the point.
  EXPECT_NEAR(c.upper[9], c.point[9], 1e-6);
}

TEST(CoefficientStatistics, TProbabilitiesGuardZeroStandardErrors) {
  curvefitting curve;
  curve.nParms = 2;
  curve.dTheta[0] = 3.0;
  curve.dSigma[0] = 1.5;
  curve.dTheta[1] = 1.0;
  curve.dSigma[1] = 0.0;
  const double t2 = 4.0;
  EXPECT_DOUBLE_EQ(GetTStat(&curve, 0), 2.0);
  EXPECT_DOUBLE_EQ(GetTProb(&curve, 12, 0), cumf(&t2, 1, 10));
  const double zero = 0.0;
  EXPECT_DOUBLE_EQ(GetTProb(&curve, 12, 1), cumf(&zero, 1, 10));

  boxj arima;
  arima.p = 1;
  arima.bConst = 1;
  arima.a[0] = 0.6;
  arima.ea[0] = 0.3;
  arima.constant = 5.0;
  arima.econstant = 0.0;
  EXPECT_DOUBLE_EQ(GetTProbA(&arima, 20, 0), cumf(&t2, 1, 18));
  EXPECT_DOUBLE_EQ(GetTProbC(&arima, 20), cumf(&zero, 1, 18));
  // With 10 degrees of freedom P(|T| <= 2) = 0.9266 (two-sided t table value).
  EXPECT_NEAR(GetTProb(&curve, 12, 0), 0.92661, 1e-4);
}

} // namespace
