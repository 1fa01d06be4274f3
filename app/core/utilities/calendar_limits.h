// The ranges of the calendar numbers that project files, snapshots and settings may give:
// years, periods per year, periods within a year and period counts (horizons, holdouts,
// fit lengths, offsets). The program works with absolute periods, year × periods per year +
// period, and adds spans to them in plain int arithmetic; inside these ranges every such
// sum stays far below int's limits (9999 × 8784 + several million), so the values are
// checked once where they enter and the arithmetic after that needs no checks of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::app {

struct ValueRange {
  std::int64_t low = 0;
  std::int64_t high = 0;
  bool Contains(std::int64_t value) const { return value >= low && value <= high; }
};

inline constexpr int kMaxCalendarYear = 9999;
// Hourly periods of a leap year.
inline constexpr int kMaxPeriodsPerYear = 8784;
// The longest horizon, holdout, fit or history a series may have, in periods.
inline constexpr int kMaxPeriodCount = 1'000'000;

inline constexpr ValueRange kYearRange{0, kMaxCalendarYear};
// Periods per year, periods per cycle and a period within its year; 0 stands for "none".
inline constexpr ValueRange kPeriodsPerYearRange{0, kMaxPeriodsPerYear};
inline constexpr ValueRange kPeriodCountRange{0, kMaxPeriodCount};
// Period counts whose negative values are markers (-1 for "none", -13 for "a year and one").
inline constexpr ValueRange kSignedPeriodCountRange{-kMaxPeriodCount, kMaxPeriodCount};
// An absolute period: year × periods per year + period, with room for a horizon beyond
// the last year.
inline constexpr ValueRange kAbsolutePeriodRange{
    0, std::int64_t{kMaxCalendarYear + 1} * kMaxPeriodsPerYear + kMaxPeriodCount};

// "<name> = <value> lies outside <low> to <high>" when the value is outside the range;
// nullopt inside it.
std::optional<std::string> DescribeValueOutsideRange(std::string_view name, std::int64_t value,
                                                     ValueRange range);

} // namespace vantrel::app
