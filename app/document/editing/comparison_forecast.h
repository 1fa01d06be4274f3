// The compare-forecasts bar's private forecast: a copy of the active item takes another
// modifier text and is forecast on its own; its forecast (brought into line with the item's
// reconciliation), fitted values and its values at outlier and event periods go into the
// active item's comparison maps, which the graph and the override view draw beside the
// item's own values. The item's line, forecast and the project stay as they were.
#pragma once

#include <string>

#include "app/core/items/period_map.h"

namespace vantrel {

class CScriptDoc;
class CItem;

struct ComparisonSeries {
  PeriodMap forecast;
  PeriodMap fitted;
  PeriodMap outliers;
  PeriodMap events;
};

struct ComparisonCopyResult {
  std::string text;    // the copy's modifier text, its model part included
  std::string refusal; // the message of a refused text (the copy then keeps the item's options)
};

// Makes `copy` the comparison copy of the main item at `index`: everything of the item but
// its model part, then the modifier text (without \EXPERT) validated against it.
ComparisonCopyResult LoadComparisonCopy(CScriptDoc& doc, int index, CItem& copy, std::string text);

// Forecasts the loaded copy and builds what the bar compares. A group's copy fits with the
// group's outlier corrections; an end item under a top-down ancestor takes its share of the
// parent's forecast, a bottom-up group keeps its members' sum where it has one.
ComparisonSeries ForecastComparisonCopy(CScriptDoc& doc, int index, CItem& copy);

// The item's comparison maps: the forecast as the row named `rowName`, and the fitted, outlier
// and event maps when they hold a present value (emptied otherwise).
void StoreComparison(CItem& item, const std::string& rowName, const ComparisonSeries& series);
// The item's comparison maps emptied.
void ClearComparison(CItem& item);

} // namespace vantrel
