/*
 * Turns the errors by lead, the split counts and the fitted values of a booster into error
 * parameters, feature shares, statistics and limits. SetErrorParameters leaves dSigma and
 * dSigmaBeta in the set, and RunMachineLearning hands both to ComputeMLStatistics as sigma and
 * sigmaBeta. ComputeFeatureShares has to run before that call, because the nParams it stores in
 * the set is an input of the fit statistics.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ml/ml_training.h"
#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/fit_statistics.h"
#include "engine/transform_spec.h"

namespace vantrel {

// Fits the line a + b * k through the mean error m of each lead k. Means of 4, 5 and 6 give b = 1
// and a = 4, so dSigma = 2 and dSigmaBeta = 1. Fewer than three leads are refused because the
// variance of the slope divides by N - 2.
void SetErrorParameters(const LeadErrors& errors, int T, MACHLEARNSET& set) {
  if (T < 3) {
    set.dSigma = 0;
    return;
  }
  double sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0, total = 0;
  int count = 0;
  for (int k = 0; k < T; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const double m = errors.counts[i] >= 1 ? errors.sums[i] / errors.counts[i] : errors.sums[i];
    sx += k;
    sy += m;
    sxx += static_cast<double>(k) * k;
    sxy += k * m;
    syy += m * m;
    total += errors.sums[i];
    count += errors.counts[i];
  }
  const double N = T;
  const double D = N * sxx - sx * sx;
  const double b = (N * sxy - sy * sx) / D;
  if (b > 0) {
    const double a = sy / N - b * sx / N;
    if (a > 0) {
      // Rounding can leave a slope that fits exactly with a tiny negative variance.
      const double variance = std::max(0.0, ((N * syy - sy * sy - b * b * D) / (N * (N - 2))) * N / D);
      // The slope counts only when it exceeds 1.65 of its standard errors; otherwise the leads are
      // pooled into one dSigma and dSigmaBeta is 0.
      if (b - 1.65 * std::sqrt(variance) > 0) {
        set.dSigma = std::sqrt(a);
        set.dSigmaBeta = std::min(set.dSigma, std::sqrt(b));
        return;
      }
    }
  }
  set.dSigmaBeta = 0;
  if (count > 0) set.dSigma = std::sqrt(total / count);
}

namespace {

// The seasonal and cyclical period columns stand for up to one parameter per season.
int ParametersOf(const MLFEATURE& f, const tseries& s) {
  // With nPpy = 12, 20 splits count as 11 parameters and 4 splits as 4.
  if (f.nTextId == kTextSeasonalPeriod) return std::min(s.nPpy - 1, f.nSplits);
  if (f.nTextId == kTextCyclicalPeriod) return std::min(s.nPpc - 1, f.nSplits);
  return f.nSplits > 0 ? 1 : 0;
}

} // namespace

void ComputeFeatureShares(MACHLEARNSPACE& space, const tseries& series) {
  MACHLEARNSET& set = *space.pSet;
  long splits = 0, cover = 0;
  float gain = 0;
  int parameters = 0;
  for (int c = 0; c < set.nFeatures; ++c) {
    const MLFEATURE& f = space.mapFeatures[c];
    splits += f.nSplits;
    cover += f.nCover;
    gain += f.fGain;
    parameters += ParametersOf(f, series);
  }
  // The divisions need all three totals above zero, so trees without a split leave the shares as
  // they were.
  if (splits > 0 && cover > 0 && gain > 0) {
    for (int c = 0; c < set.nFeatures; ++c) {
      MLFEATURE& f = space.mapFeatures[c];
      f.fSplitShare = static_cast<float>(f.nSplits) / static_cast<float>(splits);
      f.fCoverShare = static_cast<float>(f.nCover) / static_cast<float>(cover);
      f.fGainShare = f.fGain / gain;
    }
  }
  set.nParams = parameters <= series.nLen ? parameters : series.nLen - 1;
}

int ComputeMLStatistics(RunContext& context, const tseries& s, const double* history, stdstat* stats,
                        int nParams, int testPeriods, double sigma, double sigmaBeta) {
  const int n = s.nLen;
  const int H = std::max(s.nHorizon, 0);
  std::vector<double> residuals(static_cast<std::size_t>(n + H), 0.0);
  std::vector<double> psi(static_cast<std::size_t>(H) + 1, 0.0);
  for (int t = 0; t < n; ++t) residuals[static_cast<std::size_t>(t)] = history[t] - s.pfPoint[t];
  const double power = 1.0;
  if (stats != nullptr) {
    ComputeFitStatistics(context, history, residuals.data(), nullptr, stats, nParams, 0, n, &power, 48, 0);
  }
  const double fitSigma = stats != nullptr ? stats->sigma : 0.0;
  for (int k = 0; k <= H; ++k) {
    // A fit sigma of 1.5 with sigma = 2 and sigmaBeta = 1 gives 2, 1, 1 and so on; without an
    // error model each lead gets the fit sigma.
    psi[static_cast<std::size_t>(k)] =
        sigma <= 0 ? fitSigma : (k == 0 ? std::max(fitSigma, sigma) : sigmaBeta);
  }
  ForecastOrigin origin;
  origin.nLen = n;
  origin.origin = n;
  origin.end = n + H;
  origin.rolling = testPeriods;
  origin.season = std::max(s.nPpc, 1);
  ForecastErrors errors;
  errors.psi = psi.data();
  ForecastArrays arrays;
  arrays.y = history;
  arrays.e = residuals.data();
  arrays.point = s.pfPoint;
  arrays.lower = s.pfLower;
  arrays.upper = s.pfUpper;
  arrays.stock = s.pfStock;
  TransformSpec transform;
  transform.dPower = 1.0;
  ComputeForecastsAndLimits(context, origin, transform, errors, arrays);
  return 1;
}

} // namespace vantrel
