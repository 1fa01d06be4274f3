// Product-mapping sets.

#include "app/core/items/product_mapping.h"

#include <algorithm>

#include "app/core/utilities/date_helpers.h"
#include "platform/system/user_account.h"

namespace vantrel {

ProductMapping::ProductMapping(int target)
    : nTarget(target),
      user(platform::GetCurrentUserName()),
      time(app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime())) {}

ProductMapping::ProductMapping(const ProductMapping& other) = default;

// Copying from a named set never empties it: the path and the sources are copied. Only a
// temporary (the move assignment) gives up its path and sources.
ProductMapping& ProductMapping::operator=(const ProductMapping& other) {
  if (this == &other) return *this;
  ProductMapping copy(other);
  *this = std::move(copy);
  return *this;
}

int ProductMapping::GetEarliestBegin() const {
  if (sources.empty()) return nEarliestBegin;
  int earliest = sources.begin()->second.nBegin;
  for (const auto& [index, source] : sources) earliest = std::min(earliest, source.nBegin);
  return earliest;
}

int ProductMapping::GetLatestEnd() const {
  if (sources.empty()) return nLatestEndDefault;
  int latest = sources.begin()->second.nEnd;
  for (const auto& [index, source] : sources) latest = std::max(latest, source.nEnd);
  return latest;
}

double SumMappedValuesBeforeMissing(const std::map<int, double>& values) {
  double total = 0.0;
  for (const auto& [period, value] : values) {
    if (value == -9999.0) break;
    total += value;
  }
  return total;
}

void ProductMapping::SetMappedHistory(const std::map<int, double>& values) {
  mappedHistory = values;
  dMappedTotal = SumMappedValuesBeforeMissing(values);
}

} // namespace vantrel
