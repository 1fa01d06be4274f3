#pragma once

// The value maps items, rows and the hierarchy pass around: period -> value, and row id ->
// period -> value.

#include <map>

namespace vantrel {

using PeriodMap = std::map<int, double>;
using RowValueMap = std::map<int, PeriodMap>; // row id -> period -> value

// Whether some entry holds a present value (anything but exactly the missing marker -9999).
bool HasAnyValue(const PeriodMap& values);
// Adds the source's present values into the target: a period the target lacks takes the
// value, a missing target value becomes it, any other becomes the sum. Source entries holding
// the missing marker change nothing. Returns the target.
PeriodMap& AddPeriodValues(PeriodMap& target, const PeriodMap& source);

} // namespace vantrel
