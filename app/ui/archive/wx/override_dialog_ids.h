// The control ids that the archived overrides' filter and sets dialogs share: the same
// choice has the same id, and so the same text, in both.
#pragma once

namespace vantrel::ui {

inline constexpr int kSimilarSeries = 1064;
inline constexpr int kCurrentProject = 1069;
inline constexpr int kByOrigin = 1138;
inline constexpr int kApply = 1009;

} // namespace vantrel::ui
