#pragma once

// Helpers around formula texts and formula values: row references, range aggregates,
// separator conversion of stored texts, digits of a text, median and mode of values.

#include <span>
#include <string>
#include <string_view>

#include "app/core/values/formula_value.h"

namespace vantrel {

// "{name}", upper-cased when asked.
std::string MakeFormulaReference(std::string_view name, bool upperCase);

// Replaces every occurrence of the reference `from` by `to`, exactly as written (case
// matters), outside text between double quotes, which is the formula's own; the number
// replaced. An empty `from` replaces nothing.
int ReplaceFormulaReference(std::string& text, std::string_view from, std::string_view to);

// A range aggregate call NAME(row LIST from:to), NAME one of SUM, AVERAGE, MIN, MAX, MEDIAN,
// MODE, STDEV, as found by FindRangeAggregate. Positions are byte offsets into the text.
struct RangeAggregateCall {
  std::string call;     // from the name to the ")" inclusive
  std::string function; // the name
  std::string row;      // the row argument, trimmed
  std::string rangeStart;
  std::string rangeEnd;
  int startPosition = -1; // the name's first character
  int endPosition = -1;   // the ")"
};

// Examines the first call of one of the seven names in the text; true when it is a range
// aggregate. A malformed first call gives false even when a later one is well formed.
bool FindRangeAggregate(std::string_view text, char listSeparator, RangeAggregateCall& found);

// Rewrites a text saved under other separators to the current ones and returns the number of
// characters replaced. Text between double quotes stays as written, and so does every text
// when a pair uses one character for both (the characters cannot be told apart).
int ConvertSeparators(std::string& text, char savedDecimal, char savedListSeparator, char currentDecimal,
                      char currentListSeparator);
// The same with the current characters of the formula evaluator.
int ConvertSeparators(std::string& text, char savedDecimal, char savedListSeparator);

// The decimal digits of the text read as one number (signs and other characters skipped);
// 0 without digits, INT_MAX when the digits exceed the int range.
int DigitsToInt(std::string_view text);

// The median of the values that are neither NULL nor the missing value; ERR when any value
// is ERR or none is left.
FormulaValue MedianOfValues(std::span<const FormulaValue> values);

// The most frequent valid value (the largest among equally frequent ones); ERR when any value
// is ERR, none is left, or no value occurs twice.
FormulaValue ModeOfValues(std::span<const FormulaValue> values);

} // namespace vantrel
