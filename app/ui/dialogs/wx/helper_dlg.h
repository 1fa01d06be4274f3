// The list chooser (dialog 156) on wx: a resizable window with the list of names (1465), the
// remove button (1246, shown only when the caller asks), OK and Cancel. The tooltip over a
// name is the row's description.
#pragma once

#include <string>

#include "app/ui/dialogs/helper_dialog.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxListBox;

namespace vantrel::ui {

class WxHelperDlg final : public CVTDialogEx {
 public:
  WxHelperDlg(wxWindow* parent, CHelperDlg& logic);
  // The pointer moved to the point of the list (its own coordinates): the tooltip follows
  // the row under it.
  void OnPointerAt(const wxPoint& point);
  const std::string& Tooltip() const { return tooltip_; }

 private:
  void OnSelection();
  void OnRemove();
  void ShowTooltip(const std::string& text);

  CHelperDlg& logic_;
  wxListBox* list_;
  std::string tooltip_;
};

} // namespace vantrel::ui
