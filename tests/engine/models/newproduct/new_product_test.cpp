// New-product models: Bass diffusion with given and estimated coefficients, and the
// forecast by analogy with its scaling rules and the analog extension.
#include "engine/models/newproduct/new_product.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

constexpr double kGuard = -12345.0;

// A series whose output arrays are L values long, followed by guard values that no fit may
// overwrite.
struct ProductFixture {
  ProductFixture(std::vector<double> history, int horizon, std::vector<double> analogValues = {})
      : y(std::move(history)), analog(std::move(analogValues)) {
    series.nLen = static_cast<int>(y.size());
    series.nHorizon = horizon;
    series.nPpc = 1;
    series.nPpy = 1;
    L = series.GetArrayLength(0);
    for (auto* a : {&point, &upper, &lower}) a->assign(L + 8, kGuard);
    series.pfY = y.data();
    series.pfPoint = point.data();
    series.pfUpper = upper.data();
    series.pfLower = lower.data();
    series.pfAnalog = analog.empty() ? nullptr : analog.data();
    context.pSeries = &series;
    context.pSettings = &settings;
  }
  ~ProductFixture() { series = tseries(); }
  bool GuardsIntact() const {
    for (const auto* a : {&point, &upper, &lower}) {
      for (int i = L; i < L + 8; ++i) {
        if ((*a)[i] != kGuard) return false;
      }
    }
    return true;
  }
  // Without a forecaster, a fall back to expert selection would fail the test loudly.
  int Analogy(BYANLG& model, const ExpertForecaster& forecaster = nullptr) {
    const int n = series.nLen;
    return FitByAnalogy(context, series, settings, model, y.data(), 0, n, n + series.nHorizon, forecaster);
  }

  std::vector<double> y, analog, point, upper, lower;
  int L = 0;
  tseries series;
  settingsex settings;
  RunContext context;
};

BASSDIFF Given(double p, double q, double m) {
  BASSDIFF model;
  model.bEstimate = 0;
  model.dPInput = p;
  model.dQInput = q;
  model.dMInput = m;
  return model;
}

TEST(BassDiffusionTest, GivenCoefficientsWorkedExample) {
  ProductFixture f({}, 6);
  BASSDIFF model = Given(0.03, 0.38, 1000.0);
  ASSERT_EQ(FitBassDiffusion(f.context, f.series, f.settings, model, f.y.data(), 0, 0, 6), VNT_OK);
  EXPECT_EQ(model.bFitted, 1);
  EXPECT_DOUBLE_EQ(model.dA, 30.0);
  EXPECT_DOUBLE_EQ(model.dB, 0.35);
  EXPECT_DOUBLE_EQ(model.dC, -0.00038);
  EXPECT_DOUBLE_EQ(f.point[0], 30.0);
  EXPECT_NEAR(f.point[1], 40.158, 1e-12); // 30 + 0.35 * 30 - 0.00038 * 900
  EXPECT_TRUE(f.GuardsIntact());
}

TEST(BassDiffusionTest, PureInnovationIsAValidModel) {
  ProductFixture f({}, 4);
  BASSDIFF model = Given(0.03, 0.0, 1000.0);
  ASSERT_EQ(FitBassDiffusion(f.context, f.series, f.settings, model, f.y.data(), 0, 0, 4), VNT_OK);
  EXPECT_EQ(model.bFitted, 1);
  EXPECT_DOUBLE_EQ(f.point[0], 30.0);
  EXPECT_DOUBLE_EQ(f.point[1], 0.03 * 970.0); // p (m - Y)
}

TEST(BassDiffusionTest, NoMarketPotentialIsAFailure) {
  ProductFixture f({}, 4);
  BASSDIFF model = Given(0.03, 0.38, 0.0);
  EXPECT_EQ(FitBassDiffusion(f.context, f.series, f.settings, model, f.y.data(), 0, 0, 4),
            VNT_TOO_FEW_FOR_MODEL);
  EXPECT_EQ(model.bFitted, 0);
  EXPECT_EQ(f.point[0], 0.0);

  // Doubling volumes: y = Y + 1 exactly, so C = 0 and no market potential exists.
  ProductFixture g({1, 2, 4, 8, 16, 32}, 3);
  BASSDIFF estimated;
  estimated.bEstimate = 1;
  EXPECT_EQ(FitBassDiffusion(g.context, g.series, g.settings, estimated, g.y.data(), 0, 6, 9),
            VNT_TOO_FEW_FOR_MODEL);
  EXPECT_EQ(estimated.bFitted, 0);
  EXPECT_EQ(g.point[8], 0.0);
}

TEST(BassDiffusionTest, EstimateRecoversTheCoefficientsOfAnExactCurve) {
  std::vector<double> y(10);
  double cumulative = 0.0;
  for (double& v : y) {
    v = 30.0 + 0.35 * cumulative - 0.00038 * cumulative * cumulative;
    cumulative += v;
  }
  ProductFixture f(y, 4);
  BASSDIFF model;
  model.bEstimate = 1;
  ASSERT_EQ(FitBassDiffusion(f.context, f.series, f.settings, model, f.y.data(), 0, 10, 14), VNT_OK);
  EXPECT_NEAR(model.dP, 0.03, 1e-8);
  EXPECT_NEAR(model.dQ, 0.38, 1e-8);
  EXPECT_NEAR(model.dM, 1000.0, 1e-5);
  EXPECT_NEAR(model.dMInput, 1000.0, 1e-5);
  EXPECT_NEAR(f.point[9], y[9], 1e-8);
}

TEST(BassDiffusionTest, TooShortToEstimateWritesNothing) {
  ProductFixture f({5, 8, 9, 7}, 2);
  BASSDIFF model;
  model.bEstimate = 1;
  EXPECT_EQ(FitBassDiffusion(f.context, f.series, f.settings, model, f.y.data(), 0, 4, 6),
            VNT_TOO_FEW_FOR_MODEL);
  EXPECT_EQ(f.point[0], kGuard);
}

TEST(ByAnalogyTest, ScalingTable) {
  struct Case {
    const char* name;
    int offset;
    double total;
    int periods;
    std::vector<double> expected; // pfPoint over history (4) and horizon (4)
  };
  // History 10, 20, 30, 40; analog 1, 2, 3, 4, 5, 6 (sum 21).
  const std::vector<Case> cases = {
      // The forecast repeats the analog: scale = the analog's own volume over the horizon.
      {"offset 0, no total", 0, kNotAvailable, 0, {10, 20, 30, 40, 1, 2, 3, 4}},
      // Overlap of 3: the scale makes the analog's first three values sum to 20 + 30 + 40.
      // Window: periods 1..7 hold all six analog values (sum 21), overlap 1 + 2 + 3 = 6, so
      // the scale is 90 / (6 / 21) and every analog value is multiplied by 15.
      {"offset -3, no total", -3, kNotAvailable, 0, {10, 15, 30, 45, 60, 75, 90, 0}},
      {"offset 0, total 100", 0, 100.0, 0, {10, 20, 30, 40, 10, 20, 30, 40}},
      // The total covers the first 2 analog periods (sum 3); later ones keep the scale.
      {"two periods, total 30", 0, 30.0, 2, {10, 20, 30, 40, 10, 20, 30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProductFixture f({10, 20, 30, 40}, 4, {1, 2, 3, 4, 5, 6});
    BYANLG model;
    model.nOffset = c.offset;
    model.dTotal = c.total;
    model.nPeriods = c.periods;
    model.nAnalogLen = 6;
    ASSERT_EQ(f.Analogy(model), VNT_OK);
    EXPECT_EQ(model.bFitted, 1);
    for (int t = 0; t < 8; ++t) EXPECT_NEAR(f.point[t], c.expected[t], 1e-9) << "t " << t;
    EXPECT_TRUE(f.GuardsIntact());
  }
}

TEST(ByAnalogyTest, MissingAnalogOrVolumeIsAFailure) {
  ProductFixture none({1, 2, 3}, 2);
  BYANLG model;
  model.nAnalogLen = 3;
  EXPECT_EQ(none.Analogy(model), VNT_TOO_FEW_FOR_MODEL);
  ProductFixture zero({1, 2, 3}, 2, {0, 0, 0});
  EXPECT_EQ(zero.Analogy(model), VNT_TOO_FEW_FOR_MODEL);
  EXPECT_EQ(zero.point[0], kGuard);
}

TEST(ByAnalogyTest, ExtensionForecastsTheShortAnalogAndNeverWritesPastTheArrays) {
  // History 4, horizon 6, analog of 6 values (nLen <= A < nLen + H): the first pass would
  // reach T + offset + A = 4 + 4 + 6 = 14 > L = 10 without the bound.
  ProductFixture f({10, 20, 30, 40}, 6, {1, 2, 3, 4, 5, 6});
  BYANLG model;
  model.bExtendAnalog = 1;
  model.nOffset = 4;
  model.nAnalogLen = 6;
  model.nPeriods = 10;
  model.dTotal = kNotAvailable;
  std::vector<double> seen;
  const ExpertForecaster flat = [&seen](tseries& s, settingsex&) {
    seen.assign(s.pfY, s.pfY + s.nLen);
    for (int t = s.nLen; t < s.nLen + s.nHorizon; ++t) s.pfPoint[t] = 7.0;
    return static_cast<int>(VNT_OK);
  };
  ASSERT_EQ(f.Analogy(model, flat), VNT_OK);
  EXPECT_TRUE(f.GuardsIntact());
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(f.settings.iModelFamily, 16);
  EXPECT_EQ(model.nAnalogLen, 6);
  EXPECT_EQ(model.nPeriods, 10);
  EXPECT_EQ(model.bFitted, 1);
}

TEST(ByAnalogyTest, ExtensionWithoutPeriodsEndsWithoutAnAnalog) {
  ProductFixture f({10, 20, 30, 40}, 6, {1, 2, 3, 4, 5, 6});
  BYANLG model;
  model.bExtendAnalog = 1;
  model.nAnalogLen = 6;
  model.nPeriods = 0;
  model.dTotal = kNotAvailable;
  const ExpertForecaster flat = [](tseries&, settingsex&) { return static_cast<int>(VNT_OK); };
  EXPECT_EQ(f.Analogy(model, flat), VNT_TOO_FEW_FOR_MODEL);
  EXPECT_EQ(model.bFitted, 0);
}

} // namespace
} // namespace vantrel
