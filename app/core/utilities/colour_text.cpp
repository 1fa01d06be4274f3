/*
 * Converts colours between a packed integer (red in the low byte, then green, then blue),
 * hue-luminance-saturation triples, "RGB(...)" text and names. Hue rotation and the name search
 * both work on the triples from ColourToHls; rotation returns through HlsToColour, the search
 * returns a table entry. Reading and writing text both depend on the locale's decimal character,
 * so they agree only under the same locale.
 */
#include "app/core/utilities/colour_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/locale/locale_info.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// Gives 160, which is also the hue of pure blue, so only zero saturation marks a grey.
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

int Red(PackedColour colour) { return static_cast<int>(colour & 0xFFu); }
int Green(PackedColour colour) { return static_cast<int>((colour >> 8) & 0xFFu); }
int Blue(PackedColour colour) { return static_cast<int>((colour >> 16) & 0xFFu); }

PackedColour Pack(int red, int green, int blue) {
  return static_cast<PackedColour>(red & 0xFF) | (static_cast<PackedColour>(green & 0xFF) << 8) |
         (static_cast<PackedColour>(blue & 0xFF) << 16);
}

char UserDecimal() {
  std::string decimal = platform::LocaleInfo::Instance().Decimal();
  return decimal.empty() ? '.' : decimal.front();
}

struct NamedColour {
  std::uint32_t rrggbb;
  const char* name;
};

// Ascending by RRGGBB value except "Mandarin Red" and "Egyptian Blue", which stand where
// the colour names have always listed them; ties of the nearest-colour search go to the
// earlier entry, so the order is part of the result.
const std::vector<NamedColour>& NamedColours() {
  static const std::vector<NamedColour> table = {
      {0x000000, "Black"},
      {0x000080, "Navy Blue"},
      {0x0000C8, "Dark Blue"},
      {0x0000FF, "Blue"},
      {0x006400, "Dark Green"},
      {0x008080, "Teal"},
      {0x0080FF, "Azure"},
      {0x00BFFF, "Deep Sky Blue"},
      {0x00FF00, "Green"},
      {0x00FF7F, "Spring Green"},
      {0x00FFFF, "Cyan / Aqua"},
      {0x191970, "Midnight Blue"},
      {0x1E90FF, "Dodger Blue"},
      {0x228B22, "Forest Green"},
      {0x2E8B57, "Sea Green"},
      {0x2F4F4F, "Dark Slate Gray"},
      {0x32CD32, "Lime Green"},
      {0x4169E1, "Royal Blue"},
      {0x4682B4, "Steel Blue"},
      {0x480404, "Rustic Red"},
      {0xE74D3A, "Mandarin Red"},
      {0x480607, "Bulgarian Rose"},
      {0x4B0082, "Indigo"},
      {0x556B2F, "Dark Olive Green"},
      {0x5F9EA0, "Cadet Blue"},
      {0x612718, "Espresso"},
      {0x1034A6, "Egyptian Blue"},
      {0x614051, "Eggplant"},
      {0x6495ED, "Cornflower Blue"},
      {0x696969, "Dim Gray"},
      {0x6A5ACD, "Slate Blue"},
      {0x708090, "Slate Gray"},
      {0x7B68EE, "Medium Slate Blue"},
      {0x7FFF00, "Chartreuse"},
      {0x7FFFD4, "Aquamarine"},
      {0x800000, "Maroon"},
      {0x800080, "Purple"},
      {0x808000, "Olive"},
      {0x808080, "Gray"},
      {0x87CEEB, "Sky Blue"},
      {0x8B4513, "Saddle Brown"},
      {0x8FBC8F, "Dark Sea Green"},
      {0x98B4D4, "Polo Blue"},
      {0x9ACD32, "Yellow Green"},
      {0xA0522D, "Sienna"},
      {0xA52A2A, "Brown"},
      {0xADD8E6, "Light Blue"},
      {0xADFF2F, "Green Yellow"},
      {0xB0C4DE, "Light Steel Blue"},
      {0xB87333, "Copper"},
      {0xBC8F8F, "Rosy Brown"},
      {0xC0C0C0, "Silver"},
      {0xC71585, "Medium Violet Red"},
      {0xCD5C5C, "Indian Red"},
      {0xD2691E, "Chocolate"},
      {0xD2B48C, "Tan"},
      {0xD3D3D3, "Light Gray"},
      {0xD4AF37, "Metallic Gold"},
      {0xDA70D6, "Orchid"},
      {0xDC143C, "Crimson"},
      {0xDDA0DD, "Plum"},
      {0xE6E6FA, "Lavender"},
      {0xEE82EE, "Violet"},
      {0xF0E68C, "Khaki"},
      {0xF4A460, "Sandy Brown"},
      {0xF5DEB3, "Wheat"},
      {0xF5F5DC, "Beige"},
      {0xFA8072, "Salmon"},
      {0xFF0000, "Red"},
      {0xFF00FF, "Magenta / Fuchsia"},
      {0xFF1493, "Deep Pink"},
      {0xFF4500, "Orange Red"},
      {0xFF681F, "Orange"},
      {0xFF69B4, "Hot Pink"},
      {0xFF7F50, "Coral"},
      {0xFFA500, "Web Orange"},
      {0xFFC0CB, "Pink"},
      {0xFFD700, "Gold"},
      {0xFFDAB9, "Peach Puff"},
      {0xFFE4C4, "Bisque"},
      {0xFFFACD, "Lemon Chiffon"},
      {0xFFFF00, "Yellow"},
      {0xFFFFF0, "Ivory"},
      {0xFFFFFF, "White"},
  };
  return table;
}

// The table holds red in the high byte, the packed form in the low one: Navy Blue 0x000080 becomes
// 0x800000.
PackedColour FromRrggbb(std::uint32_t rrggbb) {
  return Pack(static_cast<int>(rrggbb >> 16), static_cast<int>((rrggbb >> 8) & 0xFF),
              static_cast<int>(rrggbb & 0xFF));
}

} // namespace

HlsColour ColourToHls(PackedColour colour) {
  const int r = Red(colour);
  const int g = Green(colour);
  const int b = Blue(colour);
  const int cMax = std::max({r, g, b});
  const int cMin = std::min({r, g, b});
  HlsColour hls;
  hls.luminance = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  // Greys must leave here: range is 0 for them, and black or white would also zero a saturation
  // divisor.
  if (cMax == cMin) {
    hls.saturation = 0;
    hls.hue = kUndefinedHue;
    return hls;
  }
  const int range = cMax - cMin;
  if (hls.luminance <= kHlsMax / 2) {
    hls.saturation = (range * kHlsMax + (cMax + cMin) / 2) / (cMax + cMin);
  } else {
    const int rest = 2 * kRgbMax - cMax - cMin;
    hls.saturation = (range * kHlsMax + rest / 2) / rest;
  }
  // Each delta is a channel's distance below the maximum, scaled to 0 to 40. The largest channel
  // sets the base hue (red 0, green 80, blue 160) and the other two shift it.
  const int rDelta = ((cMax - r) * (kHlsMax / 6) + range / 2) / range;
  const int gDelta = ((cMax - g) * (kHlsMax / 6) + range / 2) / range;
  const int bDelta = ((cMax - b) * (kHlsMax / 6) + range / 2) / range;
  if (r == cMax) {
    hls.hue = bDelta - gDelta;
  } else if (g == cMax) {
    hls.hue = kHlsMax / 3 + rDelta - bDelta;
  } else {
    hls.hue = 2 * kHlsMax / 3 + gDelta - rDelta;
  }
  // Reds that lean to blue go negative: RGB(255,0,128) gives 20 - 40 = -20, which wraps to 220.
  if (hls.hue < 0) {
    hls.hue += kHlsMax;
  }
  if (hls.hue > kHlsMax) {
    hls.hue -= kHlsMax;
  }
  return hls;
}

namespace {

// Reads one channel's level off the hue circle: a climb from low to high up to 40, high until 120,
// a fall until 160, then low. Hue is corrected by one turn at most, enough for the shifts of 80 in
// HlsToColour.
int HueToChannel(int low, int high, int hue) {
  if (hue < 0) {
    hue += kHlsMax;
  }
  if (hue > kHlsMax) {
    hue -= kHlsMax;
  }
  if (hue < kHlsMax / 6) {
    return low + ((high - low) * hue + kHlsMax / 12) / (kHlsMax / 6);
  }
  if (hue < kHlsMax / 2) {
    return high;
  }
  if (hue < kHlsMax * 2 / 3) {
    return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  }
  return low;
}

int ToRgbScale(int value) { return std::clamp((value * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax); }

} // namespace

PackedColour HlsToColour(const HlsColour& hls) {
  const int lum = hls.luminance;
  const int sat = hls.saturation;
  if (sat == 0) {
    // Truncates where ToRgbScale rounds: RGB(128,128,128) has luminance 120 and comes back as 127
    // in each channel.
    const int grey = std::clamp(lum * kRgbMax / kHlsMax, 0, kRgbMax);
    return Pack(grey, grey, grey);
  }
  // Pure red (hue 0, luminance 120, saturation 240) gives high 240 and low 0; its channels are
  // read at hues 80, 0 and -80, which yields 255, 0, 0.
  const int high = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                      : lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
  const int low = 2 * lum - high;
  return Pack(ToRgbScale(HueToChannel(low, high, hls.hue + kHlsMax / 3)),
              ToRgbScale(HueToChannel(low, high, hls.hue)),
              ToRgbScale(HueToChannel(low, high, hls.hue - kHlsMax / 3)));
}

// A factor of 1 or less takes the full golden step: red moves from hue 0 to 158, but to 79 with
// factor 2. Greys stay grey, since HlsToColour ignores the hue at zero saturation.
PackedColour RotateHueGolden(PackedColour colour, double factor) {
  constexpr double kGoldenSection = 0.6180339887498949; // (sqrt(5) - 1) / 2
  const double step = factor > 1.0 ? kGoldenSection / factor : kGoldenSection;
  HlsColour hls = ColourToHls(colour);
  hls.hue = static_cast<int>((hls.hue / 256.0 + step) * 256.0) % 256;
  return HlsToColour(hls);
}

// Collects the runs of digits and decimal characters after the keyword's first occurrence;
// anything else, a minus sign included, only separates them. A failed call leaves numbers empty.
bool ParseKeywordNumbers(std::string_view text, std::string_view keyword, std::vector<double>& numbers) {
  numbers.clear();
  std::string upper = platform::ToUpperText(text);
  if (size_t comment = upper.find("//"); comment != std::string::npos) {
    upper.resize(comment);
  }
  const size_t at = upper.find(platform::ToUpperText(keyword));
  if (at == std::string::npos) {
    return false;
  }
  const size_t after = at + keyword.size();
  // One bracket is enough: "(" directly after the keyword or ")" as the last character, so "RGB
  // (1,2,3)" passes.
  const bool opens = after < upper.size() && upper[after] == '(';
  if (!opens && (upper.empty() || upper.back() != ')')) {
    return false;
  }
  const char decimal = UserDecimal();
  std::string token;
  for (size_t i = after; i < upper.size(); ++i) {
    const char c = upper[i];
    // from_chars expects a point, whatever the locale uses. With a decimal comma, "1,2,3" is a
    // single token that parses as 1.2.
    if ((c >= '0' && c <= '9') || c == decimal) {
      token.push_back(c == decimal ? '.' : c);
      continue;
    }
    if (!token.empty()) {
      double value = 0.0;
      std::from_chars(token.data(), token.data() + token.size(), value);
      numbers.push_back(value);
      token.clear();
    }
  }
  return !numbers.empty();
}

// Gives 0, which is black, unless exactly three numbers are found, so a failure looks the same as
// "RGB(0,0,0)".
PackedColour ParseRgbText(std::string_view text) {
  std::vector<double> numbers;
  if (!ParseKeywordNumbers(text, "RGB", numbers) || numbers.size() != 3) {
    return 0;
  }
  auto component = [](double value) {
    // Keeps the cast to int defined. Smaller values lose their fraction and keep the low eight
    // bits, so 300 becomes 44.
    if (!(value < static_cast<double>(INT_MAX))) {
      return 0;
    }
    return static_cast<int>(value) & 0xFF;
  };
  return Pack(component(numbers[0]), component(numbers[1]), component(numbers[2]));
}

std::string FormatRgbText(PackedColour colour) {
  // Where the comma is the decimal character, ParseKeywordNumbers would join the components, so
  // red is written "RGB(255;0;0)" there.
  const char separator = UserDecimal() == ',' ? ';' : ',';
  std::string text = "RGB(";
  text += std::to_string(Red(colour));
  text += separator;
  text += std::to_string(Green(colour));
  text += separator;
  text += std::to_string(Blue(colour));
  text += ')';
  return text;
}

std::string LookUpColourName(PackedColour colour, PackedColour& nearest) {
  const HlsColour target = ColourToHls(colour);
  int best = INT_MAX;
  std::string name;
  for (const NamedColour& entry : NamedColours()) {
    const PackedColour value = FromRrggbb(entry.rrggbb);
    const HlsColour hls = ColourToHls(value);
    // Greys share hue and saturation, so among them luminance alone decides: RGB(127,127,127) has
    // luminance 120 like Gray, hence distance 0 and that name.
    const int distance = 2 * std::abs(target.hue - hls.hue) + std::abs(target.luminance - hls.luminance) +
                         std::abs(target.saturation - hls.saturation);
    // The strict comparison keeps the earlier of two equal entries. The first entry always beats
    // INT_MAX, so nearest is always set, to the table's colour and not the one passed in.
    if (distance < best) {
      best = distance;
      name = entry.name;
      nearest = value;
    }
  }
  return name;
}

} // namespace vantrel
