// The texts the graph view draws: titles chosen by the graph and its no-data text.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsGraphNoData = 2517;           // nothing to show for the selection
inline constexpr int kIdsGraphUnitsDefault = 33429;    // "Default"
inline constexpr int kIdsGraphFitted = 33496;          // fitted values
inline constexpr int kIdsGraphForecast = 33500;        // final forecast
inline constexpr int kIdsGraphHistory = 33537;         // history
inline constexpr int kIdsGraphHotList = 33541;         // the hot list
inline constexpr int kIdsGraphVarious = 33823;         // several items
inline constexpr int kIdsGraphAcf = 34320;             // autocorrelations (38)
inline constexpr int kIdsGraphErrorAcf = 34321;        // error autocorrelations (37)
inline constexpr int kIdsGraphPacf = 34322;            // partial autocorrelations (39)
inline constexpr int kIdsGraphFittedErrors = 34323;    // fitted errors (36)
inline constexpr int kIdsGraphCumulative = 34324;      // "Cumulative %s"
inline constexpr int kIdsGraphGroupByName = 34358;     // items grouped by name
inline constexpr int kIdsGraphForecastHistory = 36644; // forecast history

} // namespace vantrel::platform
