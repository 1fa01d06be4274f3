#include "app/ui/navigator/navigator_layout.h"

#include <algorithm>
#include <cstdlib>

namespace vantrel::ui {
namespace {

constexpr int kEdgeGrip = 3;
// The row drag's grip: the gap between the tree's bottom and the search row's top.
constexpr int kRowGripFar = 33;
constexpr int kRowGripNear = 27;
constexpr int kRowDragOffset = 30;
constexpr int kEdgeDragTopGap = 50;
constexpr int kRowDragTopGap = 80;

bool OnEdge(int y, int tabTop) { return std::abs(y - tabTop) <= kEdgeGrip; }

} // namespace

NavigatorLayout LayoutControls(int clientWidth, int clientHeight, int rowHeight, int tabHeight) {
  NavigatorLayout layout;
  const int left = kNavigatorMargin;
  int top = kNavigatorMargin;
  const int width = clientWidth - 2 * kNavigatorMargin;
  const int bottom = clientHeight - kNavigatorMargin;
  if (width < 10 || bottom - top < 10) return layout;
  layout.shown = true;
  const int right = left + width;
  layout.caption = {left, top, right, top + rowHeight};
  top += rowHeight + kNavigatorMargin;
  layout.tabs = {left, bottom - tabHeight, right, bottom};
  const int searchTop = layout.tabs.top - (rowHeight + 10);
  const int half = width / 2;
  layout.searchEdit = {left, searchTop, left + half - 2, searchTop + rowHeight + 5};
  layout.searchButton = {left + half + 2, searchTop, left + 2 * half, searchTop + rowHeight + 5};
  // A tab window taller than the pane leaves no room: the tree is empty, not inverted.
  layout.tree = {left, top, right, std::max(searchTop - kNavigatorMargin, top)};
  return layout;
}

bool NavigatorBorderDrag::Press(int y, int tabTop, int tabHeight) {
  if (tabHeight <= 0) return false;
  edge_ = OnEdge(y, tabTop);
  row_ = !edge_ && y >= tabTop - kRowGripFar && y <= tabTop - kRowGripNear;
  return Dragging();
}

int TallestTabHeight(int clientHeight, int rowHeight, int treeLeast) {
  // Top to bottom: margin, caption, margin, the tree, margin, the search row (the row and
  // 10), the tab window, margin.
  return clientHeight - 4 * kNavigatorMargin - 2 * rowHeight - 10 - treeLeast;
}

std::optional<int> NavigatorBorderDrag::Move(int y, int clientHeight, int tallest) const {
  const int highest = std::max(tallest, kNavigatorDraggedTabMinimum);
  if (edge_)
    return std::min(
        {std::max(clientHeight - y, kNavigatorDraggedTabMinimum), clientHeight - kEdgeDragTopGap, highest});
  if (row_)
    return std::min({std::max(clientHeight - y - kRowDragOffset, kNavigatorDraggedTabMinimum),
                     clientHeight - kRowDragTopGap, highest});
  return std::nullopt;
}

bool NavigatorBorderDrag::ShowsSizeCursor(int y, int tabTop, int tabHeight) const {
  return Dragging() || (tabHeight > 0 && OnEdge(y, tabTop));
}

} // namespace vantrel::ui
