/*
 * Turns mouse and space-bar events into a pushed or raised face and, after a complete press, one
 * posted message. One flag holds that the mouse button is down, the other that the face is pushed.
 * SetCell must name the row before a click, which looks it up in the caller's row table.
 */
#include "app/ui/grid/simple_button.h"

#include <utility>

namespace vantrel::ui {

CSimpleButton::CSimpleButton(Refresh refresh, Post post)
    : refresh_(std::move(refresh)), post_(std::move(post)) {}

bool CSimpleButton::LButtonDown() {
  mouseDown_ = true;
  pressed_ = true;
  if (refresh_) refresh_();
  return true;
}

bool CSimpleButton::MouseMove(bool inside) {
  if (!mouseDown_ || pressed_ == inside) return true;
  pressed_ = inside;
  if (refresh_) refresh_();
  return true;
}

void CSimpleButton::Release() {
  mouseDown_ = false;
  pressed_ = false;
  if (refresh_) refresh_();
}

bool CSimpleButton::LButtonUp(bool inside, const std::map<int, int>& rowItems) {
  // Worked out before Release, which clears both flags.
  const bool click = mouseDown_ && pressed_ && inside;
  Release();
  if (click) OnClickedButton(rowItems);
  return true;
}

bool CSimpleButton::RButtonUp() {
  Release();
  return true;
}

bool CSimpleButton::KeyPressed(bool keyDown, int character, const std::map<int, int>& rowItems) {
  if (character != ' ') return false;
  if (keyDown) {
    // mouseDown_ stays false here, so pointer moves don't lift a face pushed by key.
    pressed_ = true;
    if (refresh_) refresh_();
    return true;
  }
  if (!pressed_) return false;
  pressed_ = false;
  if (refresh_) refresh_();
  OnClickedButton(rowItems);
  return true;
}

void CSimpleButton::OnClickedButton(const std::map<int, int>& rowItems) {
  const auto item = rowItems.find(row_);
  if (item == rowItems.end() || !post_) return;
  post_(kMsgButtonAddItemComment, item->second, 0);
}

GridRange CSimpleButton::TextRect(const GridRange& inner, bool pushed) {
  const int shift = pushed ? 1 : 0;
  // An inner rectangle of 0, 0, 20, 50 gives 1, 1, 18, 48, or 2, 2, 19, 49 when pushed.
  return {inner.top + 1 + shift, inner.left + 1 + shift, inner.bottom - 2 + shift, inner.right - 2 + shift};
}

} // namespace vantrel::ui
