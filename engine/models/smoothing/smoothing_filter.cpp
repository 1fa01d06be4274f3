/*
 * Runs a smoothing model over a history, first backwards to find a start state and then forwards
 * to collect forecasts, residuals, components and squared errors. RunSmoothingFilter is the full
 * route and can also choose a variance model once the forward pass is done; SmoothingSSE takes the
 * fast filter instead when no arrays are wanted and the form allows it. Both routes share the
 * caller's state and leave it at the end of the span. The error scales are read from that state,
 * so they must be taken right after the update of their period.
 */
#include "engine/models/smoothing/smoothing_filter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/models/smoothing/smoothing_fast_filter.h"
#include "engine/models/smoothing/smoothing_settings.h"
#include "engine/stats/numeric_limits.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

// The seasonal form decides, and the extended form counts only when there is none. Level -50 with
// index 1.2 gives a level scale of 60 for a multiplicative form and 50 otherwise.
double VarianceScale(const exsm& model, const smstate& state, int kind, double index) {
  const int form = model.seasonal == kSeasonNone ? model.xseasonal : model.seasonal;
  if (kind == kVarianceSeasonal) return form == kSeasonMultiplicative ? index : 1.0;
  if (kind == kVarianceLevel) {
    const double level = std::fabs(state.level);
    return form == kSeasonMultiplicative ? level * index : level;
  }
  return 1.0;
}

namespace {

// The backcast: runs the step from the end of the span back to its start, so that the
// state, its trend negated, describes the period before the start. With events the extended
// indices are first warmed up by one pass back and forth.
void BackcastSmoothingState(RunContext& context, const exsm& model, smstate& state, const double* y,
                            int start, int end, bool keepSeasonals) {
  InitSmoothingState(y, end, model, state);
  if (state.nEvents > 0 && model.xseasonal != kSeasonNone) {
    for (int t = end - 1; t >= start; --t) UpdateSmoothingState(context, y, t, model, state);
    // The trend changes sign at each turn of direction: a rise of 2 per period forwards is -2
    // backwards. Leaving out one of these negations would start the next pass with the trend
    // pointing the wrong way.
    state.trend = -state.trend;
    for (int t = 0; t < end; ++t) UpdateSmoothingState(context, y, t, model, state);
    state.trend = -state.trend;
  }
  for (int t = end - 1; t >= start; --t) UpdateSmoothingState(context, y, t, model, state);
  state.trend = -state.trend;
  // The reset comes last, so the indices still shape the level and trend found by the backcast.
  if (!keepSeasonals) ResetSeasonalIndices(model, state);
}

// Correlation of |residual| and the level scale over the span; 0 when either is constant.
double ResidualScaleCorrelation(const double* residuals, const double* scale, int start, int end) {
  // Sized by end, not by the span, so that it shares the period index of scale.
  std::vector<double> magnitude(static_cast<std::size_t>(end));
  for (int t = start; t < end; ++t) magnitude[t] = std::fabs(residuals[t]);
  double rho = 0.0;
  get_corr(magnitude.data(), scale, start, end, &rho);
  return rho;
}

// Chooses the variance model of a finished forward pass and writes the scales of the fitted
// and the forecast periods.
void ApplyVarianceModel(const exsm& model, const smstate& state, const double* y,
                        const SmoothingFilterSpan& span, const SmoothingFilterArrays& arrays, double totalSse,
                        bool unusable, SmoothingVarianceModel& variance) {
  const int start = span.start;
  const int end = span.end;
  int chosen = variance.model;
  // These cases override even a model the caller asked for by number.
  if (positive_series(y, start, end) == 0 || unusable || model.seasonal == kSeasonAdditive ||
      variance.power != 1.0) {
    chosen = kVarianceConstant;
  } else if (chosen == kVarianceChoose) {
    const double rho = ResidualScaleCorrelation(arrays.residuals, arrays.secondScale, start, end);
    // The bar falls as the span grows: 99 periods give 2.33 / 10 = 0.233, so a long history needs
    // less correlation to count as level driven.
    const double threshold = 2.33 / std::sqrt(end - start + 1.0);
    const bool levelDriven = rho >= threshold;
    if (model.seasonal == kSeasonMultiplicative) {
      chosen = levelDriven ? kVarianceLevel : kVarianceSeasonal;
    } else {
      chosen = levelDriven ? kVarianceLevel : kVarianceConstant;
    }
  }

  // With all scales at 1 the scaled sum equals the plain one, so no second loop is needed.
  if (chosen == kVarianceConstant) {
    for (int t = start; t < end; ++t) arrays.variance[t] = 1.0;
    variance.scaledSse = totalSse;
  } else {
    // The forward pass already left the seasonal scale in arrays.variance, so only the level model
    // has to copy.
    if (chosen == kVarianceLevel) {
      for (int t = start; t < end; ++t) arrays.variance[t] = arrays.secondScale[t];
    }
    double scaled = 0.0;
    for (int t = start; t < end; ++t) {
      // A residual of 6 with scale 2 adds 9. A level scale below kZeroTolerance has already forced
      // the constant model, which keeps such divisors out of this loop.
      const double ratio = arrays.residuals[t] / arrays.variance[t];
      scaled += ratio * ratio;
    }
    variance.scaledSse = scaled;
  }

  // The level stays at its final value over the forecast periods; only the index in effect varies
  // from one to the next.
  for (int t = end; t < span.forecastEnd; ++t) {
    arrays.variance[t] = VarianceScale(model, state, chosen, SeasonalIndexInEffect(model, state, t));
    if (arrays.index != nullptr) {
      // Copies the index from one cycle back, which may itself have been written by this loop:
      // with end 24 and ppc 12, period 36 reads 24, which came from 12. Without a full cycle in
      // the span the neutral index is used.
      if (t - state.ppc >= start) {
        arrays.index[t] = arrays.index[t - state.ppc];
      } else {
        arrays.index[t] = model.seasonal == kSeasonMultiplicative ? 1.0 : 0.0;
      }
    }
  }
  variance.model = chosen;
}

inline void Store(double* array, int t, double value) {
  if (array != nullptr) array[t] = value;
}

} // namespace

double RunSmoothingFilter(RunContext& context, const exsm& model, smstate& state, const double* y,
                          const SmoothingFilterSpan& span, const SmoothingFilterArrays& given,
                          SmoothingVarianceModel* variance, bool keepSeasonals) {
  if (SmoothingFormsDisagree(model)) {
    SetStatus(context, VNT_EXSM_FORMS_DISAGREE);
    return kSmoothingFilterFailed;
  }
  BackcastSmoothingState(context, model, state, y, span.start, span.end, keepSeasonals);

  // The variance model needs residuals and both scales; borrow storage for those not given.
  SmoothingFilterArrays arrays = given;
  // Must outlive the call of ApplyVarianceModel, since the borrowed pointers lead into it.
  std::vector<double> scratch;
  if (variance != nullptr) {
    // The scales reach forecastEnd, so each borrowed block must cover the later of the two ends.
    const auto length = static_cast<std::size_t>(std::max(span.end, span.forecastEnd));
    // Each comparison counts as 0 or 1; if only residuals is given, two blocks are reserved.
    const int missing =
        (arrays.residuals == nullptr) + (arrays.variance == nullptr) + (arrays.secondScale == nullptr);
    scratch.assign(length * missing, 0.0);
    double* next = scratch.data();
    for (double** slot : {&arrays.residuals, &arrays.variance, &arrays.secondScale}) {
      if (*slot == nullptr) {
        *slot = next;
        next += length;
      }
    }
  }
  // Without a variance model the components are never normalised, so the passes of SmoothingSSE
  // skip this.
  const bool normalize = variance != nullptr && SmoothingSettingOn(context, &settingsex::bExSmNormalizeComps);
  const bool plainIndex = state.nEvents == 0 && model.xseasonal == kSeasonNone;

  double totalSse = 0.0;
  double sse = 0.0;
  bool unusable = false;
  for (int t = span.start; t < span.end; ++t) {
    SmoothingForecastParts parts;
    // Forecasts t from the state of t - 1. After the update below, y[t] would already be part of
    // its own prediction.
    const double prediction = ForecastSmoothingState(model, state, t - 1, 1, false, &parts);
    UpdateSmoothingState(context, y, t, model, state);
    if (normalize) NormalizeSmoothingComponents(model, state);

    const double residual = y[t] - prediction;
    Store(arrays.fitted, t, prediction);
    Store(arrays.residuals, t, residual);
    Store(arrays.level, t, parts.level);
    Store(arrays.trend, t, parts.trend);
    Store(arrays.seasonal, t, parts.seasonal);
    Store(arrays.extended, t, parts.extended);
    // Read after the update, so this is the revised index of the period, whereas parts.seasonal is
    // the one the prediction used.
    const double index = plainIndex ? state.seas[SeasonOf(state, t)] : SeasonalIndexInEffect(model, state, t);
    Store(arrays.index, t, index);

    // Two sums are kept because the variance model works on the whole span, while the result
    // starts at sseStart.
    totalSse += residual * residual;
    if (t >= span.sseStart) sse += residual * residual;
    if (variance != nullptr) {
      arrays.variance[t] = VarianceScale(model, state, kVarianceSeasonal, index);
      arrays.secondScale[t] = VarianceScale(model, state, kVarianceLevel, index);
      // One such period is enough to rule out scaled errors for the whole fit.
      if (prediction < kZeroTolerance || arrays.secondScale[t] < kZeroTolerance) unusable = true;
    }
  }
  if (variance != nullptr) ApplyVarianceModel(model, state, y, span, arrays, totalSse, unusable, *variance);
  return sse;
}

double SmoothingSSE(RunContext& context, const exsm& model, smstate& state, double* fitted, double* residuals,
                    const double* y, int start, int end, int sseStart, bool keepSeasonals) {
  // Disagreeing forms are sent to the full filter, which sets the status and returns the failure
  // value.
  if (fitted == nullptr && residuals == nullptr && !SmoothingFormsDisagree(model) &&
      FastSmoothingSSEApplies(model, state)) {
    return FastSmoothingSSE(context, model, state, y, start, end, sseStart, keepSeasonals);
  }
  SmoothingFilterArrays arrays;
  arrays.fitted = fitted;
  arrays.residuals = residuals;
  // forecastEnd equals end, so the pass has no forecast periods.
  const SmoothingFilterSpan span{start, end, end, sseStart};
  return RunSmoothingFilter(context, model, state, y, span, arrays, nullptr, keepSeasonals);
}

} // namespace vantrel
