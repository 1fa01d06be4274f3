// Saving a project: the Save and Save As commands, the shared save routine, the framework's
// save step and the questions asked before a save or a close.
//
// With read data a save writes, in this order: the pending item export into the project
// database, the snapshot (.Vsn), the database's pending changes, then the definition file
// (.VTProj). A zipped project writes them into the work folder and packs them afterwards.
// Every file is replaced through a temp file and a rename, so a failed save keeps the
// previous good copy.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <system_error>

#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/stored_connect_string.h"
#include "platform/files/file_replace.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"
#include "platform/xml/xml_document.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long long kAsteriskAfterMs = 30999;
constexpr long long kReportSaveTimeAfterMs = 10999;
// The update hints the views get after a save of a project with data, in this order.
constexpr int kSaveHints[] = {5, 15, 16, 17, 18, 11};

std::string Format(int stringId, const std::string& value) {
  return app::ReplaceFirst(platform::GetResourceString(stringId), "%s", value);
}

std::string BaseName(const std::string& path) { return app::GetPathBaseName(app::GetPathFileName(path)); }

bool Exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

// A file name from the command line: only its last component, without characters a file
// name cannot hold, so a /SAVEAS value never leads the project out of its folder.
std::string CommandLineFileName(const std::string& value) {
  std::string name = app::GetPathFileName(value);
  app::ReplaceInvalidFileNameChars(name);
  if (name == "." || name == "..") name.clear();
  return name;
}

// Whether a zipped project has the work folder its files are written into before they are
// packed; when not, the batch run fails with the temp folder and the system's cause named.
bool BatchWorkFolderUsable(CScriptDoc& doc) {
  if (!doc.GetZipWorkFolder().empty()) return true;
  const std::string base =
      doc.options.UserDefTempFolderPath.empty() ? app::GetTempFolder() : doc.options.UserDefTempFolderPath;
  std::error_code error;
  const fs::file_status status = fs::status(base, error);
  std::string cause = error ? error.message() : "";
  if (!error && !fs::is_directory(status)) cause = std::make_error_code(std::errc::not_a_directory).message();
  if (cause.empty()) cause = "the folder cannot be made there or is not private to this user";
  doc.AddMessage("Error - the project cannot be saved: its work folder cannot be made in " + base + " (" +
                 cause + ").");
  doc.RunSession().RecordFailure();
  return false;
}

} // namespace

std::string ReadUtf16TextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE) {
    return bytes;
  }
  std::u16string text;
  for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                            static_cast<unsigned char>(bytes[at + 1]) << 8);
    if (unit != u'\n' && unit != u'\r') text.push_back(unit);
  }
  return platform::Utf16ToUtf8Lenient(text);
}

bool CScriptDoc::CanSendProjectByMail() const {
  if (!CanSaveProject() || modified || !zipped) return false;
  // The mail client takes the path in the system's narrow code page: plain ASCII only.
  return std::all_of(pathName.begin(), pathName.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool CScriptDoc::ConfirmCompleteForecasts() {
  if (AskToCompletePendingForecasts()) return true;
  Prompt().Ask({platform::GetResourceString(platform::kIdsProjectNotSaved)});
  return false;
}

bool CScriptDoc::SaveModified() {
  Services().frame->HideComparisonBar();
  if (!CanSaveProject() || !modified) return true;
  const platform::PromptAnswer answer =
      Prompt().Ask({Format(platform::kIdsSaveChanges, title), platform::PromptButtons::YesNoCancel,
                    platform::PromptIcon::Question, platform::PromptAnswer::No});
  if (answer == platform::PromptAnswer::Cancel) return false;
  if (answer == platform::PromptAnswer::Yes) OnFileSave();
  return true;
}

bool CScriptDoc::AskToSaveIfModified() {
  if (!CanSaveProject() || !modified) return true;
  const platform::PromptAnswer answer =
      Prompt().Ask({Format(platform::kIdsSaveChanges, title), platform::PromptButtons::YesNoCancel,
                    platform::PromptIcon::Question, platform::PromptAnswer::No});
  if (answer == platform::PromptAnswer::Cancel) return false;
  if (answer == platform::PromptAnswer::No) {
    modified = false;
    return true;
  }
  bool saved = false;
  if (untitled != 0) {
    saved = SaveProject({});
  } else {
    if (zipped) pathName = GetZipWorkFolder() + BaseName(pathName) + ".VTProj";
    saved = SaveProject(pathName);
    if (saved) UnlockProject();
  }
  if (zipped) RemoveWorkDefinitionFromRecentFiles();
  return saved;
}

bool CScriptDoc::DoSave(const std::string& path) {
  if (!OnSaveDocument(path)) return false;
  pathName = path;
  title = BaseName(path);
  return true;
}

void CScriptDoc::OnFileSave() {
  if (!CheckDatabaseConnection()) return;
  bool saved = false;
  if (!RunSession().MayAskUser() && !zipped) {
    modified = false;
    if (RunSession().Stopped() || !LockProject(pathName)) return;
    saved = DoSave(pathName);
  } else if (untitled != 0 && RunSession().MayAskUser()) {
    if (!SaveProject({})) return;
    if (zipped) RemoveWorkDefinitionFromRecentFiles();
    Services().frame->AddToRecentFileList(pathName);
    Services().frame->RefreshRecentFileList();
    saved = true;
  } else {
    if (!RunSession().MayAskUser()) {
      modified = false;
      if (RunSession().Stopped()) return;
    }
    const std::string folder = app::GetPathDirectory(pathName);
    std::string refused;
    if (!IsFolder(folder)) {
      refused = folder;
    } else if (Exists(pathName) && platform::IsReadOnly(pathName)) {
      refused = pathName;
    }
    if (!refused.empty()) {
      const std::string text = Format(platform::kIdsPathReadOnly, refused);
      if (!RunSession().MayAskUser()) {
        AddMessage(text);
        RunSession().RecordFailure(text);
      } else {
        Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
      }
      return;
    }
    if (zipped) {
      saved = SaveProject(GetProjectWorkFolder() + projectName + ".VTProj");
      if (saved) RemoveWorkDefinitionFromRecentFiles();
    } else {
      saved = SaveProject(pathName);
    }
  }
  if (!saved) return;
  title = BaseName(pathName);
  modified = false;
}

void CScriptDoc::OnFileSaveAs() {
  if (!CheckDatabaseConnection()) return;
  const bool oldMovePending = databaseMovePending;
  databaseMovePending = true; // the save takes the database along to the new name
  const std::string oldPathName = pathName;
  const std::string oldTitle = title;
  const std::vector<std::string> oldWorkFiles =
      zipped ? ListProjectFiles(true, true) : std::vector<std::string>{};

  const std::string& saveAs = options.BatchJob.SaveAs;
  if (RunSession().FollowsJobOptions() && !saveAs.empty()) {
    const std::string name = CommandLineFileName(saveAs);
    std::string target = app::GetPathDirectory(pathName) + name;
    if (platform::ToUpperText(name).find("VTZIP") == std::string::npos) target += ".VTZip";
    // An existing target is replaced by the save's final rename; it must be replaceable,
    // but it is not deleted first, so a failed save leaves it whole.
    const bool replaceable = !Exists(target) || !platform::IsReadOnly(target);
    if (name.empty() || (!platform::EqualsNoCase(target, oldPathName) && !replaceable)) {
      AddMessage(
          app::ReplaceFirst("Error - unable to /SAVEAS %s. Is the file path available?", "%s", target));
      databaseMovePending = oldMovePending;
      return;
    }
    projectName = BaseName(name);
    SaveProject(target);
  } else if (!SaveProject({})) {
    databaseMovePending = oldMovePending;
    return;
  }
  untitled = 0;
  modified = false;
  title = BaseName(pathName);
  if (zipped) {
    pathName = app::GetPathDirectory(pathName) + BaseName(pathName) + ".VTZip";
    RemoveWorkDefinitionFromRecentFiles();
    if (!platform::EqualsNoCase(title, oldTitle)) DeleteFilesInWorkFolder(oldWorkFiles, true);
    if (Exists(pathName)) Services().frame->AddToRecentFileList(pathName);
    Services().frame->RefreshRecentFileList();
  }
}

bool CScriptDoc::SaveProject(const std::string& requestedPath) {
  if (!ConfirmCompleteForecasts()) return false;
  Services().frame->HideComparisonBar();
  platform::UserPrompt& prompt = Prompt();
  if (uncommittedOverrides) {
    if (prompt.Ask({platform::GetResourceString(platform::kIdsCommitOverrides),
                    platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                    platform::PromptAnswer::Yes}) != platform::PromptAnswer::Yes) {
      prompt.Ask({platform::GetResourceString(platform::kIdsProjectNotSaved)});
      return false;
    }
    Dispatcher().Send({ID_DATA_RECALCULATE});
  }

  const bool wasZipped = zipped;
  const std::vector<std::string> oldWorkFiles =
      zipped ? ListProjectFiles(false, true) : std::vector<std::string>{};
  std::string rememberedPath = pathName;
  std::string path = requestedPath;
  if (path.empty() && !RunSession().MayAskUser()) {
    // Nobody to ask: the project is saved where it is.
    if (pathName.empty()) return false;
    path = zipped ? GetZipWorkFolder() + BaseName(pathName) + ".VTProj" : pathName;
  }
  bool newZipped = zipped;
  const bool collaboration = IsCollaborationProject();
  const bool asked = path.empty();
  CAppSettings& appSettings = settings ? *settings : GetAppSettings();

  if (asked) {
    int filterId = zipped ? platform::kIdsFilterZippedFirst : platform::kIdsFilterPlainFirst;
    if (platform::GetResourceString(filterId).empty()) filterId = platform::kIdsFilterPlainOnly;
    Dialogs::SaveFileRequest request{
        platform::GetResourceString(filterId), zipped ? "VTZip" : "VTProj", title,
        collaboration ? options.ProjCollabDirectory : appSettings.Paths.ProjectDirectory};
    const auto chosen = Services().dialogs->AskSaveFileName(request);
    if (!chosen || chosen->empty()) return false;
    path = *chosen;
    rememberedPath = *chosen;
    if (collaboration) pathName = *chosen;
    if (IsProjectOpenElsewhere(BaseName(*chosen))) {
      prompt.Ask({Format(platform::kIdsProjectAlreadyOpen, BaseName(*chosen))});
      return false;
    }
    const std::string folder = app::GetPathDirectory(*chosen);
    if (collaboration) {
      projectFolder = collabSaveFolder = folder;
    } else {
      collabSaveFolder.clear();
    }
    newZipped = platform::EqualsNoCase(app::GetPathExtension(*chosen), "VTZip");
    projectFolder = folder;
    if (!collaboration) appSettings.Paths.ProjectDirectory = folder;
    zipped = newZipped;
    if (zipped) path = GetZipWorkFolder() + BaseName(*chosen) + ".VTProj";
  } else if (RunSession().FollowsJobOptions() && !options.BatchJob.SaveAs.empty() &&
             (zipped || platform::EqualsNoCase(app::GetPathExtension(path), "VTZip"))) {
    // A /SAVEAS target is always an archive, also for a project opened as a plain file.
    zipped = newZipped = true;
    path = GetZipWorkFolder() + BaseName(path) + ".VTProj";
  }
  if (asked && untitled == 0) {
    projectName = BaseName(path);
    if (GetProjectState() >= kStateForecastMade) Database().SetPending(PendingExport::Overrides);
  }

  // The project file the save writes: a zipped project's archive, else the definition. It
  // must not be a project that another process has open; the document holds its lock.
  std::string target = path;
  if (newZipped) {
    std::string folder = collaboration ? collabSaveFolder : appSettings.Paths.ProjectDirectory;
    target = collaboration && folder.empty()
                 ? rememberedPath
                 : app::EnsureTrailingBackslash(folder) + BaseName(path) + ".VTZip";
  }
  if (!LockProject(target)) return false;
  if (RunSession().FollowsJobOptions() && newZipped && !BatchWorkFolderUsable(*this)) return false;

  const auto started = Clock::now();
  bool result = DoSave(path);
  if (result) {
    untitled = 0;
    zipped = newZipped;
    if (zipped) {
      pathName = target;
      result = PackZippedProject(target);
    } else if (wasZipped) {
      MoveDatabaseOutOfWorkFolder(oldWorkFiles);
    }
  }
  if (IsDataRead()) {
    for (int hint : kSaveHints) Services().frame->UpdateView(-1, hint);
  }
  const long long elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  if (RunSession().ShowsWindows()) {
    if (elapsed > kAsteriskAfterMs) Services().frame->PlayAsteriskSound();
    if (DebugKeysEnabled() && elapsed > kReportSaveTimeAfterMs) {
      prompt.Ask({"Project saved in " + std::to_string(elapsed / 1000) + " sec"});
    }
  }
  Services().frame->ShowNavigatorSelectionStatus();
  return result;
}

// A zipped project saved as a plain .VTProj: its database leaves the work folder for the
// projects folder, the definition file just written is pointed at it, and the old work
// files go.
void CScriptDoc::MoveDatabaseOutOfWorkFolder(const std::vector<std::string>& oldWorkFiles) {
  ProjectDatabase& database = Database();
  database.Close();
  const std::string connect = projectSettings.ZELTODBCConnect;
  const bool access = database.DbmsKind() == kDbmsAccess || !data::GetAccessDbFile(connect).empty();
  const std::string oldFile = access ? data::GetAccessDbFile(connect) : data::GetSqliteDbFile(connect);
  std::string folder = settings ? settings->Paths.ProjectDirectory : GetAppSettings().Paths.ProjectDirectory;
  const std::string newFile =
      app::EnsureTrailingBackslash(folder) + BaseName(pathName) + (access ? ".ZELT" : ".db");
  std::error_code error;
  const bool same = platform::EqualsNoCase(oldFile, newFile) || fs::equivalent(oldFile, newFile, error);
  if (!oldFile.empty() && !same && platform::CopyFileReplacing(oldFile, newFile) != 0) {
    Prompt().Ask({Format(platform::kIdsFileCannotBeCreated, newFile), platform::PromptButtons::Ok,
                  platform::PromptIcon::Error});
    database.OpenAndUpgrade(connect);
    return; // the work files stay: they hold the only copy of the database
  }
  const std::string password = data::GetConnectStringValue(access ? "PWD" : "Password", connect);
  const std::string rebuilt =
      access ? data::BuildAccessConnectString(newFile) : data::BuildSqliteConnectString(newFile, password);
  if (rebuilt.empty() || oldFile.empty()) {
    database.OpenAndUpgrade(connect);
    return; // no connect string for the copy: the project stays on its work database
  }
  projectSettings.ZELTODBCConnect = rebuilt;
  database.OpenAndUpgrade(projectSettings.ZELTODBCConnect);

  pugi::xml_document xml;
  if (platform::xml::ParseText(xml, ReadUtf16TextFile(pathName))) {
    pugi::xml_node project = platform::xml::FindChild(xml, "Project");
    const auto setAttribute = [](pugi::xml_node node, const char* name, const std::string& value) {
      pugi::xml_attribute attribute = platform::xml::FindAttribute(node, name);
      if (!attribute) attribute = node.append_attribute(name);
      attribute.set_value(value.c_str());
    };
    if (pugi::xml_node system = platform::xml::FindChild(project, "System")) {
      setAttribute(system, "ZELTODBCConnect",
                   project_file::StoredConnectString(projectSettings.ZELTODBCConnect, pathName));
    }
    if (pugi::xml_node archive = platform::xml::FindChild(project, "ZELTArchive")) {
      setAttribute(archive, "RelativePath", app::MakeRelativePath(newFile, pathName));
    }
    platform::xml::SaveFile(xml, pathName, platform::xml::FileEncoding::Utf16Le);
  }
  DeleteFilesInWorkFolder(oldWorkFiles, true);
}

bool CScriptDoc::WriteSnapshotFile(const std::string& folder, const std::string& baseName, bool report) {
  std::string path = folder;
  if (!path.empty()) app::EnsureTrailingBackslash(path);
  path += baseName + ".Vsn";
  std::string error;
  if (WriteSnapshotFile(path, error)) {
    snapshotPath = path;
    modified = false;
    return true;
  }
  if (report) ReportFileNotCreated(path, error);
  return false;
}

bool CScriptDoc::OnSaveDocument(const std::string& path) {
  const auto started = Clock::now();
  if (IsProjectOpenElsewhere(BaseName(path))) {
    Prompt().Ask({Format(platform::kIdsProjectAlreadyOpen, BaseName(path))});
    return false;
  }
  if (!app::CheckPathLength(path, Prompt())) return false;
  projectName = BaseName(path);
  if (projectFolder.empty()) projectFolder = app::GetPathDirectory(path);

  bool exported = true;
  if (IsDataRead()) {
    ProjectDatabase& database = Database();
    // Without a connected database there is nothing to export; with one, every step must
    // succeed, or the definition file is not written and the last save stays the project.
    const bool connected = database.IsConnected();
    if (database.IsPending(PendingExport::Items)) {
      const int periodIndex = calendar.periodsPerYear * calendar.lastYear + calendar.lastPeriod;
      constexpr const char* kStepText = "Export items from OnSaveDocument(...)";
      database.AddExport(periodIndex, kStepText);
      database.CommitTransaction();
      if (database.CurrentExportId() > 0) {
        LastSavedExportId = database.CurrentExportId();
        ExportArguments arguments;
        arguments.stepNumber = periodIndex;
        exported = project_file::RunExportStep(
            *this, database, kStepText, [&] { return database.Export(PendingExport::Items, arguments); });
        if (exported) database.ClearPending(PendingExport::Items);
      }
    }
    WriteSnapshotFile(app::GetPathDirectory(path), projectName, true);
    exported = (SaveToArchive(false) || !connected) && exported;
    database.SetPending(PendingExport::ProjectInformation);
  }

  const bool result = exported && WriteProjectDefinition(path, false);
  if (!result) ReportProjectNotSaved();
  if (result) {
    savedOnce = true;
    std::string recent = path;
    if (zipped) {
      std::string folder = IsCollaborationProject() ? app::GetPathDirectory(pathName)
                                                    : (settings ? settings->Paths.ProjectDirectory
                                                                : GetAppSettings().Paths.ProjectDirectory);
      const std::string archive = app::EnsureTrailingBackslash(folder) + BaseName(path) + ".VTZip";
      recent = Exists(archive) ? archive : std::string();
    }
    if (!recent.empty()) Services().frame->AddToRecentFileList(recent);
    Services().frame->RefreshRecentFileList();
  }
  saveDurationMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  return result;
}

} // namespace vantrel
