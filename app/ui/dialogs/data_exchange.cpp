/*
 * Turns numbers into the text of edit fields and reads them back. Reading has two kinds of
 * outcome: text that is not a number is refused with a message naming the accepted range, while a
 * number outside the range is moved to the nearest bound without a refusal. Real numbers pass
 * through the user's decimal character in both directions; whole numbers do not use it.
 */
#include "app/ui/dialogs/data_exchange.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/core/items/script_characters.h"
#include "app/core/utilities/script_line_helpers.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

std::string Trimmed(const std::string& text) { return std::string(app::TrimWhiteSpace(text)); }

// An absent bound gives an empty text, which RangeText takes as no limit on that side.
std::string BoundText(double bound, const std::string& decimal) {
  if (bound == kNoDdxBound) return {};
  std::string text = FormatTrimmedPlaces(bound, 10);
  if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimal);
  return text;
}

std::string RangeText(double minimum, double maximum, const std::string& decimal) {
  const std::string low = BoundText(minimum, decimal);
  const std::string high = BoundText(maximum, decimal);
  if (!low.empty() && !high.empty())
    return platform::FormatStringText(platform::kIdsNumberFromTo, {low, high});
  if (!low.empty()) return platform::FormatStringText(platform::kIdsNumberAtLeast, {low});
  if (!high.empty()) return platform::FormatStringText(platform::kIdsNumberAtMost, {high});
  return platform::GetResourceString(platform::kIdsNumberAny);
}

// With a field name the message also says where the entry belongs; without one it gives only the
// range.
DdxOutcome Refused(const std::string& field, const std::string& range) {
  DdxOutcome outcome;
  outcome.ok = false;
  outcome.message = field.empty() ? platform::FormatStringText(platform::kIdsPleaseEnter, {range})
                                  : platform::FormatStringText(platform::kIdsPleaseEnterIn, {range, field});
  return outcome;
}

// The number in the text when all of it is one (sign, digits, the user's decimal character,
// an exponent); the C conversion reads a point, so the user's character is swapped for it.
std::optional<double> ParseNumber(const std::string& text, const std::string& decimal) {
  std::string plain = Trimmed(text);
  if (plain.empty()) return std::nullopt;
  // With "," as the decimal character, "1.5" is refused and "1,5" becomes "1.5". Only the first
  // comma is replaced, so "1,5,2" becomes "1.5,2" and fails the character test below.
  if (decimal != ".") {
    if (plain.find('.') != std::string::npos) return std::nullopt;
    if (const auto at = plain.find(decimal); at != std::string::npos) plain.replace(at, decimal.size(), ".");
  }
  // Only what a planner types: no hexadecimal, infinity or "nan" spellings.
  if (plain.find_first_not_of("+-0123456789.eE") != std::string::npos) return std::nullopt;
  // strtod sets errno only on an error, so an old value has to be cleared first.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(plain.c_str(), &end);
  // The end test refuses text that is only partly a number, such as "1.5-2"; the other two refuse
  // values a double cannot hold, such as "1e999".
  if (end != plain.c_str() + plain.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value == 0.0 ? 0.0 : value; // "-0" is 0
}

} // namespace

std::string FormatDdxDouble(double value, const std::string& decimal) {
  std::string text = FormatTrimmedNumber(value, 10);
  if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimal);
  return text;
}

DdxOutcome ReadDdxDouble(const std::string& text, double minimum, double maximum, const std::string& decimal,
                         const std::string& field) {
  const std::optional<double> number = ParseNumber(text, decimal);
  if (!number) return Refused(field, RangeText(minimum, maximum, decimal));
  DdxOutcome outcome;
  outcome.value = *number;
  // With bounds 0 and 100, "150" gives 100 and "-3" gives 0. A missing bound is skipped, so it
  // does not take part as a number.
  if (minimum != kNoDdxBound) outcome.value = std::max(outcome.value, minimum);
  if (maximum != kNoDdxBound) outcome.value = std::min(outcome.value, maximum);
  return outcome;
}

std::string FormatDdxSpinInt(int value) { return std::to_string(value); }

DdxOutcome ReadDdxSpinInt(const std::string& text, std::optional<SpinRange> spin, const std::string& field) {
  // Without a range from the caller, the default SpinRange supplies the limits for both the
  // message and the clamping.
  const SpinRange range = spin.value_or(SpinRange{});
  const std::string plain = Trimmed(text);
  const std::string rangeText = platform::FormatStringText(
      platform::kIdsWholeNumberFromTo, {std::to_string(range.low), std::to_string(range.high)});
  // The text must be longer than its sign, so "-" and an empty text are refused while "+5" passes.
  const std::size_t signLength = !plain.empty() && (plain[0] == '-' || plain[0] == '+') ? 1 : 0;
  const bool digitsOnly =
      plain.size() > signLength && plain.find_first_not_of("0123456789", signLength) == std::string::npos;
  if (!digitsOnly) return Refused(field, rangeText);
  errno = 0;
  const long long value = std::strtoll(plain.c_str(), nullptr, 10);
  // This test comes before the cast to int. A number too large for int, such as "3000000000" with
  // a 32-bit int, is refused, whereas "150" with a range of 0 to 100 is accepted as 100.
  if (errno == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return Refused(field, rangeText);
  int clamped = static_cast<int>(value);
  if (clamped < range.low) clamped = range.low;
  if (clamped > range.high) clamped = range.high;
  DdxOutcome outcome;
  outcome.integer = clamped;
  return outcome;
}

} // namespace vantrel::ui
