// The event codes dialog (132) on wxWidgets: the code (1385) with its up-down (1828), the
// description (1388), Add (1025), the code list (1442) with Remove (1246), Commit (1359) and
// Exit (2). Enter never closes it; in a description that is not empty it adds the code.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/event_code_dlg.h"

class wxListCtrl;
class wxListEvent;
class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

class WxEventCodeDlg final : public CVTDialogEx {
 public:
  WxEventCodeDlg(wxWindow* parent, CScriptDoc& doc, CEventCodeDlg& logic);

 private:
  void BuildControls();
  void OnCodeChanged();
  void OnRowSelected(const wxListEvent& event);
  void OnDescriptionEnter();
  void OnExit();
  // Writes the logic's state into the controls; the handlers stay quiet meanwhile.
  void Refill();
  CEventCodeDlg& logic_;
  wxTextCtrl* code_ = nullptr;
  wxSpinButton* spin_ = nullptr;
  wxTextCtrl* description_ = nullptr;
  wxListCtrl* list_ = nullptr;
  bool ready_ = false;
};

} // namespace vantrel::ui
