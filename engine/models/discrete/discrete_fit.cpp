// The discrete family: the smoothed mean path, the dispersion of its errors, and the forecast
// passes with whole-number limits and safety stocks.
#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "engine/models/discrete/discrete.h"
#include "engine/models/smoothing/smoothing_events.h"
#include "engine/models/smoothing/smoothing_filter.h"
#include "engine/models/smoothing/smoothing_fit.h"
#include "engine/models/smoothing/smoothing_weights.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/rolling_evaluation.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// Fits one candidate from the start weights; a multiplicative form that clamps or leaves
// the index range is fitted again as additive. Returns its criterion, or the largest double
// when the fit left a status.
double FitCandidate(RunContext& context, const double* work, int start, int len, bool positive, exsm& model,
                    smstate& state, bool keepSeasonals) {
  // A working series that fails the positive test cannot carry multiplicative indices, so both
  // seasonal parts turn additive before the start weights are set.
  if (!positive && model.seasonal == kSeasonMultiplicative) model.seasonal = kSeasonAdditive;
  if (!positive && model.xseasonal == kSeasonMultiplicative) model.xseasonal = kSeasonAdditive;
  SetSmoothingStartWeights(model, false);
  TakeStatus(context);
  const SmoothingFitData data{work, start, len, &model, &state, keepSeasonals};
  FitSmoothingWeights(context, data);
  // The clamp status and the index range describe the fit just made, so both are read before
  // TakeStatus is called again for the refit.
  if (model.seasonal == kSeasonMultiplicative &&
      (GetStatus(context) == VNT_EXSM_CLAMPED || SeasonalIndexOutOfRange(state) != 0)) {
    model.seasonal = kSeasonAdditive;
    SetSmoothingStartWeights(model, false);
    TakeStatus(context);
    // data holds the addresses of model and state, so this call fits the additive form and start
    // weights set just above without being rebuilt.
    FitSmoothingWeights(context, data);
  }
  const double sse =
      SmoothingSSE(context, model, state, nullptr, nullptr, work, start, len, start, keepSeasonals);
  // The largest double cannot pass the strict comparison in FitDiscreteSmoothing, so a candidate
  // that left a status is not chosen.
  if (GetStatus(context) != VNT_OK) return std::numeric_limits<double>::max();
  return SmoothingCriterion(sse, CountSmoothingParameters(model, state, false), len - start, 1.0);
}

// The mean m of the observations and the mean ratio of squared error to fitted value over
// the periods whose fitted value is not 0. Returns false when there is no such period.
bool DispersionOfErrors(const double* y, const double* residuals, int nLen, double* mean, double* ratio) {
  double sumY = 0.0;
  double sumRatio = 0.0;
  int count = 0;
  for (int t = 0; t < nLen; ++t) {
    // The fitted value is recovered from observation and residual. Observations 4 and 0 with
    // residuals 2 and -2 both have fitted value 2 and add 4 / 2, so mean and ratio are both 2;
    // ChooseDiscreteDistribution then picks the negative binomial. A skipped period counts in
    // neither average.
    const double fitted = y[t] - residuals[t];
    if (IsZero(fitted)) continue;
    sumY += y[t];
    sumRatio += residuals[t] * residuals[t] / fitted;
    ++count;
  }
  // Avoids 0 / 0; mean and ratio keep the caller's values.
  if (count == 0) return false;
  *mean = sumY / count;
  *ratio = sumRatio / count;
  return true;
}

// Hands the distribution to the series' sigma record: the mean of the last period goes into dPow
// and theta into dParam1, which is 0 for Poisson. A run without that record is left as it is.
void WriteErrorDistribution(const RunContext& context, int distribution, double theta, double lastPoint) {
  if (context.pSeries == nullptr || context.pSeries->pSigma == nullptr) return;
  sigmavalues& sigma = *context.pSeries->pSigma;
  sigma.eModelType = distribution == kNegativeBinomial ? 4 : 3;
  sigma.dPow = lastPoint;
  sigma.dParam1 = theta;
}

} // namespace

// All candidates work on one shared state, so after the loop it belongs to the last one tried and
// not to the winner. The refit at the end brings state and model together again. On return 1 model
// has not been written.
int FitDiscreteSmoothing(RunContext& context, const SmoothingFitInputs& inputs,
                         std::span<const SmoothingCandidate> candidates, exsm& model) {
  TransformIntoWork(context, inputs);
  double* work = inputs.work;
  const int start = inputs.start;
  const int len = inputs.len;
  smstate& state = *inputs.state;
  const bool positive = positive_series(work, start, len) != 0;
  double bestCriterion = std::numeric_limits<double>::max();
  for (const SmoothingCandidate& candidate : candidates) {
    // Without a cycle of at least two periods there are no seasonal indices to fit.
    if (candidate.model.seasonal != kSeasonNone && inputs.ppc <= 1) continue;
    exsm trial = candidate.model;
    trial.bConstLevel = 0;
    const double criterion =
        FitCandidate(context, work, start, len, positive, trial, state, inputs.keepSeasonals);
    // The comparison is strict, so on equal criteria the earlier candidate stays.
    if (criterion < bestCriterion) {
      bestCriterion = criterion;
      model = trial;
    }
  }
  if (bestCriterion == std::numeric_limits<double>::max()) return 1;
  // No start weights are set here: the refit continues from the winner's own weights.
  const SmoothingFitData data{work, start, len, &model, &state, true};
  FitSmoothingWeights(context, data);
  // Called for the state it leaves; the sum itself is not needed.
  SmoothingSSE(context, model, state, nullptr, nullptr, work, start, len, start, true);
  return 0;
}

// Each pass filters the history up to its origin and forecasts from there. The origins run
// downwards so that the pass from nLen comes last and its points, limits and stocks overwrite
// those of the later origins. With nLen 20 and rollingCount 3 the origins are 22, 21 and 20.
int FitDiscreteCore(RunContext& context, const FamilyFit& fit, const DiscreteCoreInputs& in) {
  const double* history = fit.history;
  const int nLen = fit.nLen;
  double* pfPoint = fit.point;
  double* pfLower = fit.lower;
  double* pfUpper = fit.upper;
  rollstat* rolling = fit.rolling;
  const int passes = fit.rollingCount >= 1 ? fit.rollingCount : 1;
  if (rolling != nullptr) ClearRollingEntries(rolling, fit.rollingCount);
  for (int origin = nLen + passes - 1; origin >= nLen; --origin) {
    const bool last = origin == nLen;
    // Fitted points and residuals are wanted from origin nLen alone; the other passes need just
    // the level left in the state.
    SmoothingSSE(context, *in.model, *in.state, last ? pfPoint : nullptr, last ? in.residuals : nullptr,
                 history, in.start, origin, in.start, true);
    if (last) {
      for (int i = in.start; i < nLen; ++i) {
        DiscreteLimits(context, in.distribution, in.theta, pfPoint[i], &pfLower[i], &pfUpper[i], 0, nullptr);
      }
    }
    // The flat forecast of the model without trend or season: the level after origin - 1.
    const double level = std::max(in.state->level, 0.0);
    for (int j = origin; j < fit.end; ++j) {
      pfPoint[j] = level;
      DiscreteLimits(context, in.distribution, in.theta, level, &pfLower[j], &pfUpper[j], j - nLen + 1,
                     &fit.stock[j - nLen]);
      // Entry j - origin collects the errors of one forecast distance. With nLen 20 and 3 passes,
      // origin 22 scores period 22 into entry 0, origin 21 scores periods 21 and 22 into entries 0
      // and 1, and origin 20 fills entries 0 to 2.
      if (rolling != nullptr && passes >= 2 && j <= nLen + passes - 1) {
        AddRollingPoint(history[j], pfPoint[j], history[origin - 1], pfLower[j], pfUpper[j],
                        rolling[j - origin]);
      }
    }
  }
  if (fit.end > 0) WriteErrorDistribution(context, in.distribution, in.theta, pfPoint[fit.end - 1]);
  return 0;
}

int FitDiscrete(RunContext& context, _dscr& model, const FamilyFit& fit) {
  const double* history = fit.history;
  const int nLen = fit.nLen;
  const int end = fit.end;
  const int holdout = fit.rollingCount;
  TransformSpec& transform = *fit.transform;
  // Only the fitted part is tested; held-back values are not looked at here.
  if (IsSmallCountSeries(history, 0, nLen) == 0) return 1;
  // Counts are modelled untransformed, so the caller's power is replaced and the caller reads back
  // 1.
  transform = TransformSpec{1.0, 0, 0};
  TakeStatus(context);
  // The buffers must reach both the last forecast and the last held-back value; the 0 keeps a
  // negative length from becoming a huge unsigned size.
  const int span = std::max({end, nLen + holdout, 0});
  const int ppc = SeasonalStateCycle(fit.periodsPerCycle, span);
  const auto capacity = static_cast<std::size_t>(span);
  std::vector<double> residuals;
  std::vector<double> work;
  try {
    residuals.assign(capacity, 0.0);
    work.assign(capacity, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
  smstate state;
  InitStateWithoutEvents(state, ppc, false);

  SmoothingCandidate candidate;
  candidate.model.trend = kTrendNone;
  candidate.model.seasonal = kSeasonNone;
  candidate.model.xseasonal = kSeasonNone;
  SmoothingFitInputs inputs;
  inputs.history = history;
  inputs.work = work.data();
  inputs.len = nLen;
  inputs.ppc = ppc;
  inputs.transform = transform;
  inputs.state = &state;
  inputs.keepSeasonals = false;
  if (FitDiscreteSmoothing(context, inputs, {&candidate, 1}, model.exsmModel) != 0) return 1;
  // A pass over the raw history from period 0 supplies the residuals that the dispersion below is
  // measured on.
  SmoothingSSE(context, model.exsmModel, state, nullptr, residuals.data(), history, 0, nLen, 0, true);

  double mean = 0.0;
  double ratio = 0.0;
  if (!DispersionOfErrors(history, residuals.data(), nLen, &mean, &ratio)) return 1;
  const int distribution = ChooseDiscreteDistribution(ratio, mean);
  if (distribution == kNoDistribution) return 1; // under-dispersed counts are not modelled
  // The negative binomial is chosen only for a ratio above 1.5, so the divisor exceeds 0.5. Its
  // variance is the mean times 1 + 1 / theta, which gives the ratio back: a ratio of 3 makes theta
  // 0.5, and 1 + 1 / 0.5 is 3.
  const double theta = distribution == kNegativeBinomial ? 1.0 / (ratio - 1.0) : 0.0;

  DiscreteCoreInputs core;
  core.distribution = distribution;
  core.theta = theta;
  core.model = &model.exsmModel;
  core.state = &state;
  core.residuals = residuals.data();
  // The pass from origin nLen rewrites the residuals, and the statistics below are computed from
  // those.
  FitDiscreteCore(context, fit, core);

  if (context.pStdStat != nullptr) {
    const double power = 1.0;
    // The negative binomial has theta as a second estimated parameter.
    const int parameters = distribution == kPoisson ? 1 : 2;
    ComputeFitStatistics(context, history, residuals.data(), nullptr, context.pStdStat, parameters, 0, nLen,
                         &power, 48, 5);
  }
  model.dVarToMean = ratio;
  model.dist = distribution;
  return 0;
}

} // namespace vantrel
