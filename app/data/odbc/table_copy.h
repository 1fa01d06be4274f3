// Creating tables with their keys and index from column definitions in the dialect of the
// connection's database system, and copying tables between two connections row by row.
//
// Every table has at most one primary key: a table-level constraint PK_<table> over all its
// primary-key columns, on every system (constraint names made from column names would
// collide between tables that share a key column). Table, column and constraint names are
// validated and quoted where needed before they reach SQL; copied values go in as bound
// parameters, so no value is ever written into statement text.
//
// Statement failures of CreateTable and CreateIndex are always shown with the statement and
// the driver's text (through the user-prompt sink); the replace question of CopyTables goes
// through the same sink.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

// The most columns the index of one table may have on the system.
int MaxIndexColumns(DbmsKind kind);

// The two statements of a new table: CREATE TABLE and its index over the key columns.
struct CreateTableStatements {
  std::string createTable;
  std::string createIndex;
};

// The statements for the system, with the driver's identifier quote for names that need
// one; nullopt when a table, column or referenced-table name cannot be used.
std::optional<CreateTableStatements> BuildCreateTableStatements(DbmsKind kind, std::string_view quote,
                                                                std::string_view table,
                                                                const std::vector<SqlColumnDef>& columns,
                                                                int longestChar, bool uniqueIndex);
std::optional<std::string> BuildCreateIndexStatement(DbmsKind kind, std::string_view quote,
                                                     std::string_view table,
                                                     const std::vector<SqlColumnDef>& columns, bool unique);

// True when the table exists afterwards with every column of the list. An existing table
// missing any of them is refused (string 32859 when reportErrors is set) and left alone.
bool CreateTable(platform::OdbcConnection& connection, std::string_view table,
                 const std::vector<SqlColumnDef>& columns, int longestChar, bool createIndex,
                 bool uniqueIndex, bool reportErrors);
bool CreateIndex(platform::OdbcConnection& connection, std::string_view table,
                 const std::vector<SqlColumnDef>& columns, bool unique);

// (source table, target table)
using TablePair = std::pair<std::string, std::string>;

// Copies the tables in order. With create, an existing target table brings up the replace
// question (Yes drops and recreates it, No skips the pair, Cancel ends the copy) and a
// missing one is created; without create, rows are appended to target tables that have
// every source column and other pairs are skipped. False when a step failed.
bool CopyTables(platform::OdbcConnection& source, platform::OdbcConnection& target,
                const std::vector<TablePair>& pairs, bool create);
bool CopyTable(platform::OdbcConnection& source, platform::OdbcConnection& target,
               std::string_view sourceTable, std::string_view targetTable, bool create);

// What a save-file dialog is asked: start folder, proposed name, default extension and the
// filter ("description (*.ext)|*.ext|").
struct SaveFileRequest {
  std::string initialFolder;
  std::string proposedName;
  std::string defaultExtension;
  std::string filter;
};
// The path the user chose, or nullopt when the dialog was cancelled. The desktop program
// shows a save dialog (asking before overwriting); tests answer directly.
using SaveFileChooser = std::function<std::optional<std::string>(const SaveFileRequest&)>;

// Asks for an SQLite file (the first target name proposed) and copies the tables into it,
// creating them; an existing file keeps its other tables. The chosen path is returned in
// outFilePath. False when the user cancelled, no SQLite driver is installed, the file
// cannot be opened or the copy failed.
bool ExportTablesToSqliteFile(platform::OdbcConnection& source, const std::vector<TablePair>& pairs,
                              const std::string& initialFolder, std::string& outFilePath,
                              const SaveFileChooser& chooser);
bool ExportTableToSqliteFile(platform::OdbcConnection& source, std::string_view sourceTable,
                             std::string_view targetTable, const std::string& initialFolder,
                             std::string& outFilePath, const SaveFileChooser& chooser);

} // namespace vantrel::data
