#include "app/document/document/view_state/view_options.h"

namespace vantrel {
namespace {

// The comparison code that tests a column without a target (e.g. "is blank").
constexpr int kComparisonWithoutTarget = 14;

} // namespace

void ViewColumnSettings::Reset() {
  selectedValues.clear();
  sorted = false;
  ascending = false;
  absValue = false;
  showAll = true;
  blanks = true;
  notAvailable = true;
  nulls = true;
  errors = true;
  hidden = false;
  precision = 0;
  paretoFilter = false;
  paretoUseTop = true;
  paretoType = 1;
  paretoQuantity = 0.0;
  heatMapType = 0;
  customTarget1.clear();
  customTarget2.clear();
  customComparison1 = 0;
  customComparison2 = 0;
  customOr = false;
}

// The thousands separator, decimals, sort time, heat-map values and custom filter do not
// make a column worth saving on their own.
bool ViewColumnSettings::IsAtDefaults() const {
  return !sorted && !ascending && !absValue && showAll && selectedValues.empty() && !paretoFilter && blanks &&
         notAvailable && nulls && errors && !hidden && paretoUseTop && paretoType == 1 &&
         paretoQuantity == 0.0 && heatMapType == 0;
}

bool ViewColumnSettings::HasCustomFilter() const {
  return customComparison1 == kComparisonWithoutTarget || customComparison2 == kComparisonWithoutTarget ||
         (!customTarget1.empty() && customComparison1 > 0) ||
         (!customTarget2.empty() && customComparison2 > 0);
}

} // namespace vantrel
