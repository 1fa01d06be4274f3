/*
 * Holds the state behind the query window and does its work on the project database. Text, table
 * checks and format are working copies that reach the document's options in OnApply, and two flags
 * track what is still pending or typed by hand. Saving a view and copying a result share one path:
 * TestQuery runs the text on a worker, CreateTemporaryView turns a text that passed into a scratch
 * view, and OnSaveView or CopyResult builds on it and then drops it. A failure on the way ends the
 * command with false.
 */
#include "app/ui/sql_query/sel_query_presenter.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string_view>
#include <utility>

#include "app/core/session/session.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/settings/inival.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_formatter.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/odbc/table_names.h"
#include "app/document/database/query_report.h"
#include "app/document/document/database_session/database_connection_area.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/window_document.h"
#include "app/document/imports/other_projects/other_database.h"
#include "app/ui/sql_query/query_test_run.h"
#include "platform/language/language_texts.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/query_window_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel {
namespace {

// Gives names one form for comparing without regard to case. The lambda takes unsigned char
// because toupper is undefined for negative values, which bytes above 127 can have as plain char.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string Laid(std::string text) { return data::FormatSqlText(text); }

// Fills the first "%s" only; a text without one comes back unchanged, and a "%s" inside the value
// is not filled again.
std::string WithArgument(std::string text, const std::string& value) {
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// Runs the statements in one transaction of the connection; all or none take effect.
bool RunTogether(platform::OdbcConnection& connection, const std::vector<std::string>& statements) {
  try {
    platform::OdbcTransaction transaction(connection);
    for (const std::string& statement : statements) connection.Execute(statement);
    transaction.Commit();
    return true;
  } catch (const platform::OdbcError&) {
    // A statement that throws skips Commit, and the transaction object is already destroyed,
    // uncommitted, when this line runs.
    return false;
  }
}

} // namespace

CSelQueryDlg::CSelQueryDlg(CScriptDoc& doc, StatementWait& wait)
    : doc_(doc),
      window_(WindowSide(doc)),
      wait_(wait),
      sql_(Laid(window_.Options().QueryReportSQL)),
      format_(window_.Options().QueryReportDataMode) {
  // Names are held upper-cased, so "Orders" in the options still checks a table the catalog spells
  // "ORDERS".
  for (const std::string& table : window_.Options().QueryReportTables) checked_.insert(Upper(table));
}

namespace {

// Each entry adds its text and pattern, so the csv one ends in " (*.csv)|*.csv|". The extension
// decides what is left out: without xml the other six entries keep their order.
std::string FileFilter(bool withXml) {
  const std::pair<int, const char*> entries[] = {{34220, "sql"}, {32959, "xls"}, {32960, "xlsx"},
                                                 {32953, "csv"}, {32958, "txt"}, {32956, "Ruz"},
                                                 {32961, "xml"}};
  std::string filter;
  for (const auto& [textId, extension] : entries) {
    if (!withXml && std::string_view(extension) == "xml") continue;
    const std::string ext(extension);
    filter += platform::GetResourceString(textId) + " (*." + ext + ")|*." + ext + "|";
  }
  return filter + "|";
}

} // namespace

// The window uses positions in this list as selection indexes, so the order here is the order
// shown, and index 1 stands for format 12.
const std::vector<CSelQueryDlg::FormatEntry>& CSelQueryDlg::FormatEntries() {
  static const std::vector<FormatEntry> entries = {{"xls", 4}, {"xlsx", 12}, {"csv", 17}, {"ODBC", 13}};
  return entries;
}

std::string CSelQueryDlg::SaveSqlFilter() { return FileFilter(true); }

std::string CSelQueryDlg::OpenSqlFilter() { return FileFilter(false); }

void CSelQueryDlg::Tell(const std::string& text) {
  PromptOf(window_).Ask(
      {text, platform::PromptButtons::Ok, platform::PromptIcon::Warning, platform::PromptAnswer::Ok});
}

// The list is cleared before the first possible return, so a failure leaves no stale names. The
// set drops names that occur twice and sorts by bytes, which puts "Zone" before "area".
void CSelQueryDlg::FillTableList() {
  tables_.clear();
  platform::OdbcConnection* connection = ProjectDatabaseConnection(doc_);
  std::vector<data::CTableInfo> rows;
  if (connection == nullptr || !data::ListTablesAndViews(*connection, rows)) return;
  std::set<std::string> names;
  for (const data::CTableInfo& row : rows) names.insert(row.tableName);
  tables_.assign(names.begin(), names.end());
}

bool CSelQueryDlg::IsChecked(const std::string& table) const { return checked_.contains(Upper(table)); }

void CSelQueryDlg::SetChecked(const std::string& table, bool checked) {
  if (checked) {
    checked_.insert(Upper(table));
  } else {
    checked_.erase(Upper(table));
  }
}

void CSelQueryDlg::OnTableSelChange(const std::string& table, bool shift) {
  platform::OdbcConnection* connection = ProjectDatabaseConnection(doc_);
  if (connection == nullptr) return;
  const std::optional<std::string> quoted = data::QuoteSqlIdentifier(*connection, table);
  if (!quoted) return;
  if (shift) {
    std::vector<data::CColumnInfo> columns;
    if (!data::ListTableColumns(*connection, table, columns, false) || columns.empty()) return;
    std::string text = platform::GetResourceString(platform::kIdsQueryColumnsHeading) + "\r\n";
    std::string names;
    for (const data::CColumnInfo& column : columns) {
      text += column.columnName + "\t\t" + column.typeName + "\r\n";
      // The separator is added from the second column on: ID and NAME give "ID, NAME", the list
      // the SELECT below uses.
      names += (names.empty() ? "" : ", ") + column.columnName;
    }
    text += "\r\n" +
            platform::FormatStringText(platform::kIdsQueryRecordCount,
                                       {std::to_string(data::CountTableRows(*connection, table))}) +
            "\r\n";
    sql_ = text + "\r\n\r\nSELECT " + names + " \r\nFROM " + *quoted + ";";
    return;
  }
  // A changed format sets this flag too, so it also leads to the question. With No the edits are
  // given up; either way the flag is cleared and the next click does not ask again.
  if (handEdited_) {
    const platform::PromptAnswer answer = PromptOf(window_).Ask(
        {WithArgument(platform::GetResourceString(platform::kIdsSaveChanges),
                      platform::GetResourceString(platform::kIdsWordUntitled)),
         platform::PromptButtons::YesNo, platform::PromptIcon::Question, platform::PromptAnswer::No});
    if (answer == platform::PromptAnswer::Yes) OnApply();
    handEdited_ = false;
  }
  std::string viewQuery;
  // Only an SQLite file keeps a view's text where it can be read back here.
  if (window_.Database().Connection().DbmsKind() == kDbmsSqlite &&
      data::GetSqliteViewQuery(*connection, table, viewQuery)) {
    sql_ = Laid(viewQuery);
  } else {
    sql_ = "SELECT * FROM " + *quoted;
  }
  // The new text is not in the document yet, even if a Yes above has just applied the old one, so
  // Apply must become available again.
  modified_ = true;
}

// Takes the text exactly as typed; laying it out here would shift it under the cursor on each
// keystroke.
void CSelQueryDlg::OnSqlChange(std::string text) {
  sql_ = std::move(text);
  modified_ = true;
  handEdited_ = true;
}

// Leaves both flags alone: a new layout by itself neither enables Apply nor counts as a hand edit.
void CSelQueryDlg::OnFormatSql() { sql_ = Laid(sql_); }

void CSelQueryDlg::OnFormatSelChange(int format) {
  // Must be tested before format_ is overwritten. Going from 4 to 13 only selects ODBC; 13 chosen
  // while 13 is current asks for a new data source at the next Apply.
  if (format_ == kDataSourceOdbc && format == kDataSourceOdbc) odbcReset_ = true;
  format_ = format;
  modified_ = true;
  handEdited_ = true;
}

bool CSelQueryDlg::IsApplyEnabled() const {
  return modified_ || format_ != window_.Options().QueryReportDataMode || odbcReset_;
}

std::string CSelQueryDlg::FormatTip() const {
  const std::string& connect = window_.Options().ODBCConnectOut;
  if (platform::EqualsNoCase(connect, "ODBC;")) return {};
  const std::string dsn = data::GetConnectStringValue("DSN", connect);
  // With format 13, a connection that holds DSN=Plant gives "DSN: Plant"; with format 4 the tip
  // stays empty.
  if ((format_ != kDataSourceOdbc && format_ != kDataSourceOdbcV5) || dsn.empty()) return {};
  return "DSN: " + dsn;
}

void CSelQueryDlg::OnApply() {
  window_.Options().QueryReportSQL = sql_;
  std::set<std::string> chosen;
  // Going through tables_ stores the catalog's spelling instead of the upper-cased key, and drops
  // checked names that the list does not contain.
  for (const std::string& table : tables_)
    if (IsChecked(table)) chosen.insert(table);
  window_.Options().QueryReportTables = std::move(chosen);
  window_.Options().QueryReportDataMode = format_;
  // ODBC chosen again: the next ODBC output asks for its data source.
  if (odbcReset_) window_.Options().ODBCConnectOut = "ODBC;";
  odbcReset_ = false;
  modified_ = false;
  handEdited_ = false;
}

// The run borrows the connection and lives only in this call. Wait joins the worker before Reason
// is read, whatever the waiting window did, and the reason is returned as a copy because the run
// ends here.
std::string CSelQueryDlg::TestQuery() {
  platform::OdbcConnection* connection = ProjectDatabaseConnection(doc_);
  if (connection == nullptr) return platform::GetResourceString(platform::kIdsProjectDatabaseNotConnected);
  QueryTestRun run(*connection, window_.Database().Connection().DbmsKind() == kDbmsSqlite, sql_);
  wait_.WaitFor(run);
  run.Wait();
  return run.Reason();
}

// An empty result has two meanings: with a reason, the test failed or no database is connected;
// without one, the text passed but the view could not be made.
std::string CSelQueryDlg::CreateTemporaryView(std::string& reason) {
  platform::OdbcConnection* connection = ProjectDatabaseConnection(doc_);
  reason = TestQuery();
  if (connection == nullptr || !reason.empty()) return {};
  static std::mt19937 random{std::random_device{}()};
  std::string number = std::to_string(random() % 10000);
  // Pads to four digits, so 42 becomes "0042" and the name "Temp0042x". The remainder above keeps
  // the number to four digits at most; a longer one would make the unsigned subtraction wrap.
  number.insert(0, 4 - number.size(), '0');
  const std::string name = "Temp" + number + "x";
  return data::CreateView(*connection, name, sql_) ? name : std::string();
}

// The name check comes first because the name goes unquoted into the CREATE VIEW statement below.
// After that come the lookup of an old view, the planner's consent, the scratch view, and last the
// replacement.
bool CSelQueryDlg::OnSaveView(const std::string& name) {
  if (!data::IsValidNewTableName(name)) {
    Tell(platform::GetResourceString(platform::kIdsInvalidTableName));
    return false;
  }
  platform::OdbcConnection* connection = ProjectDatabaseConnection(doc_);
  if (connection == nullptr) return false;
  std::vector<data::CTableInfo> rows;
  data::ListTablesAndViews(*connection, rows);
  const auto existing = std::find_if(rows.begin(), rows.end(), [&name](const data::CTableInfo& row) {
    return Upper(row.tableName) == Upper(name);
  });
  const bool replacing = existing != rows.end();
  // Only a view may be replaced; a table of the same name is refused before any question is asked.
  if (replacing && Upper(existing->tableType) != "VIEW") {
    Tell(WithArgument(platform::GetResourceString(platform::kIdsPathReadOnly), name));
    return false;
  }
  if (replacing && PromptOf(window_).Ask(
                       {WithArgument(platform::GetResourceString(platform::kIdsReplaceExistingTable), name),
                        platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                        platform::PromptAnswer::No}) != platform::PromptAnswer::Yes)
    return false;
  // The text must work as a view before the old one goes.
  std::string reason;
  const std::string temporary = CreateTemporaryView(reason);
  if (temporary.empty()) {
    Tell(platform::FormatStringText(platform::kIdsViewNotSavedQuery, {name, reason}));
    return false;
  }
  std::vector<std::string> statements;
  // Uses the catalog's spelling, which may differ in case from the name typed. It differs in
  // nothing else, so it has passed the same identifier check.
  if (replacing) statements.push_back("DROP VIEW " + existing->tableName);
  statements.push_back("CREATE VIEW " + name + " AS " + sql_);
  // Drop and create share one transaction, so when the create fails the drop is not committed
  // either.
  const bool saved = RunTogether(*connection, statements);
  (void)data::DropView(*connection, temporary); // the query's scratch view: a leftover at worst
  if (!saved) Tell(platform::FormatStringText(platform::kIdsViewNotSavedRefused, {name}));
  // Brings a newly made view into tables_; the window then rebuilds its list from there.
  if (saved) FillTableList();
  return saved;
}

bool CSelQueryDlg::OnSaveSql(const std::filesystem::path& file) {
  // Binary mode writes the line ends as they are in the text; text mode on Windows would turn
  // "\r\n" into "\r\r\n".
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << sql_;
  // Closing before the test flushes the buffer, so a write that fails only at the end, as on a
  // full disk, is noticed too.
  out.close();
  if (!out) Tell(WithArgument(platform::GetResourceString(platform::kIdsPathReadOnly), file.string()));
  return static_cast<bool>(out);
}

bool CSelQueryDlg::OnOpenSql(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // A leading byte order mark is dropped before the checks, so it neither counts towards the
  // length nor ends up in the SQL.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (!platform::IsValidUtf8(text)) {
    Tell(platform::FormatStringText(platform::kIdsQueryFileNotUtf8, {file.string()}));
    return false;
  }
  // The limit counts bytes, not characters. Up to here sql_ is untouched, so a refused file leaves
  // the current query in place.
  if (text.size() > kMaxQueryReportText) {
    Tell(platform::FormatStringText(platform::kIdsQueryFileTooLong,
                                    {file.string(), std::to_string(kMaxQueryReportText)}));
    return false;
  }
  sql_ = Laid(text);
  modified_ = true;
  // An opened text can be read again from its file, so a click on a table replaces it without
  // asking; it still has to be applied.
  handEdited_ = false;
  return true;
}

std::string CSelQueryDlg::SqliteFolder() const { return window_.Options().OutputDirectory; }

bool CSelQueryDlg::OnSaveToSqlite(const std::string& table, const std::filesystem::path& file) {
  const std::string connect =
      data::BuildSqliteConnectString(file.string(), "", SessionOf(window_).Settings().Options.UseSQLite);
  if (connect.empty()) return false;
  // CopyResult takes the string by reference and may see it changed, so it gets a local one and
  // the document's ODBCConnectOut stays out of it.
  std::string opened = connect;
  return CopyResult(table, opened);
}

bool CSelQueryDlg::OnSaveToOdbc(const std::string& table) {
  // Here the option itself is passed: a change made to the string while connecting stays in the
  // document.
  return CopyResult(table, window_.Options().ODBCConnectOut);
}

// The scratch view gives the query's result a name in the project database, so that CopyTable can
// read it like a table and write it into the target.
bool CSelQueryDlg::CopyResult(const std::string& table, std::string& connect) {
  if (!data::IsValidNewTableName(table)) {
    Tell(platform::GetResourceString(platform::kIdsInvalidTableName));
    return false;
  }
  platform::OdbcConnection* connection = ProjectDatabaseConnection(doc_);
  if (connection == nullptr) return false;
  std::string reason;
  const std::string temporary = CreateTemporaryView(reason);
  if (temporary.empty()) {
    if (!reason.empty()) Tell(reason);
    return false;
  }
  // The connection editor opens the target (a bare "ODBC;" lets the planner pick a source).
  const std::unique_ptr<platform::OdbcConnection> target = ConnectOtherDatabase(doc_, connect);
  // A null target, when no connection was made, skips the copy but still reaches the drop below.
  const bool copied = target != nullptr && data::CopyTable(*connection, *target, temporary, table, true);
  (void)data::DropView(*connection, temporary); // the query's scratch view: a leftover at worst
  return copied;
}

} // namespace vantrel
