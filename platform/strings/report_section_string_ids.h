// Numeric ids of the texts of the forecast report's outliers, overrides, converted forecast,
// additional rows and safety-stock sections, and of the outlier report's settings block.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsOutliersTitle = 33668;
inline constexpr int kIdsAggregatedOutliersTitle = 33324;
inline constexpr int kIdsNoOutliersForItem = 33144;
inline constexpr int kIdsAggregatedWord = 33322;
inline constexpr int kIdsSettingsWord = 33757;
inline constexpr int kIdsDetectionThreshold = 33439;
inline constexpr int kIdsMaximumIterations = 33590;
inline constexpr int kIdsForEndItems = 33697;
inline constexpr int kIdsNoOverridesForItem = 33145;
inline constexpr int kIdsUnitsOfMeasure = 33811;
inline constexpr int kIdsAdditionalRowsTitle = 33480;
inline constexpr int kIdsSafetyStockTitle = 33736;
inline constexpr int kIdsSafetyStockInUnitsTitle = 33737; // "%s": the units definition's name
inline constexpr int kIdsSafetyStockHeading = 33734;      // "%3.1f": the upper percentile
inline constexpr int kIdsDdltNote = 33425;
inline constexpr int kIdsSafetyStockNote = 33768;
inline constexpr int kIdsReorderPointNote = 33728;
inline constexpr int kIdsReportOverridesUnreadable = 41000;

} // namespace vantrel::platform
