// Placing a view window where it covers the document's other views as little as possible.
//
// Rectangles are left, top, right, bottom in pixels; all four bounds are inclusive when
// pixels are counted, width is right - left and height is bottom - top.
#pragma once

#include <cstdint>
#include <vector>

namespace vantrel::app {

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// The part of the area that no obstacle covers, as rectangles: maximal vertical runs of
// free pixels, merged column by column while the next column's run contains them.
std::vector<Rect> FindFreeRectangles(const Rect& area, const std::vector<Rect>& obstacles);

// The rectangle to give a new view: the half of the area the obstacles leave free, else the
// largest free rectangle wider and higher than 20 pixels, else the area shrunk by a fifth on
// each side.
Rect FindPlacementRectangle(const Rect& area, const std::vector<Rect>& obstacles);

} // namespace vantrel::app
