// How the user's locale writes numbers and currency amounts: decimal character, digit
// grouping, currency symbol and where it goes. Read from the user's locale categories
// (LC_NUMERIC, LC_MONETARY) through newlocale, never from the process locale, and
// replaceable as a whole, so that a run (or a test) can fix the locale it writes in.
#pragma once

#include <optional>
#include <string>

namespace vantrel::platform {

struct NumberFormat {
  std::string decimal = ".";
  std::string thousands = ",";
  int groupSize = 3; // digits per group; 0 or less: no grouping
  std::string currencySymbol = "$";
  bool symbolBefore = true;   // "$1.00" rather than "1.00 $"
  bool spaceBySymbol = false; // a blank between the symbol and the amount
  bool operator==(const NumberFormat&) const = default;
};

// The format of a named locale ("" = the user's, from the environment); the C format when the
// locale is not installed.
NumberFormat ReadNumberFormat(const std::string& localeName);

// The format in force: the fixed one when a run set one, else the user's locale's, with the
// decimal and thousands characters the settings override (LocaleInfo).
NumberFormat CurrentNumberFormat();
// Fixes the format for the process (nullopt: back to the user's locale).
void SetFixedNumberFormat(std::optional<NumberFormat> format);

// Rewrites a number written in plain notation ("-1234567.125": optional minus, digits, an
// optional "." and decimals) with the format's grouping and decimal character. A text of
// another shape is returned unchanged.
std::string LocaliseNumberText(const std::string& plain, const NumberFormat& format, bool grouped);

// The value with `decimals` decimals (below 0 taken as 0, above 12 as 12) in the format,
// grouped. Any finite double is written whole.
std::string FormatNumberLocale(double value, int decimals, const NumberFormat& format);

// The plain amount written as currency: grouped digits with the symbol before or after, the
// minus sign in front of everything.
std::string LocaliseCurrencyText(const std::string& plain, const NumberFormat& format);

} // namespace vantrel::platform
