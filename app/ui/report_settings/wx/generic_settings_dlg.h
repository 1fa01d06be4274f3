// The column chooser of the list reports on wx (dialog 267): the column names with a Show
// box each, over CGenericSettingsDlg.
#pragma once

#include <vector>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/report_settings/generic_settings.h"

class wxCheckBox;

namespace vantrel::ui {

class WxGenericSettingsDlg final : public CVTDialogEx {
 public:
  WxGenericSettingsDlg(wxWindow* parent, CScriptDoc& document, GenericSettingsRequest& request);
  CGenericSettingsDlg& Logic() { return logic_; }

 private:
  void Build(int captionId);
  void Pull();
  CGenericSettingsDlg logic_;
  std::vector<wxCheckBox*> shows_;
};

} // namespace vantrel::ui
