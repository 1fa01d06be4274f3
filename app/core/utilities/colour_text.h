// Colours as text and by name.
//
// A packed colour is red + green × 256 + blue × 65536 (top byte zero), the form the settings
// file and projects keep. Its text form is "RGB(r,g,b)"; the separator is ';' when the
// user's decimal character is ',' so the text never looks like a list of decimals. Names
// come from a built-in table of named colours; the settings file writes the nearest name
// after a colour as a comment, and nothing reads the names back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

using PackedColour = std::uint32_t;

// Hue, luminance and saturation, each on the scale 0 to 240 (an achromatic colour has hue
// 160 and saturation 0).
struct HlsColour {
  int hue = 0;
  int luminance = 0;
  int saturation = 0;
};

HlsColour ColourToHls(PackedColour colour);
// Back from the 0-240 scale; a hue outside 0..240 is taken modulo 240 (one turn either way).
PackedColour HlsToColour(const HlsColour& hls);

// The colour with its hue advanced by the golden section of a full turn of 256 steps
// (256 x 0.618..., divided by `factor` when the factor exceeds 1), modulo 256, luminance and
// saturation kept. Used to give series and users colours that stay apart.
PackedColour RotateHueGolden(PackedColour colour, double factor = 1.0);

// The numbers written after `keyword` in the text. The text is compared in upper case and
// cut at the first "//" (a comment). Only digits and the user's decimal character make up
// a number (so "-5" gives 5); any other character ends one, and a number still open at the
// end of the text is dropped. True when at least one number was found.
bool ParseKeywordNumbers(std::string_view text, std::string_view keyword, std::vector<double>& numbers);

// The colour of an "RGB(r,g,b)" text (any case, blanks and separator, comment allowed):
// each number truncated and reduced to its low 8 bits. 0 when the text does not hold
// exactly three numbers after "RGB".
PackedColour ParseRgbText(std::string_view text);

// "RGB(r,g,b)", or "RGB(r;g;b)" when the user's decimal character is ','.
std::string FormatRgbText(PackedColour colour);

// The name of the named colour nearest to the colour (distance 2·|ΔH| + |ΔL| + |ΔS| in the
// HLS form; ties go to the earlier table entry), and that entry's colour in `nearest`.
std::string LookUpColourName(PackedColour colour, PackedColour& nearest);

} // namespace vantrel
