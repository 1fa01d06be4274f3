/*
 * Fits a curve to a series and then adjusts its forecasts. The weights are checked before the fit,
 * and the outputs are tested for overflow after it. In a full call, fixed or zero forecasts are
 * then laid over the result. The status travels in the run context through all these steps, and
 * its final value is returned.
 */
#include "engine/driver/curve_fit_driver.h"

#include <algorithm>

#include "engine/driver/forecast_driver.h"
#include "engine/models/curves/curve_fit.h"
#include "engine/outputs/forecast_outputs.h"
#include "vantrel/expert_record.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

bool HasNonPositiveWeight(const tseries& series) {
  if (series.pfWeight == nullptr) return false;
  return std::any_of(series.pfWeight, series.pfWeight + series.nLen, [](double w) { return w <= 0.0; });
}

bool EndsInZeros(const tseries& series, const settingsex& settings) {
  const int threshold = settings.nZeroDemandThreshold;
  // With a threshold of 3, the last three values must all be zero. A threshold below 1 turns the
  // rule off, and one beyond the history cannot be met.
  if (threshold < 1 || threshold > series.nLen) return false;
  return std::all_of(series.pfY + series.nLen - threshold, series.pfY + series.nLen,
                     [](double value) { return value == 0.0; });
}

} // namespace

int RunCurveFit(RunContext& context, tseries* series, stdstat* stats, settingsex* settings,
                curvefitting* curve) {
  (void)stats;
  tseries& s = *series;
  // The Box-Cox transformation needs positive values. The power is reset in the caller's own
  // settings record, so the change remains after the call.
  if (!positive_series(s.pfY, 0, s.nLen)) settings->dPow = 1.0;
  TransformSpec transform{settings->dPow, 0, 0};
  const int rolling = GetRollingCount(context);
  LoadRunSettings(s, context);
  if (HasNonPositiveWeight(s)) {
    SetStatus(context, VNT_INVALID_WEIGHT);
    ClearSoftStatus(context);
    return GetStatus(context);
  }
  // Drops any earlier status, so that the test after the fit sees only what the fit raised.
  TakeStatus(context);
  FamilyFit fit = FitOfSeries(s, rolling);
  fit.transform = &transform;
  fit.rolling = context.pRollStats;
  FitCurve(context, *curve, fit, s.pfWeight);
  // A curve that overflowed has no usable forecast, whatever the fit reported.
  if (GetStatus(context) == VNT_OK && !FiniteOutputs(s, fit.end)) SetStatus(context, VNT_NUMERIC_FAILURE);

  if (context.bFullCall == 1) {
    if (settings->nFixedAfter >= 0) {
      HoldForecasts(context, fit,
                    {.start = settings->nFixedAfter, .value = settings->dFixedValue, .shift = true});
    }
    // This follows the fixed value, so zero demand prevails when both apply.
    const bool zeroDemand = context.pExpert != nullptr && context.pExpert->bZeroDemand == 1;
    if (zeroDemand || EndsInZeros(s, *settings)) {
      // The fitted values and limits of the history become the actual values, which leaves no
      // error there.
      for (int t = 0; t < s.nLen; ++t) {
        if (s.pfPoint != nullptr) s.pfPoint[t] = s.pfY[t];
        if (s.pfUpper != nullptr) s.pfUpper[t] = s.pfY[t];
        if (s.pfLower != nullptr) s.pfLower[t] = s.pfY[t];
      }
      HoldForecasts(context, fit, {.start = 0, .value = 0.0, .shift = false});
    }
  }
  ClearSoftStatus(context);
  return GetStatus(context);
}

} // namespace vantrel
