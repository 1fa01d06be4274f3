// The grid's own cell controls: the numeric edit field, which takes only a text on its way to
// a number, and the ids and texts under which the filter and status combo boxes are known.
#pragma once

#include <string>

namespace vantrel::ui {

class GridModel;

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

  explicit CNumEditControl(char decimalChar = '.') : decimalChar_(decimalChar) {}

  // Editing starts from the cell's text, taken as it is.
  void Reset(const std::string& text) { text_ = text; }
  // The user changed the text: it is taken when ValidateString accepts it, otherwise the
  // previous text stays. Returns whether it was taken.
  bool Change(const std::string& candidate);
  const std::string& Text() const { return text_; }
  char DecimalChar() const { return decimalChar_; }

  // The text an edit of the cell starts from: its number in plain notation with the
  // decimal character, or its text.
  static std::string EditText(const GridModel& grid, int row, int column, char decimalChar);
  // Writes an edited text into the cell: nothing clears it, a text with a number stores
  // that number, a lone minus sign stays text. False when the cell refuses the write.
  static bool StoreText(GridModel& grid, int row, int column, const std::string& text, char decimalChar);

 private:
  char decimalChar_;
  std::string text_;
};

// The status combo's message parameter for a cell.
int StatusComboParameter(int row, int column);

// Whether a click at `x` pixels from a heading cell's left edge hits its filter button: the
// square at the cell's right end, as wide as the cell is high.
bool InFilterButton(int x, int cellWidth, int cellHeight);

} // namespace vantrel::ui
