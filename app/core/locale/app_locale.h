// The program's locale record: the language of its user interface and the separators,
// currency symbol and formats it shows numbers, money and dates in. Filled at start-up by
// the language module's loader (language_loader.h) from the user's locale, read through
// platform::LocaleInfo and platform::ReadNumberFormat, never by changing the process locale.
#pragma once

#include <ctime>
#include <string>

#include "platform/locale/number_format.h"

namespace vantrel {

class CLocaleInfo {
 public:
  // The language id of the user's locale (set only when the language came from the locale).
  int lcid = 0;
  // The language of the user interface: 9 (English) unless a module of another language
  // was loaded.
  int nUiLanguage = 0;
  // The language chosen: the table's id of a configured code, else that of the locale.
  int nLanguage = 0;
  // The three-letter abbreviation of the user's locale language (language_codes.h).
  std::string strAbbrevLanguage;
  // The loaded language module's path.
  std::string strResourceDll;
  // The name of the user's locale the separators were read from.
  std::string strCrtLocale;
  std::string chDecimal;
  std::string chThousands;
  // The currency symbol, cut to its first 7 characters.
  std::string szCurrency;
  // How numbers and amounts are written (grouping 3, the separators and symbol above).
  platform::NumberFormat numberFormat;

  // Reads the user's locale into the separators, the symbol and the number format.
  void InitLocaleInfo();

  // The value with `digits` decimals (0 or more, at most 12), grouped in threes, in the
  // user's separators.
  std::string FormatNumberLocale(double value, int digits) const;
  // kind 0: a number (grouped when `localized`, else plain with "." as decimal point);
  // kind 1: the value x 100 as plain number followed by "%"; kind 2: currency in the
  // user's format and symbol.
  std::string FormatValue(double value, int digits, bool localized, int kind) const;
  // The list separator: ";" when the decimal character is ",", else ",".
  std::string GetListSeparatorChar() const;
  // The first character of the list separator.
  char GetListSeparator() const;
  // Japanese user interface: "<year>年<month>月<day>日 <time>"; otherwise the locale's date
  // and time ("%x %X"), both of the local time.
  std::string FormatDateForLanguage(std::time_t time) const;
};

// The process's record, created on first use with empty texts and zero numbers.
CLocaleInfo& GetAppLocale();

// The first character of the decimal and thousands separators of a named locale (the C
// locale's when that locale is not installed).
char GetDecimalChar(const std::string& localeName);
char GetThousandsChar(const std::string& localeName);

// At most the first `count` characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count);

} // namespace vantrel
