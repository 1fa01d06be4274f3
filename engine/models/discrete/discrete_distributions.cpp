// Acceptance of a count series, the choice of its distribution, the Poisson and negative
// binomial quantiles and the whole-number limits and safety stocks drawn from them.
#include <algorithm>
#include <cmath>

#include "engine/models/discrete/discrete.h"

namespace vantrel {

namespace {

constexpr double kLargestCount = 100.0;
constexpr double kWholeTolerance = 1e-8;
constexpr double kSmallMean = 0.2;
constexpr double kOverDispersed = 1.5;
constexpr double kUnderDispersed = 0.5;

// The integer part of value + 1: the smallest whole number above a non-negative value.
double NextWhole(double value) { return std::trunc(value + 1.0); }

} // namespace

int IsSmallCountSeries(const double* values, int start, int end) {
  for (int t = start; t < end; ++t) {
    const double v = values[t];
    if (!(v >= 0.0 && v <= kLargestCount)) return 0;
    if (std::fabs(v - std::round(v)) > kWholeTolerance) return 0;
  }
  return 1;
}

int ChooseDiscreteDistribution(double ratio, double mean) {
  if (mean < kSmallMean) return kPoisson;
  if (ratio > kOverDispersed) return kNegativeBinomial;
  if (ratio > kUnderDispersed) return kPoisson;
  return kNoDistribution;
}

int PoissonQuantile(RunContext& context, double lambda, double p) {
  const double p0 = std::exp(-lambda);
  if (!(p0 > 0.0)) {
    TakeStatus(context);
    SetStatus(context, VNT_POISSON_UNDERFLOW);
    return kQuantileOverflow;
  }
  double term = p0;
  double cumulative = p0;
  int k = 0;
  while (cumulative < p && k < kQuantileStepLimit) {
    term *= lambda / (k + 1);
    // Past the mode the terms only shrink: once one no longer adds anything the sum has
    // reached its limit, and a probability above it (such as 1) is answered with this k.
    if (k + 1 > lambda && cumulative + term == cumulative) break;
    ++k;
    cumulative += term;
  }
  return k;
}

int NegBinQuantile(double theta, double r, double p) {
  double term = std::pow(theta / (theta + 1.0), r);
  double cumulative = term;
  int k = 0;
  while (cumulative < p && k < kQuantileStepLimit) {
    term *= (r + k) / ((k + 1) * (theta + 1.0));
    ++k;
    cumulative += term;
  }
  return k;
}

void DiscreteLimits(RunContext& context, int distribution, double theta, double lambda, double* lower,
                    double* upper, int L, double* stock) {
  if (distribution != kPoisson && distribution != kNegativeBinomial) return;
  const double lowerP = context.settings.dLowerPercentile / 100.0;
  const double upperP = context.settings.dUpperPercentile / 100.0;
  auto quantile = [&](double mean, double p) -> double {
    return distribution == kPoisson ? PoissonQuantile(context, mean, p)
                                    : NegBinQuantile(theta, theta * mean, p);
  };
  *lower = std::max(quantile(lambda, lowerP) - 1.0, 0.0);
  double high = quantile(lambda, upperP);
  if (high < lambda) high = NextWhole(lambda);
  *upper = high;
  if (stock == nullptr) return;
  const double leadMean = lambda * L;
  double leadHigh = quantile(leadMean, upperP);
  if (leadHigh < leadMean) leadHigh = NextWhole(leadMean);
  *stock = std::ceil(leadHigh - leadMean);
}

} // namespace vantrel
