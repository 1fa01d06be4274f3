// The series a graph window draws: the document's style map of the window filled with the
// values of the active item (single-item graph) or of a list of items (multi-item graph),
// stacked, totalled, shown as shares or normalised as the window's options ask.
#pragma once

#include <vector>

#include "app/document/document/definitions/graph_series_style.h"

namespace vantrel {

class CScriptDoc;

// The list entry that stands for the hot-list total.
inline constexpr int kGraphHotListTotal = -2;

// The periods a graph works with, from the project calendar (absolute periods).
struct GraphPeriods {
  int first = 0;
  int lastHistoric = 0;
  int firstForecast = 0; // the last historic period less the holdout, plus 1
  int lastForecast = 0;  // the last historic period less the holdout, plus the horizon
};
GraphPeriods GetGraphPeriods(const CScriptDoc& doc);

// Empties the style's values and fills them with the item's values for the style's code;
// false when the index names no item or the code has nothing to show for it. Missing,
// NaN and infinite values are left out. Row series (converted, previous and lead-time
// forecasts) show the row at the style's order in their row list.
bool FillSeriesStyle(CScriptDoc& doc, int itemIndex, CSeriesStyle& style);

// The series of graph window graphIndex (0 to 4; others mean 0) for the items (document
// indexes, kGraphHotListTotal for the hot-list total); an empty list is the active item.
// Sets the window's derived stacking flags (DocumentViews::GraphSwitches).
SeriesStyleMap BuildGraphSeries(CScriptDoc& doc, int graphIndex, const std::vector<int>& items);

} // namespace vantrel
