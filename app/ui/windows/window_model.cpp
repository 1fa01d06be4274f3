#include "app/ui/windows/window_model.h"

#include <algorithm>
#include <utility>

namespace vantrel::ui {

void WindowModel::SetAreaSize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  for (ChildWindowState& window : windows_) {
    if (window.zoomed) window.rect = ZoomedRect();
  }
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
  if (IsZoomed()) {
    window.zoomed = true;
    window.rect = ZoomedRect();
  }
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
  if (window == nullptr || window->zoomed) return;
  window->rect = rect;
  window->normalRect = rect;
  window->restoredByZoom = false;
}

void WindowModel::EndMoveOrSize(int id) {
  if (Find(id) != nullptr) moveSizeEnded_.push_back(id);
}

void WindowModel::Place(int id, const app::Rect& rect) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  window->normalRect = rect;
  window->restoredByZoom = false;
  if (!window->zoomed) window->rect = rect;
}

bool WindowModel::IsZoomed() const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [](const ChildWindowState& window) { return window.zoomed; });
}

void WindowModel::Unzoom(ChildWindowState& window) {
  window.zoomed = false;
  window.rect = window.normalRect;
}

void WindowModel::ToggleZoom(int id) {
  const ChildWindowState* target = Find(id);
  if (target == nullptr || target->hidden) return;
  if (IsZoomed()) {
    for (ChildWindowState& window : windows_) {
      if (!window.zoomed) continue;
      Unzoom(window);
      window.restoredByZoom = true;
    }
  } else {
    for (ChildWindowState& window : windows_) {
      if (window.hidden) continue;
      window.zoomed = true;
      window.restoredByZoom = false;
      window.rect = ZoomedRect();
    }
  }
  Activate(id);
}

void WindowModel::Hide(int id) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  if (window->zoomed) Unzoom(*window);
  window->hidden = true;
}

void WindowModel::Show(int id) {
  ChildWindowState* window = Get(id);
  if (window == nullptr) return;
  if (window->zoomed) Unzoom(*window);
  window->hidden = false;
  Activate(id);
}

std::vector<int> WindowModel::TakeMoveSizeEnded() { return std::exchange(moveSizeEnded_, {}); }

} // namespace vantrel::ui
