// Where the view windows go on the real main window: a project saved in a larger window and
// opened in a smaller one, the window menu's arrangements, the view buttons' pressed state,
// a view brought forward over a zoomed one, the main window's remembered size, and a saved
// view whose window is not built.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/project_file/open_views_section.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_slot_rules.h"
#include "app/ui/shell/window_area_views.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_script_runner.h"
#include "app/ui/windows/wx/child_frame.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui::desktop_test {
namespace {

namespace fs = std::filesystem;

constexpr int kForecastReport = kViewKindForecastReport;
constexpr int kGraph1 = 1;
constexpr int kOverrideView = 3;
constexpr int kViewOverride = 2608;
constexpr int kAutoArrange = 2918;
constexpr int kTileVertically = 2920;
constexpr int kSplitArrange = 2921;

struct DumpedRect {
  int x = 0, y = 0, w = 0, h = 0;
};

DumpedRect RectOf(const nlohmann::json& rect) {
  return {rect.at("x").get<int>(), rect.at("y").get<int>(), rect.at("w").get<int>(), rect.at("h").get<int>()};
}

// Every shown view of the dump lies inside its window area with at least the smallest size.
void ExpectEveryShownViewInsideTheArea(const nlohmann::json& dump) {
  const DumpedRect area = RectOf(dump.at("windowArea"));
  int shown = 0;
  for (const nlohmann::json& view : dump.at("views")) {
    if (!view.at("shown").get<bool>()) continue;
    ++shown;
    const DumpedRect r = RectOf(view.at("rect"));
    SCOPED_TRACE("view " + view.at("kind").dump() + " " + view.at("rect").dump() + " in " +
                 dump.at("windowArea").dump());
    EXPECT_GE(r.w, kMinimumWindowWidth);
    EXPECT_GE(r.h, kMinimumWindowHeight);
    EXPECT_GE(r.x, area.x);
    EXPECT_GE(r.y, area.y);
    EXPECT_LE(r.x + r.w, area.x + area.w);
    EXPECT_LE(r.y + r.h, area.y + area.h);
  }
  EXPECT_GT(shown, 0) << "no view is shown";
}

class ViewPlacementTest : public OpenProjectTest {
 protected:
  // Each test opens the project itself.
  ViewPlacementTest() : OpenProjectTest(SetUpOpens::kNothing) {}
  void TearDown() override {
    OpenProjectTest::TearDown();
    Frame().SetSize(1200, 800);
    if (driver_) driver_->WaitIdle();
  }
  void ShowView(int command) {
    if (!driver_->ViewShown(GetViewKindOfCommand(command))) {
      ASSERT_TRUE(driver_->Command(command).ok) << command;
    }
  }
  void Resize(int width, int height) {
    if (!NotReadyReason().empty()) GTEST_SKIP() << NotReadyReason();
    if (!driver_) driver_ = std::make_unique<UiDriver>(Frame());
    Frame().SetSize(width, height);
    driver_->Pump(std::chrono::milliseconds(300));
    ASSERT_TRUE(driver_->WaitIdle());
  }
  void Screenshot(const std::string& name) {
    const DriveResult shot = driver_->Screenshot(Frame(), ArtifactFile(name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }
};

// Saved at 1600 x 1000 with the report at the area's right edge and the graph at its
// bottom-right corner, the project opens in the default 1200 x 800 window: the views are
// brought into the smaller area, none with a size below the smallest window's.
TEST_F(ViewPlacementTest, AProjectSavedInALargerWindowOpensWithEveryViewInsideTheSmallerArea) {
  const fs::path project = SavableExampleCopy("larger_window");
  ASSERT_NO_FATAL_FAILURE(Resize(1600, 1000));
  ASSERT_NO_FATAL_FAILURE(OpenProject(project));
  if (!Ready()) return;
  Doc().Options().SnapToGrid = 0; // the places are the test's, not the grid's
  ASSERT_NO_FATAL_FAILURE(ShowView(ID_VIEW_FORECAST_REPORT));
  ASSERT_NO_FATAL_FAILURE(ShowView(ID_VIEW_GRAPH_1));
  const app::Rect large = Frame().Area().Model().ZoomedRect();
  ASSERT_GT(large.Width(), 1100);
  WindowPlacement report;
  report.showCmd = kShowNormalWindow;
  report.left = large.right - 130;
  report.top = 10;
  report.right = large.right;
  report.bottom = 400;
  WindowPlacement graph = report;
  graph.left = large.right - 500;
  graph.top = large.bottom - 300;
  graph.bottom = large.bottom;
  Frame().SetViewPlacement(kForecastReport, report);
  Frame().SetViewPlacement(kGraph1, graph);
  SaveViewPlacements(Doc());
  ASSERT_TRUE(driver_->Command(ID_FILE_SAVE).ok);
  ASSERT_FALSE(Doc().IsModified()) << "the project was saved";
  ASSERT_TRUE(Frame().CloseProject());
  ASSERT_TRUE(driver_->WaitIdle());

  ASSERT_NO_FATAL_FAILURE(Resize(1200, 800));
  ASSERT_NO_FATAL_FAILURE(OpenProject(project));
  if (!Ready()) return;
  const nlohmann::json dump = driver_->Dump();
  EXPECT_EQ(dump.at("frame").at("w").get<int>(), 1200);
  ExpectEveryShownViewInsideTheArea(dump);
  Screenshot("ViewPlacementTest.ALargerWindowsProjectInTheDefaultWindow");
  EXPECT_TRUE(driver_->ViewShown(kForecastReport));
  EXPECT_TRUE(driver_->ViewShown(kGraph1));
}

// A project saved with the override file view open (a kind whose window is not built)
// reopens without a window for it, the report shown as before; the project still lists the
// view open at its place, so the next save keeps it.
TEST_F(ViewPlacementTest, AReopenedProjectOpensNoEmptyWindowForAViewWhoseWindowIsNotBuilt) {
  const int unbuiltKind = ToInt(ViewKind::OverrideFile);
  ASSERT_FALSE(WindowAreaShowsViewKind(unbuiltKind));
  const fs::path project = SavableExampleCopy("view_without_window");
  ASSERT_NO_FATAL_FAILURE(OpenProject(project));
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowView(ID_VIEW_FORECAST_REPORT));
  // Another build's session left the view open at its place.
  const WindowPlacement place{
      .showCmd = kShowNormalWindow, .left = 40, .top = 30, .right = 640, .bottom = 330};
  CViewSlot& slot = GetOrInsertViewSlot(Doc().ProjectSettings().views, unbuiltKind);
  slot.open = true;
  slot.placement = place;
  slot.placementValid = true;
  ASSERT_TRUE(driver_->Command(ID_FILE_SAVE).ok);
  ASSERT_FALSE(Doc().IsModified()) << "the project was saved";
  ASSERT_TRUE(Frame().CloseProject());
  ASSERT_TRUE(driver_->WaitIdle());

  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_NO_FATAL_FAILURE(OpenProject(project));
    if (!Ready()) return;
    EXPECT_FALSE(Frame().ViewWindows().contains(unbuiltKind)) << "no window for the view";
    EXPECT_EQ(driver_->ViewWindow(unbuiltKind), nullptr);
    EXPECT_TRUE(driver_->ViewShown(kForecastReport));
    const nlohmann::json dump = driver_->Dump();
    for (const nlohmann::json& view : dump.at("views"))
      EXPECT_NE(view.at("kind").get<int>(), unbuiltKind) << view.dump();
    bool listed = false;
    for (const OpenViewEntry& view : project_file::CollectProjectOpenViews(Doc()))
      if (view.kind == unbuiltKind)
        listed = view.placement && view.placement->left == place.left && view.placement->top == place.top &&
                 view.placement->right == place.right && view.placement->bottom == place.bottom;
    EXPECT_TRUE(listed) << "the project lists the view open at its place";
    if (opening == 1) Screenshot("ViewPlacementTest.ReopenedWithAViewWhoseWindowIsNotBuilt");
    // Saved again as it opened, it opens so again.
    Doc().SetModified(true);
    ASSERT_TRUE(driver_->Command(ID_FILE_SAVE).ok);
    ASSERT_TRUE(Frame().CloseProject());
    ASSERT_TRUE(driver_->WaitIdle());
  }
}

// The window shrinks while a view sits at its right edge: the arrangement brings it back
// with at least the smallest size (the grid's snap alone would leave it 7 pixels short of
// nothing), with the grid on as the project has it.
TEST_F(ViewPlacementTest, ShrinkingTheWindowLeavesNoViewSmallerThanTheSmallestWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenProject(ExampleProject()));
  if (!Ready()) return;
  Doc().Options().SnapToGrid = 0;
  ASSERT_NO_FATAL_FAILURE(ShowView(ID_VIEW_FORECAST_REPORT));
  ASSERT_NO_FATAL_FAILURE(Resize(1600, 1000));
  const app::Rect large = Frame().Area().Model().ZoomedRect();
  WindowPlacement placement;
  placement.showCmd = kShowNormalWindow;
  placement.left = large.right - 150;
  placement.top = 20;
  placement.right = large.right;
  placement.bottom = 300;
  Frame().SetViewPlacement(kForecastReport, placement);
  Doc().Options().SnapToGrid = 1;
  ASSERT_NO_FATAL_FAILURE(Resize(1200, 800));
  ExpectEveryShownViewInsideTheArea(driver_->Dump());
  Screenshot("ViewPlacementTest.AViewAtTheRightEdgeAfterTheWindowShrank");
}

TEST_F(ViewPlacementTest, TheWindowMenuTilesAndSplitsTheViewsAndRemembersTheChoice) {
  ASSERT_NO_FATAL_FAILURE(OpenProject(ExampleProject()));
  if (!Ready()) return;
  // Without a shown view there is nothing to arrange, and the entries say so.
  for (const auto& [kind, id] : Frame().ViewWindows())
    if (driver_->ViewShown(kind)) {
      ASSERT_TRUE(driver_->CloseView(kind).ok) << kind;
    }
  for (const int command : {kAutoArrange, kTileVertically, kSplitArrange}) {
    EXPECT_FALSE(driver_->CommandState(command).enabled) << command;
    EXPECT_FALSE(driver_->CommandState(command).reason.empty()) << command;
  }
  Doc().Options().SnapToGrid = 0;
  ASSERT_NO_FATAL_FAILURE(ShowView(ID_VIEW_FORECAST_REPORT));
  ASSERT_NO_FATAL_FAILURE(ShowView(ID_VIEW_GRAPH_1));
  ASSERT_NO_FATAL_FAILURE(ShowView(kViewOverride));
  ASSERT_TRUE(driver_->ViewShown(kOverrideView));

  ASSERT_TRUE(driver_->ClickRibbon(kTileVertically).ok);
  EXPECT_TRUE(driver_->CommandState(kTileVertically).checked);
  EXPECT_EQ(Frame().RunSession().Settings().AutoArrangeDefault, 1);
  const wxRect report = driver_->ViewWindow(kForecastReport)->GetRect();
  const wxRect graph = driver_->ViewWindow(kGraph1)->GetRect();
  const wxRect overrides = driver_->ViewWindow(kOverrideView)->GetRect();
  // Side by side in kind order, each at (nearly, after the grid) the area's full height.
  const int height = Frame().Area().Model().ZoomedRect().Height();
  SCOPED_TRACE(::testing::PrintToString(std::vector<wxRect>{report, graph, overrides}));
  EXPECT_LT(report.GetRight(), graph.GetLeft());
  EXPECT_LT(graph.GetRight(), overrides.GetLeft());
  for (const wxRect& r : {report, graph, overrides}) EXPECT_GT(r.GetHeight(), height - 20) << r.GetHeight();
  ExpectEveryShownViewInsideTheArea(driver_->Dump());
  Screenshot("ViewPlacementTest.TiledVertically");

  // The split: the focused view on the left third, the others stacked on the right.
  Frame().Area().Activate(driver_->ViewWindow(kGraph1)->ModelId());
  driver_->ViewWindow(kGraph1)->SetFocus();
  ASSERT_TRUE(driver_->ClickRibbon(kSplitArrange).ok);
  EXPECT_EQ(Frame().RunSession().Settings().AutoArrangeDefault, 2);
  const wxRect left = driver_->ViewWindow(kGraph1)->GetRect();
  const wxRect top = driver_->ViewWindow(kForecastReport)->GetRect();
  const wxRect bottom = driver_->ViewWindow(kOverrideView)->GetRect();
  const int width = Frame().Area().Model().ZoomedRect().Width();
  EXPECT_LT(left.GetRight(), top.GetLeft());
  EXPECT_NEAR(left.GetWidth(), width / 3.0, 40);
  EXPECT_GT(left.GetHeight(), height - 20);
  EXPECT_LT(top.GetBottom(), bottom.GetTop());
  EXPECT_EQ(top.GetLeft(), bottom.GetLeft());
  ExpectEveryShownViewInsideTheArea(driver_->Dump());
  Screenshot("ViewPlacementTest.Split");

  // Auto arrange runs the arrangement chosen last.
  Frame().Area().Place(driver_->ViewWindow(kGraph1)->ModelId(), {300, 200, 700, 500});
  ASSERT_TRUE(driver_->ClickRibbon(kAutoArrange).ok);
  EXPECT_EQ(driver_->ViewWindow(kGraph1)->GetRect(), left);
}

// The step move-view 0 40 30 700 420: without the grid the report takes that rectangle and
// comes back there after a close and a show; with the grid on it snaps as the grid says.
TEST_F(ViewPlacementTest, MoveViewGivesTheRectangleAskedForAndCloseAndShowKeepIt) {
  ASSERT_NO_FATAL_FAILURE(OpenProject(ExampleProject()));
  if (!Ready()) return;
  for (const auto& [kind, id] : Frame().ViewWindows())
    if (kind != kForecastReport && driver_->ViewShown(kind)) {
      ASSERT_TRUE(driver_->CloseView(kind).ok) << kind;
    }
  // The report as the project opens it: the grid arranges it with the others.
  ASSERT_NO_FATAL_FAILURE(ShowView(ID_VIEW_FORECAST_REPORT));
  Doc().FindViewSlot(kForecastReport)->fixed = false;
  Doc().Options().SnapToGrid = 1;
  ASSERT_EQ(MoveAndSizeView(*driver_, kForecastReport, 40, 30, 700, 420), "");
  ChildFrame* report = driver_->ViewWindow(kForecastReport);
  // On the grid: the area's shorter side has GridBlocks - 1 = 14 cells, the longer side 14
  // times its aspect (truncated); each edge goes to the nearest grid line, then 2 pixels in
  // (5 at the area's own border).
  const app::Rect area = Frame().Area().Model().ZoomedRect();
  ASSERT_GT(area.Width(), area.Height());
  const int across = static_cast<int>(14.0 * area.Width() / area.Height());
  const auto line = [](int value, int size, int cells) {
    const int nearest = static_cast<int>(std::lround(static_cast<double>(value) * cells / size));
    return static_cast<int>(static_cast<double>(nearest) / cells * size);
  };
  const int left = line(40, area.Width(), across) + 2;
  const int right = line(740, area.Width(), across) - 2;
  const int top = line(30, area.Height(), 14) + 2;
  const int bottom = line(450, area.Height(), 14) - 2;
  EXPECT_EQ(report->GetRect(), wxRect(left, top, right - left, bottom - top));

  Doc().Options().SnapToGrid = 0;
  ASSERT_EQ(MoveAndSizeView(*driver_, kForecastReport, 40, 30, 700, 420), "");
  EXPECT_EQ(report->GetRect(), wxRect(40, 30, 700, 420));
  ASSERT_TRUE(driver_->CloseView(kForecastReport).ok);
  ASSERT_TRUE(driver_->Command(ID_VIEW_FORECAST_REPORT).ok);
  EXPECT_EQ(report->GetRect(), wxRect(40, 30, 700, 420)) << "back at its place and size";
  ExpectEveryShownViewInsideTheArea(driver_->Dump());
  Screenshot("ViewPlacementTest.MovedReport");
}

TEST_F(ViewPlacementTest, TheViewButtonsShowWhetherTheirViewIsOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenProject(ExampleProject()));
  if (!Ready()) return;
  const std::string report = std::to_string(ID_VIEW_FORECAST_REPORT);
  ASSERT_NO_FATAL_FAILURE(ShowView(ID_VIEW_FORECAST_REPORT));
  Frame().Ribbon().RefreshStates();
  nlohmann::json ribbon = driver_->Dump().at("ribbon").at("elements");
  ASSERT_TRUE(ribbon.contains(report));
  ASSERT_TRUE(ribbon.at(report).contains("pressed")) << ribbon.at(report).dump();
  EXPECT_TRUE(ribbon.at(report).at("pressed").get<bool>());
  Screenshot("ViewPlacementTest.TheReportButtonPressed");
  ASSERT_TRUE(driver_->CloseView(kForecastReport).ok);
  Frame().Ribbon().RefreshStates();
  ribbon = driver_->Dump().at("ribbon").at("elements");
  EXPECT_FALSE(ribbon.at(report).at("pressed").get<bool>());
  // A button that opens no view shows no state.
  EXPECT_FALSE(ribbon.at(std::to_string(ID_FILE_SAVE)).contains("pressed"));
}

// With the report zoomed over the area, the Overrides button opens the override view over it.
TEST_F(ViewPlacementTest, TheOverridesButtonBringsTheOverrideViewOverAZoomedReport) {
  ASSERT_NO_FATAL_FAILURE(OpenProject(ExampleProject()));
  if (!Ready()) return;
  if (driver_->ViewShown(kOverrideView)) {
    ASSERT_TRUE(driver_->ClickRibbon(kViewOverride).ok);
  }
  ASSERT_NO_FATAL_FAILURE(ShowView(ID_VIEW_FORECAST_REPORT));
  ASSERT_TRUE(driver_->ZoomView(kForecastReport).ok);
  ASSERT_TRUE(Doc().FindViewSlot(kForecastReport)->zoomed);
  ASSERT_TRUE(driver_->ClickRibbon(kViewOverride).ok);
  ASSERT_TRUE(driver_->ViewShown(kOverrideView));
  const ChildFrame* overrides = driver_->ViewWindow(kOverrideView);
  EXPECT_EQ(Frame().Area().Model().Active(), overrides->ModelId()) << "the override view is on top";
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_FALSE(Frame().Area().RestackPending());
  ExpectEveryShownViewInsideTheArea(driver_->Dump());
  Screenshot("ViewPlacementTest.OverridesOverAZoomedReport");

  // Open under the zoomed report, the override view's button shows it pressed; a click
  // closes the view, as the button's toggle does, and the next one brings it back on top.
  Frame().Area().Activate(driver_->ViewWindow(kForecastReport)->ModelId());
  Frame().Ribbon().RefreshStates();
  const std::string button = std::to_string(kViewOverride);
  EXPECT_TRUE(driver_->Dump().at("ribbon").at("elements").at(button).at("pressed").get<bool>());
  ASSERT_TRUE(driver_->ClickRibbon(kViewOverride).ok);
  EXPECT_FALSE(driver_->ViewShown(kOverrideView));
  EXPECT_FALSE(driver_->Dump().at("ribbon").at("elements").at(button).at("pressed").get<bool>());
  ASSERT_TRUE(driver_->ClickRibbon(kViewOverride).ok);
  ASSERT_TRUE(driver_->ViewShown(kOverrideView));
  EXPECT_EQ(Frame().Area().Model().Active(), driver_->ViewWindow(kOverrideView)->ModelId());
}

TEST_F(ViewPlacementTest, TheMainWindowOpensAtTheSizeItWasLeftAt) {
  if (!NotReadyReason().empty()) GTEST_SKIP() << NotReadyReason();
  CAppSettings& settings = Frame().RunSession().Settings();
  const FrameState before = settings.Frame;
  ASSERT_NO_FATAL_FAILURE(Resize(1300, 900));
  settings.UiStateDirty = false;
  Frame().RememberFrameState();
  EXPECT_EQ(settings.Frame, (FrameState{1300, 900, false}));
  EXPECT_TRUE(settings.UiStateDirty) << "the settings write the new size";
  ASSERT_NO_FATAL_FAILURE(Resize(1200, 800));
  Frame().ApplyFrameState();
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(Frame().GetSize(), wxSize(1300, 900));
  settings.Frame = before;
}

} // namespace
} // namespace vantrel::ui::desktop_test
