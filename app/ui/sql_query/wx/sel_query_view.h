// The SQL query window on wx (dialog 173) over CSelQueryDlg: the project database's tables
// and views to check, the SQL text, the data format, Apply and Close; the text's context menu
// opens and saves .sql files, lays the text out, saves it as a view and copies the query's
// result into an SQLite file or an ODBC data source.
#pragma once

#include <optional>
#include <string>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/sql_query/sel_query_presenter.h"
#include "app/ui/sql_query/wx/statement_wait_view.h"

class wxCheckListBox;
class wxChoice;
class wxTextCtrl;

namespace vantrel::ui {

inline constexpr int kSelQueryDialogId = 173;

class WxSelQueryDlg final : public CVTDialogEx {
 public:
  WxSelQueryDlg(wxWindow* parent, CScriptDoc& document);
  CSelQueryDlg& Logic() { return logic_; }
  // The context menu's commands (2646, 2647, 2655, 2648, 2342, 2341), as its entries run them.
  void RunCommand(int command);

 private:
  void Build();
  // The controls from the logic's state; the text keeps what is being typed.
  void ShowState();
  void ShowText();
  void OnContextMenu();
  // A name asked with the text-entry window; nullopt on Cancel.
  std::optional<std::string> AskName(int promptId);
  WxStatementWait wait_;
  CSelQueryDlg logic_;
  wxCheckListBox* tables_ = nullptr;
  wxTextCtrl* sql_ = nullptr;
  wxChoice* format_ = nullptr;
  bool filling_ = false;
};

} // namespace vantrel::ui
