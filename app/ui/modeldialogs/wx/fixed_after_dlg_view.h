// The fixed-value dialog (206) on wxWidgets: the value (1667) with its spin (3131), the
// period spin (3004) and the period's label (2706), OK and Cancel.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/fixed_after_dlg.h"

class wxSpinCtrl;
class wxTextCtrl;
class wxCommandEvent;

namespace vantrel::ui {

class WxFixedAfterDlg final : public CVTDialogEx {
 public:
  WxFixedAfterDlg(wxWindow* parent, CFixedAfterDlg logic);
  const FixedAfterChoice& Choice() const { return logic_.Choice(); }

 private:
  void OnPeriod();
  void StepValue(int by);
  void OnOk(wxCommandEvent& event);
  CFixedAfterDlg logic_;
  wxSpinCtrl* period_ = nullptr;
  wxTextCtrl* label_ = nullptr;
};

} // namespace vantrel::ui
