// The event import dialog (133) on wxWidgets: the schedule merged into (1419, shown
// disabled), the other schedules with a tick each (1352), OK and Cancel.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/event_import_dlg.h"

namespace vantrel::ui {

class CCheckComboBox;

class WxEventImportDlg final : public CVTDialogEx {
 public:
  WxEventImportDlg(wxWindow* parent, CScriptDoc& doc, CEventImportDlg& logic, const std::string& target);

 private:
  void OnOk();
  CEventImportDlg& logic_;
  CCheckComboBox* schedules_ = nullptr;
};

} // namespace vantrel::ui
