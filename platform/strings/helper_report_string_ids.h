// Numeric ids of the texts of the forecast report of a helper series: what it is, the items
// that use it, its values and its likeness to the other helper series.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsExplanatoryVariableTitle = 40210; // %s: the series' name
inline constexpr int kIdsHelperVariableTitle = 40211;      // %s: the series' name
inline constexpr int kIdsHelperDetails = 40212;
inline constexpr int kIdsHelperMatches = 40213;      // %s: the other's name, %s: its description
inline constexpr int kIdsHelperContains = 40214;     // %s: the other's name, %s: its description
inline constexpr int kIdsHelperIncorporated = 40215; // %s: the other's name, %s: its description

} // namespace vantrel::platform
