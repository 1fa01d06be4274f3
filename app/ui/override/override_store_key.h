// The override edit store's key of a grid, row or column number of the override view: the
// store counts from 0 and a number below it (no cell) is taken as 0.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vantrel::ui {

inline std::uint32_t StoreKey(int number) { return static_cast<std::uint32_t>(std::max(number, 0)); }

} // namespace vantrel::ui
