#include "engine/models/family.h"

#include <algorithm>

namespace vantrel {

int HoldForecasts(const RunContext& context, tseries& series, int nLen, int end, int rollingCount, int start,
                  double value, bool shift) {
  // Summed wide: a start far beyond the horizon holds nothing rather than wrapping around.
  const long long first = static_cast<long long>(nLen) + rollingCount + start;
  const int last = std::max(end, nLen + rollingCount);
  const int horizon = end - nLen;
  for (int i = static_cast<int>(std::clamp<long long>(first, 0, last)); i < last; ++i) {
    if (shift) {
      series.pfUpper[i] = series.pfUpper[i] - series.pfPoint[i] + value;
      series.pfLower[i] = value - (series.pfPoint[i] - series.pfLower[i]);
    } else {
      series.pfUpper[i] = value;
      series.pfLower[i] = value;
    }
    series.pfPoint[i] = value;
    if (!context.settings.bNegative) {
      series.pfUpper[i] = std::max(series.pfUpper[i], 0.0);
      series.pfLower[i] = std::max(series.pfLower[i], 0.0);
    }
    const int lead = i - nLen;
    if (lead >= 0 && lead < horizon && series.pfStock != nullptr) series.pfStock[lead] = 0.0;
  }
  return 1;
}

FamilyFit FitOfCall(const FamilyCall& call, int mode) {
  FamilyFit fit;
  fit.mode = mode;
  fit.history = call.history;
  fit.nLen = call.nLen;
  fit.end = call.end;
  fit.periodsPerCycle = call.periodsPerCycle;
  fit.rollingCount = call.rollingCount;
  fit.point = call.series->pfPoint;
  fit.upper = call.series->pfUpper;
  fit.lower = call.series->pfLower;
  fit.stock = call.series->pfStock;
  fit.stats = call.stats;
  fit.transform = call.transform;
  fit.rolling = call.rolling;
  return fit;
}

} // namespace vantrel
