// Copying tables between two connections row by row, creating the targets (create_table.h)
// with names from the source's catalog quoted where needed. Copied values go in as bound
// parameters, so no value is ever written into statement text. The replace question of
// CopyTables goes through the target connection's prompt.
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

// (source table, target table)
using TablePair = std::pair<std::string, std::string>;

// Copies the tables in order. With create, an existing target table brings up the replace
// question (Yes drops and recreates it, No skips the pair, Cancel ends the copy) and a
// missing one is created; without create, rows are appended to target tables that have
// every source column and other pairs are skipped. False when a step failed.
[[nodiscard]] bool CopyTables(platform::OdbcConnection& source, platform::OdbcConnection& target,
                              const std::vector<TablePair>& pairs, bool create);
[[nodiscard]] bool CopyTable(platform::OdbcConnection& source, platform::OdbcConnection& target,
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
// useSqliteSetting is the UseSQLite setting (which SQLite driver makes the file).
[[nodiscard]] bool ExportTablesToSqliteFile(platform::OdbcConnection& source,
                                            const std::vector<TablePair>& pairs,
                                            const std::string& initialFolder, std::string& outFilePath,
                                            const SaveFileChooser& chooser, int useSqliteSetting);
[[nodiscard]] bool ExportTableToSqliteFile(platform::OdbcConnection& source, std::string_view sourceTable,
                                           std::string_view targetTable, const std::string& initialFolder,
                                           std::string& outFilePath, const SaveFileChooser& chooser,
                                           int useSqliteSetting);

} // namespace vantrel::data
