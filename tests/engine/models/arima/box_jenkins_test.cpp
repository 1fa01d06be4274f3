/*
 * Checks ARIMA forecasting and fitting against results worked out apart from the engine. One test
 * hands known coefficients straight to the forecaster and compares points, limits and residuals
 * with a recursion written out in the test. The others go through a shared helper into the full
 * fit, covering simulated series with known coefficients, an evaluate-only run, and input that is
 * too short or degenerate. The fixture supplies a freshly initialised context to each test, and
 * the horizon in its settings has to agree with the horizon used to size the output buffers.
 */
#include "engine/models/arima/box_jenkins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/models/arima/arima_forecast.h"
#include "engine/run_context.h"
#include "tests/engine/models/arima/arima_simulation.h"
#include "vantrel/series_records.h"

namespace vantrel {
namespace {

using testing_arima::Simulate;
using testing_arima::SimulatedModel;

constexpr double kZ975 = 1.959963984540054; // standard normal 97.5 % point

class BoxJenkinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitSharedRunContext(context);
    // These two percentiles leave 95 % between the limits, which is what lets kZ975 serve as the
    // multiplier for both half-widths below.
    context.settings.dUpperPercentile = 97.5;
    context.settings.dLowerPercentile = 2.5;
    context.settings.bNegative = 1; // no clipping at 0
  }

  // nTotal covers history plus horizon, because forecasts are stored behind the history, while
  // stock is indexed by lead alone. Call this before taking data() pointers, since assign may move
  // the buffers.
  void Allocate(int nTotal, int horizon) {
    point.assign(nTotal, 0.0);
    upper.assign(nTotal, 0.0);
    lower.assign(nTotal, 0.0);
    stock.assign(horizon, 0.0);
    context.settings.nHorizon = horizon;
  }

  RunContext context;
  std::vector<double> point, upper, lower, stock;
};

TEST_F(BoxJenkinsTest, ForecastsOfAFixedModelMatchAnIndependentRecursion) {
  // ARIMA(1,1,1) with a = 0.5, b = 0.3 on a long series: the back-forecast start has died out,
  // so the forecasts equal the plain recursion started from zero residuals.
  const double a = 0.5;
  const double b = 0.3;
  const int n = 600;
  const int H = 6;
  const std::vector<double> y = Simulate({{a}, {b}, {}, {}, 1, 1, 0}, n, 4242);

  // Independent: residuals of the differences, forecasts of the differences, integration.
  std::vector<double> dy(n, 0.0), e(n, 0.0);
  double sumSquares = 0.0;
  for (int t = 1; t < n; ++t) {
    dy[t] = y[t] - y[t - 1];
    // The MA term enters with a minus sign, so solving for e[t] adds b * e[t - 1]. An error in the
    // starting residual shrinks by b each step, to about 0.3^39 = 4e-21 by t = 40, which is why
    // the sum skips the earlier terms.
    e[t] = dy[t] - (t >= 2 ? a * dy[t - 1] - b * e[t - 1] : 0.0);
    if (t >= 40) sumSquares += e[t] * e[t];
  }
  std::vector<double> expected(H);
  double previousDifference = dy[n - 1];
  double level = y[n - 1];
  for (int h = 0; h < H; ++h) {
    // Only the first lead still sees a known residual; later ones are replaced by their mean,
    // zero.
    const double difference = a * previousDifference - (h == 0 ? b * e[n - 1] : 0.0);
    level += difference;
    expected[h] = level;
    previousDifference = difference;
  }
  // psi of (1 - bB) / ((1 - aB)(1 - B)).
  std::vector<double> psi(H);
  psi[0] = 1.0;
  // With a = 0.5 and b = 0.3 the weights run 1, 1.2, 1.3, 1.35: psi[2] = 1.5 * 1.2 - 0.5 * 1.
  psi[1] = 1.0 + a - b;
  for (int k = 2; k < H; ++k) psi[k] = (1.0 + a) * psi[k - 1] - a * psi[k - 2];

  boxj model;
  model.p = model.q = model.d = 1;
  model.a[0] = a;
  model.b[0] = b;
  std::vector<double> w(n + H, 0.0), residuals(n + H, 0.0);
  // w[0] stays 0 because the first value has no predecessor to difference against.
  for (int t = 1; t < n; ++t) w[t] = dy[t];
  Allocate(n + H, H);
  TransformSpec transform;
  const FamilyFit fit{.history = y.data(),
                      .nLen = n,
                      .end = n + H,
                      .point = point.data(),
                      .upper = upper.data(),
                      .lower = lower.data(),
                      .stock = stock.data(),
                      .transform = &transform};
  ASSERT_EQ(ForecastArimaOrigins(context, fit, model, w.data(), residuals.data()), 0);
  EXPECT_EQ(transform.nDiff, 1);
  double sigma2 = 0.0;
  for (int t = 1; t < n; ++t) sigma2 += residuals[t] * residuals[t];
  // Differencing leaves n - 1 = 599 residuals, and the divisor is that count with nothing taken
  // off for a and b, which are given here rather than estimated.
  const double sigma = std::sqrt(sigma2 / (n - 1));
  // The engine's residuals agree with the recursion once its start-up has died out.
  double engineTail = 0.0;
  for (int t = 40; t < n; ++t) engineTail += residuals[t] * residuals[t];
  EXPECT_NEAR(engineTail, sumSquares, 1e-8 * sumSquares);

  double psiSquares = 0.0;
  for (int h = 0; h < H; ++h) {
    // Added before use, so lead h + 1 sums psi[0] to psi[h]: lead 1 has a half-width of kZ975 *
    // sigma, lead 2 that times sqrt(1 + 1.44) = 1.56.
    psiSquares += psi[h] * psi[h];
    EXPECT_NEAR(point[n + h], expected[h], 1e-6 * std::fabs(expected[h])) << h;
    // The engine's normal quantile is an approximation good to about 1e-6 relative.
    const double halfWidth = kZ975 * sigma * std::sqrt(psiSquares);
    EXPECT_NEAR(upper[n + h] - point[n + h], halfWidth, 1e-6 * halfWidth) << h;
    EXPECT_NEAR(point[n + h] - lower[n + h], halfWidth, 1e-6 * halfWidth) << h;
  }
}

// Owns the buffers a FamilyFit only points into, so it must outlive the call.
struct FitOutputs {
  std::vector<double> point, upper, lower, stock;
  stdstat stats;
  TransformSpec transform;
  boxj model;
};

// out.model is input as well as output: callers set any given orders in it beforehand. horizon
// sizes the buffers only, so callers set nHorizon to the same value themselves.
int RunFit(RunContext& context, const std::vector<double>& y, int s, int horizon, int mode,
           bool bEvaluateOnly, FitOutputs& out) {
  const int n = static_cast<int>(y.size());
  out.point.assign(n + horizon, 0.0);
  out.upper.assign(n + horizon, 0.0);
  out.lower.assign(n + horizon, 0.0);
  out.stock.assign(horizon, 0.0);
  return FitBoxJenkins(context, out.model,
                       FamilyFit{.mode = mode,
                                 .history = y.data(),
                                 .nLen = n,
                                 .end = n + horizon,
                                 .periodsPerCycle = s,
                                 .point = out.point.data(),
                                 .upper = out.upper.data(),
                                 .lower = out.lower.data(),
                                 .stock = out.stock.data(),
                                 .stats = &out.stats,
                                 .transform = &out.transform,
                                 .evaluateOnly = bEvaluateOnly});
}

TEST_F(BoxJenkinsTest, FitWritesTransformAndStatistics) {
  // The airline model (0,1,1)(0,1,1)12 with its orders given (mode 5).
  const std::vector<double> y = Simulate({{}, {0.4}, {}, {0.6}, 12, 1, 1}, 1000, 77);
  FitOutputs out;
  out.model.d = out.model.sd = 1;
  out.model.q = out.model.sq = 1;
  context.settings.bConst = 1; // the constant is estimated but not counted in k
  context.settings.nHorizon = 12;
  ASSERT_EQ(RunFit(context, y, 12, 12, 5, false, out), 0);
  EXPECT_EQ(GetStatus(context), VNT_OK);
  EXPECT_NEAR(out.model.b[0], 0.4, 0.05);
  EXPECT_NEAR(out.model.sb[0], 0.6, 0.05);
  EXPECT_EQ(out.transform.nDiff, 1);
  EXPECT_EQ(out.transform.nSeasDiff, 1);
  EXPECT_EQ(out.transform.dPower, 1.0);
  // Counts b[0] and sb[0].
  EXPECT_EQ(out.stats.complexity, 2.0);
  EXPECT_EQ(out.stats.n, 1000);
  EXPECT_NEAR(out.stats.sigma, 1.0, 0.1); // unit innovations
  // The forecasts continue the series.
  EXPECT_NEAR(out.point[1000], y[999] + y[988] - y[987], 5.0);
}

TEST_F(BoxJenkinsTest, EvaluateOnlyWritesNoStatistics) {
  const std::vector<double> y = Simulate({{0.6}, {}, {}, {}, 1}, 200, 5);
  FitOutputs out;
  // A marker no real count could equal, so finding it afterwards shows the statistics were not
  // written.
  out.stats.n = -1;
  out.transform.dPower = 1.0;
  context.settings.nHorizon = 4;
  ASSERT_EQ(RunFit(context, y, 1, 4, 0, true, out), 0);
  EXPECT_EQ(out.stats.n, -1);
  EXPECT_GE(out.model.p, 1);
  EXPECT_EQ(out.transform.nDiff, out.model.d);
}

TEST_F(BoxJenkinsTest, SeriesConsumedByDifferencingIsRefused) {
  const std::vector<double> y(12, 5.0);
  FitOutputs out;
  out.model.sd = 1;
  // One regular and one seasonal difference of period 12 use up 1 + 12 = 13 values, one more than
  // the series has.
  out.model.d = 1;
  context.settings.nHorizon = 3;
  EXPECT_NE(RunFit(context, y, 12, 3, 8, false, out), 0);
  EXPECT_EQ(GetStatus(context), VNT_TOO_FEW_FOR_DIFFERENCING);
}

TEST_F(BoxJenkinsTest, DegenerateSeriesEndWithAStatus) {
  struct Case {
    const char* name;
    std::vector<double> y;
  };
  const Case cases[] = {
      {"constant", std::vector<double>(40, 7.0)},
      {"zeros", std::vector<double>(40, 0.0)},
      {"one point", {3.0}},
      {"not a number", {1.0, 2.0, std::nan(""), 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0}},
  };
  for (const Case& c : cases) {
    // Initialised again for each case so that one case's status cannot be taken for the next
    // one's; the horizon has to be set after it.
    InitSharedRunContext(context);
    context.settings.nHorizon = 3;
    FitOutputs out;
    // The return value is ignored on purpose, as either success or refusal is acceptable here.
    RunFit(context, c.y, 1, 3, 0, false, out);
    EXPECT_GE(GetStatus(context), VNT_OK) << c.name; // any status, no crash
  }
}

} // namespace
} // namespace vantrel
