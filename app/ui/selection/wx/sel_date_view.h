// The period picker (dialog 217) on wxWidgets over CSelDateDlg: prompt 2786, the period's
// label 2652 (read only), the hidden period number 1638 stepped by the up-down 2653, OK 1 and
// Cancel 2; the caption is the product name.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/selection/sel_date_dlg.h"

class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

class WxSelDateDlg final : public CVTDialogEx {
 public:
  WxSelDateDlg(wxWindow* parent, CScriptDoc& doc, CSelDateDlg& logic);

 private:
  // The number field changed (a spin step): the label follows.
  void OnNumberChange();
  CSelDateDlg& logic_;
  wxTextCtrl* label_ = nullptr;
  wxTextCtrl* number_ = nullptr;
  wxSpinButton* spin_ = nullptr;
};

} // namespace vantrel::ui
