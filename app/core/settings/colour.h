// The colour value shared by options, views and reports: red in the low byte, then green,
// then blue, the top byte zero (0x00BBGGRR). Settings files and projects keep colours in this
// form, so every part of the program uses this one type for them.
#pragma once

#include <cstdint>

namespace vantrel {

using Colour = std::uint32_t;

constexpr Colour MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) | (static_cast<Colour>(blue) << 16);
}

constexpr std::uint8_t ColourRed(Colour colour) { return static_cast<std::uint8_t>(colour & 0xFFu); }
constexpr std::uint8_t ColourGreen(Colour colour) { return static_cast<std::uint8_t>((colour >> 8) & 0xFFu); }
constexpr std::uint8_t ColourBlue(Colour colour) { return static_cast<std::uint8_t>((colour >> 16) & 0xFFu); }

} // namespace vantrel
