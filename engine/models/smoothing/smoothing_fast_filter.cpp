/*
 * Computes the sum of squared one-step errors of a series without events in one of nine loops, one
 * for each pair of trend and seasonal form. FastSmoothingSSE picks the trend, FilterForSeason the
 * season, and Filter runs Step backwards for the start values and then Predict and Step forwards.
 * Level and trend live in locals until the end, while the seasonal indices change in place in the
 * state. Callers must ask FastSmoothingSSEApplies first, because the default branches accept any
 * other form value.
 */
#include "engine/models/smoothing/smoothing_fast_filter.h"

#include <cmath>

namespace vantrel {

namespace {

// kFactor stands for every trend form that multiplies the trend by d at each step.
enum class TrendKind { kNone, kLinear, kFactor };

// The smoothing step of UpdateSmoothingState for a series without events, with the form
// fixed at compile time. The operations are those of the general step in the same order,
// so both give the same numbers. Returns true when a multiplicative index was clamped or
// left 0.2 .. 5.
template <TrendKind trendKind, int season>
inline bool Step(double y, double& level, double& trend, double& index, double a, double b, double c,
                 double d) {
  // The factor goes in before the prediction, which is why Predict applies d itself to the stored
  // trend. With level 100, trend 10 and d 0.9 both arrive at 109.
  if constexpr (trendKind == TrendKind::kFactor) trend *= d;
  const double predicted = trendKind == TrendKind::kNone ? level : level + trend;
  double adjusted = y;
  if constexpr (season == kSeasonAdditive) adjusted -= index;
  if constexpr (season == kSeasonMultiplicative) adjusted /= index;
  // Continuing from 109 without a season, y 119 and a 0.5 give level 114; b 0.2 then moves the
  // trend from 9 to 10. The trend and the index below both use this new level, so the order
  // matters.
  level = predicted + a * (adjusted - predicted);
  if constexpr (trendKind != TrendKind::kNone) trend += b * (level - predicted);
  if constexpr (season == kSeasonAdditive) index += c * (y - level - index);
  if constexpr (season == kSeasonMultiplicative) {
    bool flagged = false;
    // A zero level has no ratio y / level, so the index falls back to the neutral 1.
    if (level == 0.0) {
      index = 1.0;
    } else {
      index += c * (y / level - index);
    }
    if (index > kIndexCeiling) {
      index = kIndexCeiling;
      flagged = true;
    } else if (index < kIndexFloor) {
      index = kIndexFloor;
      flagged = true;
    }
    // Clamping changes the index; the range test only reports it and leaves the value as it is.
    return flagged || index > kIndexRangeHigh || index < kIndexRangeLow;
  }
  return false;
}

// The one-step forecast of ForecastSmoothingState for the same forms.
template <TrendKind trendKind, int season>
inline double Predict(double level, double trend, double index, double d) {
  double forecast = level;
  if constexpr (trendKind == TrendKind::kLinear) forecast = level + 1 * trend;
  if constexpr (trendKind == TrendKind::kFactor) forecast = level + trend * d;
  if constexpr (season == kSeasonMultiplicative) forecast *= index;
  if constexpr (season == kSeasonAdditive) forecast += index;
  // A forecast of negligible size becomes exactly 0, so the residual is then the observation
  // itself.
  if (std::fabs(forecast) < kForecastUnderflow) forecast = 0.0;
  return forecast;
}

// Level, trend and indices are all set afresh here, so a call does not depend on the values an
// earlier call with other weights left in the state. state.seas must hold ppc values.
template <TrendKind trendKind, int season>
double Filter(RunContext& context, const exsm& model, smstate& state, const double* y, int start, int end,
              int sseStart, bool keepSeasonals) {
  const double a = model.a;
  const double b = model.b;
  const double c = model.c;
  const double d = model.d;
  const int ppc = state.ppc;
  double* seasons = state.seas;
  const double neutral = season == kSeasonAdditive ? 0.0 : 1.0;
  for (int i = 0; i < ppc; ++i) seasons[i] = neutral;
  if (model.xseasonal != kSeasonNone) {
    for (int i = 0; i < state.nXsi; ++i) state.xseas[i] = kUnsetExtendedIndex;
  }
  // The backward pass starts at the last observation with no trend; an empty span starts at 0.
  double level = end > 0 ? y[end - 1] : 0.0;
  double trend = 0.0;
  bool flagged = false;

  // The season position is stepped with a wrap instead of a division per period. With end 14 and
  // ppc 12 it runs 1, 0, 11, 10 and so on.
  int s = (end - 1) % ppc;
  for (int t = end - 1; t >= start; --t) {
    flagged |= Step<trendKind, season>(y[t], level, trend, seasons[s], a, b, c, d);
    s = s == 0 ? ppc - 1 : s - 1;
  }
  // The trend was learned backwards in time: a series that rises by 2 per period gave -2, and the
  // forward pass needs +2.
  trend = -trend;
  // Here the backcast hands on only level and trend, and the forward pass learns the indices from
  // neutral values.
  if (!keepSeasonals) {
    for (int i = 0; i < ppc; ++i) seasons[i] = neutral;
  }

  double sse = 0.0;
  s = start % ppc;
  for (int t = start; t < end; ++t) {
    // The forecast must be taken before Step, which overwrites level, trend and index with values
    // that already know y[t].
    const double residual = y[t] - Predict<trendKind, season>(level, trend, seasons[s], d);
    flagged |= Step<trendKind, season>(y[t], level, trend, seasons[s], a, b, c, d);
    // Periods before sseStart still move the state; only their errors are left out.
    if (t >= sseStart) sse += residual * residual;
    s = s + 1 == ppc ? 0 : s + 1;
  }
  state.level = level;
  state.trend = trend;
  if (flagged) SetStatus(context, VNT_EXSM_CLAMPED);
  return sse;
}

template <TrendKind trendKind>
double FilterForSeason(RunContext& context, const exsm& model, smstate& state, const double* y, int start,
                       int end, int sseStart, bool keepSeasonals) {
  switch (model.seasonal) {
    case kSeasonAdditive:
      return Filter<trendKind, kSeasonAdditive>(context, model, state, y, start, end, sseStart,
                                                keepSeasonals);
    case kSeasonMultiplicative:
      return Filter<trendKind, kSeasonMultiplicative>(context, model, state, y, start, end, sseStart,
                                                      keepSeasonals);
    default:
      return Filter<trendKind, kSeasonNone>(context, model, state, y, start, end, sseStart, keepSeasonals);
  }
}

} // namespace

// An extended form passes only while nXsi is at most 1, when no code besides "no event" has an
// index. ppc must be at least 1 because Filter takes remainders by it, and the range tests keep
// unknown forms away from the default branches.
bool FastSmoothingSSEApplies(const exsm& model, const smstate& state) {
  return state.nEvents == 0 && (model.xseasonal == kSeasonNone || state.nXsi <= 1) && state.ppc >= 1 &&
         model.trend >= kTrendNone && model.trend <= kTrendExponential && model.seasonal >= kSeasonNone &&
         model.seasonal <= kSeasonMultiplicative;
}

double FastSmoothingSSE(RunContext& context, const exsm& model, smstate& state, const double* y, int start,
                        int end, int sseStart, bool keepSeasonals) {
  switch (model.trend) {
    case kTrendNone:
      return FilterForSeason<TrendKind::kNone>(context, model, state, y, start, end, sseStart, keepSeasonals);
    case kTrendLinear:
      return FilterForSeason<TrendKind::kLinear>(context, model, state, y, start, end, sseStart,
                                                 keepSeasonals);
    default:
      return FilterForSeason<TrendKind::kFactor>(context, model, state, y, start, end, sseStart,
                                                 keepSeasonals);
  }
}

} // namespace vantrel
