/*
 * Screens a forecast call in a fixed order: counts, settings, required arrays, then the values
 * inside the arrays. No array element is read until the counts that set the length of each read
 * have passed, and the first failing check decides the status.
 */
#include "engine/driver/input_checks.h"

#include <algorithm>
#include <cmath>

#include "vantrel/status_codes.h"

namespace vantrel {

int CheckSeriesCounts(const tseries& series, int rollCount) {
  if (series.nLen < 0 || series.nHorizon < 0 || series.nPpc < 0 || series.nPpy < 0 || rollCount < 0) {
    return VNT_STATS_INVALID_INPUT;
  }
  // Both sums are formed in 64 bits, so large counts cannot overflow int before the comparison.
  // The rolling count is taken twice: nLen 99,999,990 with rollCount 6 gives 100,000,002 and is
  // refused.
  const long long withHoldout = static_cast<long long>(series.nLen) + 2LL * rollCount;
  const long long withHorizon = static_cast<long long>(series.nLen) + series.nHorizon;
  if (std::max(withHoldout, withHorizon) > kMaxSeriesPeriods || series.nPpc > kMaxSeriesPeriods ||
      series.nPpy > kMaxSeriesPeriods) {
    return VNT_STATS_INVALID_INPUT;
  }
  return VNT_OK;
}

int CheckSettings(const settingsex& settings) {
  for (const double value : {settings.dPow, settings.dUpperPercentile, settings.dLowerPercentile,
                             settings.dVSValue, settings.dFixedValue, settings.dSigmaThreshold}) {
    if (!std::isfinite(value)) return VNT_STATS_INVALID_INPUT;
  }
  if (settings.eLogic < 0 || settings.eLogic > 2) return VNT_STATS_INVALID_INPUT;
  return VNT_OK;
}

int CheckForecastInputs(const tseries& series, const settingsex& settings, int rollCount) {
  if (const int status = CheckSeriesCounts(series, rollCount); status != VNT_OK) return status;
  if (const int status = CheckSettings(settings); status != VNT_OK) return status;
  if (series.pfY == nullptr || series.pfPoint == nullptr || series.pfUpper == nullptr ||
      series.pfLower == nullptr || (series.nHorizon > 0 && series.pfStock == nullptr)) {
    return VNT_STATS_INVALID_INPUT;
  }
  // The engine has no missing-value code: a history value that is not a number, or one beyond
  // single precision, cannot be fitted.
  const long long periods = static_cast<long long>(series.nLen) + series.nHorizon;
  if (!AllWithinSinglePrecision(series.pfY, static_cast<long long>(series.nLen) + rollCount) ||
      !AllFinite(series.pfEvents, periods)) {
    return VNT_STATS_INVALID_INPUT;
  }
  // Weights come last, so VNT_INVALID_WEIGHT tells the caller that every earlier check passed.
  if (!AllFinite(series.pfWeight, periods)) return VNT_INVALID_WEIGHT;
  return VNT_OK;
}

} // namespace vantrel
