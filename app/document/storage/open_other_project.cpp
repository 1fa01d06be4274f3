// Opening another project for an import: the other project is never loaded as a document.
// Its Project element is read into the caller's records, the two projects are checked to
// fit together, and its database is opened once to prove it can be read. The caller reads
// what it needs and deletes the unpacked temporary files.
#include "app/document/storage/open_other_project.h"

#include <filesystem>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/project_password.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/storage/zipped_project.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

bool IsExtension(const std::string& path, const char* upper) {
  return platform::ToUpperText(app::GetPathExtension(path)) == upper;
}

// Opens the connect string once and closes it again; false when it does not open. Driver
// names of other systems are mapped to the installed driver, as for every database read.
bool ConnectionOpens(const std::string& connect) {
  if (connect.empty()) return false;
  platform::OdbcConnection connection;
  data::OpenDatabaseConnection(connection, connect);
  const bool open = connection.IsOpen();
  if (open) connection.Close();
  return open;
}

// The last unpacked file with the extension "db"; empty when none.
std::string FindUnpackedDatabase(const std::vector<std::string>& files) {
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    if (IsExtension(*file, "DB")) return *file;
  }
  return {};
}

// The SQLite file another project's connect string names, when it lies in that project's
// folder (a relative name is taken there); empty otherwise. A project file from someone
// else must not steer the program to a database elsewhere on the machine or to a server.
std::string DatabaseInProjectFolder(const std::string& name, const std::string& projectPath) {
  if (name.empty()) return {};
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(std::filesystem::u8path(projectPath).parent_path(), error);
  if (error) return {};
  std::filesystem::path file = std::filesystem::u8path(name);
  if (file.is_relative()) file = folder / file;
  file = std::filesystem::weakly_canonical(file, error);
  if (error) return {};
  const std::filesystem::path inside = file.lexically_relative(folder);
  if (inside.empty() || *inside.begin() == "..") return {};
  return file.string();
}

} // namespace

bool ChooseOtherProject(CScriptDoc& doc, std::string& path, std::vector<std::string>& unpackedFiles) {
  if (path.empty()) {
    path = doc.Services().dialogs->ChooseFileToOpen(platform::GetResourceString(platform::kIdsFilterProjects),
                                                    "VTProj", doc.Settings()->Paths.ProjectDirectory);
  }
  if (IsExtension(path, "VTZIP")) {
    std::string unpacked;
    if (!UnpackZippedProject(doc, path, unpacked, unpackedFiles, true, false)) unpacked.clear();
    path = unpacked;
  }
  if (path.empty() || DataSourceTypeFromString(app::GetPathExtension(path)) != kDataSourceVTProj) {
    path.clear();
    return false;
  }
  return true;
}

bool OpenOtherProject(CScriptDoc& doc, const std::string& initialFolder, std::string& path,
                      ProjectSettingsRecord& otherSettings, _inivalex& otherOptions,
                      std::vector<std::string>& unpackedFiles, std::string& sourcePath, bool projectFilter,
                      bool projectFirstFilter, bool hierarchyCheck, bool quietCall) {
  otherSettings.ZELTODBCConnect.clear();
  otherSettings.readerText1.clear(); // the alternate project path the reader may fill
  otherSettings.password.clear();
  std::string filter = platform::GetResourceString(projectFilter        ? platform::kIdsFilterProjects
                                                   : projectFirstFilter ? platform::kIdsFilterProjectsFirst
                                                                        : platform::kIdsFilterDefaultOpen);
  if (!projectFilter && !projectFirstFilter && doc.RunSession().DebugKeys() && !filter.empty()) {
    filter.pop_back();
    filter += "SQLite files(*.db)|*.db||";
  }
  // A message of the checks: the message list for a quiet call, a box otherwise.
  const auto report = [&](std::vector<std::string> lines) {
    if (quietCall) {
      for (std::string& line : lines) doc.AddMessage(std::move(line), -1);
      return;
    }
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
  };

  if (path.empty()) path = doc.Services().dialogs->ChooseFileToOpen(filter, "VTProj", initialFolder);
  if (path.empty()) return false;
  const std::string baseName = app::GetPathBaseName(app::GetPathFileName(path));
  if (IsProjectOpenElsewhere(doc, baseName) ||
      platform::ToUpperText(baseName) == platform::ToUpperText(doc.Location().ProjectName())) {
    report({app::datamsg::FormatText(platform::GetResourceString(platform::kIdsProjectAlreadyOpen),
                                     {baseName})});
    return false;
  }

  const std::string chosenPath = path;
  std::string zippedPath;
  std::string zippedDatabase;
  if (IsExtension(path, "VTZIP")) {
    std::string unpacked;
    if (!UnpackZippedProject(doc, path, unpacked, unpackedFiles, true, false)) return false;
    zippedPath = path;
    sourcePath = zippedPath;
    path = unpacked;
    zippedDatabase = FindUnpackedDatabase(unpackedFiles);
    if (!app::IsExistingFile(zippedDatabase)) return false;
  }

  const int type = DataSourceTypeFromString(app::GetPathExtension(path));
  if (type == kDataSourceVTProj) {
    int depth = -1;
    if (!ReadProjectElement(doc, path, chosenPath, otherOptions, otherSettings, depth)) {
      report({platform::GetResourceString(platform::kIdsDatabaseFileNotFound), "   " + path});
      sourcePath = zippedPath;
      return false;
    }
    if (otherSettings.passwordHash.IsSet() && !otherSettings.passwordAccepted) {
      const auto ask = [&doc](const std::string& label) {
        return doc.Services().dialogs->AskPassword(label);
      };
      if (!app::PromptForProjectPassword(otherSettings.passwordHash, ask, doc.Prompt())) return false;
    }
    otherSettings.passwordAccepted = true;
    // A project written by a later program keeps data this one cannot read.
    if (otherSettings.information.VsnVersion > kSnapshotVersion) {
      report({app::datamsg::FormatText(platform::GetResourceString(platform::kIdsSnapshotTooNew),
                                       {otherSettings.information.Version})});
      sourcePath = zippedPath;
      return false;
    }
    if (hierarchyCheck && depth != doc.MainItems().GetMaxDepth()) {
      report({platform::GetResourceString(platform::kIdsHierarchiesIncompatible)});
      sourcePath = zippedPath;
      return false;
    }
    if (otherOptions.OverrideMode != doc.Options().OverrideMode) {
      report({platform::GetResourceString(platform::kIdsOverrideLogicDiffers)});
      sourcePath = zippedPath;
      return false;
    }
    const std::string& connect = otherSettings.ZELTODBCConnect;
    if (!connect.empty() && connect != "ODBC;") {
      std::string database = zippedDatabase;
      if (database.empty()) {
        database = DatabaseInProjectFolder(data::GetConnectStringValue("Database", connect), path);
        if (database.empty()) {
          report({"The database of the project " + path +
                  " is not opened: only a SQLite file in that project's folder is read."});
          sourcePath = zippedPath;
          return false;
        }
      }
      if (!app::IsExistingFile(database)) return false;
      otherSettings.ZELTODBCConnect =
          data::BuildSqliteConnectString(database, "", doc.RunSession().Settings().Options.UseSQLite);
      if (!ConnectionOpens(otherSettings.ZELTODBCConnect)) return false;
    } else if (!otherSettings.readerText1.empty()) {
      path = otherSettings.readerText1; // an alternate project path the reader found
    }
    sourcePath = zippedPath;
    return true;
  }
  if (type == kDataSourceSQLite || platform::ToUpperText(app::GetPathExtension(path)) == "TEAMDB" ||
      IsExtension(path, "ACCDB")) {
    const std::string connect =
        IsExtension(path, "ACCDB")
            ? data::BuildAccessConnectString(path)
            : data::BuildSqliteConnectString(path, "", doc.RunSession().Settings().Options.UseSQLite);
    if (!ConnectionOpens(connect)) return false;
    otherSettings.databaseFilePath = path;
    if (!IsExtension(path, "ACCDB")) sourcePath = path;
    return true;
  }
  if (type == kDataSourceXls || type == kDataSourceXlsx || type == kDataSourceCsv) sourcePath = path;
  return false;
}

} // namespace vantrel
