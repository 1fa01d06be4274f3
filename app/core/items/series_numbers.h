#pragma once

// The numbers of an item's twelve value series, as every layer names them.
//
// 0 history, 1 corrected history, 2 original forecast, 3 statistical forecast, 4 adjusted
// forecast, 5 upper offset, 6 lower offset, 7 safety stock, 8 overrides, 9 seasonal
// indexes, 10 inherited overrides, 11 baseline. The display rows add 12 and 13 for the
// integer forecasts.

#include <string>

namespace vantrel {

inline constexpr int kSeriesCount = 12;
inline constexpr int kSeriesHistory = 0;
inline constexpr int kSeriesCorrected = 1;
inline constexpr int kSeriesOriginal = 2;
inline constexpr int kSeriesStatistical = 3;
inline constexpr int kSeriesAdjusted = 4;
inline constexpr int kSeriesUpperOffset = 5;
inline constexpr int kSeriesLowerOffset = 6;
inline constexpr int kSeriesSafetyStock = 7;
inline constexpr int kSeriesOverrides = 8;
inline constexpr int kSeriesSeasonalIndexes = 9;
inline constexpr int kSeriesInheritedOverrides = 10;
inline constexpr int kSeriesBaseline = 11;

// The display label of a series number (0 to 13; 12 and 13 the integer forecasts); empty
// for any other number (item_time_fence.cpp).
std::string GetSeriesLabel(int n);

} // namespace vantrel
