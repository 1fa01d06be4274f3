// The exponential smoothing model: its state step and its forecast for every trend form
// (none, linear, damped, exponential) with none, additive or multiplicative seasonality and
// extended (event) seasonality, the start values of the state, and the normalisation of the
// components.
//
// The state is a smstate record: level, trend, the seasonal indices seas[0 .. ppc-1] (the
// season of period t is t mod ppc), the extended indices xseas[0 .. nXsi-1] (one per distinct
// event code, index 0 for "no event", kUnsetExtendedIndex until first seen) and, while a fit
// runs, the code index k(t) of every period in pfEventCodes (null without events).
#pragma once

#include "engine/run_context.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// Trend codes of exsm::trend.
inline constexpr int kTrendNone = 0;
inline constexpr int kTrendLinear = 1;
inline constexpr int kTrendDamped = 2;
inline constexpr int kTrendExponential = 3;
// Seasonal codes of exsm::seasonal and exsm::xseasonal.
inline constexpr int kSeasonNone = 0;
inline constexpr int kSeasonAdditive = 1;
inline constexpr int kSeasonMultiplicative = 2;

// An extended index whose event code has not been seen yet.
inline constexpr double kUnsetExtendedIndex = -9999.0;
// Bounds of a multiplicative index after a step, and the range it should stay in.
inline constexpr double kIndexCeiling = 100.0;
inline constexpr double kIndexFloor = 0.01;
inline constexpr double kIndexRangeHigh = 5.0;
inline constexpr double kIndexRangeLow = 0.2;
// Forecasts smaller in magnitude than the least normal single-precision value are 0.
inline constexpr double kForecastUnderflow = 1.1754943508222875e-38;

// The value of a component that leaves the series unchanged: 0 additive, 1 otherwise.
inline double NeutralIndex(int form) { return form == kSeasonAdditive ? 0.0 : 1.0; }

inline bool HasTrend(const exsm& model) { return model.trend != kTrendNone; }
inline bool HasDampedOrGrowthTrend(const exsm& model) {
  return model.trend == kTrendDamped || model.trend == kTrendExponential;
}
// Additive seasonality with multiplicative extended seasonality, or the reverse.
inline bool SmoothingFormsDisagree(const exsm& model) {
  return (model.seasonal == kSeasonAdditive && model.xseasonal == kSeasonMultiplicative) ||
         (model.seasonal == kSeasonMultiplicative && model.xseasonal == kSeasonAdditive);
}

// Code index k(t) of period t; 0 without an event array.
inline int EventCodeIndex(const smstate& state, int t) {
  return state.pfEventCodes != nullptr ? static_cast<int>(state.pfEventCodes[t]) : 0;
}
inline int SeasonOf(const smstate& state, int t) { return t % state.ppc; }

// Period t carries an extended index: extended seasonality is on, some event code exists and
// k(t) is not 0.
inline bool HasExtendedIndex(const exsm& model, const smstate& state, int t) {
  return model.xseasonal != kSeasonNone && state.nXsi > 1 && EventCodeIndex(state, t) != 0;
}

// The extended index of period t, or the neutral value when it has none or it is unset.
double ExtendedIndexValue(const exsm& model, const smstate& state, int t);
// The index the model applies at period t: the extended index where there is one, else the
// seasonal index combined with the neutral extended value.
double SeasonalIndexInEffect(const exsm& model, const smstate& state, int t);

// One smoothing step with the observation y[t]. Clamping a multiplicative seasonal index at
// 0.01 or 100 raises VNT_EXSM_CLAMPED; an index left outside 0.2 .. 5 raises VNT_EXSM_CLAMPED and returns 1.
int UpdateSmoothingState(RunContext& context, const double* y, int t, const exsm& model, smstate& state);

// A multiplicative seasonal index outside 0.2 .. 5 raises VNT_EXSM_CLAMPED and gives 1; else 0.
int CheckSeasonalIndex(RunContext& context, const exsm& model, double index);

// The components of one forecast, for the output arrays.
struct SmoothingForecastParts {
  double level = 0.0;
  double trend = 0.0;    // the trend contribution added to the level
  double seasonal = 0.0; // seas[(origin + steps) mod ppc]
  double extended = 0.0; // the extended value applied
};

// The forecast for period origin + steps from the state after period origin. With the
// double-index switch a period with an extended index also gets its seasonal index.
double ForecastSmoothingState(const exsm& model, const smstate& state, int origin, int steps,
                              bool doubleIndex, SmoothingForecastParts* parts);

// The neutral start of a backcast: neutral seasonal indices, unset extended indices, the
// level at y[end - 1] and no trend.
void InitSmoothingState(const double* y, int end, const exsm& model, smstate& state);
// Sets every seasonal index to its neutral start value.
void ResetSeasonalIndices(const exsm& model, smstate& state);

// Moves the mean of the seasonal (and extended) indices into the level, additively or
// geometrically. Returns 1 when it declined (a multiplicative index below 0.01), else 0.
int NormalizeSmoothingComponents(const exsm& model, smstate& state);

// 1 when some seasonal index is below 0.2 or above 5.
int SeasonalIndexOutOfRange(const smstate& state);

} // namespace vantrel
