// RgbColour: a colour as three components 0..255 with the arithmetic the views use to make
// lighter, darker and well-separated colours. Builds on the HLS conversions and colour text
// of colour_text.h.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/utilities/colour_text.h"

namespace vantrel {

struct RgbColour {
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;

  static RgbColour FromPacked(PackedColour colour);
  PackedColour ToPacked() const;

  // Adds the amount to every component (capped at 255), or takes it away (floored at 0).
  PackedColour Brighten(std::uint16_t amount, bool add);
  // Moves the luminance by the amount (negative darkens), held to 0..255, hue and
  // saturation kept.
  PackedColour Lighten(std::int16_t amount);
  // "RGB(r,g,b)" (";" between the numbers when the user's decimal character is ",").
  std::string ToText() const { return FormatRgbText(ToPacked()); }
  bool operator==(const RgbColour&) const = default;
};

// The next colour of a series of well-separated colours (see RotateHueGolden on packed
// colours), stored in `result` and returned.
RgbColour& RotateHueGolden(const RgbColour& colour, RgbColour& result, double divisor);

} // namespace vantrel
