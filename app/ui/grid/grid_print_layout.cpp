/*
 * Fixes the scale, the heading rows and the graph's room in the constructor, then cuts the body
 * rows into pages on demand. HasPage, PageRows and PageCount all extend one list of breaks through
 * FindBreaksUpTo, so pages can be asked for in any order. The grid is held by reference and must
 * outlive the layout. It must also stay unchanged meanwhile: row heights and hidden flags are read
 * as breaks are found, but the scale and earlier breaks are not worked out again.
 */
#include "app/ui/grid/grid_print_layout.h"

#include <algorithm>

namespace vantrel::ui {
namespace {

constexpr int kPointsPerInch = 72;

} // namespace

GridPrintLayout::GridPrintLayout(const GridModel& grid, const PrintPageGeometry& page)
    : grid_(grid), page_(page) {
  page_.printerPpi = std::max(page_.printerPpi, 1);
  page_.screenPpi = std::max(page_.screenPpi, 1);
  marginPixels_ = page_.margin * page_.printerPpi / kPointsPerInch;
  // With 3900 printable pixels at 600 ppi, a 96 ppi screen and columns of 640 pixels in all, the
  // scale is 3900 * 96 * 100 / (600 * 640) = 97.5, cut to 97. Cutting the fraction keeps the grid
  // within the margins, unless the floor of 1 percent applies.
  long long total = 0;
  for (int column = 1; column <= grid_.ColumnCount(); ++column)
    if (!grid_.IsColumnHidden(column)) total += std::max(grid_.ColumnWidth(column), 0);
  // Screen pixels the printable width holds at 100 percent, over the grid's width.
  if (total > 0 && PrintableWidth() > 0)
    scale_ = std::max(1, static_cast<int>(static_cast<long long>(PrintableWidth()) * page_.screenPpi * 100 /
                                          (static_cast<long long>(page_.printerPpi) * total)));
  if (page_.graphOnFirstPage) {
    const bool landscape = page_.pageWidth > page_.pageHeight;
    const int printable = page_.pageHeight - 2 * marginPixels_;
    graphRoom_ = landscape ? kGraphRoomLandscapePoints * page_.printerPpi / kPointsPerInch
                           : printable * kGraphRoomPortraitNumerator / kGraphRoomPortraitDenominator;
    // The inner max keeps the upper bound from falling below 0 when the margins use up the page,
    // since std::clamp needs its bounds in order.
    graphRoom_ = std::clamp(graphRoom_, 0, std::max(printable, 0));
  }
  firstBodyRow_ = std::clamp(grid_.FrozenRows(), 0, grid_.RowCount()) + 1;
  for (int row = 1; row < firstBodyRow_; ++row) {
    headingRows_.push_back(row);
    headingPixels_ += RowPixels(row);
  }
  breaks_.push_back(firstBodyRow_);
}

double GridPrintLayout::PixelsPerScreenPixel() const {
  return static_cast<double>(scale_) / 100.0 * page_.printerPpi / page_.screenPpi;
}

int GridPrintLayout::PrintableTop(int page) const { return marginPixels_ + (page == 1 ? graphRoom_ : 0); }

int GridPrintLayout::PrintableHeight(int page) const {
  return page_.pageHeight - 2 * marginPixels_ - (page == 1 ? graphRoom_ : 0);
}

int GridPrintLayout::RowPixels(int row) const {
  return grid_.IsRowHidden(row) ? 0 : std::max(grid_.RowHeight(row), 0);
}

int GridPrintLayout::LastRowOfPage(int page, int first) const {
  // The body's room in screen pixels at the scale, below the headings.
  const double room = PrintableHeight(page) / PixelsPerScreenPixel() - headingPixels_;
  int last = first;
  double used = RowPixels(first); // a row taller than the page still prints, alone
  while (last < grid_.RowCount() && used + RowPixels(last + 1) <= room) used += RowPixels(++last);
  if (page == 1 && page_.graphOnFirstPage) {
    const bool landscape = page_.pageWidth > page_.pageHeight;
    // The limit is a row number, so hidden rows count towards it. With 30 frozen rows the body
    // starts at row 31, and max keeps the last row at 31 instead of 25, so the page still moves
    // forward.
    last =
        std::min(last, std::max(first, landscape ? kGraphPageLastRowLandscape : kGraphPageLastRowPortrait));
  }
  return last;
}

void GridPrintLayout::FindBreaksUpTo(int page) {
  // With 100 rows, 2 of them frozen, the list starts as {3}; if page 1 ends at row 40 it becomes
  // {3, 41} and PageRows(1) gives 3 to 40. With only the 2 frozen rows it becomes {3, 3}, giving
  // the empty span 3 to 2.
  while (!complete_ && static_cast<int>(breaks_.size()) <= page) {
    const int first = breaks_.back();
    const int pageNumber = static_cast<int>(breaks_.size());
    // A grid without body rows prints its headings on one page.
    const int next = first > grid_.RowCount() ? first : LastRowOfPage(pageNumber, first) + 1;
    breaks_.push_back(next);
    complete_ = next > grid_.RowCount();
  }
}

bool GridPrintLayout::HasPage(int page) {
  if (page < 1) return false;
  FindBreaksUpTo(page);
  return page < static_cast<int>(breaks_.size());
}

GridPrintLayout::RowSpan GridPrintLayout::PageRows(int page) {
  if (!HasPage(page)) return {};
  const auto at = static_cast<std::size_t>(page);
  return {breaks_[at - 1], breaks_[at] - 1};
}

int GridPrintLayout::PageCount() {
  while (!complete_) FindBreaksUpTo(static_cast<int>(breaks_.size()));
  return static_cast<int>(breaks_.size()) - 1;
}

} // namespace vantrel::ui
