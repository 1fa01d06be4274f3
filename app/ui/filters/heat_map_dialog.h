// The heat-map colours dialog (245) without a toolkit: the three colours of the custom colour
// scale (low, medium, high), each with its nearest colour name as its button's tooltip. The
// caller fills the block from the project's options and reads it back on OK.
#pragma once

#include <string>

#include "app/core/settings/colour.h"

namespace vantrel::ui {

inline constexpr int kHeatMapDialogId = 245;
inline constexpr int kIdHeatMapLow = 3078;
inline constexpr int kIdHeatMapMedium = 3079;
inline constexpr int kIdHeatMapHigh = 3080;

// The scheme and its three colours, as the options and a column filter keep them.
struct HeatMapColours {
  int scheme = 0;
  Colour coldest = 0;
  Colour fulcrum = 0;
  Colour hottest = 0;
};

// The colour of a button (3078, 3079, 3080) of the block; the block's coldest for another id.
Colour& HeatMapColourOf(HeatMapColours& colours, int button);
// The colour's nearest name.
std::string HeatMapColourName(Colour colour);
// The colour list's tooltip of a custom scheme: the names of hottest, fulcrum and coldest.
std::string HeatMapSchemeTip(const HeatMapColours& colours);

} // namespace vantrel::ui
