/*
 * Rewrites the SQLite file name inside a connect string and leaves the other pieces alone.
 * StoredConnectString removes the secrets and shortens a neighbouring database to its name on
 * saving; ResolveStoredConnectString puts the definition file's folder back on loading. Both, like
 * WithSqliteDatabaseFile, hand ChangeSqliteDatabase a callback that maps the old file to the new
 * one.
 */
#include "app/document/project_file/stored_connect_string.h"

#include <functional>
#include <utility>
#include <vector>

#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "platform/text/text_case.h"

namespace vantrel::project_file {
namespace {

// The connect string with the SQLite database (its Database value) given by `change`;
// unchanged when it names none.
std::string ChangeSqliteDatabase(const std::string& connect,
                                 const std::function<std::string(const std::string&)>& change) {
  if (!data::IsSqliteConnectString(connect)) return connect;
  std::vector<data::ConnectStringPiece> pieces = data::SplitConnectString(connect);
  bool changed = false;
  for (data::ConnectStringPiece& piece : pieces) {
    if (!piece.hasValue || piece.value.empty() || !platform::EqualsNoCase(piece.key, "Database")) continue;
    std::string value = change(piece.value);
    changed = changed || value != piece.value;
    piece.value = std::move(value);
  }
  // With nothing changed the caller's own text goes back, not a rejoined copy that might be
  // spelled differently.
  return changed ? data::JoinConnectString(pieces) : connect;
}

} // namespace

std::string StoredConnectString(const std::string& connect, const std::string& definitionFile) {
  return ChangeSqliteDatabase(data::RemoveConnectStringSecrets(connect), [&](const std::string& file) {
    const std::string name = app::GetPathFileName(file);
    // Beside C:\p\a.def, C:\p\a.db is kept as a.db; C:\q\a.db keeps its path, since its relative
    // path is not the bare name.
    return !name.empty() && app::MakeRelativePath(file, definitionFile) == name ? name : file;
  });
}

std::string ResolveStoredConnectString(const std::string& stored, const std::string& definitionFile) {
  return ChangeSqliteDatabase(stored, [&](const std::string& file) {
    if (definitionFile.empty() || app::GetPathFileName(file) != file) return file;
    const std::string resolved = app::MakeAbsolutePath(file, definitionFile);
    return resolved.empty() ? file : resolved;
  });
}

std::string WithSqliteDatabaseFile(const std::string& connect, const std::string& file) {
  return ChangeSqliteDatabase(connect, [&](const std::string&) { return file; });
}

} // namespace vantrel::project_file
