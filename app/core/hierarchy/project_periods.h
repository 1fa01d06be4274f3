#pragma once

// Project-level tests the hierarchy passes and the document share.

#include "app/core/settings/option_blocks.h"

namespace vantrel {

// Outlier logic 1 (detect) or 2 (correct).
bool IsOutlierDetectionOn(const OutlierOptions& outliers);

} // namespace vantrel
