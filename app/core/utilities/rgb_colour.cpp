#include "app/core/utilities/rgb_colour.h"

#include <algorithm>

namespace vantrel {

RgbColour RgbColour::FromPacked(PackedColour colour) {
  return {static_cast<std::uint16_t>(colour & 0xFFu), static_cast<std::uint16_t>((colour >> 8) & 0xFFu),
          static_cast<std::uint16_t>((colour >> 16) & 0xFFu)};
}

PackedColour RgbColour::ToPacked() const {
  return static_cast<PackedColour>(std::min<std::uint16_t>(red, 255)) |
         (static_cast<PackedColour>(std::min<std::uint16_t>(green, 255)) << 8) |
         (static_cast<PackedColour>(std::min<std::uint16_t>(blue, 255)) << 16);
}

PackedColour RgbColour::Brighten(std::uint16_t amount, bool add) {
  const auto change = [&](std::uint16_t& component) {
    component = add ? static_cast<std::uint16_t>(std::min(component + amount, 255))
                    : static_cast<std::uint16_t>(amount > component ? 0 : component - amount);
  };
  change(red);
  change(green);
  change(blue);
  return ToPacked();
}

PackedColour RgbColour::Lighten(std::int16_t amount) {
  HlsColour hls = ColourToHls(ToPacked());
  hls.luminance = std::clamp(hls.luminance + amount, 0, 255);
  hls.hue = std::min(hls.hue, 255);
  hls.saturation = std::min(hls.saturation, 255);
  *this = FromPacked(HlsToColour(hls));
  return ToPacked();
}

RgbColour& RotateHueGolden(const RgbColour& colour, RgbColour& result, double divisor) {
  result = RgbColour::FromPacked(RotateHueGolden(colour.ToPacked(), divisor));
  return result;
}

} // namespace vantrel
