#include "app/ui/windows/window_model.h"

#include <algorithm>
#include <utility>

namespace vantrel::ui {

void WindowModel::SetAreaSize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  for (ChildWindowState& window : windows_) {
    if (window.zoomed && !window.hidden) Fill(window);
  }
}

void WindowModel::Fill(ChildWindowState& window) const {
  window.rect = ZoomedRect();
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
  window.id = nextId_++;
  window.title = std::move(title);
  window.rect = rect;
  window.normalRect = rect;
  windows_.push_back(window);
  zOrder_.push_back(window.id);
  return window.id;
}

void WindowModel::Remove(int id) {
  std::erase_if(windows_, [id](const ChildWindowState& window) { return window.id == id; });
  std::erase(zOrder_, id);
  std::erase(moveSizeEnded_, id);
}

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
  window->rect = rect;
  window->normalRect = rect;
}

void WindowModel::EndMoveOrSize(int id) {
  if (Find(id) != nullptr) moveSizeEnded_.push_back(id);
}

void WindowModel::Place(int id, const app::Rect& rect) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  window->rect = rect;
  window->normalRect = rect;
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
  window->zoomed = false;
  window->hidden = true;
}

void WindowModel::Show(int id) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  window->hidden = false;
  Activate(id);
}

void WindowModel::TileHorizontally() {
  const app::Rect area = ZoomedRect();
  const auto shown = static_cast<int>(std::count_if(
      windows_.begin(), windows_.end(), [](const ChildWindowState& window) { return !window.hidden; }));
  int row = 0;
  for (ChildWindowState& window : windows_) {
    if (window.hidden) continue;
    window.zoomed = false;
    window.rect = {area.left, area.top + area.Height() * row / shown, area.right,
                   area.top + area.Height() * (row + 1) / shown};
    window.normalRect = window.rect;
    ++row;
  }
}

std::vector<int> WindowModel::TakeMoveSizeEnded() { return std::exchange(moveSizeEnded_, {}); }

} // namespace vantrel::ui
