// Numeric ids of the texts of the navigator pane: its caption and the search box's button.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsWordNavigator = 34439;
inline constexpr int kIdsWordFind = 33494;

} // namespace vantrel::platform
