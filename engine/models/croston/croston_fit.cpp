// The Croston entry: data test, weights, pass, forecasts with limits and safety stocks from
// every rolling origin, and the fit statistics.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/models/croston/croston.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/rolling_evaluation.h"

namespace vantrel {

namespace {

constexpr int kCrostonParameters = 3;

// The status for the first data-test flag that was cleared.
int DataTestStatus(const crostonstats& model) {
  // The data test returns at its first failure, so at most one flag is 0 here. The last return
  // takes the negatives flag for granted: call this only after a flag was cleared, as FitCroston
  // does.
  if (model.bHaveEnoughPoints == 0) return VNT_CROSTON_TOO_FEW_POINTS;
  if (model.bWithinHitThresh == 0) return VNT_CROSTON_FREQUENCY;
  return VNT_CROSTON_NEGATIVES;
}

// The smoothed state at a forecast origin.
struct CrostonState {
  double size;
  double interval;
  int lastDemand;
};

// Moves the fitted state over the held-back periods [nLen, origin).
CrostonState StateAtOrigin(const crostonstats& model, const double* x, int nLen, int origin) {
  CrostonState state{model.dMeanX, model.dMeanT, model.tLast};
  for (int i = nLen; i < origin; ++i) {
    if (!(x[i] > 0.0)) continue;
    // With size 10, weight 0.2 and a demand of 15 the size becomes 11; with interval 3, weight 0.1
    // and 5 periods since the last demand the interval becomes 3.2.
    state.size += model.dAlphaSize * (x[i] - state.size);
    state.interval += model.dAlphaInterval * ((i - state.lastDemand) - state.interval);
    state.lastDemand = i;
  }
  return state;
}

// Records the distribution of the last origin so the caller can recompute limits.
void WriteErrorDistribution(const RunContext& context, const crostonstats& model, const CrostonState& state) {
  // The record is overwritten at each origin. CrostonCore runs the latest origin first, so the
  // values that remain are those of origin nLen.
  if (context.pSeries == nullptr || context.pSeries->pSigma == nullptr) return;
  sigmavalues& sigma = *context.pSeries->pSigma;
  sigma.eModelType = model.bNormal != 0 ? 1 : 2;
  sigma.dPow = state.size;
  sigma.dParam1 = state.interval;
  sigma.dParam2 = model.bNormal != 0 ? model.dSigmaX : model.dSigmaLogX;
  if (model.bNormal == 0) sigma.dParam3 = model.dMeanLogX;
}

} // namespace

int EstimateCroston(RunContext& context, crostonstats& model, const double* x, double* work, int first,
                    int end) {
  std::copy(x + first, x + end, work + first);
  if (CrostonDataTest(work, first, end, model) == 0) return 1;
  OptimizeCrostonWeights(context, model, work, first, end);
  // The weight search works on copies of the record, so the pass must run once more with the
  // chosen weights to bring size, interval and deviations into the record.
  CrostonPass(model, nullptr, nullptr, work, first, end);
  return GetStatus(context) == VNT_OK ? 0 : 1;
}

int CrostonCore(RunContext& context, crostonstats& model, const FamilyFit& fit, int first,
                double* residuals) {
  const double* x = fit.history;
  const int nLen = fit.nLen;
  const int rollingCount = fit.rollingCount;
  rollstat* rolling = fit.rolling;
  // Running the pass again on the same values is repeatable, because it starts from fresh means
  // and not from the size and interval left in the record.
  CrostonPass(model, fit.point, residuals, x, first, nLen);
  const double upperP = context.settings.dUpperPercentile / 100.0;
  const double lowerP = context.settings.dLowerPercentile / 100.0;
  const bool clipNegative = context.settings.bNegative == 0;
  auto clip = [clipNegative](double value) { return clipNegative && value < 0.0 ? 0.0 : value; };
  const int origins = std::max(rollingCount, 1);
  if (rolling != nullptr) ClearRollingEntries(rolling, rollingCount);

  // Later origins write only from their own period on; the last round, origin nLen, overwrites all
  // of [nLen, end), so the final forecasts use no held-back value.
  for (int origin = nLen + origins - 1; origin >= nLen; --origin) {
    const CrostonState state = StateAtOrigin(model, x, nLen, origin);
    const double forecast = state.size / state.interval;
    const double q = 1.0 / state.interval;
    auto quantile = [&](double p) {
      return CrostonQuantile(p, q, model.dMeanLogX, model.dSigmaLogX, state.size, model.dSigmaX,
                             model.bNormal);
    };
    // A quantile can lie on the wrong side of the forecast: with interval 4 and positive sizes, no
    // demand has probability 0.75, so the 0.7 quantile is 0 while the rate is positive. The max
    // and min keep lower <= forecast <= upper, so the stock margin cannot be negative.
    const double upper = std::max(forecast, quantile(upperP));
    const double lower = std::min(forecast, quantile(lowerP));
    WriteErrorDistribution(context, model, state);
    for (int i = origin; i < fit.end; ++i) {
      fit.point[i] = clip(forecast);
      fit.lower[i] = clip(lower);
      fit.upper[i] = clip(upper);
      // The lead counts from 1. At origin nLen a margin of 4 gives a stock of 4 at lead 1 and 8 at
      // lead 4.
      const int lead = i - origin + 1;
      // The stock uses the unclipped values: it is the margin above the forecast.
      if (origin == nLen) fit.stock[lead - 1] = std::sqrt(static_cast<double>(lead)) * (upper - forecast);
      if (rolling != nullptr && rollingCount >= 1 && i < nLen + rollingCount) {
        AddRollingPoint(x[i], fit.point[i], x[origin - 1], fit.lower[i], fit.upper[i], rolling[i - origin]);
      }
    }
  }
  return 0;
}

int FitCroston(RunContext& context, crostonstats& model, const FamilyFit& fit) {
  const double* x = fit.history;
  const int nLen = fit.nLen;
  SetStatus(context, VNT_OK);
  *fit.transform = TransformSpec{1.0, 0, 0};
  if (context.bFullCall != 0 && context.pSettings != nullptr) {
    model.bNormal = context.pSettings->bCrostonUseNormal;
  }
  // The data test only clears these flags, so they must be set before it runs.
  model.bHaveEnoughPoints = 1;
  model.bWithinHitThresh = 1;
  model.bWithinNegThresh = 1;

  std::vector<double> work(static_cast<std::size_t>(std::max(nLen, 0)));
  if (EstimateCroston(context, model, x, work.data(), 0, nLen) != 0) {
    // With all flags still set, the failure came from a status raised while fitting, and that
    // status is kept.
    if (model.bHaveEnoughPoints == 0 || model.bWithinHitThresh == 0 || model.bWithinNegThresh == 0) {
      SetStatus(context, DataTestStatus(model));
    }
    return 1;
  }
  std::vector<double> residuals(static_cast<std::size_t>(nLen));
  CrostonCore(context, model, fit, 0, residuals.data());
  if (context.pStdStat != nullptr) {
    const double power = 1.0;
    ComputeFitStatistics(context, x, residuals.data(), nullptr, context.pStdStat, kCrostonParameters, 0, nLen,
                         &power, 48, 5);
  }
  return 0;
}

} // namespace vantrel
