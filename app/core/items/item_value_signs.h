// The sign questions a transform of a regression variable asks of its values: whether they
// are all above 0 (a logarithm can be taken), all at least 0 (a square root) or none 0 (an
// inverse). An item's values run over a window of absolute periods: its history where it has
// history there, else its adjusted forecast; periods with neither are skipped.
#pragma once

#include "app/core/items/period_map.h"

namespace vantrel {

class CItem;

bool AllValuesPositive(const CItem& item, int first, int last);
bool AllValuesNonNegative(const CItem& item, int first, int last);
bool HasNoZeroValues(const CItem& item, int first, int last);

// The same questions of a series already read into a map, over its entries in [first, last].
bool AllValuesPositive(const PeriodMap& values, int first, int last);
bool AllValuesNonNegative(const PeriodMap& values, int first, int last);
bool HasNoZeroValues(const PeriodMap& values, int first, int last);

} // namespace vantrel
