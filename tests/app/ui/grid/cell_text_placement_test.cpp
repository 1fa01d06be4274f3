// Where a report cell's text goes, against hand-worked widths: a long text runs on over the
// empty cells to its right as one area, stops at a cell with a value, a heading of the column
// on its right ends where that column ends, and a mark is left to its value's cell, which
// draws it just left of its text.
#include "app/ui/grid/cell_text_placement.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

TEST(CellTextPlacement, TextsHeadingsAndMarksTakeTheirAreas) {
  struct Row {
    const char* what;
    int textWidth;
    CellAlign align;
    bool overflow, ofNext;
    std::vector<RowCell> cells;
    TextArea area;
  };
  const std::vector<RowCell> titleRow = {{10, false}, {10, true}, {95, true}, {10, true}};
  const Row rows[] = {
      // 40 + 2 x 2 = 44 fits into 95.
      {"a short text stays in its cell",
       40,
       CellAlign::Left,
       true,
       false,
       {{95, false}, {10, true}},
       {0, 95, CellAlign::Left, true}},
      // "Forecast" bold, 56 wide, in the 10-pixel title column: 10 + 10 = 20 < 60, + 95 = 115.
      {"a bold title runs on over two empty cells as one area",
       56,
       CellAlign::Left,
       true,
       false,
       titleRow,
       {0, 115, CellAlign::Left, true}},
      {"it stops before a cell with a value",
       56,
       CellAlign::Left,
       true,
       false,
       {{10, false}, {10, true}, {95, false}},
       {0, 20, CellAlign::Left, true}},
      {"no overflow keeps the text in its cell",
       56,
       CellAlign::Left,
       false,
       false,
       titleRow,
       {0, 10, CellAlign::Left, true}},
      // A right-aligned number too wide for its cell runs on from the cell's left edge.
      {"a wide number runs on left-aligned",
       100,
       CellAlign::Right,
       true,
       false,
       {{95, false}, {10, true}, {95, true}},
       {0, 105, CellAlign::Left, true}},
      // "2.5% Lower" in the 10-pixel heading column over its 95-pixel value column: 105, right.
      {"a heading ends where its value column ends",
       70,
       CellAlign::Left,
       true,
       true,
       {{10, false}, {95, true}, {10, true}},
       {0, 105, CellAlign::Right, true}},
      {"a mark beside its value is the value cell's",
       8,
       CellAlign::Left,
       true,
       true,
       {{10, false}, {95, false}},
       {0, 10, CellAlign::Left, false}},
      {"in the last column a heading is a plain text",
       30,
       CellAlign::Left,
       true,
       true,
       {{95, false}},
       {0, 95, CellAlign::Left, true}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PlaceCellText(row.textWidth, row.align, row.overflow, row.ofNext, row.cells), row.area)
        << row.what;
}

TEST(CellTextPlacement, AMarkStandsJustLeftOfItsValue) {
  // "715" 20 wide right-aligned in 95: it starts at 95 - 2 - 20 = 73; the mark ends 3 left.
  EXPECT_EQ(MarkRightEdge(95, 20), 70);
  EXPECT_EQ(MarkRightEdge(95, 90), 0) << "no room left of a value that fills its cell";
  EXPECT_EQ(MarkRightEdge(10, 20), 0);
}

} // namespace
} // namespace vantrel::ui
