// The window of both collaboration managers over their logic: the list 1510 in the group box
// 3050 (CollabListView) with the manager's buttons under it, the project's units (3101) and
// level order (3102) where the manager shows them, the row menu, OK and Cancel. Each command
// runs in the logic at once; OK and Cancel only close the window. The window can be widened,
// not made taller, and opens where the last one of its dialog closed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ui/collaboration/excel_collab_dlg.h"
#include "app/ui/collaboration/proj_collab_dlg.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxTextCtrl;

namespace vantrel::ui {

class CollabListView;

// What a manager's window asks of its logic.
struct CollabManagerLogic {
  CCollabManagerBase* list = nullptr;
  int dialogId = 0;
  int rowMenuId = 0;          // the menu table's id of the row menu's texts
  std::vector<int> buttons;   // left to right under the list
  bool showsDetails = false;  // the units and level order boxes
  std::function<void()> init; // fills the list
  std::function<void(bool active)> activate;
  std::function<bool(int control)> isEnabled;
  std::function<std::vector<CollabMenuEntry>(int row)> rowMenu;
  // What each button and menu entry does, by command.
  std::map<int, std::function<void()>> commands;
  // The units, the level order and its tooltip, when the manager shows them.
  std::function<std::vector<std::string>()> details;
};

class CollabManagerView final : public CVTDialogEx {
 public:
  CollabManagerView(wxWindow* parent, CollabManagerLogic logic);
  ~CollabManagerView() override;

  // The row menu of the row as the window shows it; empty off the rows.
  MenuModel RowMenu(int row) const;
  // Runs a command of the window or its row menu, as its button or entry does.
  void RunCommand(int command);

 private:
  void ShowState();

  CollabManagerLogic logic_;
  CollabListView* list_ = nullptr;
  std::map<int, wxWindow*> buttons_;
  wxTextCtrl* units_ = nullptr;
  wxTextCtrl* hierarchy_ = nullptr;
};

// The logic of the Excel collaboration manager (dialog 248) and of the project-collaboration
// manager (dialog 274) as the window asks it.
CollabManagerLogic ExcelCollabManagerLogic(CExcelCollabDlg& logic);
CollabManagerLogic ProjCollabManagerLogic(CProjCollabDlg& logic);

} // namespace vantrel::ui
