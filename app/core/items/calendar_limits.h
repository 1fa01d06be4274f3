// The calendar the program supports: start years 1 to kLargestYear, start periods and
// periods per year and per cycle up to kLargestPeriodCount, so that year x periods per year
// + period stays far inside an int. An item beyond them is excluded (CItem::UpdateExclusion);
// the data manager refuses such values where it reads them.
#pragma once

namespace vantrel {

inline constexpr int kLargestYear = 2200;
inline constexpr int kLargestPeriodCount = 10000;

} // namespace vantrel
