/*
 * Advances and extrapolates the level, trend and index state of the smoothing forms. A backcast
 * starts from neutral values; each step then removes the index in effect from the observation,
 * corrects level and trend, and lets the seasonal index learn or, in an event period, the extended
 * one. Forecasts leave the state unchanged and apply the same trend and index rules to a later
 * period. Normalisation shifts the common part of the indices into the level so that their
 * combined effect stays the same. The smstate record passed in carries the state from call to
 * call.
 */
#include "engine/models/smoothing/smoothing_model.h"

#include <cmath>

namespace vantrel {

double ExtendedIndexValue(const exsm& model, const smstate& state, int t) {
  // The neutral value follows the seasonal form here, so that SeasonalIndexInEffect can add or
  // multiply it without changing the seasonal index.
  if (model.xseasonal == kSeasonNone) return model.seasonal == kSeasonAdditive ? 0.0 : 1.0;
  if (state.nXsi > 1) {
    const int k = EventCodeIndex(state, t);
    if (k != 0 && state.xseas[k] != kUnsetExtendedIndex) return state.xseas[k];
  }
  return NeutralIndex(model.xseasonal);
}

double SeasonalIndexInEffect(const exsm& model, const smstate& state, int t) {
  const double extended = ExtendedIndexValue(model, state, t);
  if (HasExtendedIndex(model, state, t)) return extended;
  if (model.seasonal == kSeasonAdditive) return state.seas[SeasonOf(state, t)] + extended;
  if (model.seasonal == kSeasonMultiplicative) return state.seas[SeasonOf(state, t)] * extended;
  return extended;
}

namespace {

// Clamps a multiplicative seasonal index into [0.01, 100]; true when it had to.
bool ClampSeasonalIndex(double& index) {
  if (index > kIndexCeiling) {
    index = kIndexCeiling;
    return true;
  }
  if (index < kIndexFloor) {
    index = kIndexFloor;
    return true;
  }
  return false;
}

// The extended index of code k learns from the step: it takes the observed ratio or
// difference the first time the code is seen, and is smoothed with cx afterwards.
void LearnExtendedIndex(const exsm& model, double y, double level, double error, double& index) {
  if (model.xseasonal == kSeasonMultiplicative) {
    if (level == 0.0) {
      index = 1.0;
    } else {
      // An unseen code with y = 150 and level 100 starts at 1.5. If the next such period gives a
      // ratio of 1.3, the error is -0.2 and cx = 0.5 moves the index to 1.4.
      index = index == kUnsetExtendedIndex ? y / level : index + model.cx * error;
    }
    // Limited silently: an event ratio far out of range is data, not a fault of the fit.
    if (index >= kIndexCeiling) index = kIndexCeiling;
    if (index <= kIndexFloor) index = kIndexFloor;
  } else if (model.xseasonal == kSeasonAdditive) {
    index = index == kUnsetExtendedIndex ? y - level : index + model.cx * error;
  }
}

} // namespace

// The order matters: the index error is measured against the level just updated. With linear
// trend, level 100, trend 10, index 1.2 (multiplicative), a = 0.5, b = 0.2, c = 0.5 and y = 156,
// the prediction is 110 and the adjusted value 130; the level becomes 120, the trend 12, the error
// 1.3 - 1.2 = 0.1 and the index 1.25.
int UpdateSmoothingState(RunContext& context, const double* y, int t, const exsm& model, smstate& state) {
  const double observation = y[t];
  const int season = SeasonOf(state, t);
  const bool extended = HasExtendedIndex(model, state, t);
  const bool withEvents = state.nEvents > 0;

  if (HasDampedOrGrowthTrend(model)) state.trend *= model.d;
  const double predicted = HasTrend(model) ? state.level + state.trend : state.level;

  // In a period with an extended index the extended index stands in for the seasonal one.
  double base = state.seas[season]; // the seasonal reference removed from the observation
  double reference = base;          // the index the seasonal error is measured against
  double extendedReference = NeutralIndex(model.xseasonal);
  if (extended) {
    // With agreeing forms a neutral base turns the seasonal removal below into a no-op, so an
    // event period has only its event index removed. In other periods extendedReference stays
    // neutral instead.
    base = NeutralIndex(model.xseasonal);
    reference = ExtendedIndexValue(model, state, t);
    extendedReference = reference;
  }

  double adjusted = observation;
  if (model.seasonal == kSeasonAdditive) adjusted -= base;
  if (model.seasonal == kSeasonMultiplicative) adjusted /= base;
  if (withEvents && model.xseasonal == kSeasonAdditive) adjusted -= extendedReference;
  if (withEvents && model.xseasonal == kSeasonMultiplicative) adjusted /= extendedReference;

  state.level = predicted + model.a * (adjusted - predicted);
  if (HasTrend(model)) state.trend += model.b * (state.level - predicted);

  double error = 0.0;
  if (model.seasonal == kSeasonMultiplicative || (withEvents && model.xseasonal == kSeasonMultiplicative)) {
    error = state.level == 0.0 ? 0.0 : observation / state.level - reference;
  } else if (model.seasonal == kSeasonAdditive || (withEvents && model.xseasonal == kSeasonAdditive)) {
    error = observation - state.level - reference;
  }

  // Only one of the two indices learns per step, which keeps an event's effect out of the index of
  // the season it falls in.
  if (!extended) {
    double& index = state.seas[season];
    if (model.seasonal == kSeasonMultiplicative) {
      index = state.level == 0.0 ? 1.0 : index + model.c * error;
      if (ClampSeasonalIndex(index)) SetStatus(context, VNT_EXSM_CLAMPED);
    } else if (model.seasonal == kSeasonAdditive) {
      index += model.c * error;
    }
  } else {
    LearnExtendedIndex(model, observation, state.level, error, state.xseas[EventCodeIndex(state, t)]);
  }

  return CheckSeasonalIndex(context, model, state.seas[season]);
}

int CheckSeasonalIndex(RunContext& context, const exsm& model, double index) {
  if (model.seasonal == kSeasonMultiplicative && (index > kIndexRangeHigh || index < kIndexRangeLow)) {
    SetStatus(context, VNT_EXSM_CLAMPED);
    return 1;
  }
  return 0;
}

double ForecastSmoothingState(const exsm& model, const smstate& state, int origin, int steps,
                              bool doubleIndex, SmoothingForecastParts* parts) {
  const int target = origin + steps;
  double contribution = 0.0;
  if (model.trend == kTrendLinear) {
    contribution = steps * state.trend;
  } else if (HasDampedOrGrowthTrend(model)) {
    double power = 1.0;
    double sum = 0.0;
    // Sums d + d^2 + ... up to the number of steps, matching the step function, which damps the
    // trend before using it. With d = 0.9, trend 10 and 3 steps the contribution is 10 * 2.439 =
    // 24.39. The loop also holds for d = 1, where the closed geometric formula would divide by
    // zero.
    for (int j = 1; j <= steps; ++j) {
      power *= model.d;
      sum += power;
    }
    contribution = state.trend * sum;
  }
  double forecast = state.level + contribution;

  const double seasonal = state.seas[SeasonOf(state, target)];
  if (doubleIndex || !HasExtendedIndex(model, state, target)) {
    if (model.seasonal == kSeasonMultiplicative) forecast *= seasonal;
    if (model.seasonal == kSeasonAdditive) forecast += seasonal;
  }

  double extended = model.xseasonal == kSeasonAdditive ? 0.0 : 1.0;
  if (state.nEvents > 0 && model.xseasonal != kSeasonNone) {
    extended = ExtendedIndexValue(model, state, target);
    if (model.xseasonal == kSeasonAdditive) forecast += extended;
    if (model.xseasonal == kSeasonMultiplicative) forecast *= extended;
  }
  if (std::fabs(forecast) < kForecastUnderflow) forecast = 0.0;

  // The seasonal part is reported even when an event index took its place in the forecast.
  if (parts != nullptr) *parts = {state.level, contribution, seasonal, extended};
  return forecast;
}

void ResetSeasonalIndices(const exsm& model, smstate& state) {
  const bool additive =
      model.seasonal == kSeasonAdditive || (state.nEvents > 0 && model.xseasonal == kSeasonAdditive);
  const double neutral = additive ? 0.0 : 1.0;
  for (int i = 0; i < state.ppc; ++i) state.seas[i] = neutral;
}

void InitSmoothingState(const double* y, int end, const exsm& model, smstate& state) {
  ResetSeasonalIndices(model, state);
  if (model.xseasonal != kSeasonNone) {
    for (int i = 0; i < state.nXsi; ++i) state.xseas[i] = kUnsetExtendedIndex;
  }
  // The level starts at the last value because a backcast runs from the end towards the start; an
  // empty span gives level 0.
  state.level = end > 0 ? y[end - 1] : 0.0;
  state.trend = 0.0;
}

int NormalizeSmoothingComponents(const exsm& model, smstate& state) {
  const bool extended = state.nEvents > 0 && model.xseasonal != kSeasonNone;
  if (model.seasonal == kSeasonAdditive) {
    double sum = 0.0;
    for (int i = 0; i < state.ppc; ++i) sum += state.seas[i];
    // Indices 3, 1 and -1 have mean 1: the level rises by 1 and they become 2, 0 and -2, so each
    // sum of level and index is unchanged. Unset extended indices are skipped, as a shifted marker
    // would no longer compare as unset.
    const double shift = sum / state.ppc;
    state.level += shift;
    for (int i = 0; i < state.ppc; ++i) {
      if (state.seas[i] != kUnsetExtendedIndex) state.seas[i] -= shift;
    }
    if (extended) {
      for (int j = 1; j < state.nXsi; ++j) {
        if (state.xseas[j] != kUnsetExtendedIndex) state.xseas[j] -= shift;
      }
    }
  } else if (model.seasonal == kSeasonMultiplicative) {
    double logSum = 0.0;
    for (int i = 0; i < state.ppc; ++i) {
      // Declining here leaves the state untouched, since nothing has been scaled yet, and keeps
      // zero and negative values away from the logarithm.
      if (state.seas[i] < kIndexFloor) return 1;
      logSum += std::log(state.seas[i]);
    }
    // The geometric mean: indices 4 and 1 give 2, so they become 2 and 0.5 while level and trend
    // double. The trend has to scale too, because the index multiplies their sum.
    const double factor = std::exp(logSum / state.ppc);
    state.level *= factor;
    state.trend *= factor;
    for (int i = 0; i < state.ppc; ++i) {
      if (state.seas[i] != kUnsetExtendedIndex) state.seas[i] /= factor;
    }
    if (extended) {
      for (int j = 1; j < state.nXsi; ++j) {
        if (state.xseas[j] != kUnsetExtendedIndex) state.xseas[j] /= factor;
      }
    }
  }
  return 0;
}

// Meaningful for multiplicative indices only; additive ones lie around 0 and would fail the lower
// bound, so the caller has to check the form first.
int SeasonalIndexOutOfRange(const smstate& state) {
  for (int i = 0; i < state.ppc; ++i) {
    if (state.seas[i] < kIndexRangeLow || state.seas[i] > kIndexRangeHigh) return 1;
  }
  return 0;
}

} // namespace vantrel
