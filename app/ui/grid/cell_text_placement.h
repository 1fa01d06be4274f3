// Where a grid cell's text is drawn, without a toolkit: a text wider than its cell runs on
// over the empty cells to its right and is drawn once over all of them, so no column edge
// cuts through it; a table heading that belongs to the value column on its right ends where
// that column ends, over its numbers; a mark that belongs to the value on its right is drawn
// by the value's cell, just left of the value's text. Positions count from the cell's left
// edge, in pixels.
#pragma once

#include <vector>

#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

inline constexpr int kCellTextMargin = 2; // between a cell's edge and its text
inline constexpr int kCellMarkGap = 3;    // between a mark and the value it marks

// One cell of the row, from the drawn cell rightwards.
struct RowCell {
  int width = 0;
  bool empty = true;
};

// The area the cell's text takes (left and width from the cell's left edge) and how the text
// stands in it; `drawn` is false for a mark, which its value's cell draws.
struct TextArea {
  int left = 0;
  int width = 0;
  CellAlign align = CellAlign::Left;
  bool drawn = true;
  bool operator==(const TextArea&) const = default;
};

// `cells` holds the drawn cell first, then the cells to its right.
TextArea PlaceCellText(int textWidth, CellAlign align, bool overflow, bool ofNextColumn,
                       const std::vector<RowCell>& cells);

// The right edge of the mark a value's cell draws for the cell on its left: just left of the
// value's right-aligned text (from the value cell's left edge; at most 0 when no room).
int MarkRightEdge(int valueCellWidth, int valueTextWidth);

} // namespace vantrel::ui
