// Numeric ids of the texts of the navigator pane: its caption, the search box's button and
// what the search says when nothing matches.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsWordNavigator = 34439;
inline constexpr int kIdsWordFind = 33494;
inline constexpr int kIdsNavigatorNotFound = 33646; // "Not found"

} // namespace vantrel::platform
