// The tracking report's settings dialog on wx (dialog 161), over CLeadTimeDlg.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/report_settings/lead_time_settings.h"

class wxChoice;
class wxListBox;

namespace vantrel::ui {

class CCheckComboBox;

class WxLeadTimeDlg final : public CVTDialogEx {
 public:
  WxLeadTimeDlg(wxWindow* parent, CScriptDoc& document);
  CLeadTimeDlg& Logic() { return logic_; }

 private:
  void Build();
  // The controls into the logic, and the logic's lead-time list and Apply state back.
  void Pull();
  void PushLeadTimes();
  void UpdateApply();
  bool Accepts();
  void OnLeadTimes(int focused);
  CLeadTimeDlg logic_;
  wxChoice* forecast_ = nullptr;
  wxListBox* leads_ = nullptr;
  CCheckComboBox* columns_ = nullptr;
};

} // namespace vantrel::ui
