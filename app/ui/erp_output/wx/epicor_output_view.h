// The ERP output settings window on wx (dialog 299): the output template, a list of the
// project's hierarchy levels per role, the output folder with its browse button, Apply, OK
// and Cancel, over CEpicorOutputDlg.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/erp_output/epicor_output_dlg.h"

class wxChoice;
class wxTextCtrl;

namespace vantrel::ui {

inline constexpr int kEpicorOutputDialogId = 299;

class WxEpicorOutputDlg final : public CVTDialogEx {
 public:
  WxEpicorOutputDlg(wxWindow* parent, CScriptDoc& document);
  CEpicorOutputDlg& Logic() { return logic_; }

 private:
  void Build();
  // The controls from the logic's state; the folder edit keeps what is typed into it.
  void ShowState();
  void OnBrowse();
  CEpicorOutputDlg logic_;
  wxChoice* templates_ = nullptr;
  wxChoice* roles_[3] = {nullptr, nullptr, nullptr};
  wxTextCtrl* folder_ = nullptr;
  bool filling_ = false;
};

} // namespace vantrel::ui
