#include "app/data/periods/period_labels.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::app {
namespace {

// printf of one or two ints into a fixed format of ours.
std::string Printf(const char* format, int a, int b) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof(buffer), format, a, b);
  return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

// Resource texts come from language modules, so their "%d" and "%s" are filled in by
// replacement rather than handed to printf as a format.
std::string ReplaceFirst(std::string text, std::string_view placeholder, std::string_view value) {
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

// "%d", "%.2d" or "%.3d" by the size of the periods per year.
const char* PeriodDigitsFormat(int periodsPerYear) {
  if (periodsPerYear < 10) return "%d";
  return periodsPerYear < 100 ? "%.2d" : "%.3d";
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The value of a run of ASCII digits; nullopt-like -1 when it does not fit an int.
int DigitsValue(std::string_view digits) {
  if (digits.empty()) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

// The leading digits of the text as an int (0 when there are none, -1 when too large).
int LeadingDigitsValue(std::u32string_view text) {
  std::string digits;
  for (char32_t c : text) {
    if (!IsDigit(c)) break;
    digits.push_back(static_cast<char>(c));
  }
  return DigitsValue(digits);
}

constexpr const char* kMonthKeys[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The month (1 to 12) named by a non-numeric rest of a label, or 0.
int MonthOfName(const std::string& rest, int firstMonthStringId, const PeriodLabelStyle& style) {
  const size_t restLength = platform::CountCodePoints(rest);
  const std::string firstThree = rest.substr(0, platform::Utf8PrefixBytes(rest, 3));
  const std::vector<std::string>& names = style.MonthNames();
  for (size_t k = 0; k < names.size(); ++k) {
    if (platform::CountCodePoints(names[k]) <= restLength && platform::EqualsNoCase(names[k], rest)) {
      return static_cast<int>(k) + 1;
    }
  }
  for (int k = 0; k < 12; ++k) {
    const std::string name = platform::GetResourceString(firstMonthStringId + k);
    if (!name.empty() && platform::CountCodePoints(name) <= restLength &&
        platform::EqualsNoCase(name, firstThree)) {
      return k + 1;
    }
  }
  for (int k = 0; k < 12; ++k) {
    if (restLength >= 3 && platform::EqualsNoCase(kMonthKeys[k], firstThree)) return k + 1;
  }
  return 0;
}

// The period of the year written after the separator; -1 when it names none.
int PeriodOfYearText(std::u32string_view rest, int firstMonthStringId, const PeriodLabelStyle& style) {
  bool allDigits = true;
  for (char32_t c : rest) allDigits = allDigits && IsDigit(c);
  if (allDigits) return LeadingDigitsValue(rest);
  const std::string upper = platform::ToUpperText(platform::CodePointsToUtf8(rest));
  if (rest.size() == 2 && upper[0] == 'Q') return IsDigit(rest[1]) ? static_cast<int>(rest[1] - U'0') : 0;
  const int month = MonthOfName(upper, firstMonthStringId, style);
  return month > 0 ? month : -1;
}

} // namespace

std::string FormatPeriodLabel(int absolutePeriod, int periodsPerYear, const PeriodLabelStyle& style) {
  const int n = periodsPerYear;
  if (n == 0) return {};
  const int q = absolutePeriod - 1;
  const int year = q / n;
  const int k = q % n + 1;
  if (n == 1) return Printf("%d", q, 0);
  if (n == 4) return Printf("%d-Q%d", year, k);
  if (n == 12) {
    if (style.GenericDates()) return Printf("%d-%.2d", year, k);
    const std::vector<std::string>& names = style.MonthNames();
    if (k >= 1 && static_cast<size_t>(k) <= names.size()) {
      const std::string format = platform::GetResourceString(platform::kIdsYearMonth);
      return ReplaceFirst(ReplaceFirst(format, "%d", std::to_string(year)), "%s",
                          names[static_cast<size_t>(k - 1)]);
    }
    return ReplaceFirst(platform::GetResourceString(platform::kIdsYearJanuary + (k - 1)), "%d",
                        std::to_string(year));
  }
  const std::string format = std::string("%d-") + PeriodDigitsFormat(n);
  return Printf(format.c_str(), year, k);
}

std::string FormatPeriodOfYearLabel(int absolutePeriod, int periodsPerYear, const PeriodLabelStyle& style) {
  const int n = periodsPerYear;
  if (n == 1) return "1";
  if (n == 0) return {};
  const int q = absolutePeriod - 1;
  if (n == 4) return Printf("Q%d", q % 4 + 1, 0);
  if (n == 12 && !style.GenericDates()) {
    const int month = q % 12;
    const std::vector<std::string>& names = style.MonthNames();
    if (month >= 0 && static_cast<size_t>(month) < names.size()) return names[static_cast<size_t>(month)];
    return platform::GetResourceString(platform::kIdsMonthJanuary + month);
  }
  const std::string format = std::string("-") + PeriodDigitsFormat(n);
  return platform::GetResourceString(platform::kIdsPeriodWord) + Printf(format.c_str(), q % n + 1, 0);
}

std::string PeriodLabelOfCalendar(const CalendarPosition& calendar, int absolutePeriod,
                                  const PeriodLabelStyle& style) {
  if (absolutePeriod <= 0 || calendar.periodsPerYear <= 0) return {};
  return FormatPeriodLabel(absolutePeriod, calendar.periodsPerYear, style);
}

int ParsePeriodLabel(std::string_view text, int periodsPerYear, int firstMonthStringId,
                     const PeriodLabelStyle& style) {
  const std::u32string t = platform::Utf8ToCodePoints(text);
  if (t.size() < 6) {
    // A bare year of annual data; anything but digits is no year.
    if (periodsPerYear != 1 || (t.size() != 4 && t.size() != 2)) return -1;
    for (char32_t c : t) {
      if (!IsDigit(c)) return -1;
    }
    const int year = LeadingDigitsValue(t);
    return year > 0 ? year + 1 : -1;
  }
  // The year is as many leading characters as there are digits among the first four.
  size_t digits = 0;
  for (size_t i = 0; i < 4; ++i) {
    if (IsDigit(t[i])) {
      ++digits;
    } else if (digits == 0) {
      return -1;
    }
  }
  const int year = LeadingDigitsValue(std::u32string_view(t).substr(0, digits));
  const char32_t separator = t[digits];
  if (separator != U'-' && separator != U' ' && separator != U'/') return -1;
  const int period = PeriodOfYearText(std::u32string_view(t).substr(digits + 1), firstMonthStringId, style);
  if (year <= 0 || period <= 0) return -1;
  const long long absolute = static_cast<long long>(year) * periodsPerYear + period;
  if (absolute <= 0 || absolute > 2147483647LL) return -1;
  return static_cast<int>(absolute);
}

} // namespace vantrel::app
