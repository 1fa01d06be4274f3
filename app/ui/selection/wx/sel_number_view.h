// The number picker (dialog 215) on wxWidgets over CSelNumberDlg: prompt 2786, the number
// 2787 with its up-down 2788, OK 1 and Cancel 2; the caption is the product name.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/selection/sel_number_dlg.h"

class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

class WxSelNumberDlg final : public CVTDialogEx {
 public:
  WxSelNumberDlg(wxWindow* parent, CSelNumberDlg& logic);

 private:
  void OnOk();
  CSelNumberDlg& logic_;
  wxTextCtrl* edit_ = nullptr;
  wxSpinButton* spin_ = nullptr;
};

} // namespace vantrel::ui
