/*
 * Loads the system's number conventions into a CLocaleInfo and formats numbers, currency and
 * dates. InitLocaleInfo fills the fields that the localised number and currency formats read, so
 * it has to run before them and again after the system settings change. Percentages and
 * unlocalised numbers go through PlainNumber, which does not depend on those fields.
 */
#include "app/core/locale/app_locale.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/language/language_codes.h"
#include "platform/locale/locale_info.h"

namespace vantrel {
namespace {

constexpr std::size_t kCurrencyCharacters = 7;

// "%.*f" with "." as decimal point, whatever the locale.
std::string PlainNumber(double value, int digits) {
  char buffer[400]; // the longest double in fixed notation with 12 decimals fits
  // The decimals are held to 0 to 12, which bounds the length: 309 digits, a sign, a point and 12
  // decimals make 323 characters.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                          std::clamp(digits, 0, 12));
  if (error != std::errc()) return {};
  return std::string(buffer, end);
}

std::tm LocalTime(std::time_t time) {
  std::tm fields{};
  // localtime_r writes into the caller's structure, so threads do not share a static result.
  localtime_r(&time, &fields);
  return fields;
}

} // namespace

void CLocaleInfo::InitLocaleInfo() {
  // The reload comes first so that the characters read next are the current ones.
  platform::LocaleInfo::Instance().Reload();
  const platform::LocaleCharacters characters = platform::LocaleInfo::Instance().Characters();
  numberFormat = platform::ReadNumberFormat("");
  chDecimal = characters.decimal;
  chThousands = characters.thousands;
  szCurrency = FirstCharacters(numberFormat.currencySymbol, kCurrencyCharacters);
  // The format's own fields are overwritten so that it agrees with the separate members, and
  // digits are grouped in threes whatever the system reported.
  numberFormat.decimal = chDecimal;
  numberFormat.thousands = chThousands;
  numberFormat.groupSize = 3;
  numberFormat.currencySymbol = szCurrency;
  // An empty variable counts as unset. With LC_ALL empty and LC_NUMERIC de_DE.UTF-8, the latter is
  // taken; with none set the name is C.
  const char* name = std::getenv("LC_ALL");
  if (name == nullptr || *name == '\0') name = std::getenv("LC_NUMERIC");
  if (name == nullptr || *name == '\0') name = std::getenv("LANG");
  strCrtLocale = name != nullptr && *name != '\0' ? name : "C";
}

std::string CLocaleInfo::FormatNumberLocale(double value, int digits) const {
  return platform::FormatNumberLocale(value, digits, numberFormat);
}

std::string CLocaleInfo::FormatValue(double value, int digits, bool localized, int kind) const {
  switch (kind) {
    case 1:
      // The value is a fraction: 0.125 with one digit gives 12.5%. The localized flag has no
      // effect on kinds 1 and 2.
      return PlainNumber(value * 100.0, digits) + "%";
    case 2:
      return platform::LocaliseCurrencyText(PlainNumber(value, digits), numberFormat);
    default:
      return localized ? FormatNumberLocale(value, digits) : PlainNumber(value, digits);
  }
}

std::string CLocaleInfo::GetListSeparatorChar() const {
  // The decimal character is empty until InitLocaleInfo has run; a point stands in for it then.
  return platform::LocaleInfo::ListSeparatorFor(chDecimal.empty() ? "." : chDecimal);
}

char CLocaleInfo::GetListSeparator() const { return GetListSeparatorChar().front(); }

std::string CLocaleInfo::FormatDateForLanguage(std::time_t time) const {
  const std::tm fields = LocalTime(time);
  if (nUiLanguage == platform::kJapaneseLanguageId) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are written as 2024 and 1.
    return std::to_string(fields.tm_year + 1900) + "年" + std::to_string(fields.tm_mon + 1) + "月" +
           std::to_string(fields.tm_mday) + "日 " + platform::FormatLocaleTime("%X", fields);
  }
  return platform::FormatLocaleTime("%x %X", fields);
}

// One object, built on the first call, is shared by all callers, so a change made through the
// reference is seen everywhere.
CLocaleInfo& GetAppLocale() {
  static CLocaleInfo locale;
  return locale;
}

char GetDecimalChar(const std::string& localeName) {
  return platform::LocaleInfo::ReadLocale(localeName).decimal.front();
}

char GetThousandsChar(const std::string& localeName) {
  const std::string thousands = platform::LocaleInfo::ReadLocale(localeName).thousands;
  return thousands.empty() ? ',' : thousands.front();
}

// Counts UTF-8 characters, not bytes, so a cut never splits one: one character of "€ 5" is the
// three bytes of the euro sign. A shorter text comes back whole.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
    ++end;
    // Continuation bytes belong to the character before them.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

} // namespace vantrel
