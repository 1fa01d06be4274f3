// The forecast-versus-history (dialog 139) and history-versus-lead-time (dialog 136)
// exception settings on wx, over CExceptMultiStateDlg.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/report_settings/except_multi_state_settings.h"

class wxCheckListBox;

namespace vantrel::ui {

class CCheckComboBox;

// The dialog of an exception type; 139 for type 0, 136 for type 3.
int ExceptMultiStateDialogId(int exceptionType);

class WxExceptMultiStateDlg final : public CVTDialogEx {
 public:
  WxExceptMultiStateDlg(wxWindow* parent, CScriptDoc& document, ExceptionSettingsRequest& request);
  CExceptMultiStateDlg& Logic() { return logic_; }

 private:
  void Build();
  // The controls into the logic, and back after its corrections.
  void Pull();
  void Push();
  void OnChanged();
  CExceptMultiStateDlg logic_;
  int dialogId_;
  bool pushing_ = false;
  CCheckComboBox* kinds_ = nullptr;
  wxCheckListBox* columns_ = nullptr;
};

} // namespace vantrel::ui
