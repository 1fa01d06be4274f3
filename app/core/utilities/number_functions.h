#pragma once

// Number and text functions shared by the whole application: rounding, numbers to text and
// back, wildcard and abbreviation matching, splitting and joining texts.
//
// The "runtime decimal character" and "runtime thousands character" are the user's, from
// platform::LocaleInfo (the process locale is never changed). Functions called
// "Invariant" always write and read a point, whatever the user's characters are.
// Every function works on its arguments only, so any thread may call it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The value rounded to the given decimals (clamped to -12..12; negative decimals round to
// tens, hundreds, ...), halves away from zero. 0 and whole values with decimals >= 0 are
// returned unchanged.
double RoundToDecimals(double value, int decimals);

// The decimals a number is shown or written with: the count bounded to 0..12, so that a
// negative or huge option neither rounds to tens nor asks for digits a double does not have.
int ShownDecimals(int decimals);

// Fixed notation with the decimals clamped to 0..12, the runtime decimal character as the
// separator.
std::string FormatFixed(int decimals, double value);
// Fixed notation with exactly the given decimals (not clamped) and a point as the separator:
// the form numbers take in settings and project files.
std::string FormatFixedPoint(double value, int decimals);

// How many decimals show the given number of significant digits (clamped to 0..12): negative
// for large values (1234.5 with 3 digits gives -1); 0 gives the digits.
int DecimalsForSignificantDigits(double value, int digits);

// The value with a point as the separator: a whole number inside the int range as "%d",
// any other with FormatFixed; a value that is not finite as 0 with those decimals.
std::string FormatNumberInvariant(double value, int decimals);
// Reads the text's leading number, taking a point as the given decimal character (pass the
// runtime decimal character). 0 when the text does not start with a finite number.
double ParseNumberInvariant(std::string_view text, std::string_view decimalChar);

// Fixed notation with n decimals (negative gives 0, no upper limit), the runtime separator;
// trailing zeros removed when n > 0 and the text is not "0"; a trailing separator removed
// unless keepSeparator.
std::string FormatNumberTrimZeros(double value, int decimals, bool keepSeparator);
// The shortest text of a number: a value equal to its truncation to an int as "%d", any
// other as FormatNumberTrimZeros with 6 decimals and no bare separator (1.0000004 gives "1").
std::string FormatNumberTrimmed(double value);
// FormatFixed, then trailing zeros removed (decimals > 0) while the text is longer than 2
// characters, and a trailing separator removed.
std::string FormatNumberCompact(double value, int decimals);

// The strings joined with the separator, each empty one written as "NULL".
std::string JoinStringsWithNull(const std::vector<std::string>& strings, std::string_view separator);
// The text cut at every separator, each piece trimmed; every piece before a separator is
// kept (empty ones too), the last one only when it is not empty before trimming.
std::vector<std::string> SplitTrimmed(std::string_view text, char separator);

// The text's leading number read with the runtime decimal and thousands characters.
double ParseNumberLocale(std::string_view text);
// The whole text as one finite number in the user's format (grouping characters left out,
// blanks around it allowed); none for any other text ("abc", "-", "7x", "1e999", an empty one).
std::optional<double> ReadUserNumber(std::string_view text);
// Every thousands character removed and the decimal character taken as the separator (the
// runtime separator is read as one too); 0 when there is no leading finite number.
double ParseNumberWithSeparators(std::string_view text, std::string_view decimalChar,
                                 std::string_view thousandsChar);
// The decimal number at the start of the text after blanks and tabs, with an optional sign
// and a point as the separator; 0 when there is none or it is not finite.
double ParseLeadingDouble(std::string_view text);

// The whole text matches the pattern: "*" any run of characters, "?" any one character,
// anything else itself (case matters).
bool MatchesWildcard(std::string_view pattern, std::string_view text);
// As MatchesWildcard, and "#" matches one digit 0-9.
bool MatchesWildcardPattern(std::string_view pattern, std::string_view text);

// "1.50 KB", "500 Bytes", "10.0 MB": three significant digits and the largest unit that fits.
std::string FormatByteSize(double bytes);

// The first max(shortestLength, keyword length - lettersLeftOff) characters of the text
// equal those of the keyword, without regard to case (the text may go on after them).
bool MatchesAbbreviation(std::string_view text, std::string_view keyword, int lettersLeftOff,
                         int shortestLength);

// The value rounded to 6 decimals is a whole number inside the int range.
bool IsWholeNumber(double value);

} // namespace vantrel
