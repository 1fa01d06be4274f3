// The row chooser's window (dialog 212) over CExtTypeSelDlg: the filter label and the
// category filter 1349, the check list of row names 2737, Clear 1309, OK and Cancel. The
// window is resizable: the list grows with it, Clear keeps to the bottom edge and OK and
// Cancel to the bottom-right corner. It opens where the last chooser of the run was closed.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/override/row_chooser_dlg.h"

class wxCheckListBox;
class wxChoice;

namespace vantrel::ui {

class CExtTypeSelView final : public CVTDialogEx {
 public:
  CExtTypeSelView(wxWindow* parent, CExtTypeSelDlg& logic);
  ~CExtTypeSelView() override;
  CExtTypeSelView(const CExtTypeSelView&) = delete;
  CExtTypeSelView& operator=(const CExtTypeSelView&) = delete;

 private:
  // The list and OK as the logic holds them.
  void ShowLogic();

  CExtTypeSelDlg& logic_;
  wxChoice* filter_;
  wxCheckListBox* list_;
};

} // namespace vantrel::ui
