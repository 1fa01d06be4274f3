/*
 * Packs held Shift and Ctrl keys into one bit mask, and hands scripted keys out a single time.
 */
#include "app/ui/shell/command_keys.h"

#include "app/document/document/document_services.h"

namespace vantrel::ui {

std::int64_t CommandKeyBits(HeldKeys keys) {
  return (keys.shift ? kCommandShiftHeld : 0) | (keys.ctrl ? kCommandCtrlHeld : 0);
}

HeldKeys ScriptedKeys::Held() {
  const HeldKeys keys = held_;
  held_ = {};
  return keys;
}

} // namespace vantrel::ui
