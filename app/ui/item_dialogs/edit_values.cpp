/*
 * Converts a grid entry between its typed value and its cell text. EditTypedValues hands the grid
 * to the editor and passes each returned text through TakeTypedText, which picks the reading by
 * the slot the old entry fills, so typing does not turn a number into a text.
 */
#include "app/ui/item_dialogs/edit_values.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/core/utilities/number_functions.h"

namespace vantrel::ui {
namespace {

// The text's leading whole number, as a whole-number cell reads it: blanks, a sign, digits;
// 0 without digits, held within the 32-bit range.
int LeadingWholeNumber(const std::string& text) {
  const long long read = std::strtoll(text.c_str(), nullptr, 10);
  // strtoll stops at the first character that is no digit and saturates on overflow, so "12abc"
  // gives 12 and "3000000000" is held at 2147483647.
  return static_cast<int>(std::clamp<long long>(read, INT_MIN, INT_MAX));
}

} // namespace

TypedValue TypedValue::Whole(int value) {
  TypedValue whole;
  whole.code = value;
  return whole;
}

std::string TypedValueText(const TypedValue& value, int decimals) {
  if (value.number != kNoNumber) return FormatFixed(decimals, value.number);
  if (value.code == kNoWholeNumber) return value.text;
  return std::to_string(value.code);
}

TypedValue TakeTypedText(const TypedValue& entry, const std::string& typed) {
  if (!entry.text.empty()) return TypedValue(typed);
  if (entry.number != kNoNumber) {
    const std::optional<double> read = ReadUserNumber(typed);
    return read ? TypedValue(*read) : entry;
  }
  if (entry.code != kNoWholeNumber) return TypedValue::Whole(LeadingWholeNumber(typed));
  return entry;
}

std::optional<double> NumberOf(const TypedValue& value) {
  if (value.number != kNoNumber) return value.number;
  if (value.code != kNoWholeNumber) return static_cast<double>(value.code);
  return std::nullopt;
}

std::optional<std::vector<EditedValueRow>> EditTypedValues(ValuesEditor& editor, const ValueGrid& grid) {
  const std::optional<std::vector<std::string>> typed = editor.EditValues(grid);
  if (!typed) return std::nullopt;
  std::vector<EditedValueRow> rows = grid.rows;
  // Texts pair with rows by position; rows past the end of a shorter answer keep their old values.
  for (std::size_t i = 0; i < rows.size() && i < typed->size(); ++i)
    rows[i].value = TakeTypedText(rows[i].value, (*typed)[i]);
  return rows;
}

} // namespace vantrel::ui
