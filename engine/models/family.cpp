/*
 * Describes one fit as pointers and counts, and overwrites the tail of its forecasts with a
 * constant. FitOfCall starts from FitOfSeries, then replaces the inputs the call carries itself,
 * so results still land in the series record's arrays. No array is copied, so the arrays must
 * outlive the fit.
 */
#include "engine/models/family.h"

#include <algorithm>

namespace vantrel {

int HoldForecasts(const RunContext& context, const FamilyFit& fit, const ForecastHold& hold) {
  const int nLen = fit.nLen;
  const int end = fit.end;
  const double value = hold.value;
  // Summed wide: a start far beyond the horizon holds nothing rather than wrapping around.
  const long long first = static_cast<long long>(nLen) + fit.rollingCount + hold.start;
  // With nLen 10, end 16, rollingCount 4 and start 0, periods 14 and 15 are held; with end 12,
  // none.
  const int last = std::max(end, nLen + fit.rollingCount);
  const int horizon = end - nLen;
  for (int i = static_cast<int>(std::clamp<long long>(first, 0, last)); i < last; ++i) {
    if (hold.shift) {
      // Both limits must move before point is overwritten: point 10, upper 13 and value 4 give
      // upper 7.
      fit.upper[i] = fit.upper[i] - fit.point[i] + value;
      fit.lower[i] = value - (fit.point[i] - fit.lower[i]);
    } else {
      fit.upper[i] = value;
      fit.lower[i] = value;
    }
    fit.point[i] = value;
    if (!context.settings.bNegative) {
      fit.upper[i] = std::max(fit.upper[i], 0.0);
      fit.lower[i] = std::max(fit.lower[i], 0.0);
    }
    const int lead = i - nLen;
    // Stock is indexed from nLen and ends at the horizon, which i can pass when rollingCount is
    // larger.
    if (lead >= 0 && lead < horizon && fit.stock != nullptr) fit.stock[lead] = 0.0;
  }
  return 1;
}

FamilyFit FitOfSeries(tseries& series, int rollingCount) {
  FamilyFit fit;
  fit.history = series.pfY;
  fit.nLen = series.nLen;
  fit.end = series.nLen + series.nHorizon;
  fit.periodsPerCycle = series.nPpc;
  fit.rollingCount = rollingCount;
  fit.point = series.pfPoint;
  fit.upper = series.pfUpper;
  fit.lower = series.pfLower;
  fit.stock = series.pfStock;
  fit.periodsPerYear = series.nPpy;
  fit.events = series.pfEvents;
  fit.eventCount = fit.end;
  fit.level = series.pfLevel;
  fit.trend = series.pfTrend;
  fit.seasonal = series.pfSeasonal;
  fit.extendedIndex = series.pfXIndex;
  fit.index = series.pfIndex;
  return fit;
}

FamilyFit FitOfCall(const FamilyCall& call, int mode) {
  // The call's history is the driver's weighted working copy, and its events and cycle may
  // be those of seasonal simplification.
  FamilyFit fit = FitOfSeries(*call.series, call.rollingCount);
  fit.mode = mode;
  fit.history = call.history;
  fit.nLen = call.nLen;
  fit.end = call.end;
  fit.periodsPerCycle = call.periodsPerCycle;
  fit.events = call.events;
  // Reset along with end, which may differ from the series record's.
  fit.eventCount = call.end;
  fit.stats = call.stats;
  fit.transform = call.transform;
  fit.rolling = call.rolling;
  return fit;
}

} // namespace vantrel
