// The newer-version window (dialog 295) over CNewerVersAvailDlg: the message 3473, what is new,
// the reminder interval 3475 and the buttons Update Automatically (1), Update Manually (2) and
// Remind Me Later (3474). It ends with wxID_OK or wxID_CANCEL as the logic says.
#pragma once

#include "app/ui/about/newer_version_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

namespace vantrel::ui {

class CNewerVersAvailView final : public CVTDialogEx {
 public:
  CNewerVersAvailView(wxWindow* parent, CNewerVersAvailDlg& logic);

 private:
  CNewerVersAvailDlg& logic_;
};

} // namespace vantrel::ui
