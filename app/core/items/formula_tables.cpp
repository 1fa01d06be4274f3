/*
 * Translates between formula text and values: it looks up function names, tests, reads and prints
 * numbers, and maps the words ERR and NULL to error and null values. The separators come from a
 * FormulaTables snapshot. UpdateFormulaTables copies the current snapshot, lets the caller change
 * the copy, then swaps it in and raises a generation counter. FormulaTablesView::Get compares that
 * counter with its own and locks only when it holds no snapshot or an older one, so readers keep a
 * consistent set of tables while a change is under way.
 */
#include "app/core/items/formula_tables.h"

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

// The position of a name is the numeric value of its FormulaFunction, so the order must follow the
// enumeration: the sorted index and FormulaFunctionName both rely on it. The names are upper case
// because FindFunction raises its input before comparing.
constexpr std::array<std::string_view, kFormulaFunctionCount> kFunctionNames = {
    "LOG",    "LOG10",  "EXP",     "PI",       "RAND", "SIN",  "COS",   "TAN",    "ASIN",    "ACOS",
    "ATAN",   "SINH",   "COSH",    "TANH",     "ABS",  "SIGN", "SQR",   "SQRT",   "_PERIOD", "_YEAR",
    "_PSTEP", "_YSTEP", "INT",     "TRUNC",    "EVEN", "ODD",  "ROUND", "MROUND", "ROUNDUP", "ROUNDDOWN",
    "NVL",    "ISNULL", "ISERROR", "ISNUMBER", "IF",   "OR",   "AND",   "NOT",    "XOR",     "MIN",
    "MAX",    "SUM",    "AVERAGE", "MEDIAN",   "MODE", "STDEV"};
// Sizes the stack buffer in FindFunction. ROUNDDOWN has these 9 characters; a longer name added to
// the table would not be found until this value grows with it.
constexpr std::size_t kLongestFunctionName = 9;

using NameEntry = std::pair<std::string_view, FormulaFunction>;

const std::array<NameEntry, kFormulaFunctionCount>& SortedFunctionNames() {
  static const std::array<NameEntry, kFormulaFunctionCount> sorted = [] {
    std::array<NameEntry, kFormulaFunctionCount> entries{};
    for (int i = 0; i < kFormulaFunctionCount; ++i) {
      entries[i] = {kFunctionNames[i], static_cast<FormulaFunction>(i)};
    }
    // Pairs compare by name first and no name occurs twice, so this gives the name order that
    // lower_bound needs.
    std::sort(entries.begin(), entries.end());
    return entries;
  }();
  return sorted;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is raised, so the prefix has to be given in upper case.
    if (UpperAscii(text[i]) != prefix[i]) return false;
  }
  return true;
}

// The shared state behind every view: the current snapshot and its generation.
struct PublishedTables {
  std::mutex writer_mutex;  // serialises copy-change-publish
  std::mutex publish_mutex; // guards current
  std::shared_ptr<const FormulaTables> current;
  std::atomic<std::uint64_t> generation{1};

  PublishedTables() {
    auto initial = std::make_shared<FormulaTables>();
    initial->overflow_bound = std::log(DBL_MAX);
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
  // For example, "-1e400" has no minus after the e and gives negative infinity, while "1e-400"
  // gives zero.
  const bool underflow = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
  const double magnitude = underflow ? 0.0 : HUGE_VAL;
  return negative ? -magnitude : magnitude;
}

} // namespace

std::string_view FormulaFunctionName(FormulaFunction function) {
  return kFunctionNames[static_cast<std::size_t>(function)];
}

bool FormulaTables::FindFunction(std::string_view name, FormulaFunction& function) const {
  // The length test also keeps the copy below within its buffer. When the result is false,
  // function is left as it was.
  if (!functions_registered || name.empty() || name.size() > kLongestFunctionName) return false;
  char upper[kLongestFunctionName];
  for (std::size_t i = 0; i < name.size(); ++i) upper[i] = UpperAscii(name[i]);
  const std::string_view key(upper, name.size());
  const auto& names = SortedFunctionNames();
  const auto found =
      std::lower_bound(names.begin(), names.end(), key,
                       [](const NameEntry& entry, std::string_view k) { return entry.first < k; });
  if (found == names.end() || found->first != key) return false;
  function = found->second;
  return true;
}

bool FormulaTables::IsNumber(std::string_view token) const {
  if (token.empty()) return false;
  auto is_number_char = [this](char c) { return number_characters.find(c) != std::string::npos; };
  // Exponent form.
  std::size_t i = 0;
  if (token[i] == '+' || token[i] == '-') ++i;
  const std::size_t mantissa_start = i;
  while (i < token.size() && is_number_char(token[i])) ++i;
  if (i > mantissa_start && i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t exponent_start = i;
    while (i < token.size() && is_number_char(token[i])) ++i;
    // Both conditions matter: "2E+" has no exponent digits and "2E5x" has text left over, so
    // neither is accepted here and both go on to the plain test.
    if (i == token.size() && i > exponent_start) return true;
  }
  // Plain form.
  std::size_t start = token.front() == '-' ? 1 : 0;
  for (std::size_t k = start; k < token.size(); ++k) {
    if (!is_number_char(token[k]) && token[k] != characters.thousands) return false;
  }
  return true;
}

void FormulaTables::PrintNumber(double number, std::string& out) const {
  // Large enough for the 309 integer digits of the largest double and 14 decimals.
  char buffer[400];
  // Fixed notation does not switch to an exponent and ignores the locale: 0.5 prints as
  // 0.50000000000000, and the point is then exchanged for the formula decimal character.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 14);
  out.assign(buffer, result.ptr);
  if (characters.decimal != '.') std::replace(out.begin(), out.end(), '.', characters.decimal);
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
  // from_chars does not accept a leading plus, so it is dropped here.
  if (start < token.size() && token[start] == '+') ++start;
  token.remove_prefix(start);

  char small[128];
  std::string large;
  char* buffer = small;
  if (token.size() > sizeof small) {
    large.resize(token.size());
    buffer = large.data();
  }
  std::size_t length = 0;
  for (char c : token) {
    // With "," as the decimal character, "3,5" is copied as "3.5" and reads as 3.5, while "3.5"
    // stops at the point and reads as 3.
    if (c == characters.decimal) {
      c = '.';
    } else if (c == '.') {
      break; // a point that is not the decimal character ends the number
    }
    buffer[length++] = c;
  }
  double number = 0.0;
  const auto result = std::from_chars(buffer, buffer + length, number, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    return OutOfRangeValue(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
  }
  // A token with no leading number, an empty one included, reads as 0.
  return result.ec == std::errc() ? number : 0.0;
}

FormulaValue FormulaTables::Read(std::string_view token) const {
  if (StartsWithNoCase(token, "ERR")) return FormulaValue::Error();
  if (StartsWithNoCase(token, "NULL")) return FormulaValue::Null();
  return FormulaValue::Plain(ReadNumber(token));
}

const FormulaTables& FormulaTablesView::Get() {
  PublishedTables& state = Published();
  // While the generation is unchanged, a call costs one atomic load and no lock. The returned
  // reference holds until a later Get replaces this view's snapshot or the view is destroyed.
  const std::uint64_t generation = state.generation.load(std::memory_order_acquire);
  if (!tables_ || generation != generation_) {
    std::lock_guard lock(state.publish_mutex);
    tables_ = state.current;
    // Read again under the lock, because a writer may have published since the load above. The
    // counter moves only under this mutex, so the snapshot and its number match.
    generation_ = state.generation.load(std::memory_order_relaxed);
  }
  return *tables_;
}

std::shared_ptr<const FormulaTables> CurrentFormulaTables() {
  PublishedTables& state = Published();
  std::lock_guard lock(state.publish_mutex);
  return state.current;
}

void UpdateFormulaTables(const std::function<void(FormulaTables&)>& change) {
  PublishedTables& state = Published();
  // Held from copy to publish, so that two concurrent changes cannot start from the same snapshot
  // and lose one of them. The change callback must not call UpdateFormulaTables itself, since
  // std::mutex is not recursive; it may call CurrentFormulaTables, because publish_mutex is free
  // while it runs.
  std::lock_guard writer(state.writer_mutex);
  auto tables = std::make_shared<FormulaTables>(*CurrentFormulaTables());
  // If the change throws, the copy is dropped and the published tables stay as they were.
  change(*tables);
  std::lock_guard lock(state.publish_mutex);
  state.current = std::move(tables);
  state.generation.fetch_add(1, std::memory_order_release);
}

} // namespace vantrel
