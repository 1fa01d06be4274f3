#pragma once

// The value maps items, rows and the hierarchy pass around: period -> value, and row id ->
// period -> value.

#include <map>

namespace vantrel {

using PeriodMap = std::map<int, double>;
using RowValueMap = std::map<int, PeriodMap>; // row id -> period -> value

} // namespace vantrel
