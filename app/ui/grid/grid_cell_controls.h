// The grid's own cell controls: the numeric edit field, which takes only a text on its way to
// a number, and the ids and texts under which the filter and status combo boxes are known.
#pragma once

#include <string>

namespace vantrel::ui {

inline constexpr int kFilterComboControlId = 32783;
inline constexpr int kStatusComboControlId = 32784;
// The message the status combo posts when its list closes: (column << 16) | row.
inline constexpr int kStatusComboClosed = 3625;

class CNumEditControl {
 public:
  // Whether the edit field may show the text: a whole number as it is written, a number with
  // at most six decimals in the user's decimal character (also while it is typed, as "12" +
  // decimal), a lone minus sign, or nothing. Leading zeros before digits, a plus sign, a
  // leading decimal character, exponents, letters and thousands characters are refused.
  static bool ValidateString(const std::string& text, char decimalChar);
};

// The status combo's message parameter for a cell.
int StatusComboParameter(int row, int column);

} // namespace vantrel::ui
