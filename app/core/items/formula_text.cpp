/*
 * Works on the text of formulas and on lists of their values. FindRangeAggregate locates a call
 * such as SUM(row, from:to) and cuts it into its parts with the helpers that match parentheses,
 * split and trim. ConvertSeparators rewrites the decimal and list characters of a text saved under
 * other settings, taking the current ones from the published formula tables when the caller gives
 * none. Median and mode share one filter, which skips null and missing values and makes a single
 * ERR fail the whole list.
 */
#include "app/core/items/formula_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "app/core/items/formula_tables.h"

namespace vantrel {
namespace {

// The comparison with these names is exact, so only upper-case calls match.
constexpr std::array<std::string_view, 7> kAggregateNames = {"SUM",    "AVERAGE", "MIN",  "MAX",
                                                             "MEDIAN", "MODE",    "STDEV"};
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsSpace(char c) { return kWhiteSpace.find(c) != std::string_view::npos; }

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Splits at the only occurrence of the separator into two non-empty trimmed parts.
bool SplitOnce(std::string_view text, char separator, std::string_view& before, std::string_view& after) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos) return false;
  before = Trim(text.substr(0, at));
  after = Trim(text.substr(at + 1));
  return !before.empty() && !after.empty();
}

// The position of the ")" matching the "(" at open, or npos.
std::size_t MatchingParenthesis(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
    if (depth < 0) return std::string_view::npos;
  }
  return std::string_view::npos;
}

int ReplaceAll(std::string& text, char from, char to) {
  int count = 0;
  for (char& c : text) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

// The values that count for the median and mode, or false when any value is ERR.
bool ValidValues(std::span<const FormulaValue> values, std::vector<double>& valid) {
  valid.clear();
  for (const FormulaValue& v : values) {
    if (v.error) return false;
    // NaN has no place in an ordering, and the sort and the map later built from these values both
    // need one.
    if (!v.null && v.value != kMissingValue && !std::isnan(v.value)) valid.push_back(v.value);
  }
  return true;
}

} // namespace

std::string MakeFormulaReference(std::string_view name, bool upper_case) {
  std::string reference = "{";
  reference += name;
  reference += '}';
  if (upper_case) {
    for (char& c : reference) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return reference;
}

bool FindRangeAggregate(std::string_view text, char list_separator, RangeAggregateCall& found) {
  found = RangeAggregateCall{};
  std::size_t i = 0;
  while (i < text.size()) {
    // A name starts only where the preceding character is not part of an identifier, so "MYSUM("
    // and "2SUM(" are not taken for SUM.
    const bool starts = (IsLetter(text[i]) || text[i] == '_') && (i == 0 || !IsIdentifierChar(text[i - 1]));
    if (!starts) {
      ++i;
      continue;
    }
    const std::size_t name_start = i;
    while (i < text.size() && IsIdentifierChar(text[i])) ++i;
    const std::string_view name = text.substr(name_start, i - name_start);
    std::size_t open = i;
    while (open < text.size() && IsSpace(text[open])) ++open;
    if (open >= text.size() || text[open] != '(' ||
        std::find(kAggregateNames.begin(), kAggregateNames.end(), name) == kAggregateNames.end()) {
      // Scanning resumes right after the name, so an aggregate inside another function's
      // arguments, as in ABS(SUM(A,B:C)), is still found.
      continue;
    }
    const std::size_t close = MatchingParenthesis(text, open);
    if (close == std::string_view::npos) return false;
    std::string_view row, range, from, to;
    if (!SplitOnce(text.substr(open + 1, close - open - 1), list_separator, row, range) ||
        !SplitOnce(range, ':', from, to)) {
      return false;
    }
    // With "," as the list separator, "1+SUM(A, B:C)" gives the call "SUM(A, B:C)", row "A", range
    // "B" to "C", start 2 and end 12, the index of the closing parenthesis itself. Nothing is
    // stored before all checks have passed, so a false result leaves found empty.
    found.call = text.substr(name_start, close - name_start + 1);
    found.function = name;
    found.row = row;
    found.range_start = from;
    found.range_end = to;
    found.start_position = static_cast<int>(name_start);
    found.end_position = static_cast<int>(close);
    return true;
  }
  return false;
}

int ConvertSeparators(std::string& text, char saved_decimal, char saved_list_separator, char current_decimal,
                      char current_list_separator) {
  if (saved_decimal == current_decimal) {
    return saved_list_separator == current_list_separator
               ? 0
               : ReplaceAll(text, saved_list_separator, current_list_separator);
  }
  if (saved_list_separator == current_list_separator) return ReplaceAll(text, saved_decimal, current_decimal);
  // Both differ: the two settings are taken to be swapped between "." / "," and "," / ";".
  if (current_decimal == '.') return ReplaceAll(text, ',', '.') + ReplaceAll(text, ';', ',');
  // Commas have to leave before points become commas: "IF(1.5,2)" turns into "IF(1.5;2)" and then
  // "IF(1,5;2)", a count of 2. In the reverse order both characters would end up as semicolons.
  // The opposite conversion above depends on its order in the same way.
  return ReplaceAll(text, ',', ';') + ReplaceAll(text, '.', ',');
}

int ConvertSeparators(std::string& text, char saved_decimal, char saved_list_separator) {
  // Copied by value, because the temporary shared_ptr that holds the snapshot ends with this
  // statement.
  const FormulaCharacters current = CurrentFormulaTables()->characters;
  return ConvertSeparators(text, saved_decimal, saved_list_separator, current.decimal,
                           current.list_separator);
}

int DigitsToInt(std::string_view text) {
  std::string digits;
  for (char c : text) {
    // Other characters are dropped and do not end the number: "P12-3" gives 123.
    if (IsDigit(c)) digits += c;
  }
  int number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Without digits from_chars fails and leaves number at 0. A value beyond the range of int is
  // capped.
  return result.ec == std::errc::result_out_of_range ? INT_MAX : number;
}

FormulaValue MedianOfValues(std::span<const FormulaValue> values) {
  std::vector<double> valid;
  if (!ValidValues(values, valid) || valid.empty()) return FormulaValue::Error();
  std::sort(valid.begin(), valid.end());
  const std::size_t middle = valid.size() / 2;
  // An even count averages the two middle values: 1, 2, 3, 4 has middle 2 and gives (2 + 3) / 2 =
  // 2.5.
  const double median = valid.size() % 2 == 1 ? valid[middle] : (valid[middle - 1] + valid[middle]) / 2;
  return FormulaValue(median);
}

FormulaValue ModeOfValues(std::span<const FormulaValue> values) {
  std::vector<double> valid;
  if (!ValidValues(values, valid) || valid.empty()) return FormulaValue::Error();
  std::map<double, int> occurrences;
  for (double v : valid) ++occurrences[v];
  // Ascending values: a later value with the same count is larger and wins the tie.
  double mode = 0;
  int best = 0;
  for (const auto& [value, count] : occurrences) {
    // For 1, 1, 2, 2, 3 the value 1 sets best to 2, the value 2 equals it and takes over, and 3
    // with one occurrence does not, so the mode is 2.
    if (count >= best) {
      best = count;
      mode = value;
    }
  }
  // A list in which no value repeats has no mode.
  if (best < 2) return FormulaValue::Error();
  return FormulaValue(mode);
}

} // namespace vantrel
