// Moving the project database to a new project name (Save As). The database file follows
// the project into the project folder (the work folder of a zipped project) under the new
// base name; the connection is rebuilt for it with the password of the old connect string,
// which lives only in memory - the definition file keeps connect strings without it.
#include "app/document/database/archive_rename.h"

#include <filesystem>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

bool IsReadOnlyFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return false;
  constexpr fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & writable) == fs::perms::none;
}

// Move with replace; across file systems a copy and a delete, with the copy flushed first.
bool MoveReplacing(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (!error) return true;
  if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) return false;
  fs::remove(from, error);
  return true;
}

void ShowFileError(platform::UserPrompt& prompt, int stringId, const std::string& path) {
  prompt.Ask({app::ReplaceFirst(platform::GetResourceString(stringId), "%s", path),
              platform::PromptButtons::Ok, platform::PromptIcon::Error, platform::PromptAnswer::Ok});
}

} // namespace

bool RenameProjectDatabase(CScriptDoc& doc, const std::string& newBaseName, bool copy) {
  ProjectDatabase& database = doc.Database();
  if (!database.Connection().IsConnected()) return false;
  const int kind = database.Connection().DbmsKind();
  const std::string connect = doc.ProjectSettings().ZELTODBCConnect;
  const std::string current =
      kind == kDbmsAccess ? data::GetAccessDbFile(connect) : data::GetSqliteDbFile(connect);
  database.Connection().Close();
  if (current.empty() || (kind != kDbmsAccess && kind != kDbmsSqlite)) return false;

  // The new name must stay a plain file name inside the target folder.
  if (newBaseName.empty() || newBaseName.find_first_of("/\\") != std::string::npos || newBaseName == "." ||
      newBaseName == "..") {
    return false;
  }
  // The work folder of a zipped project, where the packer takes its files from.
  std::string folder = doc.GetProjectWorkFolder();
  if (folder.empty()) return false;
  // An Access database keeps its own extension; SQLite databases are .db files.
  const std::string extension = kind == kDbmsAccess ? app::GetPathExtension(current) : "db";
  const std::string target = folder + newBaseName + (extension.empty() ? "" : "." + extension);

  // The new connect string is built before any file moves: a password or path the driver
  // cannot take ends the rename with the database file where it was. The password goes on
  // to the new connection only.
  const std::string rebuilt =
      kind == kDbmsSqlite
          ? data::BuildSqliteConnectString(target, data::GetConnectStringValue("Password", connect),
                                           doc.RunSession().Settings().Options.UseSQLite)
          : data::BuildAccessConnectString(target);
  if (rebuilt.empty()) return false;

  if (IsReadOnlyFile(target)) {
    ShowFileError(doc.Prompt(), platform::kIdsDatabaseReadOnly, target);
    return false;
  }
  // The same file only when it is the same file: on a case-sensitive file system two names
  // that differ in case are two files, and skipping the move would leave the new connect
  // string naming a database that does not exist.
  std::error_code sameError;
  const bool samePath = current == target || fs::equivalent(current, target, sameError);
  if (copy) {
    std::error_code error;
    if (!samePath && !fs::copy_file(current, target, fs::copy_options::overwrite_existing, error)) {
      ShowFileError(doc.Prompt(), platform::kIdsFileAccessDenied, target);
      return false;
    }
  } else if (!samePath && !MoveReplacing(current, target)) {
    ShowFileError(doc.Prompt(), platform::kIdsFileAccessDenied, target);
    return false;
  }

  doc.ProjectSettings().ZELTODBCConnect = rebuilt;
  return data::IsReady(database.Connection().OpenAndUpgrade(rebuilt));
}

} // namespace vantrel
