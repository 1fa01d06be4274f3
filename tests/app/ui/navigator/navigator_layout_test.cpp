// The navigator pane's layout and border drag, with the places worked out by hand from the
// margins (5), the row height and the tab-window height.
#include "app/ui/navigator/navigator_layout.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vantrel::ui {
namespace {

// A rectangle by its corner and size, as the hand-worked places below are written.
PaneRect Box(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

TEST(NavigatorLayoutTest, ControlsStackFromCaptionToTabWindow) {
  // 200 x 400, row 18, tabs 80: inner area x 5..195 (190 wide), y 5..395.
  const NavigatorLayout layout = LayoutControls(200, 400, 18, 80);
  ASSERT_TRUE(layout.shown);
  EXPECT_EQ(layout.caption, Box(5, 5, 190, 18));
  EXPECT_EQ(layout.tabs, Box(5, 315, 190, 80));
  // The search row starts 28 above the tabs (315 - 28 = 287) and is 23 high; the edit takes
  // 95 - 2 = 93, the button starts at 5 + 95 + 2 = 102.
  EXPECT_EQ(layout.searchEdit, Box(5, 287, 93, 23));
  EXPECT_EQ(layout.searchButton, Box(102, 287, 93, 23));
  // The tree from 5 + 18 + 5 = 28 down to 5 above the search row (282).
  EXPECT_EQ(layout.tree, Box(5, 28, 190, 254));
}

TEST(NavigatorLayoutTest, NothingShowsBelowTenByTenInside) {
  const struct {
    int width, height;
    bool shown;
  } cases[] = {{20, 20, true}, {19, 400, false}, {400, 19, false}, {0, 0, false}, {-5, 30, false}};
  for (const auto& c : cases)
    EXPECT_EQ(LayoutControls(c.width, c.height, 18, 50).shown, c.shown) << c.width << " x " << c.height;
  EXPECT_EQ(LayoutControls(200, 60, 18, 50).tree.Height(), 0)
      << "a tab window taller than the room leaves no tree";
}

TEST(NavigatorBorderDragTest, EdgeAndRowDragsClampTheTabHeight) {
  // Client height 400, tab window top at 315 (height 80).
  const struct {
    int press;          // y of the button press
    bool starts;        // a drag starts
    int moveTo;         // y of the mouse move
    int expectedHeight; // the tab height while dragging
  } cases[] = {
      {315, true, 300, 100}, // edge: 400 - 300
      {312, true, 395, 20},  // edge, far down: at least 20
      {318, true, 10, 350},  // edge, near the top: at most 400 - 50
      {282, true, 300, 70},  // row grip (315 - 33): 400 - 300 - 30
      {288, true, 390, 20},  // row grip (315 - 27), far down
      {288, true, 5, 320},   // row grip, near the top: at most 400 - 80
  };
  for (const auto& c : cases) {
    NavigatorBorderDrag drag;
    EXPECT_EQ(drag.Press(c.press, 315, 80), c.starts) << c.press;
    EXPECT_EQ(drag.Move(c.moveTo, 400), std::optional<int>(c.expectedHeight))
        << c.press << " -> " << c.moveTo;
    EXPECT_TRUE(drag.ShowsSizeCursor(c.moveTo, 315, 80));
    drag.Release();
    EXPECT_FALSE(drag.Move(c.moveTo, 400).has_value()) << "the button up ends the drag";
  }
  NavigatorBorderDrag drag;
  for (const int y : {311, 319, 281, 289, 100}) {
    EXPECT_FALSE(drag.Press(y, 315, 80)) << y << ": outside both grips";
    EXPECT_FALSE(drag.Move(y, 400).has_value());
  }
  EXPECT_FALSE(drag.Press(315, 315, 0)) << "no drag while the tab window has no height";
  // A tree that needs 60 pixels: 400 - 4 * 5 - 2 * 18 - 10 - 60 = 274 at most, for both grips.
  EXPECT_EQ(TallestTabHeight(400, 18, 60), 274);
  EXPECT_EQ(LayoutControls(200, 400, 18, 274).tree.Height(), 60) << "the tree keeps what it needs";
  for (const auto& [press, moveTo, height] : {std::tuple{318, 10, 274}, std::tuple{288, 5, 274},
                                              std::tuple{315, 300, 100}, std::tuple{312, 395, 20}}) {
    NavigatorBorderDrag limited;
    ASSERT_TRUE(limited.Press(press, 315, 80)) << press;
    EXPECT_EQ(limited.Move(moveTo, 400, 274), std::optional<int>(height)) << press << " -> " << moveTo;
  }
  EXPECT_TRUE(drag.ShowsSizeCursor(313, 315, 80)) << "hovering the edge";
  EXPECT_FALSE(drag.ShowsSizeCursor(300, 315, 80));
}

} // namespace
} // namespace vantrel::ui
