#pragma once

// The decomposition and correlograms of an item (item_decomposition.cpp), shown as display
// rows. They work on the item's public state.

#include "app/core/items/period_map.h"

namespace vantrel {

class CItem;

// Trend-cycle decomposition of the (working) item by automatic smoothing.
bool ForecastExSmReference(CItem& item, int itemIndex, int holdout, PeriodMap& levelTrend,
                           PeriodMap& seasonal, PeriodMap& irregular, PeriodMap& event, bool flag);
PeriodMap ComputeAutocorrelations(const CItem& item, int d, int seasonalD);
PeriodMap ComputePartialAutocorrelations(const CItem& item, int d, int seasonalD);

} // namespace vantrel
