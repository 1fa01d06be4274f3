#include "app/core/settings/exceptions_report_options.h"

namespace vantrel {

namespace {

ForecastKindSet KindsFromFlags(std::int32_t useStat, std::int32_t useBase, std::int32_t useForecast) {
  ForecastKindSet kinds;
  if (useStat != 0) kinds.insert(kForecastKindStatistical);
  if (useBase != 0) kinds.insert(kForecastKindBaseline);
  if (useForecast != 0) kinds.insert(kForecastKindAdjusted);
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

} // namespace vantrel
