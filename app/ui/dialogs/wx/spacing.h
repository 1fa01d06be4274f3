// The spacings, in pixels, that the window views lay out their controls and groups with, so
// that each view takes its spacing by name from one place.
#pragma once

namespace vantrel::ui {

inline constexpr int kGapWide = 10;
inline constexpr int kGapMedium = 8;
inline constexpr int kGapNarrow = 6;
inline constexpr int kGapTight = 4;

} // namespace vantrel::ui
