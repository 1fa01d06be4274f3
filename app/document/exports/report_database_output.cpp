#include "app/document/exports/report_database_output.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/odbc/table_names.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/database/query_report.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot_state.h"
#include "app/document/exports/report_export.h"
#include "app/document/imports/other_projects/other_database.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

constexpr int kViewKindNumericOutput = 8;

std::string Resource(int id) { return platform::GetResourceString(id); }

bool InBatch(const CScriptDoc& doc) { return !doc.RunSession().MayAskUser(); }

// The message in the list; a batch run also logs it and fails. Returns 1, the result of a
// failed output.
int Fail(CScriptDoc& doc, const std::string& text) {
  doc.AddMessage(text, -1);
  if (InBatch(doc)) {
    doc.Log(text);
    doc.RunSession().RecordFailure(text);
  }
  return 1;
}

void ShowError(CScriptDoc& doc, const std::string& text) {
  doc.Prompt().Ask(
      {text, platform::PromptButtons::Ok, platform::PromptIcon::Error, platform::PromptAnswer::Ok});
}

// The "ZELT_" tables are the project's own: never written as output.
bool IsAcceptedOutputName(const std::string& name) {
  return data::IsValidNewTableName(name) && !platform::StartsWithNoCase(name, "ZELT_");
}

// The connect string to open: the stored one, with the password a batch run finds in the
// environment when the stored one has none (the stored string never gets it).
std::string WithBatchPassword(const CScriptDoc& doc, const std::string& connect) {
  if (!InBatch(doc) || !data::ConnectStringSecrets(connect).empty()) return connect;
  const char* password = std::getenv(kOutputDbPasswordVariable);
  if (password == nullptr || *password == '\0') return connect;
  std::string joined = connect;
  if (!joined.empty() && joined.back() != ';') joined += ';';
  return joined + "PWD=" + data::QuoteConnectStringValue(password);
}

// The output database opened through the connection editor; null (34158 in the messages)
// when it cannot be opened.
std::unique_ptr<platform::OdbcConnection> OpenOutputDatabase(CScriptDoc& doc, const std::string& connect) {
  std::string candidate = WithBatchPassword(doc, connect);
  std::unique_ptr<platform::OdbcConnection> connection = ConnectOtherDatabase(doc, candidate);
  if (connection == nullptr) doc.AddMessage(Resource(platform::kIdsOdbcNotRestored), -1);
  return connection;
}

} // namespace

std::optional<std::string> OutputConnectString(CScriptDoc& doc, const std::string& defaultName, int& result) {
  result = 0;
  std::string& stored = doc.Options().ODBCConnectOut;
  if (doc.Options().ReportDataMode != kDataSourceSQLite || !WithoutOdbcPrefix(stored).empty()) return stored;
  std::string path;
  if (InBatch(doc)) {
    // An SQLite connect string cannot hold a ";": the file name does without.
    std::string fileName = MakeSafeFileName(defaultName + ".db");
    std::replace(fileName.begin(), fileName.end(), ';', '_');
    path = ResolveOutputFolder(doc, (fs::path(doc.Options().OutputDirectory) / fileName).string());
  } else {
    const std::string filter = Resource(platform::kIdsFilterSQLite) + " (*.db)|*.db|";
    const std::optional<std::string> chosen =
        doc.Services().dialogs->AskSaveFileName({filter, "db", defaultName, doc.Options().OutputDirectory});
    if (!chosen) return std::nullopt;
    path = *chosen;
  }
  const std::string connect =
      data::BuildSqliteConnectString(path, "", doc.RunSession().Settings().Options.UseSQLite);
  if (connect.empty()) {
    result = Fail(doc, "Error - the numeric output is not written to " + path +
                           (path.find(';') != std::string::npos
                                ? ": an SQLite file name cannot hold \";\"."
                                : ": no SQLite ODBC driver is installed (Debian package libsqliteodbc)."));
    return std::nullopt;
  }
  if (!InBatch(doc)) stored = connect;
  return connect;
}

namespace {

// The proposed table name: the project's title made a table name, the last name written,
// or in a batch run its TITLE.
std::string ProposedTableName(const CScriptDoc& doc) {
  std::string name = data::SanitizeTableName(GetProjectBaseName(doc));
  if (!doc.Options().OutputTableName.empty()) name = doc.Options().OutputTableName;
  if (InBatch(doc) && !doc.Options().BatchJob.Title.empty()) name = doc.Options().BatchJob.Title;
  return name;
}

// The table name the planner accepts (asked again after a refused one); a batch run takes the
// proposal and fails on a refused one. nullopt when cancelled or refused in a batch run.
std::optional<std::string> AcceptedTableName(CScriptDoc& doc, std::string proposal, int& result) {
  result = 0;
  for (;;) {
    if (!InBatch(doc)) {
      const std::optional<std::string> entered =
          doc.Services().dialogs->EnterText(Resource(platform::kIdsEnterOutputTableName), proposal);
      if (!entered) return std::nullopt;
      proposal = *entered;
    }
    if (IsAcceptedOutputName(proposal)) return proposal;
    if (InBatch(doc)) {
      result = Fail(doc, Resource(platform::kIdsInvalidTableName) + " (" + proposal + ")");
      return std::nullopt;
    }
    ShowError(doc, Resource(platform::kIdsInvalidTableName));
  }
}

// The rows the numeric output's window filters out when its filter is on: the output built
// into a sheet and finished there; its excluded rows are left out of the table too.
std::set<int> ExcludedOutputRows(CScriptDoc& doc, const std::vector<int>& items, bool exportFlag) {
  const CViewSlot& slot = doc.ProjectSettings().views[kViewKindNumericOutput];
  if (slot.applyFilter == 0 || slot.columns.empty()) return {};
  app::CSheetTable scratch;
  std::map<int, int> widths;
  // Without a row map the sheet is finished by the record's settings; the record keeps the
  // column switches the rows were written by.
  const bool built =
      doc.Database().Exports().WriteNumericOutputRows(items, exportFlag, scratch, widths, nullptr);
  StoreShownColumnSwitches(doc.ProjectSettings().views[kViewKindNumericOutput], doc.Options());
  if (!built) return {};
  // The sheet's heading row, when headings are on, comes before the data rows; the table
  // numbers its data rows from 1.
  const int headingRows = doc.Options().Headings != 0 ? 1 : 0;
  std::set<int> rows;
  for (const int row : scratch.ExcludedRows())
    if (row > headingRows) rows.insert(row - headingRows);
  return rows;
}

int WriteOutputTable(CScriptDoc& doc, platform::OdbcConnection& connection, const std::string& table,
                     const std::vector<int>& items, bool exportFlag, const std::set<int>& excluded) {
  if (!doc.Database().Exports().WriteNumericOutputTable(connection, table, items, exportFlag, excluded))
    return Fail(doc, "Error - the numeric output was not written to the table " + table + ".");
  return 0;
}

std::string ItemKeyColumnName(const CScriptDoc& doc, std::size_t level) {
  return level < doc.ReadState().LevelNames().size() && !doc.ReadState().LevelNames()[level].empty()
             ? doc.ReadState().LevelNames()[level]
             : "Level " + std::to_string(level + 1);
}

std::string ReplaceMarkers(std::string text, const std::vector<std::string>& values) {
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = text.find('%', from);
    if (at == std::string::npos || at + 1 >= text.size()) break;
    text.replace(at, 2, value);
    from = at + value.size();
  }
  return text;
}

// Copies one query table into the output database: replaced first in a batch run when
// DropOutputTable is on (the drop inside its own transaction), created when it is on.
bool CopyQueryTable(CScriptDoc& doc, platform::OdbcConnection& source, platform::OdbcConnection& target,
                    const std::string& table) {
  const bool create = doc.Options().DropOutputTable != 0;
  if (InBatch(doc) && create && data::TableExists(target, table)) {
    try {
      platform::OdbcTransaction transaction(target);
      if (data::DropTable(target, table, false)) transaction.Commit();
    } catch (const platform::OdbcError&) {
      // No transaction could be started: the copy meets the table as it is.
    }
  }
  return data::CopyTable(source, target, table, table, create);
}

// Reads one query table of the project database into a sheet and saves it as a workbook.
bool SaveQueryTable(CScriptDoc& doc, platform::OdbcConnection& project, const std::string& table,
                    const std::string& sheetName) {
  const std::optional<std::string> quoted = data::QuoteSqlIdentifier(project, table);
  if (!quoted) return false;
  app::CSheetTable sheet;
  const std::size_t messages = doc.Messages().Size();
  RunQueryReport(doc, "SELECT * FROM " + *quoted, sheet, nullptr);
  // The query report says in the messages why it was not filled (too many rows, refused).
  if (sheet.IsEmpty() || doc.Messages().Size() != messages) return false;
  sheet.DeleteColumn(0);
  sheet.DeleteRow(0);
  std::string folder = ResolveOutputFolder(doc, doc.Options().OutputDirectory);
  if (!SaveTableToWorkbook(doc, table, !InBatch(doc), sheetName, folder, sheet,
                           doc.Options().QueryReportDataMode, {}, {}))
    return false;
  if (!InBatch(doc)) doc.Options().OutputDirectory = folder;
  return true;
}

} // namespace

std::vector<std::string> OutputWidthWarnings(const CScriptDoc& doc, const std::vector<int>& items) {
  struct Longest {
    std::size_t length = 0;
    std::string text;
  };
  const std::string description = Resource(platform::kIdsWordDescription);
  std::map<std::string, Longest> longest;
  const auto note = [&longest](const std::string& column, const std::string& text) {
    Longest& entry = longest[column];
    if (text.size() > entry.length) entry = {text.size(), text};
  };
  for (const int index : items) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr) continue;
    for (std::size_t level = 0; level < item->levelKeys.size(); ++level)
      note(ItemKeyColumnName(doc, level), item->levelKeys[level]);
    note(description, item->strDescription);
  }
  std::vector<std::string> warnings;
  for (const auto& [column, entry] : longest) {
    const int width = platform::EqualsNoCase(column, description)
                          ? doc.Options().NumericOutputSettings.ColsDescription
                          : doc.Options().NumericOutputSettings.ColsAttributes;
    if (width <= 0 || entry.length <= static_cast<std::size_t>(width)) continue;
    warnings.push_back(ReplaceMarkers("Warning - maximum width (%d) for '%s' exceeds column width (%d)",
                                      {std::to_string(entry.length), column, std::to_string(width)}));
    warnings.push_back("     for value '" + entry.text + "'");
  }
  return warnings;
}

int ExportNumericOutputToDatabase(CScriptDoc& doc, const std::vector<int>& items,
                                  const std::string& defaultName, bool exportFlag) {
  int result = 0;
  const std::optional<std::string> connect = OutputConnectString(doc, defaultName, result);
  if (!connect) return result;
  if (doc.Options().ReportWarnings != 0 || doc.RunSession().DebugKeys()) {
    for (const std::string& warning : OutputWidthWarnings(doc, items)) doc.AddMessage(warning, -1);
  }
  const std::unique_ptr<platform::OdbcConnection> connection = OpenOutputDatabase(doc, *connect);
  if (connection == nullptr) return InBatch(doc) ? Fail(doc, Resource(platform::kIdsOdbcNotRestored)) : 1;
  const std::optional<std::string> table = AcceptedTableName(doc, ProposedTableName(doc), result);
  if (!table) return result;
  result = WriteOutputTable(doc, *connection, *table, items, exportFlag,
                            ExcludedOutputRows(doc, items, exportFlag));
  if (result == 0) doc.Options().OutputTableName = *table;
  return result;
}

int WriteReportOdbc(CScriptDoc& doc, const std::vector<int>& items, const std::string& tableName) {
  return WriteReportOdbc(doc, items, tableName, doc.Options().ODBCConnectOut);
}

int WriteReportOdbc(CScriptDoc& doc, const std::vector<int>& items, const std::string& tableName,
                    const std::string& connect) {
  const std::unique_ptr<platform::OdbcConnection> connection = OpenOutputDatabase(doc, connect);
  if (connection == nullptr) return InBatch(doc) ? Fail(doc, Resource(platform::kIdsOdbcNotRestored)) : 1;
  if (!IsAcceptedOutputName(tableName))
    return Fail(doc, Resource(platform::kIdsInvalidTableName) + " (" + tableName + ")");
  return WriteOutputTable(doc, *connection, tableName, items, true, {});
}

bool ExportTableToDatabase(CScriptDoc& doc) {
  const CViewSlot slotCopy = doc.ProjectSettings().views[kViewKindQueryReport];
  // The sheet's name is part of the workbook: English in every language.
  const std::string sheetName = platform::EnglishResourceString(platform::kIdsTitleQueryReport);
  platform::OdbcConnection* project = ProjectDatabaseConnection(doc);
  if (project == nullptr) {
    doc.AddMessage(
        "Error - the query report's tables are not written: the project database is not connected.", -1);
    return false;
  }
  const bool toDatabase = doc.Options().QueryReportDataMode == kDataSourceOdbc;
  std::unique_ptr<platform::OdbcConnection> output;
  if (toDatabase) {
    output = OpenOutputDatabase(doc, doc.Options().ODBCConnectOut);
    if (output == nullptr) return false;
  }
  bool allWritten = true;
  for (const std::string& table : doc.Options().QueryReportTables) {
    if (!data::TableExists(*project, table)) {
      doc.AddMessage("Error - the query report table " + table + " is not in the project database.", -1);
      allWritten = false;
      continue;
    }
    const bool written = toDatabase ? CopyQueryTable(doc, *project, *output, table)
                                    : SaveQueryTable(doc, *project, table, sheetName);
    if (!written) {
      doc.AddMessage("Error - the query report table " + table + " was not written.", -1);
      allWritten = false;
    }
  }
  doc.ProjectSettings().views[kViewKindQueryReport] = slotCopy;
  return allWritten;
}

bool OnExportQueryTables(CScriptDoc& doc) {
  if (doc.Options().QueryReportTables.empty()) {
    if (InBatch(doc)) Fail(doc, "Error - the query report is not written: the project names no query table.");
    return false;
  }
  if (ExportTableToDatabase(doc)) return true;
  if (InBatch(doc)) Fail(doc, "Error - the query report's tables were not all written.");
  return false;
}

} // namespace vantrel
