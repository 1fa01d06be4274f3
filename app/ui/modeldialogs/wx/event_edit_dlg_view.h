// The schedule name dialog (135) on wxWidgets: the name (1419), the description (1388), OK
// and Cancel. OK asks the logic, which refuses a name with its message.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/event_edit_dlg.h"

class wxTextCtrl;

namespace vantrel::ui {

class WxEventEditDlg final : public CVTDialogEx {
 public:
  WxEventEditDlg(wxWindow* parent, CScriptDoc& doc, CEventEditDlg& logic);

 private:
  void OnOk();
  CEventEditDlg& logic_;
  wxTextCtrl* name_ = nullptr;
  wxTextCtrl* description_ = nullptr;
};

} // namespace vantrel::ui
