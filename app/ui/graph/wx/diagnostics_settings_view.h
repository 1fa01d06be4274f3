// The diagnostics settings dialog (213) on wxWidgets over CDiagnosticsSettingsDlg: the five
// curve radios, the labels box, the decimals with their spin, and OK, Cancel, Apply and Help
// (F1 as well), which shows the dialog's help topic.
#pragma once

#include <functional>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/graph/diagnostics_settings_dlg.h"

namespace vantrel::ui {

class WxDiagnosticsSettingsDlg final : public CVTDialogEx {
 public:
  // `help` shows a help topic by its id.
  WxDiagnosticsSettingsDlg(wxWindow* parent, CScriptDoc& document, std::function<void(int helpId)> help);

 private:
  // The decimals read as the dialog reads numbers (a refused text names the field and keeps
  // the focus), then the logic's Apply; false when the text was refused.
  bool Apply();
  CDiagnosticsSettingsDlg logic_;
};

} // namespace vantrel::ui
