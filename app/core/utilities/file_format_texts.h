// Texts that go into files: names of sheets, headings, keys, XML element and attribute names
// and file name extensions that other programs, and this program's own readers, look for.
// They are part of the file formats, not of the user interface, and so are the same in every
// language: never look them up in the language tables and never translate them. A window that
// shows one of them shows it as the file holds it. Grouped by format.
#pragma once

namespace vantrel::app {

// --- Workbooks the program saves from its tables (xls, xlsx) ------------------------------

// The sheet of a workbook saved from a database table (the table browser, the archive).
inline constexpr const char* kDefaultSheetName = "Sheet1";
// The data sheet: the workbook readers read the sheet of this name (any case) before the
// first one; the numeric output, the re-saved source data and the collaboration workbook's
// overrides are written to it.
inline constexpr const char* kDataSheetName = "DLKDATA";
// The streams of a legacy (xls) workbook's compound file: BIFF5 and older keep the workbook
// in the first, BIFF8 in the second; the program reads either and writes the second.
inline constexpr const char* kXlsStreamBook = "Book";
inline constexpr const char* kXlsStreamWorkbook = "Workbook";

// --- Numeric output text files ---------------------------------------------------------------

// The field written for a missing value when the settings ask for a placeholder.
inline constexpr const char* kNumericOutputMissingPlaceholder = "MISSING";

// --- The ERP output --------------------------------------------------------------------------

// The ERP output's roles: the keys of the project settings' role-to-level map, and the order
// of the levels in the ERP system's part, customer and site columns.
inline constexpr const char* kErpRolePart = "Part";
inline constexpr const char* kErpRoleCustomer = "Customer";
inline constexpr const char* kErpRoleSite = "Site";

// --- Project archives ------------------------------------------------------------------------

// The extension of a project archive, as a child project of the collaboration is written.
inline constexpr const char* kProjectArchiveExtension = ".VTZip";

// --- Override workbooks (the overrides import) -----------------------------------------------

// The headings the reader looks for in the first row (the translated word of the installed
// language is accepted as well), and the words it takes in the value and locked columns.
inline constexpr const char* kOverrideHeadingOverride = "Override";
inline constexpr const char* kOverrideHeadingAdjustment = "Adjustment";
inline constexpr const char* kOverrideHeadingDate = "Date";
inline constexpr const char* kOverrideHeadingComment = "Comment";
inline constexpr const char* kOverrideHeadingRow = "Row";
inline constexpr const char* kOverrideHeadingFormula = "Formula";
inline constexpr const char* kOverrideHeadingLocked = "Locked";
inline constexpr const char* kOverrideValueClear = "CLEAR"; // clears the cell's override
inline constexpr const char* kOverrideLockedYes = "Yes";
inline constexpr const char* kOverrideLockedLocked = "Locked";
inline constexpr const char* kOverrideLockedNo = "No";
inline constexpr const char* kOverrideLockedUnlocked = "Unlocked";

// --- Collaboration workbooks (the Excel collaboration export and import, the add-in) --------

// The sheets the program writes and reads.
inline constexpr const char* kCollabSheetTemplate = "Template";
inline constexpr const char* kCollabSheetEditForecasts = "Edit Forecasts";
inline constexpr const char* kCollabSheetForecasts = "VT Forecasts";
inline constexpr const char* kCollabSheetBaseline = "Baseline Forecasts";
inline constexpr const char* kCollabSheetInherited = "Inherited";
inline constexpr const char* kCollabSheetComments = "VT Comments";
inline constexpr const char* kCollabSheetKeydata = "Keydata";
// The add-in's files, which the key block names.
inline constexpr const char* kCollabAddInFile = "VantrelExcelCollaborator.xlam";
inline constexpr const char* kCollabAddInFile10 = "VantrelExcelCollaborator10.xlam";
// The keys of the key block on the Keydata sheet (column A the key, column B its value), in
// the order the block is written; a prefix key is followed by a number.
// The key of an override row's label: the prefix, then the row number.
inline constexpr const char* kCollabKeyOverrideRowPrefix = "OVR";
inline constexpr const char* kCollabKeyTargetRow = "Target Row";
// The key of an add-in file: the prefix, then its number.
inline constexpr const char* kCollabKeyAddInPrefix = "AddIn";
inline constexpr const char* kCollabKeyTemplate = "Template";
inline constexpr const char* kCollabKeyItemsType = "ItemsType";
inline constexpr const char* kCollabKeyFilter = "Filter";
inline constexpr const char* kCollabKeyFilterValue = "FilterValue";
inline constexpr const char* kCollabKeyHotListFile = "HotListFile";
inline constexpr const char* kCollabKeyHierLevel = "HierLevel";
inline constexpr const char* kCollabKeyHierarchy = "Hierarchy";
inline constexpr const char* kCollabKeyUnits = "Units";
inline constexpr const char* kCollabKeyIsDefaultUnits = "IsDefaultUnits";
inline constexpr const char* kCollabKeyNumberOfAttributes = "Number of Attributes";
inline constexpr const char* kCollabKeyHistoryPeriods = "History Periods";
inline constexpr const char* kCollabKeyForecastPeriods = "Forecast Periods";
inline constexpr const char* kCollabKeyBeginOffset = "BeginOffset";
inline constexpr const char* kCollabKeyEndOffset = "EndOffset";
inline constexpr const char* kCollabKeyOverrideMode83 = "OverrideMode83";
inline constexpr const char* kCollabKeyNumberOfItems = "Number of Items";
inline constexpr const char* kCollabKeyVersion = "Version";
inline constexpr const char* kCollabKeyProjectName = "Project Name";
inline constexpr const char* kCollabKeyOriginYear = "OriginYear";
inline constexpr const char* kCollabKeyOriginPeriod = "OriginPeriod";
inline constexpr const char* kCollabKeyTimeStamp = "Time Stamp";
inline constexpr const char* kCollabKeyExistingFile = "Existing File";
inline constexpr const char* kCollabKeyExtTypes = "EXTTYPES";
inline constexpr const char* kCollabKeyPpy = "PPY";
// The key of an extra row type: the prefix, then its number from 0.
inline constexpr const char* kCollabKeyExtRowPrefix = "EXTROW";
inline constexpr const char* kCollabKeyUserId = "UserID";
inline constexpr const char* kCollabKeyNumFilters = "NumFilters";
// The key of a period's label: the prefix, then the period of the year.
inline constexpr const char* kCollabKeyPeriodLabelPrefix = "P";
// The key of a label the add-in shows: the prefix, then the label's string id.
inline constexpr const char* kCollabKeyLabelPrefix = "R";

// --- Item comment tables (the item comments import) -------------------------------------------

// The headings the reader looks for in the first row (the translated word of the installed
// language is accepted as well); the comment column is the first whose heading begins with
// the comment heading.
inline constexpr const char* kCommentHeadingComment = "Comment";
inline constexpr const char* kCommentHeadingCreated = "Created";
inline constexpr const char* kCommentHeadingLastUpdated = "Last Updated";
inline constexpr const char* kCommentHeadingUser = "User";
inline constexpr const char* kCommentHeadingOrigin = "Origin";

// --- The forecast XML file (the numeric output's XML form) -----------------------------------

namespace forecast_xml {

// The document element, and what a file holds where a value is not shown or missing.
inline constexpr const char* kRoot = "Forecast";
inline constexpr const char* kNotAvailable = "NA";
inline constexpr const char* kMissingNumber = "-9999";
// The values of an item's TypeId attribute.
inline constexpr const char* kTypeIdHelper = "Helper";
inline constexpr const char* kTypeIdGroup = "Group";
inline constexpr const char* kTypeIdTotal = "Total";
inline constexpr const char* kTypeIdItem = "Item";
// The elements, in the order the file first holds them.
inline constexpr const char* kItem = "Item";
inline constexpr const char* kSeries = "Series";
inline constexpr const char* kForecastHistory = "ForecastHistory";
inline constexpr const char* kExtRows = "ExtRows";
inline constexpr const char* kExtRow = "ExtRow";
inline constexpr const char* kWithinSampleStatistics = "WithinSampleStatistics";
inline constexpr const char* kModelDescription = "ModelDescription";
inline constexpr const char* kEvent = "Event";
inline constexpr const char* kHistoricData = "HistoricData";
inline constexpr const char* kHistoricDatum = "HistoricDatum";
inline constexpr const char* kFittedValues = "FittedValues";
inline constexpr const char* kFittedValue = "FittedValue";
inline constexpr const char* kForecastValues = "ForecastValues";
inline constexpr const char* kForecastValue = "ForecastValue";
inline constexpr const char* kLowerConfidenceValues = "LowerConfidenceValues";
inline constexpr const char* kLowerConfidenceValue = "LowerConfidenceValue";
inline constexpr const char* kUpperConfidenceValues = "UpperConfidenceValues";
inline constexpr const char* kUpperConfidenceValue = "UpperConfidenceValue";
inline constexpr const char* kSafetyStocks = "SafetyStocks";
inline constexpr const char* kSafetyStock = "SafetyStock";
inline constexpr const char* kSeasonalIndices = "SeasonalIndices";
inline constexpr const char* kSeasonalIndex = "SeasonalIndex";
inline constexpr const char* kFH = "FH";
inline constexpr const char* kExtTypeValue = "ExtTypeValue";
// The attributes, in the order the file first holds them; an item's ancestors' keys are
// the ItemId attribute's name followed by their depth from 0.
inline constexpr const char* kYear = "Year";
inline constexpr const char* kPeriod = "Period";
inline constexpr const char* kName = "Name";
inline constexpr const char* kItemId = "ItemId";
inline constexpr const char* kLineId = "LineId";
inline constexpr const char* kTypeId = "TypeId";
inline constexpr const char* kPeriodsPerYear = "PeriodsPerYear";
inline constexpr const char* kPeriodsPerSeasonalCycle = "PeriodsPerSeasonalCycle";
inline constexpr const char* kDescription = "Description";
inline constexpr const char* kStartingYearOfHistoricData = "StartingYearOfHistoricData";
inline constexpr const char* kStartingPeriodOfHistoricData = "StartingPeriodOfHistoricData";
inline constexpr const char* kLengthOfHistoricData = "LengthOfHistoricData";
inline constexpr const char* kStartingYearOfForecasts = "StartingYearOfForecasts";
inline constexpr const char* kStartingPeriodOfForecasts = "StartingPeriodOfForecasts";
inline constexpr const char* kLengthOfForecasts = "LengthOfForecasts";
inline constexpr const char* kParetoList = "ParetoList";
inline constexpr const char* kParetoRank = "ParetoRank";
inline constexpr const char* kParetoPercentage = "ParetoPercentage";
inline constexpr const char* kParetoPercentile = "ParetoPercentile";
inline constexpr const char* kUnits = "Units";
inline constexpr const char* kItemType = "ItemType";
inline constexpr const char* kIndex = "Index";
inline constexpr const char* kDate = "Date";
inline constexpr const char* kValue = "Value";
inline constexpr const char* kType = "type";
inline constexpr const char* kModelSpec = "ModelSpec";
inline constexpr const char* kPpc = "Ppc";
inline constexpr const char* kTransform = "Transform";
inline constexpr const char* kSsLead = "SS_LEAD";
inline constexpr const char* kSsDdlt = "SS_DDLT";
inline constexpr const char* kSsValue = "SS_VAL";
inline constexpr const char* kSsReorder = "SS_REORD_";
inline constexpr const char* kModelFam = "ModelFam";
inline constexpr const char* kTrend = "Trend";
inline constexpr const char* kSeasonal = "Seasonal";
inline constexpr const char* kEventCode = "ec";
inline constexpr const char* kEventDescription = "desc";
inline constexpr const char* kEventFinalValue = "fv";
inline constexpr const char* kSampleSize = "SampleSize";
inline constexpr const char* kNumberOfParameters = "NumberOfParameters";
inline constexpr const char* kHistoricMean = "HistoricMean";
inline constexpr const char* kStandardDeviation = "StandardDeviation";
inline constexpr const char* kRSquare = "RSquare";
inline constexpr const char* kAdjustedRSquare = "AdjustedRSquare";
inline constexpr const char* kDurbinWatson = "DurbinWatson";
inline constexpr const char* kLjungBoxStatistic = "LjungBoxStatistic";
inline constexpr const char* kLjungBoxDegrees = "LjungBoxDegrees";
inline constexpr const char* kStandardForecastError = "StandardForecastError";
inline constexpr const char* kBIC = "BIC";
inline constexpr const char* kMAPE = "MAPE";
inline constexpr const char* kSMAPE = "SMAPE";
inline constexpr const char* kRMSError = "RMSError";
inline constexpr const char* kMAD = "MAD";
inline constexpr const char* kMMR = "MMR";

} // namespace forecast_xml

} // namespace vantrel::app
