/*
 * Moves report settings between the options structures and XML attributes, driven by tables that
 * pair an attribute name with a member pointer. Writer and reader loop over the same table, so one
 * row covers both directions. The layout functions work on a single element and serve three
 * records; the two ReportSettings functions at the end call them for Report, NumericOutput and
 * ItemReport, then handle the outlier switches. Reading Report comes first, because older
 * snapshots take their numeric output from its result. Tracking fields have no table row and pass
 * through by way of the defaults.
 */
#include "app/document/project_file/report_sections.h"

#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/attribute_values.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

using R = ReportOptions;

// One row of the layout table. To persist another int32 member of ReportOptions, add a row; the
// write and read loops need no change.
struct ReportField {
  // Both the attribute written and the key looked up on reading. If the string changes, files
  // saved under the former name no longer match and the field silently takes its default.
  const char* name;
  // A member pointer rather than an address, so the same row applies to ReportSettings,
  // NumericOutputSettings and ItemReportSettings alike.
  std::int32_t R::*field;
  // Cols fields without a Precision partner, such as ColsName, ColsUnits and ColsN, carry false,
  // and whatever integer is read for them is kept.
  bool columnPair; // a Cols/Precision value, range-checked on reading
};

// Write order. The attributes DateOffsetBegin, DateOffsetEnd, IRQ, LOWER, UPPER and ItemNum
// belong to the output columns kept beside the layout (kOutputColumnFields).
constexpr ReportField kReportFields[] = {
    {"Style", &R::Style, false},
    {"InclGraph", &R::InclGraph, false},
    {"InclItemsTotal", &R::InclItemsTotal, false},
    {"InclItemYearlyTotal", &R::InclItemYearlyTotal, false},
    {"InclItemTotal", &R::InclItemTotal, false},
    {"InclExpertAnalysis", &R::InclExpertAnalysis, false},
    {"InclModelDetails", &R::InclModelDetails, false},
    {"InclWithinSampleStats", &R::InclWithinSampleStats, false},
    {"InclHistorySection", &R::InclHistorySection, false},
    {"InclForecastSection", &R::InclForecastSection, false},
    {"InclConvForecastSection", &R::InclConvForecastSection, false},
    {"InclExtTypesSection", &R::InclExtTypesSection, false},
    {"InclStocksCalcs", &R::InclStocksCalcs, false},
    {"Precision", &R::Precision, false},
    {"InclOutliersSection", &R::InclOutliersSection, false},
    {"InclOutliersTabular", &R::InclOutliersTabular, false},
    {"InclOverridesSection", &R::InclOverridesSection, false},
    {"InclInPlaceOverrides", &R::InclInPlaceOverrides, false},
    {"InclOverridesTabular", &R::InclOverridesTabular, false},
    {"ColsAttributes", &R::ColsAttributes, false},
    {"InclRecType", &R::InclRecType, false},
    {"OmitNameSuffix", &R::OmitNameSuffix, false},
    {"ColsName", &R::ColsName, false},
    {"InclNameAncestry", &R::InclNameAncestry, false},
    {"ColsDescription", &R::ColsDescription, false},
    {"ColsFirstHistDate", &R::ColsFirstHistDate, false},
    {"ColsLastHistDate", &R::ColsLastHistDate, false},
    {"ColsFirstFcastDate", &R::ColsFirstFcastDate, false},
    {"ColsUnits", &R::ColsUnits, false},
    {"ColsBaselineSource", &R::ColsBaselineSource, false},
    {"ColsForecast", &R::ColsForecast, true},
    {"PrecisionForecast", &R::PrecisionForecast, true},
    {"ColsHistoryPlus", &R::ColsHistoryPlus, true},
    {"PrecisionHistoryPlus", &R::PrecisionHistoryPlus, true},
    {"ColsHistoryOnly", &R::ColsHistoryOnly, true},
    {"PrecisionHistoryOnly", &R::PrecisionHistoryOnly, true},
    {"ColsFittedPlus", &R::ColsFittedPlus, true},
    {"PrecisionFittedPlus", &R::PrecisionFittedPlus, true},
    {"ColsForecastHist", &R::ColsForecastHist, true},
    {"PrecisionForecastHist", &R::PrecisionForecastHist, true},
    {"ColsCorrectedHist", &R::ColsCorrectedHist, true},
    {"PrecisionCorrectedHist", &R::PrecisionCorrectedHist, true},
    {"ColsLower", &R::ColsLower, true},
    {"PrecisionLower", &R::PrecisionLower, true},
    {"ColsUpper", &R::ColsUpper, true},
    {"PrecisionUpper", &R::PrecisionUpper, true},
    {"ColsStock", &R::ColsStock, true},
    {"PrecisionStock", &R::PrecisionStock, true},
    {"ColsStatForecast", &R::ColsStatForecast, true},
    {"PrecisionStatForecast", &R::PrecisionStatForecast, true},
    {"ColsBaselineForecast", &R::ColsBaselineForecast, true},
    {"PrecisionBaselineForecast", &R::PrecisionBaselineForecast, true},
    {"ColsTrendCycleComp", &R::ColsTrendCycleComp, true},
    {"PrecisionTrendCycleComp", &R::PrecisionTrendCycleComp, true},
    {"ColsIrregularComp", &R::ColsIrregularComp, true},
    {"PrecisionIrregularComp", &R::PrecisionIrregularComp, true},
    {"SeasIndexesEpoch", &R::SeasIndexesEpoch, false},
    {"ColsSeasIndexes", &R::ColsSeasIndexes, true},
    {"PrecisionSeasIndexes", &R::PrecisionSeasIndexes, true},
    {"ColsExtType", &R::ColsExtType, true},
    {"PrecisionExtType", &R::PrecisionExtType, true},
    {"DateRangeUse", &R::DateRangeUse, false},
    {"ParetoList", &R::ParetoList, false},
    {"ColsParetoPercentage", &R::ColsParetoPercentage, true},
    {"PrecisionParetoPercentage", &R::PrecisionParetoPercentage, true},
    {"ParetoRank", &R::ParetoRank, false},
    {"ColsParetoPercentile", &R::ColsParetoPercentile, true},
    {"PrecisionParetoPercentile", &R::PrecisionParetoPercentile, true},
    {"ItemStatus", &R::ItemStatus, false},
    {"ItemStatusUser", &R::ItemStatusUser, false},
    {"ItemStatusDate", &R::ItemStatusDate, false},
    {"ItemStatusViewer", &R::ItemStatusViewer, false},
    {"ItemStatusViewDate", &R::ItemStatusViewDate, false},
    {"ItemComments", &R::ItemComments, false},
    {"ItemCommentsYN", &R::ItemCommentsYN, false},
    {"ColsModelSpec", &R::ColsModelSpec, false},
    {"ColsModelFamily", &R::ColsModelFamily, false},
    {"ColsModelTrended", &R::ColsModelTrended, false},
    {"ColsModelSeasonal", &R::ColsModelSeasonal, false},
    {"ColsModelModifier", &R::ColsModelModifier, false},
    {"ColsModelEvent", &R::ColsModelEvent, false},
    {"ColsModelMappedHist", &R::ColsModelMappedHist, false},
    {"ColsPpc", &R::ColsPpc, false},
    {"ColsXform", &R::ColsXform, true},
    {"PrecisionXform", &R::PrecisionXform, true},
    {"ColsCoeff", &R::ColsCoeff, true},
    {"PrecisionCoeff", &R::PrecisionCoeff, true},
    {"ColsFinal", &R::ColsFinal, true},
    {"PrecisionFinal", &R::PrecisionFinal, true},
    {"ColsEventCode", &R::ColsEventCode, true},
    {"PrecisionEventCode", &R::PrecisionEventCode, true},
    {"ColsEventFinalVal", &R::ColsEventFinalVal, true},
    {"PrecisionEventFinalVal", &R::PrecisionEventFinalVal, true},
    {"ColsLeadTime", &R::ColsLeadTime, true},
    {"PrecisionLeadTime", &R::PrecisionLeadTime, true},
    {"ColsDDLT", &R::ColsDDLT, true},
    {"PrecisionDDLT", &R::PrecisionDDLT, true},
    {"ColsSafetyStock", &R::ColsSafetyStock, true},
    {"PrecisionSafetyStock", &R::PrecisionSafetyStock, true},
    {"ColsReorderPoint", &R::ColsReorderPoint, true},
    {"PrecisionReorderPoint", &R::PrecisionReorderPoint, true},
    {"ColsN", &R::ColsN, false},
    {"ColsNumParms", &R::ColsNumParms, false},
    {"ColsMean", &R::ColsMean, true},
    {"PrecisionMean", &R::PrecisionMean, true},
    {"ColsStdDev", &R::ColsStdDev, true},
    {"PrecisionStdDev", &R::PrecisionStdDev, true},
    {"ColsRSqr", &R::ColsRSqr, true},
    {"PrecisionRSqr", &R::PrecisionRSqr, true},
    {"ColsAdjRSqr", &R::ColsAdjRSqr, true},
    {"PrecisionAdjRSqr", &R::PrecisionAdjRSqr, true},
    {"ColsDW", &R::ColsDW, true},
    {"PrecisionDW", &R::PrecisionDW, true},
    {"ColsLB", &R::ColsLB, true},
    {"PrecisionLB", &R::PrecisionLB, true},
    {"LBDeg", &R::LBDeg, false},
    {"ColsFCError", &R::ColsFCError, true},
    {"PrecisionFCError", &R::PrecisionFCError, true},
    {"ColsBIC", &R::ColsBIC, true},
    {"PrecisionBIC", &R::PrecisionBIC, true},
    {"ColsMAPE", &R::ColsMAPE, true},
    {"PrecisionMAPE", &R::PrecisionMAPE, true},
    {"ColsSMAPE", &R::ColsSMAPE, true},
    {"PrecisionSMAPE", &R::PrecisionSMAPE, true},
    {"ColsRMSE", &R::ColsRMSE, true},
    {"PrecisionRMSE", &R::PrecisionRMSE, true},
    {"ColsMAD", &R::ColsMAD, true},
    {"PrecisionMAD", &R::PrecisionMAD, true},
    {"ColsMMR", &R::ColsMMR, true},
    {"PrecisionMMR", &R::PrecisionMMR, true},
    {"HistFitPrecision", &R::HistFitPrecision, false},
    {"ShowHistFitHistory", &R::ShowHistFitHistory, false},
    {"ShowHistFitFCHist", &R::ShowHistFitFCHist, false},
    {"ShowHistFitFitted", &R::ShowHistFitFitted, false},
    {"ShowHistFitQuart", &R::ShowHistFitQuart, false},
    {"ShowHistFitAnnual", &R::ShowHistFitAnnual, false},
    {"ShowHistFitTotal", &R::ShowHistFitTotal, false},
    {"ShowHistFitAvg", &R::ShowHistFitAvg, false},
    {"ShowHistFitMin", &R::ShowHistFitMin, false},
    {"ShowHistFitMax", &R::ShowHistFitMax, false},
    {"ForecastDetail", &R::ForecastDetail, false},
    {"ForecastPrecision", &R::ForecastPrecision, false},
    {"ShowForecast", &R::ShowForecast, false},
    {"ShowSafetyStock", &R::ShowSafetyStock, false},
    {"ShowUpper", &R::ShowUpper, false},
    {"ShowLower", &R::ShowLower, false},
    {"ShowStatForecast", &R::ShowStatForecast, false},
    {"ShowBaselineForecast", &R::ShowBaselineForecast, false},
    {"ShowForecastQuart", &R::ShowForecastQuart, false},
    {"ShowForecastAnnual", &R::ShowForecastAnnual, false},
    {"ShowForecastTotal", &R::ShowForecastTotal, false},
    {"ShowForecastAvg", &R::ShowForecastAvg, false},
    {"ShowForecastMin", &R::ShowForecastMin, false},
    {"ShowForecastMax", &R::ShowForecastMax, false},
    {"ShowRollStats", &R::ShowRollStats, false},
    {"ColsOOSRollMAD", &R::ColsOOSRollMAD, true},
    {"PrecisionOOSRollMAD", &R::PrecisionOOSRollMAD, true},
    {"ColsOOSRollMMR", &R::ColsOOSRollMMR, true},
    {"PrecisionOOSRollMMR", &R::PrecisionOOSRollMMR, true},
    {"ColsOOSRollMAPE", &R::ColsOOSRollMAPE, true},
    {"PrecisionOOSRollMAPE", &R::PrecisionOOSRollMAPE, true},
    {"ColsOOSRollSMAPE", &R::ColsOOSRollSMAPE, true},
    {"PrecisionOOSRollSMAPE", &R::PrecisionOOSRollSMAPE, true},
    {"ColsOOSRollGMRAE", &R::ColsOOSRollGMRAE, true},
    {"PrecisionOOSRollGMRAE", &R::PrecisionOOSRollGMRAE, true},
    {"ColsOOSRollBelowUpperLimit", &R::ColsOOSRollBelowUpperLimit, true},
    {"PrecisionOOSRollBelowUpperLimit", &R::PrecisionOOSRollBelowUpperLimit, true},
    {"OOSRollCume", &R::OOSRollCume, false},
    {"ColsOOSStaticForecast", &R::ColsOOSStaticForecast, true},
    {"PrecisionOOSStaticForecast", &R::PrecisionOOSStaticForecast, true},
    {"ColsOOSStaticActual", &R::ColsOOSStaticActual, true},
    {"PrecisionOOSStaticActual", &R::PrecisionOOSStaticActual, true},
    {"ColsOOSStaticAD", &R::ColsOOSStaticAD, true},
    {"PrecisionOOSStaticAD", &R::PrecisionOOSStaticAD, true},
    {"ColsOOSStaticMAD", &R::ColsOOSStaticMAD, true},
    {"PrecisionOOSStaticMAD", &R::PrecisionOOSStaticMAD, true},
    {"ColsOOSStaticMMR", &R::ColsOOSStaticMMR, true},
    {"PrecisionOOSStaticMMR", &R::PrecisionOOSStaticMMR, true},
    {"ColsOOSStaticAPE", &R::ColsOOSStaticAPE, true},
    {"PrecisionOOSStaticAPE", &R::PrecisionOOSStaticAPE, true},
    {"ColsOOSStaticMAPE", &R::ColsOOSStaticMAPE, true},
    {"PrecisionOOSStaticMAPE", &R::PrecisionOOSStaticMAPE, true},
    {"ColsOOSStaticSMAPE", &R::ColsOOSStaticSMAPE, true},
    {"PrecisionOOSStaticSMAPE", &R::PrecisionOOSStaticSMAPE, true},
    {"ColsOOSStaticGMRAE", &R::ColsOOSStaticGMRAE, true},
    {"PrecisionOOSStaticGMRAE", &R::PrecisionOOSStaticGMRAE, true},
    {"InclRegrCoeff", &R::InclRegrCoeff, false},
    {"InclRegrStdError", &R::InclRegrStdError, false},
    {"InclRegrTStat", &R::InclRegrTStat, false},
    {"InclRegrPercOrSigLevel", &R::InclRegrPercOrSigLevel, false},
    {"InclRegrPStat", &R::InclRegrPStat, false},
    {"InclRegrSigLevel", &R::InclRegrSigLevel, false},
    {"InclRegrNormError", &R::InclRegrNormError, false},
    {"InclRegrElasticity", &R::InclRegrElasticity, false},
    {"RegrTStatPrec", &R::RegrTStatPrec, false},
    {"RegrPStatPrec", &R::RegrPStatPrec, false},
    {"RegrSigLevelPrec", &R::RegrSigLevelPrec, false},
    {"RegrNormErrorPrec", &R::RegrNormErrorPrec, false},
    {"RegrElasticityPrec", &R::RegrElasticityPrec, false},
    {"InclRegrBatteryVariables", &R::InclRegrBatteryVariables, false},
    {"InclRegrBatteryDynamics", &R::InclRegrBatteryDynamics, false},
    {"InclAdvDiagsCorrMatrix", &R::InclAdvDiagsCorrMatrix, false},
    {"InclAdvDiagsCovarMatrix", &R::InclAdvDiagsCovarMatrix, false},
    {"AdvDiagsCorrMatrixPrec", &R::AdvDiagsCorrMatrixPrec, false},
};

using O = _inivalex;

// Counterpart of ReportField for members that sit directly in the options structure. It has no
// range flag: the integer read is stored as it is.
struct OutputField {
  const char* name;
  std::int32_t O::*field;
};

// These share the Report element with the rows of kReportFields, so a name may appear in only one
// of the two tables. DataMode is the one row whose attribute name differs from its member,
// ReportDataMode; keep the attribute name when touching the member.
constexpr OutputField kOutputFields[] = {
    {"RecordDelimiter", &O::RecordDelimiter},
    {"FieldDelimiter", &O::FieldDelimiter},
    {"RecordBreakUp", &O::RecordBreakUp},
    {"UseXactionLayout", &O::UseXactionLayout},
    {"Orientation", &O::Orientation},
    {"Headings", &O::Headings},
    {"UseQuotes", &O::UseQuotes},
    {"UseQuotesCSV", &O::UseQuotesCSV},
    {"UseQuotesCSVExcel", &O::UseQuotesCSVExcel},
    {"InclPlaceholder", &O::InclPlaceholder},
    {"OutputSingleFile", &O::OutputSingleFile},
    {"OutputDecimal", &O::OutputDecimal},
    {"DataMode", &O::ReportDataMode},
    {"OutputDefaultUnits", &O::OutputDefaultUnits},
    {"OutputDefaultHier", &O::OutputDefaultHier},
    {"OutputUnforecastedItems", &O::OutputUnforecastedItems},
    {"ItemReportUnforecastedItems", &O::ItemReportUnforecastedItems},
};

// Kept apart from kOutputFields because these go to their own element and a missing attribute
// falls back to 0, not to the application's value.
constexpr OutputField kOutlierFields[] = {
    {"OutlierStats", &O::OutlierStats},
    {"OutlierPareto", &O::OutlierPareto},
    {"OutlierDesc", &O::OutlierDesc},
};

// The forecast report's tracking fields travel as attributes of System, which are read
// before this section; they are kept rather than reset to the application's values.
constexpr std::int32_t R::*kTrackingFields[] = {
    &R::TrackingTabular,      &R::TrackingPeriods,        &R::TrackingVariable,    &R::TrackingForm,
    &R::InclTrackingGraph,    &R::TrackingAncestry,       &R::TrackingDesc,        &R::InclTrackingWgts,
    &R::TrackStatsAnalSeries, &R::TrackStatsAnalEndItems, &R::TrackStatsAnalComps, &R::TrackGraphInclLabels,
};

// Appends after the children already present, so it has to be called just before the element it
// describes is appended.
void AddComment(pugi::xml_node parent, const char* text) {
  parent.append_child(pugi::node_comment).set_value(text);
}

} // namespace

// Writes each table row even when it equals a default, so a saved layout does not change when the
// application's defaults do. The node is a handle passed by value; the attributes still land in
// the caller's document. Tracking fields, InclModelDetailsAny and SavedStyle have no row and are
// not written here.
void WriteReportSectionAttributes(pugi::xml_node element, const ReportOptions& record) {
  for (const ReportField& f : kReportFields) AddAttrInt(element, f.name, record.*f.field);
}

// Builds the result in three steps: copy the defaults whole, overlay the table rows, then
// recompute the two derived members. What `out` held before is lost, so a caller that wants to
// keep something must put it into `defaults` first, as ReadReportSettingsSections does with the
// tracking fields.
void ReadReportSectionAttributes(pugi::xml_node element, const ReportOptions& defaults, ReportOptions& out) {
  const AttributeMap map(element, {});
  // The whole-record copy is what gives members without a table row their value; the loop below
  // never touches them.
  out = defaults;
  for (const ReportField& f : kReportFields) {
    // The default doubles as the fallback for a missing attribute, so absent and present values
    // take the same path through the range check.
    const std::int32_t value = map.GetInt(f.name, defaults.*f.field);
    // Both limits are inclusive and only flagged rows are tested. With a default of 10,
    // ColsForecast="2000" gives 2000 and ColsForecast="2001" gives 10, while ColsName="5000" is
    // kept as 5000.
    const bool damaged = f.columnPair && (value < -kColumnValueLimit || value > kColumnValueLimit);
    out.*f.field = damaged ? defaults.*f.field : value;
  }
  // Must follow the loop, since it depends on the InclModelDetails just read and replaces the flag
  // copied from the defaults. InclModelDetails 3 gives 1, and 0 gives 0.
  out.InclModelDetailsAny = out.InclModelDetails != 0 ? 1 : 0;
  // Brings the saved style in line with the style just loaded; without this it would still be the
  // one from `defaults`.
  out.SavedStyle = out.Style;
}

// Appends a new element on each call and does not look for an existing one, so call it once per
// parent.
void WriteOutlierReportSection(pugi::xml_node parent, const _inivalex& options) {
  pugi::xml_node element = parent.append_child("OutlierReport");
  for (const OutputField& f : kOutlierFields) AddAttrInt(element, f.name, options.*f.field);
}

// Works on whichever element is found first and sets all three switches from it; the values
// already in `options` survive only when the result is false.
bool ReadOutlierReportSection(pugi::xml_node parent, _inivalex& options) {
  pugi::xml_node element = platform::xml::FindChild(parent, "OutlierReport");
  // The fallback is to the whole Report element. If that has OutlierStats="1" but neither of the
  // others, the result is OutlierStats 1, OutlierPareto 0, OutlierDesc 0 and a return of true.
  if (!element) element = platform::xml::FindChild(parent, "Report");
  if (!element) return false;
  const AttributeMap map(element, {});
  // The fallback is a literal 0, so a switch that was on in `options` is turned off when its
  // attribute is missing.
  for (const OutputField& f : kOutlierFields) options.*f.field = map.GetInt(f.name, 0);
  return true;
}

// Only values other than the defaults are written, so a file whose layouts never set them
// keeps the form it always had.
void WriteOutputColumns(pugi::xml_node element, const OutputColumnOptions& columns) {
  const OutputColumnOptions defaults;
  // ReadOutputColumns walks the same key table. These attributes join the layout's on one element,
  // so a key must not reuse a name from kReportFields.
  for (const OutputColumnKey& f : kOutputColumnKeys)
    if (columns.*f.field != defaults.*f.field) AddAttrInt(element, f.name, columns.*f.field);
}

// Values outside the column range are damaged and keep the default, as the layout's own do.
void ReadOutputColumns(pugi::xml_node element, const OutputColumnOptions& defaults,
                       OutputColumnOptions& out) {
  // Assigned before the loop so that a rejected value needs no handling of its own: the field
  // simply stays at its default.
  out = defaults;
  const AttributeMap map(element, {});
  for (const OutputColumnKey& f : kOutputColumnKeys) {
    const int value = map.GetInt(f.name, defaults.*f.field);
    // Each key is range-checked here, with no flag per row as in the layout table. A value of
    // -2000 is stored, while -2001 leaves the default in place.
    if (value >= -kColumnValueLimit && value <= kColumnValueLimit) out.*f.field = value;
  }
}

// Appends the four elements in a fixed order, with a comment node ahead of the first two. It adds
// to `system` without removing anything, so `system` should not already hold these sections. The
// forecast report has no output columns beside its layout; the numeric output and the item report
// each have a set.
void WriteReportSettingsSections(pugi::xml_node system, const _inivalex& options) {
  AddComment(system, "Forecast report settings");
  pugi::xml_node report = system.append_child("Report");
  // Report carries three groups of attributes in this order: the output file options, the table
  // name, then the forecast layout. The calls decide the attribute order in the file.
  for (const OutputField& f : kOutputFields) AddAttrInt(report, f.name, options.*f.field);
  AddAttr(report, "OutputTableName", options.OutputTableName);
  WriteReportSectionAttributes(report, options.ReportSettings);
  AddComment(system, "Numeric output settings");
  pugi::xml_node numericOutput = system.append_child("NumericOutput");
  WriteReportSectionAttributes(numericOutput, options.NumericOutputSettings);
  // Runs after the layout attributes so that the extra columns stand at the end of the element,
  // where they leave the order of the others alone.
  WriteOutputColumns(numericOutput, options.NumericOutputColumns);
  pugi::xml_node itemReport = system.append_child("ItemReport");
  WriteReportSectionAttributes(itemReport, options.ItemReportSettings);
  WriteOutputColumns(itemReport, options.ItemReportColumns);
  WriteOutlierReportSection(system, options);
}

// `application` supplies the fallbacks and `options` is filled in place. The tracking fields must
// already be loaded into `options.ReportSettings` when this is called, because they are taken from
// there.
void ReadReportSettingsSections(pugi::xml_node system, const _inivalex& application, int snapshotVersion,
                                _inivalex& options) {
  // May be a null node. The reads below then find no attributes, and the output options and the
  // layout come out as the application's.
  const pugi::xml_node report = platform::xml::FindChild(system, "Report");
  const AttributeMap map(report, {});
  for (const OutputField& f : kOutputFields) options.*f.field = map.GetInt(f.name, application.*f.field);
  // The table name has no application fallback: when the attribute is missing it becomes empty,
  // even if `options` held a name.
  options.OutputTableName = map.GetString("OutputTableName", {});
  // A local copy, because `application` is const and the tracking fields have to be replaced
  // before it serves as the defaults.
  ReportOptions defaults = application.ReportSettings;
  // Has to run before the layout is read, as that call overwrites options.ReportSettings with
  // `defaults`. If the document has TrackingPeriods 6 and the application 12, `defaults` gets 6
  // and the read leaves 6 in place. The other two layouts get no such treatment and take the
  // application's tracking values.
  for (const auto field : kTrackingFields) defaults.*field = options.ReportSettings.*field;
  ReadReportSectionAttributes(report, defaults, options.ReportSettings);
  // Version 50 takes this branch and 51 does not. The copy must come after the forecast layout is
  // read, and it brings along the tracking fields and the derived members. The early return leaves
  // NumericOutputColumns, the item report's settings and columns, and the outlier switches as
  // `options` had them.
  if (snapshotVersion < 51) {
    options.NumericOutputSettings = options.ReportSettings;
    return;
  }
  const pugi::xml_node numericOutput = platform::xml::FindChild(system, "NumericOutput");
  // From version 51 on, a missing NumericOutput element yields the application's numeric layout
  // and not a copy of the forecast report.
  ReadReportSectionAttributes(numericOutput, application.NumericOutputSettings,
                              options.NumericOutputSettings);
  ReadOutputColumns(numericOutput, application.NumericOutputColumns, options.NumericOutputColumns);
  const pugi::xml_node itemReport = platform::xml::FindChild(system, "ItemReport");
  ReadReportSectionAttributes(itemReport, application.ItemReportSettings, options.ItemReportSettings);
  ReadOutputColumns(itemReport, application.ItemReportColumns, options.ItemReportColumns);
  // The result is ignored on purpose of the contract: false means that neither element was there
  // and the switches keep their values.
  ReadOutlierReportSection(system, options);
}

} // namespace vantrel::project_file
