// The paging of a printed report grid, worked by hand on a letter page at 100 printer pixels
// an inch (850 x 1100, one-inch margins: 650 x 900 printable) with the grid's sizes at 100
// screen pixels an inch: the scale that fits the grid's width, whole rows per page under the
// repeated caption row, and the graph's room on page 1 only.
#include "app/ui/grid/grid_print_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel::ui {
namespace {

PrintPageGeometry Letter(bool graph = false, bool landscape = false) {
  PrintPageGeometry page;
  page.pageWidth = landscape ? 1100 : 850;
  page.pageHeight = landscape ? 850 : 1100;
  page.printerPpi = 100;
  page.screenPpi = 100;
  page.margin = 72;
  page.graphOnFirstPage = graph;
  return page;
}

// A caption row (frozen) over `bodyRows` rows of 20 pixels, columns of the widths.
void MakeGrid(GridModel& grid, const std::vector<int>& widths, int bodyRows) {
  grid.SetColumnCount(static_cast<int>(widths.size()));
  for (std::size_t i = 0; i < widths.size(); ++i) grid.SetColumnWidth(static_cast<int>(i) + 1, widths[i]);
  grid.SetRowCount(bodyRows + 1);
  grid.SetFrozenRows(1);
}

struct Span {
  int first;
  int last;
};

std::vector<Span> Pages(GridPrintLayout& layout) {
  std::vector<Span> pages;
  for (int page = 1; layout.HasPage(page); ++page)
    pages.push_back({layout.PageRows(page).first, layout.PageRows(page).last});
  return pages;
}

void ExpectPages(GridPrintLayout& layout, const std::vector<Span>& expected) {
  const std::vector<Span> pages = Pages(layout);
  ASSERT_EQ(pages.size(), expected.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].first, expected[i].first) << "page " << i + 1;
    EXPECT_EQ(pages[i].last, expected[i].last) << "page " << i + 1;
  }
  EXPECT_EQ(layout.PageCount(), static_cast<int>(expected.size()));
}

// 325 pixels wide: 650 / 325 = 200 %. The body's room per page: 900 / 2 - 20 (the caption)
// = 430 pixels, 21 rows of 20; 100 rows on 5 pages, the caption on each.
TEST(GridPrintLayoutTest, ANarrowGridIsScaledUpToThePageWidthAndCutIntoWholeRows) {
  GridModel grid;
  MakeGrid(grid, {100, 100, 125}, 100);
  GridPrintLayout layout(grid, Letter());
  EXPECT_EQ(layout.ScalePercent(), 200);
  EXPECT_DOUBLE_EQ(layout.PixelsPerScreenPixel(), 2.0);
  EXPECT_EQ(layout.HeadingRows(), std::vector<int>{1});
  EXPECT_EQ(layout.PrintableLeft(), 100);
  EXPECT_EQ(layout.PrintableWidth(), 650);
  ExpectPages(layout, {{2, 22}, {23, 43}, {44, 64}, {65, 85}, {86, 101}});
  EXPECT_FALSE(layout.HasPage(6));
  EXPECT_FALSE(layout.HasPage(0));
}

// 1300 pixels wide: 50 %, so 900 / 0.5 - 20 = 1780 pixels, 89 rows a page.
TEST(GridPrintLayoutTest, AWideGridIsScaledDownToOnePageWide) {
  GridModel grid;
  MakeGrid(grid, {260, 260, 260, 260, 260}, 100);
  GridPrintLayout layout(grid, Letter());
  EXPECT_EQ(layout.ScalePercent(), 50);
  ExpectPages(layout, {{2, 90}, {91, 101}});
}

// Portrait: the graph takes 900 x 612 / 979 = 562 pixels of page 1, leaving 338 / 2 - 20 =
// 149 pixels, 7 rows; the pages after are whole again. At 50 % page 1 would hold 32 rows but
// ends before row 26.
TEST(GridPrintLayoutTest, TheGraphTakesRoomOnThePrintedFirstPageOnly) {
  GridModel narrow;
  MakeGrid(narrow, {100, 100, 125}, 40);
  GridPrintLayout withGraph(narrow, Letter(true));
  EXPECT_EQ(withGraph.GraphRoom(), 562);
  EXPECT_EQ(withGraph.PrintableTop(1), 662);
  EXPECT_EQ(withGraph.PrintableTop(2), 100);
  ExpectPages(withGraph, {{2, 8}, {9, 29}, {30, 41}});
  GridPrintLayout withoutGraph(narrow, Letter(false));
  EXPECT_EQ(withoutGraph.GraphRoom(), 0);
  EXPECT_EQ(withoutGraph.PrintableTop(1), 100);
  ExpectPages(withoutGraph, {{2, 22}, {23, 41}});

  GridModel wide;
  MakeGrid(wide, {260, 260, 260, 260, 260}, 100);
  GridPrintLayout capped(wide, Letter(true));
  ExpectPages(capped, {{2, 25}, {26, 101}});
  // Landscape: 900 / 1300 is 69 %; the graph takes 396 points (550 pixels) of the 650, so
  // page 1 holds 100 / 0.69 - 20 = 124 pixels, 6 rows.
  GridPrintLayout landscape(wide, Letter(true, true));
  EXPECT_EQ(landscape.ScalePercent(), 69);
  EXPECT_EQ(landscape.GraphRoom(), 550);
  EXPECT_EQ(landscape.PageRows(1).first, 2);
  EXPECT_EQ(landscape.PageRows(1).last, 7);
}

TEST(GridPrintLayoutTest, HiddenTallAndMissingRowsStillPageSoundly) {
  // Hidden rows take no room: 10 of the first 31 rows hidden leaves 21 shown on page 1.
  GridModel hidden;
  MakeGrid(hidden, {100, 100, 125}, 40);
  for (int row = 2; row <= 11; ++row) hidden.SetRowHidden(row, true);
  GridPrintLayout skipping(hidden, Letter());
  EXPECT_EQ(skipping.PageRows(1).last, 32);
  // A row taller than a page prints alone on its page.
  GridModel tall;
  MakeGrid(tall, {100, 100, 125}, 3);
  tall.SetRowHeight(3, 5000);
  GridPrintLayout alone(tall, Letter());
  ExpectPages(alone, {{2, 2}, {3, 3}, {4, 4}});
  // A grid of captions only prints them on one page.
  GridModel empty;
  MakeGrid(empty, {100}, 0);
  GridPrintLayout headings(empty, Letter());
  ASSERT_TRUE(headings.HasPage(1));
  EXPECT_GT(headings.PageRows(1).first, headings.PageRows(1).last);
  EXPECT_EQ(headings.PageCount(), 1);
}

// 100,000 rows: the first page is found without paging the rest; the count is 100,000 / 21
// rounded up.
TEST(GridPrintLayoutTest, ALongReportIsPagedAsItsPagesAreAskedFor) {
  GridModel grid;
  MakeGrid(grid, {100, 100, 125}, 100000);
  GridPrintLayout layout(grid, Letter());
  EXPECT_EQ(layout.PageRows(1).last, 22);
  EXPECT_EQ(layout.PageRows(3).first, 44);
  EXPECT_EQ(layout.PageCount(), 4762);
  EXPECT_EQ(layout.PageRows(4762).last, 100001);
}

} // namespace
} // namespace vantrel::ui
