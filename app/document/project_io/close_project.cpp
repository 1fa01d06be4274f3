// Closing a project: the project's data, its database connection, its lock file and the
// document's work folder (the work files of a zipped project) are released.
#include <filesystem>
#include <system_error>

#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

std::string NormalFolder(std::string folder) {
  if (folder.empty()) return {};
  std::error_code error;
  fs::path path = fs::absolute(app::EnsureTrailingBackslash(folder), error).lexically_normal();
  return path.parent_path().string();
}

} // namespace

void CScriptDoc::OnCloseDocument() {
  Services().frame->ReleaseDocumentPanes();
  CloseProject();
}

void CScriptDoc::CloseProject() {
  Log("Closing project " + app::GetPathFileName(pathName) + " ");
  ProjectDatabase& database = Database();
  const std::string connect = projectSettings.ZELTODBCConnect;
  const std::string databaseFile =
      database.DbmsKind() == kDbmsAccess ? data::GetAccessDbFile(connect) : data::GetSqliteDbFile(connect);

  // A temporary database goes with the project. Only a real temporary file is deleted: one
  // in the work, projects or temp folder that is not named after the project (the
  // project's own database carries its name, also when a failed Save As left the flag on).
  const auto deleteTemporaryDatabase = [&] {
    if (!databaseMovePending || !Exists(databaseFile)) return;
    if (platform::EqualsNoCase(app::GetPathBaseName(app::GetPathFileName(databaseFile)), projectName)) return;
    const std::string folder = NormalFolder(app::GetPathDirectory(databaseFile));
    const std::string projects =
        NormalFolder(settings ? settings->Paths.ProjectDirectory : GetAppSettings().Paths.ProjectDirectory);
    if (folder != NormalFolder(GetZipWorkFolder()) && folder != projects &&
        folder != NormalFolder(app::GetTempFolder())) {
      return;
    }
    std::error_code error;
    fs::remove(databaseFile, error);
  };

  if ((RunSession().MayAskUser() || database.IsConnected()) && IsDataRead()) {
    if (database.IsConnected() && CheckDatabaseConnection()) {
      database.SettleOverridesAtClose();
      database.Close();
    }
    deleteTemporaryDatabase();
  }

  MainItems().DeleteAllItems();
  HelperItems().DeleteAllItems();
  ScriptLines().Clear();
  SetProjectState(kStateEmpty);

  UnlockProject();

  if (zipped) {
    DeleteProjectWorkFiles();
    if (databaseMovePending) {
      database.Close();
      deleteTemporaryDatabase();
    }
    if (DebugKeysEnabled() && RunSession().MayAskUser() && Exists(databaseFile) && databaseMovePending) {
      Prompt().Ask({app::ReplaceFirst("Warning - %s still exists", "%s", databaseFile)});
    }
  }
  RemoveWorkFolders();
  collabSaveFolder.clear();
  title.clear();
}

} // namespace vantrel
