// A window placement shown normally at a rectangle, for the tests of the views' places.
#pragma once

#include "app/document/document/view_state/view_options.h"

namespace vantrel::testing {

inline WindowPlacement PlacementAt(int left, int top, int right, int bottom, int showCmd = 1) {
  WindowPlacement placement;
  placement.showCmd = showCmd;
  placement.left = left;
  placement.top = top;
  placement.right = right;
  placement.bottom = bottom;
  return placement;
}

} // namespace vantrel::testing
