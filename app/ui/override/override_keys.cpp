#include "app/ui/override/override_keys.h"

namespace vantrel::ui {

char PointingOperatorOfKey(int virtualKey, bool shift, char listSeparator) {
  switch (virtualKey) {
    case kVkPlusKey:
    case kVkPadPlus:
      return '+';
    case kVkMinusKey:
    case kVkPadMinus:
      return '-';
    case kVkPadMultiply:
      return '*';
    case kVkDigit8:
      return shift ? '*' : 0;
    case kVkSlashKey:
      return shift ? 0 : '/';
    case kVkPadDivide:
      return '/';
    case kVkDigit0:
      return shift ? ')' : 0;
    case kVkCommaKey:
      return shift ? 0 : listSeparator;
    default:
      return 0;
  }
}

EditorAfterKey EditorAfterFilteredKey(int virtualKey) {
  if (virtualKey == kVkEscape) return EditorAfterKey::kCancel;
  if (virtualKey == kVkReturn) return EditorAfterKey::kConfirm;
  return EditorAfterKey::kKeepOpen;
}

std::string CloseOpenParentheses(std::string text) {
  int open = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++open;
    if (c == ')' && open > 0) --open;
  }
  text.append(static_cast<std::size_t>(open), ')');
  return text;
}

} // namespace vantrel::ui
