// Numeric ids of the texts of the archive control panel's grid: its column headings (the
// last update column's is kIdsWordLastUpdate of string_ids.h).
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsHeadingTable = 33415;
inline constexpr int kIdsHeadingRecordCount = 33652;
inline constexpr int kIdsHeadingFirstPeriod = 33453;
inline constexpr int kIdsHeadingNewestPeriod = 33630;

} // namespace vantrel::platform
