/*
 * Checks the fitting of ARIMA coefficients against simulated series whose true values are known,
 * and against small inputs worked out by hand. A fitting test puts orders and starting values into
 * a boxj, runs the fit, and reads the estimates back from the same object. Predictions land in the
 * fixture's buffer and the status in its run context, which is initialised again between fits
 * whose statuses are checked one by one. Pruning and the constant derived from a mean are called
 * directly, without a fit.
 */
#include "engine/models/arima/arima_estimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/run_context.h"
#include "tests/engine/models/arima/arima_simulation.h"

namespace vantrel {
namespace {

using testing_arima::Simulate;
using testing_arima::SimulatedModel;

class ArimaEstimationTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSharedRunContext(context); }

  // Estimates `model` (orders and starting values set) on w; returns the status.
  int Fit(const std::vector<double>& w, boxj& model, int s = 1) {
    const int n = static_cast<int>(w.size());
    predictions.assign(n, 0.0);
    scratch.assign(n, 0.0);
    // The return value and the context status are separate results: a start outside the stationary
    // region still returns 0 here while the status names the problem. EXPECT is used because
    // ASSERT cannot appear in a function that returns a value.
    EXPECT_EQ(FitArimaParameters(context, w.data(), 0, n, model, predictions.data(), s, scratch.data(), 0.0,
                                 0.001, 0.001),
              0);
    return GetStatus(context);
  }

  RunContext context;
  std::vector<double> predictions, scratch;
};

TEST_F(ArimaEstimationTest, RecoversSimulatedModels) {
  struct Case {
    const char* name;
    SimulatedModel simulated;
    boxj start; // orders and starting values
    double a, b, sb;
  };
  // Each order in use starts at 0.1, away from all the true values, so the fit has to move it.
  // Orders left at 0 keep a zero coefficient, which the table expects as well.
  auto orders = [](int p, int q, int sq) {
    boxj m;
    m.p = static_cast<short>(p);
    m.q = static_cast<short>(q);
    m.sq = static_cast<short>(sq);
    m.a[0] = p > 0 ? 0.1 : 0.0;
    m.b[0] = q > 0 ? 0.1 : 0.0;
    m.sb[0] = sq > 0 ? 0.1 : 0.0;
    return m;
  };
  SimulatedModel ar1{{0.6}, {}, {}, {}, 1};
  SimulatedModel ma1{{}, {0.4}, {}, {}, 1};
  SimulatedModel arma11{{0.6}, {0.3}, {}, {}, 1};
  // The airline model's differenced series: (1 - 0.4B)(1 - 0.6B^12) e_t.
  SimulatedModel airline{{}, {0.4}, {}, {0.6}, 12};
  const Case cases[] = {
      {"AR(1)", ar1, orders(1, 0, 0), 0.6, 0, 0},
      {"MA(1)", ma1, orders(0, 1, 0), 0, 0.4, 0},
      {"ARMA(1,1)", arma11, orders(1, 1, 0), 0.6, 0.3, 0},
      {"airline", airline, orders(0, 1, 1), 0, 0.4, 0.6},
  };
  for (const Case& c : cases) {
    // The fixed seed makes the run repeatable. With 1000 values the 0.05 tolerance below is about
    // two standard errors of the AR(1) coefficient.
    const std::vector<double> w = Simulate(c.simulated, 1000, 20261216);
    boxj model = c.start;
    InitSharedRunContext(context);
    EXPECT_EQ(Fit(w, model, c.simulated.s), VNT_OK) << c.name;
    EXPECT_NEAR(model.a[0], c.a, 0.05) << c.name;
    EXPECT_NEAR(model.b[0], c.b, 0.05) << c.name;
    EXPECT_NEAR(model.sb[0], c.sb, 0.05) << c.name;
    // The closed-form standard error holds for a pure AR(1) only; ARMA(1,1) also has p > 0 but its
    // two estimates are correlated.
    if (c.start.p > 0 && c.start.q == 0) {
      // Asymptotic standard error of an AR(1) coefficient: sqrt((1 - 0.36) / 1000) = 0.0253.
      EXPECT_NEAR(model.ea[0], 0.0253, 0.004);
    }
  }
}

TEST_F(ArimaEstimationTest, EstimatesTheConstantWithTheCoefficients) {
  // AR(1) around mean 10: constant = 10 (1 - 0.6) = 4.
  SimulatedModel m{{0.6}, {}, {}, {}, 1, 0, 0, 4.0};
  const std::vector<double> w = Simulate(m, 1000, 7);
  boxj model;
  model.p = 1;
  model.a[0] = 0.2;
  model.bConst = 1;
  model.constant = 1.0;
  Fit(w, model);
  EXPECT_NEAR(model.a[0], 0.6, 0.05);
  // The implied mean is tested because errors in the two estimates offset each other: 0.62 with a
  // constant of 3.8 still gives 3.8 / 0.38 = 10.
  EXPECT_NEAR(model.constant / (1.0 - model.a[0]), 10.0, 0.25);
  EXPECT_GT(model.econstant, 0.0);
}

TEST_F(ArimaEstimationTest, ExactFitIsASuccess) {
  // A flat series with the constant estimated: the sum of squares is 0 from the start.
  const std::vector<double> w(30, 3.0);
  boxj model;
  model.bConst = 1;
  model.constant = 3.0;
  // A non-zero start shows that the fit itself writes the 0 expected below.
  model.econstant = 9.0;
  EXPECT_EQ(Fit(w, model), VNT_OK);
  EXPECT_EQ(model.constant, 3.0);
  EXPECT_EQ(model.econstant, 0.0);
  for (double p : predictions) EXPECT_EQ(p, 3.0);
}

TEST_F(ArimaEstimationTest, NoParametersTakesTheMean) {
  const std::vector<double> w = {1, 2, 3};
  boxj model;
  scratch.assign(3, 0.0);
  predictions.assign(3, 0.0);
  // The mean passed in is 2.5 although the values average 2, so the result shows that the argument
  // is used and not recomputed.
  EXPECT_EQ(FitArimaParameters(context, w.data(), 0, 3, model, predictions.data(), 1, scratch.data(), 2.5,
                               0.001, 0.001),
            0);
  EXPECT_EQ(model.constant, 2.5);
  // With nothing to estimate, the predictions are the series itself, not the constant.
  EXPECT_EQ(predictions, w);
  // The model still holds 2.5 from the first call, so the 0 below proves that the constant is
  // overwritten.
  model.d = 1;
  FitArimaParameters(context, w.data(), 0, 3, model, predictions.data(), 1, scratch.data(), 2.5, 0.001,
                     0.001);
  EXPECT_EQ(model.constant, 0.0); // differenced, no constant
}

TEST_F(ArimaEstimationTest, StartingPolynomialsOutsideTheRegionAreReported) {
  SimulatedModel m{{0.5}, {}, {}, {}, 1};
  const std::vector<double> w = Simulate(m, 200, 3);
  boxj model;
  model.p = 1;
  model.a[0] = 1.2;
  Fit(w, model);
  EXPECT_EQ(GetStatus(context), VNT_AR_NOT_STATIONARY);
  EXPECT_LT(std::fabs(model.a[0]), 1.0);

  // A fresh context and model keep the AR status and coefficient of the first half out of the MA
  // check.
  InitSharedRunContext(context);
  model = boxj();
  model.q = 1;
  model.b[0] = -1.5;
  Fit(w, model);
  EXPECT_EQ(GetStatus(context), VNT_MA_NOT_INVERTIBLE);
}

TEST_F(ArimaEstimationTest, PruningDropsTinyCoefficientsAndTrailingOrders) {
  boxj model;
  model.p = 3;
  model.a[0] = 0.5;
  model.a[1] = 0.0009;
  model.a[2] = -0.0005;
  model.q = 2;
  model.b[0] = 0.0002;
  model.b[1] = 0.3;
  model.sq = 1;
  model.sb[0] = 0.001; // not below the threshold
  model.constant = 0.0001;
  // Both a[1] and a[2] become 0, so p falls from 3 to 1. In the MA part b[0] becomes 0 too, but
  // b[1] = 0.3 is the last term and holds q at 2.
  PruneArimaCoefficients(model);
  EXPECT_EQ(model.p, 1);
  EXPECT_EQ(model.a[1], 0.0);
  EXPECT_EQ(model.q, 2); // an inner zero stays
  EXPECT_EQ(model.b[0], 0.0);
  EXPECT_EQ(model.sq, 1);
  // The constant is below the threshold as well, yet pruning leaves it alone.
  EXPECT_EQ(model.constant, 0.0001);
}

TEST_F(ArimaEstimationTest, ConstantFromTheMean) {
  boxj model;
  model.p = 2;
  model.a[0] = 0.5;
  model.a[1] = 0.2;
  model.sp = 1;
  model.sa[0] = 0.4;
  SetConstantFromMean(model, 10.0);
  EXPECT_NEAR(model.constant, 10.0 * 0.3 * 0.6, 1e-12); // mean (1 - 0.7)(1 - 0.4)
  model.d = 1;
  SetConstantFromMean(model, 10.0);
  EXPECT_EQ(model.constant, 0.0);
  // d is still 1; the flag alone brings the constant back to 10 * 0.3 * 0.6 = 1.8.
  model.bConst = 1;
  SetConstantFromMean(model, 10.0);
  EXPECT_NEAR(model.constant, 1.8, 1e-12);
}

} // namespace
} // namespace vantrel
