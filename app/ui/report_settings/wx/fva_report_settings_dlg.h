// The FVA report's settings dialog on wx (dialog 263): the steps with their Rows and Columns
// boxes, the error radios, the values box and the lead time, over CFVAReportSettingsDlg.
#pragma once

#include <vector>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/report_settings/fva_report_settings.h"

class wxCheckBox;

namespace vantrel::ui {

class WxFvaReportSettingsDlg final : public CVTDialogEx {
 public:
  WxFvaReportSettingsDlg(wxWindow* parent, CScriptDoc& document, FvaSettingsRequest& request);
  CFVAReportSettingsDlg& Logic() { return logic_; }

 private:
  void Build();
  void OnChanged();
  void UpdateApply();
  bool Accepts();
  CFVAReportSettingsDlg logic_;
  std::vector<wxCheckBox*> rows_;
  std::vector<wxCheckBox*> columns_; // null where the step has no Columns box
};

} // namespace vantrel::ui
