#pragma once

// The test batteries of a dynamic-regression item: the candidate explanatory variables and
// the candidate dynamics (lags) its model does not use, each tested on one working copy of
// the item forecast as the item is; the item itself is left as it was, and the copy's
// forecast reports nothing to the document.

#include <vector>

#include "app/core/items/item_analysis.h"

namespace vantrel {

class CItem;

struct RegressionBatteries {
  std::vector<CDynRegrTerm> variables;
  std::vector<CDynRegrTerm> dynamics;
};

// The candidates of the batteries asked for, in the order the tests produce them; empty
// lists for an item without a dynamic-regression model and definition. `itemIndex` is the
// item's collection index, `holdout` the project's holdout periods. The copy is forecast
// once for both.
RegressionBatteries RunRegressionBatteries(const CItem& item, int itemIndex, int holdout, bool variables,
                                           bool dynamics);

} // namespace vantrel
