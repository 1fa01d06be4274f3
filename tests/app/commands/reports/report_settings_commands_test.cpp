// The report and output settings commands on the real document over its SQLite project
// database (history January 2020 to December 2021, origin 24264), with a recording shell:
// what each command opens, in which order, what it applies after OK, what Cancel leaves, what
// is refreshed, and the exports of the forecast, tracking and ERP reports.
#include "app/commands/reports/report_settings_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/batch/batch_chain.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/view_registry.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "app/document/views/view_command_ids.h"
#include "tests/app/commands/reports/recording_report_settings_shell.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// Runs the settings and export commands against a project read from SQLite and checks the
// document, the view updates and the labels logged by the recording shell. SetUp supplies a
// freshly read, unmodified document; a test then sets options, installs edit hooks, calls a
// command directly or through a registry or batch chain, and compares the results. The shell's
// hooks, its answer and its log persist within a test, so steps that build on one another reset
// what they no longer want. Exports use a recording writer where their success is tested, and
// batch runs are judged by the run session and its messages.
constexpr int kOrigin = 2021 * 12 + 12;

// The frame, the dispatcher, the project folder and the workbook writer slot come from the base
// fixture; this class adds the document under test and the shell.
class ReportSettingsCommandsTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be tested here
    // before a project is read.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    ASSERT_GT(doc_->GetMainItemCount(), 0);
    // Clears the modified flag so that a later IsModified check shows the work of the command and
    // not of the reading.
    doc_->SetModified(false);
  }
  // The kind's window is open and shown.
  void ShowWindow(int kind) {
    // Sets all three flags together, because a window counts here as open and shown; a test closes
    // it again by clearing open alone.
    CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, kind);
    slot.open = slot.frameExists = slot.frameVisible = true;
  }
  // Each pair is a view kind and the update number sent to it, in the order sent.
  std::vector<std::pair<int, int>> Updates() const { return frame_->viewUpdates; }

  std::unique_ptr<CScriptDoc> doc_;
  RecordingReportSettingsShell shell_;
};

TEST_F(ReportSettingsCommandsTest, ForecastReportSettingsShowStyleTwoForNoneAndApplyOnOk) {
  // Style 0 must reach the sheet as 2, and since the hook leaves the style alone, OK then stores
  // that 2 in the options as well.
  doc_->Options().ReportSettings.Style = 0;
  ShowWindow(kViewKindNumericOutput);
  shell_.editSheet = [](ReportSettingsSheet& sheet) { sheet.working.ReportSettings.TrackingPeriods = 9; };
  ASSERT_TRUE(OnForecastReportSettings(*doc_, shell_));
  EXPECT_EQ(shell_.opened, std::vector<std::string>{"sheet 33514"});
  EXPECT_EQ(shell_.shownSheet.working.ReportSettings.Style, 2) << "style 0 shows as 2";
  EXPECT_EQ(shell_.shownSheet.pages,
            (std::vector<std::string>{"CTabSetReport", "CTabSetHistoric", "CTabSetForecast",
                                      "CTabSetWithinSample", "CTabSetHoldoutStats", "CTabSetRegression"}));
  EXPECT_EQ(shell_.shownSheet.sharedStatisticsCheck, 1);
  EXPECT_EQ(doc_->Options().ReportSettings.TrackingPeriods, 9);
  EXPECT_EQ(doc_->Options().ReportSettings.Style, 2);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(Updates(), (std::vector<std::pair<int, int>>{{kViewKindNumericOutput, 8}}))
      << "the open numeric output is told";

  // Cancel leaves the options; without the numeric output open nobody is told.
  GetOrInsertViewSlot(doc_->ProjectSettings().views, kViewKindNumericOutput).open = false;
  // The update log is cumulative; without this the entry from the first run would still be there
  // and the emptiness check would fail.
  frame_->viewUpdates.clear();
  shell_.ok = false;
  // Edits the periods to 3 although the answer is Cancel, so the 9 still found afterwards shows
  // that the working copy was discarded.
  shell_.editSheet = [](ReportSettingsSheet& sheet) { sheet.working.ReportSettings.TrackingPeriods = 3; };
  ASSERT_TRUE(OnForecastReportSettings(*doc_, shell_));
  EXPECT_EQ(doc_->Options().ReportSettings.TrackingPeriods, 9);
  EXPECT_TRUE(Updates().empty());
}

TEST_F(ReportSettingsCommandsTest, OutlierReportChangesRefreshTheViewsAndDetectionChangesForecastAgain) {
  // The forecast has to exist first, or the test could not tell a change that keeps the forecast
  // from one that sends the project back to data read.
  ASSERT_TRUE(RunForecast(*doc_));
  ASSERT_EQ(doc_->GetProjectState(), kStateForecastMade);
  ShowWindow(kViewKindOutlierReport);
  // Only the report's Pareto switch: the views redraw, the forecast stands.
  shell_.editOutliers = [](OutlierSettingsSheet& sheet) { sheet.pareto = 1; };
  ASSERT_TRUE(OnOutlierSettings(*doc_, shell_));
  EXPECT_EQ(shell_.opened, std::vector<std::string>{"outliers 33757"});
  EXPECT_EQ(shell_.shownOutliers.pages, std::vector<std::string>{"CTabOutliers"});
  EXPECT_FALSE(shell_.shownOutliers.applyButton);
  EXPECT_EQ(doc_->Options().OutlierPareto, 1);
  EXPECT_EQ(Updates(), (std::vector<std::pair<int, int>>{{kViewKindOutlierReport, 6}}));
  EXPECT_EQ(doc_->GetProjectState(), kStateForecastMade);
  // Nothing changed: nothing happens.
  frame_->viewUpdates.clear();
  // With no hook the sheet comes back as it was shown and is answered with OK, which must count as
  // no change.
  shell_.editOutliers = {};
  ASSERT_TRUE(OnOutlierSettings(*doc_, shell_));
  EXPECT_TRUE(Updates().empty());
  // The attribute columns of the outlier report count as a change.
  shell_.editOutliers = [](OutlierSettingsSheet& sheet) { sheet.attributeColumns = {"Colour"}; };
  ASSERT_TRUE(OnOutlierSettings(*doc_, shell_));
  // The log was left empty by the unchanged run, so exactly one entry can be expected here without
  // clearing it again.
  EXPECT_EQ(Updates(), (std::vector<std::pair<int, int>>{{kViewKindOutlierReport, 6}}));
  // The sigma threshold: back to data read, and a forecast is posted.
  shell_.editOutliers = [](OutlierSettingsSheet& sheet) { sheet.detection.SigmaThreshold += 0.5; };
  // Copied by value before the command runs, since the command overwrites the option that the
  // expected sigma + 0.5 is built from.
  const double sigma = doc_->Options().Outliers.SigmaThreshold;
  ASSERT_TRUE(OnOutlierSettings(*doc_, shell_));
  EXPECT_DOUBLE_EQ(doc_->Options().Outliers.SigmaThreshold, sigma + 0.5);
  EXPECT_EQ(doc_->GetProjectState(), kStateDataRead);
  bool posted = false;
  // The forecast is only queued, not run, which is why the state above is still data read; the
  // queue is searched because other messages may be in it.
  for (const CommandMessage& message : dispatcher_->Pending())
    posted = posted || message.id == ID_DATA_FORECAST;
  EXPECT_TRUE(posted);
}

TEST_F(ReportSettingsCommandsTest, TrackingSettingsBecomeDefaultsOnOkAndStayOnCancel) {
  // A reference into the options, so the checks after each command read the current values and not
  // a copy from before.
  ReportOptions& report = doc_->Options().ReportSettings;
  report.TrackingPeriods = 6;
  report.InclPrecedingForecasts = 0;
  doc_->Options().TrackingLeadTimes = {1, 2};
  shell_.ok = false;
  shell_.editLeadTimes = [](LeadTimeSettings& settings) {
    settings.trackingPeriods = 12;
    settings.leadTimes = {5};
  };
  ASSERT_TRUE(OnTrackSettings(*doc_, shell_));
  // The shell copies the settings before the hook edits them, so this sees the document's 6, 0 and
  // {1, 2} and not the 12 and {5} that the hook enters.
  EXPECT_EQ(shell_.shownLeadTimes, (LeadTimeSettings{6, 0, {1, 2}}));
  EXPECT_EQ(report.TrackingPeriods, 6);
  EXPECT_EQ(doc_->Options().TrackingLeadTimes, (std::set<int>{1, 2}));
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 1) << "Cancel refreshes too";

  shell_.ok = true;
  shell_.editLeadTimes = [](LeadTimeSettings& settings) {
    settings.trackingPeriods = 12;
    settings.inclPrecedingForecasts = 1;
    settings.leadTimes = {3, 5};
  };
  ASSERT_TRUE(OnTrackSettings(*doc_, shell_));
  EXPECT_EQ(report.TrackingPeriods, 12);
  EXPECT_EQ(doc_->Options().TrackingLeadTimes, (std::set<int>{3, 5}));
  // The tracking values must also reach the application settings, outside this document, because
  // OK makes them the defaults.
  const ReportOptions& defaults = AppSettings().Options.ReportSettings;
  EXPECT_EQ(defaults.TrackingPeriods, 12);
  EXPECT_EQ(defaults.InclPrecedingForecasts, 1);
  // The counter is not reset between the two runs: one refresh from Cancel plus one from OK gives
  // 2.
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 2);

  // The lead times go into the project file and come back.
  const std::string path = (projects_ / "Plan.VTProj").string();
  ASSERT_TRUE(OnSaveDocument(*doc_, path)) << ::testing::PrintToString(MessageTexts(*doc_));
  // A second document reads the file, so the values checked below can only have come through the
  // saved project and not from memory.
  auto reopened = MakeSqliteDocument();
  ASSERT_TRUE(OnOpenDocument(*reopened, path)) << ::testing::PrintToString(MessageTexts(*reopened));
  EXPECT_EQ(reopened->Options().TrackingLeadTimes, (std::set<int>{3, 5}));
  EXPECT_EQ(reopened->Options().ReportSettings.TrackingPeriods, 12);
}

TEST_F(ReportSettingsCommandsTest, OverrideReportSettingsStartUnsetPeriodsAtTheOrigin) {
  // A period of -1 means unset; both ends are unset here, so both must be filled in before the
  // dialog opens.
  doc_->Options().OverrideReportFilter.OvrFiltOrigMin = -1;
  doc_->Options().OverrideReportFilter.OvrFiltOrigMax = -1;
  ASSERT_TRUE(OnOverrideReportSettings(*doc_, shell_));
  EXPECT_EQ(shell_.opened, std::vector<std::string>{"override filter"});
  // Periods count as year * 12 + month, so December 2021 is 2021 * 12 + 12 = 24264, the last month
  // of history.
  EXPECT_EQ(shell_.shownFilter.OvrFiltOrigMin, kOrigin);
  EXPECT_EQ(shell_.shownFilter.OvrFiltOrigMax, kOrigin);
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 1);
}

// Column settings keyed by their table column, each marked by its precision.
std::map<int, ViewColumnSettings> ColumnsAt(const std::map<int, int>& precisions) {
  // Indexing creates a default entry for each column and only its precision is set. That number
  // acts as a tag: after a command has moved the columns, it tells whose settings ended up where.
  std::map<int, ViewColumnSettings> columns;
  for (const auto& [column, precision] : precisions) columns[column].precision = precision;
  return columns;
}

// The reverse of ColumnsAt: reduces the settings to column and precision, so whole layouts can be
// compared as plain maps.
std::map<int, int> PrecisionsOf(const std::map<int, ViewColumnSettings>& columns) {
  std::map<int, int> precisions;
  for (const auto& [column, settings] : columns) precisions[column] = settings.precision;
  return precisions;
}

TEST_F(ReportSettingsCommandsTest, HidingTheSecondOfThreeAttributeColumnsMovesTheThirdsSettingsDown) {
  // This order decides the column positions. The slots keep their attributes in a std::set, which
  // sorts them as Colour, Region, Size, so the position of Size as the second attribute can't be
  // taken from there.
  doc_->Definition().ReplaceFilterTypes({"Colour", "Size", "Region"});
  const int levels = GetLevelCount(*doc_);
  ASSERT_GT(levels, 0);
  const int L = levels;
  // The outlier report (generic settings) and the override report (its filter dialog): the
  // attributes follow the level columns, so Colour, Size and Region are L + 1 to L + 3.
  for (const int kind : {kViewKindOutlierReport, kViewKindOverrideReport}) {
    CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, kind);
    slot.attrFilterTypes = {"Colour", "Size", "Region"};
    // Column 1 lies before the attributes and must keep its 7. Hiding Size drops the 2 at L + 2,
    // and the 3 of Region moves from L + 3 into its place, which gives the expected map below.
    slot.columns = ColumnsAt({{1, 7}, {L + 1, 1}, {L + 2, 2}, {L + 3, 3}});
  }
  // Leaves the description out of the override report, so that its attributes start at L + 1 just
  // as in the outlier report.
  doc_->Options().OverrideReportFilter.OvrFiltInclDesc = 0;
  shell_.editGeneric = [](GenericSettingsRequest& request) {
    request.attributeColumns = {"Colour", "Region"};
  };
  ASSERT_TRUE(OnGenericReportSettings(*doc_, shell_, IDM_OUTLIER_REPORT_SETTINGS));
  // The override filter lists description, five status columns, Pareto, then the attributes.
  shell_.editFilter = [](CZELTOverrideFilterDlg& dialog) { dialog.SetComponent(7 + 1, false); };
  // The dialog's components count from 0: description 0, status 1 to 5, Pareto 6, Colour 7, Size
  // 8. Clearing 7 + 1 therefore hides Size and leaves Colour and Region.
  ASSERT_TRUE(OnOverrideReportSettings(*doc_, shell_));
  const std::map<int, int> expected = {{1, 7}, {L + 1, 1}, {L + 2, 3}};
  for (const int kind : {kViewKindOutlierReport, kViewKindOverrideReport}) {
    EXPECT_EQ(PrecisionsOf(doc_->ProjectSettings().views.at(kind).columns), expected) << kind;
    EXPECT_EQ(doc_->ProjectSettings().views.at(kind).attrFilterTypes,
              (std::set<std::string>{"Colour", "Region"}));
  }
  EXPECT_TRUE(doc_->IsModified());

  // Showing the outlier report's Pareto columns adds four after the attributes: nothing moves
  // before them. Cancel of the override filter leaves its columns as they are.
  shell_.editOutliers = [](OutlierSettingsSheet& sheet) { sheet.pareto = 1; };
  CViewSlot& outliers = doc_->ProjectSettings().views.at(kViewKindOutlierReport);
  // With Size hidden, Region is at L + 2 and the first fixed column at L + 3. Four Pareto columns
  // take L + 3 to L + 6, so the settings tagged 4 have to move to L + 7 while Region's stay.
  outliers.columns = ColumnsAt({{L + 2, 3}, {L + 3, 4}});
  ASSERT_TRUE(OnOutlierSettings(*doc_, shell_));
  EXPECT_EQ(PrecisionsOf(outliers.columns), (std::map<int, int>{{L + 2, 3}, {L + 7, 4}}))
      << "the first fixed column moves behind the four Pareto columns";
  shell_.ok = false;
  // The hook from the first part is still set and edits the dialog again, but the answer is now
  // Cancel, so the layout must equal the earlier result.
  ASSERT_TRUE(OnOverrideReportSettings(*doc_, shell_));
  EXPECT_EQ(PrecisionsOf(doc_->ProjectSettings().views.at(kViewKindOverrideReport).columns), expected);
}

TEST_F(ReportSettingsCommandsTest, TheQueryDesignerGetsTheStoredQueryLaidOut) {
  struct Case {
    const char* stored;
    const char* opened;
  };
  const Case cases[] = {
      {"select a, b from t where x = 1", "SELECT a, b\r\n FROM t\r\n WHERE x = 1"},
      // The literal keeps its blanks and its lower-case "and"; no line break goes into it.
      {"select a from t where name = 'x  and y'", "SELECT a\r\n FROM t\r\n WHERE name = 'x  and y'"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The command reads the stored query from this option and leaves the laid out text in it:
    // keywords in capitals, and a CR LF and a blank before FROM and WHERE. Names such as a, b and
    // t keep their case.
    doc_->Options().QueryReportSQL = c.stored;
    shell_.opened.clear();
    ASSERT_TRUE(OnQueryReportDesign(*doc_, shell_));
    EXPECT_EQ(shell_.opened, std::vector<std::string>{"query design"});
    EXPECT_EQ(doc_->Options().QueryReportSQL, c.opened) << c.stored;
  }
}

TEST_F(ReportSettingsCommandsTest, GenericAndExceptionSettingsOpenTheirDialogs) {
  struct Case {
    int id;
    const char* opened;
  };
  // A generic label reads kind, caption and help topic. An exceptions label gives the requested
  // type twice, once from the request and once from the working copy, so 3/3 also proves that the
  // copy was switched to the type of the command.
  const Case cases[] = {
      {ID_ITEM_COMMENTS_REPORT_SETTINGS, "generic 28/37198/303"},
      {IDM_PROD_MAPPING_REPORT_SETTINGS, "generic 23/36732/268"},
      {IDM_OUTLIER_REPORT_SETTINGS, "generic 5/36728/270"},
      {IDM_EXCEPT_VS_HIST_SETTINGS, "exceptions 0/0"},
      {IDM_EXCEPT_VS_ARCH_SETTINGS, "exceptions 4/4"},
      {IDM_EXCEPT_FC_ACCURACY_SETTINGS, "exceptions 3/3"},
      {IDM_EXCEPT_VS_CUSTOM_SETTINGS, "exceptions 7/7"},
      {IDM_EXCEPT_FVA_GLOBAL_SETTINGS, "exceptions 9/9"},
      {IDM_EXCEPT_WATERFALL_SETTINGS, "waterfall 5/5"},
      {IDM_FVA_REPORT_SETTINGS, "fva 0"},
      {ID_EPICOR_OUTPUT_SETTINGS, "erp output"},
      {ID_QUERY_REPORT_DESIGN, "query design"},
  };
  CommandRegistry registry;
  // Registration takes a shared shell, so this test makes its own and keeps a pointer to it for
  // setting hooks and reading the log; the fixture's shell_ plays no part here.
  auto shell = std::make_shared<RecordingReportSettingsShell>();
  RegisterReportSettingsCommands(registry, *doc_, {shell});
  for (const Case& c : cases) {
    shell->opened.clear();
    // Going through the registry checks that the id is bound to the right handler, which a direct
    // call would not.
    EXPECT_TRUE(registry.Route({c.id}));
    EXPECT_EQ(shell->opened, std::vector<std::string>{c.opened}) << c.id;
  }
  EXPECT_FALSE(doc_->RunSession().Failed());

  // OK applies the attribute columns to the kind and keeps the document's exception type.
  shell->editGeneric = [](GenericSettingsRequest& request) { request.attributeColumns = {"Colour"}; };
  shell->editExceptions = [](ExceptionSettingsRequest& request) { request.working.ExceptionsType = 9; };
  // Three types meet here: the document holds 4, the command asks for 9 and the hook writes 9 into
  // the working copy. After OK the document must still hold 4, as the type belongs to the dialog
  // and not to the stored settings.
  doc_->Options().Exceptions.ExceptionsType = 4;
  EXPECT_TRUE(registry.Route({IDM_PROD_MAPPING_REPORT_SETTINGS}));
  EXPECT_TRUE(registry.Route({IDM_EXCEPT_FVA_GLOBAL_SETTINGS}));
  EXPECT_EQ(GetOrInsertViewSlot(doc_->ProjectSettings().views, kViewKindProductMappingReport).attrFilterTypes,
            (std::set<std::string>{"Colour"}));
  EXPECT_EQ(doc_->Options().Exceptions.ExceptionsType, 4);
}

TEST_F(ReportSettingsCommandsTest, ErpExportBeforeTheRolesAreMappedOpensItsSettings) {
  // The precondition of the test: with a complete mapping the export commands would have no reason
  // to open the settings.
  ASSERT_FALSE(doc_->ProjectSettings().EpicorSettings.IsMappingComplete());
  for (const int id : {ID_EXPORT_EPICOR_OUTPUT, ID_SAVE_EPICOR_OUTPUT}) {
    shell_.opened.clear();
    // Both the export and the save command must return true here, since opening the settings
    // counts as handling the command.
    ASSERT_TRUE(OnExportEpicorOutput(*doc_, shell_, id));
    EXPECT_EQ(shell_.opened, std::vector<std::string>{"erp output"}) << id;
  }
  // The settings chosen there are the project's after OK.
  shell_.editEpicor = [](EpicorOutputSettings& working) { working.outputFolder = "/srv/erp"; };
  ASSERT_TRUE(OnEpicorOutputDesign(*doc_, shell_));
  EXPECT_EQ(doc_->ProjectSettings().EpicorSettings.outputFolder, "/srv/erp");
}

TEST_F(ReportSettingsCommandsTest, ForecastAndTrackingExportsGoToTheWorkbookWriter) {
  // Every end item of the project: one sheet each.
  auto writer = std::make_shared<RecordingReportWorkbookWriter>();
  // Set before the document is read again below, so that the new document is read with the
  // recording writer and batch mode in place.
  reportWorkbooks_ = writer;
  // A batch run: the workbook's file is the proposed one, no dialog asks for it.
  RunAsBatch();
  doc_ = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(RunForecast(*doc_));
  doc_->Options().ExportItems = kScopeAllItems;
  doc_->Options().OutputDirectory = (projects_ / "out").string() + "/";
  // The output folder has to exist on disk before the exports, because the options only name it.
  std::filesystem::create_directories(projects_ / "out");
  EXPECT_TRUE(OnExportForecastReport(*doc_));
  EXPECT_TRUE(OnExportTrackingReport(*doc_));
  // Stops the test if a call is missing, as the lines below index into the log.
  ASSERT_EQ(writer->calls.size(), 2u);
  // rfind with position 0 can only match at the start, so this is a prefix test that leaves the
  // item count open.
  EXPECT_EQ(writer->calls[0].rfind("forecast ", 0), 0u) << writer->calls[0];
  EXPECT_EQ(writer->calls[1].rfind("tracking ", 0), 0u) << writer->calls[1];
  // A count of 0 would mean that the scope of all items was resolved to an empty list.
  EXPECT_NE(writer->calls[0], "forecast 0");
  // The test still shares the writer with the document, so the changed outcome applies to the next
  // export, which has to report it as false.
  writer->outcome = ReportWorkbookOutcome::NotWritten;
  EXPECT_FALSE(OnExportTrackingReport(*doc_)) << "a workbook not written is a failed export";
}

TEST_F(ReportSettingsCommandsTest, ABatchRunFailsWhatItCannotDoByName) {
  struct Case {
    int id;
    const char* name;
  };
  const Case cases[] = {
      {IDM_FORECAST_REPORT_SETTINGS, "Forecast report settings"},
      {IDM_TRACK_SETTINGS, "Tracking settings"},
      {IDM_EXCEPT_WATERFALL_SETTINGS, "Exception settings"},
      {ID_EPICOR_OUTPUT_SETTINGS, "ERP output settings"},
      {ID_EXPORT_FORECAST_REPORT, "Forecast Report is not written"},
      {ID_EXPORT_TRACKING_REPORT, "is not written"},
  };
  // Made once, before batch mode is switched on, so a failing export case can't be put down to a
  // forecast that was never made.
  ASSERT_TRUE(RunForecast(*doc_));
  for (const Case& c : cases) {
    // A failure stays on the run session until it is cleared; otherwise one failed case would make
    // the next one appear to fail too.
    ClearRunFailure();
    BatchChain chain(doc_->RunSession());
    chain.Bind(*doc_);
    RunAsBatch();
    // The result is read from the run session and the messages, the way a batch run reports it:
    // the run must be marked as failed and a message must contain the expected text.
    chain.Send({c.id});
    EXPECT_TRUE(doc_->RunSession().Failed()) << c.id;
    EXPECT_TRUE(HasMessage(*doc_, c.name)) << c.id << ::testing::PrintToString(MessageTexts(*doc_));
    // Leaves batch mode, so each case starts from the same state and binds its chain before the
    // mode is switched on.
    RunAsBatch(false);
  }
}

} // namespace
} // namespace vantrel::testing
