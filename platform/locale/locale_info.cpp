/*
 * Reads the number and date characters of the user's locale through a locale handle of its own and
 * lays the overrides from the settings over them at each query. The locale's values and the
 * overrides are stored apart under one mutex, so replacing one keeps the other. The two time
 * functions at the end use none of this state.
 */
#include "platform/locale/locale_info.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <mutex>

#include "platform/text/utf.h"

namespace vantrel::platform {
namespace {

std::mutex& InfoMutex() {
  static std::mutex mutex;
  return mutex;
}

// A text from nl_langinfo_l, kept only when it is well-formed UTF-8 and not empty.
std::optional<std::string> LangInfoText(nl_item item, locale_t locale) {
  const char* text = nl_langinfo_l(item, locale);
  // A locale in another character set can give a byte such as a lone 0xA0, which is not UTF-8; the
  // caller's default then stands in.
  if (text == nullptr || *text == '\0' || !IsValidUtf8(text)) return std::nullopt;
  return std::string(text);
}

} // namespace

LocaleInfo& LocaleInfo::Instance() {
  static LocaleInfo info;
  return info;
}

LocaleInfo::LocaleInfo() : fromLocale_(ReadLocale("")) {}

std::string LocaleInfo::UserNumberLocaleName() {
  // The order is the precedence of the variables, and an empty one counts as unset: LC_ALL="" with
  // LANG=de_DE.UTF-8 gives "de_DE.UTF-8".
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

std::string LocaleInfo::ListSeparatorFor(const std::string& decimal) { return decimal == "," ? ";" : ","; }

LocaleCharacters LocaleInfo::ReadLocale(const std::string& name) {
  LocaleCharacters chars;
  locale_t locale = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return chars;
  chars.decimal = LangInfoText(RADIXCHAR, locale).value_or(".");
  // The C locale has no thousands character; the usual one is the other of "." and ",".
  chars.thousands = LangInfoText(THOUSEP, locale).value_or(chars.decimal == "," ? "." : ",");
  chars.listSeparator = ListSeparatorFor(chars.decimal);
  if (auto date = LangInfoText(D_FMT, locale)) chars.shortDateFormat = *date;
  if (auto time = LangInfoText(T_FMT, locale)) chars.timeFormat = *time;
  // The strings of nl_langinfo_l belong to the handle, so it is freed only after they have been
  // copied.
  freelocale(locale);
  return chars;
}

LocaleCharacters LocaleInfo::Characters() const {
  const std::lock_guard lock(InfoMutex());
  LocaleCharacters chars = fromLocale_;
  if (overrides_.decimal) {
    chars.decimal = *overrides_.decimal;
    // A new decimal character brings its own list separator: "," gives ";". This must come before
    // the explicit separator override below, which has the last word.
    chars.listSeparator = ListSeparatorFor(chars.decimal);
  }
  if (overrides_.thousands) chars.thousands = *overrides_.thousands;
  if (overrides_.listSeparator) chars.listSeparator = *overrides_.listSeparator;
  return chars;
}

void LocaleInfo::SetOverrides(const LocaleOverrides& overrides) {
  const std::lock_guard lock(InfoMutex());
  overrides_ = overrides;
}

void LocaleInfo::Reload() {
  // The locale is read before locking, so readers wait only for the move.
  LocaleCharacters chars = ReadLocale("");
  const std::lock_guard lock(InfoMutex());
  fromLocale_ = std::move(chars);
}

std::string FormatLocaleTime(const std::string& format, const std::tm& fields) {
  // One handle for the process: the user's time locale, else C.
  static const locale_t locale = [] {
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    return user != static_cast<locale_t>(nullptr)
               ? user
               : newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  }();
  char buffer[128];
  // The result is 0 when the text and its terminator do not fit, and the buffer's content is then
  // unspecified; building the string from the length gives an empty text in that case.
  const size_t length = strftime_l(buffer, sizeof buffer, format.c_str(), &fields, locale);
  return std::string(buffer, length);
}

std::string TimeFormatWithoutSeconds(const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      out.push_back(format[i]);
      continue;
    }
    // The character after "%" is consumed together with it, so in "%%S" the "S" is plain text and
    // stays. "%I:%M:%S %p" becomes "%I:%M %p".
    const char spec = format[++i];
    if (spec == 'S') {
      // Drop the separator written just before the seconds (":" or ".").
      if (!out.empty() && (out.back() == ':' || out.back() == '.')) out.pop_back();
    } else if (spec == 'T') {
      out += "%H:%M";
    } else if (spec == 'r') {
      out += "%I:%M %p";
    } else {
      out.push_back('%');
      out.push_back(spec);
    }
  }
  return out;
}

} // namespace vantrel::platform
