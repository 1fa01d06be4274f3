// The small fixed option blocks of the options record: outlier detection, the override
// report filter and the Pareto (ABC) classification. Every field starts at zero; the settings
// reader and the project file supply the working values.
#pragma once

#include <cstdint>

namespace vantrel {

// Outlier detection settings. The forecast driver copies these 32 bytes as one block into
// the outlier fields of the engine's settings record, so the layout is fixed.
struct OutlierOptions {
  std::int32_t Logic = 0;                   // outlier logic code
  std::int32_t MaxIterations = 0;           // rounds of detection and correction
  double SigmaThreshold = 0.0;              // threshold in standard deviations
  std::int32_t DisableCorrForInitial = 0;   // periods at the start left uncorrected; -1 engine default
  std::int32_t DisableCorrForFinal = 0;     // periods at the end left uncorrected; -1 engine default
  std::int32_t SetHistZeroFiniteThresh = 0; // zero-history rule, finite part
  std::int32_t SetHistZeroTotalThresh = 0;  // zero-history rule, total part

  // Field by field, so padding never matters and a NaN threshold is never equal.
  bool operator==(const OutlierOptions&) const = default;
};
static_assert(sizeof(OutlierOptions) == 32, "the engine copies the outlier block as 32 bytes");

// Filter and layout of the override report: eleven integers.
struct OverrideReportFilterOptions {
  std::int32_t OvrRepoLayout = 0;
  std::int32_t OvrFiltByOrig = 0;
  std::int32_t OvrFiltOrigMin = 0; // -1 open
  std::int32_t OvrFiltOrigMax = 0; // -1 open
  std::int32_t OvrFiltByProj = 0;
  std::int32_t OvrFiltByCompat = 0;
  std::int32_t OvrInclHeaderRows = 0; // kept in the project file only
  std::int32_t OvrHeadersOnly = 0;
  std::int32_t OvrFiltInclDesc = 0;
  std::int32_t OvrFiltInclPareto = 0;
  std::int32_t OvrRowLayout = 0;

  bool operator==(const OverrideReportFilterOptions&) const = default;
};
static_assert(sizeof(OverrideReportFilterOptions) == 44, "the override report filter is eleven integers");

// Pareto (ABC) classification of items.
struct ParetoOptions {
  std::int32_t ParetoUseHistory = 0;
  std::int32_t ParetoHistoryPeriods = 0;
  std::int32_t ParetoUseForecast = 0;
  std::int32_t ParetoForecastPeriodsMin = 0; // -1 open
  std::int32_t ParetoForecastPeriodsMax = 0; // -1 open
  std::int32_t ParetoRankBasis = 0;
  double ParetoAListVolumePerc = 0.0;
  std::int32_t ParetoAListCount = 0;
  double ParetoAListPercent = 0.0;
  double ParetoBListVolumePerc = 0.0;
  std::int32_t ParetoBListCount = 0;
  double ParetoBListPercent = 0.0;
  // Two spare 64-bit values kept with the classification; copied, never compared.
  std::int64_t ParetoReserved1 = 0;
  std::int64_t ParetoReserved2 = 0;
  std::int32_t ParetoInclDList = 0;
  std::int32_t ParetoByDistAttr = 0; // not compared: changing it alone leaves options equal

  // Every field except the two spare values and ParetoByDistAttr.
  bool operator==(const ParetoOptions& other) const;

  // The share of series left for the C group by percentage: 100 - A% - B%, less the share of
  // the series with a zero volume when those form a group of their own and there are series.
  double GetCPercent(int seriesCount, int zeroCount) const;
  // Keeps the groups within the series of a level: the A and B counts within the series that
  // are counted (all, or those with a volume when zero volumes form their own group), then B%
  // and, when that is not enough, A% set to 0 while the C percentage is below 0.
  void ClampGroups(int seriesCount, int zeroCount);
};

} // namespace vantrel
