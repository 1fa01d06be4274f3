#pragma once

// The records an item's formula calls take besides the engine: the range aggregates a
// formula text was rewritten with, and the units definitions of the calculated rows.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/values/formula_value.h" // kMissingValue

namespace vantrel {

// A range aggregate of a formula, replaced by a generated name: the call as written and its
// value. Keyed by the generated name.
struct RangeAggregate {
  std::string call;
  double value = kMissingValue;
};
using RangeAggregateMap = std::map<std::string, RangeAggregate>;

// Units definitions the hierarchy passes to calculated rows: (name, units index), 0 the base.
using UnitsDefinitions = std::vector<std::pair<std::string, int>>;

} // namespace vantrel
