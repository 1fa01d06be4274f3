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

} // namespace
} // namespace vantrel::ui
