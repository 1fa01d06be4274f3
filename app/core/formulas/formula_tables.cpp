#include "app/core/formulas/formula_tables.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <mutex>
#include <utility>

namespace vantrel {
namespace {

constexpr std::array<std::string_view, kFormulaFunctionCount> kFunctionNames = {
    "LOG",    "LOG10",  "EXP",     "PI",       "RAND", "SIN",  "COS",   "TAN",    "ASIN",    "ACOS",
    "ATAN",   "SINH",   "COSH",    "TANH",     "ABS",  "SIGN", "SQR",   "SQRT",   "_PERIOD", "_YEAR",
    "_PSTEP", "_YSTEP", "INT",     "TRUNC",    "EVEN", "ODD",  "ROUND", "MROUND", "ROUNDUP", "ROUNDDOWN",
    "NVL",    "ISNULL", "ISERROR", "ISNUMBER", "IF",   "OR",   "AND",   "NOT",    "XOR",     "MIN",
    "MAX",    "SUM",    "AVERAGE", "MEDIAN",   "MODE", "STDEV"};
constexpr std::size_t kLongestFunctionName = 9;

using NameEntry = std::pair<std::string_view, FormulaFunction>;

const std::array<NameEntry, kFormulaFunctionCount>& SortedFunctionNames() {
  static const std::array<NameEntry, kFormulaFunctionCount> sorted = [] {
    std::array<NameEntry, kFormulaFunctionCount> entries{};
    for (int i = 0; i < kFormulaFunctionCount; ++i) {
      entries[i] = {kFunctionNames[i], static_cast<FormulaFunction>(i)};
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }();
  return sorted;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (UpperAscii(text[i]) != prefix[i]) return false;
  }
  return true;
}

// The shared state behind every view: the current snapshot and its generation.
struct PublishedTables {
  std::mutex writerMutex;  // serialises copy-change-publish
  std::mutex publishMutex; // guards current
  std::shared_ptr<const FormulaTables> current;
  std::atomic<std::uint64_t> generation{1};

  PublishedTables() {
    auto initial = std::make_shared<FormulaTables>();
    initial->overflowBound = std::log(DBL_MAX);
    current = std::move(initial);
  }
};

PublishedTables& Published() {
  static PublishedTables state;
  return state;
}

// strtod-compatible value of a number that does not fit a double: the sign of the exponent
// tells an overflow (infinity) from an underflow (zero).
double OutOfRangeValue(std::string_view number) {
  const bool negative = !number.empty() && number.front() == '-';
  const std::size_t e = number.find_first_of("eE");
  const bool underflow = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
  const double magnitude = underflow ? 0.0 : HUGE_VAL;
  return negative ? -magnitude : magnitude;
}

} // namespace

std::string_view FormulaFunctionName(FormulaFunction function) {
  return kFunctionNames[static_cast<std::size_t>(function)];
}

bool FormulaTables::FindFunction(std::string_view name, FormulaFunction& function) const {
  if (!functionsRegistered || name.empty() || name.size() > kLongestFunctionName) return false;
  char upper[kLongestFunctionName];
  for (std::size_t i = 0; i < name.size(); ++i) upper[i] = UpperAscii(name[i]);
  const std::string_view key(upper, name.size());
  const auto& names = SortedFunctionNames();
  // NOLINTNEXTLINE(readability-qualified-auto): an iterator, a pointer only in this standard library
  const auto found =
      std::lower_bound(names.begin(), names.end(), key,
                       [](const NameEntry& entry, std::string_view k) { return entry.first < k; });
  if (found == names.end() || found->first != key) return false;
  function = found->second;
  return true;
}

bool FormulaTables::IsNumber(std::string_view token) const {
  if (token.empty()) return false;
  // The number characters are the digits and the decimal character.
  const char decimal = characters.decimal;
  auto isNumberChar = [decimal](char c) { return (c >= '0' && c <= '9') || c == decimal; };
  // Plain form (the common case, tested first).
  std::size_t k = token.front() == '-' ? 1 : 0;
  while (k < token.size() && (isNumberChar(token[k]) || token[k] == characters.thousands)) ++k;
  if (k == token.size()) return true;
  // Exponent form.
  std::size_t i = 0;
  if (token[i] == '+' || token[i] == '-') ++i;
  const std::size_t mantissaStart = i;
  while (i < token.size() && isNumberChar(token[i])) ++i;
  if (i == mantissaStart || i == token.size() || (token[i] != 'E' && token[i] != 'e')) return false;
  ++i;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  const std::size_t exponentStart = i;
  while (i < token.size() && isNumberChar(token[i])) ++i;
  return i == token.size() && i > exponentStart;
}

bool FormulaTables::PrintNumber(double number, std::string& out) const {
  if (PrintShortNumber(number, out)) return true;
  // Large enough for the 309 integer digits of the largest double and 14 decimals.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 14);
  out.assign(buffer, result.ptr);
  if (characters.decimal != '.') std::replace(out.begin(), out.end(), '.', characters.decimal);
  return false;
}

bool FormulaTables::PrintShortNumber(double number, std::string& out) const {
  // A value below 2^53 with at most 14 binary fraction digits has at most 14 decimal
  // digits, so its fixed text is exact: the digits are produced without any rounding.
  const double magnitude = std::abs(number);
  if (!(magnitude < 9007199254740992.0)) return false;
  const double whole = std::trunc(magnitude);
  double fraction = magnitude - whole; // exact
  if (fraction * 16384.0 != std::trunc(fraction * 16384.0)) return false;
  // fraction = f / 2^14, so its 14 decimals are the integer f * 5^14 (below 10^14).
  const std::uint64_t decimals = static_cast<std::uint64_t>(fraction * 16384.0) * 6103515625u;
  char buffer[48];
  char* end = buffer;
  if (std::signbit(number)) *end++ = '-';
  end = std::to_chars(end, buffer + sizeof buffer, static_cast<std::uint64_t>(whole)).ptr;
  *end++ = characters.decimal;
  char digits[16];
  const std::size_t count =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, decimals).ptr - digits);
  for (std::size_t k = count; k < 14; ++k) *end++ = '0';
  end = std::copy(digits, digits + count, end);
  out.assign(buffer, end);
  return true;
}

std::string FormulaTables::Print(const FormulaValue& value) const {
  if (value.error) return "ERR";
  if (value.null) return "NULL";
  std::string out;
  PrintNumber(value.value, out);
  return out;
}

double FormulaTables::ReadNumber(std::string_view token) const {
  // The leading number of the token: blanks and a "+" are skipped, the formula decimal
  // character is the only decimal separator, and the number ends at the first character
  // that cannot continue it.
  std::size_t start = 0;
  while (start < token.size() && (token[start] == ' ' || token[start] == '\t')) ++start;
  if (start < token.size() && token[start] == '+') ++start;
  token.remove_prefix(start);
  double number = 0.0;
  if (ReadShortNumber(token, number)) return number;

  char small[128];
  std::string large;
  char* buffer = small;
  if (token.size() > sizeof small) {
    large.resize(token.size());
    buffer = large.data();
  }
  std::size_t length = 0;
  for (char c : token) {
    if (c == characters.decimal) {
      c = '.';
    } else if (c == '.') {
      break; // a point that is not the decimal character ends the number
    }
    buffer[length++] = c;
  }
  const auto result = std::from_chars(buffer, buffer + length, number, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    return OutOfRangeValue(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
  }
  return result.ec == std::errc() ? number : 0.0;
}

bool FormulaTables::ReadShortNumber(std::string_view token, double& number) const {
  // Up to 19 significant digits without exponent; when the digits (trailing zeros of the
  // decimals dropped) stay below 2^53 and there are at most 22 decimals, one division of two
  // exact doubles gives the correctly rounded value, as the full parser would.
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (negative) ++i;
  // The extent of the number: digits with at most one decimal character.
  const std::size_t first = i;
  std::size_t point = std::string_view::npos;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c >= '0' && c <= '9') continue;
    if (c == characters.decimal && point == std::string_view::npos) {
      point = i;
      continue;
    }
    if (c == 'e' || c == 'E') return false; // exponents take the full parser
    break;
  }
  std::size_t end = i;
  if (end == first || (end == first + 1 && point == first)) return false; // no digit
  if (point != std::string_view::npos) {
    while (end > point + 1 && token[end - 1] == '0') --end; // trailing zeros of the decimals
  }
  std::uint64_t digits = 0;
  int significant = 0;
  for (std::size_t k = first; k < end; ++k) {
    if (k == point) continue;
    if ((digits != 0 || token[k] != '0') && ++significant > 19) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(token[k] - '0');
  }
  const int decimals =
      point == std::string_view::npos || point >= end ? 0 : static_cast<int>(end - point - 1);
  if (digits >= (std::uint64_t{1} << 53) || decimals > 22) return false;
  const double value = static_cast<double>(digits) / kPowers[decimals];
  number = negative ? -value : value;
  return true;
}

FormulaValue FormulaTables::Read(std::string_view token) const {
  if (StartsWithNoCase(token, "ERR")) return FormulaValue::Error();
  if (StartsWithNoCase(token, "NULL")) return FormulaValue::Null();
  return FormulaValue::Plain(ReadNumber(token));
}

const FormulaTables& FormulaTablesView::Get() {
  PublishedTables& state = Published();
  const std::uint64_t generation = state.generation.load(std::memory_order_acquire);
  if (!tables_ || generation != generation_) {
    std::lock_guard lock(state.publishMutex);
    tables_ = state.current;
    generation_ = state.generation.load(std::memory_order_relaxed);
  }
  return *tables_;
}

std::shared_ptr<const FormulaTables> CurrentFormulaTables() {
  PublishedTables& state = Published();
  std::lock_guard lock(state.publishMutex);
  return state.current;
}

void UpdateFormulaTables(const std::function<void(FormulaTables&)>& change) {
  PublishedTables& state = Published();
  std::lock_guard writer(state.writerMutex);
  auto tables = std::make_shared<FormulaTables>(*CurrentFormulaTables());
  change(*tables);
  std::lock_guard lock(state.publishMutex);
  state.current = std::move(tables);
  state.generation.fetch_add(1, std::memory_order_release);
}

} // namespace vantrel
