#include "app/ui/windows/window_model.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

class WindowModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.SetAreaSize(800, 600);
    report = model.Add("Forecast Report", {10, 20, 410, 320});
    graph = model.Add("Graph 1", {50, 60, 350, 260});
  }
  const ChildWindowState& Window(int id) { return *model.Find(id); }

  WindowModel model;
  int report = 0;
  int graph = 0;
};

TEST_F(WindowModelTest, NewWindowsStackUpAndTheTopShownOneIsActive) {
  EXPECT_NE(report, graph);
  EXPECT_EQ(model.ZOrder(), (std::vector<int>{report, graph}));
  EXPECT_EQ(model.Active(), graph);
  model.Activate(report);
  EXPECT_EQ(model.ZOrder(), (std::vector<int>{graph, report}));
  EXPECT_EQ(model.Active(), report);
  model.Hide(report);
  EXPECT_EQ(model.Active(), graph);
  model.Hide(graph);
  EXPECT_EQ(model.Active(), 0);
}

// The model only shows the zoom the document decides: one window fills the area, the others
// stay where they are.
TEST_F(WindowModelTest, AZoomedWindowFillsTheAreaLessTheMarginAndFollowsItsSize) {
  model.SetZoomed(report, true);
  // 800 x 600 less 4 pixels at the right and the bottom.
  EXPECT_EQ(Window(report).rect, (app::Rect{0, 0, 796, 596}));
  EXPECT_TRUE(Window(report).zoomed);
  EXPECT_FALSE(Window(graph).zoomed);
  EXPECT_EQ(Window(graph).rect, (app::Rect{50, 60, 350, 260})) << "the other window keeps its place";
  model.SetAreaSize(1000, 700);
  EXPECT_EQ(Window(report).rect, (app::Rect{0, 0, 996, 696}));
  EXPECT_EQ(Window(graph).rect, (app::Rect{50, 60, 350, 260}));
  // The user may drag a zoomed window; where it goes back is the document's to say.
  model.Track(report, {5, 5, 500, 400});
  EXPECT_EQ(Window(report).rect, (app::Rect{5, 5, 500, 400}));
  model.SetZoomed(report, false);
  EXPECT_EQ(Window(report).rect, (app::Rect{5, 5, 500, 400}));
  model.SetAreaSize(800, 600);
  EXPECT_EQ(Window(report).rect, (app::Rect{5, 5, 500, 400}));
}

TEST_F(WindowModelTest, HideAndShowKeepTheRectangleAndEndTheZoom) {
  model.Hide(report);
  EXPECT_TRUE(Window(report).hidden);
  model.SetZoomed(report, true);
  EXPECT_FALSE(Window(report).zoomed) << "a hidden window is never zoomed";
  EXPECT_EQ(Window(report).rect, (app::Rect{10, 20, 410, 320}));
  model.Show(report);
  EXPECT_FALSE(Window(report).hidden);
  EXPECT_EQ(Window(report).rect, (app::Rect{10, 20, 410, 320}));
  EXPECT_EQ(model.Active(), report);
  model.SetZoomed(report, true);
  model.Hide(report);
  EXPECT_FALSE(Window(report).zoomed);
  model.Show(report);
  EXPECT_FALSE(Window(report).zoomed);
}

TEST_F(WindowModelTest, MoveOrSizeEndedIsReportedOnceWhenTheUserLetsGo) {
  model.Track(graph, {60, 60, 360, 260});
  model.Track(graph, {70, 60, 370, 260});
  EXPECT_TRUE(model.TakeMoveSizeEnded().empty());
  model.EndMoveOrSize(graph);
  EXPECT_EQ(model.TakeMoveSizeEnded(), std::vector<int>{graph});
  EXPECT_TRUE(model.TakeMoveSizeEnded().empty());
  EXPECT_EQ(Window(graph).normalRect, (app::Rect{70, 60, 370, 260}));
}

TEST_F(WindowModelTest, PlacedWindowsGoWhereTheDocumentSaysAndRemovedOnesAreGone) {
  model.Place(graph, {100, 100, 300, 300});
  EXPECT_EQ(Window(graph).rect, (app::Rect{100, 100, 300, 300}));
  EXPECT_EQ(Window(graph).normalRect, (app::Rect{100, 100, 300, 300}));
  model.Remove(graph);
  EXPECT_EQ(model.Find(graph), nullptr);
  EXPECT_EQ(model.ZOrder(), std::vector<int>{report});
}

// The area is 800 x 600: windows may reach (796, 596), the zoomed rectangle's corner.
TEST_F(WindowModelTest, AWindowIsOutsideTheAreaWhenACornerOfItsNormalRectangleIs) {
  struct Case {
    const char* what;
    app::Rect rect;
    bool outside;
  };
  const Case cases[] = {
      {"well inside", {10, 20, 410, 320}, false},
      {"corners on the zoomed rectangle's edges", {0, 0, 796, 596}, false},
      {"one pixel past the right", {0, 0, 797, 300}, true},
      {"one pixel past the bottom", {0, 0, 300, 597}, true},
      {"left of the area", {-1, 0, 300, 300}, true},
      {"above the area", {0, -5, 300, 300}, true},
  };
  model.Hide(graph);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model.Place(report, c.rect);
    EXPECT_EQ(model.AnyShownOutsideArea(), c.outside);
  }
  // A hidden window does not count; a smaller area takes a window out.
  model.Place(report, {10, 20, 410, 320});
  model.Place(graph, {500, 400, 900, 700});
  EXPECT_FALSE(model.AnyShownOutsideArea());
  model.Show(graph);
  EXPECT_TRUE(model.AnyShownOutsideArea());
  model.Hide(graph);
  model.SetAreaSize(400, 300);
  EXPECT_TRUE(model.AnyShownOutsideArea()) << "the report reaches x 410 in an area 396 wide";
}

// Area 1000 x 600 (left 0, top 0): the smallest window is 120 x 50.
TEST(WindowRectanglesTest, APlacementIsClampedIntoTheAreaAndNeverSmallerThanTheSmallestWindow) {
  const app::Rect area{0, 0, 1000, 600};
  struct Case {
    const char* what;
    app::Rect asked;
    app::Rect fitted;
  };
  const Case cases[] = {
      {"inside stays", {10, 20, 410, 320}, {10, 20, 410, 320}},
      {"wider than the area: clamped to it", {-50, 0, 1600, 300}, {0, 0, 1000, 300}},
      // Saved in a larger window at its right edge: clamped to 991..1000, 9 wide, then grown to
      // 120 and moved back to end at the area's right.
      {"a sliver at the right edge", {991, 5, 1400, 500}, {880, 5, 1000, 500}},
      {"wholly right of the area", {1200, 100, 1500, 400}, {880, 100, 1000, 400}},
      {"wholly below the area", {100, 700, 500, 900}, {100, 550, 500, 600}},
      {"right above left", {400, 100, 300, 200}, {300, 100, 420, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ClampIntoArea(c.asked, area), c.fitted);
  }
}

TEST(WindowRectanglesTest, ASmallRectangleGrowsToTheSmallestWindowAndStaysInsideTheArea) {
  const app::Rect area{0, 0, 1000, 600};
  EXPECT_EQ(AtLeastMinimumSize({10, 10, 20, 15}, area), (app::Rect{10, 10, 130, 60}));
  // A snap that left a negative width: 7 pixels short of nothing at the right edge.
  EXPECT_EQ(AtLeastMinimumSize({998, 300, 991, 310}, area), (app::Rect{880, 300, 1000, 350}));
  // An area smaller than the smallest window: the window keeps its size from the area's left.
  EXPECT_EQ(AtLeastMinimumSize({50, 0, 60, 40}, {0, 0, 100, 40}), (app::Rect{0, 0, 120, 50}));
  // No area yet (the window is not laid out): the rectangle only grows.
  EXPECT_EQ(AtLeastMinimumSize({500, 400, 510, 410}, {0, 0, 0, 0}), (app::Rect{500, 400, 620, 450}));
}

TEST_F(WindowModelTest, APlacedOrTrackedWindowIsNeverSmallerThanTheSmallestWindow) {
  model.Place(graph, {790, 10, 783, 20});
  EXPECT_EQ(Window(graph).rect, (app::Rect{676, 10, 796, 60}));
  EXPECT_EQ(Window(graph).normalRect, Window(graph).rect);
  model.Track(report, {0, 0, 30, 30});
  EXPECT_EQ(Window(report).rect, (app::Rect{0, 0, 120, 50}));
}

// The area 800 x 600 less its margin is 796 x 596.
TEST_F(WindowModelTest, TilingVerticallyPutsTheShownWindowsSideBySideAtFullHeight) {
  const int third = model.Add("Graph 2", {0, 0, 200, 200});
  model.SetZoomed(report, true);
  model.TileVertically();
  EXPECT_EQ(Window(report).rect, (app::Rect{0, 0, 265, 596}));
  EXPECT_EQ(Window(graph).rect, (app::Rect{265, 0, 530, 596}));
  EXPECT_EQ(Window(third).rect, (app::Rect{530, 0, 796, 596}));
  EXPECT_FALSE(Window(report).zoomed);
}

// Four windows in an area 900 high (904 with the margin): the three on the right are 300
// high at tops 0, 301 and 602; the focused one takes the left third.
TEST(WindowSplitTest, TheFocusedWindowTakesTheLeftThirdAndTheOthersAreStackedOnTheRight) {
  WindowModel model;
  model.SetAreaSize(904, 904);
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(model.Add("View", {10, 10, 300, 300}));
  ASSERT_TRUE(model.Split(ids[2], ids));
  EXPECT_EQ(model.Find(ids[2])->rect, (app::Rect{0, 0, 300, 900}));
  EXPECT_EQ(model.Find(ids[0])->rect, (app::Rect{301, 0, 900, 300}));
  EXPECT_EQ(model.Find(ids[1])->rect, (app::Rect{301, 301, 900, 601}));
  EXPECT_EQ(model.Find(ids[3])->rect, (app::Rect{301, 602, 900, 902}));
}

TEST(WindowSplitTest, TwoOrSevenWindowsOrNoFocusedOneAreNotSplit) {
  for (const int count : {2, 7}) {
    SCOPED_TRACE(count);
    WindowModel model;
    model.SetAreaSize(904, 904);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(model.Add("View", {10, 10, 300, 300}));
    EXPECT_FALSE(model.Split(ids[0], ids));
    EXPECT_EQ(model.Find(ids[0])->rect, (app::Rect{10, 10, 300, 300})) << "nothing moved";
  }
  WindowModel model;
  model.SetAreaSize(904, 904);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(model.Add("View", {10, 10, 300, 300}));
  model.Hide(ids[1]);
  EXPECT_FALSE(model.Split(ids[0], ids)) << "two shown windows";
  model.Show(ids[1]);
  EXPECT_FALSE(model.Split(0, ids)) << "no focused window";
  EXPECT_TRUE(model.Split(ids[0], ids));
}

} // namespace
} // namespace vantrel::ui
