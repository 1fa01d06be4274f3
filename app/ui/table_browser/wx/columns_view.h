// The table design view's window (dialog 121) over data::CColumnsDlg: in the group 1967 the
// list 2038 of the connection's tables (history tables marked " (*)", conversion-factor
// tables " (**)") and the grid 1459 of the chosen table's columns (name, type, nullability;
// with Explore 1120 also the distinct values, the NULLs and the widest text, the row's
// tooltip listing the distinct values), the status 2020 with the table's type and record
// count, and OK. The list's menu 13 saves the chosen table as a workbook or into an SQLite
// file.
#pragma once

#include <string>

#include "app/data/presenters/columns_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/table_browser/table_browser_presenter.h"

class wxCheckBox;
class wxListBox;
class wxStaticBox;
class wxStaticText;

class wxGrid;

namespace vantrel::ui {

inline constexpr int kColumnsDialogId = 121;

class WxColumnsDlg final : public CVTDialogEx {
 public:
  // The logic has been initialised (OnInitDialog); the commands run on it.
  WxColumnsDlg(wxWindow* parent, data::CColumnsDlg& logic, ColumnsDesignCommands& commands);

 private:
  void Build();
  // The list's selection, the status and the grid from the logic.
  void ShowState();
  void ShowGrid();
  void ShowRowTip(int row);
  // Menu 13, only for a request over the table list (a key's request stands for the list).
  void OnContextMenu(const wxPoint& screen);
  data::CColumnsDlg& logic_;
  ColumnsDesignCommands& commands_;
  wxStaticBox* group_ = nullptr;
  wxListBox* tables_ = nullptr;
  wxGrid* grid_ = nullptr;
  wxStaticText* status_ = nullptr;
  wxCheckBox* explore_ = nullptr;
  int tipRow_ = -1;
};

} // namespace vantrel::ui
