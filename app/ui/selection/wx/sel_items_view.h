// The item selection dialog (dialog 172) on wxWidgets over CSelItemsDlg: the search text 1409
// with Clear 1309, the check list 1512 (each row's tooltip describes its item), Select all
// 1255, the display switches under "Show" (1802, 1260, 1158), the search switches under
// "Search in" (1198, 1079, 1131, 1197, 1062), Apply 1009 and Exit 2. Resizable; the window
// opens where the last one was left.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/selection/sel_items_dlg.h"

class wxCheckListBox;
class wxTextCtrl;

namespace vantrel::ui {

class WxSelItemsDlg final : public CVTDialogEx {
 public:
  WxSelItemsDlg(wxWindow* parent, CScriptDoc& doc, CSelItemsDlg& logic);

 private:
  void BuildControls();
  void AddSwitch(wxSizer& sizer, int id, bool on);
  // The list shows the logic's rows and ticks; the buttons follow its rules.
  void FillList();
  void UpdateButtons();
  // The select button's tooltip counts the ticked rows in the run's debug mode.
  void UpdateCountTip();
  void OnSwitch(int id, bool on);
  void OnListMotion(const wxPoint& point);
  CSelItemsDlg& logic_;
  wxTextCtrl* filter_ = nullptr;
  wxCheckListBox* list_ = nullptr;
};

// The dialog in the mode over the parent, with the run's switches; Apply does its work,
// Exit only closes. `sourceItem`: the item whose status mode 2 gives; -1 otherwise.
void ShowSelItemsDlg(wxWindow* parent, CScriptDoc& doc, int mode, int sourceItem);

} // namespace vantrel::ui
