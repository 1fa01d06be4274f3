// The document's five series style maps (one per graph window): the built-in series every
// new or opened project starts from, and their synchronisation with the project's rows.
#pragma once

#include "app/document/document/definitions/graph_series_style.h"

namespace vantrel {

class CScriptDoc;

// The built-in series in catalogue order, with the override series the options ask for.
SeriesStyleMap BuildSeriesStyleCatalogue(const CScriptDoc& doc);
// Empties the five maps and fills each with the catalogue.
void BuildDefaultSeriesStyles(CScriptDoc& doc);
// Brings the five maps in line with the override, converted, external, calculated,
// previous-forecast, lead-time and explanatory rows, and adds the diagnostics series a map
// lacks. Styles of rows that remain keep their settings.
void SyncSeriesStyles(CScriptDoc& doc);
// The same for one map.
void SyncSeriesStyleMap(const CScriptDoc& doc, SeriesStyleMap& map);

} // namespace vantrel
