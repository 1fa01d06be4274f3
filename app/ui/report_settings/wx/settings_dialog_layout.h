// What the report settings dialogs lay out alike: the Apply button's control id and the
// width of the edit box of a number.
#pragma once

namespace vantrel::ui {

inline constexpr int kIdApplyButton = 1009;
inline constexpr int kNumberEditWidth = 56;

} // namespace vantrel::ui
