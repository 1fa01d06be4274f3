// The connection editor's window (dialog 127) over CEditODBCConnectDlg: the connect string
// (without its password) in the multi-line edit 1436 inside the frame 1993, Test (2043),
// Restore (1729), OK (disabled after a change until a test succeeds) and Cancel.
#pragma once

#include "app/data/presenters/edit_odbc_connect_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxButton;
class wxTextCtrl;

namespace vantrel::ui {

inline constexpr int kEditOdbcConnectDialogId = 127;

class CEditODBCConnectView final : public CVTDialogEx {
 public:
  CEditODBCConnectView(wxWindow* parent, data::CEditODBCConnectDlg& logic);

 private:
  void ShowOkState();
  data::CEditODBCConnectDlg& logic_;
  wxTextCtrl* edit_;
  wxButton* ok_;
};

} // namespace vantrel::ui
