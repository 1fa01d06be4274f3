// The control ids that the collaboration windows share: the same group or label has the same
// id, and so the same text, in every window that shows it.
#pragma once

namespace vantrel::ui {

inline constexpr int kIdItemsBox = 3052;
inline constexpr int kIdDetailsBox = 3100;
inline constexpr int kIdLevelLabel = 2978;
inline constexpr int kIdUnitsLabel = 2030;
inline constexpr int kIdHierarchyLabel = 3103;

} // namespace vantrel::ui
