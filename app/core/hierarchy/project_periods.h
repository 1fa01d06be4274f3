#pragma once

// Project-level period ranges and tests the hierarchy passes and the document share.

#include <set>

#include "app/core/items/item_context.h"
#include "app/core/settings/option_blocks.h"

namespace vantrel {

// The first period an override may be entered for: the last historic period less the
// holdout and OverrideHistPeriods, plus one.
int GetFirstOverridablePeriod(const ItemDocumentContext& document);
// Every period from GetFirstOverridablePeriod to the last forecast period (last historic
// period - holdout + Horizon), both included; replaces the set's content.
void GetOverridablePeriods(const ItemDocumentContext& document, std::set<int>& out);
// Outlier logic 1 (detect) or 2 (correct).
bool IsOutlierDetectionOn(const OutlierOptions& outliers);

} // namespace vantrel
