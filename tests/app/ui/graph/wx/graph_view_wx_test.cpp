// Graph 1 in the real main window on the example project: the command opens it filling the
// window area with the active item's history and forecast drawn, the picture is not blank,
// the view scrolls when the history is longer than the window, follows a change of item,
// hides on close and comes back with the same state; an invalidation of the graph views
// reaches the diagnostics graph too.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/views/view_command_ids.h"
#include "app/ui/graph/graph_commands.h"
#include "app/ui/graph/graph_painter.h"
#include "app/ui/graph/graph_series.h"
#include "app/ui/graph/wx/diagnostics_settings_view.h"
#include "app/ui/graph/wx/graph_settings_sheet.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/shell/help_topics.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "app/ui/windows/wx/child_frame.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// The number of distinct colours in the picture.
int Colours(const wxImage& image) {
  std::set<unsigned long> colours;
  for (int y = 0; y < image.GetHeight(); y += 3)
    for (int x = 0; x < image.GetWidth(); x += 3)
      colours.insert((static_cast<unsigned long>(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) |
                     image.GetBlue(x, y));
  return static_cast<int>(colours.size());
}

class GraphWindowTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override {
    OpenProjectTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(driver_->SelectItem({"North", "P1"}).ok);
    ASSERT_TRUE(driver_->WaitIdle());
  }
  CGraphView* OpenGraph1() {
    const DriveResult opened = driver_->Command(ID_VIEW_GRAPH_1);
    EXPECT_TRUE(opened.ok) << opened.reason;
    driver_->WaitIdle();
    CGraphView* view = Frame().GraphView(1);
    if (view != nullptr) {
      view->Update();
      driver_->WaitIdle();
    }
    return view;
  }
};

TEST_F(GraphWindowTest, Graph1DrawsTheActiveItemAndHidesOnClose) {
  CGraphView* view = OpenGraph1();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(driver_->ViewShown(1));
  const wxBitmap picture = view->RenderBitmap();
  const CGraphViewModel& model = view->Model();
  ASSERT_TRUE(model.CanShowGraph());
  ASSERT_TRUE(model.Series().Contains(kGraphSeriesHistory, 0));
  EXPECT_EQ(model.Series().at({kGraphSeriesHistory, 0}).Values.size(), 36u);
  ASSERT_TRUE(model.Series().Contains(kGraphSeriesForecast, 0));
  EXPECT_FALSE(model.Series().at({kGraphSeriesForecast, 0}).Values.empty());
  const nlohmann::json dump = driver_->Dump();
  bool dumped = false;
  for (const auto& entry : dump["views"])
    if (entry["kind"] == 1 && entry.contains("graph")) dumped = entry["graph"]["subtitle"] == "P1";
  EXPECT_TRUE(dumped) << dump["views"].dump();

  EXPECT_GT(Colours(picture.ConvertToImage()), 3) << "the picture is not blank";
  EXPECT_TRUE(picture.SaveFile(
      wxString::FromUTF8(desktop_test::ArtifactFile("GraphWindowTest.Graph1").string()), wxBITMAP_TYPE_PNG));
  const DriveResult shot = driver_->Screenshot(Frame(), desktop_test::ArtifactFile("GraphWindowTest.Screen"));
  EXPECT_TRUE(shot.ok) << shot.reason;

  // Closing hides the window; the command brings back the same view with its state.
  view->Model().SetMarkedPeriod(12345);
  ASSERT_TRUE(driver_->CloseView(1).ok);
  driver_->WaitIdle();
  EXPECT_FALSE(driver_->ViewShown(1));
  EXPECT_EQ(Frame().GraphView(1), view) << "hidden, not destroyed";
  OpenGraph1();
  EXPECT_TRUE(driver_->ViewShown(1));
  EXPECT_EQ(Frame().GraphView(1), view);
}

// At the frame's default size and a larger one, graph 1 fills the window area with the
// item's picture: the main title is the graph's own title option (none is set) and the
// generated subtitle names the item.
// F1 over a graph (the view or its scroll bar) shows the topic of the command that opens it.
TEST_F(GraphWindowTest, F1OverAGraphShowsTheGraphWindowsTopic) {
  if (!Ready()) return;
  CGraphView* view = OpenGraph1();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Frame().HelpIdOf(view), 2906);
  EXPECT_EQ(Frame().HelpIdOf(&view->ScrollBar()), 2906);
  EXPECT_EQ(Frame().HelpIdOf(nullptr), kHelpFinderTopic);
}

// The diagnostics settings' Help button and F1 ask for the dialog's topic; the settings
// sheet's Help asks for the topic of the page on top.
TEST_F(GraphWindowTest, TheSettingsWindowsHelpAsksForTheirTopics) {
  if (!Ready()) return;
  std::vector<int> asked;
  WxDiagnosticsSettingsDlg dialog(&Frame(), *Frame().Document(), [&asked](int id) { asked.push_back(id); });
  wxWindow* help = dialog.FindWindow(wxID_HELP);
  ASSERT_NE(help, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
  click.SetEventObject(help);
  help->ProcessWindowEvent(click);
  wxKeyEvent f1(wxEVT_CHAR_HOOK);
  f1.m_keyCode = WXK_F1;
  dialog.ProcessWindowEvent(f1);
  EXPECT_EQ(asked, (std::vector<int>{213, 213}));
  EXPECT_EQ(GraphSheetPageHelpId(0), 152) << "the layout page";
  EXPECT_EQ(GraphSheetPageHelpId(1), 153) << "the components page";
  EXPECT_EQ(GraphSheetPageHelpId(2), 154) << "the items page";
}

TEST_F(GraphWindowTest, Graph1AtBothFrameSizesTitlesTheItemInItsSubtitle) {
  const desktop_test::DefaultFrameSizeAtEnd restore;
  for (const auto& [size, name] : desktop_test::kFrameSizes) {
    Frame().SetSize(size);
    ASSERT_TRUE(driver_->WaitIdle());
    // The graph's command shows a hidden graph and hides a shown one.
    CGraphView* view = driver_->ViewShown(1) ? Frame().GraphView(1) : OpenGraph1();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(driver_->ViewShown(1)) << name;
    view->RenderBitmap();
    ASSERT_TRUE(view->Model().CanShowGraph()) << name;
    ASSERT_TRUE(view->Model().GetGraphOptions().GraphTitle.empty());
    const nlohmann::json dump = driver_->Dump();
    bool dumped = false;
    for (const auto& entry : dump["views"]) {
      if (entry["kind"] != 1 || !entry.contains("graph")) continue;
      dumped = true;
      EXPECT_EQ(entry["graph"]["title"], "") << name;
      EXPECT_EQ(entry["graph"]["subtitle"], "P1") << name;
    }
    EXPECT_TRUE(dumped) << name;
    const DriveResult shot =
        driver_->Screenshot(Frame(), desktop_test::ArtifactFile("GraphWindowTest.Screen." + name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }
}

TEST_F(GraphWindowTest, TheViewScrollsLongHistoriesAndFollowsTheActiveItem) {
  GraphOptions& options = Doc().Options().GraphPanes[1];
  options.GraphNoZoom = 0;
  options.PeriodsToDisplay = 36;
  CGraphView* view = OpenGraph1();
  ASSERT_NE(view, nullptr);
  view->RenderBitmap();
  EXPECT_FALSE(view->Model().NeedsScrolling()) << "36 history periods fit into 36";
  options.PeriodsToDisplay = 24;
  view->OnDocumentUpdate(0);
  view->RenderBitmap();
  EXPECT_TRUE(view->Model().NeedsScrolling());
  EXPECT_TRUE(view->ScrollBar().IsShown());
  EXPECT_EQ(view->Model().ScrollPosition(), kScrollMax) << "the latest periods first";
  const int last = view->Model().Layout().lastPeriod;
  // A resize keeps the scroll position.
  driver_->ViewWindow(1)->SetSize(wxSize(500, 300));
  driver_->WaitIdle();
  view->RenderBitmap();
  EXPECT_EQ(view->Model().ScrollPosition(), kScrollMax);
  EXPECT_EQ(view->Model().Layout().lastPeriod, last);

  ASSERT_TRUE(driver_->SelectItem({"South", "P3"}).ok);
  driver_->WaitIdle();
  view->RenderBitmap();
  EXPECT_EQ(BuildDefaultTitle(view->Model()), "P3") << "the view follows the active item";
  options.GraphNoZoom = 1;
}

// The history as graph 1 last worked its series out: shown or not.
bool HistoryShown(const CGraphViewModel& model) {
  return model.Series().Contains(kGraphSeriesHistory, 0) &&
         model.Series().at({kGraphSeriesHistory, 0}).Display;
}

// A graph draws a change at the toolkit's next paint, which may come after the program is at
// rest: the driver waits for that paint before it reads what the graph shows and how its
// commands stand.
TEST_F(GraphWindowTest, TheDriverWaitsUntilAGraphHasPaintedItsLastChange) {
  CGraphView* view = OpenGraph1();
  ASSERT_NE(view, nullptr);
  // The newly opened graph works its series out at its first paint, too.
  driver_->AwaitGraphPaints(std::chrono::seconds(10));
  ASSERT_TRUE(HistoryShown(view->Model()));
  for (const bool shown : {false, true}) {
    ASSERT_TRUE(view->RunCommand(kCmdGraphHistory));
    EXPECT_TRUE(view->Model().AwaitsRecompute()) << "the change waits for the next paint";
    driver_->AwaitGraphPaints(std::chrono::seconds(10));
    EXPECT_FALSE(view->Model().AwaitsRecompute());
    EXPECT_EQ(HistoryShown(view->Model()), shown);
    EXPECT_EQ(driver_->CommandState(kCmdGraphHistory).checked, shown) << "the menu's check follows the paint";
  }
}

// Graph 1 on the project the bundled batch example makes: four years of monthly history
// and a twelve-month forecast for the first product.
class GraphWindowBatchExampleTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override { OpenBatchExample(true); }
  // The project forecast unless it already is, and its first product the active item.
  void ForecastAndSelectTheFirstProduct() {
    if (Doc().GetProjectState() < kStateForecastMade) {
      Frame().RouteCommand(ID_DATA_FORECAST);
      ASSERT_TRUE(driver_->WaitIdle());
    }
    const int first = ItemByPath("R1 > C1 > P0001");
    ASSERT_GE(first, 0);
    Frame().SelectItem(first);
    ASSERT_TRUE(driver_->WaitIdle());
  }
};

TEST_F(GraphWindowBatchExampleTest, Graph1OfTheFirstProductShowsItsHistoryAndForecast) {
  ASSERT_NO_FATAL_FAILURE(ForecastAndSelectTheFirstProduct());
  ASSERT_TRUE(driver_->Command(ID_VIEW_GRAPH_1).ok);
  driver_->WaitIdle();
  CGraphView* view = Frame().GraphView(1);
  ASSERT_NE(view, nullptr);
  const wxBitmap picture = view->RenderBitmap();
  const CGraphViewModel& model = view->Model();
  ASSERT_TRUE(model.Series().Contains(kGraphSeriesHistory, 0));
  EXPECT_EQ(model.Series().at({kGraphSeriesHistory, 0}).Values.size(), 48u) << "four years of months";
  ASSERT_TRUE(model.Series().Contains(kGraphSeriesForecast, 0));
  EXPECT_EQ(model.Series().at({kGraphSeriesForecast, 0}).Values.size(), 12u) << "a year of forecast";
  EXPECT_EQ(BuildDefaultTitle(model), "P0001");
  EXPECT_GT(Colours(picture.ConvertToImage()), 3) << "the picture is not blank";
  EXPECT_TRUE(picture.SaveFile(
      wxString::FromUTF8(desktop_test::ArtifactFile("GraphWindowTest.BatchExampleGraph1").string()),
      wxBITMAP_TYPE_PNG));

  ASSERT_TRUE(driver_->CloseView(1).ok);
  driver_->WaitIdle();
  EXPECT_FALSE(driver_->ViewShown(1));
  ASSERT_TRUE(driver_->Command(ID_VIEW_GRAPH_1).ok);
  driver_->WaitIdle();
  EXPECT_TRUE(driver_->ViewShown(1));
  EXPECT_EQ(Frame().GraphView(1), view) << "the same view comes back";
}

// A change that asks the graph views to recompute reaches every view the graph window draws,
// the diagnostics graph among them: the view repaints with the figures the document now
// asks for, not the ones it drew before.
TEST_F(GraphWindowBatchExampleTest, TheDiagnosticsGraphRecomputesWhenTheGraphViewsAreInvalidated) {
  ASSERT_NO_FATAL_FAILURE(ForecastAndSelectTheFirstProduct());
  Doc().Options().AdvDiagsGraph = kGraphSeriesFittedErrors;
  const DriveResult opened = driver_->Command(ID_VIEW_DIAGNOSTICS_GRAPH);
  ASSERT_TRUE(opened.ok) << opened.reason;
  driver_->WaitIdle();
  CGraphView* view = Frame().GraphView(kGraphKindDiagnostics);
  ASSERT_NE(view, nullptr) << "the diagnostics graph is drawn by a graph view";
  // The test paints into a bitmap: a window on the shared display may be covered by another
  // test's window and then gets no paint of its own.
  view->RenderBitmap();
  ASSERT_TRUE(view->Model().Series().Contains(kGraphSeriesFittedErrors, 0));

  // The document now asks for the cumulative history; nothing but the invalidation tells the
  // view to compute its series again at the next paint.
  Doc().Options().AdvDiagsGraph = kGraphSeriesCumulativeHistory;
  Frame().InvalidateGraphViews();
  view->RenderBitmap();
  EXPECT_TRUE(view->Model().Series().Contains(kGraphSeriesCumulativeHistory, 0))
      << "the diagnostics graph repainted with the new figures";
  EXPECT_FALSE(view->Model().Series().Contains(kGraphSeriesFittedErrors, 0));
}

} // namespace
} // namespace vantrel::ui
