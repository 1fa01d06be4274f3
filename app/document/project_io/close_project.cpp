// Closing a project: the project's data, its database connection, its lock file and the
// document's work folder (the work files of a zipped project) are released.
#include "app/document/project_io/close_project.h"

#include <filesystem>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_io/project_open.h"
#include "app/document/storage/zipped_project.h"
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

void OnCloseDocument(CScriptDoc& doc) {
  // The add-comment window saves its item while the database is still open.
  CloseCommentDialog(doc, false);
  if (doc.Services().projectWindows) doc.Services().projectWindows->ReleaseDocumentPanes();
  CloseProject(doc);
}

void CloseProject(CScriptDoc& doc) {
  doc.Log("Closing project " + app::GetPathFileName(doc.Location().PathName()) + " ");
  ProjectDatabase& database = doc.Database();
  const std::string connect = doc.ProjectSettings().ZELTODBCConnect;
  const std::string databaseFile = database.Connection().DbmsKind() == kDbmsAccess
                                       ? data::GetAccessDbFile(connect)
                                       : data::GetSqliteDbFile(connect);

  // A temporary database goes with the project. Only a real temporary file is deleted: one
  // in the work, projects or temp folder that is not named after the project (the
  // project's own database carries its name, also when a failed Save As left the flag on).
  const auto deleteTemporaryDatabase = [&] {
    if (!doc.SaveState().IsDatabaseMovePending() || !Exists(databaseFile)) return;
    if (platform::EqualsNoCase(app::GetPathBaseName(app::GetPathFileName(databaseFile)),
                               doc.Location().ProjectName()))
      return;
    const std::string folder = NormalFolder(app::GetPathDirectory(databaseFile));
    const std::string projects = NormalFolder(doc.Settings()->Paths.ProjectDirectory);
    if (folder != NormalFolder(doc.GetZipWorkFolder()) && folder != projects &&
        folder != NormalFolder(app::GetTempFolder())) {
      return;
    }
    std::error_code error;
    fs::remove(databaseFile, error);
  };

  if ((doc.RunSession().MayAskUser() || database.Connection().IsConnected()) && doc.IsDataRead()) {
    if (database.Connection().IsConnected() && CheckDatabaseConnection(doc)) {
      database.Connection().SettleOverridesAtClose();
      database.Connection().Close();
    }
    deleteTemporaryDatabase();
  }

  doc.MainItems().DeleteAllItems();
  doc.HelperItems().DeleteAllItems();
  doc.ScriptLines().Clear();
  doc.SetProjectState(kStateEmpty);

  UnlockProject(doc);

  if (doc.Location().IsZipped()) {
    (void)DeleteProjectWorkFiles(doc); // the closed project's unpacked copy: leftovers only
    if (doc.SaveState().IsDatabaseMovePending()) {
      database.Connection().Close();
      deleteTemporaryDatabase();
    }
    if (doc.RunSession().DebugKeys() && doc.RunSession().MayAskUser() && Exists(databaseFile) &&
        doc.SaveState().IsDatabaseMovePending()) {
      doc.Prompt().Ask({app::ReplaceFirst("Warning - %s still exists", "%s", databaseFile)});
    }
  }
  doc.RemoveWorkFolders();
  doc.Collaboration().ForgetSaveFolder();
  doc.Location().SetTitle({});
}

} // namespace vantrel
