// The list chooser (dialog 156) without a toolkit: one row chosen from a list of names, each
// row's description shown as the tooltip while the pointer is over the row's text. The
// caller reads the chosen index after OK and looks the row up in its own list.
#pragma once

#include <string>
#include <vector>

#include "app/document/document/document_services.h"

namespace vantrel::ui {

inline constexpr int kHelperDialogId = 156;
inline constexpr int kIdHelperList = 1465;
inline constexpr int kIdHelperRemove = 1246;
// The smallest size the window can be dragged to, and the margins of its list.
inline constexpr int kHelperMinWidth = 250;
inline constexpr int kHelperMinHeight = 240;
inline constexpr int kHelperMargin = 18;

class CHelperDlg {
 public:
  CHelperDlg(int captionId, std::vector<Dialogs::ListRow> rows, bool removable);
  std::string Caption() const;
  const std::vector<Dialogs::ListRow>& Rows() const { return rows_; }
  // The rows the list shows, in order, by their index in Rows() (Remove takes rows out).
  const std::vector<int>& Shown() const { return shown_; }
  bool RemoveShown() const { return removable_; }

  // The list's selection changed to the shown position (-1: none).
  void OnSelectionChanged(int position);
  bool OkEnabled() const { return result_ >= 0; }
  // Remove takes the selected row out of the list; the other rows keep their indexes.
  bool RemoveEnabled() const { return removable_ && result_ >= 0; }
  void OnRemove();
  // The chosen row's index in Rows(), -1 while none is chosen.
  int Result() const { return result_; }

  // The tooltip over the shown position (-1: the pointer is outside the rows): the row's
  // description while the pointer's x lies within the width of the row's text, else empty.
  std::string TooltipAt(int position, int pointerX, int textWidth) const;

 private:
  int captionId_;
  std::vector<Dialogs::ListRow> rows_;
  std::vector<int> shown_;
  bool removable_;
  int result_ = -1;
};

} // namespace vantrel::ui
