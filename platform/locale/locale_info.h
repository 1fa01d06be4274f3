// The user's number and date characters, read once from the user's locale (LC_ALL,
// LC_NUMERIC, LC_TIME, LANG) without touching the process locale, and overridable by the
// settings.
//
// Linux locales have no list separator: it is "," unless the decimal character is ",",
// then ";".
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace vantrel::platform {

struct LocaleCharacters {
  std::string decimal = ".";
  std::string thousands = ",";
  std::string listSeparator = ",";
  std::string shortDateFormat = "%m/%d/%Y"; // strftime form
  std::string timeFormat = "%H:%M:%S";      // strftime form, with seconds
};

// Overrides from the settings; an empty optional keeps the locale's value.
struct LocaleOverrides {
  std::optional<std::string> decimal;
  std::optional<std::string> thousands;
  std::optional<std::string> listSeparator;
};

class LocaleInfo {
 public:
  // The process-wide instance, read from the user's locale on first use.
  static LocaleInfo& Instance();

  // The characters in force (the locale's, with the overrides applied).
  LocaleCharacters Characters() const;
  std::string Decimal() const { return Characters().decimal; }
  std::string Thousands() const { return Characters().thousands; }
  std::string ListSeparator() const { return Characters().listSeparator; }

  void SetOverrides(const LocaleOverrides& overrides);
  // Reads the locale again from the environment (tests change LANG/LC_*).
  void Reload();

  // The characters of a named locale ("" = the user's, from the environment); the "C"
  // characters when the locale is not installed.
  static LocaleCharacters ReadLocale(const std::string& name);
  // The name of the user's number locale as the environment gives it (LC_ALL, LC_NUMERIC,
  // LANG, the first one set, as "de_DE.UTF-8"); "C" when none is set.
  static std::string UserNumberLocaleName();
  // The list separator that goes with a decimal character.
  static std::string ListSeparatorFor(const std::string& decimal);

 private:
  LocaleInfo();
  LocaleCharacters fromLocale_;
  LocaleOverrides overrides_;
};

// Formats the calendar fields with a strftime format in the user's time locale (month and
// day names, AM/PM); empty when the result does not fit 128 bytes or is empty.
std::string FormatLocaleTime(const std::string& format, const std::tm& fields);

// The time format without its seconds: removes "%S" with the separator in front of it, and
// turns "%T" into "%H:%M" and "%r" into "%I:%M %p".
std::string TimeFormatWithoutSeconds(const std::string& format);

} // namespace vantrel::platform
