/*
 * Builds a NumberFormat from a locale's numeric and monetary data and writes plain numbers and
 * amounts with it. CurrentNumberFormat hands out the fixed format untouched when one is set, else
 * the user's format with the decimal and thousands characters LocaleInfo has in force. The writing
 * functions take the format as an argument and share no state; doubles and currency amounts both
 * pass through LocaliseNumberText for grouping and the decimal character.
 */
#include "platform/locale/number_format.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <mutex>

#include "platform/locale/locale_info.h"
#include "platform/text/utf.h"

namespace vantrel::platform {
namespace {

std::mutex& FormatMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<NumberFormat>& FixedFormat() {
  static std::optional<NumberFormat> format;
  return format;
}

std::optional<std::string> LocaleText(nl_item item, locale_t locale) {
  const char* text = nl_langinfo_l(item, locale);
  if (text == nullptr || *text == '\0' || !IsValidUtf8(text)) return std::nullopt;
  return std::string(text);
}

// Guards the writers below, which cut the text at its minus and its only point. "5." and ".5"
// pass; "", "-", "+5", "1e5" and "1,000" do not.
bool IsPlainNumber(const std::string& text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

} // namespace

NumberFormat ReadNumberFormat(const std::string& localeName) {
  NumberFormat format;
  locale_t locale =
      newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK, localeName.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return format;
  format.decimal = LocaleText(RADIXCHAR, locale).value_or(".");
  format.thousands = LocaleText(THOUSEP, locale).value_or(format.decimal == "," ? "." : ",");
  if (const char* grouping = nl_langinfo_l(GROUPING, locale);
      grouping != nullptr && *grouping > 0 && *grouping != CHAR_MAX) {
    // GROUPING holds sizes as byte values, not digits. The first, for the group next to the
    // decimal character, is used for the whole number; 0 or CHAR_MAX there leaves the default of
    // 3.
    format.groupSize = *grouping;
  }
  // CRNCYSTR is the symbol with a leading "-" (before), "+" (after) or "." (in place of the
  // decimal character, taken as before).
  if (const auto currency = LocaleText(CRNCYSTR, locale); currency && currency->size() > 1) {
    // "+€" puts "€" after the amount, "-€" before it. A sign alone carries no symbol and leaves
    // the default "$".
    format.symbolBefore = (*currency)[0] != '+';
    format.currencySymbol = currency->substr(1);
  }
  if (const char* space = nl_langinfo_l(P_SEP_BY_SPACE, locale); space != nullptr) {
    format.spaceBySymbol = *space == 1;
  }
  freelocale(locale);
  return format;
}

NumberFormat CurrentNumberFormat() {
  {
    const std::lock_guard lock(FormatMutex());
    // The copy is made while the lock is held, as another thread may replace the format right
    // after.
    if (FixedFormat()) return *FixedFormat();
  }
  // Read once per process, so group size and currency stay as first read, while the two characters
  // below are asked for on every call and follow the overrides.
  static const NumberFormat user = ReadNumberFormat("");
  NumberFormat format = user;
  const LocaleCharacters characters = LocaleInfo::Instance().Characters();
  format.decimal = characters.decimal;
  format.thousands = characters.thousands;
  return format;
}

void SetFixedNumberFormat(std::optional<NumberFormat> format) {
  const std::lock_guard lock(FormatMutex());
  FixedFormat() = std::move(format);
}

std::string LocaliseNumberText(const std::string& plain, const NumberFormat& format, bool grouped) {
  if (!IsPlainNumber(plain)) return plain;
  const bool negative = plain.starts_with('-');
  const std::size_t start = negative ? 1 : 0;
  const std::size_t point = plain.find('.');
  const std::string whole =
      plain.substr(start, point == std::string::npos ? std::string::npos : point - start);
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const std::size_t left = whole.size() - i;
    // A separator goes in where a whole number of groups is left: "1234567" in threes gets one
    // with 6 and with 3 digits left, giving "1,234,567". The test for i > 0 keeps "123456" from
    // starting with one.
    if (grouped && format.groupSize > 0 && i > 0 && left % static_cast<std::size_t>(format.groupSize) == 0)
      out += format.thousands;
    out += whole[i];
  }
  if (point != std::string::npos) out += format.decimal + plain.substr(point + 1);
  return out;
}

std::string FormatNumberLocale(double value, int decimals, const NumberFormat& format) {
  char buffer[400]; // the longest double in fixed notation with 12 decimals fits
  // std::to_chars writes "." in any locale, the shape LocaliseNumberText expects: 1234.5 with 2
  // decimals becomes "1234.50", then "1,234.50". Infinity and NaN come out as words, which are
  // returned unchanged.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                          std::clamp(decimals, 0, 12));
  if (error != std::errc()) return {};
  return LocaliseNumberText(std::string(buffer, end), format, true);
}

std::string LocaliseCurrencyText(const std::string& plain, const NumberFormat& format) {
  if (!IsPlainNumber(plain)) return plain;
  const bool negative = plain.starts_with('-');
  // The minus is taken off first so that it can go in front of the symbol: "-1234.5" becomes
  // "-$1,234.5". The decimals stay as given, neither rounded nor padded.
  const std::string amount = LocaliseNumberText(negative ? plain.substr(1) : plain, format, true);
  const std::string gap = format.spaceBySymbol ? " " : "";
  const std::string text =
      format.symbolBefore ? format.currencySymbol + gap + amount : amount + gap + format.currencySymbol;
  return negative ? "-" + text : text;
}

} // namespace vantrel::platform
