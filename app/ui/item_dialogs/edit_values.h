// The series values grid: rows of a label and a value the planner edits, shown in a modal
// window with two column captions, values written with the given precision. The window that
// shows it is a seam (the desktop's grid dialog, a test's double); this part reads what the
// planner typed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel::ui {

inline constexpr int kEditValuesDialogId = 131;
inline constexpr int kNoWholeNumber = -9999;

// One row: its label, a whole number (kNoWholeNumber when none), a number and the text typed.
struct EditedValueRow {
  std::string label;
  int whole = kNoWholeNumber;
  std::optional<double> number;
  std::string text;
};

struct ValueGrid {
  std::string labelCaption;
  std::string valueCaption;
  int precision = 2;
  std::vector<EditedValueRow> rows;
};

// The row's value: its number, else its whole number, else the number read from its text;
// nullopt when it has none.
std::optional<double> RowValue(const EditedValueRow& row);

class ValuesEditor {
 public:
  virtual ~ValuesEditor() = default;
  // The rows as edited on OK; nullopt on Cancel.
  virtual std::optional<std::vector<EditedValueRow>> EditValues(const ValueGrid& grid) = 0;
};

} // namespace vantrel::ui
