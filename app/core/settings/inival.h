// The options record: every option of the application in one value type.
//
// `_inival` is the older core of the record and `_inivalex` the whole record. The settings
// object, every project, every option dialog and the property-page backups each hold their
// own copy; copies share nothing (strings and containers are copied deeply). The record
// never reaches a file as a block: the settings file and the project file address its fields
// one by one, by the names used here (a field that the settings file stores is named after
// its key). Flags are integers holding 0 or 1.
//
// A new record is all zero except the sub-records that have constructors of their own
// (BatchJob, Exceptions and the graph records); the working defaults come from the settings
// reader and, for a project, from the project file.
//
// Comparison and assignment come in two strengths:
// - through an `_inival&` (base part): `base = other` copies only the base fields and
//   `base == other` compares only them;
// - on `_inivalex`: copy and `==` cover the whole record, each sub-record by its own rules
//   (fields that those rules leave out never make two records unequal).
// Doubles compare numerically everywhere, so a NaN is never equal, not even to itself.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/batch_job_options.h"
#include "app/core/settings/colour.h"
#include "app/core/settings/exceptions_report_options.h"
#include "app/core/settings/graph_options.h"
#include "app/core/settings/option_blocks.h"
#include "app/core/settings/report_options.h"

namespace vantrel {

class _inival {
 public:
  _inival() = default;
  _inival(const _inival&) = default;
  _inival& operator=(const _inival&) = default; // base fields only
  _inival(_inival&&) = default;
  _inival& operator=(_inival&&) = default;
  virtual ~_inival() = default;

  // Base fields only.
  bool operator==(const _inival&) const = default;

  std::int32_t Reserved1 = 0; // spare values of the core record
  std::int32_t ItemReport = 0;
  std::int32_t CaseSensitive = 0; // the script-line parser's case switch
  std::int32_t Reserved2 = 0;
  std::int32_t Reserved3 = 0;
  std::int32_t ModelFamily = 0;
  std::int32_t Horizon = 0; // forecast horizon in periods
  std::int32_t Decimals = 0;
  std::int32_t DataMode = 0; // input data-source type code
  std::int32_t Missing = 0;  // missing values: 0 truncate, 1 impute, 2 zero
  std::int32_t Reserved4 = 0;
  std::int32_t DelimiterChar = 0;
  std::int32_t DecimalChar = 0;
  std::int32_t ThousandsChar = 0; // 0 none
  double Upper = 0.0;             // upper confidence percentile
  double Lower = 0.0;             // lower confidence percentile
  double BjParStop = 0.0;         // Box-Jenkins parameter convergence tolerance
  double BjSseStop = 0.0;         // Box-Jenkins sum-of-squares convergence tolerance

  // Numeric output
  std::int32_t FixedFormat = 0;
  std::int32_t Header = 0;
  std::int32_t NameOnly = 0;
  std::int32_t RetainDescription = 0;
  std::int32_t History = 0;
  std::int32_t Uppers = 0;
  std::int32_t Points = 0;
  std::int32_t Lowers = 0;
  std::int32_t HistoryPlus = 0;
  std::int32_t FittedPlus = 0;
  std::int32_t Fitted = 0;
  std::int32_t NegativeForecasts = 0;
  std::int32_t StockLevels = 0;
  std::int32_t X11Components = 0;
  std::int32_t LeadingZeroMissing = 0;
  std::int32_t TrailingZeroMissing = 0;
  std::int32_t DiscardBlanks = 0;
  std::int32_t OutOfSampleBySeries = 0;
  std::int32_t WithinSample = 0;
  std::int32_t ModelDetails = 0;
  std::int32_t ExpertOutput = 0;
  std::int32_t ForceMA = 0;
  std::int32_t SymmetricMape = 0;
  std::int32_t QuickMode = 0;
  std::int32_t ExpTryConstLevel = 0;
  std::int32_t ExpTryMachLearn = 0;
  std::int32_t Dates = 0;
  std::int32_t SaveVsn = 0;
  std::int32_t SaveForecasts = 0;
  std::int32_t SkipDeadSKUs = 0;
  std::int32_t ShowError = 0;
  std::int32_t ShowWithinSample = 0; // shares its settings key with WithinSample
  std::int32_t ShowForecasts = 0;
  std::int32_t OutOfSample = 0;
  std::int32_t GroupLevelStatic = 0;
  std::int32_t NForecasts = 0;
  std::int32_t WXYZ = 0; // switch read under this key and never written back
  std::int32_t Reserved5 = 0;
  std::int32_t Orientation = 0; // 1 horizontal, 0 vertical
};

class _inivalex : public _inival {
 public:
  // Base part zero, sub-records by their own constructors, then graph type 1 for
  // GraphPanes[0] (every other graph record has type 0).
  _inivalex();
  _inivalex(const _inivalex&) = default;
  _inivalex& operator=(const _inivalex&) = default;
  _inivalex(_inivalex&&) = default;
  _inivalex& operator=(_inivalex&&) = default;
  ~_inivalex() override = default;

  // The whole record: the base part, then every further field.
  bool operator==(const _inivalex&) const = default;

  // Removes the label of an override row: the labels of the rows after it move down by one.
  void RemoveOverrideRowLabel(int row);

  std::string ForecastPrefix;
  std::string OdbcSuffix;
  std::int32_t UseQuillmarsh = 0;
  std::int32_t ProjectId = 0;
  std::string AutoConnect;    // ODBC connection string of the input database
  std::string ODBCConnectOut; // ODBC connection string for numeric output
  std::string ReservedText1;
  std::int32_t AutoConnectODBC = 0;
  std::string ReservedText2;
  std::string MissingDatum; // text marking a missing input value
  std::int32_t NavigatorWidth = 0;
  std::int32_t HotListHeight = 0;
  std::int32_t NumGraphs = 0;
  std::int32_t ReservedEx1 = 0; // spare values of the record
  std::int32_t ExcludeGrpTotalsOut = 0;
  std::int32_t ExcludeSingularItems = 0;
  std::int32_t TextEncoding = 0;
  std::int32_t CodePage = 0;
  std::int32_t GraphCopyBitmap = 0;
  std::int32_t MaxBatchTransItems = 0;
  std::int32_t ReservedEx2 = 0;
  std::int32_t MaxStartProjects = 0;
  std::int32_t ManualOverride = 0;
  double SafetyStockLeadTime = 0.0;

  // Report files
  std::int32_t RecordDelimiter = 0; // character code; 8 stands for CR LF
  std::int32_t FieldDelimiter = 0;  // character code
  std::int32_t RecordBreakUp = 0;
  std::int32_t Headings = 0;
  std::int32_t UseQuotes = 0;
  std::int32_t UseQuotesCSV = 0;
  std::int32_t UseQuotesCSVExcel = 0;
  std::int32_t InclPlaceholder = 0;
  std::int32_t InclForecastReport = 0;
  std::int32_t OutputTimeSeriesOnly = 0;
  std::int32_t OutputSingleFile = 0;
  std::int32_t OutputDecimal = 0;  // character code
  std::int32_t ReportDataMode = 0; // output file type code
  std::int32_t HotListDisplayName = 0;
  std::int32_t HotListDisplayAncestors = 0;
  std::int32_t OutputDefaultUnits = 0;
  std::int32_t OutputDefaultHier = 0;
  std::int32_t OutputUnforecastedItems = 0;
  std::int32_t ItemReportUnforecastedItems = 0;
  std::string ReservedText3;
  std::string OutputTableName; // table that numeric output writes to in a database
  std::int32_t DropOutputTable = 0;

  BatchJobOptions BatchJob;

  // Overrides and collaboration
  std::int32_t OverrideRows = 0;
  std::int32_t OverrideMode = 0;
  std::int32_t OverrideMode83 = 0;
  std::int32_t InclOverrideCollabRow = 0;
  std::int32_t ExcelCollab = 0;
  std::int32_t InclFileGrp = 0;
  std::int32_t UnifiedDataSourceMode = 0;
  std::int32_t DisplayStatsAlways = 0;

  OutlierOptions Outliers;

  // Which items each output lists
  std::int32_t ShowOverrideItems = 0;
  std::int32_t ShowOutlierItems = 0;
  std::int32_t ShowExceptionsItems = 0;
  std::int32_t ShowNumericOutputItems = 0;
  std::int32_t ShowItemReportItems = 0;
  std::int32_t ShowQueryReportItems = 0;
  std::int32_t EnableQueryReport = 0;
  std::int32_t QueryReportDataMode = 0;
  std::string QueryReportName;
  std::string QueryReportSQL;
  std::set<std::string> QueryReportTables; // tables the query report reads
  std::int32_t EnableArchiveForecasts = 0;
  std::int32_t EnableInherOverrides = 0;

  ExceptionsReportOptions Exceptions;

  std::int32_t ExportItems = 0;
  std::int32_t ReservedEx3 = 0;
  Colour Coldest = 0;
  Colour Fulcrum = 0;
  Colour Hottest = 0;
  std::int32_t HideRedundancies = 0;
  std::int32_t MaskPassword = 0;

  // Project database
  std::int32_t ForceAccess = 0;
  std::int32_t UseLegacyAccess = 0;
  std::int32_t UseSQLite = 0;
  std::int32_t SQLiteInput = 0;
  std::int32_t VacuumFreq = 0;
  std::int32_t UseVTZip = 0;
  // Limits on opening a project, in MiB: all files unpacked from one zipped project
  // together, and the definition file (.VTProj) alone (open_limits.h).
  std::int32_t MaxUnpackedProjectMB = 0;
  std::int32_t MaxProjectFileMB = 0;
  std::int32_t MaxAttrLen = 0;
  std::int32_t MaxNumericOutputViewRows = 0;
  std::int32_t UseXactionLayout = 0;
  std::int32_t ShowHotListVars = 0;

  ReportOptions ReportSettings;
  ReportOptions NumericOutputSettings;
  ReportOptions ItemReportSettings;
  OutputColumnOptions NumericOutputColumns; // beside NumericOutputSettings
  OutputColumnOptions ItemReportColumns;    // beside ItemReportSettings

  std::int32_t OutlierStats = 0;
  std::int32_t OutlierDesc = 0;
  std::int32_t OutlierPareto = 0;
  std::set<int> TrackingLeadTimes; // lead times (periods) the tracking report shows, ascending
  std::set<int> ReservedIntSet;
  std::int32_t ReservedEx4 = 0;
  std::int32_t DataEditorPrecision = 0;
  std::int32_t ReservedEx5 = 0;
  std::int32_t ReservedEx6 = 0;
  std::int32_t ReservedEx7 = 0;
  std::int32_t ReservedEx8 = 0;

  // Graphs
  GraphOptions GraphSettings;
  std::int32_t ReservedEx9 = 0;
  std::int32_t ReservedEx10 = 0;
  std::int32_t ReservedEx11 = 0;
  std::array<GraphOptions, 6> GraphPanes; // element 0, then the settings of up to five panes
  std::int32_t ReservedEx12 = 0;
  GraphOptions ReportGraphHist;
  GraphOptions ReportGraphYear;

  // Override view
  std::int32_t ShowOverrideYearlyTotal = 0;
  std::int32_t ShowOverrideQuarterlyTotal = 0;
  std::int32_t DispOverrideHistory = 0;
  std::int32_t UseOverrideFormulas = 0;
  std::int32_t DispOverrideYearOverYear = 0;
  std::int32_t DispOverrideYOYColors = 0;
  std::int32_t OverrideHistPeriods = 0;
  std::int32_t ShowOverrideConvertedForecasts = 0;

  // Display decimals and locale characters
  std::int32_t ModelPrecision = 0;
  std::int32_t TimeSeriesPrecision = 0;
  std::int32_t OutliersPrecision = 0;
  std::int32_t NumericOutputPrecision = 0;
  std::int32_t PercentPrecision = 0;
  std::int32_t OverridePrecision = 0;
  std::int32_t LocaleDecimalChar = 0;   // the locale's decimal character, copied on load
  std::int32_t LocaleThousandsChar = 0; // the locale's thousands character, copied on load
  std::int32_t ShowThousands = 0;

  // Forecasting
  std::int32_t UseSeasSimp = 0;
  std::int32_t UseCrostonNormal = 0;
  std::int32_t ExSmUseDoubleIndex = 0;
  std::int32_t ExSmNormalizeComps = 0;
  std::int32_t ZeroDemandThreshold = 0;
  std::int32_t ZeroDemandDiscontinue = 0;
  std::int32_t AutoForecastIndies = 0;
  std::int32_t ExtAnalogySeries = 0;
  std::int32_t EnhancedExpertHoldout = 0;
  std::int32_t ExpOOSCroston = 0;
  std::int32_t ReservedEx13 = 0;

  // Advanced diagnostics and tabs
  std::int32_t AdvDiagsPrecision = 0;
  std::int32_t AdvDiagsGraph = 0; // 36 fitted errors, 37 error ACF, 38 ACF, 39 PACF, 40 cumulative
  std::int32_t AdvDiagsDiff = 0;
  std::int32_t AdvDiagsSDiff = 0;
  std::int32_t AdvDiagsShowLabels = 0;
  std::int32_t ShowTabForecastOutput = 0;
  std::int32_t ShowTabModelSettings = 0;
  std::int32_t ShowTabOutliers = 0;
  std::int32_t ShowTabAdvancedDiagnostics = 0;
  std::int32_t ShowTabEditData = 0;
  std::int32_t AutoRecalc = 0;
  std::int32_t ReservedEx14 = 0;

  // Updates
  std::int32_t AutoCheckUpdates = 0;
  std::int32_t AutoCheckDays = 0;
  std::int32_t EnableOmahaAutoUpdates = 0;
  std::int32_t AutoCheckLast = 0;
  std::int32_t OmahaAutoCheckNext = 0;

  std::int32_t AllowDisaggregate = 0;
  std::int32_t ShowFCHistinYOYGrid = 0;
  std::int32_t GenericDates = 0;
  std::int32_t AdvDiagsDispMatrix = 0;
  std::int32_t ReservedEx15 = 0;
  OverrideReportFilterOptions OverrideReportFilter;
  ParetoOptions Pareto;
  std::int32_t ParetoLevel = 0;
  std::string ParetoUnits; // units the Pareto classification ranks by; empty: the project's
  std::string ReservedText4;
  std::int32_t StatForecast = 0;

  // Connections
  std::int32_t UseCustomODBCConnect = 0;
  std::int32_t ODBCQueryTimeout = 0;
  std::int32_t HttpConnectQueryTimeout = 0;
  std::int32_t HttpReceiveQueryTimeout = 0;

  std::int32_t NewProductsForecasting = 0;
  std::int32_t ShowScriptDetail = 0;
  std::int32_t InclDiscItemsNav = 0;
  std::int32_t ShowNavItemDesc = 0;
  std::int32_t ShowOvrItemDesc = 0;
  double OverrideByPercent = 0.0;
  double OverrideByIncrement = 0.0;
  std::int32_t RecreateViews = 0;
  std::int32_t DropIndexes = 0;
  std::int32_t CheckMostRecentODBC = 0;

  // Time fence
  std::int32_t DefaultTimeFence = 0;
  std::int32_t UseTimeFence = 0;
  std::int32_t TimeFence = 0;
  std::int32_t TimeFenceSyncPeriod = 0;
  std::int32_t TimeFenceNextPeriodFrozen = 0;

  std::int32_t ReportWarnings = 0;
  std::int32_t ReservedEx16 = 0;
  std::int32_t EnableTeam = 0;
  std::int32_t CGFExtensThreshPeriods = 0;
  std::int32_t ZeroMissingForecasts = 0;
  std::int32_t ArchivedOriginsToRetain = 0;
  std::vector<std::string> ReservedList1;
  std::vector<std::string> ReservedList2;
  std::map<int, std::string> OverrideLabels; // override row index -> label
  std::map<int, std::string> ButtonLabels;   // custom button labels by index

  // Folders
  std::string DataDirectory;
  std::string OutputDirectory;
  std::string ExcelCollabDirectory;
  std::string ProjCollabDirectory;
  std::int32_t PowerBIMode = 0;
  std::int32_t Epicor = 0;
  std::string UserDefTempFolderPath;
  std::int32_t DefaultScoping = 0;
  std::int32_t EnablePrefHierLevel = 0;
  std::int32_t PrefHierLevel = 0;

  // Machine learning and threads
  std::int32_t MachLearnIter = 0;
  std::int32_t MachLearnMaxDepth = 0;
  std::int32_t UseMultiThread = 0;
  std::int32_t OptimizePerformance = 0;
  double MachLearnEta = 0.0;
  double MachLearnSubSample = 0.0;
  double MLHoldoutMaxWeight = 0.0;
  // The hierarchy-level switch of machine learning: items below the top-down level do not
  // try machine learning. The settings reader always turns it on.
  std::int32_t MachLearnHierLevelSwitch = 0;
  std::array<std::int32_t, 4> MachLearnEngineParams{}; // copied into the engine's record
  std::int32_t MLMaxThreads = 0;

  std::int32_t ProdMappingMode = 0;
  std::int32_t DeferLoadZELTCache = 0;
  std::int32_t PadOutDeadSKUs = 0;
  std::int32_t SmartOverrideImport = 0;
  std::int32_t ProjectLog = 0;
  std::int32_t ErrorLog = 0;
  std::int32_t ForceSortHotList = 0;
  std::int32_t EnableEventMgr = 0;
  std::int32_t AutoScaleGrid = 0;

  // Integer forecasts
  std::int32_t IntStatForecasts = 0;
  std::int32_t IntForecasts = 0;
  std::int32_t IntFCDefaultIRQ = 0;
  std::int32_t IntFCRoundLogic = 0;
  std::int32_t IntFCSeedYrs = 0;
  std::int32_t ArchiveIntForecasts = 0;

  std::int32_t FilterTooltips = 0;
  std::string NullOutputToken; // text written for a missing value
  std::int32_t AutoSortInput = 0;
  std::int32_t HistDupeSum = 0;
  std::int32_t AllowSparseConv = 0;
  std::int32_t MergeMode = 0;
  std::int32_t WriteUTF8BOM = 0;
  std::int32_t EventCodeIntOnly = 0;
  std::int32_t UserDateLabels = 0;
  std::int32_t InclXactDateLabels = 0;
  std::int32_t CalcHiddenRows = 0;
  std::int32_t ForceCSVFilterText = 0;
  std::int32_t UseProjTitleForOutput = 0;
  std::int32_t ReservedEx17 = 0;
  std::string ReservedText5;

  // Windows and layout
  Colour BackgroundColor = 0;
  Colour StatusAlertColor = 0;
  std::int32_t AutoArrange = 0;
  std::int32_t SnapToGrid = 0;
  std::int32_t GridBlocks = 0;
  std::int32_t GridSpacing = 0;
  std::int32_t VisualTheme = 0;
  std::int32_t MaxAutoFind = 0;
  std::int32_t EnableSuperProj = 0;
  std::int32_t EnableCrossLocaleProj = 0;
};

} // namespace vantrel
