// The table browser's window (dialog 182) over CTableDlg: the list 1517 of the connection's
// tables, OK (enabled once a table is selected; a double click acts as OK), Cancel and the
// reset of the project's ODBC connect strings (1247).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/table_browser/table_browser_presenter.h"

class wxButton;
class wxListBox;

namespace vantrel::ui {

inline constexpr int kTableBrowserDialogId = 182;

class CTableView final : public CVTDialogEx {
 public:
  // Over the browser's logic: its tables, the selection, the context menu and the reset; the
  // column designer opens on the connection.
  CTableView(wxWindow* parent, CScriptDoc& doc, CTableDlg& logic, platform::OdbcConnection& connection);
  // Over a list of table names alone (no reset).
  CTableView(wxWindow* parent, const std::vector<std::string>& tables);
  // The selected table once OK ended the dialog; empty otherwise.
  const std::string& Selected() const { return selected_; }

 private:
  void Build(const std::vector<std::string>& tables, bool withReset);
  void OnSelectionChanged();
  // Menu 20 over the list, its command run.
  void OnContextMenu(const wxPoint& screen);
  void RunCommand(int command);
  CScriptDoc* doc_ = nullptr;
  CTableDlg* logic_ = nullptr;
  platform::OdbcConnection* connection_ = nullptr;
  wxListBox* list_ = nullptr;
  wxButton* ok_ = nullptr;
  std::string selected_;
};

// The browser over a list of table names: the chosen one, nullopt on Cancel.
std::optional<std::string> ChooseTableFrom(wxWindow* parent, const std::vector<std::string>& tables);

// The browser over the document's view of the connection: the chosen table, nullopt on
// Cancel, after a reset or when the connection is not open.
std::optional<std::string> BrowseTables(wxWindow* parent, CScriptDoc& doc,
                                        platform::OdbcConnection& connection);

} // namespace vantrel::ui
