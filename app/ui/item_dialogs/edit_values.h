// The series values grid: rows of a label and a typed value (a whole number, a real number or
// a text) that the planner edits, shown in a modal window with two column captions, real
// numbers written with the given decimals. The window that shows it is a seam (the desktop's
// grid dialog, a test's double) that hands back the texts as typed; this part takes them in,
// each entry keeping its kind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel::ui {

inline constexpr int kEditValuesDialogId = 131;
// The "none" of both numeric slots of a typed value.
inline constexpr int kNoWholeNumber = -9999;
inline constexpr double kNoNumber = -9999.0;

struct TypedValue {
  int code = kNoWholeNumber; // a whole number, or kNoWholeNumber
  double number = kNoNumber; // a real number, or kNoNumber
  std::string text;          // a text; empty for a number

  TypedValue() = default;
  explicit TypedValue(double value) : number(value) {}
  explicit TypedValue(std::string value) : text(std::move(value)) {}
  static TypedValue Whole(int value);
  bool operator==(const TypedValue&) const = default;
};

struct EditedValueRow {
  std::string label;
  TypedValue value;
};

struct ValueGrid {
  std::string labelCaption;
  std::string valueCaption;
  int precision = 2;
  std::vector<EditedValueRow> rows;
};

// The text the value's cell shows: a real number with the grid's decimals, a whole number as
// it is, else the text.
std::string TypedValueText(const TypedValue& value, int decimals);
// The entry after OK with the cell's text, keeping its kind: a text entry takes the text; a
// real number the number the text reads as in the user's format, else it keeps its value; a
// whole number the text's leading whole number (0 without one); an entry with nothing stays.
TypedValue TakeTypedText(const TypedValue& entry, const std::string& typed);
// The entry's number: its real number, else its whole number; none for a text or nothing.
std::optional<double> NumberOf(const TypedValue& value);

class ValuesEditor {
 public:
  virtual ~ValuesEditor() = default;
  // The value cells' texts as typed, row by row, on OK; nullopt on Cancel.
  virtual std::optional<std::vector<std::string>> EditValues(const ValueGrid& grid) = 0;
};

// Shows the grid; on OK its rows with what was typed taken in, each keeping its kind;
// nullopt on Cancel.
std::optional<std::vector<EditedValueRow>> EditTypedValues(ValuesEditor& editor, const ValueGrid& grid);

} // namespace vantrel::ui
