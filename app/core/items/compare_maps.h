#pragma once

// The slots of `CItem::compareMaps`: what the compare-forecasts bar's forecast copy of an item
// leaves in the item for the graph and the override view to draw beside its own values.

namespace vantrel {

inline constexpr int kCompareEvents = 0;   // the copy's value at each of its event periods
inline constexpr int kCompareFitted = 1;   // the copy's fitted values
inline constexpr int kCompareOutliers = 2; // the copy's value at each of its outlier periods

} // namespace vantrel
