// CTableDlg: the logic of the table browser, where the planner picks the table of a database
// to read (opened by the data-source definitions and the imports on their connection). The
// list comes from the connection's catalog of tables and views; names ending in "_" are the
// program's internal tables and stay hidden. A table can be saved as a workbook named after
// it (a safe file name) and opened afterwards; the reset forgets, after asking, every ODBC
// connect string the project keeps.
//
// ColumnsDesignCommands: the table design view's menu, which saves its table as a workbook
// through the browser's writer or copies it into an SQLite file.
//
// CSQLiteDlg: the note shown when the SQLite project database cannot be reached. Its driver
// button names the Debian package that provides the SQLite ODBC driver (nothing is
// downloaded).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/dialogs/menu_model.h"

namespace vantrel::platform {
class OdbcConnection;
}

namespace vantrel::data {
class CColumnsDlg;
}

namespace vantrel {

class CScriptDoc;
class WindowDocument;

// Menu 20 of the table list and its commands.
inline constexpr int kTableBrowserMenu = 20;
inline constexpr int kTableColumnDesigner = 2130;
inline constexpr int kTableSaveWorkbook = 2340;
inline constexpr int kTableOpenWorkbook = 2312;
inline constexpr int kTableSaveToSqlite = 2342;

class CTableDlg {
 public:
  CTableDlg(CScriptDoc& doc, platform::OdbcConnection& connection);

  // Fills the list; false when the connection is not open (the window closes at once).
  bool OnInitDialog();
  const std::vector<std::string>& TableNames() const { return tables_; }

  void OnSelChange(const std::string& table);
  bool IsOkEnabled() const { return !selected_.empty(); }
  // The selected table, the window's result; nullopt without one.
  std::optional<std::string> OnOK() const;

  // The context menu: the column designer and the workbook save need a selected table, the
  // open command a workbook saved for it from this window.
  bool IsColumnDesignerEnabled() const { return !selected_.empty(); }
  bool IsSaveWorkbookEnabled() const { return !selected_.empty(); }
  bool IsOpenWorkbookEnabled() const;
  // Menu 20 of the table list: the column designer, the workbook save and open, the SQLite
  // copy, each enabled as the rules above say (the SQLite copy always).
  ui::MenuModel ContextMenu() const;
  // The selected table, for the column designer; empty without one.
  const std::string& Selected() const { return selected_; }
  // The column designer of the selected table, quoting as the options say and labelling
  // periods in the document's style.
  data::CColumnsDlg ColumnDesigner() const;
  // The options' data folder, where the SQLite copy's file chooser starts.
  const std::string& DataFolder() const;
  // The selected table as <ProjectDirectory>/<table>.xlsx; the path, remembered for the open
  // command, or nullopt when it could not be read or written.
  std::optional<std::string> OnSaveWorkbook();
  // The workbook saved for the selected table, for the shell to open.
  std::optional<std::string> WorkbookToOpen() const;
  // Opens that workbook in the program the desktop associates with it; false without one or
  // when nothing could open it.
  bool OnOpenWorkbook();
  // The selected table copied under its name into the SQLite file (made when missing; an
  // existing table of that name is replaced only when the planner agrees). False when nothing
  // was copied.
  bool OnSaveToSqlite(const std::string& file);

  // Asks first; Yes closes the connection and empties the project's input connect string and
  // the stored connect string of every ODBC data source. True when reset (the window then
  // closes as cancelled).
  bool OnResetConnection();

 private:
  CScriptDoc& doc_;        // the workbook writer's document
  WindowDocument& window_; // the options, settings and prompt the window uses
  platform::OdbcConnection& connection_;
  std::vector<std::string> tables_;
  std::string selected_;
  std::map<std::string, std::string> workbooks_; // table -> saved workbook
};

// Menu 13 of the table design view's table list.
inline constexpr int kDesignViewMenu = 13;

// The table design view's commands on its chosen table: saved as a workbook where the planner
// chooses (the save dialog starts in the settings' output folder), or copied into an SQLite
// file (the dialog starts in the settings' input folder).
class ColumnsDesignCommands {
 public:
  ColumnsDesignCommands(CScriptDoc& doc, data::CColumnsDlg& design) : doc_(doc), design_(design) {}

  // Save as workbook, a separator, save to SQLite; the save is greyed without a chosen table.
  ui::MenuModel ContextMenu() const;
  // Runs a command of the menu; false when nothing was saved (the savers told why) or the
  // command is none of the menu's.
  [[nodiscard]] bool Run(int command);

 private:
  CScriptDoc& doc_;
  data::CColumnsDlg& design_;
};

class CSQLiteDlg {
 public:
  explicit CSQLiteDlg(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  // What the driver button shows: the package to install.
  static std::string OnDriverPage();

 private:
  std::string message_;
};

} // namespace vantrel
