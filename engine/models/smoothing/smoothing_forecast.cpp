/*
 * Turns a fitted smoothing model into forecasts and limits. Both public functions complete the
 * output arrays with scratch, transform the history into the work array and run one full filter
 * pass for the variance model, then filter again for each origin from the latest down to n.
 * Forecasting also extrapolates the filtered state, derives the error weights and calls the output
 * routine at each origin; the check only filters and reads its verdict from the status. The
 * origins share the same arrays and state, so their order decides which results survive.
 */
#include "engine/models/smoothing/smoothing_forecast.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/models/smoothing/smoothing_filter.h"
#include "engine/models/smoothing/smoothing_settings.h"
#include "engine/models/smoothing/smoothing_weights.h"
#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/transforms.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// The mode whose level weight is held constant also counts one parameter fewer in the
// standard errors.
constexpr int kConstantLevelMode = 4;

// Fits and forecasts share the point array: the filter gets it for its fitted values, and the
// forecasts later fill the entries from the origin on. Complete does not fill in the component
// arrays, so these may be null.
SmoothingFilterArrays PassArrays(const SmoothingForecastInputs& in, const FamilyFit& out) {
  SmoothingFilterArrays arrays;
  arrays.fitted = out.point;
  arrays.residuals = in.residuals;
  arrays.variance = in.variance;
  arrays.secondScale = out.upper; // scratch until the limits are written
  arrays.index = out.index;
  arrays.level = out.level;
  arrays.trend = out.trend;
  arrays.seasonal = out.seasonal;
  arrays.extended = out.extendedIndex;
  return arrays;
}

// Steps shared by the forecast passes and the multiplicative check: the transformed working
// copy, the variance model asked for, and a first full filter pass that chooses it. Returns
// the number of passes.
int PrepareForecastPasses(RunContext& context, const SmoothingForecastInputs& in, const exsm& model,
                          smstate& state, const SmoothingFilterArrays& arrays,
                          SmoothingVarianceModel& variance, bool withRolling) {
  // The pass for an origin ends one period before it, so hold-out values are needed only from two
  // origins on. With n = 100 and holdout = 3 the origins are 102, 101 and 100, and the first pass
  // reads up to index 101; with holdout = 1 it stops at 99.
  const int copied = in.holdout >= 2 ? in.n + in.holdout : in.n;
  std::copy(in.history, in.history + copied, in.work);
  BoxCoxInPlace(context, in.work, 0, copied, in.transform.dPower);
  variance.model = context.settings.dPow == 1.0 ? kVarianceChoose : kVarianceConstant;
  variance.power = in.transform.dPower;
  const SmoothingFilterSpan full{in.start, in.n, in.forecastEnd, in.start};
  RunSmoothingFilter(context, model, state, in.work, full, arrays, &variance, true);
  return withRolling && in.holdout >= 1 ? in.holdout : 1;
}

// Output arrays the forecast-output routine needs; scratch stands in for those not given.
struct CompleteOutputs {
  // Slots redirected by Complete point into scratch, so this record has to be moved, not copied: a
  // copy would still point at the first record's buffer.
  FamilyFit arrays;
  std::vector<double> scratch;
};

CompleteOutputs Complete(const FamilyFit& given, int length) {
  CompleteOutputs complete{given, {}};
  double** needed[] = {&complete.arrays.point, &complete.arrays.lower, &complete.arrays.upper,
                       &complete.arrays.stock};
  // One block serves all missing arrays: with three of them null and length 112, scratch gets 336
  // values and the slots start at 0, 112 and 224.
  int missing = 0;
  for (double** slot : needed) missing += *slot == nullptr;
  complete.scratch.assign(static_cast<std::size_t>(missing) * length, 0.0);
  double* next = complete.scratch.data();
  for (double** slot : needed) {
    if (*slot == nullptr) {
      *slot = next;
      next += length;
    }
  }
  return complete;
}

} // namespace

int ForecastExpSmoothing(RunContext& context, const SmoothingForecastInputs& in, exsm& model, smstate& state,
                         const FamilyFit& given) {
  std::vector<double> weights;
  CompleteOutputs complete;
  try {
    weights.assign(static_cast<std::size_t>(std::max(in.forecastEnd - in.n + 1, 1)), 0.0);
    complete = Complete(given, std::max(in.forecastEnd, in.n + in.holdout));
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
  const FamilyFit& out = complete.arrays;
  const SmoothingFilterArrays arrays = PassArrays(in, out);
  SmoothingVarianceModel variance;
  const int passes =
      PrepareForecastPasses(context, in, model, state, arrays, variance, in.rolling != nullptr);
  rollstat* rolling = in.rolling != nullptr && in.holdout >= 1 ? in.rolling : nullptr;
  if (rolling != nullptr) InitRollingEval(rolling, in.holdout);
  const bool doubleIndex = SmoothingSettingOn(context, &settingsex::bExSmUseDoubleIndex);

  // Counting down makes origin n the last one, so its forecasts, limits and state are what the
  // caller finds.
  for (int origin = in.n + passes - 1; origin >= in.n; --origin) {
    const SmoothingFilterSpan span{in.start, origin, in.forecastEnd, in.start};
    RunSmoothingFilter(context, model, state, in.work, span, arrays, &variance, true);
    for (int i = origin; i < in.forecastEnd; ++i) {
      SmoothingForecastParts parts;
      // The state stands after period origin - 1, and the step count makes the target equal i:
      // origin 100 and i = 102 give 99 + 3.
      out.point[i] = ForecastSmoothingState(model, state, origin - 1, i - origin + 1, doubleIndex, &parts);
      if (out.level != nullptr) out.level[i] = parts.level;
      if (out.trend != nullptr) out.trend[i] = parts.trend;
      if (out.seasonal != nullptr) out.seasonal[i] = parts.seasonal;
      if (out.extendedIndex != nullptr) out.extendedIndex[i] = parts.extended;
    }
    // A hold-out that reaches past the forecast end can put the origin at or beyond forecastEnd;
    // one step is weighted even then.
    const int steps = std::max(in.forecastEnd - origin, 1);
    // The output routine turned the previous origin's weights into running sums.
    std::fill(weights.begin(), weights.end(), 0.0);
    SmoothingErrorWeights(weights.data(), origin - in.start, steps, model, in.mode == kConstantLevelMode,
                          variance.scaledSse, state);
    ForecastOrigin forecastOrigin;
    forecastOrigin.first = in.start;
    forecastOrigin.nLen = in.n;
    forecastOrigin.origin = origin;
    forecastOrigin.end = in.forecastEnd;
    forecastOrigin.rolling = passes;
    forecastOrigin.season = in.ppc;
    forecastOrigin.evaluateOnly = in.noStatistics;
    ForecastErrors errors;
    errors.psi = weights.data();
    errors.factors = in.variance;
    // Simple smoothing has one weight for every lead after the first; the other forms use
    // the weight of each lead.
    errors.leadWeights = HasTrend(model) || model.seasonal != kSeasonNone;
    ForecastArrays forecastArrays;
    forecastArrays.y = in.history;
    forecastArrays.e = in.residuals;
    forecastArrays.point = out.point;
    forecastArrays.lower = out.lower;
    forecastArrays.upper = out.upper;
    forecastArrays.stock = given.stock;
    forecastArrays.rolling = rolling;
    ComputeForecastsAndLimits(context, forecastOrigin, in.transform, errors, forecastArrays);

    if (context.bOutlierPass != 0 && !HasTrend(model) && model.seasonal == kSeasonNone && in.n > 1 &&
        std::fabs(model.a - 1.0) < 0.0001) {
      // With a level weight of 1 the forecast of a period is the value before it. Period 0 has no
      // such value and takes the one after it, which n > 1 guarantees to exist.
      out.point[0] = in.history[1];
    }
  }
  model.iVariance = variance.model;
  return 0;
}

// The verdict is read from the status, hence the reset first: a leftover VNT_EXSM_CLAMPED would
// count against the model. The held-back origins are filtered even without a rolling array, since
// an index can stay in range up to n and leave it later.
int CheckMultiplicativeSeasonal(RunContext& context, const SmoothingForecastInputs& in, exsm& model,
                                smstate& state, const FamilyFit& given) {
  SetStatus(context, VNT_OK);
  CompleteOutputs complete;
  try {
    complete = Complete(given, std::max(in.forecastEnd, in.n + in.holdout));
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
  const SmoothingFilterArrays arrays = PassArrays(in, complete.arrays);
  SmoothingVarianceModel variance;
  const int passes = PrepareForecastPasses(context, in, model, state, arrays, variance, true);
  for (int origin = in.n + passes - 1; origin >= in.n; --origin) {
    const SmoothingFilterSpan span{in.start, origin, in.forecastEnd, in.start};
    RunSmoothingFilter(context, model, state, in.work, span, arrays, &variance, true);
  }
  return GetStatus(context) == VNT_EXSM_CLAMPED ? 1 : 0;
}

} // namespace vantrel
