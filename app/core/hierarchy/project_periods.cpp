// Project-level tests.

#include "app/core/hierarchy/project_periods.h"

namespace vantrel {

// Any other logic value, zero and negatives included, counts as off.
bool IsOutlierDetectionOn(const OutlierOptions& outliers) {
  return outliers.Logic == 1 || outliers.Logic == 2;
}

} // namespace vantrel
