// CSelectValuesDlg: the logic of the value picker (dialog 174), without a toolkit. The planner
// chooses one entry of a list of labelled values; an entry's text may carry a tooltip after
// its first line feed. The value to preselect is the smallest of the chosen set; OK is
// possible only while a row is selected, and it hands back exactly the selected row's value.
// Enter and Escape do nothing in this window.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/ui/selection/item_ref_list.h"

namespace vantrel::ui {

inline constexpr int kSelectValuesDialogId = 174;

// One row of the list: its text, its tooltip and the value it stands for.
struct ValueRow {
  std::string text;
  std::string tip;
  int value = 0;
  bool operator==(const ValueRow&) const = default;
};

// The entry text split at its first line feed: the row text before it, the tooltip after it.
ValueRow SplitChoiceText(const ItemRef& choice);

class CSelectValuesDlg {
 public:
  CSelectValuesDlg(std::string title, const ItemRefList& choices, const std::set<int>& chosen);

  const std::string& Title() const { return title_; }
  const std::vector<ValueRow>& Rows() const { return rows_; }
  // The selected row, -1 for none.
  int Selected() const { return selected_; }
  // The row shown at the top when the list opens: three rows above the selected one.
  int TopRow() const;
  bool OkEnabled() const { return selected_ >= 0; }

  void OnSelChange(int row);
  // The chosen set after OK: the selected row's value alone (empty for an empty list).
  std::set<int> OnOK() const;
  // The tooltip over a row at the mouse's x position, given the pixel width of the row's
  // text: its tip with every "&" blanked while the mouse is over the text, else empty (also
  // outside any row).
  std::string RowTip(int row, int mouseX, int textWidth) const;

  // Enter and Escape neither confirm nor cancel the window.
  static bool SwallowsKey(int keyCode);

 private:
  std::string title_;
  std::vector<ValueRow> rows_;
  int selected_ = -1;
};

} // namespace vantrel::ui
