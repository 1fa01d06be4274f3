// The exponential smoothing family (families 1 and 11) in the forecast driver's table.
#pragma once

#include "engine/models/family.h"

namespace vantrel {

// FitExpSmoothing over the driver's call: its history, event array (pfEvents or the stored
// bucket series), periods per cycle, rolling count and the series record's outputs.
int RunSmoothingFamily(RunContext& context, const FamilyCall& family, exsm& model, int mode);

} // namespace vantrel
