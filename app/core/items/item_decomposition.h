#pragma once

// The decomposition and correlograms of an item (item_decomposition.cpp), shown as display
// rows. They work on the item's public state.

#include "app/core/items/period_map.h"

namespace vantrel {

class CItem;

// Trend-cycle decomposition of the (working) item by automatic smoothing.
bool ForecastExSmReference(CItem& item, int itemIndex, int holdout, PeriodMap& levelTrend,
                           PeriodMap& seasonal, PeriodMap& irregular, PeriodMap& event, bool flag);

// The differencing and the power transform a correlogram of the history is taken with.
struct CorrelogramInputs {
  int d = 0;
  int seasonalD = 0;
  double power = 1.0;
};
// The diagnostics preview's differencing and transform while it is on (a transform left to the
// fit keeps the item's), else the given differencing with the item's transform.
CorrelogramInputs CorrelogramInputsOf(const CItem& item, int d, int seasonalD);

PeriodMap ComputeAutocorrelations(const CItem& item, const CorrelogramInputs& inputs);
PeriodMap ComputePartialAutocorrelations(const CItem& item, const CorrelogramInputs& inputs);

} // namespace vantrel
