// The custom condition dialog (145) without a toolkit: up to two conditions on a column's
// values, joined by and or or, written on OK into the filter it was given (the column filter
// dialog's working copy): the operators and operands, and the values they keep. In a numeric
// column (no texts, numbers, no periods) only the comparisons 1 to 6 are offered, and an
// operand that is no number is refused, naming its condition, the filter left as it was.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/data/report_table/column_filters.h"
#include "app/document/document/view_state/view_options.h"
#include "app/ui/dialogs/list_fill.h"

namespace vantrel {
class WindowDocument;
}

namespace vantrel::ui {

inline constexpr int kCustomFilterDialogId = 145;
inline constexpr int kIdCustomCaption = 2019;
inline constexpr int kIdCustomColumn = 2006;
inline constexpr int kIdCustomOperator1 = 1360;
inline constexpr int kIdCustomValue1 = 2040;
inline constexpr int kIdCustomAnd = 1032;
inline constexpr int kIdCustomOr = 1205;
inline constexpr int kIdCustomOperator2 = 1361;
inline constexpr int kIdCustomValue2 = 2041;
inline constexpr int kIdCustomHintOne = 2013;
inline constexpr int kIdCustomHintRun = 1960;

// A refused entry: the control to put the focus on and what to tell the user.
struct FilterRefusal {
  int controlId = 0;
  std::string message;
};

class CFilterCustomDlg {
 public:
  CFilterCustomDlg(WindowDocument& doc, const app::ColumnProfile& values, ViewColumnSettings& filter);

  void OnInitDialog();

  // --- What the view shows and the user sets (index 0 and 1: the two conditions) ----------
  std::string columnTitle;
  bool textMode = true;
  std::array<ComboList, 2> operators;
  std::array<std::string, 2> operands;
  std::array<bool, 2> operandEnabled{true, true};
  std::vector<std::string> choices; // the column's values, for both value boxes
  bool orJoin = false;

  // --- Handlers (the view has set the controls' values first) -----------------------------
  void OnOperatorChanged(int condition);
  // A value was picked from the condition's list: under NOT IN it is added to the list.
  void OnValuePicked(int condition, const std::string& text);
  // Writes the conditions and their values into the filter; the refusal instead when an
  // operand cannot be taken (the filter then unchanged).
  std::optional<FilterRefusal> OnOK();

 private:
  void UpdateEnabling();
  int Operator(int condition) const;

  WindowDocument& doc_;
  app::ColumnProfile profile_;
  ViewColumnSettings& filter_;
  std::array<std::string, 2> buffers_;
};

} // namespace vantrel::ui
