// The note shown when the SQLite project database cannot be reached (dialog 180) over
// CSQLiteDlg: the caller's message (2005), a line pointing at the driver button, an icon, OK
// and the driver button (1673), which tells where the driver comes from.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/table_browser/table_browser_presenter.h"

namespace vantrel::ui {

inline constexpr int kSqliteNoteDialogId = 180;

class CSQLiteView final : public CVTDialogEx {
 public:
  CSQLiteView(wxWindow* parent, const CSQLiteDlg& logic);
};

} // namespace vantrel::ui
