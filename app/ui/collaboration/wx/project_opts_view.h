// The rebuild question's window (dialog 169) over CProjectOptsDlg: radio buttons 1080 (keep
// the saved forecast) and 1081 (rebuild), check boxes 1157, 1256, 1197 and 1209 for what the
// rebuild carries over; every click is handed to the logic and the window shows its state.
#pragma once

#include <map>

#include "app/ui/collaboration/project_opts_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxControl;

namespace vantrel::ui {

inline constexpr int kProjectOptsDialogId = 169;

class CProjectOptsView final : public CVTDialogEx {
 public:
  CProjectOptsView(wxWindow* parent, CProjectOptsDlg& logic);

 private:
  void ShowState();

  CProjectOptsDlg& logic_;
  std::map<int, wxControl*> controls_;
};

} // namespace vantrel::ui
