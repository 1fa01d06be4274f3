// The report layouts in the settings file: one key per field, named after the field.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/option_group_ini.h"

namespace vantrel {

namespace {

// Ties a key name to the field it is stored in. Reading and writing walk the same table of these,
// so a name cannot differ between the two directions.
struct ReportKey {
  const char* name;
  // A pointer to member, applied to a record with .* as in out.*key.field. The type admits
  // std::int32_t fields of ReportOptions and nothing else, which lets one loop handle the whole
  // table.
  std::int32_t ReportOptions::*field;
};

// Every keyed field in field order; the derived and spare values have no key.
const std::vector<ReportKey>& ReportKeys() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost no rebuild. A new option needs a row here to be read or saved, and a
  // value in ReportOptionsDefaults if its fallback is not zero. Where a Cols row is directly
  // followed by the Precision row of the same name, WriteReportSettings handles the two as one
  // step, so keep such rows adjacent when inserting others.
  static const std::vector<ReportKey> keys = {
      {"Style", &ReportOptions::Style},
      {"InclGraph", &ReportOptions::InclGraph},
      {"InclExpertAnalysis", &ReportOptions::InclExpertAnalysis},
      {"InclWithinSampleStats", &ReportOptions::InclWithinSampleStats},
      {"InclModelDetails", &ReportOptions::InclModelDetails},
      {"InclHistorySection", &ReportOptions::InclHistorySection},
      {"ForecastDetail", &ReportOptions::ForecastDetail},
      {"InclForecastSection", &ReportOptions::InclForecastSection},
      {"InclConvForecastSection", &ReportOptions::InclConvForecastSection},
      {"InclExtTypesSection", &ReportOptions::InclExtTypesSection},
      {"InclStocksCalcs", &ReportOptions::InclStocksCalcs},
      {"InclOutliersSection", &ReportOptions::InclOutliersSection},
      {"InclOutliersTabular", &ReportOptions::InclOutliersTabular},
      {"InclOverridesSection", &ReportOptions::InclOverridesSection},
      {"InclInPlaceOverrides", &ReportOptions::InclInPlaceOverrides},
      {"InclOverridesTabular", &ReportOptions::InclOverridesTabular},
      {"OutlierStats", &ReportOptions::OutlierStats},
      {"OutlierPareto", &ReportOptions::OutlierPareto},
      {"TrackingTabular", &ReportOptions::TrackingTabular},
      {"TrackingPeriods", &ReportOptions::TrackingPeriods},
      {"InclPrecedingForecasts", &ReportOptions::InclPrecedingForecasts},
      {"TrackingVariable", &ReportOptions::TrackingVariable},
      {"TrackingForm", &ReportOptions::TrackingForm},
      {"InclTrackingGraph", &ReportOptions::InclTrackingGraph},
      {"TrackingAncestry", &ReportOptions::TrackingAncestry},
      {"TrackingDesc", &ReportOptions::TrackingDesc},
      {"InclTrackingWgts", &ReportOptions::InclTrackingWgts},
      {"TrackStatsAnalSeries", &ReportOptions::TrackStatsAnalSeries},
      {"TrackStatsAnalEndItems", &ReportOptions::TrackStatsAnalEndItems},
      {"TrackStatsAnalComps", &ReportOptions::TrackStatsAnalComps},
      {"TrackGraphInclLabels", &ReportOptions::TrackGraphInclLabels},
      {"InclItemsTotal", &ReportOptions::InclItemsTotal},
      {"InclItemYearlyTotal", &ReportOptions::InclItemYearlyTotal},
      {"InclItemTotal", &ReportOptions::InclItemTotal},
      {"Precision", &ReportOptions::Precision},
      {"ColsN", &ReportOptions::ColsN},
      {"ColsNumParms", &ReportOptions::ColsNumParms},
      {"ColsMean", &ReportOptions::ColsMean},
      {"ColsStdDev", &ReportOptions::ColsStdDev},
      {"ColsRSqr", &ReportOptions::ColsRSqr},
      {"ColsAdjRSqr", &ReportOptions::ColsAdjRSqr},
      {"ColsDW", &ReportOptions::ColsDW},
      {"ColsLB", &ReportOptions::ColsLB},
      {"LBDeg", &ReportOptions::LBDeg},
      {"ColsFCError", &ReportOptions::ColsFCError},
      {"ColsBIC", &ReportOptions::ColsBIC},
      {"ColsMAPE", &ReportOptions::ColsMAPE},
      {"ColsSMAPE", &ReportOptions::ColsSMAPE},
      {"ColsRMSE", &ReportOptions::ColsRMSE},
      {"ColsMAD", &ReportOptions::ColsMAD},
      {"ColsMMR", &ReportOptions::ColsMMR},
      {"PrecisionMean", &ReportOptions::PrecisionMean},
      {"PrecisionStdDev", &ReportOptions::PrecisionStdDev},
      {"PrecisionRSqr", &ReportOptions::PrecisionRSqr},
      {"PrecisionAdjRSqr", &ReportOptions::PrecisionAdjRSqr},
      {"PrecisionDW", &ReportOptions::PrecisionDW},
      {"PrecisionLB", &ReportOptions::PrecisionLB},
      {"PrecisionFCError", &ReportOptions::PrecisionFCError},
      {"PrecisionBIC", &ReportOptions::PrecisionBIC},
      {"PrecisionMAPE", &ReportOptions::PrecisionMAPE},
      {"PrecisionSMAPE", &ReportOptions::PrecisionSMAPE},
      {"PrecisionRMSE", &ReportOptions::PrecisionRMSE},
      {"PrecisionMAD", &ReportOptions::PrecisionMAD},
      {"PrecisionMMR", &ReportOptions::PrecisionMMR},
      {"ShowHistFitHistory", &ReportOptions::ShowHistFitHistory},
      {"ShowHistFitFCHist", &ReportOptions::ShowHistFitFCHist},
      {"ShowHistFitFitted", &ReportOptions::ShowHistFitFitted},
      {"HistFitPrecision", &ReportOptions::HistFitPrecision},
      {"ShowHistFitTotal", &ReportOptions::ShowHistFitTotal},
      {"ShowHistFitAvg", &ReportOptions::ShowHistFitAvg},
      {"ShowHistFitMin", &ReportOptions::ShowHistFitMin},
      {"ShowHistFitMax", &ReportOptions::ShowHistFitMax},
      {"ShowHistFitQuart", &ReportOptions::ShowHistFitQuart},
      {"ShowHistFitAnnual", &ReportOptions::ShowHistFitAnnual},
      {"ShowForecast", &ReportOptions::ShowForecast},
      {"ShowLower", &ReportOptions::ShowLower},
      {"ShowUpper", &ReportOptions::ShowUpper},
      {"ShowSafetyStock", &ReportOptions::ShowSafetyStock},
      {"ShowStatForecast", &ReportOptions::ShowStatForecast},
      {"ShowBaselineForecast", &ReportOptions::ShowBaselineForecast},
      {"ForecastPrecision", &ReportOptions::ForecastPrecision},
      {"ShowForecastTotal", &ReportOptions::ShowForecastTotal},
      {"ShowForecastAvg", &ReportOptions::ShowForecastAvg},
      {"ShowForecastMin", &ReportOptions::ShowForecastMin},
      {"ShowForecastMax", &ReportOptions::ShowForecastMax},
      {"ShowForecastQuart", &ReportOptions::ShowForecastQuart},
      {"ShowForecastAnnual", &ReportOptions::ShowForecastAnnual},
      {"ColsAttributes", &ReportOptions::ColsAttributes},
      {"InclRecType", &ReportOptions::InclRecType},
      {"OmitNameSuffix", &ReportOptions::OmitNameSuffix},
      {"ColsName", &ReportOptions::ColsName},
      {"InclNameAncestry", &ReportOptions::InclNameAncestry},
      {"ColsDescription", &ReportOptions::ColsDescription},
      {"ColsUnits", &ReportOptions::ColsUnits},
      {"ColsBaselineSource", &ReportOptions::ColsBaselineSource},
      {"ItemStatus", &ReportOptions::ItemStatus},
      {"ItemStatusUser", &ReportOptions::ItemStatusUser},
      {"ItemStatusDate", &ReportOptions::ItemStatusDate},
      {"ItemStatusViewer", &ReportOptions::ItemStatusViewer},
      {"ItemStatusViewDate", &ReportOptions::ItemStatusViewDate},
      {"ItemCommentsYN", &ReportOptions::ItemCommentsYN},
      {"ItemComments", &ReportOptions::ItemComments},
      {"ColsFirstHistDate", &ReportOptions::ColsFirstHistDate},
      {"ColsLastHistDate", &ReportOptions::ColsLastHistDate},
      {"ColsFirstFcastDate", &ReportOptions::ColsFirstFcastDate},
      {"ColsForecast", &ReportOptions::ColsForecast},
      {"PrecisionForecast", &ReportOptions::PrecisionForecast},
      {"ColsHistoryPlus", &ReportOptions::ColsHistoryPlus},
      {"PrecisionHistoryPlus", &ReportOptions::PrecisionHistoryPlus},
      {"ColsHistoryOnly", &ReportOptions::ColsHistoryOnly},
      {"PrecisionHistoryOnly", &ReportOptions::PrecisionHistoryOnly},
      {"ColsFittedPlus", &ReportOptions::ColsFittedPlus},
      {"PrecisionFittedPlus", &ReportOptions::PrecisionFittedPlus},
      {"ColsForecastHist", &ReportOptions::ColsForecastHist},
      {"PrecisionForecastHist", &ReportOptions::PrecisionForecastHist},
      {"ColsCorrectedHist", &ReportOptions::ColsCorrectedHist},
      {"PrecisionCorrectedHist", &ReportOptions::PrecisionCorrectedHist},
      {"ColsLower", &ReportOptions::ColsLower},
      {"PrecisionLower", &ReportOptions::PrecisionLower},
      {"ColsUpper", &ReportOptions::ColsUpper},
      {"PrecisionUpper", &ReportOptions::PrecisionUpper},
      {"ColsStock", &ReportOptions::ColsStock},
      {"PrecisionStock", &ReportOptions::PrecisionStock},
      {"ColsStatForecast", &ReportOptions::ColsStatForecast},
      {"PrecisionStatForecast", &ReportOptions::PrecisionStatForecast},
      {"ColsBaselineForecast", &ReportOptions::ColsBaselineForecast},
      {"PrecisionBaselineForecast", &ReportOptions::PrecisionBaselineForecast},
      {"ColsExtType", &ReportOptions::ColsExtType},
      {"PrecisionExtType", &ReportOptions::PrecisionExtType},
      {"ColsModelSpec", &ReportOptions::ColsModelSpec},
      {"ColsModelFamily", &ReportOptions::ColsModelFamily},
      {"ColsModelTrended", &ReportOptions::ColsModelTrended},
      {"ColsModelSeasonal", &ReportOptions::ColsModelSeasonal},
      {"ColsModelModifier", &ReportOptions::ColsModelModifier},
      {"ColsModelEvent", &ReportOptions::ColsModelEvent},
      {"ColsModelMappedHist", &ReportOptions::ColsModelMappedHist},
      {"ColsPpc", &ReportOptions::ColsPpc},
      {"ColsXform", &ReportOptions::ColsXform},
      {"PrecisionXform", &ReportOptions::PrecisionXform},
      {"ColsCoeff", &ReportOptions::ColsCoeff},
      {"PrecisionCoeff", &ReportOptions::PrecisionCoeff},
      {"ColsFinal", &ReportOptions::ColsFinal},
      {"PrecisionFinal", &ReportOptions::PrecisionFinal},
      {"ColsEventCode", &ReportOptions::ColsEventCode},
      {"PrecisionEventCode", &ReportOptions::PrecisionEventCode},
      {"ColsEventFinalVal", &ReportOptions::ColsEventFinalVal},
      {"PrecisionEventFinalVal", &ReportOptions::PrecisionEventFinalVal},
      {"ColsLeadTime", &ReportOptions::ColsLeadTime},
      {"PrecisionLeadTime", &ReportOptions::PrecisionLeadTime},
      {"ColsDDLT", &ReportOptions::ColsDDLT},
      {"PrecisionDDLT", &ReportOptions::PrecisionDDLT},
      {"ColsSafetyStock", &ReportOptions::ColsSafetyStock},
      {"PrecisionSafetyStock", &ReportOptions::PrecisionSafetyStock},
      {"ColsReorderPoint", &ReportOptions::ColsReorderPoint},
      {"PrecisionReorderPoint", &ReportOptions::PrecisionReorderPoint},
      {"SeasIndexesEpoch", &ReportOptions::SeasIndexesEpoch},
      {"ColsSeasIndexes", &ReportOptions::ColsSeasIndexes},
      {"PrecisionSeasIndexes", &ReportOptions::PrecisionSeasIndexes},
      {"ColsLevelComp", &ReportOptions::ColsLevelComp},
      {"PrecisionLevelComp", &ReportOptions::PrecisionLevelComp},
      {"ColsTrendComp", &ReportOptions::ColsTrendComp},
      {"PrecisionTrendComp", &ReportOptions::PrecisionTrendComp},
      {"ColsTrendCycleComp", &ReportOptions::ColsTrendCycleComp},
      {"PrecisionTrendCycleComp", &ReportOptions::PrecisionTrendCycleComp},
      {"ColsSeasComp", &ReportOptions::ColsSeasComp},
      {"PrecisionSeasComp", &ReportOptions::PrecisionSeasComp},
      {"ColsXSeasComp", &ReportOptions::ColsXSeasComp},
      {"PrecisionXSeasComp", &ReportOptions::PrecisionXSeasComp},
      {"ColsIrregularComp", &ReportOptions::ColsIrregularComp},
      {"PrecisionIrregularComp", &ReportOptions::PrecisionIrregularComp},
      {"DateRangeUse", &ReportOptions::DateRangeUse},
      {"ParetoList", &ReportOptions::ParetoList},
      {"ParetoRank", &ReportOptions::ParetoRank},
      {"ColsParetoPercentile", &ReportOptions::ColsParetoPercentile},
      {"PrecisionParetoPercentile", &ReportOptions::PrecisionParetoPercentile},
      {"ColsParetoPercentage", &ReportOptions::ColsParetoPercentage},
      {"PrecisionParetoPercentage", &ReportOptions::PrecisionParetoPercentage},
      {"NumericOutputSortBy", &ReportOptions::NumericOutputSortBy},
      {"NumericOutputSortAsc", &ReportOptions::NumericOutputSortAsc},
      {"OutliersSortBy", &ReportOptions::OutliersSortBy},
      {"OutliersSortAsc", &ReportOptions::OutliersSortAsc},
      {"AccuracyReportSortBy", &ReportOptions::AccuracyReportSortBy},
      {"AccuracyReportSortAsc", &ReportOptions::AccuracyReportSortAsc},
      {"ColsOOSRollMAD", &ReportOptions::ColsOOSRollMAD},
      {"PrecisionOOSRollMAD", &ReportOptions::PrecisionOOSRollMAD},
      {"ColsOOSRollMMR", &ReportOptions::ColsOOSRollMMR},
      {"PrecisionOOSRollMMR", &ReportOptions::PrecisionOOSRollMMR},
      {"ColsOOSRollMAPE", &ReportOptions::ColsOOSRollMAPE},
      {"PrecisionOOSRollMAPE", &ReportOptions::PrecisionOOSRollMAPE},
      {"ColsOOSRollSMAPE", &ReportOptions::ColsOOSRollSMAPE},
      {"PrecisionOOSRollSMAPE", &ReportOptions::PrecisionOOSRollSMAPE},
      {"ColsOOSRollGMRAE", &ReportOptions::ColsOOSRollGMRAE},
      {"PrecisionOOSRollGMRAE", &ReportOptions::PrecisionOOSRollGMRAE},
      {"ColsOOSRollBelowUpperLimit", &ReportOptions::ColsOOSRollBelowUpperLimit},
      {"PrecisionOOSRollBelowUpperLimit", &ReportOptions::PrecisionOOSRollBelowUpperLimit},
      {"OOSRollCume", &ReportOptions::OOSRollCume},
      {"ColsOOSStaticForecast", &ReportOptions::ColsOOSStaticForecast},
      {"PrecisionOOSStaticForecast", &ReportOptions::PrecisionOOSStaticForecast},
      {"ColsOOSStaticActual", &ReportOptions::ColsOOSStaticActual},
      {"PrecisionOOSStaticActual", &ReportOptions::PrecisionOOSStaticActual},
      {"ColsOOSStaticAD", &ReportOptions::ColsOOSStaticAD},
      {"PrecisionOOSStaticAD", &ReportOptions::PrecisionOOSStaticAD},
      {"ColsOOSStaticMAD", &ReportOptions::ColsOOSStaticMAD},
      {"PrecisionOOSStaticMAD", &ReportOptions::PrecisionOOSStaticMAD},
      {"ColsOOSStaticMMR", &ReportOptions::ColsOOSStaticMMR},
      {"PrecisionOOSStaticMMR", &ReportOptions::PrecisionOOSStaticMMR},
      {"ColsOOSStaticAPE", &ReportOptions::ColsOOSStaticAPE},
      {"PrecisionOOSStaticAPE", &ReportOptions::PrecisionOOSStaticAPE},
      {"ColsOOSStaticMAPE", &ReportOptions::ColsOOSStaticMAPE},
      {"PrecisionOOSStaticMAPE", &ReportOptions::PrecisionOOSStaticMAPE},
      {"ColsOOSStaticSMAPE", &ReportOptions::ColsOOSStaticSMAPE},
      {"PrecisionOOSStaticSMAPE", &ReportOptions::PrecisionOOSStaticSMAPE},
      {"ColsOOSStaticGMRAE", &ReportOptions::ColsOOSStaticGMRAE},
      {"PrecisionOOSStaticGMRAE", &ReportOptions::PrecisionOOSStaticGMRAE},
      {"InclRegrCoeff", &ReportOptions::InclRegrCoeff},
      {"InclRegrStdError", &ReportOptions::InclRegrStdError},
      {"InclRegrTStat", &ReportOptions::InclRegrTStat},
      {"RegrTStatPrec", &ReportOptions::RegrTStatPrec},
      {"InclRegrPercOrSigLevel", &ReportOptions::InclRegrPercOrSigLevel},
      {"InclRegrPStat", &ReportOptions::InclRegrPStat},
      {"RegrPStatPrec", &ReportOptions::RegrPStatPrec},
      {"InclRegrSigLevel", &ReportOptions::InclRegrSigLevel},
      {"RegrSigLevelPrec", &ReportOptions::RegrSigLevelPrec},
      {"InclRegrNormError", &ReportOptions::InclRegrNormError},
      {"RegrNormErrorPrec", &ReportOptions::RegrNormErrorPrec},
      {"InclRegrElasticity", &ReportOptions::InclRegrElasticity},
      {"RegrElasticityPrec", &ReportOptions::RegrElasticityPrec},
      {"InclAdvDiagsCorrMatrix", &ReportOptions::InclAdvDiagsCorrMatrix},
      {"AdvDiagsCorrMatrixPrec", &ReportOptions::AdvDiagsCorrMatrixPrec},
      {"InclAdvDiagsCovarMatrix", &ReportOptions::InclAdvDiagsCovarMatrix},
      {"InclRegrBatteryVariables", &ReportOptions::InclRegrBatteryVariables},
      {"InclRegrBatteryDynamics", &ReportOptions::InclRegrBatteryDynamics},
      {"ShowRollStats", &ReportOptions::ShowRollStats},
  };
  return keys;
}

// Names that ReadReportSettings still reads but WriteReportSettings skips, so saving leaves their
// entries in the file as they were. The comparison is exact, including case, and must match the
// spelling in ReportKeys; a name renamed there but not here would start to be written.
bool IsReadOnly(std::string_view name) {
  return name == "DateRangeUse" || name == "InclItemYearlyTotal" || name == "InclItemTotal";
}

// Turns the two flags of ReadReportSettings into a layout. itemReport counts only when secondary
// is true: (false, false) and (false, true) both give ForecastReport, (true, false) gives
// NumericOutput and (true, true) gives ItemReport.
ReportKind KindOf(bool secondary, bool itemReport) {
  if (!secondary) {
    return ReportKind::ForecastReport;
  }
  return itemReport ? ReportKind::ItemReport : ReportKind::NumericOutput;
}

// Upper limit that ReadReportSettings puts on four fields. Declared as std::int32_t because
// std::min needs both arguments to have the same type as the fields.
constexpr std::int32_t kLimitedColumn = 14;

} // namespace

// Fills the record in two stages: first the keyed fields from the file, then the fields that have
// no key, which are derived or fixed. The second stage relies on the first, so the order matters.
// Values that out held before the call are not used as fallbacks; a missing key takes the default
// of the layout chosen by the two flags.
void ReadReportSettings(const IniPath& ini, std::string_view section, ReportOptions& out, bool secondary,
                        bool itemReport) {
  // The fallback depends on the layout, not on the section name. A missing ColsN, for example,
  // reads as 5 for the forecast report and as -6 for numeric output, so flags that do not fit the
  // section would give that section another layout's defaults.
  const ReportOptions defaults = ReportOptionsDefaults(KindOf(secondary, itemReport));
  for (const ReportKey& key : ReportKeys()) {
    // The same member pointer selects the target in out and the fallback in defaults, so the two
    // cannot drift apart. Names listed in IsReadOnly are read here like the rest.
    out.*key.field = ReadIniInt(ini, section, key.name, defaults.*key.field);
  }
  // Derived from the value just read: InclModelDetails of 4 gives 1, and 0 gives 0. A negative
  // number also counts as present and gives 1. Computed before the loop, it would reflect the old
  // contents of out.
  out.InclModelDetailsAny = out.InclModelDetails != 0 ? 1 : 0;
  // Copied after the loop so that it holds the style from the file; with Style read as 5,
  // SavedStyle becomes 5 and not the default 3. It has no key of its own, so a later save stores
  // Style and not this copy.
  out.SavedStyle = out.Style;
  // Caps from above without a lower bound: 20 becomes 14, while a default such as -6 passes
  // through unchanged. The cap changes the record and not the file, but a later
  // WriteReportSettings stores the capped number, so the file then holds 14 as well.
  for (std::int32_t* limited : {&out.ColsN, &out.ColsNumParms, &out.LBDeg, &out.ForecastPrecision}) {
    *limited = std::min(*limited, kLimitedColumn);
  }
  // The loop over ReportKeys does not reach the spare fields, and out may be a record that was
  // used before. Setting them here gives the same result on each load, with the same numbers as
  // ReportOptionsDefaults.
  out.ColsSpare1 = out.ColsSpare2 = -1;
  for (std::int32_t* spare : {&out.ColsSpareModel1, &out.ColsSpareModel2, &out.ColsSpareModel3,
                              &out.ColsSpareModel4, &out.ColsSpareModel5, &out.ColsSpareModel6,
                              &out.ColsSpareModel7, &out.ColsSpareModel8, &out.ColsSpareModel9}) {
    *spare = -11;
  }
  // Also without a key. Resetting it keeps a value from an earlier use of out from surviving a
  // reload.
  out.DateRangeSpare = 0;
}

// Works like ReadReportSettings but with a single set of defaults, the ones built into
// OutputColumnOptions, so it needs no layout flags. ReadGroups calls it for the sections
// NumericOutput and ItemReport, which also hold report layout keys; the two key tables therefore
// have to use different names.
void ReadOutputColumnSettings(const IniPath& ini, std::string_view section, OutputColumnOptions& out) {
  const OutputColumnOptions defaults;
  // Copies the whole record first, so that fields without a row in kOutputColumnKeys also get
  // their default instead of keeping what out held before.
  out = defaults;
  // The fallback comes from the separate defaults object rather than from out, which leaves it
  // independent of values already read in this loop.
  for (const OutputColumnKey& key : kOutputColumnKeys)
    out.*key.field = ReadIniInt(ini, section, key.name, defaults.*key.field);
  // Comes last so that -1 stands whatever the defaults or the loop put into these two fields.
  out.ColsProjectCollab = out.ColsExcelCollab = -1;
}

// Saves each row of kOutputColumnKeys without a read-only check, unlike WriteReportSettings.
// Fields that have no row in that table are not saved.
void WriteOutputColumnSettings(const IniPath& ini, std::string_view section, const OutputColumnOptions& in) {
  for (const OutputColumnKey& key : kOutputColumnKeys) WriteIniInt(ini, section, key.name, in.*key.field);
}

// Stores a column and its precision under two keys built from one row name: "Forecast" with 10 and
// 2 gives ColsForecast=10 and PrecisionForecast=2. The row name is passed without the "Cols"
// prefix; with it, the keys would come out as ColsColsForecast and PrecisionColsForecast, which
// the reader does not look up.
void WriteReportColumn(const IniPath& ini, std::string_view section, std::string_view rowName, int column,
                       int precision) {
  // The conversion to std::string is needed because a string literal and a string_view cannot be
  // joined with +.
  WriteIniInt(ini, section, "Cols" + std::string(rowName), column);
  WriteIniInt(ini, section, "Precision" + std::string(rowName), precision);
}

// Saves the rows of ReportKeys except the read-only ones. The layout plays no part, since the
// three layouts use the same key names and differ in their section and defaults. Fields without a
// key, such as SavedStyle or InclModelDetailsAny, are left out because the reader derives or
// resets them.
void WriteReportSettings(const IniPath& ini, std::string_view section, const ReportOptions& in) {
  const auto& keys = ReportKeys();
  // Counts by index instead of using a range loop because the pairing test looks at the next row
  // and a matched pair advances by two. The test checks i + 1 against the size first, so the last
  // row is not compared with one past the end.
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string_view name = keys[i].name;
    // Checked before the pairing test, so a read-only row is passed over before anything is
    // written for it.
    if (IsReadOnly(name)) {
      continue;
    }
    // A column followed by its precision is one paired row.
    if (name.starts_with("Cols") && i + 1 < keys.size() &&
        std::string_view(keys[i + 1].name) == "Precision" + std::string(name.substr(4))) {
      // substr(4) drops the four letters of "Cols", and WriteReportColumn puts them back. For
      // ColsForecast followed by PrecisionForecast, the row name is "Forecast" and the two values
      // come from rows i and i + 1.
      WriteReportColumn(ini, section, name.substr(4), in.*keys[i].field, in.*keys[i + 1].field);
      // Steps over the precision row, which has just been written; the loop's own ++i then moves
      // to the row after it. Without this step the precision would be written a second time by the
      // plain path.
      ++i;
      continue;
    }
    // Takes the rows that form no adjacent pair. ColsMean is one: the next row is ColsStdDev, and
    // PrecisionMean stands further down, so both pass through here on their own. The keys and
    // values are the same as the paired path would give, so separating a pair in the table does
    // not change what is stored.
    WriteIniInt(ini, section, name, in.*keys[i].field);
  }
}

} // namespace vantrel
