// The moving average (family 4) and the simple methods (family 14) in the forecast driver's
// table.
#pragma once

#include "engine/models/family.h"

namespace vantrel {

int RunMovingAverageFamily(RunContext& context, const FamilyCall& family, _sma& average, int mode);
void RunSimpleMethodFamily(RunContext& context, const FamilyCall& family);

} // namespace vantrel
