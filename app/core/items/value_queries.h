#pragma once

// Small value tests the grids and the forecast driver share.

#include <cstddef>

namespace vantrel {

// True when the values, each rounded to 6 decimals, hold at most one distinct value (true
// for no values).
bool AllValuesEqual(const double* values, std::size_t count);

} // namespace vantrel
