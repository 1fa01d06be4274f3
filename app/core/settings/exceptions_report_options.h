// Settings of the exception reports (minimum/maximum, forecast versus history, fitted error,
// waterfall, archived forecast versus actual, forecast versus archive, custom, tracking) and
// of the forecast-value-added report, with the sets of rows each one examines.
//
// The constructor gives the values a new record starts with; the settings reader and the
// project file replace them with the stored or default values.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace vantrel {

// Forecast kinds are the indexes of an item's value series.
inline constexpr int kForecastKindStatistical = 3;
inline constexpr int kForecastKindAdjusted = 4;
inline constexpr int kForecastKindBaseline = 11;

using ForecastKindSet = std::set<int>;
using RowNameSet = std::set<std::string>;

// The fields with their starting values, compared as a whole; ExceptionsReportOptions
// decides which of them take part in its own equality.
struct ExceptionsReportFields {
  std::int32_t ExceptionsType = 0;
  std::uint8_t ExceptionsSpareFlag = 0; // spare switch kept with the record
  std::int32_t ExceptionsInclPareto = 0;

  // Minimum/maximum test
  std::int32_t MinMaxAllPeriods = 1;
  std::int32_t MinMaxBeginPeriod = 0;
  std::int32_t MinMaxEndPeriod = 0;
  std::int32_t MinMaxItemLevel = 0;
  double MinMaxGlobalMin = 0.0;
  double MinMaxGlobalMax = 0.0;
  std::int32_t MinMaxShowAll = 0;
  std::int32_t MinMaxVar = 0;

  // Forecast versus history
  std::int32_t VsHistUseDefault = 1;
  std::int32_t VsHistAllPeriods = 1;
  std::int32_t VsHistBeginPeriod = 0;
  std::int32_t VsHistEndPeriod = 0;
  std::int32_t VsHistUsePercent = 0;
  std::int32_t VsHistPriorPeriods = 0;
  std::int32_t VsHistItemLevel = 0;
  std::int32_t VsHistShowAll = 0;
  double VsHistLowerThresh = 0.0;
  double VsHistUpperThresh = 0.0;
  std::int32_t VsHistCumulative = 0;
  std::int32_t VsHistInclDeviation = 0;
  std::int32_t VsHistInclPercentDev = 0;
  std::int32_t VsHistInclPareto = 0;
  std::int32_t VsHistInclDesc = 0;
  std::int32_t VsHistInclComp = 0;
  std::int32_t VsHistInclDateRange = 0;
  std::int32_t VsHistInclNandCount = 0;
  RowNameSet ExceptVsHist;
  std::int32_t VsHistUseStat = 0;
  std::int32_t VsHistUseBase = 0;
  std::int32_t VsHistUseForecast = 0;

  // Fitted error
  std::int32_t FittedItemLevel = 0;
  std::int32_t FittedShowAll = 1;
  std::int32_t FittedType = 0;
  double FittedMAPEMax = 0.0;
  double FittedMADMax = 0.0;

  // Waterfall
  std::int32_t WaterfallItemLevel = 0;
  std::int32_t WaterfallShowAll = 0;
  std::int32_t WaterfallType = 0;
  std::int32_t WaterfallAnalysisType = 0;
  double WaterfallMAPEMax = 0.0;
  double WaterfallCMAPEMax = 0.0;
  double WaterfallWMAPEMax = 0.0;
  double WaterfallMADMax = 0.0;
  double WaterfallAvgForecastMin = 0.0;
  double WaterfallAvgForecastMax = 0.0;
  double WaterfallAvgErrorMin = 0.0;
  double WaterfallAvgErrorMax = 0.0;
  double WaterfallMPEMin = 0.0;
  double WaterfallMPEMax = 0.0;
  std::int32_t WaterfallUseAvgForecast = 0;
  std::int32_t WaterfallUseAvgError = 0;
  std::int32_t WaterfallUseAvgPercError = 0;
  std::int32_t WaterfallUseMAPE = 0;
  std::int32_t WaterfallUseMAD = 0;
  std::int32_t WaterfallUseCMAPE = 0;
  std::int32_t WaterfallUseWMAPE = 0;
  std::int32_t WaterfallLeadTime = 0;
  std::int32_t WaterfallInclPareto = 0;
  std::int32_t WaterfallInclDesc = 0;
  RowNameSet ExceptWaterfall;
  std::int32_t WaterfallUseStat = 0;
  std::int32_t WaterfallUseBase = 0;
  std::int32_t WaterfallUseForecast = 0;

  // Archived forecast versus actual
  std::int32_t ArchVsActualUseDefault = 1;
  std::int32_t ArchVsActualPeriodsToMonitor = 0;
  std::int32_t HistVsLeadTimeBeginPeriod = 0;
  std::int32_t HistVsLeadTimeEndPeriod = 0;
  std::int32_t ArchVsActualItemLevel = 0;
  std::int32_t ArchVsActualShowAll = 0;
  double ArchVsActualLowerThresh = 0.0;
  double ArchVsActualUpperThresh = 0.0;
  std::int32_t ArchVsActualUsePercent = 0;
  std::int32_t ArchVsActualUseLeadTime = 0;
  std::int32_t ArchVsActualLeadTime = 0;
  std::int32_t ArchVsActualArchPeriod = 0;
  std::int32_t ArchVsActualCumulative = 0;
  std::int32_t ArchVsActualInclDeviation = 0;
  std::int32_t ArchVsActualInclPercentDev = 0;
  std::int32_t ArchVsActualInclPareto = 0;
  std::int32_t ArchVsActualInclDesc = 0;
  std::int32_t ArchVsActualInclComp = 0;
  std::int32_t ArchVsActualInclDateRange = 0;
  std::int32_t ArchVsActualInclNandCount = 0;
  RowNameSet ExceptArchVsActual;
  std::int32_t ArchVsActualUseStat = 0;
  std::int32_t ArchVsActualUseBase = 0;
  std::int32_t ArchVsActualUseForecast = 0;
  std::map<int, int> ExceptPOFC;

  // Forecast versus archive
  std::int32_t ForeVsArchAllPeriods = 0;
  std::int32_t ForeVsArchBeginPeriod = 0;
  std::int32_t ForeVsArchEndPeriod = 0;
  std::int32_t ForeVsArchItemLevel = 0;
  std::int32_t ForeVsArchShowAll = 0;
  double ForeVsArchLowerThresh = 0.0;
  double ForeVsArchUpperThresh = 0.0;
  std::int32_t ForeVsArchUsePercent = 0;
  std::int32_t ForeVsArchPriorPeriod = 0;
  std::int32_t ForeVsArchCumulative = 0;
  std::int32_t ForeVsArchInclDeviation = 0;
  std::int32_t ForeVsArchInclPercentDev = 0;
  std::int32_t ForeVsArchInclPareto = 0;
  std::int32_t ForeVsArchInclDesc = 0;
  std::int32_t ForeVsArchInclComp = 0;
  std::int32_t ForeVsArchInclDateRange = 0;
  std::int32_t ForeVsArchInclNandCount = 0;
  RowNameSet ExceptForeVsArch;
  std::int32_t ForeVsArchVar = 4;

  // Forecast value added
  std::int32_t UseDefault = 1;
  RowNameSet FVAIncl;
  RowNameSet FVACompTo;
  std::int32_t FVALeadTime = 1;
  std::int32_t FVAShowPerc = 1;
  std::int32_t FVAInclDesc = 0;
  std::int32_t FVAInclPareto = 0;
  std::int32_t FVAInclComp = 0;
  RowNameSet FVAAttrFilt;

  // Tracking. Two fields are read under the key "TrackingVar"; the reports use TrackingVar.
  std::int32_t TrackingVar = 0;
  std::int32_t TrackingPeriods = 0;
  std::int32_t TrackingLeadTime = 0;
  std::int32_t TrackingShowAll = 0;
  std::int32_t TrackingVarAlt = 0;

  // Custom report
  std::int32_t CustomForecastVar = 4;
  std::int32_t CustomAllPeriods = 0;
  std::int32_t CustomUserDefBegin = 0;
  std::int32_t CustomUserDefEnd = 0;
  std::int32_t CustomCumulative = 0;
  std::int32_t CustomInclDeviation = 1;
  std::int32_t CustomInclPercentDev = 1;
  std::int32_t CustomInclPareto = 0;
  std::int32_t CustomInclDesc = 0;
  std::int32_t CustomInclComp = 0;
  std::int32_t CustomInclDateRange = 0;
  std::int32_t CustomInclNandCount = 0;
  RowNameSet ExceptCustom;
  std::int32_t CustomHistUserDefBegin = 0;
  std::int32_t CustomHistUserDefEnd = 0;
  std::int32_t CustomHistCumulative = 0;
  std::int32_t CustomHistInclDeviation = 1;
  std::int32_t CustomHistInclPercentDev = 1;
  std::int32_t CustomHistInclPareto = 0;
  std::int32_t CustomHistInclDesc = 0;
  RowNameSet ExceptCustomHist; // rows of the custom history comparison

  // Sorting of exception lists
  std::int32_t ExceptionsSortByDate = 0;
  std::int32_t ExceptionsSortBy = 0;
  std::int32_t ExceptionsSortByAbs = 0;
  std::int32_t ExceptionsSortAsc = 0;

  bool operator==(const ExceptionsReportFields&) const = default;
};

struct ExceptionsReportOptions : ExceptionsReportFields {
  // The forecast kinds a report compares, from its UseStat, UseBase and UseForecast flags:
  // 3 (statistical) when UseStat is set, 11 (baseline) for UseBase, 4 (adjusted) for
  // UseForecast. Empty when none is set.
  ForecastKindSet GetVsHistForecastKinds() const;
  ForecastKindSet GetWaterfallForecastKinds() const;
  ForecastKindSet GetArchVsActualForecastKinds() const;

  // Equal when every field is, except MinMaxVar, VsHistUsePercent, VsHistItemLevel,
  // VsHistShowAll, VsHistLowerThresh, VsHistUpperThresh, WaterfallShowAll, TrackingLeadTime,
  // TrackingVarAlt and ExceptionsSortAsc, which are not compared; the three kind flags of
  // each report are compared through the kind sets they give.
  bool operator==(const ExceptionsReportOptions& other) const;
};

// The values the settings reader gives keys that the file does not hold; sets and the map
// are empty. Differs from a new record (for example MinMaxGlobalMax 100, FittedShowAll 0).
ExceptionsReportOptions ExceptionsReportDefaults();

} // namespace vantrel
