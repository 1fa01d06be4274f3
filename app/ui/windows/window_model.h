// The window area's child windows as a model without a toolkit: where each window is (in area
// coordinates), which lies above which, which one is active, which are hidden, and which one
// shows as zoomed.
//
// The zoom itself is the document's (its view records say which view is zoomed and where the
// others go back); here a zoomed window only fills the area (minus a 4-pixel margin at the
// right and the bottom, where the area's own border is drawn) and follows the area's size.
// A hidden window keeps its normal rectangle and comes back there, never zoomed. The end of a
// move or resize by the user is reported once, when the mouse lets go, so that the document
// stores a placement only when the user has finished with it.
#pragma once

#include <string>
#include <vector>

#include "app/core/utilities/view_placement.h"

namespace vantrel::ui {

inline constexpr int kZoomMargin = 4;
// The smallest window: its caption, its borders and a strip of its view. No window is ever
// given less, whatever rectangle a placement or an arrangement asks for.
inline constexpr int kMinimumWindowWidth = 120;
inline constexpr int kMinimumWindowHeight = 50;

// The rectangle grown to the smallest window's size where it is smaller; a rectangle that
// grows past the area's right or bottom moves back left or up, but not past its left or top.
app::Rect AtLeastMinimumSize(const app::Rect& rect, const app::Rect& area);
// A placement brought into the area: each edge clamped into it (left and right within its
// left and right, top and bottom within its top and bottom), then at least the smallest size.
app::Rect ClampIntoArea(const app::Rect& rect, const app::Rect& area);

struct ChildWindowState {
  int id = 0;
  std::string title;
  app::Rect rect;       // where the window is now
  app::Rect normalRect; // where it goes back to when the zoom ends
  bool hidden = false;
  bool zoomed = false;
};

class WindowModel {
 public:
  // The area's size; zoomed windows follow it.
  void SetAreaSize(int width, int height);
  app::Rect Area() const { return {0, 0, width_, height_}; }
  // The rectangle a zoomed window takes.
  app::Rect ZoomedRect() const;

  // Adds a shown window on top of the others and makes it active. Returns its id (never 0).
  int Add(std::string title, const app::Rect& rect);
  void Remove(int id);
  // Null for an id that names no window.
  const ChildWindowState* Find(int id) const;
  void SetTitle(int id, std::string title);

  // Ids from the bottom window to the top one, hidden windows included.
  const std::vector<int>& ZOrder() const { return zOrder_; }
  // The active window: the top shown one; 0 when none is shown.
  int Active() const;
  // Raises the window to the top; a hidden window is not activated.
  void Activate(int id);

  // A step of a mouse move or resize: the window takes the rectangle (no event yet).
  void Track(int id, const app::Rect& rect);
  // The user let go of the window: a "move or size ended" event for it.
  void EndMoveOrSize(int id);
  // Places the window (its normal rectangle too), as the document or a layout asks.
  void Place(int id, const app::Rect& rect);

  // Whether the top-left or the bottom-right corner of a shown window's normal rectangle
  // lies outside the rectangle a zoomed window takes (a corner on its edge lies inside).
  bool AnyShownOutsideArea() const;

  // Shows the window as zoomed or not, as the document's record says: a zoomed shown window
  // takes the zoomed rectangle now and whenever the area changes size; when the zoom ends the
  // window stays where it is until the document places it.
  void SetZoomed(int id, bool zoomed);

  void Hide(int id);
  void Show(int id);

  // The shown windows, one above the other in the order they were added, share the area's
  // full width and its height (the area less its margin); none is zoomed afterwards.
  void TileHorizontally();
  // As TileHorizontally, side by side: they share the width and take the full height.
  void TileVertically();
  // The split arrangement of the windows (ids in the order they are arranged): the focused
  // one takes the left third at full height, the others are stacked on the right, each a
  // (n - 1)th of the height high with a pixel between them. With fewer than 3 or more than 6
  // shown windows, or a focused window that is not among them, nothing moves and the result
  // is false.
  bool Split(int focused, const std::vector<int>& order);

  // The windows whose move or size ended since the last call, in order.
  std::vector<int> TakeMoveSizeEnded();

 private:
  ChildWindowState* Get(int id);
  void Fill(ChildWindowState& window) const;

  int width_ = 0;
  int height_ = 0;
  int nextId_ = 1;
  std::vector<ChildWindowState> windows_;
  std::vector<int> zOrder_;
  std::vector<int> moveSizeEnded_;
};

} // namespace vantrel::ui
