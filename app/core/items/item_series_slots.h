// The twelve value series of an item, held inside the item: one block with the item in place
// of a heap block per series. A series is reached by its number as a pointer that is never
// null, so callers write item.series[n]->... and *item.series[n]; a const item gives const
// series, and a loop over the set visits the series themselves in number order.
#pragma once

#include <array>
#include <cstddef>

#include "app/core/items/series_numbers.h"
#include "app/core/series/variable.h"

namespace vantrel {

class ItemSeriesSlots {
 public:
  CVariable* operator[](std::size_t n) { return &slots_[n]; }
  const CVariable* operator[](std::size_t n) const { return &slots_[n]; }
  // The series in number order.
  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  std::array<CVariable, kSeriesCount> slots_;
};

} // namespace vantrel
