// The texts only the graph view draws: the titles of its diagnostics and grouped series.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsGraphAcf = 34320;          // autocorrelations (38)
inline constexpr int kIdsGraphErrorAcf = 34321;     // error autocorrelations (37)
inline constexpr int kIdsGraphPacf = 34322;         // partial autocorrelations (39)
inline constexpr int kIdsGraphFittedErrors = 34323; // fitted errors (36)
inline constexpr int kIdsGraphCumulative = 34324;   // "Cumulative %s"
inline constexpr int kIdsGraphGroupByName = 34358;  // items grouped by name

} // namespace vantrel::platform
