#include "app/core/settings/option_blocks.h"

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

} // namespace vantrel
