// Command 3111: the product-mapping window opened on the active item, when the project and
// the item allow a mapping.
#pragma once

namespace vantrel {

class CScriptDoc;

inline constexpr int IDM_PRODUCT_MAPPING = 3111;

// Forecasts made, the input's level order, the base units, no mapping window open, no
// collaboration project, a modifiable active main item that is neither inactive nor
// discontinued (and no group while groups take their children's mapped history), and no
// forecast comparison bar.
bool OnUpdateProductMapping(const CScriptDoc& doc);
// Commits pending override edits (stops when they stay open), shows the graph view and
// opens the window through the shell.
void OnProductMapping(CScriptDoc& doc);

} // namespace vantrel
