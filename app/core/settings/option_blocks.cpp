/*
 * Compares Pareto settings and fits the A, B and C groups to the series of a level; ClampGroups
 * relies on GetCPercent to see when the percentages exceed 100.
 */
#include "app/core/settings/option_blocks.h"

#include <algorithm>

namespace vantrel {

bool ParetoOptions::operator==(const ParetoOptions& other) const {
  return ParetoUseHistory == other.ParetoUseHistory && ParetoHistoryPeriods == other.ParetoHistoryPeriods &&
         ParetoUseForecast == other.ParetoUseForecast &&
         ParetoForecastPeriodsMin == other.ParetoForecastPeriodsMin &&
         ParetoForecastPeriodsMax == other.ParetoForecastPeriodsMax &&
         ParetoRankBasis == other.ParetoRankBasis && ParetoAListVolumePerc == other.ParetoAListVolumePerc &&
         ParetoAListCount == other.ParetoAListCount && ParetoAListPercent == other.ParetoAListPercent &&
         ParetoBListVolumePerc == other.ParetoBListVolumePerc && ParetoBListCount == other.ParetoBListCount &&
         ParetoBListPercent == other.ParetoBListPercent && ParetoInclDList == other.ParetoInclDList;
}

double ParetoOptions::GetCPercent(int seriesCount, int zeroCount) const {
  // With 10 zero series of 200, A 20 and B 30 leave C 45.
  const double zeroShare = ParetoInclDList != 0 && seriesCount != 0 ? zeroCount * 100.0 / seriesCount : 0.0;
  return 100.0 - ParetoAListPercent - ParetoBListPercent - zeroShare;
}

void ParetoOptions::ClampGroups(int seriesCount, int zeroCount) {
  const int counted = ParetoInclDList != 0 ? seriesCount - zeroCount : seriesCount;
  // A gives way first: of 100 counted series, A 80 and B 50 become 50 and 50.
  ParetoAListCount = std::min(ParetoAListCount, counted - ParetoBListCount);
  ParetoBListCount = std::min(ParetoBListCount, counted - ParetoAListCount);
  if (GetCPercent(seriesCount, zeroCount) < 0.0) ParetoBListPercent = 0.0;
  // Tested afresh, since dropping B may suffice: A 70 and B 40 give C -10, then 30.
  if (GetCPercent(seriesCount, zeroCount) < 0.0) ParetoAListPercent = 0.0;
}

} // namespace vantrel
