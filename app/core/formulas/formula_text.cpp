/*
 * Scans formula texts byte by byte for references, range aggregates and separators, and works out
 * the median and mode of lists of values. The functions keep no state between calls and need no
 * set order. Only the three-argument ConvertSeparators reads shared data, the current formula
 * tables, before handing over to the five-argument form. Median and mode pass their input through
 * one common filter, so they agree on which values count and when the result is ERR.
 */
#include "app/core/formulas/formula_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "app/core/formulas/formula_tables.h"

namespace vantrel {
namespace {

// Compared exactly as written, so a lower-case "sum(" is passed over like any other name.
constexpr std::array<std::string_view, 7> kAggregateNames = {"SUM",    "AVERAGE", "MIN",  "MAX",
                                                             "MEDIAN", "MODE",    "STDEV"};
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsSpace(char c) { return kWhiteSpace.find(c) != std::string_view::npos; }

// A text of nothing but white space gives an empty view, which SplitOnce relies on to refuse a
// blank part.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Splits at the only occurrence of the separator into two non-empty trimmed parts.
bool SplitOnce(std::string_view text, char separator, std::string_view& before, std::string_view& after) {
  const std::size_t at = text.find(separator);
  // A second separator refuses the whole text: "{A},1:3,4" does not split at ",", and neither does
  // a row argument that itself holds a list separator.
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

// The values that count for the median and mode, or false when any value is ERR.
bool ValidValues(std::span<const FormulaValue> values, std::vector<double>& valid) {
  valid.clear();
  for (const FormulaValue& v : values) {
    if (v.error) return false;
    // NaN has to stay out: it has no place in the ordering that std::sort and the std::map of the
    // mode depend on.
    if (!v.null && v.value != kMissingValue && !std::isnan(v.value)) valid.push_back(v.value);
  }
  return true;
}

} // namespace

std::string MakeFormulaReference(std::string_view name, bool upperCase) {
  std::string reference = "{";
  reference += name;
  reference += '}';
  if (upperCase) {
    for (char& c : reference) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return reference;
}

bool FindRangeAggregate(std::string_view text, char listSeparator, RangeAggregateCall& found) {
  // Cleared first and filled only after every check has passed, so a false result leaves empty
  // strings and positions of -1.
  found = RangeAggregateCall{};
  std::size_t i = 0;
  while (i < text.size()) {
    // A name starts only where no identifier character comes before it, so the SUM inside "MYSUM("
    // or "2SUM(" is not taken for a call.
    const bool starts = (IsLetter(text[i]) || text[i] == '_') && (i == 0 || !IsIdentifierChar(text[i - 1]));
    if (!starts) {
      ++i;
      continue;
    }
    const std::size_t nameStart = i;
    while (i < text.size() && IsIdentifierChar(text[i])) ++i;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    std::size_t open = i;
    while (open < text.size() && IsSpace(text[open])) ++open;
    if (open >= text.size() || text[open] != '(' ||
        std::find(kAggregateNames.begin(), kAggregateNames.end(), name) == kAggregateNames.end()) {
      // The scan goes on right after the name, not after its parentheses, so "ABS(SUM({A},1:3))"
      // still reaches the inner SUM.
      continue;
    }
    const std::size_t close = MatchingParenthesis(text, open);
    if (close == std::string_view::npos) return false;
    std::string_view row;
    std::string_view range;
    std::string_view from;
    std::string_view to;
    // With "," as separator, "SUM({A},1:3)" gives row "{A}", start "1" and end "3", at positions 0
    // and 11.
    if (!SplitOnce(text.substr(open + 1, close - open - 1), listSeparator, row, range) ||
        !SplitOnce(range, ':', from, to)) {
      return false;
    }
    found.call = text.substr(nameStart, close - nameStart + 1);
    found.function = name;
    found.row = row;
    found.rangeStart = from;
    found.rangeEnd = to;
    found.startPosition = static_cast<int>(nameStart);
    found.endPosition = static_cast<int>(close);
    return true;
  }
  return false;
}

int ReplaceFormulaReference(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return 0;
  int count = 0;
  bool quoted = false;
  // Built apart from the text, so inserted text is never searched again and a `to` that contains
  // `from` cannot loop.
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '"') quoted = !quoted;
    if (!quoted && text.compare(at, from.size(), from) == 0) {
      result += to;
      at += from.size();
      ++count;
      continue;
    }
    result += text[at++];
  }
  if (count > 0) text = std::move(result);
  return count;
}

int ConvertSeparators(std::string& text, char savedDecimal, char savedListSeparator, char currentDecimal,
                      char currentListSeparator) {
  // A pair that uses one character for both cannot be told apart: the text stays as written.
  if (savedDecimal == savedListSeparator || currentDecimal == currentListSeparator) return 0;
  int count = 0;
  bool quoted = false;
  // One pass maps both characters at once, so a character written by the mapping is never
  // mapped again; text between double quotes is the formula's own and stays.
  for (char& c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == savedDecimal && c != currentDecimal) {
      // From decimal "," and list ";" to "." and ",", the text "ROUND(1,5;2)" becomes
      // "ROUND(1.5,2)" and counts 2.
      c = currentDecimal;
      ++count;
    } else if (c == savedListSeparator && c != currentListSeparator) {
      c = currentListSeparator;
      ++count;
    }
  }
  return count;
}

int ConvertSeparators(std::string& text, char savedDecimal, char savedListSeparator) {
  // Copied by value, because the snapshot pointer is a temporary that is gone after this
  // statement.
  const FormulaCharacters current = CurrentFormulaTables()->characters;
  return ConvertSeparators(text, savedDecimal, savedListSeparator, current.decimal, current.listSeparator);
}

int DigitsToInt(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (IsDigit(c)) digits += c;
  }
  // Stays 0 when there are no digits, as from_chars leaves it unchanged on failure. "P-012/3"
  // collects "0123" and gives 123.
  int number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return result.ec == std::errc::result_out_of_range ? INT_MAX : number;
}

FormulaValue MedianOfValues(std::span<const FormulaValue> values) {
  std::vector<double> valid;
  if (!ValidValues(values, valid) || valid.empty()) return FormulaValue::Error();
  std::sort(valid.begin(), valid.end());
  const std::size_t middle = valid.size() / 2;
  // For 4, 1, 3, 2 the sorted middle is index 2, so the result is (2 + 3) / 2 = 2.5.
  const double median = valid.size() % 2 == 1 ? valid[middle] : (valid[middle - 1] + valid[middle]) / 2;
  return FormulaValue(median);
}

FormulaValue ModeOfValues(std::span<const FormulaValue> values) {
  std::vector<double> valid;
  if (!ValidValues(values, valid) || valid.empty()) return FormulaValue::Error();
  // Values count as the same only when the doubles are exactly equal; no tolerance is applied.
  std::map<double, int> occurrences;
  for (double v : valid) ++occurrences[v];
  // Ascending values: a later value with the same count is larger and wins the tie.
  double mode = 0;
  int best = 0;
  for (const auto& [value, count] : occurrences) {
    // For 3, 1, 3, 1, 2 the counts are 2 for 1, 1 for 2 and 2 for 3, so 3 replaces 1.
    if (count >= best) {
      best = count;
      mode = value;
    }
  }
  if (best < 2) return FormulaValue::Error();
  return FormulaValue(mode);
}

} // namespace vantrel
