/*
 * Checks how orders, differencing and starting coefficients of a seasonal ARIMA model are chosen
 * from a series. The lower-level steps (storing coefficients, searching orders, comparing
 * candidates) are called directly, while whole identifications go through the fixture's Identify,
 * which wires the buffers and the transform into one call. Results are read from three places: the
 * boxj, the transform and the status in the run context. Return value and status have to be read
 * together, since the same status can come with a usable fallback model or with a refusal.
 */
#include "engine/models/arima/arima_identification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/run_context.h"
#include "tests/engine/models/arima/arima_simulation.h"

namespace vantrel {
namespace {

using testing_arima::Simulate;
using testing_arima::SimulatedModel;

class ArimaIdentificationTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSharedRunContext(context); }

  // Mode-0 identification of y; returns IdentifyArima's result.
  int Identify(const std::vector<double>& y, int s, boxj& model, int mode = 0) {
    const int n = static_cast<int>(y.size());
    w.assign(n, 0.0);
    predictions.assign(n, 0.0);
    scratch.assign(n, 0.0);
    // Reset on each call, so that nDiff read afterwards belongs to this series and not to the
    // previous case of a loop.
    transform = TransformSpec{};
    // The fit only points at y and at the fixture's members, so these must stay alive and keep
    // their size until IdentifyArima returns. Mode 0 lets the engine choose the model; the refusal
    // test passes 5 to have the caller's orders used.
    const FamilyFit fit{
        .mode = mode, .history = y.data(), .nLen = n, .periodsPerCycle = s, .transform = &transform};
    return IdentifyArima(context, fit, model, ArimaScratch{w.data(), predictions.data(), scratch.data()},
                         ArimaTolerances{0.001, 0.001});
  }

  RunContext context;
  std::vector<double> w, predictions, scratch;
  TransformSpec transform;
};

TEST_F(ArimaIdentificationTest, StoresCoefficientsOfOnePart) {
  boxj model;
  model.b[2] = 7.0;
  const double x[] = {0.5, -0.2, 0.3};
  // x holds the AR values first and the MA values after them. With orders 1 and 2, x[0] goes to
  // a[0], and x[1] and x[2] go to b[0] and b[1] negated, because the model subtracts its MA terms.
  // The spacing of 1 selects the regular part; 12 in the second call selects the seasonal one.
  StoreArmaCoefficients(x, 1, 2, 1, model);
  EXPECT_EQ(model.p, 1);
  EXPECT_EQ(model.q, 2);
  EXPECT_EQ(model.a[0], 0.5);
  EXPECT_EQ(model.b[0], 0.2); // stored with the opposite sign
  EXPECT_EQ(model.b[1], -0.3);
  EXPECT_EQ(model.b[2], 7.0); // beyond the new order: untouched
  StoreArmaCoefficients(x, 2, 1, 12, model);
  EXPECT_EQ(model.sp, 2);
  EXPECT_EQ(model.sq, 1);
  EXPECT_EQ(model.sa[1], -0.2);
  EXPECT_EQ(model.sb[0], -0.3);
  EXPECT_EQ(model.p, 1); // the regular part stays
}

TEST_F(ArimaIdentificationTest, SearchStaysWithinItsBounds) {
  // AR order at most 2 - d, MA order at most 4, for each part.
  const SimulatedModel models[] = {
      {{0.5, 0.3}, {}, {}, {}, 1},     {{}, {0.5, 0.4, 0.3, 0.2, 0.2}, {}, {}, 1},
      {{1.2, -0.5}, {0.4}, {}, {}, 1}, {{0.5}, {}, {0.6}, {}, 4},
      {{}, {0.4}, {}, {0.6}, 12},      {{}, {}, {}, {}, 1},
  };
  for (int d = 0; d <= 2; ++d) {
    // The second process has five MA terms, one more than the search may use, so it presses
    // against the upper bound. With d = 2 the regular AR order has to be 0 for every process, even
    // those simulated with AR terms.
    for (const SimulatedModel& simulated : models) {
      const std::vector<double> y = Simulate(simulated, 300, 11);
      boxj model;
      model.d = static_cast<short>(d);
      SearchArimaOrders(context, model, y.data(), 0, 300, simulated.s, false);
      EXPECT_LE(model.p, 2 - d);
      EXPECT_LE(model.q, 4);
      EXPECT_LE(model.p + model.q, 9);
      EXPECT_LE(model.sp, 2);
      EXPECT_LE(model.sq, 4);
      EXPECT_EQ(model.d, d);
    }
  }
}

TEST_F(ArimaIdentificationTest, NoSeasonalSearchWithoutEnoughSeasons) {
  SimulatedModel seasonal{{}, {}, {0.8}, {}, 12};
  struct Case {
    int n;
    int s;
  };
  // 23 values are one short of two seasons of 12, and a period of 1 has no season at all.
  for (const Case c : {Case{23, 12}, Case{200, 1}}) {
    const std::vector<double> y = Simulate(seasonal, c.n, 5);
    boxj model;
    // Starting from 3 shows that the search clears seasonal orders it does not look for, instead
    // of leaving the old ones in place.
    model.sp = model.sq = 3;
    SearchArimaOrders(context, model, y.data(), 0, c.n, c.s, false);
    EXPECT_EQ(model.sp, 0) << c.n;
    EXPECT_EQ(model.sq, 0) << c.n;
  }
  // With enough seasons the seasonal AR shows.
  const std::vector<double> y = Simulate(seasonal, 240, 5);
  boxj model;
  SearchArimaOrders(context, model, y.data(), 0, 240, 12, false);
  // Either kind of seasonal term is accepted, since the test only asks that the pattern is
  // noticed.
  EXPECT_GE(model.sp + model.sq, 1);
}

TEST_F(ArimaIdentificationTest, ShortSeriesGetsAConstantOnlyModel) {
  const std::vector<double> y = {3.0, 5.0, 4.0, 6.0, 5.0, 3.0, 4.0, 5.0};
  boxj model;
  // A leftover order, which the constant-only fallback has to remove.
  model.p = 2;
  context.settings.bConst = 1;
  EXPECT_EQ(Identify(y, 1, model), 0);
  EXPECT_EQ(GetStatus(context), VNT_TOO_FEW_FOR_DIFFERENCING);
  EXPECT_EQ(model.p + model.q + model.sp + model.sq, 0);
  // After differencing the constant would no longer describe the level of these values, so the
  // mean 35 / 8 = 4.375 applies only without it.
  if (model.d + model.sd == 0) {
    EXPECT_NEAR(model.constant, 4.375, 1e-9); // the mean
  }
}

TEST_F(ArimaIdentificationTest, ChoosesDifferencingAndOrdersOfSimulatedSeries) {
  struct Case {
    const char* name;
    SimulatedModel simulated;
    int s;
    int d;
    int sd;
    bool wantsAr;
  };
  const Case cases[] = {
      {"AR(1)", {{0.6}, {}, {}, {}, 1}, 1, 0, 0, true},
      {"random walk", {{}, {}, {}, {}, 1, 1, 0}, 1, 1, 0, false},
      {"seasonal random walk", {{}, {}, {}, {}, 12, 0, 1}, 12, 0, 1, false},
  };
  for (const Case& c : cases) {
    InitSharedRunContext(context);
    const std::vector<double> y = Simulate(c.simulated, 240, 99);
    boxj model;
    EXPECT_EQ(Identify(y, c.s, model), 0) << c.name;
    EXPECT_EQ(model.d, c.d) << c.name;
    EXPECT_EQ(model.sd, c.sd) << c.name;
    EXPECT_EQ(transform.nDiff, c.d) << c.name;
    if (c.wantsAr) {
      EXPECT_GE(model.p, 1) << c.name;
      // For 240 values the standard error is about sqrt(0.64 / 240) = 0.052, so 0.1 allows roughly
      // two of them.
      EXPECT_NEAR(model.a[0], 0.6, 0.1) << c.name;
    }
  }
}

TEST_F(ArimaIdentificationTest, CallerGivenModelsThatCannotFitAreRefused) {
  const std::vector<double> y(20, 1.0);
  struct Case {
    int p, d, sd, s;
  };
  // The second case differences away 2 + 1 * 18 = 20 points, which is the whole series; the others
  // have an AR order that is too high or negative.
  for (const Case c : {Case{10, 0, 0, 1}, Case{1, 2, 1, 18}, Case{-1, 0, 0, 1}}) {
    InitSharedRunContext(context);
    boxj model;
    model.p = static_cast<short>(c.p);
    model.d = static_cast<short>(c.d);
    model.sd = static_cast<short>(c.sd);
    // The result is 1 here, whereas automatic identification of a short series reports the same
    // status but returns 0 with a constant-only model.
    EXPECT_EQ(Identify(y, c.s, model, 5), 1);
    EXPECT_EQ(GetStatus(context), VNT_TOO_FEW_FOR_DIFFERENCING);
  }
  // More orders than autocovariance lags: starting values fail with 2049.
  InitSharedRunContext(context);
  std::vector<double> shortSeries = Simulate({{0.5}, {}, {}, {}, 1}, 14, 2);
  boxj model;
  model.p = 4;
  model.q = 4;
  EXPECT_EQ(Identify(shortSeries, 1, model, 5), 1);
  EXPECT_EQ(GetStatus(context), VNT_TOO_FEW_FOR_DIFFERENCING);
}

TEST_F(ArimaIdentificationTest, CandidatesWithoutACriterionFail) {
  std::vector<double> series(40, std::numeric_limits<double>::quiet_NaN());
  // Powers of 0.5, the weights of an AR(1) with coefficient 0.5, so the failure comes from the NaN
  // series and not from these.
  const double psi[] = {1.0, 0.5, 0.25, 0.125, 0.0625};
  boxj model;
  EXPECT_EQ(EvaluateArmaCandidates(context, psi, 5, 10, model, 2, series.data(), 0, 40, 1, false), 1);
  EXPECT_EQ(GetStatus(context), VNT_ARIMA_NO_CRITERION);
}

} // namespace
} // namespace vantrel
