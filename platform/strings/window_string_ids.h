// The string ids of the windows' own texts: status texts, window titles, messages and the
// ribbon's names (app/resources/EnU/strings.txt holds their English).
#pragma once

namespace vantrel::platform {

// The ribbon's category and panel names, and the labels of the copies of an element that show
// another label than the element's own.
inline constexpr int kIdsRibbonCustomComponent = 39600;
inline constexpr int kIdsRibbonNoChange = 39601;
inline constexpr int kIdsRibbonFvaGlobal = 39602;
inline constexpr int kIdsRibbonAutoArrange = 39603;
inline constexpr int kIdsRibbonEpicorOutput = 39604;
inline constexpr int kIdsRibbonLayouts = 39605;
inline constexpr int kIdsRibbonNewProducts = 39606;
inline constexpr int kIdsRibbonLowVolume = 39607;
inline constexpr int kIdsRibbonOther = 39608;
inline constexpr int kIdsRibbonGroupLevel = 39609;
inline constexpr int kIdsRibbonDataTools = 39610;
inline constexpr int kIdsRibbonGlobalReports = 39611;
inline constexpr int kIdsRibbonVtInputFiles = 39612;
inline constexpr int kIdsRibbonProjectDateRange = 39613;
inline constexpr int kIdsRibbonTimeFence = 39614;
inline constexpr int kIdsRibbonDocumentation = 39615;
inline constexpr int kIdsRibbonFile = 39616;
inline constexpr int kIdsRibbonHomeTab = 39617;
inline constexpr int kIdsRibbonForecastingTab = 39618;
inline constexpr int kIdsRibbonReportsTab = 39619;
inline constexpr int kIdsRibbonImportTab = 39620;
inline constexpr int kIdsRibbonExportTab = 39621;
inline constexpr int kIdsRibbonOperationsTab = 39622;
inline constexpr int kIdsRibbonHelpTab = 39623;

// The hot list menu's second entry of its remove-all command.
inline constexpr int kIdsHotListClear = 39624;

// The override window's controls.
inline constexpr int kIdsOverrideFormulas = 39625;
inline constexpr int kIdsOverrideRestore = 39626;
inline constexpr int kIdsOverrideCommit = 39627;
inline constexpr int kIdsOverrideChangelog = 39628;
inline constexpr int kIdsOverrideMessageCaption = 39629;
inline constexpr int kIdsPartialLockNote = 39692;

// The main window's status texts and messages.
inline constexpr int kIdsNewProjectNotBuilt = 39632;
inline constexpr int kIdsAboutNotBuilt = 39633;
inline constexpr int kIdsUpdateCheckNotBuilt = 39634;
inline constexpr int kIdsCommandNotAvailable = 39636;
inline constexpr int kIdsOpenProjectFilter = 39637;
inline constexpr int kIdsNoProjectOpen = 39638;
inline constexpr int kIdsClipboardRefused = 39639;
inline constexpr int kIdsOpeningProject = 39640;
inline constexpr int kIdsProjectNotOpened = 39641;
inline constexpr int kIdsCommandStillRunning = 39642;
inline constexpr int kIdsStaysOpenUncommitted = 39672;
inline constexpr int kIdsStaysOpenNotSaved = 39673;
inline constexpr int kIdsLevelOrderNotBuilt = 39674;
inline constexpr int kIdsCommandNotInView = 39676;
inline constexpr int kIdsRetryButton = 39677;
inline constexpr int kIdsDebugTitle = 39724;
inline constexpr int kIdsViewWindowNotBuilt = 39790;

// The main window's file, data source and small question windows.
inline constexpr int kIdsAllFilesFilter = 39643;
inline constexpr int kIdsSaveAsTitle = 39644;
inline constexpr int kIdsOpenTitle = 39645;
inline constexpr int kIdsOutputFilesInto = 39646;
inline constexpr int kIdsProgramCaption = 39647;
inline constexpr int kIdsDataSourceName = 39648;
inline constexpr int kIdsSelectDataSource = 39649;
inline constexpr int kIdsConnectString = 39650;
inline constexpr int kIdsDatabaseConnection = 39651;
inline constexpr int kIdsTableChoice = 39652;
inline constexpr int kIdsSelectTable = 39653;
inline constexpr int kIdsDatabaseFilesFilter = 39654;
inline constexpr int kIdsSimulatedPeriodsPrompt = 39655;
inline constexpr int kIdsSimulatedPeriodsLabel = 39656;
inline constexpr int kIdsDiscontinuePeriodPrompt = 39657;
inline constexpr int kIdsDiscontinuePeriodLabel = 39658;
inline constexpr int kIdsDiscontinueAfterTitle = 39659;
inline constexpr int kIdsArchiveControlPanelNotBuilt = 39660;
inline constexpr int kIdsArchivedOverrideSetsNotBuilt = 39661;
inline constexpr int kIdsExcelCollaborationNotBuilt = 39662;
inline constexpr int kIdsProjectCollaborationNotBuilt = 39663;
inline constexpr int kIdsRowsChoice = 39664;
inline constexpr int kIdsSelectRows = 39665;
inline constexpr int kIdsSelectFolderTitle = 39727;

// The program's start: its messages before and while the main window opens.
inline constexpr int kIdsCommandLineSyntax = 39666;
inline constexpr int kIdsSettingsUnreadable = 39667;
inline constexpr int kIdsProjectNotFound = 39668;
inline constexpr int kIdsDisplayNotSet = 39669;
inline constexpr int kIdsDisplayNotAnswering = 39670;
inline constexpr int kIdsNoMainWindow = 39671;

// The windows' checks of typed numbers and period ranges.
inline constexpr int kIdsNumberFromTo = 39678;
inline constexpr int kIdsNumberAtLeast = 39679;
inline constexpr int kIdsNumberAtMost = 39680;
inline constexpr int kIdsNumberAny = 39681;
inline constexpr int kIdsPleaseEnter = 39682;
inline constexpr int kIdsPleaseEnterIn = 39683;
inline constexpr int kIdsWholeNumberFromTo = 39684;
inline constexpr int kIdsFirstPeriodAfterLast = 39685;

// The ERP output window's templates.
inline constexpr int kIdsErpTemplatePart = 39686;
inline constexpr int kIdsErpTemplateCustomerPart = 39687;
inline constexpr int kIdsErpTemplateSitePart = 39688;
inline constexpr int kIdsErpTemplateSiteCustomerPart = 39689;

// The graph pictures of the reports.
inline constexpr int kIdsGraphPictureNoMemory = 39690;
inline constexpr int kIdsGraphPictureNotWritten = 39691;

// The ribbon's combo boxes and spin edits.
inline constexpr int kIdsUnitNotAvailable = 39693;
inline constexpr int kIdsSpinValueRefused = 39694;
inline constexpr int kIdsUnitRefused = 39695;

// The SQL query window.
inline constexpr int kIdsQueryColumnsHeading = 39696;
inline constexpr int kIdsQueryRecordCount = 39697;
inline constexpr int kIdsViewNotSavedQuery = 39698;
inline constexpr int kIdsViewNotSavedRefused = 39699;
inline constexpr int kIdsQueryFileNotUtf8 = 39700;
inline constexpr int kIdsQueryFileTooLong = 39701;

// The database table browser.
inline constexpr int kIdsContinueQuestion = 39702;
inline constexpr int kIdsSqliteDriverNote = 39703;

// The help topics' notices.
inline constexpr int kIdsHelpJumpNotice = 39704;
inline constexpr int kIdsHelpNoEntry = 39705;
inline constexpr int kIdsHelpInvalidAddress = 39706;
inline constexpr int kIdsHelpBrowserFailed = 39707;

// The collaboration windows' messages.
inline constexpr int kIdsNoFileManager = 39708;
inline constexpr int kIdsNoProgramOpens = 39709;
inline constexpr int kIdsItemsCount = 39710;
inline constexpr int kIdsWorkbooksFilter = 39711;
inline constexpr int kIdsWorkbookFilter = 39712;
inline constexpr int kIdsNoChildFolder = 39713;
inline constexpr int kIdsChildFolderMissing = 39714;
inline constexpr int kIdsChildFolderReadOnly = 39715;
inline constexpr int kIdsChildNamesClash = 39716;
inline constexpr int kIdsChildChangedOutside = 39717;
inline constexpr int kIdsChildLeftAsItIs = 39718;
inline constexpr int kIdsChildNotReplaced = 39719;
inline constexpr int kIdsChildNotMade = 39720;
inline constexpr int kIdsChangingStates = 39721;
inline constexpr int kIdsUnableToReturnToBaseState = 39722;
inline constexpr int kIdsMethodColumn = 39723;

// The buttons of the windows without a dialog table of their own.
inline constexpr int kIdsOkButton = 39725;
inline constexpr int kIdsCancelButton = 39726;

// The window menu's arrangements without a shown view.
inline constexpr int kIdsNoViewToArrange = 39770;
// The names of the ribbon's panels that the layout leaves without one.
inline constexpr int kIdsRibbonPanelData = 39850;
inline constexpr int kIdsRibbonPanelGraphs = 39851;
inline constexpr int kIdsRibbonPanelEditing = 39852;
inline constexpr int kIdsRibbonPanelReport = 39853;
inline constexpr int kIdsRibbonPanelTracking = 39854;
inline constexpr int kIdsRibbonPanelErp = 39855;
inline constexpr int kIdsRibbonPanelOutput = 39856;
inline constexpr int kIdsRibbonPanelCollaboration = 39857;
inline constexpr int kIdsRibbonPanelWorkbooks = 39858;
inline constexpr int kIdsRibbonPanelSettings = 39859;
inline constexpr int kIdsRibbonPanelWindows = 39860;
inline constexpr int kIdsRibbonPanelCalculate = 39861;
inline constexpr int kIdsRibbonPanelSelection = 39862;
inline constexpr int kIdsRibbonPanelLearning = 39863;
inline constexpr int kIdsRibbonPanelModels = 39864;
inline constexpr int kIdsRibbonPanelCustom = 39865;
inline constexpr int kIdsRibbonPanelRegression = 39866;
inline constexpr int kIdsRibbonPanelMapping = 39867;
inline constexpr int kIdsRibbonPanelLists = 39868;
inline constexpr int kIdsRibbonPanelArchives = 39869;
inline constexpr int kIdsRibbonPanelItemData = 39870;
inline constexpr int kIdsRibbonPanelRun = 39871;
inline constexpr int kIdsRibbonPanelArchive = 39872;
inline constexpr int kIdsRibbonPanelControl = 39873;
inline constexpr int kIdsRibbonPanelSecurity = 39874;
inline constexpr int kIdsRibbonPanelProjects = 39875;
inline constexpr int kIdsRibbonPanelHierarchy = 39876;
inline constexpr int kIdsRibbonPanelOverrides = 39877;
inline constexpr int kIdsRibbonPanelUpdates = 39878;
inline constexpr int kIdsRibbonPanelAbout = 39879;
inline constexpr int kIdsRibbonPanelReports = 39880;
// Why the override window's Commit button is disabled (its tooltip).
inline constexpr int kIdsCommitBlockedByErrors = 39730;
inline constexpr int kIdsCommitNothingToCommit = 39731;
// The start page and the file commands.
inline constexpr int kIdsStartFileNotDeleted = 40000; // %1 the file, %2 why
inline constexpr int kIdsStartFileNotAFile = 40001;
inline constexpr int kIdsRecentFilesNotSaved = 40002;
inline constexpr int kIdsNewProjectNotMade = 40003;
// The report settings windows.
inline constexpr int kIdsReportSettingsWindowNotBuilt = 40500;
// The report windows' commands: why one does not apply in a window.
inline constexpr int kIdsGridNoReportWindow = 40400;
inline constexpr int kIdsGridOwnItemsScope = 40401;
inline constexpr int kIdsGridNoColumnFilters = 40402;
inline constexpr int kIdsGridNoRepeatedCells = 40403;
inline constexpr int kIdsGridNoOtherItem = 40404;
inline constexpr int kIdsGridHotListNeedsFilterRow = 40405;
inline constexpr int kIdsGridCopyTooLarge = 40406;
inline constexpr int kIdsGridNoDataRead = 40407;
inline constexpr int kIdsGridNoFilterRow = 40408;
inline constexpr int kIdsGridNoHiddenColumn = 40409;
// The report windows' context menu, item edits and statuses.
inline constexpr int kIdsGridFilterDialogNotBuilt = 41101;
inline constexpr int kIdsGridNoRowItem = 41102;
inline constexpr int kIdsGridRowItemNoEndItem = 41103;
inline constexpr int kIdsGridStatusNeedsKeyOrder = 41104;
inline constexpr int kIdsGridNoStatusCell = 41105;
inline constexpr int kIdsGridItemChoiceNotBuilt = 41106;
inline constexpr int kIdsGridOnlyOverrideReport = 41107;
inline constexpr int kIdsGridNoDatabase = 41108;
// Why a report row's model term cannot be changed.
inline constexpr int kIdsGridTermNoActiveItem = 43300;
inline constexpr int kIdsGridTermNoDefinition = 43301;
inline constexpr int kIdsGridTermNotFitted = 43302;
inline constexpr int kIdsGridTermSharedDefinition = 43303;
inline constexpr int kIdsGridTermReserved = 43304;
inline constexpr int kIdsGridTermNoRowTerm = 43305;
inline constexpr int kIdsGridTermNoDummy = 43306;
// The compare-forecasts bar: an item that cannot be compared, the arrow buttons' tooltips.
inline constexpr int kIdsCompareNotAvailable = 40700;
inline constexpr int kIdsCompareNoItem = 40701;
inline constexpr int kIdsApplyComparison = 37142;
inline constexpr int kIdsCopyCurrent = 37143;
// The Options sheet: the names of the text files' code pages, 40800 to 40810 in the order the
// Formats page lists them.
inline constexpr int kIdsFirstCodePageName = 40800;

// The model settings dialogs.
inline constexpr int kIdsModelNotFitted = 41300;
inline constexpr int kIdsModelTextInvalid = 41301;
inline constexpr int kIdsModifierInvalidFor = 41302;
inline constexpr int kIdsBassMarketPositive = 41303;
inline constexpr int kIdsBassCoefficientsGiven = 41304;
// The forecast-by-analogy settings: the tooltips of the launch periods, total and date, and
// the notes on the estimated total (%1 the item, %2 the analog; %1 the item's history total).
inline constexpr int kIdsAnalogPeriodsTip = 42700;
inline constexpr int kIdsAnalogTotalTip = 42701;
inline constexpr int kIdsAnalogDateTip = 42702;
inline constexpr int kIdsAnalogNoHistory = 42703;
inline constexpr int kIdsAnalogEstimated = 42704;
inline constexpr int kIdsAnalogNotSelected = 42705;
inline constexpr int kIdsAnalogTotalFloor = 42706;
// The debug keys' lines of an analog's tip: the analog is extended; its total over the item's
// first %1 periods is %2.
inline constexpr int kIdsAnalogExtended = 43500;
inline constexpr int kIdsAnalogFirstPeriods = 43501;

// The report windows' event-code commands on a row's item and period.
inline constexpr int kIdsGridNoRowPeriod = 41550;
inline constexpr int kIdsGridNoEventSchedule = 41551;
inline constexpr int kIdsGridNoEventCodeEntry = 41552;
inline constexpr int kIdsGridProjectLocked = 41554;
// Save to Excel and printing of the report windows.
inline constexpr int kIdsOutputNoReportWindow = 41750;
inline constexpr int kIdsOutputNotSaved = 41751;
inline constexpr int kIdsOutputNotPrinted = 41752;
inline constexpr int kIdsOutputWindowShowsNoTable = 41753;
inline constexpr int kIdsOutputNoReportTable = 41754;

// The selection dialogs: the number picker's refusal, the item selection command's reason.
inline constexpr int kIdsSelectionNotAWholeNumber = 41900;
inline constexpr int kIdsSelectionNeedsItems = 41901;
inline constexpr int kIdsSelectionNeedsSources = 41902;
// The named model definitions' dialogs: the list's action entries, the Save As prompt and
// refusals, the trial-fit question, the component model's texts.
inline constexpr int kIdsDefinitionNew = 42000;
inline constexpr int kIdsDefinitionSaveAs = 42001;
inline constexpr int kIdsDefinitionNameInUse = 42002;
inline constexpr int kIdsDefinitionNameInvalid = 42003;
inline constexpr int kIdsDefinitionNamePrompt = 42004;
inline constexpr int kIdsDeleteDefinitionQuestion = 42005;
inline constexpr int kIdsMachLearnSwitchToExpert = 42006;
inline constexpr int kIdsComponentsPrefix = 42007;
inline constexpr int kIdsComponentInconsistent = 42008;
inline constexpr int kIdsComponentBelowMinimum = 42009;
inline constexpr int kIdsSeasonalIndexColumn = 42010;
inline constexpr int kIdsEventIndexColumn = 42011;
inline constexpr int kIdsWordNoneEntry = 42013;
inline constexpr int kIdsSelectHelperCaption = 34341;
// The navigator's item menu: the second entry of command 2269 (the component models' manage
// entry), which the menu table cannot tell apart from the new products' one.
inline constexpr int kIdsNavMenuManageComponents = 41850;
// The tracking (waterfall) and value-added report windows.
inline constexpr int kIdsWaterfallReportFor = 41700;
inline constexpr int kIdsWaterfallShowForecasts = 41701;
inline constexpr int kIdsWaterfallShowForecastsIn = 41702;
inline constexpr int kIdsWaterfallShowErrors = 41703;
inline constexpr int kIdsWaterfallShowErrorsIn = 41704;
inline constexpr int kIdsWaterfallShowPercentErrors = 41705;
inline constexpr int kIdsWaterfallShowPercentErrorsIn = 41706;
inline constexpr int kIdsWaterfallComponentWeight = 41707;
inline constexpr int kIdsValueAddedImprovementOver = 41708;
inline constexpr int kIdsValueAddedComparisonDate = 41709;
// The exception settings' column list: the date range and the N and count.
inline constexpr int kIdsExceptionColumnDateRange = 41710;
inline constexpr int kIdsExceptionColumnNandCount = 41711;
// The column filter dialog.
inline constexpr int kIdsFilterSchemeNone = 41650;
inline constexpr int kIdsFilterNotAvailable = 41651;
inline constexpr int kIdsFilterChooseNumeric = 41652;
inline constexpr int kIdsFilterChooseText = 41653;
inline constexpr int kIdsFilterOperandNoNumber = 41654;
inline constexpr int kIdsFilterNotIn = 41655;
inline constexpr int kIdsFilterQuantityRange = 41656;
// The hot list: stored entries whose items the project no longer has ("%s": their number).
inline constexpr int kIdsHotListUnknownItems = 42150;

// The forecast report printed for many items.
inline constexpr int kIdsPrintItemsQuestion = 42300;
inline constexpr int kIdsPrintHotListEmpty = 42301;
inline constexpr int kIdsPrintHotListNeedsForecastReport = 42302;
// The dynamic-regression settings: the definitions' name prefix, the term pickers' prompts,
// the term menu's captions, the tooltips and the regression script's filter and refusals.
inline constexpr int kIdsRegressionPrefix = 42100;
inline constexpr int kIdsRegressionDatePrompt = 42101;
inline constexpr int kIdsRegressionLagPrompt = 42102;
inline constexpr int kIdsRegressionPeriodPrompt = 42103;
inline constexpr int kIdsRegressionLagMenu = 42104;
inline constexpr int kIdsRegressionTransformMenu = 42105;
inline constexpr int kIdsRegressionScriptFilter = 42106;
inline constexpr int kIdsRegressionScriptWarning = 42107;
inline constexpr int kIdsRegressionConstantTip = 42108;
inline constexpr int kIdsRegressionTrendTip = 42109;
inline constexpr int kIdsRegressionDependentTip = 42110;
inline constexpr int kIdsRegressionAutoTip = 42111;
inline constexpr int kIdsRegressionExtendTip = 42112;
inline constexpr int kIdsRegressionOptimizeTip = 42113;
inline constexpr int kIdsRegressionAutomaticTip = 42114;
inline constexpr int kIdsScriptUnreadable = 42115;
inline constexpr int kIdsScriptTooLarge = 42116;
inline constexpr int kIdsScriptNotText = 42117;
// The event codes dialog: the whole-number rule, the code's range, a code in use removed.
inline constexpr int kIdsEventCodeWholeNumber = 42450;
inline constexpr int kIdsEventCodeRange = 42451;
inline constexpr int kIdsEventCodeActive = 42452;

// The create-helper dialog: a content not built, a refused name, an empty range, a failed fit.
inline constexpr int kIdsHelperContentNotBuilt = 42453;
inline constexpr int kIdsHelperNameInvalid = 42454;
inline constexpr int kIdsHelperRangeEmpty = 42455;
inline constexpr int kIdsHelperTrendCycleFailed = 42456;
inline constexpr int kIdsHelperNeedsForecast = 42457;
inline constexpr int kIdsHelperNeedsSeasonalModel = 42458;
inline constexpr int kIdsHelperNeedsSmoothingModel = 42459;
// The event window (dialog 134) and its schedule dialogs (133, 135): the schedule box's
// actions, the new schedules' names and the refusals of a schedule name or a merge.
inline constexpr int kIdsEventNameNotNew = 42460;
inline constexpr int kIdsHelperUnderscoreMissing = 42461;
inline constexpr int kIdsScheduleActionNew = 42462;
inline constexpr int kIdsScheduleActionSaveAs = 42463;
inline constexpr int kIdsScheduleActionImport = 42464;
inline constexpr int kIdsWordSchedule = 42465;
inline constexpr int kIdsMergeScheduleGone = 42466;
inline constexpr int kIdsWordMerge = 42467;
inline constexpr int kIdsEventWindowNeedsGraph = 42469;
inline constexpr int kIdsEventWindowNeedsData = 42470;
inline constexpr int kIdsEventWindowNeedsForecast = 42471;
// The baseline forecasts page and the baseline assignment.
inline constexpr int kIdsBaselineRowGone = 42200;
// The layout commands and the layout manager (dialog 209).
inline constexpr int kIdsRenameLayoutTitle = 42350;
inline constexpr int kIdsLayoutNameTooLong = 42351; // %1 the most characters
inline constexpr int kIdsLayoutNeedsForecast = 42352;
inline constexpr int kIdsLayoutNotShown = 42353;
inline constexpr int kIdsLayoutEntryNew = 42354;
inline constexpr int kIdsLayoutEntryRename = 42355;
inline constexpr int kIdsLayoutEntrySaveAs = 42356;
inline constexpr int kIdsLayoutEntryDelete = 42357;
inline constexpr int kIdsNewLayoutTitle = 42358;
inline constexpr int kIdsSaveLayoutAsTitle = 42359;
// The window arrangement.
inline constexpr int kIdsSnapToGridOff = 42362;
// The delete-comments dialog's date box.
inline constexpr int kIdsCommentDateNoDate = 42850; // %1 the text typed, %2 an example
inline constexpr int kIdsCommentDateOutOfRange = 42851;
inline constexpr int kIdsDeleteCommentsNotNow = 42852; // why Delete Comments From > Custom... is disabled
// The graph's pointer and commands.
inline constexpr int kIdsGraphPeriodInCycle = 42600; // %d the period in the cycle
inline constexpr int kIdsGraphAlternativePeriodicityCaption = 42602;
inline constexpr int kIdsGraphSemiMonthly = 42603;
inline constexpr int kIdsGraphAlternativePeriodicityMenu = 42604;
inline constexpr int kIdsGraphDataOnlyShown = 42605;
inline constexpr int kIdsGraphShowsSeveralItems = 42606;
inline constexpr int kIdsGraphNeedsForecast = 42607;
inline constexpr int kIdsGraphForecastNotAdjustable = 42608;
inline constexpr int kIdsGraphCompareBarShown = 42609;
inline constexpr int kIdsGraphNoFittedValues = 42610;
inline constexpr int kIdsGraphNeedsSeasons = 42611;
inline constexpr int kIdsGraphEventWindowOpen = 42612;
inline constexpr int kIdsGraphTimeSeriesOnly = 42613;
inline constexpr int kIdsGraphShowsOneItem = 42614;
inline constexpr int kIdsGraphNothingToShow = 42615;
inline constexpr int kIdsGraphNoCurrentUnits = 42616;
inline constexpr int kIdsGraphNotInThisGraph = 42617;
inline constexpr int kIdsGraphNoGraphWindow = 42618;
// The graph windows' settings.
inline constexpr int kIdsReasonNoGraphWindow = 42650;
inline constexpr int kIdsReasonNoDiagnosticsGraph = 42651;
inline constexpr int kIdsGraphItemsIncludeNone = 42652;
// The graph pictures: the save dialog's filter, the failed writes, the rules of copy and save.
inline constexpr int kIdsGraphPictureFilter = 42900;
inline constexpr int kIdsGraphPictureNoFolder = 42901;
inline constexpr int kIdsGraphPictureNotSaved = 42902;
inline constexpr int kIdsGraphPictureNoInputData = 42903;
inline constexpr int kIdsGraphPictureNotCopied = 42904;
inline constexpr int kIdsGraphPictureCopied = 42905;
inline constexpr int kIdsGraphPictureSaved = 42906;
// The graph's event-code entries.
inline constexpr int kIdsGraphNoEventCodes = 42907;
inline constexpr int kIdsGraphNoEventCodeEntry = 42908;

// The archive dialogs' tooltips and the numeric output confirmation's hint.
inline constexpr int kIdsSimulatedPeriodsTip = 42750;
inline constexpr int kIdsFirstSimulatedOriginTip = 42751;
inline constexpr int kIdsSimilarSeriesFilterTip = 42752;
inline constexpr int kIdsOriginFilterTip = 42753;
inline constexpr int kIdsCurrentProjectFilterTip = 42754;
inline constexpr int kIdsCompactArchiveTip = 42755;
inline constexpr int kIdsNumericOutputSettingsHint = 42756;
inline constexpr int kIdsOverrideReportModesGroup = 42757;
inline constexpr int kIdsOriginRangeFilterTip = 42758;

// The product-mapping window.
inline constexpr int kIdsAllocationRefused = 42550;
inline constexpr int kIdsMappingNotWritten = 42551;
inline constexpr int kIdsMappedHistoryAbsent = 42552;
inline constexpr int kIdsReplaceForecastHistoryTip = 42553;
inline constexpr int kIdsIncrementForecastHistoryTip = 42554;
inline constexpr int kIdsProposedForecastHistory = 42555;
inline constexpr int kIdsMappingSourceOnTargetBranch = 42556;

// The hot list's total as a helper variable, the hot list in a graph, the navigator's
// detail switches.
inline constexpr int kIdsHotListEmpty = 43050;
inline constexpr int kIdsHotListNeedsForecasts = 43051;
inline constexpr int kIdsHotListNoDataItem = 43052;
inline constexpr int kIdsEveryGraphWindowShown = 43053;
inline constexpr int kIdsHotListNeedsData = 43054;
inline constexpr int kIdsDetailNoSelection = 43055;

} // namespace vantrel::platform
