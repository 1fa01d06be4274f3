#include "app/core/settings/exceptions_report_options.h"

namespace vantrel {

namespace {

ForecastKindSet KindsFromFlags(std::int32_t useStat, std::int32_t useBase, std::int32_t useForecast) {
  ForecastKindSet kinds;
  if (useStat != 0) {
    kinds.insert(kForecastKindStatistical);
  }
  if (useBase != 0) {
    kinds.insert(kForecastKindBaseline);
  }
  if (useForecast != 0) {
    kinds.insert(kForecastKindAdjusted);
  }
  return kinds;
}

// The record with every field that equality leaves out cleared, the kind flags included
// (they are compared through their sets instead).
ExceptionsReportFields ComparedFields(const ExceptionsReportFields& fields) {
  ExceptionsReportFields compared = fields;
  compared.MinMaxVar = 0;
  compared.VsHistUsePercent = 0;
  compared.VsHistItemLevel = 0;
  compared.VsHistShowAll = 0;
  compared.VsHistLowerThresh = 0.0;
  compared.VsHistUpperThresh = 0.0;
  compared.WaterfallShowAll = 0;
  compared.TrackingLeadTime = 0;
  compared.TrackingVarAlt = 0;
  compared.ExceptionsSortAsc = 0;
  compared.VsHistUseStat = compared.VsHistUseBase = compared.VsHistUseForecast = 0;
  compared.WaterfallUseStat = compared.WaterfallUseBase = compared.WaterfallUseForecast = 0;
  compared.ArchVsActualUseStat = compared.ArchVsActualUseBase = compared.ArchVsActualUseForecast = 0;
  return compared;
}

} // namespace

ForecastKindSet ExceptionsReportOptions::GetVsHistForecastKinds() const {
  return KindsFromFlags(VsHistUseStat, VsHistUseBase, VsHistUseForecast);
}

ForecastKindSet ExceptionsReportOptions::GetWaterfallForecastKinds() const {
  return KindsFromFlags(WaterfallUseStat, WaterfallUseBase, WaterfallUseForecast);
}

ForecastKindSet ExceptionsReportOptions::GetArchVsActualForecastKinds() const {
  return KindsFromFlags(ArchVsActualUseStat, ArchVsActualUseBase, ArchVsActualUseForecast);
}

bool ExceptionsReportOptions::operator==(const ExceptionsReportOptions& other) const {
  return GetVsHistForecastKinds() == other.GetVsHistForecastKinds() &&
         GetWaterfallForecastKinds() == other.GetWaterfallForecastKinds() &&
         GetArchVsActualForecastKinds() == other.GetArchVsActualForecastKinds() &&
         ComparedFields(*this) == ComparedFields(other);
}

namespace {

void SetMinMaxAndVsHistDefaults(ExceptionsReportOptions& e) {
  e.MinMaxAllPeriods = 1;
  e.MinMaxGlobalMin = 0.0;
  e.MinMaxGlobalMax = 100.0;
  e.MinMaxVar = 4;
  e.VsHistUseDefault = e.VsHistAllPeriods = e.VsHistUsePercent = 1;
  e.VsHistPriorPeriods = -1;
  e.VsHistLowerThresh = -50.0;
  e.VsHistUpperThresh = 50.0;
  e.VsHistInclDeviation = e.VsHistInclPercentDev = 1;
  e.VsHistInclComp = e.VsHistInclDateRange = e.VsHistInclNandCount = 1;
  e.VsHistUseForecast = 1;
}

void SetFittedAndWaterfallDefaults(ExceptionsReportOptions& e) {
  e.FittedShowAll = 0;
  e.FittedType = 3;
  e.FittedMAPEMax = e.FittedMADMax = 100.0;
  e.WaterfallType = 2;
  e.WaterfallMAPEMax = e.WaterfallCMAPEMax = e.WaterfallWMAPEMax = e.WaterfallMADMax = 100.0;
  e.WaterfallAvgForecastMin = e.WaterfallAvgErrorMin = e.WaterfallMPEMin = -100.0;
  e.WaterfallAvgForecastMax = e.WaterfallAvgErrorMax = e.WaterfallMPEMax = 100.0;
  e.WaterfallUseAvgForecast = e.WaterfallUseAvgError = e.WaterfallUseAvgPercError = 1;
  e.WaterfallUseMAPE = e.WaterfallUseMAD = e.WaterfallUseCMAPE = e.WaterfallUseWMAPE = 1;
  e.WaterfallLeadTime = 1;
  e.WaterfallUseForecast = 1;
}

void SetArchiveDefaults(ExceptionsReportOptions& e) {
  e.ArchVsActualUseDefault = e.ArchVsActualPeriodsToMonitor = 1;
  e.HistVsLeadTimeBeginPeriod = e.HistVsLeadTimeEndPeriod = -1;
  e.ArchVsActualLowerThresh = -50.0;
  e.ArchVsActualUpperThresh = 50.0;
  e.ArchVsActualUsePercent = e.ArchVsActualUseLeadTime = 1;
  e.ArchVsActualLeadTime = e.ArchVsActualArchPeriod = 1;
  e.ArchVsActualInclDeviation = e.ArchVsActualInclPercentDev = 1;
  e.ArchVsActualInclComp = e.ArchVsActualInclDateRange = e.ArchVsActualInclNandCount = 1;
  e.ArchVsActualUseForecast = 1;
  e.ForeVsArchAllPeriods = 1;
  e.ForeVsArchLowerThresh = -50.0;
  e.ForeVsArchUpperThresh = 50.0;
  e.ForeVsArchUsePercent = e.ForeVsArchPriorPeriod = 1;
  e.ForeVsArchInclDeviation = e.ForeVsArchInclPercentDev = 1;
  e.ForeVsArchInclComp = e.ForeVsArchInclDateRange = e.ForeVsArchInclNandCount = 1;
  e.ForeVsArchVar = 4;
}

void SetValueAddedTrackingAndCustomDefaults(ExceptionsReportOptions& e) {
  e.UseDefault = 1;
  e.FVALeadTime = e.FVAShowPerc = 1;
  e.TrackingVar = 0;
  e.TrackingPeriods = 6;
  e.TrackingLeadTime = e.TrackingShowAll = 1;
  e.TrackingVarAlt = 4;
  e.CustomForecastVar = 4;
  e.CustomAllPeriods = 1;
  e.CustomUserDefBegin = 1;
  e.CustomUserDefEnd = 12;
  e.CustomInclDeviation = e.CustomInclPercentDev = 1;
  e.CustomInclComp = e.CustomInclDateRange = e.CustomInclNandCount = 1;
  e.CustomHistInclDeviation = e.CustomHistInclPercentDev = 1;
  e.ExceptionsSortByAbs = 1;
}

} // namespace

ExceptionsReportOptions ExceptionsReportDefaults() {
  ExceptionsReportOptions e;
  SetMinMaxAndVsHistDefaults(e);
  SetFittedAndWaterfallDefaults(e);
  SetArchiveDefaults(e);
  SetValueAddedTrackingAndCustomDefaults(e);
  return e;
}

} // namespace vantrel
