// The new calculated row's window (dialog 262) over CNewCalcRowDlg: prompt 1993, name 1436,
// scope 3140 with global 1146 and item-specific 3141, OK, the default-name button 1374 (only
// with a default name; without it OK and Cancel close the gap) and Cancel.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/override/new_calc_row_dlg.h"

class wxRadioButton;
class wxTextCtrl;

namespace vantrel::ui {

class CNewCalcRowView final : public CVTDialogEx {
 public:
  CNewCalcRowView(wxWindow* parent, CNewCalcRowDlg& logic);

 private:
  // The name and the scope as the logic holds them.
  void ShowLogic();

  CNewCalcRowDlg& logic_;
  wxTextCtrl* name_;
  wxRadioButton* global_;
  wxRadioButton* itemSpecific_;
};

} // namespace vantrel::ui
