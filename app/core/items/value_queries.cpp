/*
 * Tests whether doubles agree once rounded, so 1.0000001 and 1.0000002 count as equal, stopping at
 * the first that differs.
 */
#include "app/core/items/value_queries.h"

#include "app/core/utilities/number_functions.h"

namespace vantrel {

bool AllValuesEqual(const double* values, std::size_t count) {
  if (count == 0) return true;
  const double first = RoundToDecimals(values[0], 6);
  for (std::size_t i = 1; i < count; ++i) {
    if (RoundToDecimals(values[i], 6) != first) return false;
  }
  return true;
}

} // namespace vantrel
