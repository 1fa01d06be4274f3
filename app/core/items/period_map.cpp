#include "app/core/items/period_map.h"

#include <algorithm>

#include "app/core/values/formula_value.h"

namespace vantrel {

bool HasAnyValue(const PeriodMap& values) {
  return std::any_of(values.begin(), values.end(),
                     [](const auto& entry) { return entry.second != kMissingValue; });
}

PeriodMap& AddPeriodValues(PeriodMap& target, const PeriodMap& source) {
  for (const auto& [period, value] : source) {
    if (value == kMissingValue) continue;
    const auto [slot, inserted] = target.try_emplace(period, value);
    if (!inserted) slot->second = slot->second == kMissingValue ? value : slot->second + value;
  }
  return target;
}

} // namespace vantrel
