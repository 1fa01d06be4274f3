// The tool-tip texts of a graph: the period under the cursor with every visible series'
// value there, and in the year-over-year layout the value nearest the cursor.
#pragma once

#include <string>

#include "app/document/document/definitions/graph_series_style.h"

namespace vantrel {

class CScriptDoc;

// The period's label (a lag text when the graph shows only correlograms), then one line per
// visible series with a value at the period. coarsePpy between 1 and the project's periods
// per year: the series show a coarser calendar and the coarse period's label leads.
std::string BuildPeriodTooltip(const SeriesStyleMap& map, const CScriptDoc& doc, int period, int coarsePpy);
// The period label, series and value of the visible value nearest cursorValue at the
// position within the year, over every year of the project; empty when there is none.
std::string BuildYearOverYearTooltip(const SeriesStyleMap& map, const CScriptDoc& doc, int positionInYear,
                                     double cursorValue);

} // namespace vantrel
