// Numeric ids of the texts of the report grid: the forecast report's titles, headings,
// summary rows, messages and footnotes.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsReportTitleForItem = 33515; // %s: the item's name
inline constexpr int kIdsHistoryDataTitle = 33535;
inline constexpr int kIdsWordAverage = 33342;
inline constexpr int kIdsWordMinimum = 33597;
inline constexpr int kIdsWordMaximum = 33589;
inline constexpr int kIdsOutlierCorrectedNote = 32821;
inline constexpr int kIdsForecastInUnitsTitle = 32989; // %s: the units' name
inline constexpr int kIdsForecastTitle = 33506;
inline constexpr int kIdsLowerLimitHeading = 33584; // %3.1f: the percentile
inline constexpr int kIdsForecastHeading = 34227;
inline constexpr int kIdsUpperLimitHeading = 33817; // %3.1f: the percentile
inline constexpr int kIdsStatisticalForecastHeading = 34228;
inline constexpr int kIdsBaselineHeading = 34229;
inline constexpr int kIdsTimeFencedNote = 32824;
inline constexpr int kIdsDirectOverrideNote = 32822;
inline constexpr int kIdsRelatedOverrideNote = 32823;
inline constexpr int kIdsNotForecastable = 33651;      // %s: the item's name
inline constexpr int kIdsItemDiscontinued = 33427;     // %s: the item's name
inline constexpr int kIdsDeadGroupNotForecast = 34153; // %s: the item's name
inline constexpr int kIdsForecastPending = 33511;      // %s: the item's name
inline constexpr int kIdsNewProductNote = 33640;       // %s: the item's name
inline constexpr int kIdsOriginalHierarchy = 33205;    // %s: the input path, names joined by " > "
inline constexpr int kIdsWordDefinitions = 34200;

} // namespace vantrel::platform
