/*
 * Polls Shift and Ctrl afresh at each call.
 */
#include "app/ui/shell/wx/keyboard_keys.h"

#include <wx/utils.h>

namespace vantrel::ui {

HeldKeys KeyboardKeys::Held() {
  HeldKeys keys;
  keys.shift = wxGetKeyState(WXK_SHIFT);
  // On macOS, WXK_CONTROL means the Command key.
  keys.ctrl = wxGetKeyState(WXK_CONTROL);
  return keys;
}

} // namespace vantrel::ui
