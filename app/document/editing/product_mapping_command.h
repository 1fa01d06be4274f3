// Command 3111: the product-mapping window opened on the active item, when the project and
// the item allow a mapping.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

inline constexpr int IDM_PRODUCT_MAPPING = 3111;

// Forecasts made, the input's level order, the base units, no mapping window open, no
// collaboration project, a modifiable active main item that is neither inactive nor
// discontinued (and no group while groups take their children's mapped history), and no
// forecast comparison bar.
bool OnUpdateProductMapping(const CScriptDoc& doc);
// Why the window cannot be shown: a run that shows no windows, or one without a main window;
// empty when it can.
std::string WhyNoProductMappingWindow(const CScriptDoc& doc);
// Commits pending override edits (stops when they stay open), shows the graph view and
// opens the window; refused, by an error, where it cannot be shown.
void OnProductMapping(CScriptDoc& doc);

} // namespace vantrel
