// The override form's keyboard as its filter reads it, without a toolkit: the keys by their
// virtual key codes (the codes the form's windows report; the wx form translates its own),
// the operator a key adds to a formula being built by pointing at cells, and the closing of
// the parentheses such a formula left open.
#pragma once

#include <string>

namespace vantrel::ui {

// Virtual key codes the filter tells apart.
inline constexpr int kVkReturn = 13;
inline constexpr int kVkEscape = 27;
inline constexpr int kVkInsert = 45;
inline constexpr int kVkDelete = 46;
inline constexpr int kVkDigit0 = 48;
inline constexpr int kVkDigit8 = 56;
inline constexpr int kVkDigit9 = 57;
inline constexpr int kVkLetterC = 67;
inline constexpr int kVkLetterV = 86;
inline constexpr int kVkLetterX = 88;
inline constexpr int kVkPad0 = 96;
inline constexpr int kVkPad9 = 105;
inline constexpr int kVkPadMultiply = 106;
inline constexpr int kVkPadPlus = 107;
inline constexpr int kVkPadMinus = 109;
inline constexpr int kVkPadDivide = 111;
inline constexpr int kVkF2 = 113;
inline constexpr int kVkF9 = 120;
inline constexpr int kVkPlusKey = 187;  // the key carrying = and +
inline constexpr int kVkCommaKey = 188; // the key carrying , and <
inline constexpr int kVkMinusKey = 189;
inline constexpr int kVkPeriodKey = 190;
inline constexpr int kVkSlashKey = 191; // the key carrying / and ?

// The window of the form a key went to: one of the four grids (1 to 4), the comment box, or
// any other control of the form.
inline constexpr int kKeyToOtherControl = 0;
inline constexpr int kKeyToComment = -1;

struct OverrideKey {
  int target = kKeyToOtherControl;
  int virtualKey = 0;
  bool shift = false;
  bool ctrl = false;
  bool editorActive = false; // the current cell's editor is open
};

// The character the key adds to a formula being pointed: "+", "-", "*", "/", ")" or the
// list separator; 0 for a key that adds none (with the other Shift state, or any other key).
char PointingOperatorOfKey(int virtualKey, bool shift, char listSeparator);

// What an open cell editor does after the view's keyboard filter took one of its keys:
// Escape drops the typed text, Enter confirms the completed formula the view gave it, and the
// other keys (F9, the operators while pointing) leave it open with the view's text.
enum class EditorAfterKey { kKeepOpen, kConfirm, kCancel };
EditorAfterKey EditorAfterFilteredKey(int virtualKey);

// The text with one ")" appended for every "(" that has no matching ")"; parentheses inside
// double-quoted texts do not count.
std::string CloseOpenParentheses(std::string text);

} // namespace vantrel::ui
