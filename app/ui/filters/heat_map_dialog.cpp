/*
 * Maps button ids to the colours of a heat-map block and builds tooltip texts from the colours'
 * names.
 */
#include "app/ui/filters/heat_map_dialog.h"

#include "app/core/utilities/colour_text.h"

namespace vantrel::ui {

// Returns a reference into the caller's block, so assigning to the result changes that colour.
Colour& HeatMapColourOf(HeatMapColours& colours, int button) {
  switch (button) {
    case kIdHeatMapMedium:
      return colours.fulcrum;
    case kIdHeatMapHigh:
      return colours.hottest;
    default:
      return colours.coldest;
  }
}

std::string HeatMapColourName(Colour colour) {
  PackedColour nearest = 0;
  return LookUpColourName(colour, nearest);
}

std::string HeatMapSchemeTip(const HeatMapColours& colours) {
  return HeatMapColourName(colours.hottest) + " - " + HeatMapColourName(colours.fulcrum) + " - " +
         HeatMapColourName(colours.coldest);
}

} // namespace vantrel::ui
