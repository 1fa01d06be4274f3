/*
 * Checks the functions that move a smoothing model's weights to and from a flat array, bound them,
 * give them start values, turn them into error weights and score a fit. The model's form decides
 * which weights take part, and the state matters too, because extended seasonality counts only
 * when the state has events. Closed forms supply the expected error weights and criterion,
 * compared within 1e-12; the remaining values are compared exactly.
 */
#include "engine/models/smoothing/smoothing_weights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/models/smoothing/smoothing_test_support.h"

namespace vantrel {
namespace {

using testing_support::MakeModel;
using testing_support::MakeState;

// Weights are packed in the fixed order a, b, c, cx, d, and those the form lacks leave no gap. So
// d sits at index 3 in the damped additive row and at index 4 once cx takes part.
TEST(SmoothingWeightsTest, PackingFollowsTheForm) {
  struct Case {
    int trend, seasonal, xseasonal, events;
    std::vector<double> packed;
    int parameters;
  };
  // a = 0.1, b = 0.2, c = 0.3, cx = 0.4, d = 0.5.
  const Case cases[] = {
      {kTrendNone, kSeasonNone, kSeasonNone, 0, {0.1}, 1},
      {kTrendLinear, kSeasonNone, kSeasonNone, 0, {0.1, 0.2}, 2},
      {kTrendDamped, kSeasonAdditive, kSeasonNone, 0, {0.1, 0.2, 0.3, 0.5}, 4},
      {kTrendExponential, kSeasonMultiplicative, kSeasonMultiplicative, 5, {0.1, 0.2, 0.3, 0.4, 0.5}, 5},
      // Extended seasonality counts only with events.
      {kTrendNone, kSeasonNone, kSeasonAdditive, 0, {0.1}, 1},
      {kTrendNone, kSeasonNone, kSeasonAdditive, 5, {0.1, 0.4}, 2},
  };
  for (const Case& c : cases) {
    exsm model = MakeModel(c.trend, c.seasonal, c.xseasonal, 0.1, 0.2, 0.3, 0.5);
    model.cx = 0.4;
    smstate state = MakeState(4, 8);
    // MakeState sets nEvents to 0, so the row's count is written afterwards. It is the only
    // difference between the last two rows, which pack one and two weights.
    state.nEvents = c.events;
    double packed[kMaxSmoothingWeights] = {};
    ASSERT_EQ(PackSmoothingWeights(model, state, packed), static_cast<int>(c.packed.size()));
    for (std::size_t i = 0; i < c.packed.size(); ++i) EXPECT_EQ(packed[i], c.packed[i]);
    EXPECT_EQ(CountSmoothingParameters(model, state, false), c.parameters);
    // With the flag set, one parameter fewer is counted whatever the form, down to 0 for the plain
    // row that packs only a.
    EXPECT_EQ(CountSmoothingParameters(model, state, true), c.parameters - 1);

    // The target starts with all weights at 0, so a 0.0 left in b or d shows that unpacking took
    // nothing from the array for it.
    exsm unpacked = MakeModel(c.trend, c.seasonal, c.xseasonal, 0, 0, 0, 0);
    UnpackSmoothingWeights(packed, unpacked, state);
    EXPECT_EQ(unpacked.a, 0.1);
    EXPECT_EQ(unpacked.b, HasTrend(model) ? 0.2 : 0.0);
    EXPECT_EQ(unpacked.d, HasDampedOrGrowthTrend(model) ? 0.5 : 0.0);
  }
}

TEST(SmoothingWeightsTest, BoundsAndConstantLevel) {
  smstate state = MakeState(4, 8);
  double lower[kMaxSmoothingWeights], upper[kMaxSmoothingWeights];
  exsm growth = MakeModel(kTrendExponential, kSeasonAdditive, kSeasonNone, 0.1, 0.2, 0.3, 2.0);
  ASSERT_EQ(SmoothingWeightBounds(growth, state, lower, upper), 4);
  EXPECT_EQ(lower[0], 0.0);
  EXPECT_EQ(upper[2], 1.0);
  // The range of d depends on the trend: 1 to 10 for the exponential one, at most 1 for the damped
  // one. Its index moves as well, to 2 in the damped model below, which has no seasonal weight.
  EXPECT_EQ(lower[3], 1.0);
  EXPECT_EQ(upper[3], 10.0);
  exsm damped = MakeModel(kTrendDamped, kSeasonNone, kSeasonNone, 0.1, 0.2, 0.3, 0.9);
  ASSERT_EQ(SmoothingWeightBounds(damped, state, lower, upper), 3);
  EXPECT_EQ(upper[2], 1.0);

  exsm constant = MakeModel(kTrendNone, kSeasonAdditive, kSeasonNone, 0.6, 0.0, 0.3, 1.0);
  constant.bConstLevel = 1;
  // A constant level keeps the slot of a in the array but ignores its value: 0.7 is passed over
  // for kConstLevelWeight, and c still comes from slot 1.
  const double tried[] = {0.7, 0.25};
  UnpackSmoothingWeights(tried, constant, state);
  EXPECT_EQ(constant.a, kConstLevelWeight);
  EXPECT_EQ(constant.c, 0.25);
}

TEST(SmoothingWeightsTest, StartValues) {
  exsm model = MakeModel(kTrendDamped, kSeasonAdditive, kSeasonAdditive, 0, 0, 0, 0);
  SetSmoothingStartWeights(model, false);
  EXPECT_EQ(model.a, 0.2);
  EXPECT_EQ(model.b, 0.05);
  EXPECT_EQ(model.c, 0.5);
  EXPECT_EQ(model.cx, 0.95);
  EXPECT_EQ(model.d, 0.95);
  // The start value of d follows the trend: 0.95 when damped, and 1.0 when exponential, which is
  // the lower bound of that form.
  model.trend = kTrendExponential;
  SetSmoothingStartWeights(model, true);
  EXPECT_EQ(model.a, kConstLevelWeight);
  EXPECT_EQ(model.d, 1.0);
}

// psi weights against the closed forms of the Holt-Winters error weights:
//   linear:   psi_j = a (1 + j b) + c (1 - a) [j mod m = 0]
//   damped:   psi_j = a (1 + b (d + d^2 + ... + d^j)) = a (1 + b d (1 - d^j) / (1 - d))
TEST(SmoothingWeightsTest, ErrorWeightsEqualTheClosedForms) {
  const int ppc = 4;
  const int steps = 10;
  smstate state = MakeState(ppc, 8);
  // sigma^2 = (SSE / n) n^(k / n): SSE 200, n 50, k 3 for L-A.
  const double sigmaLinear = std::sqrt(200.0 / 50.0 * std::pow(50.0, 3.0 / 50.0));
  const exsm linear = MakeModel(kTrendLinear, kSeasonAdditive, kSeasonNone, 0.3, 0.1, 0.4, 1.0);
  std::vector<double> weights(steps);
  SmoothingErrorWeights(weights.data(), 50, steps, linear, false, 200.0, state);
  EXPECT_NEAR(weights[0], sigmaLinear, 1e-12);
  // Lead 0 is checked apart because its weight is sigma itself, not the formula at j = 0. At lead
  // 4 psi is 0.3 * 1.4 + 0.4 * 0.7 = 0.70, against 0.39 at lead 3 and 0.45 at lead 5.
  for (int j = 1; j < steps; ++j) {
    const double psi = 0.3 * (1 + j * 0.1) + (j % ppc == 0 ? 0.4 * 0.7 : 0.0);
    EXPECT_NEAR(weights[j], psi * sigmaLinear, 1e-12) << "lead " << j;
  }
  // The 4th and 8th leads carry the seasonal term, the 5th does not.
  EXPECT_GT(weights[4] - weights[3], weights[5] - weights[4] + 0.1 * sigmaLinear);

  const exsm damped = MakeModel(kTrendDamped, kSeasonNone, kSeasonNone, 0.5, 0.2, 0.0, 0.8);
  SmoothingErrorWeights(weights.data(), 40, steps, damped, false, 40.0, state);
  // SSE 40 over 40 observations gives a mean square of 1, and k is 3 for a, b and d.
  const double sigmaDamped = std::sqrt(1.0 * std::pow(40.0, 3.0 / 40.0));
  for (int j = 1; j < steps; ++j) {
    const double psi = 0.5 * (1 + 0.2 * 0.8 * (1 - std::pow(0.8, j)) / (1 - 0.8));
    EXPECT_NEAR(weights[j], psi * sigmaDamped, 1e-12) << "lead " << j;
  }

  // No observations: sigma 0.
  SmoothingErrorWeights(weights.data(), 0, steps, damped, false, 40.0, state);
  // The array still held the damped weights of the previous call, so a zero here shows they were
  // overwritten.
  EXPECT_EQ(weights[3], 0.0);
}

TEST(SmoothingWeightsTest, CriterionIsThePenalisedMeanSquare) {
  // A sum of squares of 100 over 100 observations is 1, so only the penalty 100^(2/100), about
  // 1.096, remains. With no observations the result is 0 instead of a division by zero.
  EXPECT_NEAR(SmoothingCriterion(100.0, 2, 100, 1.0), std::pow(100.0, 0.02), 1e-12);
  EXPECT_EQ(SmoothingCriterion(100.0, 2, 0, 1.0), 0.0);
}

} // namespace
} // namespace vantrel
