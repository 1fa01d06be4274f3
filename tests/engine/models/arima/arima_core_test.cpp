#include "engine/models/arima/arima_core.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/run_context.h"
#include "engine/stats/numeric_limits.h"

namespace vantrel {
namespace {

class ArimaCoreTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSharedRunContext(context); }
  RunContext context;
};

TEST_F(ArimaCoreTest, PredictionExpandsTheSeasonalProducts) {
  // ARIMA(1,0,1)(1,0,1)4; the expanded equation written out by hand:
  // c + a1 w1 + sa1 w4 - a1 sa1 w5 - b1 e1 - sb1 e4 + b1 sb1 e5 (w_k = w_(t-k)).
  boxj model;
  model.p = model.q = model.sp = model.sq = 1;
  model.a[0] = 0.5;
  model.sa[0] = 0.3;
  model.b[0] = 0.4;
  model.sb[0] = 0.6;
  model.constant = 0.25;
  const double V[] = {1.0, 2.0, 3.0, 4.0, 5.0};   // w_(t-1) .. w_(t-5)
  const double E[] = {0.1, -0.2, 0.3, -0.4, 0.5}; // e_(t-1) .. e_(t-5)
  const double expected =
      0.25 + 0.5 * 1.0 + 0.3 * 4.0 - 0.5 * 0.3 * 5.0 - 0.4 * 0.1 - 0.6 * -0.4 + 0.4 * 0.6 * 0.5;
  EXPECT_NEAR(PredictArimaStep(V, E, model, 4), expected, 1e-15);
  EXPECT_EQ(ArimaArSpan(model, 4), 5);
  EXPECT_EQ(ArimaMaSpan(model, 4), 5);
  EXPECT_EQ(DefaultBackcastWindow(model, 4), 47);
}

TEST_F(ArimaCoreTest, PushShiftsOnlyTheSpans) {
  double V[] = {1, 2, 3, 9};
  double E[] = {5, 9};
  PushArimaState(V, E, 3, 1, 7.0, 4.0);
  EXPECT_EQ(std::vector<double>(V, V + 4), (std::vector<double>{7, 1, 2, 9}));
  EXPECT_EQ(std::vector<double>(E, E + 2), (std::vector<double>{4, 9}));
  PushArimaState(V, E, 0, 0, 8.0, 8.0);
  EXPECT_EQ(V[0], 7.0);
  EXPECT_EQ(E[0], 4.0);
}

TEST_F(ArimaCoreTest, ConstantOnlyModelSumsDeviationsFromTheConstant) {
  boxj model;
  model.constant = 0.5;
  const std::vector<double> w = {99.0, 1.0, -2.0, 3.5, 0.5, 4.0};
  std::vector<double> predictions(w.size(), -1.0);
  std::vector<double> residuals(w.size(), -1.0);
  std::vector<double> presample(37, -1.0);
  const double S = ArimaSumOfSquares(context, w.data(), 1, 6, model, predictions.data(), residuals.data(),
                                     presample.data(), 12);
  // 0.25 + 6.25 + 9 + 0 + 12.25, every pre-sample residual exactly 0.
  EXPECT_DOUBLE_EQ(S, 27.75);
  for (double e : presample) EXPECT_EQ(e, 0.0);
  for (int t = 1; t < 6; ++t) {
    EXPECT_EQ(predictions[t], 0.5);
    EXPECT_EQ(residuals[t], w[t] - 0.5);
  }
  EXPECT_EQ(predictions[0], -1.0); // before start nothing is written
  EXPECT_EQ(GetStatus(context), VNT_OK);
}

TEST_F(ArimaCoreTest, Ar1MatchesAStepByStepBackcast) {
  // AR(1), window T = 38. Back-forecasts: v_0 = c + a w_0, v_j = c + a v_(j-1). Forward over
  // the pre-sample times: the earliest (v_37) has no residual, then v_j - c - a v_(j+1);
  // in the sample w_0 - c - a v_0 and w_t - c - a w_(t-1).
  const double a = 0.6;
  const double c = 0.2;
  const std::vector<double> w = {1.3, -0.4, 0.9, 2.2, -1.5, 0.7, 0.1};
  const int T = 38;
  std::vector<double> v(T);
  v[0] = c + a * w[0];
  for (int j = 1; j < T; ++j) v[j] = c + a * v[j - 1];
  std::vector<double> expectedPresample(T, 0.0); // time order: earliest first
  double expected = 0.0;
  for (int j = T - 2; j >= 0; --j) {
    const double e = v[j] - c - a * v[j + 1];
    expectedPresample[T - 1 - j] = e;
    expected += e * e;
  }
  expected += std::pow(w[0] - c - a * v[0], 2);
  for (std::size_t t = 1; t < w.size(); ++t) expected += std::pow(w[t] - c - a * w[t - 1], 2);

  boxj model;
  model.p = 1;
  model.a[0] = a;
  model.constant = c;
  std::vector<double> presample(T, -1.0);
  const double S = ArimaSumOfSquares(context, w.data(), 0, static_cast<int>(w.size()), model, nullptr,
                                     nullptr, presample.data(), 1);
  EXPECT_NEAR(S, expected, 1e-12);
  for (int j = 0; j < T; ++j) EXPECT_NEAR(presample[j], expectedPresample[j], 1e-14) << j;
}

TEST_F(ArimaCoreTest, Ma1MatchesAStepByStepBackcast) {
  // MA(1) w_t = c + e_t - b e_(t-1). Backward: r_(n-1) = w_(n-1) - c, r_t = w_t - c + b r_(t+1).
  // The one non-zero pre-sample residual is E0 = -b r_0; forward e_0 = w_0 - c + b E0,
  // e_t = w_t - c + b e_(t-1).
  const double b = 0.5;
  const double c = 0.1;
  const std::vector<double> w = {1.2, -0.5, 0.8, 2.0, -1.1, 0.3};
  const int n = static_cast<int>(w.size());
  double r = w[n - 1] - c;
  for (int t = n - 2; t >= 0; --t) r = w[t] - c + b * r;
  const double E0 = -b * r;
  double expected = E0 * E0;
  double previous = E0;
  std::vector<double> expectedResiduals;
  for (int t = 0; t < n; ++t) {
    previous = w[t] - c + b * previous;
    expectedResiduals.push_back(previous);
    expected += previous * previous;
  }
  boxj model;
  model.q = 1;
  model.b[0] = b;
  model.constant = c;
  std::vector<double> residuals(n);
  std::vector<double> presample(38);
  const double S =
      ArimaSumOfSquares(context, w.data(), 0, n, model, nullptr, residuals.data(), presample.data(), 1);
  EXPECT_NEAR(S, expected, 1e-12);
  for (int t = 0; t < n; ++t) EXPECT_NEAR(residuals[t], expectedResiduals[t], 1e-12) << t;
  EXPECT_NEAR(presample[37], E0, 1e-12); // the latest pre-sample time comes last
  for (int j = 0; j < 37; ++j) EXPECT_EQ(presample[j], 0.0) << j;
}

TEST_F(ArimaCoreTest, StretchShorterThanTheArSpanTakesEarlierPointsAsZero) {
  // AR(2) on two points: no backward pass, the back-forecasts come from the two points alone.
  boxj model;
  model.p = 2;
  model.a[0] = 0.5;
  model.a[1] = 0.2;
  const std::vector<double> w = {7.0, 1.0, 2.0};
  const double S = ArimaSumOfSquares(context, w.data(), 1, 3, model, nullptr, nullptr, nullptr, 1);
  // Reversed state (w_1, w_2): v_0 = 0.5 1 + 0.2 2 = 0.9, v_1 = 0.5 0.9 + 0.2 1 = 0.65, then
  // v_j = 0.5 v_(j-1) + 0.2 v_(j-2) over T = 39 times. Forward: the two earliest have no
  // residual, then v_j - 0.5 v_(j+1) - 0.2 v_(j+2); e_1 = 1 - (0.5 0.9 + 0.2 0.65),
  // e_2 = 2 - (0.5 1 + 0.2 0.9). w_0 (7) is not part of the stretch.
  const int T = 39;
  std::vector<double> v(T);
  v[0] = 0.9;
  v[1] = 0.65;
  for (int j = 2; j < T; ++j) v[j] = 0.5 * v[j - 1] + 0.2 * v[j - 2];
  double expected = 0.0;
  for (int j = T - 3; j >= 0; --j) expected += std::pow(v[j] - 0.5 * v[j + 1] - 0.2 * v[j + 2], 2);
  expected += std::pow(1.0 - (0.45 + 0.13), 2) + std::pow(2.0 - (0.5 + 0.18), 2);
  EXPECT_NEAR(S, expected, 1e-12);
}

TEST_F(ArimaCoreTest, SumOfSquaresShrinksTheModelInPlace) {
  boxj model;
  model.p = 1;
  model.a[0] = 1.5;
  model.q = 1;
  model.b[0] = 0.3;
  const std::vector<double> w = {1, 2, 3, 2, 1, 2, 3};
  ASSERT_NE(ArimaSumOfSquares(context, w.data(), 0, 7, model, nullptr, nullptr, nullptr, 1), kNumericFailure);
  EXPECT_NEAR(model.a[0], 1.5 * std::pow(0.9, 4), 1e-15); // 1.215, 1.0935, 0.98415
  EXPECT_EQ(model.b[0], 0.3);

  model.b[0] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ArimaSumOfSquares(context, w.data(), 0, 7, model, nullptr, nullptr, nullptr, 1), kNumericFailure);
  EXPECT_EQ(GetStatus(context), VNT_AR_NOT_STATIONARY);
}

TEST_F(ArimaCoreTest, ShrinkToStationaryCases) {
  struct Case {
    std::vector<double> in;
    int result;
    std::vector<double> out;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {{0.5, 0.2}, 0, {0.5, 0.2}}, {{1.2}, 0, {1.2 * 0.9 * 0.9}}, // 1.08 still fails, 0.972 passes
      {{-1.0}, 0, {-0.9}},         {{1e300}, 0, {}}, // far outside: many rounds, still ends stationary
      {{0.3, inf}, 1, {0.3, inf}}, {{}, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<double> values = c.in;
    EXPECT_EQ(ShrinkToStationary(values.data(), static_cast<int>(values.size())), c.result);
    if (!c.out.empty()) {
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (std::isinf(c.out[i])) {
          EXPECT_EQ(values[i], c.out[i]);
        } else {
          EXPECT_NEAR(values[i], c.out[i], 1e-15);
        }
      }
    } else if (!values.empty()) {
      EXPECT_LT(std::fabs(values[0]), 1.0);
    }
  }
}

TEST_F(ArimaCoreTest, ParameterVectorOrderAndClearing) {
  boxj model;
  model.p = 2;
  model.q = 1;
  model.sp = 1;
  model.sq = 1;
  model.bConst = 1;
  model.a[0] = 1;
  model.a[1] = 2;
  model.b[0] = 3;
  model.sa[0] = 4;
  model.sb[0] = 5;
  model.constant = 6;
  model.ea[0] = model.esb[8] = 7;
  double beta[6] = {};
  ASSERT_EQ(ArimaParameterCount(model), 6);
  ASSERT_EQ(PackArimaParameters(model, beta), 6);
  EXPECT_EQ(std::vector<double>(beta, beta + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  const double changed[] = {-1, -2, -3, -4, -5, -6};
  UnpackArimaParameters(changed, model);
  EXPECT_EQ(model.a[1], -2);
  EXPECT_EQ(model.sb[0], -5);
  EXPECT_EQ(model.constant, -6);

  ClearArimaCoefficients(model);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(model.a[i] + model.b[i] + model.sa[i] + model.sb[i], 0.0);
    EXPECT_EQ(model.ea[i] + model.esb[i], 0.0);
  }
  EXPECT_EQ(model.constant, -6);
  EXPECT_EQ(model.p, 2);
  EXPECT_EQ(model.bConst, 1);
}

} // namespace
} // namespace vantrel
