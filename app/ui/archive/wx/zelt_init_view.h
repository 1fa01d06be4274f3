// The archive simulation dialog (199) on wxWidgets: the periods to simulate (edit 1638 with its
// up-down 1913), the label of the first simulated origin (1958), OK and Cancel.
#pragma once

#include "app/ui/archive/zelt_init_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

class WxZeltInitDlg final : public CVTDialogEx {
 public:
  WxZeltInitDlg(wxWindow* parent, CZELTInitDlg logic);
  int Periods() const { return logic_.Periods(); }

 private:
  // A typed number is taken and the label follows; other text waits for OK.
  void OnPeriodsTyped();
  void OnSpin();
  // OK takes the typed periods; a text that is no number is refused with the field's
  // message, the dialog stays open with the text and the focus on the field.
  void OnOk();
  void ShowPeriods();

  CZELTInitDlg logic_;
  wxTextCtrl* periods_ = nullptr;
  wxSpinButton* spin_ = nullptr;
  wxTextCtrl* firstOrigin_ = nullptr;
};

} // namespace vantrel::ui
