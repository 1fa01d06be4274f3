/*
 * Words the message for a calendar number outside its range; both bounds count as inside, so
 * kYearRange accepts 9999 and rejects 10000.
 */
#include "app/core/utilities/calendar_limits.h"

namespace vantrel::app {

std::optional<std::string> DescribeValueOutsideRange(std::string_view name, std::int64_t value,
                                                     ValueRange range) {
  if (range.Contains(value)) return std::nullopt;
  return std::string(name) + " = " + std::to_string(value) + " lies outside " + std::to_string(range.low) +
         " to " + std::to_string(range.high);
}

} // namespace vantrel::app
