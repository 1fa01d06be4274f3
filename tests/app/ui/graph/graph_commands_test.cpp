// The graph view's commands over a real monthly forecast project (P1 flat at 10, forecast
// six months): their check marks and enabling per view kind, the series toggles and layouts,
// the alternative periodicity list and choice, the diagnostics curves and which of them
// refresh the layout selector, and the context menus built for each kind.
#include "app/ui/graph/graph_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/view_registry.h"
#include "app/ui/graph/graph_view_model.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/document/exports/flat_forecast_project.h"
#include "tests/app/ui/graph/recording_command_host.h"

namespace vantrel::testing {
namespace {

// Offers the periodicities that are no finer than the project's own, then the default with value
// -1. For 12 periods a year that gives 1, 2, 4, 6 and 12 plus the default, six entries in all.
TEST(GraphPeriodicity, AMonthlyProjectOffersTheCoarserChoicesAndTheDefault) {
  const std::vector<PeriodicityChoice> expected = {{"Annual(1)", 1},    {"Semi-annual(2)", 2},
                                                   {"Quarterly(4)", 4}, {"Bimonthly(6)", 6},
                                                   {"Monthly(12)", 12}, {"Default", -1}};
  EXPECT_EQ(AlternativePeriodicityChoices(12), expected);
  EXPECT_EQ(AlternativePeriodicityChoices(1).size(), 2u) << "annual and the default";
  EXPECT_EQ(AlternativePeriodicityChoices(52).size(), 9u) << "every choice";
  EXPECT_EQ(AlternativePeriodicityChoices(52)[5].text, "Semi-monthly(24)");
  // The first argument is the stored choice, the second the project's periodicity. A stored -1
  // means no alternative, so the list opens on the project's own 12.
  EXPECT_EQ(PreselectedPeriodicity(-1, 12), 12);
  EXPECT_EQ(PreselectedPeriodicity(4, 12), 4);
  EXPECT_EQ(PreselectedPeriodicity(52, 12), 12) << "finer than the project: its own";
  // The reverse direction of the preselection: picking 12 in a monthly project is kept as -1,
  // which preselects 12 again the next time, while 4 is kept as it is.
  EXPECT_EQ(StoredPeriodicity(12, 12), -1) << "the project's own periodicity clears the value";
  EXPECT_EQ(StoredPeriodicity(-1, 12), -1);
  EXPECT_EQ(StoredPeriodicity(4, 12), 4);
}

TEST(GraphHelpTopic, EachGraphKindHasTheTopicOfTheCommandThatOpensIt) {
  const std::vector<std::pair<int, int>> cases = {{kGraphKindWindow, 2906},
                                                  {kGraphKindWindow2, 2907},
                                                  {14, 2908},
                                                  {15, 2909},
                                                  {kGraphKindWindow5, 2910},
                                                  {kGraphKindDiagnostics, 2751},
                                                  {kGraphKindAccuracy, 2613}};
  for (const auto& [kind, topic] : cases) EXPECT_EQ(GraphHelpTopic(kind), topic) << "kind " << kind;
}

// Four view models of different kinds are bound to one document, so an option changed through one
// command is seen by all of them, while each view keeps its own series, item list and periodicity
// choice.
class GraphCommandsTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    FlatForecastProjectTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
    // checked here before the document is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // P1 becomes the active item; the tests later change its forecast and its periods per year and
    // expect the commands' enabling to follow.
    doc_->AssignActiveIndex(index_.at("P1"));
    for (CGraphViewModel* view : {&graph1_, &graph2_, &accuracy_, &diagnostics_}) view->Bind(doc_.get());
    frame_ = RecordedFrame(*doc_);
    ASSERT_NE(frame_, nullptr);
  }
  // The style sets count from 0, so graph window 1 uses set 0 and window 2 uses set 1. The option
  // panes are indexed by 1 and 2 for the same windows, so the two indexes must not be mixed up.
  // The reference leads into the document's own map.
  SeriesStyleMap& Styles(int set) { return doc_->Views().GraphComponents()[static_cast<std::size_t>(set)]; }
  GraphOptions& Options1() { return doc_->Options().GraphPanes[1]; }

  CGraphViewModel graph1_{kGraphKindWindow};
  CGraphViewModel graph2_{kGraphKindWindow2};
  CGraphViewModel accuracy_{kGraphKindAccuracy};
  CGraphViewModel diagnostics_{kGraphKindDiagnostics};
  RecordingCommandHost host_;
  RecordingFrame* frame_ = nullptr;
};

TEST_F(GraphCommandsTest, EnablingAndCheckMarksFollowTheViewKind) {
  Options1().GraphType = 0;
  // The option is stored in the negative: 0 means that zoom is on, which is why the zoom command
  // is expected to be checked for graph 1.
  Options1().GraphNoZoom = 0;
  // 38 is the stored value of the autocorrelation curve, so its command is the checked one among
  // the diagnostics commands.
  doc_->Options().AdvDiagsGraph = 38;
  struct Case {
    const CGraphViewModel* view;
    int command;
    bool enabled;
    bool checked;
  };
  // Enabled and checked are independent of each other. The autocorrelation command is checked even
  // for graph 1, because the mark follows the document's curve, but it is enabled only for the
  // diagnostics view. The time-series command is likewise checked but disabled for the accuracy
  // view.
  const std::vector<Case> cases = {
      {&graph1_, kCmdGraphTimeSeries, true, true},
      {&graph1_, kCmdGraphYearOverYear, true, false},
      {&graph1_, kCmdGraphZoom, true, true},
      {&graph1_, kCmdGraphExitMultiItem, false, false},
      {&graph1_, kCmdGraphPictureCopy, true, false},
      {&graph1_, kCmdGraphPictureSave, true, false},
      {&graph1_, kCmdDiagnosticsAcf, false, true},
      {&graph2_, kCmdGraphTimeSeries, true, true},
      {&accuracy_, kCmdGraphZoom, false, false},
      {&accuracy_, kCmdGraphTimeSeries, false, true},
      {&diagnostics_, kCmdGraphZoom, false, false},
      {&diagnostics_, kCmdDiagnosticsAcf, true, true},
      {&diagnostics_, kCmdDiagnosticsFittedErrors, true, false},
      {&diagnostics_, kCmdDiagnosticsCumulative, true, false},
      {&diagnostics_, kCmdGraphYearOverYear, false, false},
  };
  for (const Case& c : cases) {
    const CommandUpdate update = GraphCommandUpdate(*c.view, c.command);
    EXPECT_EQ(update.enabled, c.enabled) << "kind " << c.view->ViewKind() << " command " << c.command;
    EXPECT_EQ(update.checked, c.checked) << "kind " << c.view->ViewKind() << " command " << c.command;
    // The reason must be empty exactly when the command is enabled, so a disabled command without
    // an explanation fails here too.
    EXPECT_EQ(update.reason.empty(), c.enabled) << "a disabled command says why: " << c.command;
  }
  EXPECT_TRUE(GraphCommandUpdate(graph1_, kCmdGraphPictureCopy).enabled) << "the project has input data";
}

TEST_F(GraphCommandsTest, SeriesTogglesNeedTheirDataAndFlipTheDocumentsStyle) {
  // The view holds series styles of its own beside the document's; both start out equal so that
  // the command works from the same state the test reads.
  graph1_.Series() = Styles(0);
  // Makes sure that the history entry exists before the at() lookups below rely on it.
  ASSERT_TRUE(Styles(0).Contains(kGraphSeriesHistory, 0));
  const bool before = Styles(0).at({kGraphSeriesHistory, 0}).Display;
  EXPECT_EQ(GraphCommandUpdate(graph1_, kCmdGraphHistory).checked, before);
  EXPECT_TRUE(GraphCommandUpdate(graph1_, kCmdGraphHistory).enabled);
  EXPECT_TRUE(GraphCommandUpdate(graph1_, kCmdGraphForecast).enabled) << "P1's forecast can be adjusted";
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphHistory));
  EXPECT_EQ(Styles(0).at({kGraphSeriesHistory, 0}).Display, !before);
  EXPECT_EQ(host_.repaints, 1);
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 1) << "Redraw refreshes the layout selector";
  // Graph window 2 flips its own map.
  const bool second = Styles(1).at({kGraphSeriesHistory, 0}).Display;
  ASSERT_TRUE(RunGraphCommand(graph2_, host_, kCmdGraphHistory));
  EXPECT_EQ(Styles(1).at({kGraphSeriesHistory, 0}).Display, !second);
  EXPECT_EQ(Styles(0).at({kGraphSeriesHistory, 0}).Display, !before);

  // Showing the data only rules out toggling the history, and the reason has to be the text from
  // the string table, not just any text.
  Options1().ShowDataOnly = 1;
  EXPECT_FALSE(GraphCommandUpdate(graph1_, kCmdGraphHistory).enabled);
  EXPECT_EQ(GraphCommandUpdate(graph1_, kCmdGraphHistory).reason,
            platform::GetResourceString(platform::kIdsGraphDataOnlyShown));
  // Switched off again so that the next refusal can only be due to the several items shown.
  Options1().ShowDataOnly = 0;
  graph1_.MultiItems() = {index_.at("P1"), index_.at("P3")};
  EXPECT_FALSE(GraphCommandUpdate(graph1_, kCmdGraphFitted).enabled);
  EXPECT_TRUE(GraphCommandUpdate(graph1_, kCmdGraphExitMultiItem).enabled);
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphExitMultiItem));
  EXPECT_TRUE(graph1_.MultiItems().empty());
  // The forecast command was enabled above while P1 had its forecast. The multi-item graph has
  // been left by now, so the cleared forecast is what disables it.
  doc_->GetItem(index_.at("P1"))->ClearForecast();
  EXPECT_FALSE(GraphCommandUpdate(graph1_, kCmdGraphForecast).enabled) << "no forecast to adjust";
}

// The toggles that change what the comparison bar keeps per mode (history, forecast history,
// forecast, fitted, year over year, the zoom) hand graph 1's styles to it; the others do not.
TEST_F(GraphCommandsTest, TheTogglesTheComparisonBarKeepsAreHandedToIt) {
  graph1_.Series() = Styles(0);
  const std::vector<std::pair<int, bool>> cases = {
      {kCmdGraphHistory, true},     {kCmdGraphForecastHistory, true}, {kCmdGraphForecast, true},
      {kCmdGraphFitted, true},      {kCmdGraphYearOverYear, true},    {kCmdGraphZoom, true},
      {kCmdGraphConfidence, false}, {kCmdGraphTimeSeries, false},     {kCmdGraphGrid, false},
      {kCmdGraphAncestry, false},   {kCmdGraphDataOnly, false}};
  // The commands run in turn on the same view and document, so each one starts from the state its
  // predecessors left. The stores are therefore counted as a difference per command and not as a
  // total.
  for (const auto& [command, handed] : cases) {
    const int before = frame_->comparisonStyleStores;
    ASSERT_TRUE(RunGraphCommand(graph1_, host_, command)) << command;
    EXPECT_EQ(frame_->comparisonStyleStores - before, handed ? 1 : 0) << "command " << command;
  }
}

// A graph window opened on a project whose record keeps items shows them at once (items the
// project no longer has left out); leaving the multi-item graph empties the record too, so a
// saved project does not bring them back.
TEST_F(GraphCommandsTest, AGraphWindowTakesItsRecordsItemsAndLeavingForgetsThem) {
  // A reference into the project's settings, created if the slot is not there yet, so the last
  // checks see what the command did to the record itself.
  std::set<int>& kept = GetOrInsertViewSlot(doc_->ProjectSettings().views, kGraphKindWindow2).itemSet;
  // The record has to be filled before the view is bound, since binding is what takes the items
  // over. 9999 plays the item that the project no longer has.
  kept = {index_.at("P1"), index_.at("P3"), 9999};
  CGraphViewModel reopened{kGraphKindWindow2};
  reopened.Bind(doc_.get());
  // The record is an ordered set, so the items come back by ascending index, P1 before P3, and
  // 9999 is dropped.
  EXPECT_EQ(reopened.MultiItems(), (std::vector<int>{index_.at("P1"), index_.at("P3")}));
  EXPECT_TRUE(GraphCommandUpdate(reopened, kCmdGraphExitMultiItem).enabled);
  ASSERT_TRUE(RunGraphCommand(reopened, host_, kCmdGraphExitMultiItem));
  EXPECT_TRUE(reopened.MultiItems().empty());
  EXPECT_TRUE(kept.empty());
  EXPECT_TRUE(graph1_.MultiItems().empty()) << "graph 1 keeps no items";
}

TEST_F(GraphCommandsTest, LayoutsSwitchTheGraphTypeAndYearOverYearNeedsSeasons) {
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphYearOverYear));
  EXPECT_EQ(Options1().GraphType, 1);
  EXPECT_TRUE(GraphCommandUpdate(graph1_, kCmdGraphYearOverYear).checked);
  // Only the enabling is checked here; the zoom option itself is not touched by the change of
  // layout.
  EXPECT_FALSE(GraphCommandUpdate(graph1_, kCmdGraphZoom).enabled) << "zoom only in the time-series layout";
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphTimeSeries));
  EXPECT_EQ(Options1().GraphType, 0);
  // The event window is opened and closed again around a single check, so that the periods per
  // year are the only obstacle in the check after it.
  graph1_.SetEventWindowOpen(true);
  EXPECT_FALSE(GraphCommandUpdate(graph1_, kCmdGraphYearOverYear).enabled)
      << "graph 1's event window is open";
  graph1_.SetEventWindowOpen(false);
  // With a single period a year there are no seasons to lay over each other, so the layout is
  // refused.
  doc_->GetItem(index_.at("P1"))->nPpy = 1;
  EXPECT_FALSE(GraphCommandUpdate(graph1_, kCmdGraphYearOverYear).enabled) << "one period per year";
  // The starting value is read first because the command flips it: 0 becomes 1, and any other
  // value becomes 0.
  const int zoom = Options1().GraphNoZoom;
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphZoom));
  EXPECT_EQ(Options1().GraphNoZoom, zoom != 0 ? 0 : 1);
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphGrid));
  // Besides setting its option, this command must leave the history series displayed, as that is
  // the data being shown.
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphDataOnly));
  EXPECT_EQ(Options1().ShowDataOnly, 1);
  EXPECT_TRUE(Styles(0).at({kGraphSeriesHistory, 0}).Display) << "data only shows the history";
  // False tells the caller that the command was not handled here, which differs from a handled
  // command that changes nothing.
  EXPECT_FALSE(RunGraphCommand(graph1_, host_, kCmdGraphFormat)) << "the format sheet is not one of these";
}

TEST_F(GraphCommandsTest, DiagnosticsCurvesSetTheGraphAndTheFirstTwoRefreshTheLayoutSelector) {
  // Each row holds the command, the curve number it stores and the number of layout selector
  // refreshes it causes. The curve numbers do not follow the order of the rows: autocorrelation is
  // 38 and error autocorrelation is 37.
  const std::vector<std::tuple<int, int, int>> cases = {{kCmdDiagnosticsFittedErrors, 36, 1},
                                                        {kCmdDiagnosticsAcf, 38, 1},
                                                        {kCmdDiagnosticsErrorAcf, 37, 0},
                                                        {kCmdDiagnosticsPacf, 39, 0},
                                                        {kCmdDiagnosticsCumulative, 40, 0}};
  for (const auto& [command, graph, refreshes] : cases) {
    // Both counters keep growing through the loop, so each command is measured against its own
    // starting values. Every curve repaints once, but only the first two rows also refresh the
    // selector.
    const int before = frame_->layoutSelectorRefreshes;
    const int repaints = host_.repaints;
    ASSERT_TRUE(RunGraphCommand(diagnostics_, host_, command));
    EXPECT_EQ(doc_->Options().AdvDiagsGraph, graph);
    EXPECT_EQ(host_.repaints, repaints + 1);
    EXPECT_TRUE(GraphCommandUpdate(diagnostics_, command).checked);
    EXPECT_EQ(frame_->layoutSelectorRefreshes - before, refreshes) << command;
  }
}

TEST_F(GraphCommandsTest, TheAlternativePeriodicityIsChosenFromTheListAndTheProjectsOwnClearsIt) {
  // The recording host gives this value as the user's choice and notes the title, the choices and
  // the preselection it was asked with.
  host_.answer = 4;
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphAlternativePeriodicity));
  EXPECT_EQ(host_.asked, "Select Alternative PPY");
  EXPECT_EQ(host_.choices.size(), 6u);
  // Nothing has been chosen yet, so the project's own 12 is preselected.
  EXPECT_EQ(host_.preselect, 12);
  EXPECT_EQ(graph1_.SeriesState().alternativePeriodsPerYear, 4);
  // The second prompt opens on the 4 chosen before; answering with the project's own 12 then
  // clears the choice back to -1.
  host_.answer = 12;
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphAlternativePeriodicity));
  EXPECT_EQ(host_.preselect, 4);
  EXPECT_EQ(graph1_.SeriesState().alternativePeriodsPerYear, -1);
  // An empty answer stands for Cancel. The command still counts as handled and returns true, but
  // it must not repaint.
  host_.answer.reset();
  const int repaints = host_.repaints;
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphAlternativePeriodicity));
  EXPECT_EQ(host_.repaints, repaints) << "Cancel changes nothing";
}

TEST_F(GraphCommandsTest, ContextMenusPerKind) {
  // Lists the top-level command ids in order. Separators come out as 0, so the comparisons below
  // also pin down where the groups are divided.
  const auto commands = [](const ui::MenuModel& menu) {
    std::vector<int> ids;
    for (const ui::MenuEntry& entry : menu.Entries()) ids.push_back(entry.command);
    return ids;
  };
  // Yields a default entry when the command is missing, so the full id lists are compared first to
  // establish that the entries looked up are there.
  const auto entry = [](const ui::MenuModel& menu, int command) {
    for (const ui::MenuEntry& e : menu.Entries())
      if (e.command == command) return e;
    return ui::MenuEntry{};
  };
  Options1().GraphType = 0;
  // The flag stands for the debug entries and the empty last argument for a click without event
  // codes.
  const std::optional<ui::MenuModel> first = BuildGraphContextMenu(graph1_, false, {});
  ASSERT_TRUE(first);
  // Without event codes for the click, one entry stands for their sub-menu.
  const std::vector<int> graphMenu = {2911, 0,    2164, 2165, 3084, 0,    2184, 0,    2177, 3277,
                                      2174, 2172, 2173, 0,    2166, 2856, 0,    2162, 2167};
  EXPECT_EQ(commands(*first), graphMenu);
  EXPECT_TRUE(entry(*first, kCmdGraphTimeSeries).checked);
  EXPECT_FALSE(entry(*first, kCmdGraphYearOverYear).checked);
  EXPECT_TRUE(entry(*first, kCmdGraphPictureSave).enabled) << "the project has input data";
  // Without codes for the click, the single entry is only a greyed placeholder for the sub-menu.
  EXPECT_FALSE(entry(*first, kCmdGraphNoEventCodes).enabled);
  EXPECT_EQ(entry(*first, kCmdGraphNoEventCodes).text, "Event Code");
  EXPECT_FALSE(entry(*first, kCmdGraphExitMultiItem).enabled);

  // Pane 2 belongs to graph window 2. The time-series layout is set explicitly because it decides
  // whether the event window entry is offered.
  doc_->Options().GraphPanes[2].GraphType = 0;
  const std::optional<ui::MenuModel> second = BuildGraphContextMenu(graph2_, true, {});
  ASSERT_TRUE(second);
  // Compared with graph 1, entry 2166 and the separator before it are gone, so 2856 directly
  // follows 2173; the debug flag appends a separator and 3346.
  const std::vector<int> withoutEvents = {2911, 0,    2164, 2165, 3084, 0,    2184, 0, 2177, 3277,
                                          2174, 2172, 2173, 2856, 0,    2162, 2167, 0, 3346};
  EXPECT_EQ(commands(*second), withoutEvents) << "no event window in graph 2's time series; debug adds 3346";
  EXPECT_EQ(second->Entries().back().text, "Alternate PPY");
  // The same view in the year-over-year layout must offer the entry again; the search returns -1
  // for a command that is not in the menu.
  doc_->Options().GraphPanes[2].GraphType = 1;
  EXPECT_NE(ui::FindMenuItemPosition(*BuildGraphContextMenu(graph2_, false, {}), kCmdGraphEventWindow), -1)
      << "year over year keeps it";

  // 37 is the error autocorrelation curve, so its entry has to be the checked one in the menu
  // built next.
  doc_->Options().AdvDiagsGraph = 37;
  const std::optional<ui::MenuModel> diagnostics = BuildGraphContextMenu(diagnostics_, false, {});
  ASSERT_TRUE(diagnostics);
  EXPECT_EQ(commands(*diagnostics), (std::vector<int>{2780, 0, 2781, 2782, 2783, 2784, 2785, 0, 2162, 2167}));
  EXPECT_TRUE(entry(*diagnostics, kCmdDiagnosticsErrorAcf).checked);
  EXPECT_FALSE(entry(*diagnostics, kCmdDiagnosticsAcf).checked);
  EXPECT_TRUE(entry(*diagnostics, kCmdDiagnosticsSettings).enabled) << "left to the settings dialog's rule";
  // The builder returns an optional, so this checks only that the accuracy view has a menu, not
  // what it contains.
  EXPECT_TRUE(BuildGraphContextMenu(accuracy_, false, {})) << "the plan-versus-actual menu";
}

} // namespace
} // namespace vantrel::testing
