#pragma once

// The test batteries of a dynamic-regression item: the candidate explanatory variables or the
// candidate dynamics (lags) its model does not use, each tested on a working copy of the item
// forecast as the item is; the item itself is left as it was.

#include <vector>

#include "app/core/items/item_analysis.h"

namespace vantrel {

class CItem;

enum class RegressionBattery { Variables, Dynamics };

// The candidates of the battery, in the order the tests produce them; empty for an item
// without a dynamic-regression model and definition. `itemIndex` is the item's collection
// index, `holdout` the project's holdout periods.
std::vector<CDynRegrTerm> RunRegressionBattery(const CItem& item, int itemIndex, int holdout,
                                               RegressionBattery battery);

} // namespace vantrel
