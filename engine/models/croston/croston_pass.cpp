// The data test, the Croston pass, the choice of its weights and the quantile of the
// zero-inflated demand distribution.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/models/croston/croston.h"
#include "engine/stats/simplex_minimizer.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

constexpr int kMinimumDemands = 3;
constexpr double kHitThreshold = 0.9;
constexpr double kNegativeThreshold = 0.15;

// Standard deviation from the mean of squares and the square of the mean; rounding can
// leave the difference slightly below 0 for equal errors, which is a deviation of 0.
double DeviationFromMoments(double meanSquare, double mean) {
  return std::sqrt(std::max(meanSquare - mean * mean, 0.0));
}

} // namespace

int CrostonDataTest(const double* x, int first, int end, crostonstats& model) {
  const int n = end - first;
  int leadingZeros = 0;
  while (first + leadingZeros < end && x[first + leadingZeros] == 0.0) ++leadingZeros;
  int demands = 0;
  int negatives = 0;
  int lastDemand = -1;
  double sizeSum = 0.0;
  double logSum = 0.0;
  for (int t = first; t < end; ++t) {
    if (x[t] == 0.0) continue;
    sizeSum += x[t];
    ++demands;
    lastDemand = t;
    if (x[t] > 0.0) logSum += std::log(x[t]);
    if (x[t] < 0.0) ++negatives;
  }
  // This return must precede the divisions below: from 3 demands on, demands, demands - 1 and n
  // are all positive.
  if (demands < kMinimumDemands) {
    model.bHaveEnoughPoints = 0;
    return 0;
  }
  model.dMeanX = sizeSum / demands;
  if (negatives == 0) model.dMeanLogX = logSum / demands;
  double sizeSquares = 0.0;
  double logSquares = 0.0;
  for (int t = first; t < end; ++t) {
    if (x[t] == 0.0) continue;
    sizeSquares += (x[t] - model.dMeanX) * (x[t] - model.dMeanX);
    // With negatives in the series this sum uses whatever log mean the record held, but the branch
    // below then replaces the log statistics.
    if (x[t] > 0.0) logSquares += (std::log(x[t]) - model.dMeanLogX) * (std::log(x[t]) - model.dMeanLogX);
  }
  model.dSigmaX = std::sqrt(sizeSquares / (demands - 1));
  model.dPHit = static_cast<double>(demands) / n;
  model.dMeanT = static_cast<double>(n) / demands;
  if (negatives > 0) {
    model.bNormal = 1;
    model.dMeanLogX = 0.0;
    model.dSigmaLogX = 1.0;
  } else {
    model.dSigmaLogX = std::sqrt(logSquares / (demands - 1));
  }
  // Both shares are real quotients: the periods from the first to the last demand, and the
  // demands themselves.
  const int span = lastDemand - first - leadingZeros + 1;
  // For 0 0 5 0 3 4 0 the span is 4 and the share 3 / 4, which passes. 9 demands in 10 periods
  // pass, 10 in 11 fail.
  if (static_cast<double>(demands) / span > kHitThreshold) {
    model.bWithinHitThresh = 0;
    return 0;
  }
  if (static_cast<double>(negatives) / demands > kNegativeThreshold) {
    model.bWithinNegThresh = 0;
    return 0;
  }
  return 1;
}

double CrostonPass(crostonstats& model, double* fitted, double* residuals, const double* x, int first,
                   int end) {
  const double alpha = model.dAlphaSize;
  const double beta = model.dAlphaInterval;
  // Start from the data test's mean size and interval.
  crostonstats scratch = model;
  // The test runs on a copy, so only its mean size and interval are used, and the record's flags
  // and bNormal stay as they are.
  CrostonDataTest(x, first, end, scratch);
  double size = scratch.dMeanX;
  double interval = scratch.dMeanT;

  // Backward start-up over the positive demands.
  int later = -1;
  for (int t = end - 1; t >= first; --t) {
    if (!(x[t] > 0.0)) continue;
    // Going backwards, weights above 0 pull the state towards the earliest demands, which is where
    // the forward pass begins.
    size += alpha * (x[t] - size);
    if (later >= 0) interval += beta * ((later - t) - interval);
    later = t;
  }

  double sse = 0.0;
  int earlier = -1;
  int demands = 0;
  double logError = 0.0, logSquares = 0.0, sizeError = 0.0, sizeSquares = 0.0;
  bool logUsable = true;
  for (int t = first; t < end; ++t) {
    // The forecast is formed before x[t] updates the state, and periods without demand count too:
    // size 6 and interval 3 give 2, so a zero period adds 4 to the sum.
    const double forecast = size / interval;
    if (fitted != nullptr) fitted[t] = forecast;
    if (residuals != nullptr) residuals[t] = x[t] - forecast;
    sse += (x[t] - forecast) * (x[t] - forecast);
    if (x[t] == 0.0) continue;
    const double before = size;
    if (x[t] > 0.0 && before > 0.0) {
      const double r = std::log(x[t]) - std::log(before);
      logError += r;
      logSquares += r * r;
    } else {
      logUsable = false;
    }
    sizeError += x[t] - before;
    sizeSquares += (x[t] - before) * (x[t] - before);
    size += alpha * (x[t] - before);
    // The first demand has no predecessor, so it moves the size only. Gaps are at least 1 and the
    // weight is in [0, 1], so an interval that starts at 1 or more stays there and can be divided
    // by.
    if (earlier >= 0) interval += beta * ((t - earlier) - interval);
    earlier = t;
    ++demands;
  }
  if (demands > 0) {
    model.dSigmaLogX = logUsable ? DeviationFromMoments(logSquares / demands, logError / demands)
                                 : std::numeric_limits<double>::max();
    model.dSigmaX = DeviationFromMoments(sizeSquares / demands, sizeError / demands);
  }
  // From here dMeanX and dMeanT hold the smoothed end state, no longer the data test's averages;
  // StateAtOrigin starts from them.
  model.dMeanX = size;
  model.dMeanT = interval;
  model.tLast = earlier;
  return sse;
}

namespace {

struct CrostonObjectiveData {
  crostonstats model;
  const double* x;
  int first;
  int end;
};

// The squared one-step errors of the pass with the trial weights (size, interval).
double CrostonObjective(RunContext* /*context*/, const double* weights, void* userData) {
  auto& data = *static_cast<CrostonObjectiveData*>(userData);
  // Each trial runs on its own copy because the pass writes its end state into the record.
  crostonstats trial = data.model;
  trial.dAlphaSize = weights[0];
  trial.dAlphaInterval = weights[1];
  return CrostonPass(trial, nullptr, nullptr, data.x, data.first, data.end);
}

} // namespace

void OptimizeCrostonWeights(RunContext& context, crostonstats& model, const double* x, int first, int end) {
  constexpr int kWeights = 2;
  constexpr int kStride = kWeights + 1;
  const double lower[kWeights] = {0.0, 0.0};
  const double upper[kWeights] = {1.0, 1.0};
  const double steps[kWeights] = {0.05, 0.05};
  const double tolerances[kWeights] = {0.0001, 0.0001};
  double simplex[(kWeights + 1) * kStride] = {0.2, 0.2};
  CrostonObjectiveData data{model, x, first, end};
  MinimizeSimplex(&context, kWeights, lower, upper, steps, tolerances, 50, CrostonObjective, &data, nullptr,
                  nullptr, simplex, kStride);
  model.dAlphaSize = simplex[0];
  model.dAlphaInterval = simplex[1];
}

double CrostonQuantile(double p, double q, double mu, double sigma, double M, double S, int normal) {
  const double g = 1.0 - q;
  // With S at 0 the demand is either 0 or M: for q = 0.25 and a positive M the lowest 0.75 of the
  // probability is 0, so p = 0.5 gives 0 and p = 0.9 gives M.
  if (S == 0.0) {
    // Every demand has the size M.
    return (M < 0.0 && p < q) || (M >= 0.0 && p >= g) ? M : 0.0;
  }
  if (normal != 0) {
    const double z = -M / S;
    const double c = cumnor(&z); // share of negative sizes
    // Negative sizes lie below the zeros and positive ones above, and the tests follow that order.
    // With M 10, S 5 and q 0.5, q * c is about 0.011: p = 0.3 gives 0, while p = 0.95 becomes the
    // 0.9 quantile of the size, about 16.4.
    if (p < q * c) return S * invcumnor(p / q) + M;
    if (p < q * c + g) return 0.0;
    return S * invcumnor((p - g) / q) + M;
  }
  if (p < g) return 0.0;
  return std::exp(sigma * invcumnor((p - g) / q) + mu);
}

} // namespace vantrel
