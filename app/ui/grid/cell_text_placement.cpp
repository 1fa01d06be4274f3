#include "app/ui/grid/cell_text_placement.h"

namespace vantrel::ui {

TextArea PlaceCellText(int textWidth, CellAlign align, bool overflow, bool ofNextColumn,
                       const std::vector<RowCell>& cells) {
  if (cells.empty()) return {0, 0, align, false};
  const int own = cells.front().width;
  if (ofNextColumn && cells.size() > 1) {
    // A heading over an empty value column ends where that column ends; a mark beside a
    // value is the value cell's to draw.
    if (!cells[1].empty) return {0, own, align, false};
    return {0, own + cells[1].width, CellAlign::Right, true};
  }
  if (!overflow || textWidth + 2 * kCellTextMargin <= own) return {0, own, align, true};
  int width = own;
  for (std::size_t next = 1; next < cells.size() && width < textWidth + 2 * kCellTextMargin; ++next) {
    if (!cells[next].empty) break;
    width += cells[next].width;
  }
  // A text that runs on over its neighbours starts at its own cell's left edge.
  return {0, width, width > own ? CellAlign::Left : align, true};
}

int MarkRightEdge(int valueCellWidth, int valueTextWidth) {
  const int right = valueCellWidth - kCellTextMargin - valueTextWidth - kCellMarkGap;
  return right > 0 ? right : 0;
}

} // namespace vantrel::ui
