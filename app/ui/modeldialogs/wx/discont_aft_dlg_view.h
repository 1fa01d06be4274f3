// The discontinue-after dialog (208) on wxWidgets: the chosen period's label (2652) with the
// spin that steps it (2653), OK and Cancel.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/discont_aft_dlg.h"

class wxSpinCtrl;
class wxTextCtrl;

namespace vantrel::ui {

class WxDiscontAftDlg final : public CVTDialogEx {
 public:
  WxDiscontAftDlg(wxWindow* parent, CDiscontAftDlg logic);
  int Period() const { return logic_.Period(); }

 private:
  void OnSpin();
  CDiscontAftDlg logic_;
  wxSpinCtrl* spin_ = nullptr;
  wxTextCtrl* label_ = nullptr;
};

} // namespace vantrel::ui
