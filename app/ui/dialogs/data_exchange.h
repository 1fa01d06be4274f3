// Numbers exchanged between a dialog's edit fields and its variables, in the user's decimal
// character. Loading formats a value for its field; saving reads the field's text and clamps
// the number into the field's range. Text that is no number (letters, an empty field, a
// number too large to hold, the wrong decimal character) is refused with a message that
// names the field and its range, so the dialog can keep the text and put the focus back.
#pragma once

#include <optional>
#include <string>

namespace vantrel::ui {

// A bound of DdxDouble that means "none on this side".
inline constexpr double kNoDdxBound = -9999.0;

// The range of a spin control; a field without a spin is bounded by 0..100.
struct SpinRange {
  int low = 0;
  int high = 100;
};

struct DdxOutcome {
  bool ok = true;
  double value = 0;    // DdxDouble's result
  int integer = 0;     // DdxSpinInt's result
  std::string message; // why the text was refused
};

// Fixed notation with ten decimals, trailing zeros removed but never the decimal character
// itself: 2.5 shows as "2.5", 3 as "3." and 0 as "0." (in the given decimal character).
std::string FormatDdxDouble(double value, const std::string& decimal);
// Reads the field's text and clamps it: below `minimum` becomes the minimum, then above
// `maximum` the maximum; kNoDdxBound leaves that side open.
DdxOutcome ReadDdxDouble(const std::string& text, double minimum, double maximum, const std::string& decimal,
                         const std::string& field);

std::string FormatDdxSpinInt(int value);
// Reads the field's text and clamps it into the spin's range: raised to the low limit, then
// lowered to the high limit (the high limit wins when the limits are crossed). Without a spin
// the range is 0..100.
DdxOutcome ReadDdxSpinInt(const std::string& text, std::optional<SpinRange> spin, const std::string& field);

} // namespace vantrel::ui
