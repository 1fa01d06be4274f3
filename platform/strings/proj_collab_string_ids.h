// Numeric ids of the texts of the windows that make and manage a parent project's children.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsProjectFilesFilter = 32977;
inline constexpr int kIdsChildForecastingEnabled = 36910;
inline constexpr int kIdsChildForecastingDisabled = 36911;
inline constexpr int kIdsAutoNameChildrenTip = 36989;
inline constexpr int kIdsChildFolderTitle = 36990;
inline constexpr int kIdsChildFileExists = 37008;
inline constexpr int kIdsChildFilesExist = 37009;
// The project management dialog's tooltip over a listed child.
inline constexpr int kIdsWordSize = 33487;
inline constexpr int kIdsDateModified = 33420;

} // namespace vantrel::platform
