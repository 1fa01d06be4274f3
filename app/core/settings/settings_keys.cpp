// The option keys of the settings file: section, default and reading rule of every option
// of the options record that the file stores, and the form each is written in.
#include "app/core/settings/settings_keys.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/core/settings/data_source_types.h"
#include "app/core/settings/open_limits.h"
#include "app/core/settings/option_group_ini.h"
#include "app/core/utilities/calendar_limits.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel {

namespace {

// Section names are compared and passed on as text. A key name needs to be unique within its
// section but not across sections: DataMode exists in "Vsn" as a text and in "Report" as a number,
// and the two go into different fields.
constexpr std::string_view kVsn = "Vsn";
constexpr std::string_view kOutput = "Output";
// The same section also holds the forecast report layout, which ReadGroups and WriteOptionKeys
// pass to the report functions as "Report". A new key for this section must not reuse a name from
// that layout's table.
constexpr std::string_view kReport = "Report";
constexpr std::string_view kTabs = "Tabs";
// Separate from "Outliers" below: this one holds three report choices from WrittenSectionNumbers,
// while "Outliers" holds the settings of the OutlierOptions record.
constexpr std::string_view kOutlierReport = "OutlierReport";
constexpr std::string_view kOutliers = "Outliers";
constexpr std::string_view kOverrideFilter = "OverrideReportFilter";

// One row shape for several records. The Record parameter fixes which record the member pointer
// belongs to, so a BatchJobChoices row cannot end up in a table for _inivalex. There is no section
// member because the loops over these tables pass kVsn.
template <class Record>
struct NumberKey {
  const char* name;
  int defaultValue;
  std::int32_t Record::*field;
};

// Section "Vsn", numbers taken as read, by default value.
const std::vector<NumberKey<_inivalex>>& VsnNumbers() {
  // A row here is enough to have an option both read by ReadNumbers and written by
  // WriteOptionKeys. Values are stored as found, with no limit and no reduction to 0 or 1; an
  // option that needs either belongs in RangedNumbers or WrittenFlags. The order of rows decides
  // the order of reads and writes but not the result, as the names do not repeat.
  static const std::vector<NumberKey<_inivalex>> keys = {
      {"EnablePrefHierLevel", 0, &_inivalex::EnablePrefHierLevel},
      {"ShowNavItemDesc", 0, &_inivalex::ShowNavItemDesc},
      {"ShowOvrItemDesc", 0, &_inivalex::ShowOvrItemDesc},
      {"PowerBIMode", 0, &_inivalex::PowerBIMode},
      {"MLMaxThreads", 0, &_inivalex::MLMaxThreads},
      {"UseCrostonNormal", 0, &_inivalex::UseCrostonNormal},
      {"ZeroDemandDiscontinue", 0, &_inivalex::ZeroDemandDiscontinue},
      {"AutoForecastIndies", 0, &_inivalex::AutoForecastIndies},
      {"ExtAnalogySeries", 0, &_inivalex::ExtAnalogySeries},
      {"DispOverrideHistory", 0, &_inivalex::DispOverrideHistory},
      {"DispOverrideYearOverYear", 0, &_inivalex::DispOverrideYearOverYear},
      {"UseOverrideFormulas", 0, &_inivalex::UseOverrideFormulas},
      {"ShowOverrideYearlyTotal", 0, &_inivalex::ShowOverrideYearlyTotal},
      {"ShowOverrideQuarterlyTotal", 0, &_inivalex::ShowOverrideQuarterlyTotal},
      {"ShowOverrideConvertedForecasts", 0, &_inivalex::ShowOverrideConvertedForecasts},
      {"HideRedundancies", 0, &_inivalex::HideRedundancies},
      {"EnableQueryReport", 0, &_inivalex::EnableQueryReport},
      {"EnableArchiveForecasts", 0, &_inivalex::EnableArchiveForecasts},
      {"EnableInherOverrides", 0, &_inivalex::EnableInherOverrides},
      {"ShowHotListVars", 0, &_inivalex::ShowHotListVars},
      {"MaxNumericOutputViewRows", 0, &_inivalex::MaxNumericOutputViewRows},
      {"UseXactionLayout", 0, &_inivalex::UseXactionLayout},
      {"SQLiteInput", 0, &_inivalex::SQLiteInput},
      {"AllowDisaggregate", 0, &_inivalex::AllowDisaggregate},
      {"ShowFCHistinYOYGrid", 0, &_inivalex::ShowFCHistinYOYGrid},
      {"UseCustomODBCConnect", 0, &_inivalex::UseCustomODBCConnect},
      {"DeferLoadZELTCache", 0, &_inivalex::DeferLoadZELTCache},
      {"SmartOverrideImport", 0, &_inivalex::SmartOverrideImport},
      {"ProjectLog", 0, &_inivalex::ProjectLog},
      {"ErrorLog", 0, &_inivalex::ErrorLog},
      {"ForceSortHotList", 0, &_inivalex::ForceSortHotList},
      {"AutoScaleGrid", 0, &_inivalex::AutoScaleGrid},
      {"IntForecasts", 0, &_inivalex::IntForecasts},
      {"IntStatForecasts", 0, &_inivalex::IntStatForecasts},
      {"ArchiveIntForecasts", 0, &_inivalex::ArchiveIntForecasts},
      {"FilterTooltips", 0, &_inivalex::FilterTooltips},
      {"TimeSeriesPrecision", 0, &_inivalex::TimeSeriesPrecision},
      {"GenericDates", 0, &_inivalex::GenericDates},
      {"AdvDiagsShowLabels", 0, &_inivalex::AdvDiagsShowLabels},
      {"AutoCheckLast", 0, &_inivalex::AutoCheckLast},
      {"OmahaAutoCheckNext", 0, &_inivalex::OmahaAutoCheckNext},
      {"HotListDisplayName", 0, &_inivalex::HotListDisplayName},
      {"OverrideMode", 0, &_inivalex::OverrideMode},
      {"RecreateViews", 0, &_inivalex::RecreateViews},
      {"DropIndexes", 0, &_inivalex::DropIndexes},
      {"CheckMostRecentODBC", 0, &_inivalex::CheckMostRecentODBC},
      {"UseTimeFence", 0, &_inivalex::UseTimeFence},
      {"ReportWarnings", 0, &_inivalex::ReportWarnings},
      {"ZeroMissingForecasts", 0, &_inivalex::ZeroMissingForecasts},
      {"AllowSparseConv", 0, &_inivalex::AllowSparseConv},
      {"UserDateLabels", 0, &_inivalex::UserDateLabels},
      {"InclXactDateLabels", 0, &_inivalex::InclXactDateLabels},
      {"ForceCSVFilterText", 0, &_inivalex::ForceCSVFilterText},
      {"UseProjTitleForOutput", 0, &_inivalex::UseProjTitleForOutput},
      {"MergeMode", 0, &_inivalex::MergeMode},
      {"AutoArrange", 0, &_inivalex::AutoArrange},
      {"EnableSuperProj", 0, &_inivalex::EnableSuperProj},
      {"InclFileGrp", 0, &_inivalex::InclFileGrp},
      {"UnifiedDataSourceMode", 0, &_inivalex::UnifiedDataSourceMode},
      {"ProdMappingMode", 1, &_inivalex::ProdMappingMode},
      {"ExSmUseDoubleIndex", 1, &_inivalex::ExSmUseDoubleIndex},
      {"ExSmNormalizeComps", 1, &_inivalex::ExSmNormalizeComps},
      {"EnhancedExpertHoldout", 1, &_inivalex::EnhancedExpertHoldout},
      {"ShowThousands", 1, &_inivalex::ShowThousands},
      {"AutoConnectODBC", 1, &_inivalex::AutoConnectODBC},
      {"DispOverrideYOYColors", 1, &_inivalex::DispOverrideYOYColors},
      {"MaskPassword", 1, &_inivalex::MaskPassword},
      {"UseVTZip", 1, &_inivalex::UseVTZip},
      {"NewProductsForecasting", 1, &_inivalex::NewProductsForecasting},
      {"PadOutDeadSKUs", 1, &_inivalex::PadOutDeadSKUs},
      {"EnableEventMgr", 1, &_inivalex::EnableEventMgr},
      {"IntFCDefaultIRQ", 1, &_inivalex::IntFCDefaultIRQ},
      {"IntFCRoundLogic", 1, &_inivalex::IntFCRoundLogic},
      {"AutoRecalc", 1, &_inivalex::AutoRecalc},
      {"AutoCheckUpdates", 1, &_inivalex::AutoCheckUpdates},
      {"EnableOmahaAutoUpdates", 1, &_inivalex::EnableOmahaAutoUpdates},
      {"OverrideMode83", 1, &_inivalex::OverrideMode83},
      {"AutoSortInput", 1, &_inivalex::AutoSortInput},
      {"HistDupeSum", 1, &_inivalex::HistDupeSum},
      {"WriteUTF8BOM", 1, &_inivalex::WriteUTF8BOM},
      {"EventCodeIntOnly", 1, &_inivalex::EventCodeIntOnly},
      {"CalcHiddenRows", 1, &_inivalex::CalcHiddenRows},
      {"SnapToGrid", 1, &_inivalex::SnapToGrid},
      {"EnableCrossLocaleProj", 1, &_inivalex::EnableCrossLocaleProj},
      {"DefaultScoping", 2, &_inivalex::DefaultScoping},
      {"ShowOutlierItems", 2, &_inivalex::ShowOutlierItems},
      {"ShowOverrideItems", 2, &_inivalex::ShowOverrideItems},
      {"ShowItemReportItems", 2, &_inivalex::ShowItemReportItems},
      {"ShowNumericOutputItems", 2, &_inivalex::ShowNumericOutputItems},
      {"ShowQueryReportItems", 2, &_inivalex::ShowQueryReportItems},
      {"ShowExceptionsItems", 2, &_inivalex::ShowExceptionsItems},
      {"UseSQLite", 2, &_inivalex::UseSQLite},
      {"PercentPrecision", 2, &_inivalex::PercentPrecision},
      {"TimeFence", 2, &_inivalex::TimeFence},
      {"CGFExtensThreshPeriods", 2, &_inivalex::CGFExtensThreshPeriods},
      {"MachLearnMaxDepth", 3, &_inivalex::MachLearnMaxDepth},
      {"AdvDiagsPrecision", 3, &_inivalex::AdvDiagsPrecision},
      {"OverrideRows", 3, &_inivalex::OverrideRows},
      {"ModelPrecision", 4, &_inivalex::ModelPrecision},
      {"VacuumFreq", 6, &_inivalex::VacuumFreq},
      {"MaxStartProjects", 10, &_inivalex::MaxStartProjects},
      {"ExportItems", 10, &_inivalex::ExportItems},
      {"OverrideHistPeriods", 12, &_inivalex::OverrideHistPeriods},
      {"QueryReportDataMode", 12, &_inivalex::QueryReportDataMode},
      {"AutoCheckDays", 14, &_inivalex::AutoCheckDays},
      {"AdvDiagsGraph", 36, &_inivalex::AdvDiagsGraph},
      {"MachLearnIter", 40, &_inivalex::MachLearnIter},
      {"HotListHeight", 80, &_inivalex::HotListHeight},
      {"MaxAttrLen", 150, &_inivalex::MaxAttrLen},
      {"NavigatorWidth", 200, &_inivalex::NavigatorWidth},
      {"MaxBatchTransItems", 4000, &_inivalex::MaxBatchTransItems},
      {"PrefHierLevel", -1, &_inivalex::PrefHierLevel},
      {"ODBCQueryTimeout", -1, &_inivalex::ODBCQueryTimeout},
      {"HttpConnectQueryTimeout", -1, &_inivalex::HttpConnectQueryTimeout},
      {"HttpReceiveQueryTimeout", -1, &_inivalex::HttpReceiveQueryTimeout},
      {"IntFCSeedYrs", -1, &_inivalex::IntFCSeedYrs},
      {"HotListDisplayAncestors", -1, &_inivalex::HotListDisplayAncestors},
      {"MaxAutoFind", -1, &_inivalex::MaxAutoFind},
      {"ZeroDemandThreshold", -13, &_inivalex::ZeroDemandThreshold},
      {"ArchivedOriginsToRetain", -13, &_inivalex::ArchivedOriginsToRetain},
  };
  return keys;
}

// Batch-run choices kept in section "Vsn".
const std::vector<NumberKey<BatchJobChoices>>& BatchNumbers() {
  // These fields live in the nested BatchJob record, so the loops apply the pointers to
  // options.BatchJob. Batch choices that must not be saved stand in ReadOnlyBatchNumbers instead:
  // OutputExceptions1 to OutputExceptions5 are here, OutputExceptions6 is there.
  static const std::vector<NumberKey<BatchJobChoices>> keys = {
      {"OutputNumericOutputHotList", 0, &BatchJobChoices::OutputNumericOutputHotList},
      {"OutputForecastReport", 0, &BatchJobChoices::OutputForecastReport},
      {"OutputItemReport", 0, &BatchJobChoices::OutputItemReport},
      {"OutputOverrides", 0, &BatchJobChoices::OutputOverrides},
      {"OutputOutliers", 0, &BatchJobChoices::OutputOutliers},
      {"OutputExceptions", 0, &BatchJobChoices::OutputExceptions},
      {"OutputExceptions1", 0, &BatchJobChoices::OutputExceptions1},
      {"OutputExceptions2", 0, &BatchJobChoices::OutputExceptions2},
      {"OutputExceptions3", 0, &BatchJobChoices::OutputExceptions3},
      {"OutputExceptions4", 0, &BatchJobChoices::OutputExceptions4},
      {"OutputExceptions5", 0, &BatchJobChoices::OutputExceptions5},
      {"OutputWaterfallReport", 0, &BatchJobChoices::OutputWaterfallReport},
      {"OutputQueryReport", 0, &BatchJobChoices::OutputQueryReport},
      {"ProjectRecalc", 1, &BatchJobChoices::ProjectRecalc},
      {"RestoreSettings", 1, &BatchJobChoices::RestoreSettings},
      {"RestoreHotList", 1, &BatchJobChoices::RestoreHotList},
      {"RestoreModifiers", 1, &BatchJobChoices::RestoreModifiers},
      {"RestoreOverrides", 1, &BatchJobChoices::RestoreOverrides},
      {"RestoreModifiersAct", 1, &BatchJobChoices::RestoreModifiersAct},
      {"RestoreOverridesAct", 1, &BatchJobChoices::RestoreOverridesAct},
      {"OutputNumericOutput", 1, &BatchJobChoices::OutputNumericOutput},
      {"OutputForecastReportHotList", 1, &BatchJobChoices::OutputForecastReportHotList},
      {"OutputWaterfallReportHotList", 1, &BatchJobChoices::OutputWaterfallReportHotList},
      {"OutputZELTArchive", 1, &BatchJobChoices::OutputZELTArchive},
  };
  return keys;
}

// Pareto classification keys of section "Vsn".
const std::vector<NumberKey<ParetoOptions>>& ParetoNumbers() {
  // Holds the whole-number part of the Pareto record, read by ReadSubRecords. The percentages of
  // the same record are doubles and come from ParetoFractions through ReadFractions.
  static const std::vector<NumberKey<ParetoOptions>> keys = {
      {"ParetoRankBasis", 0, &ParetoOptions::ParetoRankBasis},
      {"ParetoUseHistory", 0, &ParetoOptions::ParetoUseHistory},
      {"ParetoHistoryPeriods", 0, &ParetoOptions::ParetoHistoryPeriods},
      {"ParetoAListCount", 0, &ParetoOptions::ParetoAListCount},
      {"ParetoBListCount", 0, &ParetoOptions::ParetoBListCount},
      {"ParetoByDistAttr", 0, &ParetoOptions::ParetoByDistAttr},
      {"ParetoUseForecast", 1, &ParetoOptions::ParetoUseForecast},
      {"ParetoInclDList", 1, &ParetoOptions::ParetoInclDList},
      {"ParetoForecastPeriodsMin", -1, &ParetoOptions::ParetoForecastPeriodsMin},
      {"ParetoForecastPeriodsMax", -1, &ParetoOptions::ParetoForecastPeriodsMax},
  };
  return keys;
}

// The two rules differ for negative numbers alone: -1 becomes 1 under NonZero and 0 under
// Positive. Zero gives 0 and positive numbers give 1 under both.
enum class FlagRule { NonZero, Positive };

// A number key with a section of its own and a rule, since these tables mix "Vsn" and "Output" and
// reduce what they read to 0 or 1.
struct FlagKey {
  std::string_view section;
  const char* name;
  int defaultValue;
  FlagRule rule;
  std::int32_t _inivalex::*field;
};

// Flags written with "%d". WithinSample appears twice: its second reading goes into
// ShowWithinSample, and ShowWithinSample is written last, so it wins.
const std::vector<FlagKey>& WrittenFlags() {
  // ReadNumbers stores these after ApplyFlagRule, so a load followed by a save replaces a 5 in the
  // file by 1. ExcludeGrpTotalsOut and ExcludeSingularItems are also tied to each other by a check
  // that runs after this table has been read.
  static const std::vector<FlagKey> keys = {
      {kVsn, "UseMultiThread", 1, FlagRule::NonZero, &_inivalex::UseMultiThread},
      {kVsn, "OptimizePerformance", 1, FlagRule::NonZero, &_inivalex::OptimizePerformance},
      {kVsn, "ExpTryConstLevel", 1, FlagRule::NonZero, &_inivalex::ExpTryConstLevel},
      {kVsn, "ExpTryMachLearn", 1, FlagRule::NonZero, &_inivalex::ExpTryMachLearn},
      {kVsn, "UseSeasSimp", 1, FlagRule::NonZero, &_inivalex::UseSeasSimp},
      {kVsn, "NegativeForecasts", 0, FlagRule::NonZero, &_inivalex::NegativeForecasts},
      {kVsn, "LeadingZeroMissing", 0, FlagRule::NonZero, &_inivalex::LeadingZeroMissing},
      {kVsn, "TrailingZeroMissing", 0, FlagRule::NonZero, &_inivalex::TrailingZeroMissing},
      {kVsn, "QuickMode", 0, FlagRule::NonZero, &_inivalex::QuickMode},
      {kVsn, "ExpOOSCroston", 0, FlagRule::NonZero, &_inivalex::ExpOOSCroston},
      {kVsn, "ManualOverride", 0, FlagRule::NonZero, &_inivalex::ManualOverride},
      {kVsn, "ExcludeGrpTotalsOut", 1, FlagRule::Positive, &_inivalex::ExcludeGrpTotalsOut},
      {kVsn, "ShowError", 1, FlagRule::Positive, &_inivalex::ShowError},
      {kVsn, "ExcludeSingularItems", 0, FlagRule::Positive, &_inivalex::ExcludeSingularItems},
      {kOutput, "OutOfSampleBySeries", 1, FlagRule::Positive, &_inivalex::OutOfSampleBySeries},
      {kOutput, "WithinSample", 1, FlagRule::Positive, &_inivalex::WithinSample},
      {kOutput, "ModelDetails", 1, FlagRule::Positive, &_inivalex::ModelDetails},
      {kOutput, "WithinSample", 1, FlagRule::Positive, &_inivalex::ShowWithinSample},
      {kOutput, "ShowForecasts", 1, FlagRule::Positive, &_inivalex::ShowForecasts},
      {kOutput, "OutOfSample", 1, FlagRule::Positive, &_inivalex::OutOfSample},
      {kOutput, "GroupLevelStatic", 1, FlagRule::Positive, &_inivalex::GroupLevelStatic},
      {kOutput, "ExpertOutput", 1, FlagRule::Positive, &_inivalex::ExpertOutput},
      {kOutput, "Header", 1, FlagRule::Positive, &_inivalex::Header},
      {kOutput, "RetainDescription", 1, FlagRule::Positive, &_inivalex::RetainDescription},
      {kOutput, "Dates", 1, FlagRule::Positive, &_inivalex::Dates},
      {kOutput, "Points", 1, FlagRule::Positive, &_inivalex::Points},
      {kOutput, "SaveVsn", 1, FlagRule::Positive, &_inivalex::SaveVsn},
      {kOutput, "SaveForecasts", 1, FlagRule::Positive, &_inivalex::SaveForecasts},
      {kOutput, "FixedFormat", 0, FlagRule::Positive, &_inivalex::FixedFormat},
      {kOutput, "History", 0, FlagRule::Positive, &_inivalex::History},
      {kOutput, "Lowers", 0, FlagRule::Positive, &_inivalex::Lowers},
      {kOutput, "Uppers", 0, FlagRule::Positive, &_inivalex::Uppers},
      {kOutput, "StockLevels", 0, FlagRule::Positive, &_inivalex::StockLevels},
      {kOutput, "HistoryPlus", 0, FlagRule::Positive, &_inivalex::HistoryPlus},
      {kOutput, "FittedPlus", 0, FlagRule::Positive, &_inivalex::FittedPlus},
      {kOutput, "Fitted", 0, FlagRule::Positive, &_inivalex::Fitted},
      {kOutput, "X11Components", 0, FlagRule::Positive, &_inivalex::X11Components},
  };
  return keys;
}

// Keys that Load reads and Save never writes: they change only when the file is edited.
const std::vector<FlagKey>& ReadOnlyFlags() {
  // Handled like WrittenFlags on reading, rule included: SymmetricMape=-1 gives 1, while
  // DiscardBlanks=-1 gives 0. Moving a row to WrittenFlags would make the option saved as well.
  static const std::vector<FlagKey> keys = {
      {kVsn, "SymmetricMape", 0, FlagRule::NonZero, &_inivalex::SymmetricMape},
      {kVsn, "WXYZ", 0, FlagRule::NonZero, &_inivalex::WXYZ},
      {kVsn, "ForceMA", 0, FlagRule::NonZero, &_inivalex::ForceMA},
      {kVsn, "DiscardBlanks", 0, FlagRule::Positive, &_inivalex::DiscardBlanks},
      {kVsn, "SkipDeadSKUs", 1, FlagRule::Positive, &_inivalex::SkipDeadSKUs},
      {kOutput, "StatForecast", 0, FlagRule::Positive, &_inivalex::StatForecast},
  };
  return keys;
}

// Like NumberKey for _inivalex, but with the section in each row, because the tables built from it
// cover more than one section.
struct SectionNumberKey {
  std::string_view section;
  const char* name;
  int defaultValue;
  std::int32_t _inivalex::*field;
};

const std::vector<SectionNumberKey>& WrittenSectionNumbers() {
  // Stored as found, without limits. The key usually matches the field name, but DataMode of
  // section "Report" goes into ReportDataMode, since DataMode itself belongs to the text key of
  // section "Vsn".
  static const std::vector<SectionNumberKey> keys = {
      {kOutput, "GraphCopyBitmap", 0, &_inivalex::GraphCopyBitmap},
      {kReport, "RecordDelimiter", 8, &_inivalex::RecordDelimiter},
      {kReport, "FieldDelimiter", 32, &_inivalex::FieldDelimiter},
      {kReport, "RecordBreakUp", 1, &_inivalex::RecordBreakUp},
      {kReport, "Headings", 1, &_inivalex::Headings},
      {kReport, "UseQuotes", 1, &_inivalex::UseQuotes},
      {kReport, "UseQuotesCSV", 1, &_inivalex::UseQuotesCSV},
      {kReport, "UseQuotesCSVExcel", 0, &_inivalex::UseQuotesCSVExcel},
      {kReport, "InclPlaceholder", 0, &_inivalex::InclPlaceholder},
      {kReport, "InclForecastReport", 1, &_inivalex::InclForecastReport},
      {kReport, "OutputTimeSeriesOnly", 1, &_inivalex::OutputTimeSeriesOnly},
      {kReport, "OutputSingleFile", 1, &_inivalex::OutputSingleFile},
      {kReport, "OutputDecimal", 46, &_inivalex::OutputDecimal},
      {kReport, "DataMode", 12, &_inivalex::ReportDataMode},
      {kReport, "OutputDefaultUnits", 0, &_inivalex::OutputDefaultUnits},
      {kReport, "OutputDefaultHier", 0, &_inivalex::OutputDefaultHier},
      {kReport, "OutputUnforecastedItems", 0, &_inivalex::OutputUnforecastedItems},
      {kReport, "ItemReportUnforecastedItems", 1, &_inivalex::ItemReportUnforecastedItems},
      {kReport, "DropOutputTable", 1, &_inivalex::DropOutputTable},
      {kOutlierReport, "OutlierStats", 0, &_inivalex::OutlierStats},
      {kOutlierReport, "OutlierPareto", 0, &_inivalex::OutlierPareto},
      {kOutlierReport, "OutlierDesc", 0, &_inivalex::OutlierDesc},
  };
  return keys;
}

// Numbers that ReadNumbers loads and WriteOptionKeys leaves alone. The section "Tabs" is used in
// this table alone, so saving does not touch it.
const std::vector<SectionNumberKey>& ReadOnlyNumbers() {
  static const std::vector<SectionNumberKey> keys = {
      {kVsn, "ModelFamily", 0, &_inivalex::ModelFamily},
      {kVsn, "OverridePrecision", 0, &_inivalex::OverridePrecision},
      {kVsn, "OutliersPrecision", 0, &_inivalex::OutliersPrecision},
      {kVsn, "NumericOutputPrecision", 0, &_inivalex::NumericOutputPrecision},
      {kVsn, "DataEditorPrecision", 0, &_inivalex::DataEditorPrecision},
      {kVsn, "AdvDiagsDispMatrix", 0, &_inivalex::AdvDiagsDispMatrix},
      {kVsn, "DisplayStatsAlways", 0, &_inivalex::DisplayStatsAlways},
      {kVsn, "DefaultTimeFence", 0, &_inivalex::DefaultTimeFence},
      {kVsn, "Epicor", 0, &_inivalex::Epicor},
      {kTabs, "ShowTabForecastOutput", 1, &_inivalex::ShowTabForecastOutput},
      {kTabs, "ShowTabModelSettings", 1, &_inivalex::ShowTabModelSettings},
      {kTabs, "ShowTabEditData", 0, &_inivalex::ShowTabEditData},
      {kTabs, "ShowTabOutliers", 0, &_inivalex::ShowTabOutliers},
      {kTabs, "ShowTabAdvancedDiagnostics", 0, &_inivalex::ShowTabAdvancedDiagnostics},
  };
  return keys;
}

// The batch choices that are read but not saved. ReadNumbers puts them into the same BatchJob
// record as the rows of BatchNumbers.
const std::vector<NumberKey<BatchJobChoices>>& ReadOnlyBatchNumbers() {
  static const std::vector<NumberKey<BatchJobChoices>> keys = {
      {"OutputExceptions6", 0, &BatchJobChoices::OutputExceptions6},
      {"OutputFVAReport", 0, &BatchJobChoices::OutputFVAReport},
      {"OutputProdMapping", 0, &BatchJobChoices::OutputProdMapping},
      {"OutputMappedHist", 0, &BatchJobChoices::OutputMappedHist},
  };
  return keys;
}

// Keys that Save writes and Load never reads (their fields are set elsewhere).
const std::vector<SectionNumberKey>& WriteOnlyNumbers() {
  // The default column is not used for these rows. On load, ReadOptionKeys sets the "Vsn" rows to
  // 0 and leaves NameOnly and ItemReport of section "Output" as the caller had them.
  static const std::vector<SectionNumberKey> keys = {
      {kOutput, "NameOnly", 0, &_inivalex::NameOnly},
      {kOutput, "ItemReport", 0, &_inivalex::ItemReport},
      {kVsn, "ForceAccess", 0, &_inivalex::ForceAccess},
      {kVsn, "UseLegacyAccess", 0, &_inivalex::UseLegacyAccess},
      {kVsn, "EnableTeam", 0, &_inivalex::EnableTeam},
  };
  return keys;
}

// Whole numbers limited to a range when read.
struct RangedKey {
  const char* name;
  int defaultValue;
  // Both bounds are inclusive and low must not exceed high, because std::clamp is undefined
  // otherwise.
  int low;
  int high;
  std::int32_t _inivalex::*field;
};

const std::vector<RangedKey>& RangedNumbers() {
  // Out-of-range numbers move to the nearer bound: NumGraphs=9 gives 5, NumGraphs=0 gives 1 and
  // VisualTheme=10 gives 25. With INT_MAX as the upper bound, the two size limits are restricted
  // from below alone, so 0 or a negative size becomes 1. The limits act on reading;
  // WriteOptionKeys writes the field as it stands.
  static const std::vector<RangedKey> keys = {
      {"Horizon", 12, 0, app::kMaxPeriodCount, &_inivalex::Horizon},
      {"Decimals", 0, 0, 6, &_inivalex::Decimals},
      {"NumGraphs", 1, 1, 5, &_inivalex::NumGraphs},
      {"GridBlocks", 15, 2, 20, &_inivalex::GridBlocks},
      {"GridSpacing", 10, 0, 20, &_inivalex::GridSpacing},
      {"VisualTheme", 25, 25, 39, &_inivalex::VisualTheme},
      {"MaxUnpackedProjectMB", kDefaultMaxUnpackedProjectMB, 1, INT_MAX, &_inivalex::MaxUnpackedProjectMB},
      {"MaxProjectFileMB", kDefaultMaxProjectFileMB, 1, INT_MAX, &_inivalex::MaxProjectFileMB},
  };
  return keys;
}

// The double counterpart of NumberKey with a range and a number of decimals. Both tables of this
// type belong to section "Vsn", which ReadFraction supplies itself.
template <class Record>
struct FractionKey {
  const char* name;
  double defaultValue;
  // Inclusive bounds. Equal bounds switch the limit off, so a range that admits exactly one value
  // cannot be expressed this way.
  double low;
  double high;
  int decimals; // 2 for "%.2lf", 6 for "%lf"
  double Record::*field;
};

constexpr double kOpen = 0.0; // low == high == 0: no range

const std::vector<FractionKey<_inivalex>>& Fractions() {
  static const std::vector<FractionKey<_inivalex>> keys = {
      {"Upper", 97.5, 50.0, 99.9, 2, &_inivalex::Upper},
      {"Lower", 2.5, 0.1, 50.0, 2, &_inivalex::Lower},
      {"SafetyStockLeadTime", 3.0, 0.0, 99.9, 2, &_inivalex::SafetyStockLeadTime},
      {"MachLearnEta", 0.1, 0.01, 0.99, 2, &_inivalex::MachLearnEta},
      {"MachLearnSubSample", 1.0, 0.01, 1.0, 2, &_inivalex::MachLearnSubSample},
      {"MLHoldoutMaxWeight", 0.75, 0.01, 0.99, 2, &_inivalex::MLHoldoutMaxWeight},
      {"BjParStop", 0.001, 0.0, 1.0, 6, &_inivalex::BjParStop},
      {"BjSseStop", 0.001, 0.0, 1.0, 6, &_inivalex::BjSseStop},
  };
  return keys;
}

// No range applies here, so a negative percentage or one above 100 is taken as read. The targets
// lie in the nested Pareto record.
const std::vector<FractionKey<ParetoOptions>>& ParetoFractions() {
  static const std::vector<FractionKey<ParetoOptions>> keys = {
      {"ParetoAListVolumePerc", 80.0, kOpen, kOpen, 6, &ParetoOptions::ParetoAListVolumePerc},
      {"ParetoBListVolumePerc", 15.0, kOpen, kOpen, 6, &ParetoOptions::ParetoBListVolumePerc},
      {"ParetoAListPercent", 20.0, kOpen, kOpen, 6, &ParetoOptions::ParetoAListPercent},
      {"ParetoBListPercent", 50.0, kOpen, kOpen, 6, &ParetoOptions::ParetoBListPercent},
  };
  return keys;
}

// Like NumberKey but limited to the override filter record, whose keys have their own section.
struct FilterKey {
  const char* name;
  int defaultValue;
  std::int32_t OverrideReportFilterOptions::*field;
};

// Used by ReadSubRecords alone. Saving goes through WriteOverrideReportSettings and does not walk
// this array, so a row added here makes a key readable but does not by itself get it saved.
constexpr FilterKey kFilterKeys[] = {
    {"OvrFiltByCompat", 0, &OverrideReportFilterOptions::OvrFiltByCompat},
    {"OvrFiltByOrig", 0, &OverrideReportFilterOptions::OvrFiltByOrig},
    {"OvrFiltByProj", 1, &OverrideReportFilterOptions::OvrFiltByProj},
    {"OvrHeadersOnly", 0, &OverrideReportFilterOptions::OvrHeadersOnly},
    {"OvrRepoLayout", 0, &OverrideReportFilterOptions::OvrRepoLayout},
    {"OvrFiltOrigMin", -1, &OverrideReportFilterOptions::OvrFiltOrigMin},
    {"OvrFiltOrigMax", -1, &OverrideReportFilterOptions::OvrFiltOrigMax},
    {"OvrFiltInclPareto", 0, &OverrideReportFilterOptions::OvrFiltInclPareto},
    {"OvrFiltInclDesc", 0, &OverrideReportFilterOptions::OvrFiltInclDesc},
    {"OvrRowLayout", 0, &OverrideReportFilterOptions::OvrRowLayout},
};

// Reduces a stored number to exactly 0 or 1. Code that runs later can therefore compare a flag
// with 1, as ReadNumbers does for ExcludeGrpTotalsOut.
int ApplyFlagRule(FlagRule rule, int value) {
  return rule == FlagRule::NonZero ? (value != 0 ? 1 : 0) : (value > 0 ? 1 : 0);
}

// Serves both fraction tables; the caller decides which record the result goes into, as the
// function returns the value and does not store it.
template <class Record>
double ReadFraction(const IniPath& ini, const FractionKey<Record>& key) {
  double value = ReadIniDouble(ini, kVsn, key.name, key.defaultValue);
  // The exact comparison of doubles is sound here because an open range repeats one constant,
  // kOpen, in both places. Without the test, std::clamp with 0 and 0 would turn each Pareto
  // percentage into 0.
  if (key.low != key.high) {
    // The default passes through the clamp too, so a default in the table has to lie inside its
    // own range. Lower=0 in the file gives 0.1, and Upper=20 gives 50.0.
    value = std::clamp(value, key.low, key.high);
  }
  return value;
}

// The option's value as a count of whole units: the stored number taken as unsigned.
double UnsignedFraction(int value) { return static_cast<double>(static_cast<unsigned>(value)); }

// Gives the text that MissingRuleFromName turns back into the same number for 0, 1 and 2. A new
// rule has to be added to both functions.
std::string MissingRuleName(int rule) {
  switch (rule) {
    case 0:
      return "Truncate";
    case 1:
      return "Impute";
    case 2:
      return "Zero";
    default:
      // A number outside the three rules gives an empty string, which WriteOptionKeys passes on as
      // the text of the key.
      return {};
  }
}

// Ignores case, so "impute" gives 1 and "ZERO" gives 2. Other text, "Truncate" and unknown words
// alike, gives 0. A missing key does not end up there: ReadTexts supplies "Zero" as the default,
// which gives 2.
int MissingRuleFromName(std::string_view name) {
  if (platform::EqualsNoCase(name, "Impute")) {
    return 1;
  }
  return platform::EqualsNoCase(name, "Zero") ? 2 : 0;
}

// Walks the whole-number tables first and then treats the options that have rules of their own.
// Pareto, outlier and filter numbers are left to ReadSubRecords. Apart from the final corrections,
// which use values read before them, the loops do not depend on one another.
void ReadNumbers(const IniPath& ini, _inivalex& options) {
  for (const auto& key : VsnNumbers()) {
    options.*key.field = ReadIniInt(ini, kVsn, key.name, key.defaultValue);
  }
  for (const auto& key : BatchNumbers()) {
    options.BatchJob.*key.field = ReadIniInt(ini, kVsn, key.name, key.defaultValue);
  }
  // A loop of its own keeps these keys out of BatchNumbers, which WriteOptionKeys also walks.
  for (const auto& key : ReadOnlyBatchNumbers()) {
    options.BatchJob.*key.field = ReadIniInt(ini, kVsn, key.name, key.defaultValue);
  }
  for (const auto& key : WrittenSectionNumbers()) {
    options.*key.field = ReadIniInt(ini, key.section, key.name, key.defaultValue);
  }
  for (const auto& key : ReadOnlyNumbers()) {
    options.*key.field = ReadIniInt(ini, key.section, key.name, key.defaultValue);
  }
  for (const auto& key : RangedNumbers()) {
    // The limit is applied after the fallback, so a missing key and an out-of-range number both
    // end inside the range.
    options.*key.field = std::clamp(ReadIniInt(ini, kVsn, key.name, key.defaultValue), key.low, key.high);
  }
  for (const auto& key : WrittenFlags()) {
    options.*key.field = ApplyFlagRule(key.rule, ReadIniInt(ini, key.section, key.name, key.defaultValue));
  }
  for (const auto& key : ReadOnlyFlags()) {
    options.*key.field = ApplyFlagRule(key.rule, ReadIniInt(ini, key.section, key.name, key.defaultValue));
  }
  // Group totals take precedence when both exclusions are set. This must follow the WrittenFlags
  // loop, which fills both fields. As ExcludeGrpTotalsOut defaults to 1, ExcludeSingularItems=1
  // takes effect only if the file also sets ExcludeGrpTotalsOut to 0 or below.
  if (options.ExcludeGrpTotalsOut == 1) {
    options.ExcludeSingularItems = 0;
  }
  const int encoding = ReadIniInt(ini, kVsn, "TextEncoding", 2);
  // The missing-key default and the fallback differ: with no key the result is 2, but a stored
  // number other than 2 or 3, such as 0 or 7, gives 3.
  options.TextEncoding = (encoding == 2 || encoding == 3) ? encoding : 3;
  const int codePage = ReadIniInt(ini, kVsn, "CodePage", 0);
  // Zero stands for "not set" and is also what a missing key yields, so both give 65001. Other
  // numbers are kept without a check. The replaced number is what a later save writes.
  options.CodePage = codePage == 0 ? 65001 : codePage;
  // Narrows the number to two choices: below 2, negatives included, gives 1, and 2 or more gives
  // 2.
  options.ExcelCollab = ReadIniInt(ini, kVsn, "ExcelCollab", 1) < 2 ? 1 : 2;
  // Kept in the file as a whole number but in the record as a double, so the default 10 becomes
  // 10.0. The next line does the same for the increment.
  options.OverrideByPercent = UnsignedFraction(ReadIniInt(ini, kVsn, "OverrideByPercent", 10));
  options.OverrideByIncrement = UnsignedFraction(ReadIniInt(ini, kVsn, "OverrideByIncrement", 1));
  const int forecasts = ReadIniInt(ini, kOutput, "NForecasts", 100);
  // Zero and negative counts both become 0; there is no upper limit. A missing key gives 100.
  options.NForecasts = forecasts < 1 ? 0 : forecasts;
  ReadIniInt(ini, kVsn, "CaseSensitive", 1);
  options.CaseSensitive = 1; // the script-line parser always compares with case
}

// Both loops get the range handling from ReadFraction and differ in their target: fields of the
// options record itself and fields of the nested Pareto record.
void ReadFractions(const IniPath& ini, _inivalex& options) {
  for (const auto& key : Fractions()) {
    options.*key.field = ReadFraction(ini, key);
  }
  for (const auto& key : ParetoFractions()) {
    options.Pareto.*key.field = ReadFraction(ini, key);
  }
}

// A text read into a buffer of (limit + 1) characters; an empty value takes `empty`, or
// leaves the option alone when `empty` is null.
void ReadLimitedText(const IniPath& ini, const char* key, const char* defaultValue, size_t limit,
                     const char* empty, std::string& option) {
  // defaultValue covers a key that is missing, while the parameter empty covers a result with no
  // text. The two are separate because some options treat an empty value as "leave unchanged".
  std::string value = ReadIniText(ini, kVsn, key, defaultValue, limit + 1);
  if (!value.empty()) {
    option = std::move(value);
  } else if (empty != nullptr) {
    // Without this branch an empty entry would leave the option at whatever the record held
    // before, which is what callers ask for by passing null.
    option = empty;
  }
}

// Reads the text options. For MissingDatum and ForecastPrefix an empty value keeps what the record
// held on entry, so the caller's earlier contents can survive a load here.
void ReadTexts(const IniPath& ini, _inivalex& options) {
  options.DataMode = DataSourceTypeFromString(ReadIniText(ini, kVsn, "DataMode", "xls", kIniNumberBuffer));
  // The word from the file becomes the number 0, 1 or 2; MissingRuleName performs the reverse step
  // on saving.
  options.Missing = MissingRuleFromName(ReadIniText(ini, kVsn, "Missing", "Zero", kIniNumberBuffer));
  ReadLimitedText(ini, "MissingDatum", "*", 31, nullptr, options.MissingDatum);
  ReadLimitedText(ini, "ForecastPrefix", "!", 8, nullptr, options.ForecastPrefix);
  // Differs from the two calls above in its last text argument: an empty entry gives "_F" again
  // instead of leaving the option alone.
  ReadLimitedText(ini, "OdbcSuffix", "_F", 8, "_F", options.OdbcSuffix);
  // Assigned directly and not through ReadLimitedText, so an empty result is accepted as the
  // token.
  options.NullOutputToken = ReadIniText(ini, kVsn, "NullOutputToken", "NULL", kIniNumberBuffer);
  // A connection string of 1 to 511 characters is taken; a longer one would be cut, so the
  // default stands instead.
  std::string connect = ReadIniText(ini, kVsn, "AutoConnect", "ODBC;", kIniTextBuffer);
  // The length is counted in code points and not in bytes, so a character that takes several bytes
  // in UTF-8 counts once. A text of 511 is kept and one of 512 is replaced by "ODBC;".
  options.AutoConnect = (connect.empty() || platform::CountCodePoints(connect) > 511) ? "ODBC;" : connect;
  // The comparison ignores case and its result is stored directly: a match stores 1 and other text
  // 0. WriteOptionKeys tests for 1 to choose the word it writes.
  options.Orientation =
      platform::EqualsNoCase(ReadIniText(ini, kOutput, "Orientation", "Horizontal"), "Horizontal");
}

// Settles three separators in order of precedence: the decimal character first, then the
// delimiter, then the thousands character. Each later one gives way if it collides with an earlier
// one, so the order of the steps must stay.
void ReadSeparators(const IniPath& ini, _inivalex& options) {
  constexpr size_t kBuffer = 80;
  std::string decimal = ReadIniText(ini, kVsn, "DecimalChar", ".", kBuffer);
  // The empty check is needed because a missing key yields "." but a key with no text yields an
  // empty string, which would otherwise go to NameToSeparator.
  options.DecimalChar = decimal.empty() ? '.' : NameToSeparator(decimal);
  std::string delimiter = ReadIniText(ini, kVsn, "DelimiterChar", "Space", kBuffer);
  options.DelimiterChar = delimiter.empty() ? ' ' : NameToSeparator(delimiter);
  // On a collision the decimal character stays and the delimiter falls back to a space. If both
  // were read as a comma, the result is a decimal comma and a space as delimiter.
  if (options.DelimiterChar == options.DecimalChar) {
    options.DelimiterChar = ' ';
  }
  std::string thousands = ReadIniText(ini, kVsn, "ThousandsChar", ",", kBuffer);
  // Here an empty entry is a valid choice and gives 0, meaning no thousands character, whereas the
  // other two separators fall back to a real character.
  options.ThousandsChar = thousands.empty() ? 0 : NameToSeparator(thousands);
  // Has to run after the delimiter has been corrected above, since that step may have turned it
  // into a space. A thousands character that equals either of the others is dropped to 0, not
  // replaced: with a comma for both decimal and thousands, the comma stays decimal.
  if (options.ThousandsChar == options.DelimiterChar || options.ThousandsChar == options.DecimalChar) {
    options.ThousandsChar = 0;
  }
}

// Fills the whole numbers of Pareto, the outlier settings and the override filter. None of these
// values is limited; they are stored as read.
void ReadSubRecords(const IniPath& ini, _inivalex& options) {
  for (const auto& key : ParetoNumbers()) {
    options.Pareto.*key.field = ReadIniInt(ini, kVsn, key.name, key.defaultValue);
  }
  // The keys of this record are spelled out here on reading, while saving goes through
  // WriteOutlierSettings. The key names in both places have to agree, or a saved setting would not
  // be found on the next load.
  OutlierOptions& outliers = options.Outliers;
  outliers.Logic = ReadIniInt(ini, kOutliers, "Logic", 0);
  outliers.MaxIterations = ReadIniInt(ini, kOutliers, "MaxIterations", 4);
  outliers.SigmaThreshold = ReadIniDouble(ini, kOutliers, "SigmaThreshold", 4.0);
  outliers.DisableCorrForInitial = ReadIniInt(ini, kOutliers, "DisableCorrForInitial", -1);
  outliers.DisableCorrForFinal = ReadIniInt(ini, kOutliers, "DisableCorrForFinal", -1);
  outliers.SetHistZeroFiniteThresh = ReadIniInt(ini, kOutliers, "SetHistZeroFiniteThresh", -5);
  outliers.SetHistZeroTotalThresh = ReadIniInt(ini, kOutliers, "SetHistZeroTotalThresh", -25);
  // These keys have the section "OverrideReportFilter" and not "Vsn", so they need their own loop.
  for (const FilterKey& key : kFilterKeys) {
    options.OverrideReportFilter.*key.field = ReadIniInt(ini, kOverrideFilter, key.name, key.defaultValue);
  }
}

// Hands whole groups of settings to the functions that own their keys. Some sections are read
// twice, as "NumericOutput" is for a layout and for its output columns; the results go into
// different records, so the calls do not overwrite one another.
void ReadGroups(const IniPath& ini, _inivalex& options) {
  // Panes 1 to 5 are loaded from one section and so receive the same settings; the element at
  // index 0 is not touched here. The array needs at least six elements.
  for (size_t pane = 1; pane <= 5; ++pane) {
    ReadGraphOptions(ini, "GraphYearToYear", options.GraphPanes[pane]);
  }
  ReadExceptionsReportSettings(ini, "Exceptions", options.Exceptions);
  // The two flags must fit the section, because they choose the defaults: false, false for the
  // forecast report, true, false for numeric output and true, true for the item report.
  ReadReportSettings(ini, "Report", options.ReportSettings, false, false);
  ReadReportSettings(ini, "NumericOutput", options.NumericOutputSettings, true, false);
  ReadReportSettings(ini, "ItemReport", options.ItemReportSettings, true, true);
  ReadOutputColumnSettings(ini, "NumericOutput", options.NumericOutputColumns);
  ReadOutputColumnSettings(ini, "ItemReport", options.ItemReportColumns);
  // These two graph groups are loaded here but have no matching call in WriteOptionKeys, so saving
  // leaves their sections as they are.
  ReadGraphOptions(ini, "ReportGraphHist", options.ReportGraphHist);
  ReadGraphOptions(ini, "ReportGraphYear", options.ReportGraphYear);
}

} // namespace

// Loads the record in groups, each filling its own fields. Missing keys take table defaults, so a
// file without these keys still gives a usable record. A few fields keep the caller's values:
// MissingDatum and ForecastPrefix when their entry is empty, and NameOnly and ItemReport, which
// are not read at all.
void ReadOptionKeys(const IniPath& ini, _inivalex& options) {
  ReadNumbers(ini, options);
  ReadFractions(ini, options);
  ReadSubRecords(ini, options);
  ReadTexts(ini, options);
  ReadSeparators(ini, options);
  ReadGroups(ini, options);
  for (const auto& key : WriteOnlyNumbers()) {
    // Compares the text of the section name. The rows of section "Output" fail the test and are
    // left as they are.
    if (key.section == kVsn) {
      options.*key.field = 0; // ForceAccess, UseLegacyAccess and EnableTeam start off
    }
  }
}

// Saves the record by walking the same tables that the readers use, so key and field stay matched.
// The read-only tables do not appear here, which is what keeps their entries unchanged. Values are
// written as the record holds them, without a new range check, so corrections made on loading,
// such as a clamped Horizon, reach the file at this point.
void WriteOptionKeys(const IniPath& ini, const _inivalex& options) {
  for (const auto& key : VsnNumbers()) {
    WriteIniInt(ini, kVsn, key.name, options.*key.field);
  }
  for (const auto& key : BatchNumbers()) {
    WriteIniInt(ini, kVsn, key.name, options.BatchJob.*key.field);
  }
  for (const auto& key : ParetoNumbers()) {
    WriteIniInt(ini, kVsn, key.name, options.Pareto.*key.field);
  }
  // Whoever changes these fields after loading has to keep them in range; a number outside it is
  // written as is and clamped on the next load.
  for (const auto& key : RangedNumbers()) {
    WriteIniInt(ini, kVsn, key.name, options.*key.field);
  }
  // Writes in table order, which matters where a key name appears twice in the table: the later
  // row determines what remains in the file.
  for (const auto& key : WrittenFlags()) {
    WriteIniInt(ini, key.section, key.name, options.*key.field);
  }
  for (const auto& key : WrittenSectionNumbers()) {
    WriteIniInt(ini, key.section, key.name, options.*key.field);
  }
  // Writes both sections of the table, although the load resets only its "Vsn" rows.
  for (const auto& key : WriteOnlyNumbers()) {
    WriteIniInt(ini, key.section, key.name, options.*key.field);
  }
  for (const auto& key : Fractions()) {
    // The decimals come from the row, so Upper is written as 97.50 and BjParStop as 0.001000.
    WriteIniDouble(ini, kVsn, key.name, options.*key.field, key.decimals);
  }
  for (const auto& key : ParetoFractions()) {
    WriteIniDouble(ini, kVsn, key.name, options.Pareto.*key.field, key.decimals);
  }
  WriteIniInt(ini, kVsn, "TextEncoding", options.TextEncoding);
  WriteIniInt(ini, kVsn, "CodePage", options.CodePage);
  WriteIniInt(ini, kVsn, "ExcelCollab", options.ExcelCollab);
  // The conversion to int cuts off a fraction, so 2.5 is stored as 2 and is 2.0 after the next
  // load.
  WriteIniInt(ini, kVsn, "OverrideByPercent", static_cast<int>(options.OverrideByPercent));
  WriteIniInt(ini, kVsn, "OverrideByIncrement", static_cast<int>(options.OverrideByIncrement));
  WriteIniInt(ini, kOutput, "NForecasts", options.NForecasts);
  // Any value other than 1 is written as "Vertical", which the reader turns into 0 because it is
  // not "Horizontal".
  WriteIniText(ini, kOutput, "Orientation", options.Orientation == 1 ? "Horizontal" : "Vertical");
  WriteIniText(ini, kVsn, "DataMode", DataSourceTypeToString(options.DataMode));
  WriteIniText(ini, kVsn, "Missing", MissingRuleName(options.Missing));
  WriteIniText(ini, kVsn, "MissingDatum", options.MissingDatum);
  WriteIniText(ini, kVsn, "ForecastPrefix", options.ForecastPrefix);
  WriteIniText(ini, kVsn, "OdbcSuffix", options.OdbcSuffix);
  WriteIniText(ini, kVsn, "NullOutputToken", options.NullOutputToken);
  // The separators are saved by name, the reverse of the NameToSeparator calls in ReadSeparators.
  // What is written is the result after collisions were settled, not the text that the file held
  // before.
  WriteIniText(ini, kVsn, "DecimalChar", SeparatorToName(options.DecimalChar));
  WriteIniText(ini, kVsn, "DelimiterChar", SeparatorToName(options.DelimiterChar));
  WriteIniText(ini, kVsn, "ThousandsChar", SeparatorToName(options.ThousandsChar));
  // Pane 1 stands for the five panes that share this section. Changes made to panes 2 to 5 alone
  // are not stored, and the next load gives those panes the settings of pane 1.
  WriteGraphOptions(ini, "GraphYearToYear", options.GraphPanes[1]);
  WriteOutlierSettings(ini, kOutliers, options.Outliers);
  WriteExceptionsReportSettings(ini, "Exceptions", options.Exceptions);
  // No layout flags are needed for saving, because the key names are the same in the three
  // layouts. The sections have to be the ones ReadGroups uses with the matching record, or a
  // layout would come back with another's values.
  WriteReportSettings(ini, "Report", options.ReportSettings);
  WriteReportSettings(ini, "NumericOutput", options.NumericOutputSettings);
  WriteReportSettings(ini, "ItemReport", options.ItemReportSettings);
  // Goes into the same section as the numeric output layout above and adds the column keys to it;
  // the item report below follows the same pattern.
  WriteOutputColumnSettings(ini, "NumericOutput", options.NumericOutputColumns);
  WriteOutputColumnSettings(ini, "ItemReport", options.ItemReportColumns);
  // Takes no section argument, unlike the calls above. The keys it is meant to store are read back
  // through kFilterKeys in ReadSubRecords.
  WriteOverrideReportSettings(ini, options.OverrideReportFilter);
}

} // namespace vantrel
