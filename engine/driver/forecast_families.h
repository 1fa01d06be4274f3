// The model families the forecast driver dispatches to, as one table of callables.
//
// The driver hands every family the same call description (FamilyCall) plus the family's
// own record and mode. The default table holds the families this library has; a family
// that is absent counts as a failed fit with status VNT_EXPERT_NO_FAMILY (no usable model family), so the
// driver's fallbacks still run and a caller never sees success without a fit. Tests pass
// tables of fake families to exercise the driver's rules.
#pragma once

#include "engine/models/family.h"

namespace vantrel {

// The families built into this library.
const ForecastFamilies& DefaultForecastFamilies();

} // namespace vantrel
