// The short model texts of the plain-array forecast entry point, e.g. "LM(0.200,0.050,0.100)".
#pragma once

#include <optional>
#include <string>

#include "vantrel/ml_records.h"
#include "vantrel/model_records.h"

namespace vantrel {

struct ShortTextModels {
  exsm smoothing;
  boxj arima;
  _sma average;
  _dscr discrete;
  crostonstats croston;
  curvefitting curve;
};

// Trend and seasonal letters, "-CL" for a constant level, then the level, trend and
// seasonal weights that the form uses, with three decimals.
std::string ShortSmoothingText(const exsm& model);

// The text for the family used, or nothing for a family without one.
std::optional<std::string> ShortModelText(const ShortTextModels& models, const MACHLEARNSET& ml, int family);

} // namespace vantrel
