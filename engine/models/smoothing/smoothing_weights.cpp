/*
 * Lays out the weights of a smoothing form as a flat vector for a minimiser and derives bounds,
 * parameter count and forecast error weights from the same form. The vector carries no labels, so
 * trend, seasonality, extended seasonality and the event count must stay unchanged between packing
 * and unpacking. The error weights build on the parameter count, which sets the penalty in their
 * variance.
 */
#include "engine/models/smoothing/smoothing_weights.h"

#include <cmath>

#include "engine/stats/fit_statistics.h"

namespace vantrel {

namespace {

bool EstimatesExtendedWeight(const exsm& model, const smstate& state) {
  return state.nEvents > 0 && model.xseasonal != kSeasonNone;
}

} // namespace

int PackSmoothingWeights(const exsm& model, const smstate& state, double* weights) {
  int count = 0;
  weights[count++] = model.bConstLevel != 0 ? kConstLevelWeight : model.a;
  if (HasTrend(model)) weights[count++] = model.b;
  if (model.seasonal != kSeasonNone) weights[count++] = model.c;
  if (EstimatesExtendedWeight(model, state)) weights[count++] = model.cx;
  if (HasDampedOrGrowthTrend(model)) weights[count++] = model.d;
  return count;
}

// The first slot is read even when the level is held, because packing always fills it; skipping it
// would shift b, c, cx and d by one place.
void UnpackSmoothingWeights(const double* weights, exsm& model, const smstate& state) {
  int count = 0;
  model.a = weights[count++];
  if (model.bConstLevel != 0) model.a = kConstLevelWeight;
  if (HasTrend(model)) model.b = weights[count++];
  if (model.seasonal != kSeasonNone) model.c = weights[count++];
  if (EstimatesExtendedWeight(model, state)) model.cx = weights[count++];
  if (HasDampedOrGrowthTrend(model)) model.d = weights[count++];
}

int SmoothingWeightBounds(const exsm& model, const smstate& state, double* lower, double* upper) {
  // Called for the length only: the loop below overwrites the values it puts into lower.
  const int count = PackSmoothingWeights(model, state, lower);
  for (int i = 0; i < count; ++i) {
    lower[i] = 0.0;
    upper[i] = 1.0;
  }
  if (model.trend == kTrendExponential) {
    // d is packed last, so count - 1 is its slot.
    lower[count - 1] = 1.0;
    upper[count - 1] = 10.0;
  }
  return count;
}

// A damped trend with seasonality, a free level and no events counts 1 + 2 + 1 = 4.
int CountSmoothingParameters(const exsm& model, const smstate& state, bool constLevel) {
  int count = constLevel ? 0 : 1;
  if (model.trend == kTrendLinear) count += 1;
  if (HasDampedOrGrowthTrend(model)) count += 2;
  if (model.seasonal != kSeasonNone) count += 1;
  if (EstimatesExtendedWeight(model, state)) count += 1;
  return count;
}

void SetSmoothingStartWeights(exsm& model, bool constLevel) {
  model.a = constLevel ? kConstLevelWeight : 0.2;
  model.b = 0.05;
  model.c = 0.5;
  model.cx = 0.95;
  model.d = model.trend == kTrendDamped ? 0.95 : 1.0;
}

double SmoothingCriterion(double sse, int parameters, int n, double factor) {
  return ScaledBicScore(sse, parameters, n, factor);
}

void SmoothingErrorWeights(double* weights, int observations, int steps, const exsm& model, bool constLevel,
                           double scaledSse, const smstate& state) {
  const int parameters = CountSmoothingParameters(model, state, constLevel);
  const double variance =
      observations > 0 ? SmoothingCriterion(scaledSse, parameters, observations, 1.0) : 0.0;
  const double sigma = std::sqrt(variance);
  const double alpha = model.a;
  double trendTerms = 0.0;
  double dampingPower = 1.0;
  if (steps > 0) weights[0] = sigma;
  // With a = 0.2, b = 0.05 and a linear trend, psi is 0.21 at lead 1 and 0.22 at lead 2; with c =
  // 0.5 and a cycle of 2, lead 2 gains 0.5 * 0.8 and becomes 0.62.
  for (int j = 1; j < steps; ++j) {
    if (model.trend == kTrendLinear) trendTerms += alpha * model.b;
    if (HasDampedOrGrowthTrend(model)) {
      dampingPower *= model.d;
      trendTerms += alpha * model.b * dampingPower;
    }
    double psi = alpha + trendTerms;
    if (model.seasonal != kSeasonNone && state.ppc > 0 && j % state.ppc == 0) psi += model.c * (1.0 - alpha);
    weights[j] = psi * sigma;
  }
}

} // namespace vantrel
