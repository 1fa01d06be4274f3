// The paging of a printed report grid, without a toolkit: the grid is scaled so that its
// whole width fills the printable width of a page (a narrow grid is scaled up), and cut into
// pages by whole rows only. The window's cells print as it shows them, from row 1 and
// column 1; its frozen caption rows, the table's heading, print on top of every page. The forecast report's
// first page leaves room at its top for the item's graph when the graph prints with it.
// Page breaks are found as the pages are asked for, one number a page, so a report of
// 100,000 rows never holds its pages; print preview and printing page alike.
#pragma once

#include <vector>

#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

// The page in printer pixels.
struct PrintPageGeometry {
  int pageWidth = 0; // the whole page
  int pageHeight = 0;
  int printerPpi = 600; // printer pixels per inch
  int screenPpi = 96;   // the grid's sizes are screen pixels
  int margin = 72;      // each side, in points (1/72 inch)
  // The forecast report prints its graph on page 1: the room it leaves there.
  bool graphOnFirstPage = false;
};

// The forecast report's graph takes the top 612/979 of page 1 in portrait and 396 points in
// landscape; page 1 then ends before row 26 (portrait) or row 15 (landscape).
inline constexpr int kGraphRoomPortraitNumerator = 612;
inline constexpr int kGraphRoomPortraitDenominator = 979;
inline constexpr int kGraphRoomLandscapePoints = 396;
inline constexpr int kGraphPageLastRowPortrait = 25;
inline constexpr int kGraphPageLastRowLandscape = 14;

class GridPrintLayout {
 public:
  GridPrintLayout(const GridModel& grid, const PrintPageGeometry& page);

  // Percent of the grid's screen size at which it fills the printable width.
  int ScalePercent() const { return scale_; }
  // Printer pixels per screen pixel at the scale.
  double PixelsPerScreenPixel() const;
  // The printable area of a page in printer pixels (inside the margins), and on page 1 the
  // part below the graph's room.
  int PrintableLeft() const { return marginPixels_; }
  int PrintableTop(int page) const;
  int PrintableWidth() const { return page_.pageWidth - 2 * marginPixels_; }
  int PrintableHeight(int page) const;
  // The room the graph takes at the top of page 1, in printer pixels; 0 without it.
  int GraphRoom() const { return graphRoom_; }

  // The rows every page starts with.
  const std::vector<int>& HeadingRows() const { return headingRows_; }

  // Whether page `page` (from 1) exists; finds the breaks up to it.
  bool HasPage(int page);
  // The body rows of the page: first and last, inclusive (first > last for a page of
  // headings only, the grid holding no body rows).
  struct RowSpan {
    int first = 0;
    int last = -1;
  };
  RowSpan PageRows(int page);
  // Every page's break found: the number of pages.
  int PageCount();

 private:
  // Screen pixels of the rows' heights, hidden rows none.
  int RowPixels(int row) const;
  // The last row of the page that starts at `first`.
  int LastRowOfPage(int page, int first) const;
  void FindBreaksUpTo(int page);

  const GridModel& grid_;
  PrintPageGeometry page_;
  int marginPixels_ = 0;
  int scale_ = 100;
  int graphRoom_ = 0;
  int headingPixels_ = 0; // screen pixels of the heading rows
  std::vector<int> headingRows_;
  int firstBodyRow_ = 1;
  std::vector<int> breaks_; // first body row of each page found; the last entry one past the page before
  bool complete_ = false;
};

} // namespace vantrel::ui
