// The view commands as the registry routes them to a document: for each command and project
// state, whether its entry is enabled and checked, which record it flips and what the main
// frame is asked for.
#include "app/commands/views/view_command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_command_ids.h"
#include "tests/app/core/items/item_test_support.h"
#include "tests/app/document/compare_bar_shown.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

// How far the project is.
enum class Project {
  Empty,      // nothing read
  DataRead,   // two items read, no forecast, no project database
  Forecast,   // forecast made, no project database
  Tracked,    // forecast made, the project database holds two archived origins
  // The database answers but holds 0 origins. This separates commands that need just a connection,
  // such as product mapping, from those that need two origins, such as the tracking and FVA
  // reports.
  Connected,  // data read, the project database connected without archived forecasts
  CompareBar, // tracked, and the compare-forecasts bar is shown
  RecordMode, // forecast made, overrides kept as records
};

// Each test calls Make first and then drives the registry: Update asks for an entry's state, Route
// sends the command. Results are read from the document's view records, from the ids in sent_ and
// from the calls the frame recorder keeps.
class ViewCommandsTest : public DocumentTest {
 protected:
  // The document over fakes, with a dispatcher that records what the document sends.
  void Make(Project project) {
    DocumentServices services = OwnRunServices();
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>(
        [this](const CommandMessage& message) { sent_.push_back(message.id); });
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    auto items = std::make_unique<FakeItems>();
    auto database = std::make_unique<FakeDatabase>();
    // The raw pointers are taken before ownership moves into the services, so Make can still set
    // up the fakes once the document holds them. They belong to the current document, and a second
    // Make has to point them at the new fakes.
    items_ = items.get();
    database_ = database.get();
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    AttachRecordingWindow(services);
    // Taken after AttachRecordingWindow, so that both names reach the recorder attached for this
    // document.
    frame = frame_;
    // The unique_ptr sits inside a shared_ptr so that the lambda stays copyable. The first call
    // hands out the collection behind items_ and leaves the inner pointer null; a later call gets
    // a fresh FakeItems that items_ does not reach.
    auto shared = std::make_shared<std::unique_ptr<FakeItems>>(std::move(items));
    services.makeItems = [shared](CScriptDoc&, bool) -> std::unique_ptr<ItemCollection> {
      if (*shared) return std::move(*shared);
      return std::make_unique<FakeItems>();
    };
    services.database = std::move(database);
    // The services are moved away here, so the dispatcher, session, item factory and database must
    // be in place before this line.
    doc_ = std::make_unique<CScriptDoc>(std::move(services));
    InstallStandInForecastSteps(*doc_);
    for (CItem* item : {&first_, &second_}) {
      item->bDefined = true;
      item->line.nKind = kLineItem;
    }
    // The collection holds the addresses of fixture members under the indexes 0 and 1; making
    // index 0 active then selects first_.
    items_->objects = {{0, &first_}, {1, &second_}};
    doc_->AssignActiveIndex(0);
    switch (project) {
      case Project::Empty:
        break;
      case Project::DataRead:
      case Project::Connected:
        Read(kStateDataRead);
        break;
      case Project::Forecast:
      case Project::Tracked:
      case Project::CompareBar:
      case Project::RecordMode:
        Read(kStateForecastMade);
        break;
    }
    // Set after the switch because DataRead and Connected share one branch there, as do the four
    // forecast states; the database flags are what tells them apart.
    database_->connected =
        project == Project::Tracked || project == Project::Connected || project == Project::CompareBar;
    // An unconnected project such as Forecast also gets 2 origins here. A tracking command
    // disabled in that state therefore shows that the connection counts, not just the number of
    // origins.
    database_->archivedOrigins = project == Project::Connected ? 0 : 2;
    if (project == Project::CompareBar) UseDataSourcesUi(*doc_, std::make_shared<CompareBarShown>());
    // In the table this mode makes ID_SHOW_OVERRIDE_REPORT open kind 31, and it enables the
    // transactions report, which stays disabled for a plain Forecast project.
    if (project == Project::RecordMode) doc_->Options().OverrideMode83 = 1;
    // The registry outlives a replaced document, so each Make registers again to bind the commands
    // to the new one.
    RegisterViewCommands(registry_, *doc_, doc_->RunSession());
  }

  // The count matches the two objects Make has stored and is set before the state that declares
  // them read. An Empty project skips this, so its two objects stay uncounted.
  void Read(int state) {
    items_->count = 2;
    doc_->SetProjectState(state);
  }

  // A kind without a record counts as closed instead of being dereferenced as null.
  bool Open(int kind) {
    const CViewSlot* slot = doc_->FindViewSlot(kind);
    return slot != nullptr && slot->open;
  }

  // Declaration order matters: the items take this object's address when they are built, so it has
  // to come first and be destroyed after them.
  testing_support::FakeDocument itemDoc_;
  CItem first_{&itemDoc_};
  CItem second_{&itemDoc_};
  // Declared after the items, so the document is destroyed while the items its collection points
  // to still exist.
  std::unique_ptr<CScriptDoc> doc_;
  CommandRegistry registry_;
  // Ids in the order they were sent. The dispatcher only records them, so a command the document
  // sends on has no further effect here. Make does not clear the list.
  std::vector<int> sent_;
  std::shared_ptr<RecordingFrame> frame; // records the views' updates, hides and destructions
};

// Each row gets a fresh document and runs the same sequence: ask for the state, send the command,
// then compare the run's failure flag, the view record, the frame's calls and the check mark. For
// "graph 2 with data" that means enabled, no failure, record 13 open, shownViews {13} and a check
// mark afterwards.
TEST_F(ViewCommandsTest, EachCommandIsEnabledByItsRuleAndFlipsItsKind) {
  struct Case {
    const char* name;
    int command;
    Project project;
    bool enabled;
    int kind; // the record the command opens; -1: none
  };
  // The kind cannot be computed from the command's offset: graph 1 is kind 1 but graph 2 is kind
  // 13, and the exception commands at offsets 2, 3 and 5 open kinds 18, 22 and 20. Each row
  // therefore states its kind outright.
  const std::vector<Case> cases = {
      {"forecast report, always", ID_VIEW_FORECAST_REPORT, Project::Empty, true, 0},
      {"forecast report from the home tab", ID_SHOW_FORECAST_REPORT, Project::Empty, true, 0},
      {"graph 2 needs data", ID_VIEW_GRAPH_1 + 1, Project::Empty, false, -1},
      {"graph 2 with data", ID_VIEW_GRAPH_1 + 1, Project::DataRead, true, 13},
      {"big graph 1 is graph 1", ID_VIEW_GRAPH_1_BIG, Project::DataRead, true, 1},
      {"tracking graph without a database", ID_VIEW_TRACKING_GRAPH, Project::Forecast, false, 2},
      {"tracking graph with two origins", ID_VIEW_TRACKING_GRAPH, Project::Tracked, true, 2},
      {"tracking graph under the compare bar", ID_VIEW_TRACKING_GRAPH, Project::CompareBar, false, 2},
      {"tracking report under the compare bar", ID_VIEW_TRACKING_HOME, Project::CompareBar, true, 6},
      {"tracking report without origins", ID_VIEW_TRACKING_REPORT, Project::Connected, false, 6},
      {"override view needs a forecast", ID_VIEW_OVERRIDE, Project::DataRead, false, 3},
      {"override view after a forecast", ID_VIEW_OVERRIDE, Project::Forecast, true, 3},
      {"override report needs a forecast", ID_VIEW_OVERRIDE_REPORT_ZELT, Project::DataRead, false, 4},
      {"override report", ID_VIEW_OVERRIDE_REPORT_FIR, Project::Forecast, true, 4},
      {"override report of records", ID_SHOW_OVERRIDE_REPORT, Project::RecordMode, true, 31},
      {"override record report", ID_VIEW_OVERRIDE_RECORD_REPORT, Project::Forecast, true, 31},
      {"override transactions need records", ID_VIEW_OVERRIDE_TRANSACTIONS_REPORT, Project::Forecast, false,
       30},
      {"override transactions", ID_VIEW_OVERRIDE_TRANSACTIONS_REPORT, Project::RecordMode, true, 30},
      {"outlier report", ID_SHOW_OUTLIER_REPORT, Project::Forecast, true, 5},
      {"outlier report needs a forecast", ID_VIEW_OUTLIER_REPORT, Project::DataRead, false, 5},
      {"accuracy exceptions", ID_VIEW_EXCEPTIONS_FIRST + 2, Project::Forecast, true, 18},
      {"global FVA exceptions", ID_SHOW_EXCEPTIONS_FIRST + 3, Project::Forecast, true, 22},
      {"exceptions need a forecast", ID_VIEW_EXCEPTIONS_FIRST + 5, Project::DataRead, false, 20},
      {"numeric output", ID_VIEW_NUMERIC_OUTPUT, Project::Forecast, true, 8},
      {"numeric output under the compare bar", ID_SHOW_NUMERIC_OUTPUT, Project::CompareBar, false, 8},
      {"diagnostics under the compare bar", ID_VIEW_DIAGNOSTICS_GRAPH, Project::CompareBar, false, 11},
      {"item report needs a forecast", ID_VIEW_ITEM_REPORT, Project::DataRead, false, 9},
      {"item report", ID_SHOW_ITEM_REPORT, Project::Forecast, true, 9},
      {"query report", ID_VIEW_QUERY_REPORT, Project::Forecast, true, 10},
      {"FVA report needs two origins", ID_VIEW_FVA_REPORT, Project::Connected, false, 21},
      {"FVA report", ID_SHOW_FVA_REPORT, Project::Tracked, true, 21},
      {"product mapping without origins", ID_VIEW_PROD_MAPPING_REPORT, Project::Connected, true, 23},
      {"product mapping without a database", ID_SHOW_PROD_MAPPING_REPORT, Project::Forecast, false, 23},
      {"product mapping file", ID_VIEW_PROD_MAPPING_OUTPUT, Project::Connected, true, 24},
      {"mapped history file", ID_SHOW_MAPPED_HIST_OUTPUT, Project::Connected, true, 25},
      {"calculated rows whatever the state", ID_VIEW_CALC_ROWS_REPORT, Project::Empty, false, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A row with a disabled command leaves the run failed; cleared here so that the next row is
    // judged on its own command.
    ClearRunFailure();
    Make(c.project);
    // Asked before the command is routed, because routing flips the record that the check mark
    // follows.
    const CommandUpdate before = registry_.Update(c.command);
    EXPECT_EQ(before.enabled, c.enabled);
    EXPECT_FALSE(before.checked);
    // Route returns true for a disabled command too: the result tells that a handler took it, not
    // that a view opened.
    ASSERT_TRUE(registry_.Route({c.command, 0, 0}));
    // A disabled command sent all the same fails the run and opens nothing; the calculated
    // rows report opens in any state.
    const bool toggles = c.enabled || c.command == ID_VIEW_CALC_ROWS_REPORT;
    EXPECT_EQ(doc_->RunSession().Failed(), !toggles);
    if (c.kind < 0) continue;
    EXPECT_EQ(Open(c.kind), toggles);
    // Comparing the whole list also catches a view shown twice or a second view opened alongside.
    EXPECT_EQ(frame_->shownViews, toggles ? std::vector<int>{c.kind} : std::vector<int>{});
    // The check mark follows the open flag; the outlier and transactions reports check only
    // a visible window, which the fake frame never makes.
    const bool checksVisible = c.kind == 5 || c.kind == 30 || c.kind == 26;
    // Kind 26 belongs to the same group as 5 and 30: its record opens, yet no check mark is
    // expected.
    EXPECT_EQ(registry_.Update(c.command).checked, toggles && !checksVisible);
  }
}

TEST_F(ViewCommandsTest, AddGraphOpensTheNextGraphUntilFiveAreShown) {
  Make(Project::DataRead);
  doc_->Options().NumGraphs = 1;
  ASSERT_TRUE(registry_.Update(ID_VIEW_ADD_GRAPH).enabled);
  // The handler raises the count from 1 to 2 and sends the command of the graph with that number,
  // at offset 2 - 1 = 1 from the first graph. The graph itself would be opened by that second
  // command.
  registry_.Route({ID_VIEW_ADD_GRAPH, 0, 0});
  EXPECT_EQ(doc_->Options().NumGraphs, 2);
  EXPECT_EQ(sent_, std::vector<int>{ID_VIEW_GRAPH_1 + 1});
  doc_->Options().NumGraphs = 5;
  EXPECT_FALSE(registry_.Update(ID_VIEW_ADD_GRAPH).enabled);
}

// Asking for the state is enough to change it here: Update itself closes the record and hides the
// frame, without any Route. The three flags are set by hand to stand for a graph left open from
// before.
TEST_F(ViewCommandsTest, WithoutDataAGraphsEntryHidesItsFrameAndClosesIt) {
  Make(Project::Empty);
  CViewSlot& graph = *doc_->FindViewSlot(13);
  graph.open = graph.frameExists = graph.frameVisible = true;
  EXPECT_FALSE(registry_.Update(ID_VIEW_GRAPH_1 + 1).enabled);
  EXPECT_FALSE(graph.open);
  // The single call is a hide, so the frame is kept and not destroyed.
  EXPECT_EQ(frame->calls, std::vector<std::string>{"hide 13"});
}

TEST_F(ViewCommandsTest, AGraphWithChangedEventsClosesOnlyWhenTheChangesAreConfirmed) {
  Make(Project::DataRead);
  CViewSlot& graph = *doc_->FindViewSlot(1);
  graph.open = graph.frameExists = graph.frameVisible = true;
  frame->eventWindows = {1};
  // With kind 1 listed here the recorder answers the confirmation with Cancel; clearing the list
  // below turns the answer into consent.
  frame->cancelEvents = {1};
  registry_.Route({ID_VIEW_GRAPH_1, 0, 0});
  EXPECT_TRUE(graph.open) << "Cancel keeps the graph and its event window";
  EXPECT_EQ(frame->paneCalls, std::vector<std::string>{"confirm 1"});
  frame->cancelEvents.clear();
  registry_.Route({ID_VIEW_GRAPH_1, 0, 0});
  EXPECT_FALSE(graph.open);
  // paneCalls runs on across both commands: the first "confirm 1" is the cancelled attempt, and
  // the event window closes only after the second.
  EXPECT_EQ(frame->paneCalls, (std::vector<std::string>{"confirm 1", "confirm 1", "close events 1"}));
}

TEST_F(ViewCommandsTest, AnOpenOverrideViewSettlesItsEditsBeforeItCloses) {
  Make(Project::Forecast);
  doc_->Options().ManualOverride = 1;
  CViewSlot& view = *doc_->FindViewSlot(kViewKindOverride);
  view.open = view.frameExists = view.frameVisible = true;
  frame->overridePendingEdits = true;
  ASSERT_TRUE(registry_.Update(ID_VIEW_OVERRIDE).checked);
  registry_.Route({ID_VIEW_OVERRIDE, 0, 0});
  // The order counts: the question about the pending edits comes before they are reset, since a
  // reset first would leave nothing to ask about.
  EXPECT_EQ(frame->paneCalls, (std::vector<std::string>{"keep question", "reset edits"}));
  EXPECT_FALSE(view.open);
  EXPECT_EQ(frame->calls, std::vector<std::string>{"hide 3"});
}

TEST_F(ViewCommandsTest, TheErpOutputAsksForItsSettingsUntilEveryRoleIsMapped) {
  Make(Project::Forecast);
  // Guards the premise: with a complete mapping the command would have no reason to ask for the
  // settings.
  ASSERT_FALSE(doc_->ProjectSettings().EpicorSettings.IsMappingComplete());
  registry_.Route({ID_VIEW_EPICOR_OUTPUT, 0, 0});
  EXPECT_EQ(sent_, std::vector<int>{ID_EPICOR_OUTPUT_SETTINGS});
  EXPECT_FALSE(Open(ToInt(ViewKind::EpicorOutput)));
}

TEST_F(ViewCommandsTest, AThousandTogglesOfOneViewLeaveItAsItWas) {
  Make(Project::Forecast);
  // The view starts closed, so passes 1, 3, 5 and so on open it and the even ones close it. After
  // 1000 passes it is closed again and has been shown 500 times.
  for (int i = 0; i < 1000; ++i) registry_.Route({ID_VIEW_NUMERIC_OUTPUT, 0, 0});
  EXPECT_FALSE(Open(kViewKindNumericOutput));
  EXPECT_EQ(frame_->shownViews.size(), 500u);
  EXPECT_FALSE(doc_->RunSession().Failed());
}

TEST_F(ViewCommandsTest, TrackingSwitchesSetTheirOptionAndRedrawWithHintSeven) {
  Make(Project::Tracked);
  ReportOptions& tracking = doc_->Options().ReportSettings;
  // Starts on a value other than 11, so that the baseline command has something to change.
  tracking.TrackingVariable = 4;
  tracking.TrackStatsAnalSeries = 1;
  registry_.Route({ID_TRACKING_BASELINE, 0, 0});
  EXPECT_EQ(tracking.TrackingVariable, 11);
  // The three variables exclude one another: choosing the baseline leaves the other two entries
  // unchecked.
  EXPECT_TRUE(registry_.Update(ID_TRACKING_BASELINE).checked);
  EXPECT_FALSE(registry_.Update(ID_TRACKING_STATISTICAL).checked);
  EXPECT_FALSE(registry_.Update(ID_TRACKING_ADJUSTED).checked);
  registry_.Route({ID_TRACKING_PERCENT_ERROR, 0, 0});
  EXPECT_EQ(tracking.TrackingForm, 2);
  registry_.Route({ID_TRACKING_SERIES_ANALYSIS, 0, 0});
  // This switch flips its option, 1 to 0, whereas the baseline and percent error commands set a
  // fixed value.
  EXPECT_EQ(tracking.TrackStatsAnalSeries, 0);
  EXPECT_FALSE(registry_.Update(ID_TRACKING_SERIES_ANALYSIS).checked);
  registry_.Route({ID_TRACKING_NAMES, 0, 0});
  EXPECT_TRUE(registry_.Update(ID_TRACKING_NAMES).checked);
  // Four commands were routed, so four redraws are expected; the Update calls in between add none.
  EXPECT_EQ(frame->calls, std::vector<std::string>(4, "update -1/7"));
}

TEST_F(ViewCommandsTest, NumberDisplaySwitchesRedrawWithHintTwelve) {
  Make(Project::Forecast);
  doc_->Options().ShowThousands = 1;
  doc_->Options().ModelPrecision = 4;
  // Precision n belongs to the command at offset n - 1, so 4 is checked at offset 3 and not at
  // offset 2.
  EXPECT_TRUE(registry_.Update(ID_MODEL_PRECISION_FIRST + 3).checked) << "precision 4 checks 2834";
  EXPECT_FALSE(registry_.Update(ID_MODEL_PRECISION_FIRST + 2).checked);
  registry_.Route({ID_SHOW_THOUSANDS, 0, 0});
  EXPECT_FALSE(registry_.Update(ID_SHOW_THOUSANDS).checked);
  registry_.Route({ID_SHOW_THOUSANDS, 0, 0});
  EXPECT_EQ(doc_->Options().ShowThousands, 1) << "twice gives the first display again";
  registry_.Route({ID_MODEL_PRECISION_LAST, 0, 0});
  EXPECT_EQ(doc_->Options().ModelPrecision, 6);
  registry_.Route({ID_MODEL_PRECISION_FIRST, 0, 0});
  EXPECT_EQ(doc_->Options().ModelPrecision, 1);
  EXPECT_TRUE(registry_.Update(ID_MODEL_PRECISION_FIRST).checked);
  // One redraw for each of the four routed commands: thousands twice, then the last and the first
  // precision.
  EXPECT_EQ(frame->calls, std::vector<std::string>(4, "update -1/12"));
}

// The grid spacing commands: offered while snap-to-grid is on, the spacing in force checked;
// each sets its spacing and arranges the windows with it (a window filling a 1,200 x 600 area
// moves in from the border by half the spacing).
TEST_F(ViewCommandsTest, TheGridSpacingCommandsSetTheSpacingAndArrangeTheWindows) {
  Make(Project::Forecast);
  doc_->Options().SnapToGrid = 0;
  doc_->Options().GridBlocks = 15;
  doc_->Options().GridSpacing = 10;
  EXPECT_FALSE(registry_.Update(ID_GRID_SPACING_WIDE).enabled);
  EXPECT_EQ(registry_.Update(ID_GRID_SPACING_WIDE).reason, "Needs snap to grid on.");
  doc_->Options().SnapToGrid = 1;
  frame->mdiClientSize = std::make_pair(1200, 600);
  CViewSlot& slot = *doc_->FindViewSlot(8);
  // The window has to be open and visible to take part in the arranging.
  slot.open = slot.frameExists = slot.frameVisible = true;
  struct Case {
    int command;
    int spacing;
    int inset;
  };
  for (const Case c : {Case{ID_GRID_SPACING_WIDE, 20, 10}, Case{ID_GRID_SPACING_NONE, 0, 0},
                       Case{ID_GRID_SPACING_NORMAL, 10, 5}}) {
    SCOPED_TRACE(c.command);
    // The placement is reset on each pass, because the previous spacing has already moved the
    // window in from the border.
    WindowPlacement whole;
    whole.right = 1200;
    whole.bottom = 600;
    frame->placements[8] = whole;
    ASSERT_TRUE(registry_.Update(c.command).enabled);
    ASSERT_TRUE(registry_.Route({c.command, 0, 0}));
    EXPECT_EQ(doc_->Options().GridSpacing, c.spacing);
    EXPECT_TRUE(registry_.Update(c.command).checked);
    const WindowPlacement& placed = frame->placements[8];
    // Spacing 20 gives left and top 10, right 1190 and bottom 590; spacing 0 leaves the window at
    // the full area.
    EXPECT_EQ(placed.left, c.inset);
    EXPECT_EQ(placed.top, c.inset);
    EXPECT_EQ(placed.right, 1200 - c.inset);
    EXPECT_EQ(placed.bottom, 600 - c.inset);
  }
  // The loop ended on the normal spacing of 10, so the wide entry has lost its check mark.
  EXPECT_FALSE(registry_.Update(ID_GRID_SPACING_WIDE).checked);
}

// The default views (2662, which the load of a collaboration project without open views
// posts): the forecast report hidden, the override view and graph 1 shown, then tiled and
// arranged on the grid.
TEST_F(ViewCommandsTest, TheDefaultViewsAreTheOverrideViewAndTheFirstGraphTiled) {
  Make(Project::Empty);
  EXPECT_FALSE(registry_.Update(ID_SHOW_DEFAULT_VIEWS).enabled) << "no data yet";
  Make(Project::DataRead);
  CViewSlot& report = *doc_->FindViewSlot(kViewKindForecastReport);
  report.open = report.frameExists = report.frameVisible = true;
  report.zoomed = true;
  ASSERT_TRUE(registry_.Update(ID_SHOW_DEFAULT_VIEWS).enabled);
  // Drops what was recorded before the command, since the list survives both calls of Make.
  sent_.clear();
  ASSERT_TRUE(registry_.Route({ID_SHOW_DEFAULT_VIEWS, 0, 0}));
  EXPECT_FALSE(report.open);
  EXPECT_FALSE(report.zoomed);
  EXPECT_TRUE(doc_->FindViewSlot(3)->open);
  EXPECT_TRUE(doc_->FindViewSlot(1)->open);
  // Looks for an id anywhere in the list, so neither the order nor further commands matter.
  const auto sent = [this](int id) { return std::find(sent_.begin(), sent_.end(), id) != sent_.end(); };
  EXPECT_TRUE(sent(ID_WINDOW_TILE_HORZ));
  EXPECT_TRUE(sent(ID_ARRANGE_VIEWS));
}

TEST_F(ViewCommandsTest, PrintingGoesToTheForecastReportsWindowOnly) {
  Make(Project::Forecast);
  registry_.Route({ID_FILE_PRINT, 0, 0});
  EXPECT_TRUE(frame->paneCalls.empty()) << "no forecast report window: nothing happens";
  CViewSlot& report = *doc_->FindViewSlot(kViewKindForecastReport);
  report.open = report.frameExists = report.frameVisible = true;
  registry_.Route({ID_FILE_PRINT_PREVIEW, 0, 0});
  // The preview command is passed on with its own id to the window of kind 0, the forecast report.
  // The earlier print left no entry, as there was no window to take it.
  EXPECT_EQ(frame->paneCalls, std::vector<std::string>{"route 57609 to 0"});
  EXPECT_FALSE(doc_->RunSession().Failed());
}

TEST_F(ViewCommandsTest, ABatchRunCannotPrintAndFailsByName) {
  // Set before Make, so that the document is built for a batch run.
  RunAsBatch();
  Make(Project::Forecast);
  registry_.Route({ID_FILE_PRINT, 0, 0});
  EXPECT_TRUE(RunStopped());
  const auto& entries = doc_->Messages().Entries();
  // An empty list must stop the test here, as back() below needs an entry.
  ASSERT_FALSE(entries.empty());
  EXPECT_NE(entries.back().text.find("Print"), std::string::npos) << entries.back().text;
}

TEST_F(ViewCommandsTest, WithoutAMainWindowAutoArrangeTilesNothing) {
  RunAsBatch();
  Make(Project::Forecast);
  doc_->Options().AutoArrange = 1;
  registry_.Route({ID_VIEW_NUMERIC_OUTPUT, 0, 0});
  EXPECT_TRUE(Open(kViewKindNumericOutput));
  EXPECT_TRUE(sent_.empty()) << "no tile command for windows that do not exist";
  frame->mainWindow = true;
  // The view is open by now, so this second command closes it; with a main window present the
  // closing tiles too, and exactly one tile command is sent.
  registry_.Route({ID_VIEW_NUMERIC_OUTPUT, 0, 0});
  EXPECT_EQ(sent_, std::vector<int>{ID_WINDOW_TILE_HORZ});
  EXPECT_FALSE(RunStopped());
}

} // namespace
} // namespace vantrel::testing
