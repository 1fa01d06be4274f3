// The five-type exception settings on wx, over CExceptMultiStateDlg: forecast versus history
// (dialog 139), history versus lead time (136), forecast versus archive (138), custom (141)
// and FVA global (264).
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/report_settings/except_multi_state_settings.h"

class wxCheckListBox;
class wxChoice;
class wxSizer;

namespace vantrel::ui {

class CCheckComboBox;

// The dialog of an exception type: 139, 136, 138, 141 or 264.
int ExceptMultiStateDialogId(int exceptionType);

class WxExceptMultiStateDlg final : public CVTDialogEx {
 public:
  WxExceptMultiStateDlg(wxWindow* parent, CScriptDoc& document, ExceptionSettingsRequest& request,
                        _inivalex& defaults);
  CExceptMultiStateDlg& Logic() { return logic_; }

 private:
  void Build();
  // The type's own controls above the period range.
  void BuildSeriesControls(wxSizer& to);
  void BuildRange(wxSizer& to);
  void BuildFvaControls(wxSizer& to);
  CCheckComboBox* AddCheckCombo(wxSizer& to, int id, const CheckComboModel& model);
  wxSizer* NumberLine(wxSizer& to, int editId, int spinId, int low, int high);
  // The controls into the logic, and back after its corrections.
  void Pull();
  void Push();
  void PushStates();
  void OnChanged();
  CExceptMultiStateDlg logic_;
  int dialogId_;
  bool pushing_ = false;
  CCheckComboBox* kinds_ = nullptr;
  CCheckComboBox* archived_ = nullptr;
  CCheckComboBox* rows_ = nullptr;
  CCheckComboBox* steps_ = nullptr;
  CCheckComboBox* compared_ = nullptr;
  wxChoice* series_ = nullptr;
  wxCheckListBox* columns_ = nullptr;
};

} // namespace vantrel::ui
