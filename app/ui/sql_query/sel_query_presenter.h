// CSelQueryDlg: the logic of the SQL query window, where the planner defines the query
// report on the project database: the tables and views to check into it, the SQL text with
// its test and layout, the output format, Apply, the query saved as a view, the text saved to
// and opened from a .sql file, and the query's result copied into an SQLite file. The window
// shows what this holds and hands every event to it.
//
// The text is the planner's, so it is held to what the query report runs: one SELECT (or
// WITH ... SELECT), tested inside a transaction that is always rolled back. A view is made
// under a temporary name first and put in place of an old one only after that worked, so a
// bad text never loses the view. Names of views and tables must be plain identifiers that
// are no SQL keyword.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;
class WindowDocument;
class StatementWait;

class CSelQueryDlg {
 public:
  // The document's query settings are copied in; the SQL text is laid out. The test of a
  // text runs on a worker while `wait` waits for it (and may cancel it).
  CSelQueryDlg(CScriptDoc& doc, StatementWait& wait);

  // --- The table list ---------------------------------------------------------------------
  // The tables and views of the project database in name order; those the document's query
  // names (any case) are checked. An unreadable catalog leaves the list empty.
  void FillTableList();
  const std::vector<std::string>& TableNames() const { return tables_; }
  bool IsChecked(const std::string& table) const;
  void SetChecked(const std::string& table, bool checked);
  // A click on a table. With Shift: its columns, types and row count in the text, the flags
  // as they are. Without: a hand-edited text is asked about first (Yes applies it), then the
  // text becomes the view's own SELECT or "SELECT * FROM <table>".
  void OnTableSelChange(const std::string& table, bool shift);

  // --- The text and the format ------------------------------------------------------------
  const std::string& SqlText() const { return sql_; }
  void OnSqlChange(std::string text);
  void OnFormatSql();
  int DataFormat() const { return format_; }
  // The entries of the data-format list in order: their text and format.
  struct FormatEntry {
    const char* text;
    int format;
  };
  static const std::vector<FormatEntry>& FormatEntries();
  // 4 xls, 12 xlsx, 17 csv, 13 ODBC; ODBC chosen again forgets the data source on Apply.
  void OnFormatSelChange(int format);
  bool IsApplyEnabled() const;
  // The data-format list's tool tip: "DSN: <name>" of the query output connection while an
  // ODBC format is chosen and the connection names a data source; else empty.
  std::string FormatTip() const;
  // The format is offered only while a table is checked.
  bool IsFormatEnabled() const { return !checked_.empty(); }
  // The copy commands wait for an applied text of at least 10 characters.
  bool AreCopyCommandsEnabled() const { return !modified_ && sql_.size() >= 10; }
  bool IsModified() const { return modified_; }
  bool IsHandEdited() const { return handEdited_; }
  // Writes the text, the checked tables and the format into the document.
  void OnApply();

  // Empty when the text is one SELECT that the database runs; else why not (a cancelled test
  // says so). The database never changes: the run is rolled back whatever it did, and only
  // the first row of the result is fetched.
  std::string TestQuery();

  // --- Views and files --------------------------------------------------------------------
  // Saves the text as the view `name`; an existing view is replaced only when the planner
  // says so and the text works. False, with the reason told, otherwise.
  bool OnSaveView(const std::string& name);
  // The text alone, UTF-8.
  bool OnSaveSql(const std::filesystem::path& file);
  // Reads a UTF-8 text of at most the query report's length; false (told) otherwise.
  bool OnOpenSql(const std::filesystem::path& file);
  // The file choosers' filters in the "text (*.ext)|*.ext|...|" form: SQL files first, then
  // the workbook, text and xml types; the open chooser's has no xml entry.
  static std::string SaveSqlFilter();
  static std::string OpenSqlFilter();
  // The folder the SQLite file chooser starts in: the project's output folder.
  std::string SqliteFolder() const;
  // The query's result into the table `table` of the SQLite file (made when missing).
  bool OnSaveToSqlite(const std::string& table, const std::filesystem::path& file);
  // The same into the document's query output database (ODBCConnectOut); the connection
  // editor opens it, letting the planner pick a data source for a bare "ODBC;".
  bool OnSaveToOdbc(const std::string& table);

 private:
  void Tell(const std::string& text);
  // The query's result through a temporary view into the table of the database.
  bool CopyResult(const std::string& table, std::string& connect);
  // A view of the text under a temporary name: the name, empty when it failed (why in
  // `reason`).
  std::string CreateTemporaryView(std::string& reason);

  CScriptDoc& doc_;        // the project database's connections
  WindowDocument& window_; // the options the query keeps, the prompt
  StatementWait& wait_;
  std::vector<std::string> tables_;
  std::set<std::string> checked_; // upper-cased
  std::string sql_;
  int format_ = 12;
  bool modified_ = false;
  bool handEdited_ = false;
  bool odbcReset_ = false;
};

} // namespace vantrel
