// Layout of one tabular report: which sections, columns and statistics it shows, with which
// widths and decimals, sorted how. The options record holds three (forecast report, numeric
// output, item report).
//
// The record is 248 32-bit integers and nothing else, so it copies as plain memory. Column
// values (names starting with Cols) hold a width: 0 or more means the column is shown with
// that width; a negative value means it is hidden and its bitwise complement (-1 - value) is
// the width it had, so hiding and showing again keeps the width (see the helpers below).
// Precision values are decimals. Every field starts at zero; the settings reader and the
// project file supply the working values.
#pragma once

#include <cstdint>
#include <type_traits>

namespace vantrel {

struct ReportOptions {
  // Report sections and detail levels
  std::int32_t Style = 0;
  std::int32_t InclGraph = 0;
  std::int32_t InclExpertAnalysis = 0;
  std::int32_t InclWithinSampleStats = 0;
  std::int32_t InclModelDetailsAny = 0; // 1 when InclModelDetails is not 0; set when the record is read
  std::int32_t InclModelDetails = 0;
  std::int32_t InclHistorySection = 0;
  std::int32_t ForecastDetail = 0;
  std::int32_t InclForecastSection = 0;
  std::int32_t InclConvForecastSection = 0;
  std::int32_t InclExtTypesSection = 0;
  std::int32_t InclStocksCalcs = 0;
  std::int32_t InclOutliersSection = 0;
  std::int32_t InclOutliersTabular = 0;
  std::int32_t InclOverridesSection = 0;
  std::int32_t InclInPlaceOverrides = 0;
  std::int32_t InclOverridesTabular = 0;
  std::int32_t OutlierStats = 0;
  std::int32_t OutlierPareto = 0;
  std::int32_t TrackingTabular = 0;
  std::int32_t TrackingPeriods = 0;
  std::int32_t InclPrecedingForecasts = 0;
  std::int32_t TrackingVariable = 0;
  std::int32_t TrackingForm = 0;
  std::int32_t InclTrackingGraph = 0;
  std::int32_t TrackingAncestry = 0;
  std::int32_t TrackingDesc = 0;
  std::int32_t InclTrackingWgts = 0;
  std::int32_t TrackStatsAnalSeries = 0;
  std::int32_t TrackStatsAnalEndItems = 0;
  std::int32_t TrackStatsAnalComps = 0;
  std::int32_t TrackGraphInclLabels = 0;
  std::int32_t InclItemsTotal = 0;
  std::int32_t InclItemYearlyTotal = 0;
  std::int32_t InclItemTotal = 0;
  std::int32_t Precision = 0;
  std::int32_t SavedStyle = 0; // copy of Style made when the record is read
  // Statistics columns and their decimals
  std::int32_t ColsN = 0;
  std::int32_t ColsNumParms = 0;
  std::int32_t ColsMean = 0;
  std::int32_t ColsStdDev = 0;
  std::int32_t ColsRSqr = 0;
  std::int32_t ColsAdjRSqr = 0;
  std::int32_t ColsDW = 0;
  std::int32_t ColsLB = 0;
  std::int32_t LBDeg = 0;
  std::int32_t ColsFCError = 0;
  std::int32_t ColsBIC = 0;
  std::int32_t ColsMAPE = 0;
  std::int32_t ColsSMAPE = 0;
  std::int32_t ColsRMSE = 0;
  std::int32_t ColsMAD = 0;
  std::int32_t ColsMMR = 0;
  std::int32_t PrecisionMean = 0;
  std::int32_t PrecisionStdDev = 0;
  std::int32_t PrecisionRSqr = 0;
  std::int32_t PrecisionAdjRSqr = 0;
  std::int32_t PrecisionDW = 0;
  std::int32_t PrecisionLB = 0;
  std::int32_t PrecisionFCError = 0;
  std::int32_t PrecisionBIC = 0;
  std::int32_t PrecisionMAPE = 0;
  std::int32_t PrecisionSMAPE = 0;
  std::int32_t PrecisionRMSE = 0;
  std::int32_t PrecisionMAD = 0;
  std::int32_t PrecisionMMR = 0;
  // History-and-fit and forecast tables
  std::int32_t ShowHistFitHistory = 0;
  std::int32_t ShowHistFitFCHist = 0;
  std::int32_t ShowHistFitFitted = 0;
  std::int32_t HistFitPrecision = 0;
  std::int32_t ShowHistFitTotal = 0;
  std::int32_t ShowHistFitAvg = 0;
  std::int32_t ShowHistFitMin = 0;
  std::int32_t ShowHistFitMax = 0;
  std::int32_t ShowHistFitQuart = 0;
  std::int32_t ShowHistFitAnnual = 0;
  std::int32_t ShowForecast = 0;
  std::int32_t ShowLower = 0;
  std::int32_t ShowUpper = 0;
  std::int32_t ShowSafetyStock = 0;
  std::int32_t ShowStatForecast = 0;
  std::int32_t ShowBaselineForecast = 0;
  std::int32_t ForecastPrecision = 0;
  std::int32_t ShowForecastTotal = 0;
  std::int32_t ShowForecastAvg = 0;
  std::int32_t ShowForecastMin = 0;
  std::int32_t ShowForecastMax = 0;
  std::int32_t ShowForecastQuart = 0;
  std::int32_t ShowForecastAnnual = 0;
  // Item columns
  std::int32_t ColsAttributes = 0;
  std::int32_t InclRecType = 0;
  std::int32_t OmitNameSuffix = 0;
  std::int32_t ColsName = 0;
  std::int32_t InclNameAncestry = 0;
  std::int32_t ColsDescription = 0;
  std::int32_t ColsUnits = 0;
  std::int32_t ColsBaselineSource = 0;
  std::int32_t ColsSpare1 = 0; // spare hidden column (-1 after reading)
  std::int32_t ColsSpare2 = 0; // spare hidden column (-1 after reading)
  std::int32_t ItemStatus = 0;
  std::int32_t ItemStatusUser = 0;
  std::int32_t ItemStatusDate = 0;
  std::int32_t ItemStatusViewer = 0;
  std::int32_t ItemStatusViewDate = 0;
  std::int32_t ItemCommentsYN = 0;
  std::int32_t ItemComments = 0;
  std::int32_t ColsFirstHistDate = 0;
  std::int32_t ColsLastHistDate = 0;
  std::int32_t ColsFirstFcastDate = 0;
  // Value rows, model and component columns
  std::int32_t ColsForecast = 0;
  std::int32_t PrecisionForecast = 0;
  std::int32_t ColsHistoryPlus = 0;
  std::int32_t PrecisionHistoryPlus = 0;
  std::int32_t ColsHistoryOnly = 0;
  std::int32_t PrecisionHistoryOnly = 0;
  std::int32_t ColsFittedPlus = 0;
  std::int32_t PrecisionFittedPlus = 0;
  std::int32_t ColsForecastHist = 0;
  std::int32_t PrecisionForecastHist = 0;
  std::int32_t ColsCorrectedHist = 0;
  std::int32_t PrecisionCorrectedHist = 0;
  std::int32_t ColsLower = 0;
  std::int32_t PrecisionLower = 0;
  std::int32_t ColsUpper = 0;
  std::int32_t PrecisionUpper = 0;
  std::int32_t ColsStock = 0;
  std::int32_t PrecisionStock = 0;
  std::int32_t ColsStatForecast = 0;
  std::int32_t PrecisionStatForecast = 0;
  std::int32_t ColsBaselineForecast = 0;
  std::int32_t PrecisionBaselineForecast = 0;
  std::int32_t ColsExtType = 0;
  std::int32_t PrecisionExtType = 0;
  std::int32_t ColsModelSpec = 0;
  std::int32_t ColsModelFamily = 0;
  std::int32_t ColsModelTrended = 0;
  std::int32_t ColsModelSeasonal = 0;
  std::int32_t ColsModelModifier = 0;
  std::int32_t ColsModelEvent = 0;
  std::int32_t ColsModelMappedHist = 0;
  std::int32_t ColsSpareModel1 = 0; // nine spare hidden model columns (-11 after reading)
  std::int32_t ColsSpareModel2 = 0;
  std::int32_t ColsSpareModel3 = 0;
  std::int32_t ColsSpareModel4 = 0;
  std::int32_t ColsSpareModel5 = 0;
  std::int32_t ColsSpareModel6 = 0;
  std::int32_t ColsSpareModel7 = 0;
  std::int32_t ColsSpareModel8 = 0;
  std::int32_t ColsSpareModel9 = 0;
  std::int32_t ColsPpc = 0;
  std::int32_t ColsXform = 0;
  std::int32_t PrecisionXform = 0;
  std::int32_t ColsCoeff = 0;
  std::int32_t PrecisionCoeff = 0;
  std::int32_t ColsFinal = 0;
  std::int32_t PrecisionFinal = 0;
  std::int32_t ColsEventCode = 0;
  std::int32_t PrecisionEventCode = 0;
  std::int32_t ColsEventFinalVal = 0;
  std::int32_t PrecisionEventFinalVal = 0;
  std::int32_t ColsLeadTime = 0;
  std::int32_t PrecisionLeadTime = 0;
  std::int32_t ColsDDLT = 0;
  std::int32_t PrecisionDDLT = 0;
  std::int32_t ColsSafetyStock = 0;
  std::int32_t PrecisionSafetyStock = 0;
  std::int32_t ColsReorderPoint = 0; // not compared by operator==
  std::int32_t PrecisionReorderPoint = 0;
  std::int32_t SeasIndexesEpoch = 0;
  std::int32_t ColsSeasIndexes = 0;
  std::int32_t PrecisionSeasIndexes = 0;
  std::int32_t ColsLevelComp = 0;
  std::int32_t PrecisionLevelComp = 0;
  std::int32_t ColsTrendComp = 0;
  std::int32_t PrecisionTrendComp = 0;
  std::int32_t ColsTrendCycleComp = 0;
  std::int32_t PrecisionTrendCycleComp = 0;
  std::int32_t ColsSeasComp = 0;
  std::int32_t PrecisionSeasComp = 0;
  std::int32_t ColsXSeasComp = 0;
  std::int32_t PrecisionXSeasComp = 0;
  std::int32_t ColsIrregularComp = 0;
  std::int32_t PrecisionIrregularComp = 0;
  // Pareto, sorting and out-of-sample columns
  std::int32_t DateRangeUse = 0;
  std::int32_t DateRangeSpare = 0; // spare value next to the date range (0 after reading)
  std::int32_t Spare = 0;          // spare value that no reader sets
  std::int32_t ParetoList = 0;
  std::int32_t ParetoRank = 0;
  std::int32_t ColsParetoPercentile = 0;
  std::int32_t PrecisionParetoPercentile = 0;
  std::int32_t ColsParetoPercentage = 0;
  std::int32_t PrecisionParetoPercentage = 0;
  std::int32_t NumericOutputSortBy = 0;
  std::int32_t NumericOutputSortAsc = 0;
  std::int32_t OutliersSortBy = 0;
  std::int32_t OutliersSortAsc = 0;
  std::int32_t AccuracyReportSortBy = 0;
  std::int32_t AccuracyReportSortAsc = 0;
  std::int32_t ColsOOSRollMAD = 0;
  std::int32_t PrecisionOOSRollMAD = 0;
  std::int32_t ColsOOSRollMMR = 0;
  std::int32_t PrecisionOOSRollMMR = 0;
  std::int32_t ColsOOSRollMAPE = 0;
  std::int32_t PrecisionOOSRollMAPE = 0;
  std::int32_t ColsOOSRollSMAPE = 0;
  std::int32_t PrecisionOOSRollSMAPE = 0;
  std::int32_t ColsOOSRollGMRAE = 0;
  std::int32_t PrecisionOOSRollGMRAE = 0;
  std::int32_t ColsOOSRollBelowUpperLimit = 0;
  std::int32_t PrecisionOOSRollBelowUpperLimit = 0;
  std::int32_t OOSRollCume = 0;
  std::int32_t ColsOOSStaticForecast = 0;
  std::int32_t PrecisionOOSStaticForecast = 0;
  std::int32_t ColsOOSStaticActual = 0;
  std::int32_t PrecisionOOSStaticActual = 0;
  std::int32_t ColsOOSStaticAD = 0;
  std::int32_t PrecisionOOSStaticAD = 0;
  std::int32_t ColsOOSStaticMAD = 0;
  std::int32_t PrecisionOOSStaticMAD = 0;
  std::int32_t ColsOOSStaticMMR = 0;
  std::int32_t PrecisionOOSStaticMMR = 0;
  std::int32_t ColsOOSStaticAPE = 0;
  std::int32_t PrecisionOOSStaticAPE = 0;
  std::int32_t ColsOOSStaticMAPE = 0;
  std::int32_t PrecisionOOSStaticMAPE = 0;
  std::int32_t ColsOOSStaticSMAPE = 0;
  std::int32_t PrecisionOOSStaticSMAPE = 0;
  std::int32_t ColsOOSStaticGMRAE = 0;
  std::int32_t PrecisionOOSStaticGMRAE = 0;
  // Regression and diagnostics tables
  std::int32_t InclRegrCoeff = 0;
  std::int32_t InclRegrStdError = 0;
  std::int32_t InclRegrTStat = 0;
  std::int32_t RegrTStatPrec = 0;
  std::int32_t InclRegrPercOrSigLevel = 0;
  std::int32_t InclRegrPStat = 0;
  std::int32_t RegrPStatPrec = 0;
  std::int32_t InclRegrSigLevel = 0;
  std::int32_t RegrSigLevelPrec = 0;
  std::int32_t InclRegrNormError = 0;
  std::int32_t RegrNormErrorPrec = 0;
  std::int32_t InclRegrElasticity = 0;
  std::int32_t RegrElasticityPrec = 0;
  std::int32_t InclAdvDiagsCorrMatrix = 0;
  std::int32_t AdvDiagsCorrMatrixPrec = 0;
  std::int32_t InclAdvDiagsCovarMatrix = 0;
  std::int32_t InclRegrBatteryVariables = 0;
  std::int32_t InclRegrBatteryDynamics = 0;
  std::int32_t ShowRollStats = 0;

  // Every field except ColsReorderPoint, which never makes two layouts unequal.
  bool operator==(const ReportOptions& other) const;
};
static_assert(sizeof(ReportOptions) == 248 * sizeof(std::int32_t), "a report layout is 248 integers");
static_assert(std::is_trivially_copyable_v<ReportOptions> && std::is_standard_layout_v<ReportOptions>);

// The three layouts the options record holds; their settings-file defaults differ.
enum class ReportKind { ForecastReport, NumericOutput, ItemReport };

// The values a layout of the given kind takes for keys the settings file does not hold,
// including the values that reading derives or resets (InclModelDetailsAny, SavedStyle and
// the spare columns).
ReportOptions ReportOptionsDefaults(ReportKind kind);

// Output columns a report layout keeps beside its record of 248 integers: the date window
// of the period columns and the out-of-sample, item-number, IRQ and percentile columns
// (widths in the column encoding below), and the collaboration columns, which no file keeps.
struct OutputColumnOptions {
  std::int32_t DateOffsetBegin = 0; // periods from the forecast origin; -1 and 0 both the origin
  std::int32_t DateOffsetEnd = 0;
  std::int32_t ColsOOSCritExSm = -1;
  std::int32_t ColsOOSCritBoxJ = -1;
  std::int32_t ColsOOSCritML = -1;
  std::int32_t ColsOOSCritCrost = -1;
  std::int32_t ColsOOSCritBest = -1;
  std::int32_t ItemNum = -1;
  std::int32_t IRQ = -1;
  std::int32_t LOWER = -1;
  std::int32_t UPPER = -1;
  std::int32_t ColsProjectCollab = -1;
  std::int32_t ColsExcelCollab = -1;
  bool operator==(const OutputColumnOptions&) const = default;
};

// The output columns the settings file, the project file and saved layouts keep, by their
// key names; the collaboration columns are never kept (they are hidden on reading).
struct OutputColumnKey {
  const char* name;
  std::int32_t OutputColumnOptions::*field;
};
inline constexpr OutputColumnKey kOutputColumnKeys[] = {
    {"DateOffsetBegin", &OutputColumnOptions::DateOffsetBegin},
    {"DateOffsetEnd", &OutputColumnOptions::DateOffsetEnd},
    {"ColsOOSCritExSm", &OutputColumnOptions::ColsOOSCritExSm},
    {"ColsOOSCritBoxJ", &OutputColumnOptions::ColsOOSCritBoxJ},
    {"ColsOOSCritML", &OutputColumnOptions::ColsOOSCritML},
    {"ColsOOSCritCrost", &OutputColumnOptions::ColsOOSCritCrost},
    {"ColsOOSCritBest", &OutputColumnOptions::ColsOOSCritBest},
    {"ItemNum", &OutputColumnOptions::ItemNum},
    {"IRQ", &OutputColumnOptions::IRQ},
    {"LOWER", &OutputColumnOptions::LOWER},
    {"UPPER", &OutputColumnOptions::UPPER},
};

// The column value encoding. A hidden column keeps its width as the complement.
constexpr bool IsColumnShown(std::int32_t value) { return value >= 0; }
constexpr std::int32_t ColumnWidth(std::int32_t value) { return value >= 0 ? value : ~value; }
constexpr std::int32_t HideColumn(std::int32_t value) { return value >= 0 ? ~value : value; }
constexpr std::int32_t ShowColumn(std::int32_t value) { return value >= 0 ? value : ~value; }
// A column value that shows or hides the given width.
constexpr std::int32_t ColumnValue(bool shown, std::int32_t width) { return shown ? width : ~width; }

// The shown series columns: the eleven value series (ColsForecast .. ColsBaselineForecast)
// and the seven seasonal and component columns.
int CountSeriesColumns(const ReportOptions& options);

} // namespace vantrel
