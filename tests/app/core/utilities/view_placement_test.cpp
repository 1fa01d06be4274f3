#include "app/core/utilities/view_placement.h"

#include <gtest/gtest.h>

namespace vantrel::app {
namespace {

const Rect kArea{0, 0, 999, 799};

TEST(ViewPlacementTest, PlacementExamples) {
  // No obstacles: the whole area.
  EXPECT_EQ(FindPlacementRectangle(kArea, {}), kArea);
  // An obstacle over the left half reaches across the vertical centre: the free rectangle
  // to its right wins.
  EXPECT_EQ(FindPlacementRectangle(kArea, {{0, 0, 499, 799}}), (Rect{500, 0, 999, 799}));
  // An obstacle equal to the area: nothing free, the area moved in by a fifth on each side.
  EXPECT_EQ(FindPlacementRectangle(kArea, {kArea}), (Rect{199, 159, 800, 640}));
  // Obstacles in the top-left quarter: the left moves past them, then the top.
  EXPECT_EQ(FindPlacementRectangle(kArea, {{10, 10, 200, 100}, {50, 50, 300, 300}}),
            (Rect{301, 301, 999, 799}));
  // Obstacles in the right half of the lower part: the right and bottom move in front of them.
  EXPECT_EQ(FindPlacementRectangle(kArea, {{600, 500, 900, 700}}), (Rect{0, 0, 599, 499}));
}

TEST(ViewPlacementTest, SmallFreeRectanglesAreNeverChosen) {
  // A 21-pixel-wide free strip on the right is too narrow by the strict rule (width 20).
  EXPECT_EQ(FindPlacementRectangle(kArea, {{0, 0, 978, 799}}), (Rect{199, 159, 800, 640}));
  // One pixel wider and it is chosen.
  EXPECT_EQ(FindPlacementRectangle(kArea, {{0, 0, 977, 799}}), (Rect{978, 0, 999, 799}));
}

TEST(ViewPlacementTest, FreeRectangles) {
  EXPECT_EQ(FindFreeRectangles(kArea, {}), std::vector<Rect>{kArea});
  EXPECT_TRUE(FindFreeRectangles(kArea, {{-5, -5, 2000, 2000}}).empty());
  // One pixel wide: a single column gives nothing.
  EXPECT_TRUE(FindFreeRectangles({5, 0, 5, 99}, {{5, 0, 5, 49}}).empty());
  // A centre block (3..6 x 3..6 in 0..9 x 0..9), worked column by column: the full run of
  // columns 0..2 closes at column 2; the runs above and below the block open in column 3 and
  // grow while the next column contains them, up to column 7; the full run opens again in
  // column 7. Rectangles still open at the end follow in the order of their runs.
  EXPECT_EQ(FindFreeRectangles({0, 0, 9, 9}, {{3, 3, 6, 6}}),
            (std::vector<Rect>{{0, 0, 2, 9}, {3, 0, 7, 2}, {7, 0, 9, 9}, {3, 7, 7, 9}}));
  // Obstacles are clipped to the area.
  EXPECT_EQ(FindFreeRectangles({0, 0, 9, 9}, {{-100, -100, 4, 100}}), (std::vector<Rect>{{5, 0, 9, 9}}));
}

} // namespace
} // namespace vantrel::app
