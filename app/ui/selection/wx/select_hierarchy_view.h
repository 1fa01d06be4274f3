// The hierarchy order dialog (dialog 181) on wxWidgets over CSelectHierarchyDlg: the levels in
// list 1381 inside their group box, Move up 1235 and Move down 1077 (with their arrows), OK 1,
// Default 1374 (its tooltip says it restores the source data's order) and Cancel 2.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/selection/select_hierarchy_dlg.h"

class wxListBox;

namespace vantrel::ui {

class WxSelectHierarchyDlg final : public CVTDialogEx {
 public:
  WxSelectHierarchyDlg(wxWindow* parent, CSelectHierarchyDlg& logic);

 private:
  // The list shows the logic's rows and selection; the buttons follow its rules.
  void FillList();
  void UpdateButtons();
  void PrefixMoveButtons();
  CSelectHierarchyDlg& logic_;
  wxListBox* list_ = nullptr;
};

} // namespace vantrel::ui
