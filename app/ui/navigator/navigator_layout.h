// Where the navigator pane's controls go, without a toolkit: the caption at the top, the tab
// window with the hot list at the bottom, the search row above it and the tree in between;
// and the drag of the border between the tree part and the tab window.
#pragma once

#include <limits>
#include <optional>

#include "app/core/utilities/view_placement.h"

namespace vantrel::ui {

using PaneRect = app::Rect; // left, top, right, bottom

struct NavigatorLayout {
  bool shown = false; // false: the pane is too small, every control is hidden
  PaneRect caption;
  PaneRect tree;
  PaneRect searchEdit;
  PaneRect searchButton;
  PaneRect tabs;
};

inline constexpr int kNavigatorMargin = 5;
inline constexpr int kNavigatorMinimumRowHeight = 18;
inline constexpr int kNavigatorMinimumTabHeight = 50; // raised to at creation
inline constexpr int kNavigatorDraggedTabMinimum = 20;

// The controls' places in a client area of the size, with the text row height and the
// kept tab-window height; nothing is shown when the area less the margins is under 10 x 10.
NavigatorLayout LayoutControls(int clientWidth, int clientHeight, int rowHeight, int tabHeight);

// The tallest tab window that leaves the tree `treeLeast` pixels of height in a client area
// of the height, with the text row height (the caption, the search row and the margins take
// the rest): the toolkit's tree misdraws its scroll bars below its own least height.
int TallestTabHeight(int clientHeight, int rowHeight, int treeLeast);

// The border drag: pressed on the tab window's top edge (edge drag) or in the gap between
// the tree and the search row (row drag), the mouse sets the tab window's height.
class NavigatorBorderDrag {
 public:
  // Button down at y (client coordinates), the tab window's top at tabTop: true when a drag
  // starts (the window then captures the mouse). No drag while the tab height is not positive.
  bool Press(int y, int tabTop, int tabHeight);
  // The new tab-window height while dragging, nullopt otherwise; never above `tallest`
  // (TallestTabHeight), nor below the dragged minimum.
  std::optional<int> Move(int y, int clientHeight, int tallest = std::numeric_limits<int>::max()) const;
  // The cursor shows the north-south arrows: while dragging, or over the edge.
  bool ShowsSizeCursor(int y, int tabTop, int tabHeight) const;
  void Release() { edge_ = row_ = false; }
  bool Dragging() const { return edge_ || row_; }

 private:
  bool edge_ = false;
  bool row_ = false;
};

} // namespace vantrel::ui
