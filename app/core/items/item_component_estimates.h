#pragma once

// The automatic estimates of a component model: the level, trend, seasonal indexes and event
// indexes that an exponential-smoothing fit of the item gives, made on a working copy (the
// item is left as it was) with the history the component model's forecast fits.

#include <map>
#include <string>

#include "app/core/values/formula_value.h"

namespace vantrel {

class CItem;

struct ComponentEstimates {
  bool fitted = false; // the fit succeeded; without it no automatic value is shown
  double level = kMissingValue;
  double trend = kMissingValue;
  std::map<int, double> seasonal;  // position in the cycle (from 1) -> index
  std::map<double, double> events; // event code -> index
};

// `eventSchedule` names the event helper (empty for none); `eventForm` is 1 for additive
// event indexes, 2 for multiplicative ones.
ComponentEstimates BuildExpertModels(const CItem& item, int itemIndex, int holdout,
                                     const std::string& eventSchedule, int eventForm);

} // namespace vantrel
