/*
 * Decides which half-typed texts the numeric field may show, and carries a cell's content into the
 * field and back. Apart from a lone minus sign, validation is a round trip: the text is read as a
 * number, and must equal its integer form or begin its six-decimal form.
 */
#include "app/ui/grid/grid_cell_controls.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/ui/grid/grid_model.h"
#include "app/ui/grid/grid_wnd.h"

namespace vantrel::ui {
namespace {

// The whole number the C runtime reads at the start of the text, saturated to int.
int ReadLeadingInteger(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // The cap at each digit keeps the product within long long, and INT_MAX + 1 still leaves room
    // for INT_MIN after negation.
    value = std::min<long long>(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// "%f" of the value in the decimal character.
std::string SixDecimals(double value, char decimalChar) {
  if (!std::isfinite(value)) return {};
  // The largest double has 309 digits before the point, so sign, point and six decimals fit.
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
  if (error != std::errc()) return {};
  std::string text(buffer, end);
  std::replace(text.begin(), text.end(), '.', decimalChar);
  return text;
}

} // namespace

bool CNumEditControl::ValidateString(const std::string& text, char decimalChar) {
  if (text == std::to_string(ReadLeadingInteger(text))) return true;
  // With ',' the text "12," begins "12,000000" and passes, while "012" does not. An empty text
  // begins any string.
  if (SixDecimals(ReadLeadingNumber(text, decimalChar), decimalChar).starts_with(text)) return true;
  return text == "-";
}

bool CNumEditControl::Change(const std::string& candidate) {
  if (!ValidateString(candidate, decimalChar_)) return false;
  text_ = candidate;
  return true;
}

std::string CNumEditControl::EditText(const GridModel& grid, int row, int column, char decimalChar) {
  std::string text = grid.ValueText(row, column);
  if (grid.IsNumeric(row, column)) std::replace(text.begin(), text.end(), '.', decimalChar);
  return text;
}

bool CNumEditControl::StoreText(GridModel& grid, int row, int column, const std::string& text,
                                char decimalChar) {
  if (text.empty()) return grid.ClearValue(row, column);
  if (text.find_first_of("0123456789") == std::string::npos) return grid.SetValue(row, column, text);
  return grid.SetNumber(row, column, ReadLeadingNumber(text, decimalChar));
}

// Row 5, column 2 gives 2 * 65536 + 5 = 131077.
int StatusComboParameter(int row, int column) { return ((column & 0xFFFF) << 16) | (row & 0xFFFF); }

bool InFilterButton(int x, int cellWidth, int cellHeight) {
  // A cell 80 wide and 20 high is hit from x 60 to 79.
  return cellWidth > 0 && cellHeight > 0 && x >= cellWidth - cellHeight && x < cellWidth;
}

} // namespace vantrel::ui
