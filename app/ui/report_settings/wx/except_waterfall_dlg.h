// The plan-versus-actual exception report's settings dialog on wx (dialog 142), over
// CExceptWaterfallDlg.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/report_settings/except_waterfall_settings.h"

class wxCheckListBox;
class wxChoice;

namespace vantrel::ui {

class CCheckComboBox;

class WxExceptWaterfallDlg final : public CVTDialogEx {
 public:
  WxExceptWaterfallDlg(wxWindow* parent, CScriptDoc& document, ExceptionSettingsRequest& request,
                       _inivalex& defaults);
  CExceptWaterfallDlg& Logic() { return logic_; }

 private:
  void Build();
  void BindEvents();
  // The controls into the logic, and its Apply and Set as Default states back.
  void Pull();
  void UpdateButtons();
  bool Accepts();
  CExceptWaterfallDlg logic_;
  CCheckComboBox* kinds_ = nullptr;
  CCheckComboBox* measures_ = nullptr;
  wxChoice* analysis_ = nullptr;
  wxCheckListBox* columns_ = nullptr;
};

} // namespace vantrel::ui
