/*
 * Keeps the child windows in two lists over the same ids: one in the order they were added, which
 * the tilings follow, and one from bottom to top, which decides the active window. A rectangle
 * passes through the smallest-size rule before it is stored, and the normal rectangle is set along
 * with the current one. A third list collects finished moves and resizes until they are taken.
 */
#include "app/ui/windows/window_model.h"

#include <algorithm>
#include <utility>

namespace vantrel::ui {
namespace {

// One side of the rectangle: at least the smallest length, moved back towards the area's low
// edge when it then reaches past its high edge (an area without a size yet moves nothing).
void AtLeast(int& low, int& high, int smallest, int areaLow, int areaHigh) {
  if (high - low >= smallest) return;
  high = low + smallest;
  // With an area of 0 to 300 and a smallest length of 120, a side from 250 to 260 first becomes
  // 250 to 370, then 180 to 300. In an area only 100 long it ends up at 0 to 120: the smallest
  // length wins over the area.
  if (areaHigh > areaLow && high > areaHigh) {
    low = std::max(areaLow, areaHigh - smallest);
    high = low + smallest;
  }
}

int ShownCount(const std::vector<ChildWindowState>& windows) {
  return static_cast<int>(std::count_if(windows.begin(), windows.end(),
                                        [](const ChildWindowState& window) { return !window.hidden; }));
}

} // namespace

app::Rect AtLeastMinimumSize(const app::Rect& rect, const app::Rect& area) {
  app::Rect r = rect;
  AtLeast(r.left, r.right, kMinimumWindowWidth, area.left, area.right);
  AtLeast(r.top, r.bottom, kMinimumWindowHeight, area.top, area.bottom);
  return r;
}

app::Rect ClampIntoArea(const app::Rect& rect, const app::Rect& area) {
  app::Rect r = rect;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. A placement from 600 to 900 in an area from 0 to 500 collapses to 500 on both
  // edges; the smallest-size step then makes it 380 to 500.
  r.left = std::clamp(r.left, area.left, std::max(area.left, area.right));
  r.right = std::clamp(r.right, area.left, std::max(area.left, area.right));
  r.top = std::clamp(r.top, area.top, std::max(area.top, area.bottom));
  r.bottom = std::clamp(r.bottom, area.top, std::max(area.top, area.bottom));
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  return AtLeastMinimumSize(r, area);
}

void WindowModel::SetAreaSize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  for (ChildWindowState& window : windows_) {
    if (window.zoomed && !window.hidden) Fill(window);
  }
}

void WindowModel::Fill(ChildWindowState& window) const {
  // A very small area still gives the smallest window, at its top left corner. The normal
  // rectangle is overwritten too, so the place from before the zoom is not kept here.
  window.rect = AtLeastMinimumSize(ZoomedRect(), ZoomedRect());
  window.normalRect = window.rect;
}

app::Rect WindowModel::ZoomedRect() const {
  return {0, 0, std::max(0, width_ - kZoomMargin), std::max(0, height_ - kZoomMargin)};
}

bool WindowModel::AnyShownOutsideArea() const {
  const app::Rect area = ZoomedRect();
  const auto inside = [&area](int x, int y) {
    return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
  };
  return std::any_of(windows_.begin(), windows_.end(), [&inside](const ChildWindowState& window) {
    const app::Rect& r = window.normalRect;
    return !window.hidden && (!inside(r.left, r.top) || !inside(r.right, r.bottom));
  });
}

int WindowModel::Add(std::string title, const app::Rect& rect) {
  ChildWindowState window;
  // Ids count up from 1 and are not used again after Remove, so 0 stays free as Active's answer
  // for no window.
  window.id = nextId_++;
  window.title = std::move(title);
  window.rect = AtLeastMinimumSize(rect, ZoomedRect());
  window.normalRect = window.rect;
  windows_.push_back(window);
  zOrder_.push_back(window.id);
  return window.id;
}

void WindowModel::Remove(int id) {
  std::erase_if(windows_, [id](const ChildWindowState& window) { return window.id == id; });
  // Active uses the window found for an id of this list unchecked, so a removed id must not stay
  // here. A pending end of a move goes as well, so that it is not reported for a window that is
  // gone.
  std::erase(zOrder_, id);
  std::erase(moveSizeEnded_, id);
}

// The pointer leads into the vector, so it holds only until the next Add or Remove.
const ChildWindowState* WindowModel::Find(int id) const {
  const auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [id](const ChildWindowState& window) { return window.id == id; });
  return found == windows_.end() ? nullptr : &*found;
}

ChildWindowState* WindowModel::Get(int id) { return const_cast<ChildWindowState*>(Find(id)); }

void WindowModel::SetTitle(int id, std::string title) {
  if (ChildWindowState* window = Get(id)) window->title = std::move(title);
}

int WindowModel::Active() const {
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    if (!Find(*it)->hidden) return *it;
  }
  return 0;
}

void WindowModel::Activate(int id) {
  const ChildWindowState* window = Find(id);
  if (window == nullptr || window->hidden) return;
  std::erase(zOrder_, id);
  zOrder_.push_back(id);
}

void WindowModel::Track(int id, const app::Rect& rect) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  window->rect = AtLeastMinimumSize(rect, ZoomedRect());
  window->normalRect = window->rect;
}

void WindowModel::EndMoveOrSize(int id) {
  if (Find(id) != nullptr) moveSizeEnded_.push_back(id);
}

void WindowModel::Place(int id, const app::Rect& rect) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  window->rect = AtLeastMinimumSize(rect, ZoomedRect());
  window->normalRect = window->rect;
}

void WindowModel::SetZoomed(int id, bool zoomed) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  window->zoomed = zoomed && !window->hidden;
  if (window->zoomed) Fill(*window);
}

void WindowModel::Hide(int id) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  // Cleared so that Show brings the window back unzoomed.
  window->zoomed = false;
  window->hidden = true;
}

void WindowModel::Show(int id) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  window->hidden = false;
  // Comes after the flag is cleared, since Activate passes over hidden windows.
  Activate(id);
}

void WindowModel::TileHorizontally() {
  const app::Rect area = ZoomedRect();
  const int shown = ShownCount(windows_);
  int row = 0;
  for (ChildWindowState& window : windows_) {
    if (window.hidden) continue;
    window.zoomed = false;
    // Multiplying before dividing spreads the remainder and leaves no gap: a height of 200 for
    // three windows gives edges at 0, 66, 133 and 200.
    window.rect = AtLeastMinimumSize({area.left, area.top + area.Height() * row / shown, area.right,
                                      area.top + area.Height() * (row + 1) / shown},
                                     area);
    window.normalRect = window.rect;
    ++row;
  }
}

void WindowModel::TileVertically() {
  const app::Rect area = ZoomedRect();
  const int shown = ShownCount(windows_);
  int column = 0;
  for (ChildWindowState& window : windows_) {
    if (window.hidden) continue;
    window.zoomed = false;
    window.rect = AtLeastMinimumSize({area.left + area.Width() * column / shown, area.top,
                                      area.left + area.Width() * (column + 1) / shown, area.bottom},
                                     area);
    window.normalRect = window.rect;
    ++column;
  }
}

bool WindowModel::Split(int focused, const std::vector<int>& order) {
  std::vector<ChildWindowState*> shown;
  for (const int id : order) {
    ChildWindowState* window = Get(id);
    if (window != nullptr && !window->hidden) shown.push_back(window);
  }
  const auto count = static_cast<int>(shown.size());
  const bool focusedShown =
      std::any_of(shown.begin(), shown.end(),
                  [focused](const ChildWindowState* window) { return window->id == focused; });
  // Checked before a window is touched; it also keeps the divisor below at 2 or more.
  if (count < 3 || count > 6 || !focusedShown) return false;
  const app::Rect area = ZoomedRect();
  const int third = area.left + area.Width() / 3;
  const int height = area.Height() / (count - 1);
  int top = area.top;
  for (ChildWindowState* window : shown) {
    window->zoomed = false;
    if (window->id == focused) {
      window->rect = {area.left, area.top, third, area.bottom};
    } else {
      // In an area 900 by 600 with four windows the focused one spans 0 to 300 and the stacked
      // ones start at 301, the first from 0 to 200, the next from 201 to 401.
      window->rect = {third + 1, top, area.right, top + height};
      top += height + 1;
    }
    window->rect = AtLeastMinimumSize(window->rect, area);
    window->normalRect = window->rect;
  }
  return true;
}

// Hands the list over and leaves an empty one, so a finished move is reported once.
std::vector<int> WindowModel::TakeMoveSizeEnded() { return std::exchange(moveSizeEnded_, {}); }

} // namespace vantrel::ui
