#include "app/core/utilities/number_functions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/locale/locale_info.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel {
namespace {

constexpr int kMaxDecimals = 12;

// 10^0 .. 10^12, exact in a double.
constexpr std::array<double, kMaxDecimals + 1> kPowersOfTen = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                               1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

std::string RuntimeDecimal() {
  std::string decimal = platform::LocaleInfo::Instance().Decimal();
  return decimal.empty() ? std::string(".") : decimal;
}

std::string RuntimeThousands() { return platform::LocaleInfo::Instance().Thousands(); }

// Every occurrence of `from` replaced by `to` (nothing when `from` is empty).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  if (from.empty()) return std::string(text);
  size_t start = 0;
  for (size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
    result.append(text.substr(start, found - start)).append(to);
    start = found + from.size();
  }
  result.append(text.substr(start));
  return result;
}

// The point of a formatted number becomes the given separator.
std::string WithSeparator(std::string text, std::string_view separator) {
  if (separator == ".") return text;
  return ReplaceAll(text, ".", separator);
}

// The leading number of a text whose separator is `point`: a point that is not the separator
// ends the number, as it would for the runtime library's conversion.
double ParseLeadingWithPoint(std::string_view text, std::string_view point) {
  if (point == ".") return ParseLeadingDouble(text);
  std::string normal = ReplaceAll(text, ".", "\x01");
  return ParseLeadingDouble(ReplaceAll(normal, point, "."));
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return !suffix.empty() && text.size() >= suffix.size() &&
         text.substr(text.size() - suffix.size()) == suffix;
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Wildcard match over code points, iterative with one backtrack point for the last "*".
bool MatchWildcard(std::u32string_view pattern, std::u32string_view text, bool hashIsDigit) {
  size_t p = 0;
  size_t t = 0;
  size_t starP = std::u32string_view::npos;
  size_t starT = 0;
  const auto single = [&](char32_t pc, char32_t tc) {
    if (pc == U'?') return true;
    if (hashIsDigit && pc == U'#') return tc >= U'0' && tc <= U'9';
    return pc == tc;
  };
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && single(pattern[p], text[t])) {
      ++p;
      ++t;
    } else if (starP != std::u32string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

} // namespace

double RoundToDecimals(double value, int decimals) {
  if (value == 0) return value;
  decimals = std::clamp(decimals, -kMaxDecimals, kMaxDecimals);
  if (decimals >= 0 && value == std::trunc(value)) return value;
  // std::round takes halves away from zero. Negative decimals divide and multiply by the
  // exact power instead of using the inexact 10^-n.
  if (decimals >= 0) {
    const double scale = kPowersOfTen[static_cast<size_t>(decimals)];
    return std::round(value * scale) / scale;
  }
  const double scale = kPowersOfTen[static_cast<size_t>(-decimals)];
  return std::round(value / scale) * scale;
}

std::string FormatFixedPoint(double value, int decimals) {
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, std::max(decimals, 0));
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

int ShownDecimals(int decimals) { return std::clamp(decimals, 0, kMaxDecimals); }

std::string FormatFixed(int decimals, double value) {
  return WithSeparator(FormatFixedPoint(value, ShownDecimals(decimals)), RuntimeDecimal());
}

int DecimalsForSignificantDigits(double value, int digits) {
  digits = std::clamp(digits, 0, kMaxDecimals);
  if (value == 0) return digits;
  double x = std::fabs(value);
  // 0.9996 with 3 digits shows as 1.00, so it counts from the units' place.
  if (x >= 0.5 && x < 1) x = RoundToDecimals(x, digits);
  return digits - static_cast<int>(std::floor(std::log10(x))) - 1;
}

std::string FormatNumberInvariant(double value, int decimals) {
  decimals = ShownDecimals(decimals);
  if (!std::isfinite(value)) return FormatFixedPoint(0.0, decimals);
  if (value == RoundToDecimals(value, 0) && value > static_cast<double>(INT_MIN) &&
      value < static_cast<double>(INT_MAX)) {
    return std::to_string(static_cast<int>(value));
  }
  return FormatFixedPoint(value, decimals);
}

double ParseNumberInvariant(std::string_view text, std::string_view decimalChar) {
  // A point in the text is read as the caller's decimal character, and the text is then
  // read with the runtime separator.
  std::string normal =
      decimalChar.empty() || decimalChar == "." ? std::string(text) : ReplaceAll(text, ".", decimalChar);
  return ParseLeadingWithPoint(normal, RuntimeDecimal());
}

std::string FormatNumberTrimZeros(double value, int decimals, bool keepSeparator) {
  decimals = std::max(decimals, 0);
  const std::string separator = RuntimeDecimal();
  std::string text = WithSeparator(FormatFixedPoint(value, decimals), separator);
  if (text != "0" && decimals > 0) {
    while (!text.empty() && text.back() == '0') text.pop_back();
  }
  if (!keepSeparator && EndsWith(text, separator)) text.resize(text.size() - separator.size());
  return text;
}

std::string FormatNumberTrimmed(double value) {
  // The range test comes first: casting a value outside int's range is undefined.
  if (value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX) &&
      value == std::trunc(value))
    return std::to_string(static_cast<int>(value));
  return FormatNumberTrimZeros(value, 6, false);
}

std::string FormatNumberCompact(double value, int decimals) {
  const std::string separator = RuntimeDecimal();
  std::string text = FormatFixed(decimals, value);
  if (decimals > 0) {
    while (text.size() > 2 && text.back() == '0') text.pop_back();
  }
  if (EndsWith(text, separator)) text.resize(text.size() - separator.size());
  return text;
}

std::string JoinStringsWithNull(const std::vector<std::string>& strings, std::string_view separator) {
  std::string result;
  for (size_t i = 0; i < strings.size(); ++i) {
    if (i > 0) result.append(separator);
    result.append(strings[i].empty() ? std::string_view("NULL") : std::string_view(strings[i]));
  }
  return result;
}

std::vector<std::string> SplitTrimmed(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t found = text.find(separator); found != std::string_view::npos;
       found = text.find(separator, start)) {
    pieces.emplace_back(Trim(text.substr(start, found - start)));
    start = found + 1;
  }
  const std::string_view last = text.substr(start);
  if (!last.empty()) pieces.emplace_back(Trim(last));
  return pieces;
}

double ParseNumberLocale(std::string_view text) {
  return ParseNumberWithSeparators(text, RuntimeDecimal(), RuntimeThousands());
}

std::optional<double> ReadUserNumber(std::string_view text) {
  const std::string decimal = RuntimeDecimal();
  const std::string thousands = RuntimeThousands();
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    if (!thousands.empty() && text.compare(at, thousands.size(), thousands) == 0 && thousands != decimal) {
      at += thousands.size();
    } else if (text.compare(at, decimal.size(), decimal) == 0) {
      plain += '.';
      at += decimal.size();
    } else {
      plain += text[at++];
    }
  }
  const std::size_t first = plain.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const std::string number = plain.substr(first, plain.find_last_not_of(" \t\r\n") - first + 1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

double ParseNumberWithSeparators(std::string_view text, std::string_view decimalChar,
                                 std::string_view thousandsChar) {
  const std::string runtime = RuntimeDecimal();
  std::string normal = ReplaceAll(text, thousandsChar, "");
  if (!decimalChar.empty() && decimalChar != runtime) normal = ReplaceAll(normal, decimalChar, runtime);
  return ParseLeadingWithPoint(normal, runtime);
}

double ParseLeadingDouble(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would read "inf" and "nan"; only digits or a point may start a number here.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
    return 0.0;
  }
  double value = 0.0;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  (void)end;
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return negative ? -value : value;
}

bool MatchesWildcard(std::string_view pattern, std::string_view text) {
  return MatchWildcard(platform::Utf8ToCodePoints(pattern), platform::Utf8ToCodePoints(text), false);
}

bool MatchesWildcardPattern(std::string_view pattern, std::string_view text) {
  return MatchWildcard(platform::Utf8ToCodePoints(pattern), platform::Utf8ToCodePoints(text), true);
}

std::string FormatByteSize(double bytes) {
  static constexpr std::array<const char*, 7> kUnits = {"Bytes", "KB", "MB", "GB", "TB", "PB", "EB"};
  size_t unit = 0;
  for (size_t u = kUnits.size() - 1; u > 0; --u) {
    if (bytes >= std::pow(1024.0, static_cast<double>(u))) {
      unit = u;
      break;
    }
  }
  const double scaled = bytes / std::pow(1024.0, static_cast<double>(unit));
  const double integerDigits = scaled == 0 ? 1 : 1 + std::log10(scaled);
  const int decimals = std::max(0, 3 - static_cast<int>(integerDigits));
  return WithSeparator(FormatFixedPoint(scaled, decimals), RuntimeDecimal()) + " " + kUnits[unit];
}

bool MatchesAbbreviation(std::string_view text, std::string_view keyword, int lettersLeftOff,
                         int shortestLength) {
  const std::u32string textPoints = platform::Utf8ToCodePoints(text);
  const std::u32string keywordPoints = platform::Utf8ToCodePoints(keyword);
  const int keywordLength = static_cast<int>(keywordPoints.size());
  const int compared = std::max(shortestLength, keywordLength - lettersLeftOff);
  if (compared <= 0) return true;
  const size_t count = static_cast<size_t>(compared);
  if (textPoints.size() < count || keywordPoints.size() < count) return false;
  return platform::EqualsNoCase(platform::CodePointsToUtf8(textPoints.substr(0, count)),
                                platform::CodePointsToUtf8(keywordPoints.substr(0, count)));
}

bool IsWholeNumber(double value) {
  const double rounded = RoundToDecimals(value, 6);
  if (!(rounded > static_cast<double>(INT_MIN) - 1 && rounded < static_cast<double>(INT_MAX) + 1))
    return false;
  return rounded == static_cast<double>(static_cast<int>(rounded));
}

} // namespace vantrel
