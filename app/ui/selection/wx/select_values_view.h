// The value picker (dialog 174) on wxWidgets over CSelectValuesDlg: list 1381 with a tooltip
// per row, OK 1 (only with a row selected) and Cancel 2; Enter and Escape are swallowed.
#pragma once

#include <set>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/selection/select_values_dlg.h"

class wxListBox;

namespace vantrel::ui {

class WxSelectValuesDlg final : public CVTDialogEx {
 public:
  WxSelectValuesDlg(wxWindow* parent, CSelectValuesDlg& logic);
  // The chosen set after OK.
  std::set<int> Chosen() const { return logic_.OnOK(); }

 private:
  void OnSelChange();
  void OnListMotion(const wxPoint& point);
  CSelectValuesDlg& logic_;
  wxListBox* list_ = nullptr;
};

} // namespace vantrel::ui
