// Numeric ids of the program's texts (the same ids in every language module).
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsCannotOpenForLoading = 2435;
inline constexpr int kIdsFileLockedByOther = 2494;
inline constexpr int kIdsProjectFolderInvalid = 2503;
inline constexpr int kIdsCurrencyBolivia = 32788;
inline constexpr int kIdsCurrencyBrazil = 32789;
inline constexpr int kIdsCurrencyChinaPrc = 32790;
inline constexpr int kIdsCurrencyChinaTaiwan = 32791;
inline constexpr int kIdsCurrencyCostaRica = 32792;
inline constexpr int kIdsCurrencyDollar = 32793;
inline constexpr int kIdsCurrencyEuro = 32794;
inline constexpr int kIdsCurrencyGuatemala = 32795;
inline constexpr int kIdsCurrencyHonduras = 32796;
inline constexpr int kIdsCurrencyIndia = 32797;
inline constexpr int kIdsCurrencyJapan = 32798;
inline constexpr int kIdsCurrencyKorea = 32799;
inline constexpr int kIdsCurrencyNorway = 32800;
inline constexpr int kIdsCurrencyParaguay = 32801;
inline constexpr int kIdsCurrencyPeru = 32802;
inline constexpr int kIdsCurrencyPhilippines = 32803;
inline constexpr int kIdsCurrencyPoland = 32804;
inline constexpr int kIdsCurrencyPoundSterling = 32805;
inline constexpr int kIdsCurrencyRussia = 32806;
inline constexpr int kIdsCurrencySouthAfrica = 32807;
inline constexpr int kIdsCurrencySwitzerland = 32808;
inline constexpr int kIdsCurrencyThailand = 32809;
inline constexpr int kIdsCurrencyTurkey = 32810;
inline constexpr int kIdsCurrencyUruguay = 32811;
inline constexpr int kIdsCurrencyVenezuela = 32812;
inline constexpr int kIdsPasswordCorrupted = 32816;
inline constexpr int kIdsDatabaseReadOnly = 2427;
inline constexpr int kIdsFileAccessDenied = 32927;
inline constexpr int kIdsPasswordIncorrect = 32817;
inline constexpr int kIdsFolderUnavailable = 32844;
inline constexpr int kIdsOutOfMemory = 2504;
inline constexpr int kIdsTableCannotBeVerified = 32846;
inline constexpr int kIdsTableColumnMissing = 32914;
inline constexpr int kIdsPasswordProtectedXls = 32855;
inline constexpr int kIdsCompoundFileError = 32926;
inline constexpr int kIdsFilterCsv = 32953;
inline constexpr int kIdsFilterLotus = 32954;
inline constexpr int kIdsFilterRuz = 32956;
inline constexpr int kIdsFilterSQLite = 32957;
inline constexpr int kIdsFilterText = 32958;
inline constexpr int kIdsFilterExcel = 32959;
inline constexpr int kIdsFilterExcel2007 = 32960;
inline constexpr int kIdsFilterXml = 32961;
inline constexpr int kIdsFilterJson = 32962;
inline constexpr int kIdsFilterProjects = 32974;
inline constexpr int kIdsYearMonth = 33113;   // year, a hyphen and a month name
inline constexpr int kIdsYearJanuary = 33132; // .. 33143: the year and one month's short name
inline constexpr int kIdsEnterProjectPassword = 33177;
inline constexpr int kIdsRowAdjustedForecast = 33319;
inline constexpr int kIdsRowBaseline = 33346;
inline constexpr int kIdsWordDate = 33419;
inline constexpr int kIdsWordDefault = 33429;
inline constexpr int kIdsRowFinalForecast = 33500;
inline constexpr int kIdsWordFormula = 33519;
inline constexpr int kIdsRowIntegerForecast = 33547;
inline constexpr int kIdsRowIntegerStatForecast = 33548;
inline constexpr int kIdsWordItem = 33558;
inline constexpr int kIdsRowLower = 33582;
inline constexpr int kIdsWordChanges = 33607; // the word Modifier (a reserved name and a column heading)
inline constexpr int kIdsPeriodMonthly = 33629;
inline constexpr int kIdsPeriodOther = 33666;
inline constexpr int kIdsRowForecast = 33676;
inline constexpr int kIdsRowStatisticalForecast = 33677;
inline constexpr int kIdsNewProjectName = 33712;
inline constexpr int kIdsPeriodQuarterly = 33714;
inline constexpr int kIdsWordRow = 33731;
inline constexpr int kIdsRowStatForecast = 33772;
inline constexpr int kIdsWordUntitled = 33814;
inline constexpr int kIdsRowUpper = 33815;
inline constexpr int kIdsPeriodWeekly = 33831;
inline constexpr int kIdsMonthJanuary = 33617;  // .. 33628: one month's short name
inline constexpr int kIdsItemLevelName = 33635; // the heading of the item level
inline constexpr int kIdsPeriodWord = 33693;
inline constexpr int kIdsRecordTypeHeading = 33721;
inline constexpr int kIdsFilterSql = 34220;
inline constexpr int kIdsPeriodBiweekly = 34242;
inline constexpr int kIdsPeriodBimonthly = 34243;
inline constexpr int kIdsPeriodDaily = 34327;
inline constexpr int kIdsFilterExcelMacro = 34453;
inline constexpr int kIdsRowMappedHistory = 34588;
inline constexpr int kIdsCurrencyArgentina = 34591;
inline constexpr int kIdsCurrencyNicaragua = 34592;
inline constexpr int kIdsFvaVersus = 36633;
inline constexpr int kIdsRowForecastHistory = 36644;
inline constexpr int kIdsPeriodAnnual = 36703;
inline constexpr int kIdsPeriodSemiAnnual = 36704;
inline constexpr int kIdsOverrideFormulaErrors = 36760;
inline constexpr int kIdsFormulaErrors = 36761;
inline constexpr int kIdsPathTooLong = 36788;
inline constexpr int kIdsDuplicateRowName = 36791;
inline constexpr int kIdsRowChildProject = 36874;
inline constexpr int kIdsCurrencyIndonesia = 37150;

// Model families, forms and statistics labels.
inline constexpr int kIdsDescDampedAdditive = 32813;
inline constexpr int kIdsFamilyLastYear = 32831;
inline constexpr int kIdsDescDampedMultiplicative = 32833;
inline constexpr int kIdsDescDampedNone = 32834;
inline constexpr int kIdsDescExpAdditive = 32836;
inline constexpr int kIdsDescExpMultiplicative = 32837;
inline constexpr int kIdsDescExpNone = 32838;
inline constexpr int kIdsCrostonNormal = 32995;
inline constexpr int kIdsCrostonLognormal = 32996;
inline constexpr int kIdsFamilyDiscrete = 33018;
inline constexpr int kIdsFamilyCurveFit = 33019;
inline constexpr int kIdsDescWintersAdditive = 33104;
inline constexpr int kIdsDescWintersMultiplicative = 33110;
inline constexpr int kIdsDescHolt = 33111;
inline constexpr int kIdsDescNoTrendAdditive = 33146;
inline constexpr int kIdsDescNoTrendMultiplicative = 33147;
inline constexpr int kIdsDescSimple = 33148;
inline constexpr int kIdsSimplifiedAdditive = 33223;
inline constexpr int kIdsSimplifiedMultiplicative = 33224;
inline constexpr int kIdsFamilyBass = 33351;
inline constexpr int kIdsFamilyBoxJenkins = 33360;
inline constexpr int kIdsFamilyByAnalogy = 33365;
inline constexpr int kIdsFamilyComponent = 33383;
inline constexpr int kIdsDescConstantLevel = 33387;
inline constexpr int kIdsFamilyExSm = 33478;
inline constexpr int kIdsLjungBox = 33585;
inline constexpr int kIdsFamilyIntermittent = 33611;
inline constexpr int kIdsNegativeBinomial = 33636;
inline constexpr int kIdsPoisson = 33699;
inline constexpr int kIdsFamilyMovingAverage = 33761;
inline constexpr int kIdsFamilyStatistics = 33834;
inline constexpr int kIdsTrendDamped = 33859;
inline constexpr int kIdsTrendExponential = 33860;
inline constexpr int kIdsTrendLinear = 33861;
inline constexpr int kIdsTrendNone = 33862;
inline constexpr int kIdsFamilyDynRegr = 34290;
inline constexpr int kIdsFamilyMachLearn = 34594;

// Kinds of curve fit and the methods of the same-as-last-year family.
inline constexpr int kIdsSalyDeltaIncrement = 32826;
inline constexpr int kIdsSalyDeltaPercent = 32827;
inline constexpr int kIdsSalyFixed = 32828;
inline constexpr int kIdsSalyIncrement = 32829;
inline constexpr int kIdsSalyPercent = 32830;
inline constexpr int kIdsCurveAutomatic = 33340;
inline constexpr int kIdsCurveExponential = 33477;
inline constexpr int kIdsCurveGrowth = 33524;
inline constexpr int kIdsCurveLinear = 33573;
inline constexpr int kIdsCurveQuadratic = 34511;
// Project database: schema messages and the captions of the numeric-output columns.
inline constexpr int kIdsScriptLevelsMismatch = 32840; // database levels, project levels
inline constexpr int kIdsExportRolledBack = 32848;     // table
inline constexpr int kIdsNoInputDataFor = 34160;       // item path
inline constexpr int kIdsConflictingModifiers = 34121; // item path
inline constexpr int kIdsDuplicateEntries = 34205;     // item, period
inline constexpr int kIdsExportRollbackFailed = 32849; // table
// Project database: reading override tables.
inline constexpr int kIdsOverrideTableLayout = 32925; // table
inline constexpr int kIdsUnknownOverrideRow = 34164;  // item path, row text
inline constexpr int kIdsOutputTableMismatch = 32859;
inline constexpr int kIdsWordHistPlusForecast = 33072;
inline constexpr int kIdsWordSafety = 33100;
inline constexpr int kIdsNewItemWithHistory = 33210; // item path
inline constexpr int kIdsCommittingChanges = 33227;  // database file
inline constexpr int kIdsRowCategoryAllRows = 33326;
inline constexpr int kIdsWordBaseForecast = 33347;
inline constexpr int kIdsWordCumulativePercent = 33401;
inline constexpr int kIdsWordDescription = 33435;
inline constexpr int kIdsWordFittedValues = 33496;
inline constexpr int kIdsWordHistory = 33537;
inline constexpr int kIdsWordPareto = 33681;
inline constexpr int kIdsWordPercentOfTotal = 33692;
inline constexpr int kIdsWordRank = 33717;
inline constexpr int kIdsWordSeasonalIndices = 33748;
inline constexpr int kIdsWordStatForecast = 33775;
inline constexpr int kIdsWordUnits = 33810;
inline constexpr int kIdsWordYear = 33838;
// Database tables, data sources and their dialogs.
inline constexpr int kIdsReplaceExistingTable = 32776; // "%s", a line break, already exists: replace?
inline constexpr int kIdsWordCalculated = 33366;
inline constexpr int kIdsConnectionSucceeded = 33385;
inline constexpr int kIdsDatabaseContents = 33390; // "%s": the database's name
inline constexpr int kIdsDataType = 33418;
inline constexpr int kIdsTableRecordCount = 33423; // two "%s": the table, its record count
inline constexpr int kIdsFieldName = 33486;
inline constexpr int kIdsWordNo = 33641;
inline constexpr int kIdsWordUnique = 33809;
inline constexpr int kIdsWordWidest = 33833;
inline constexpr int kIdsWordYes = 33841;
inline constexpr int kIdsWordVariable = 34356;
// Override reconciliation and calculated rows.
inline constexpr int kIdsConflictForItem = 32779;     // "%s": the related item's path
inline constexpr int kIdsRecalculatingPeriod = 33253; // "%s": the period's label
inline constexpr int kIdsReconcilingOverrides = 33719;
inline constexpr int kIdsIncompatibleOverrideRemoved = 34177; // value, item path, period label

// Item formulas: override-row labels and the circular-reference warning.
inline constexpr int kIdsCircularFormulaReference = 32847;
inline constexpr int kIdsRowAdjustmentNumbered = 33318; // "%d": the adjustment row's number
inline constexpr int kIdsRowOverrideNumbered = 33675;   // "%d": the override row's number
inline constexpr int kIdsRowSingleOverride = 37144;
// Item display rows, regression diagnostics and the child baseline.
inline constexpr int kIdsWordActual = 33310;
inline constexpr int kIdsWordAnalog = 33328;
inline constexpr int kIdsEventCode = 33465;
inline constexpr int kIdsNoEvents = 33650;
inline constexpr int kIdsWordOutlier = 33667;
inline constexpr int kIdsWordWeight = 33832;
inline constexpr int kIdsCommonFactorTest = 34298;
inline constexpr int kIdsChiSquare = 34307;
inline constexpr int kIdsChildBaselineForecast = 36873;
// Forecast run of an item: failed or replaced models.
inline constexpr int kIdsCrostonModelFailed = 2412;  // item name, reason
inline constexpr int kIdsDiscreteModelFailed = 2422; // item name
inline constexpr int kIdsIndexesIgnored = 2514;      // item name
inline constexpr int kIdsAcfDataTooShort = 32815;
inline constexpr int kIdsModelNeedsPositiveData = 32910; // item name
inline constexpr int kIdsReasonNotIntermittent = 33272;
inline constexpr int kIdsReasonNegativeData = 33273;
inline constexpr int kIdsReasonTooFewPoints = 33274;
inline constexpr int kIdsAutomaticBoxJChosen = 34118;     // item name
inline constexpr int kIdsBaselineFilledWithStat = 34116;  // item path
inline constexpr int kIdsBaselineFilledWithZeros = 34117; // item path
inline constexpr int kIdsCollinearData = 34120;           // item name
inline constexpr int kIdsModelCannotBeFitted = 34147;     // model modifier text, item name
inline constexpr int kIdsNotEnoughData = 34201;
// Dynamic regression of an item.
inline constexpr int kIdsCannotFitModel = 34311;              // "%s": the model's modifier or definition
inline constexpr int kIdsRegressionHorizonNotCovered = 34345; // "%s": the variable
inline constexpr int kIdsRegressionNeedsEstimates = 34346;
inline constexpr int kIdsRegressionAutoExtendHint = 34347;
inline constexpr int kIdsRegressionVariableUnavailable = 34351; // "%s": the term
inline constexpr int kIdsRegressionVariableAllZero = 34352;     // "%s": the term
// Item snapshot records.
inline constexpr int kIdsGroupModifiersInvalid = 37071;        // "%s" the group, "%s" the dropped text
inline constexpr int kIdsSnapshotForecastBlockMissing = 37099; // "%s": the item

// Forecast run, building the item collection from input records, and helper series.
inline constexpr int kIdsHelperNotFound = 2403;    // helper name
inline constexpr int kIdsGroupWithoutItems = 2409; // %1: item path
inline constexpr int kIdsDataErrorLimit = 2456;
inline constexpr int kIdsStartYearTooLarge = 2457;       // %1: item path
inline constexpr int kIdsStartPeriodTooLarge = 2458;     // %1: item path
inline constexpr int kIdsPeriodsPerYearTooLarge = 2459;  // %1: item path
inline constexpr int kIdsPeriodsPerCycleTooLarge = 2460; // %1: item path
inline constexpr int kIdsCalendarIncomplete = 2461;      // %1: item path
inline constexpr int kIdsNoDataFound = 2462;             // %1: item path
inline constexpr int kIdsStartYearTooSmall = 2496;       // %1: item path
inline constexpr int kIdsDuplicateHelperNames = 2523;
inline constexpr int kIdsDuplicateNameChanged = 2524; // old name, new name
inline constexpr int kIdsHelpersDescription = 33066;
inline constexpr int kIdsHelpersGroup = 33067;
inline constexpr int kIdsReadingSnapshot = 33208;  // file name
inline constexpr int kIdsFieldNameChanged = 33303; // old name, new name
inline constexpr int kIdsHistoryTruncated = 34185; // item path
inline constexpr int kIdsForecastingItems = 36737;
// Project document: views, progress and the snapshot file.
inline constexpr int kIdsSnapshotTooOld = 32951; // the file cannot be loaded (damaged or very old)
inline constexpr int kIdsSnapshotTooNew = 32891; // "%s": the version of the later program
inline constexpr int kIdsReady = 33209;
inline constexpr int kIdsDatabaseConnectionLost = 32887;
inline constexpr int kIdsVerifyingDatabaseConnection = 33256;
inline constexpr int kIdsPreparingReport = 33249;
inline constexpr int kIdsWritingSnapshot = 34191; // "%s": the snapshot file name
inline constexpr int kIdsProcessing = 34605;
// Discontinuation maintenance and item tooltips.
inline constexpr int kIdsDeletingDiscontinuedOverrides = 36697; // item name, period label
inline constexpr int kIdsWordHelperVariables = 33527;
inline constexpr int kIdsWordExplanatoryVariables = 34330;
inline constexpr int kIdsWordModel = 33604;
inline constexpr int kIdsWordVolume = 33827;
inline constexpr int kIdsWordPercentOfParent = 33381;

// Definitions, filters and unit factors from input records.
inline constexpr int kIdsSecondaryFileNotLoaded = 32768;      // the side-data file is not loaded
inline constexpr int kIdsDuplicateSourceEntries = 32852;      // "%s" the path, "%s" the project
inline constexpr int kIdsGroupUnitFactorsUnsupported = 32903; // "%s" the path
inline constexpr int kIdsUnitFactorMissingError = 32906;      // "%s" the units, "%s" the item path
inline constexpr int kIdsDefinitionMissingWarning = 34226;    // "%s" the name, "%s" the item path
inline constexpr int kIdsUnitFactorMissingWarning = 34256;    // "%s" the units, "%s" the item path
inline constexpr int kIdsGroupDefinitionIgnored = 34528;      // "%s" the name, "%s" the path
inline constexpr int kIdsFilterRecordNoMatch = 37003;         // "%s" the path
inline constexpr int kIdsDefinitionRecordNoMatch = 37004;     // "%s" the path

// Forecast pipeline, override import, batch outputs and the batch command line.
inline constexpr int kIdsScriptFileCannotOpen = 2499; // "%s" the path
inline constexpr int kIdsScopeNotGiven = 33642;
inline constexpr int kIdsPreparingForecast = 33704;
inline constexpr int kIdsReconcilingStats = 33720;
inline constexpr int kIdsKeepExistingOverrides = 36638;
inline constexpr int kIdsIncompatibleProject = 37110; // "%s" the file name
// Saved layouts in the project definition file
inline constexpr int kIdsLayoutRowMissing = 34276; // "%s" the row, "%s" the layout

// Zipped projects, saving and closing, database connection.
inline constexpr int kIdsOdbcReconnectRetry = 32899;
inline constexpr int kIdsSqliteConnectFailed = 32900; // "%s" the database file name
inline constexpr int kIdsPathReadOnly = 32913;        // "%s" the folder or file
inline constexpr int kIdsFileCannotBeCreated = 32920; // "%s" the file
inline constexpr int kIdsFilterZippedFirst = 32969;
inline constexpr int kIdsFilterPlainOnly = 32973;
inline constexpr int kIdsFilterPlainFirst = 32975;
inline constexpr int kIdsSaveChanges = 32772; // "%s" the title
inline constexpr int kIdsCommitOverrides = 33182;
inline constexpr int kIdsCopyingTo = 33233;      // "%s" the copy
inline constexpr int kIdsUnpackingEntry = 33235; // "%s" the entry
inline constexpr int kIdsOpeningArchive = 33245; // "%s" the archive copy
inline constexpr int kIdsPreparingProjectFile = 33248;
inline constexpr int kIdsContactSupport = 33388;
inline constexpr int kIdsFreeDiskSpace = 34232;
inline constexpr int kIdsCompleteForecasts = 34329;
inline constexpr int kIdsRecoverUnsavedProject = 34548; // "%s" the project, "%s" the date
inline constexpr int kIdsProjectAlreadyOpen = 34593;    // "%s" the project
inline constexpr int kIdsProjectNotSaved = 36634;
inline constexpr int kIdsProjectRecoveryCaption = 36742;
// Comments pane of the active item.
inline constexpr int kIdsCommentsNotAvailable = 33644;
inline constexpr int kIdsClickToEnterComment = 37211;
// The comments pane's button, the add-comment window and the delete-comments dialog.
inline constexpr int kIdsManageComments = 34419;
inline constexpr int kIdsCommentsAffected = 36955; // "%s" the number of comments
inline constexpr int kIdsEditCommentMarker = 37200;
inline constexpr int kIdsDeleteCommentMarker = 37201;
inline constexpr int kIdsEnterCommentPrompt = 37210;
inline constexpr int kIdsDeleteCommentQuestion = 37216; // "%s" the comment's first characters
inline constexpr int kIdsPostCommentTip = 37217;
inline constexpr int kIdsCancelCommentTip = 37218;
inline constexpr int kIdsCommentDateFormat = 37274;
// Imported modifiers and modifier transfer between projects.
inline constexpr int kIdsUnknownParameterLine = 2398;   // "%s": the item name and the modifier text
inline constexpr int kIdsCallValuesNeeded = 34123;      // a CALL group whose members lack CALL values
inline constexpr int kIdsModifierRecordNoMatch = 37002; // "%s": the path and the modifier text
inline constexpr int kIdsChildCannotChangeDiscont = 37093;
inline constexpr int kIdsDiscontinueConflictsWithAncestors = 34219; // "%s": the item's path
inline constexpr int kIdsItemLockedModifiers = 37096;               // "%s": the item's path
// The project load procedure.
inline constexpr int kIdsCrossLocaleConflict = 36915;    // "%s" project locale, "%s" current locale
inline constexpr int kIdsSeparatorConflict = 36916;      // "%c" twice: the shared character
inline constexpr int kIdsBatchChildProject = 37083;      // command line not supported for child projects
inline constexpr int kIdsProjectNotConverted = 32845;    // "%s" the definition path
inline constexpr int kIdsSourceNotAvailable = 36785;     // "%s" the source name
inline constexpr int kIdsOdbcNotRestored = 34158;        // the ODBC connection cannot be restored
inline constexpr int kIdsProjectDatabaseMissing = 32916; // "%s" the database file
inline constexpr int kIdsFindFileQuestion = 33203;       // do you want to find the file?
inline constexpr int kIdsProjectNotInArchive = 32907;    // "%s" project, "%s" database file
inline constexpr int kIdsConvertLocaleQuestion = 34577;  // "%s" project locale, "%s" current locale
inline constexpr int kIdsProjectComponentUnreadable = 36771;
inline constexpr int kIdsFileCannotBeOpened = 32860;           // "%s" the file
inline constexpr int kIdsSnapshotMissing = 32878;              // "%s" the snapshot path
inline constexpr int kIdsProjectFromNewerVersion = 34102;      // "%s" the version
inline constexpr int kIdsDuplicateArchiveDescriptions = 34127; // "%s" the level names
// Input series, side series and numeric output read from and written to database tables.
inline constexpr int kIdsInvalidVariableName = 2453;         // "%1" the name, "%2" the column
inline constexpr int kIdsPeriodsPerCycleNotPositive = 32874; // "%1" the item path
inline constexpr int kIdsPeriodsPerYearNotPositive = 32875;  // "%1" the item path
inline constexpr int kIdsDuplicateTableEntries = 34128;      // "%s" path, "%s" period, "%s" table
// Opening a project, building items from read data, the Read Data command and opening
// another project for an import.
inline constexpr int kIdsAutomaticRunAborted = 2432;
inline constexpr int kIdsNoUsableData = 2440;
inline constexpr int kIdsModifierSourcesUnavailable = 2502; // "%s": the project title
inline constexpr int kIdsHierarchiesIncompatible = 2506;
inline constexpr int kIdsOverrideLogicDiffers = 2507;
inline constexpr int kIdsDatabaseFileNotFound = 2508;
inline constexpr int kIdsDataReadStatus = 32775;
inline constexpr int kIdsFilterDefaultOpen = 32965;
inline constexpr int kIdsFilterProjectsFirst = 32976;
inline constexpr int kIdsProjectInUse = 33195; // "%s" the project, "%s" the user holding it
inline constexpr int kIdsLoadingItems = 33237;
inline constexpr int kIdsLoadingProject = 33252;
inline constexpr int kIdsProjectFileReadOnly = 34181;    // "%s": the path
inline constexpr int kIdsAttributeCountMismatch = 34207; // "%d" the count, "%s" the file
inline constexpr int kIdsNeedsOneAttribute = 34616;
inline constexpr int kIdsSeriesStartYearTooLarge = 36780;    // "%d" the year, "%s" the item path
inline constexpr int kIdsSeriesStartPeriodTooLarge = 36781;  // "%d" the period, "%s" the item path
inline constexpr int kIdsSeriesPeriodsPerYearDiffer = 36782; // "%d" the value, "%s" the item path

// Side-data imports: the document's sheet reader, item lists, modifier tables, value tables.
inline constexpr int kIdsExcelFileFilter = 32984; // the open filter of Excel and CSV files
inline constexpr int kIdsFileInUse = 34196;       // the file may be open in another program
inline constexpr int kIdsDeleteHotList = 33187;   // delete the existing hot list first?
inline constexpr int kIdsModifiersExist = 36640;  // retain or delete the existing modifiers?
inline constexpr int kIdsWordRetain = 36646;
inline constexpr int kIdsWordDelete = 33430;
inline constexpr int kIdsWordModifiers = 33608;
inline constexpr int kIdsColumnMissing = 37123;            // "%s" the column heading
inline constexpr int kIdsTimeFenceParentOnly = 37260;      // a child project cannot set a time fence
inline constexpr int kIdsChildModifierInvalid = 37268;     // "%s" the modifier text
inline constexpr int kIdsLimitsThroughDefinitions = 37261; // "%s" the modifier names
inline constexpr int kIdsBoundModifierRemoved = 37267;     // "%s" the modifier, "%s" its value
inline constexpr int kIdsConflictingValues = 36950;        // "%s" the path, "%s" the period
inline constexpr int kIdsDescriptionColumnMissing = 37120;
inline constexpr int kIdsVariableColumnMissing = 37121;
inline constexpr int kIdsUnitsColumnMissing = 37122;
// Item comment and layout imports.
inline constexpr int kIdsNoItemMatchesPath = 32894; // "%s" the item path
inline constexpr int kIdsHeadingOrigin = 33665;     // column heading
inline constexpr int kIdsLayoutApplied = 34251;     // "%s" the layout
inline constexpr int kIdsLayoutsImported = 34262;
// Layout commands: adding, removing and refreshing a layout.
inline constexpr int kIdsLayoutWillBeRemoved = 34272; // "%s" the layout
inline constexpr int kIdsRefreshLayoutTitle = 34274;
inline constexpr int kIdsRemoveLayoutTitle = 34275;
inline constexpr int kIdsAddLayoutTitle = 34278;
inline constexpr int kIdsNewLayoutPrefix = 34375;   // followed by a two-digit number
inline constexpr int kIdsItemCommentsExist = 36641; // Yes: retain, No: delete
inline constexpr int kIdsHeadingCreated = 36920;    // column heading
// Options command, imports of settings, item statuses, calculated-row workbooks and product
// mappings.
inline constexpr int kIdsWordLevel = 33571;
inline constexpr int kIdsWordStatus = 33774;
inline constexpr int kIdsStatusAssignedBy = 37250;
inline constexpr int kIdsStatusAssignedDate = 37251;
inline constexpr int kIdsLastViewedBy = 37252;
inline constexpr int kIdsLastViewedDate = 37253;
inline constexpr int kIdsItemNotInHierarchy = 34587;     // "%s" the item path
inline constexpr int kIdsGroupMappingNotAllowed = 36636; // "%s" the group's path
inline constexpr int kIdsOptionsNeedForecast = 34252;
inline constexpr int kIdsSettingsImported = 33178;
inline constexpr int kIdsWordHotList = 33541;
inline constexpr int kIdsHelperStartYear = 33837;
inline constexpr int kIdsHelperStartPeriod = 33678;
inline constexpr int kIdsHelperPeriodsPerYear = 33702;
inline constexpr int kIdsHelperPeriodsPerCycle = 33701;
// Override workbook import and its application to the items.
inline constexpr int kIdsInvalidDateCell = 32869; // "%s" the cell text, "%s" the cell reference
inline constexpr int kIdsWordAdjustment = 33316;
inline constexpr int kIdsWordLastUpdate = 33565;
inline constexpr int kIdsWordOverride = 33671;
inline constexpr int kIdsWordOverrides = 33672;
inline constexpr int kIdsOverrideOutsideHorizon = 34162; // "%s" path, "%s" period, "%s" first, "%s" last
inline constexpr int kIdsOverrideRowOutOfRange = 34163;  // "%s" path, "%d" the row
inline constexpr int kIdsOverrideWithoutValue = 34167;   // "%s" path, "%s" period
inline constexpr int kIdsNoItemMatchesRecord = 34171;    // "%s" the kind or path, "%s" path or count
inline constexpr int kIdsWordUser = 34574;
inline constexpr int kIdsInvalidDataLayout = 36721;
inline constexpr int kIdsItemLockedAboveLevelLimit = 37095; // "%s" path
inline constexpr int kIdsWordComment = 37212;
inline constexpr int kIdsWordLocked = 37291;
inline constexpr int kIdsWordUnlocked = 37292;
// Import of external data, explanatory variables and conversion factors.
inline constexpr int kIdsExternalDataOneLevel = 32858; // "%s" the row name
inline constexpr int kIdsWordDataSource = 33416;
inline constexpr int kIdsWordExternalData = 34282;
inline constexpr int kIdsWordConversionFactors = 34542;
inline constexpr int kIdsSourceNotProcessed = 34581; // "%s" the source name
inline constexpr int kIdsAllowZeroConversionFactors = 34582;
inline constexpr int kIdsExternalNamesNotUnique = 36790;
inline constexpr int kIdsSourceCannotBeOpened = 2438; // "%s" the file or table
inline constexpr int kIdsDeleteHelpersFirst = 33186;
inline constexpr int kIdsDeleteExplanatoryFirst = 34331;
// Archived forecasts import and the progress of an override import.
inline constexpr int kIdsImportArchivedForecasts = 33075;
inline constexpr int kIdsCopyingOverrides = 33231;
inline constexpr int kIdsItemsNotInArchive = 34143;   // "%d" the count, "%s" the database file
inline constexpr int kIdsNoItemsMatchArchive = 34156; // "%s" the database file

// Options command, override mode conversion and mapped-history import.
inline constexpr int kIdsOptionsCaption = 33164;
inline constexpr int kIdsOptionsRereadFailed = 36823;
inline constexpr int kIdsRowInheritedOverrides = 37306;
inline constexpr int kIdsSaveInPreviousOverrideMode = 37365;
inline constexpr int kIdsSaveInNewOverrideMode = 37366;
inline constexpr int kIdsMappedHistoriesExist = 36639;
inline constexpr int kIdsMappedHistoryInInput = 36707;
inline constexpr int kIdsMappingOutsideHistory = 34610; // "%s" the item path
inline constexpr int kIdsNothingFoundForItem = 32895;   // "%s" the item path
inline constexpr int kIdsWordIncrement = 34539;
inline constexpr int kIdsWordReplace = 36647;
inline constexpr int kIdsOverridesNotConverted = 37367; // "%s" the item path

// Headings and labels of the numeric output and the item report.
inline constexpr int kIdsFittedValuesRow = 32950;
inline constexpr int kIdsNoItemsToExport = 34155;
inline constexpr int kIdsReportTabsWarning = 34186; // "%d" the number of tabs
// The forecast and tracking report workbooks: one sheet per item.
inline constexpr int kIdsSheetNameCharsReplaced = 34137; // "%1" the count, "%2" the item name
inline constexpr int kIdsSheetNameCut = 34145;           // "%s" the item name, "%d" the limit
inline constexpr int kIdsSavingReport = 33741;
inline constexpr int kIdsFittedPlusForecast = 32990;
inline constexpr int kIdsWordHistoryRow = 33065;
inline constexpr int kIdsStatN = 33085;
inline constexpr int kIdsStatRMSE = 33086;
inline constexpr int kIdsStatStdDev = 33088;
inline constexpr int kIdsStatLB = 33089;
inline constexpr int kIdsStatLBD = 33090;
inline constexpr int kIdsStatBIC = 33091;
inline constexpr int kIdsStatDW = 33092;
inline constexpr int kIdsStatAdjRSquared = 33093;
inline constexpr int kIdsStatMAPE = 33094;
inline constexpr int kIdsStatMAD = 33095;
inline constexpr int kIdsLowerConfidenceLimit = 33103;
inline constexpr int kIdsPointForecast = 33169;
inline constexpr int kIdsStatisticalForecast = 33218;
inline constexpr int kIdsCorrectedHistory = 33395;
inline constexpr int kIdsDDLT = 33424;
inline constexpr int kIdsForecastError = 33483;
inline constexpr int kIdsIrregular = 33552;
inline constexpr int kIdsLeadTime = 33569;
inline constexpr int kIdsStatMean = 33591;
inline constexpr int kIdsStatMADMean = 33598;
inline constexpr int kIdsOutputModel = 33600;
inline constexpr int kIdsModelFamily = 33603;
inline constexpr int kIdsNumberOfParameters = 33659;
inline constexpr int kIdsReorderPoint = 33727;
inline constexpr int kIdsStatRSquared = 33732;
inline constexpr int kIdsSafetyStock = 33735;
inline constexpr int kIdsWordSeasonality = 33746;
inline constexpr int kIdsStatSMAPE = 33762;
inline constexpr int kIdsFirstForecastPeriod = 33770;
inline constexpr int kIdsFirstHistoryPeriod = 33771;
inline constexpr int kIdsWordTotal = 33797;
inline constexpr int kIdsWordTrend = 33802;
inline constexpr int kIdsEventHeading = 33463; // the event column of the numeric output
inline constexpr int kIdsTrendCycle = 33803;
inline constexpr int kIdsTransformation = 33836;
inline constexpr int kIdsUpperConfidenceLimit = 34095;
inline constexpr int kIdsLastHistoryPeriod = 34273;
inline constexpr int kIdsYearTotal = 34485;
inline constexpr int kIdsExcelCollaboration = 34488;
inline constexpr int kIdsUnitsNotInProject = 34578;  // "%s": the units name
inline constexpr int kIdsNoOverridesLoaded = 34579;  // "%s": the workbook file name
inline constexpr int kIdsOverrideRowMissing = 37115; // "%s": the row label
inline constexpr int kIdsOverrideConflicts = 34559;  // the conflict report file's name after the project's
inline constexpr int kIdsExcelCollabIncremental = 37080;
inline constexpr int kIdsProjectCollabIncremental = 37081;
inline constexpr int kIdsProjectCollabAlternateView = 36988;
inline constexpr int kIdsProjectCollaboration = 36822;
inline constexpr int kIdsBaselineSource = 37385;
inline constexpr int kIdsWordComments = 37213;
inline constexpr int kIdsCommentsYesNo = 37214;
inline constexpr int kIdsIRQ = 37289;

// Confirmations of the commands that delete or rewrite the planner's data.
inline constexpr int kIdsProjectSavedAfterTask = 33151;
inline constexpr int kIdsOverridesWillBeDeleted = 36952; // "%s" the number of overrides
inline constexpr int kIdsOperationCannotBeUndone = 36953;
inline constexpr int kIdsCommentsWillBeDeleted = 37270;          // "%s" the number of comments
inline constexpr int kIdsForecastHistoriesWillBeDeleted = 36635; // "%s" the number of items

// Report window titles (the export file names and sheet names take them).
inline constexpr int kIdsTitleForecastReport = 33513;
inline constexpr int kIdsTitleItemReport = 33560;
inline constexpr int kIdsTitleNumericOutput = 33655;
inline constexpr int kIdsTitleOutlierReport = 33669;
inline constexpr int kIdsTitleOverrideReport = 33674;
inline constexpr int kIdsTitleQueryReport = 33715;
inline constexpr int kIdsTitleTrackingReport = 33799;

// Column headings and cell texts of the outlier, product-mapping and exception reports.
inline constexpr int kIdsHeadingCorrectedValue = 33396;
inline constexpr int kIdsHeadingDelta = 33432;
inline constexpr int kIdsHeadingErrors = 33661;
inline constexpr int kIdsHeadingStdDev = 33778;
inline constexpr int kIdsHeadingIteration = 33562;
inline constexpr int kIdsHeadingStdDevsFromMean = 33779;
inline constexpr int kIdsHeadingOutlierStatus = 33670;
inline constexpr int kIdsOutlierStatusCorrected = 33394;
inline constexpr int kIdsOutlierStatusDetected = 33438;
inline constexpr int kIdsHeadingMapFrom = 36651;
inline constexpr int kIdsHeadingStartDate = 36657;
inline constexpr int kIdsHeadingEndDate = 36659;
inline constexpr int kIdsHeadingPeriods = 33694;
inline constexpr int kIdsHeadingAllocation = 36648;
inline constexpr int kIdsHeadingRemarks = 37330;
inline constexpr int kIdsParentProjectMapping = 36869;
inline constexpr int kIdsHeadingPreviousPeriod = 33708;
inline constexpr int kIdsHeadingDeviation = 33440;
inline constexpr int kIdsHeadingPercentDeviation = 33690;
inline constexpr int kIdsHeadingCount = 33397;
inline constexpr int kIdsHeadingAnalysisMode = 33329;
inline constexpr int kIdsHeadingComparedObservations = 33649;
inline constexpr int kIdsHeadingObservations = 33657;
inline constexpr int kIdsHeadingType = 33806;
inline constexpr int kIdsHeadingAverageForecast = 33344;
inline constexpr int kIdsHeadingAverageError = 33343;
inline constexpr int kIdsHeadingMAD = 33586;
inline constexpr int kIdsHeadingAveragePercentError = 33345;
inline constexpr int kIdsHeadingMAPE = 33588;
inline constexpr int kIdsHeadingCMAPE = 33372;
inline constexpr int kIdsHeadingWMAPE = 33835;
inline constexpr int kIdsHeadingProcessStep = 34615;
inline constexpr int kIdsHeadingValue = 37398;
inline constexpr int kIdsHeadingFvaForecastError = 36631;
inline constexpr int kIdsHeadingNaive = 33633;
inline constexpr int kIdsHeadingPreviousStatistical = 34209;
inline constexpr int kIdsHeadingPreviousBaseline = 34210;
inline constexpr int kIdsHeadingPreviousForecast = 34211;
inline constexpr int kIdsHeadingComparison = 34494;
inline constexpr int kIdsTiedScore = 34495;
// The waterfall exceptions' analysis labels and the original forecast step of the FVA report.
inline constexpr int kIdsAnalysisSeries = 33756;
inline constexpr int kIdsAnalysisEndPosition = 33459;
inline constexpr int kIdsAnalysisComponent = 33382;
inline constexpr int kIdsRowOriginalForecast = 34598;
// Report window titles: the exception reports' word and their types' names.
inline constexpr int kIdsTitleExceptions = 33471;
inline constexpr int kIdsExceptionVsHistory = 33505;
inline constexpr int kIdsExceptionAccuracy = 34264;
inline constexpr int kIdsExceptionVsArchive = 34440;
inline constexpr int kIdsExceptionWaterfall = 33829;
inline constexpr int kIdsExceptionCustom = 33406;
inline constexpr int kIdsExceptionFvaGlobal = 36629;
inline constexpr int kIdsTitleEpicorOutput = 37130;
// The ERP output settings window: the template prompt, the role lists' tooltip ('%s': the
// role) and the folder browser's title.
inline constexpr int kIdsChooseErpTemplate = 37131;
inline constexpr int kIdsErpRoleLevelTip = 37136;
inline constexpr int kIdsChooseOutputFolder = 33216;

// The override reports: tabular, repository, transactions and inherited overrides.
inline constexpr int kIdsNothingToShow = 2517; // nothing to show for the current selection
inline constexpr int kIdsHeadingHierarchy = 33530;
inline constexpr int kIdsWordPrevious = 33705;
inline constexpr int kIdsHeadingIndirectOverride = 37307;
inline constexpr int kIdsHeadingLocked = 37290; // locked, yes or no
inline constexpr int kIdsHeadingAction = 37228;
inline constexpr int kIdsOverrideSaved = 33739;
inline constexpr int kIdsOverrideNotSaved = 33648;
inline constexpr int kIdsOverrideDeletePending = 33433;
inline constexpr int kIdsOverrideBaselineRestored = 37384;
inline constexpr int kIdsHeadingReference = 33723;
inline constexpr int kIdsHeadingForecastOrigin = 33509;

// Tables and views written to databases: the name prompts and the check of a name.
inline constexpr int kIdsInvalidTableName = 32880;
inline constexpr int kIdsEnterOutputTableName = 33194;
inline constexpr int kIdsEnterViewName = 34230;
inline constexpr int kIdsResetOdbcConnection = 37379;
// Collaboration workbooks: what happened to a workbook, the labels the Excel add-in reads
// from the key block, and the refusals and warnings of the export.
inline constexpr int kIdsCollabCreated = 34521;
inline constexpr int kIdsCollabUpdated = 34522;
inline constexpr int kIdsCollabImported = 34523;
inline constexpr int kIdsCollabChangedOutside = 36925;
inline constexpr int kIdsWordError = 33461;
inline constexpr int kIdsWordFilters = 33489;
inline constexpr int kIdsWordPercent = 33688;
inline constexpr int kIdsWordTimeStamp = 33790;
inline constexpr int kIdsWordVersion = 33824;
inline constexpr int kIdsAboutCaption = 34413;
inline constexpr int kIdsUpdatedForecast = 34497;
inline constexpr int kIdsExportedForecast = 34498;
inline constexpr int kIdsSelectItemHere = 34499;
inline constexpr int kIdsWordUpdates = 34500;
inline constexpr int kIdsRestoreForecast = 34516;
inline constexpr int kIdsInsertEditComment = 34517;
inline constexpr int kIdsDeleteComment = 34518;
inline constexpr int kIdsLegalNotice = 34519;
inline constexpr int kIdsReplaceCellComment = 34529;
inline constexpr int kIdsEnterNumberOrFormula = 34530;
// The archived override sets: the list's headings and statuses, and the loader's messages.
inline constexpr int kIdsHeadingProject = 33711;
inline constexpr int kIdsSetCurrent = 33551;
inline constexpr int kIdsSetOutOfSync = 37240;
inline constexpr int kIdsSetArchived = 33334;
inline constexpr int kIdsSetExternal = 33479;
inline constexpr int kIdsCannotCreateHierarchy = 32919; // "%s" the level numbers
inline constexpr int kIdsSetUnitsUnusable = 32902;
inline constexpr int kIdsOverridesLoaded = 34576;           // "%s" the number loaded
inline constexpr int kIdsLoadArchivedOverridesFrom = 33076; // "%s" the browsed archive's file

// Start-up and exit of the desktop program.
inline constexpr int kIdsPeriodsPerYearDifferFromProject = 2476; // %1: item path
inline constexpr int kIdsItemDataError = 36720;                  // %d: the error code
inline constexpr int kIdsLibraryTimestampsInconsistent = 36770;
inline constexpr int kIdsCreatingConfiguration = 37102;
inline constexpr int kIdsUpdatingConfiguration = 37103;
inline constexpr int kIdsSettingsNotWritten = 43350; // "%s": the settings file
inline constexpr int kIdsCommandFailed = 61705;

// View window titles and their suffixes.
inline constexpr int kIdsTitleForecastChanges = 32770;
inline constexpr int kIdsTitleForecastAdjustments = 33167;
inline constexpr int kIdsTitleTrackingGraph = 33517;
inline constexpr int kIdsTitleGraph = 33522;
inline constexpr int kIdsTitleDiagnostics = 34288;
inline constexpr int kIdsTitleForecastValueAdded = 34596;
inline constexpr int kIdsTitleProductMappingReport = 36731;
inline constexpr int kIdsTitleProductMappingFile = 36705;
inline constexpr int kIdsTitleMappedHistoryFile = 36706;
inline constexpr int kIdsTitleCalculatedRows = 33368;
inline constexpr int kIdsTitleItemComments = 37171;
inline constexpr int kIdsTitleOverrideFile = 37246;
inline constexpr int kIdsTitleOverrideTransactions = 37301;
inline constexpr int kIdsTitleSuffixEvents = 33464;
inline constexpr int kIdsTitleSuffixCompareForecasts = 37140;
// The graph layout page: the series styles, formats, column headings and reference texts.
inline constexpr int kIdsGraphStyleScatter = 34247;
inline constexpr int kIdsGraphStyleLine = 34235;
inline constexpr int kIdsGraphStyleBar = 34236;
inline constexpr int kIdsGraphStyleStackedBar = 34450;
inline constexpr int kIdsGraphStyleStackedArea = 34451;
inline constexpr int kIdsFormatNumber = 33653;
inline constexpr int kIdsFormatCurrency = 33402;
inline constexpr int kIdsGraphColumnShow = 33445;
inline constexpr int kIdsGraphColumnStyle = 34233;
inline constexpr int kIdsGraphColumnPoints = 34244;
inline constexpr int kIdsGraphColumnColour = 33377;
inline constexpr int kIdsGraphColumnWidth = 34234;
inline constexpr int kIdsGraphColumnLegend = 34245;
inline constexpr int kIdsGraphColumnRelativeScaling = 34246;
inline constexpr int kIdsGraphColumnDataLabel = 34248;
inline constexpr int kIdsGraphColumnPrecision = 33703;
inline constexpr int kIdsGraphColumnFormat = 33518;
inline constexpr int kIdsGraphColumnCurrencySymbol = 33403;
inline constexpr int kIdsGraphColumnShared = 34257;
inline constexpr int kIdsSeriesConverted = 33391;
inline constexpr int kIdsSeriesAlternativeForecast = 34611;

// The dialog foundation: messages, progress and prompt windows.
inline constexpr int kIdsErrorReportLimit = 36763;
inline constexpr int kIdsCopyMessagesTip = 33898;
inline constexpr int kIdsClickMessageTip = 33987;
inline constexpr int kIdsMachineLearningEnabled = 36738;
inline constexpr int kIdsMachineLearningDisabled = 36739;
inline constexpr int kIdsPasswordsDiffer = 32908;
inline constexpr int kIdsSetAsDefaultTip = 34058;
inline constexpr int kIdsCheckingForUpdates = 36800;

// The super project and its project management dialog.
inline constexpr int kIdsChildSettingsInconsistent = 32867;
inline constexpr int kIdsOnlyOneOdbcConnection = 32901;
inline constexpr int kIdsInputFilesMissing = 33157;
inline constexpr int kIdsInputFilesChanged = 33156;
inline constexpr int kIdsNewerVersionAvailable = 33639;
inline constexpr int kIdsApplyChangesTo = 32771; // "%s": the project path
inline constexpr int kIdsHeadingAttributes = 33339;

// Expert Selection with the Shift key: the restart through the relaunch utility.
inline constexpr int kIdsRelaunchNotStarted = 43750;

} // namespace vantrel::platform
