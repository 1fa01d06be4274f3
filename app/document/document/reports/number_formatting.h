// The texts every grid, report, dialog and message of a project shows its numbers in, so that
// the project's decimals, percent precision and grouping setting apply everywhere alike.
//
// With ShowThousands on, values are written in the number format in force (the user's locale
// or the one a run fixed, platform/locale/number_format.h), never in the process locale.
// Decimals are clamped to 0..12; a value that is not a number, infinite or the missing value
// -9999 gives the missing-value text "NA" rather than digits.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

inline constexpr const char* kMissingValueText = "NA";

// decimals -1: the project's Decimals.
std::string FormatValue(const CScriptDoc& doc, double value, int decimals = -1);
// As many decimals as show two significant digits (0.01234 -> "0.012", 0 -> "0.00").
std::string FormatValueSignificant(const CScriptDoc& doc, double value);
std::string FormatInteger(const CScriptDoc& doc, int number);
// The fraction times 100 with "%" (0.125 at 1 decimal -> "12.5%"); decimals -1: the
// project's PercentPrecision.
std::string FormatPercent(const CScriptDoc& doc, double fraction, int decimals = -1);
// decimals -1: the project's Decimals; an empty symbol keeps the locale's (at most its first
// 15 characters are used).
std::string FormatCurrency(const CScriptDoc& doc, double value, const std::string& symbol, int decimals = -1);

} // namespace vantrel
