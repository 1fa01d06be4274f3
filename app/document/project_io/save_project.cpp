// Saving a project: the Save and Save As commands, the shared save routine, the framework's
// save step and the questions asked before a save or a close.
//
// With read data a save writes, in this order: the pending item export into the project
// database, the snapshot (.Vsn), the database's pending changes, then the definition file
// (.VTProj). A zipped project writes them into the work folder and packs them afterwards.
// Every file is replaced through a temp file and a rename, so a failed save keeps the
// previous good copy.
#include "app/document/project_io/save_project.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/project_file/stored_connect_string.h"
#include "app/document/project_io/project_open.h"
#include "app/document/storage/snapshot_file.h"
#include "app/document/storage/zipped_project.h"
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
  const std::string base = doc.Options().UserDefTempFolderPath.empty() ? app::GetTempFolder()
                                                                       : doc.Options().UserDefTempFolderPath;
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

static bool DoSave(CScriptDoc& doc, const std::string& path);
static void MoveDatabaseOutOfWorkFolder(CScriptDoc& doc, const std::vector<std::string>& oldWorkFiles);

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

bool CanSendProjectByMail(const CScriptDoc& doc) {
  if (!doc.CanSaveProject() || doc.IsModified() || !doc.Location().IsZipped()) return false;
  // The mail client takes the path in the system's narrow code page: plain ASCII only.
  return std::all_of(doc.Location().PathName().begin(), doc.Location().PathName().end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool ConfirmCompleteForecasts(CScriptDoc& doc) {
  if (AskToCompletePendingForecasts(doc)) return true;
  doc.Prompt().Ask({platform::GetResourceString(platform::kIdsProjectNotSaved)});
  return false;
}

bool SaveModified(CScriptDoc& doc) {
  if (const auto& panes = doc.Services().panes) panes->HideComparisonBar();
  if (!doc.CanSaveProject() || !doc.IsModified()) return true;
  const platform::PromptAnswer answer = AskSaveChangesQuestion(doc);
  if (answer == platform::PromptAnswer::Cancel) return false;
  if (answer == platform::PromptAnswer::Yes) OnFileSave(doc);
  return true;
}

platform::PromptAnswer AskSaveChangesQuestion(CScriptDoc& doc) {
  return doc.Prompt().Ask({Format(platform::kIdsSaveChanges, doc.Location().Title()),
                           platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question,
                           platform::PromptAnswer::No});
}

platform::PromptAnswer AskToSaveChanges(CScriptDoc& doc) {
  const platform::PromptAnswer answer = AskSaveChangesQuestion(doc);
  if (answer == platform::PromptAnswer::No) doc.SetModified(false);
  return answer;
}

bool AskToSaveIfModified(CScriptDoc& doc) {
  if (!doc.CanSaveProject() || !doc.IsModified()) return true;
  const platform::PromptAnswer answer = AskToSaveChanges(doc);
  if (answer == platform::PromptAnswer::Cancel) return false;
  if (answer == platform::PromptAnswer::No) return true;
  bool saved = false;
  if (doc.Location().IsUntitled()) {
    saved = SaveProject(doc, {});
  } else {
    // A zipped project is written as its work definition and packed back into its archive,
    // which stays the document's file until the save moves it there.
    saved = SaveProject(doc, doc.Location().IsZipped()
                                 ? doc.GetZipWorkFolder() + BaseName(doc.Location().PathName()) + ".VTProj"
                                 : doc.Location().PathName());
    if (saved) UnlockProject(doc);
  }
  if (doc.Location().IsZipped()) RemoveWorkDefinitionFromRecentFiles(doc);
  return saved;
}

bool DoSave(CScriptDoc& doc, const std::string& path) {
  if (!OnSaveDocument(doc, path)) return false;
  doc.Location().SetPathName(path);
  doc.Location().SetTitle(BaseName(path));
  return true;
}

void OnFileSave(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return;
  bool saved = false;
  if (!doc.RunSession().MayAskUser() && !doc.Location().IsZipped()) {
    doc.SetModified(false);
    if (doc.RunSession().Stopped() || !LockProject(doc, doc.Location().PathName())) return;
    saved = DoSave(doc, doc.Location().PathName());
  } else if (doc.Location().IsUntitled() && doc.RunSession().MayAskUser()) {
    if (!SaveProject(doc, {})) return;
    if (doc.Location().IsZipped()) RemoveWorkDefinitionFromRecentFiles(doc);
    if (const auto& windows = doc.Services().projectWindows) {
      windows->AddToRecentFileList(doc.Location().PathName());
      windows->RefreshRecentFileList();
    }
    saved = true;
  } else {
    if (!doc.RunSession().MayAskUser()) {
      doc.SetModified(false);
      if (doc.RunSession().Stopped()) return;
    }
    const std::string folder = app::GetPathDirectory(doc.Location().PathName());
    std::string refused;
    if (!app::IsExistingFolder(folder)) {
      refused = folder;
    } else if (Exists(doc.Location().PathName()) && platform::IsReadOnly(doc.Location().PathName())) {
      refused = doc.Location().PathName();
    }
    if (!refused.empty()) {
      const std::string text = Format(platform::kIdsPathReadOnly, refused);
      if (!doc.RunSession().MayAskUser()) {
        doc.AddMessage(text);
        doc.RunSession().RecordFailure(text);
      } else {
        doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
      }
      return;
    }
    if (doc.Location().IsZipped()) {
      saved = SaveProject(doc, doc.GetProjectWorkFolder() + doc.Location().ProjectName() + ".VTProj");
      if (saved) RemoveWorkDefinitionFromRecentFiles(doc);
    } else {
      saved = SaveProject(doc, doc.Location().PathName());
    }
  }
  if (!saved) return;
  doc.Location().SetTitle(BaseName(doc.Location().PathName()));
  doc.SetModified(false);
}

void OnFileSaveAs(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return;
  const bool oldMovePending = doc.SaveState().IsDatabaseMovePending();
  doc.SaveState().SetDatabaseMovePending(true); // the save takes the database along to the new name
  const std::string oldPathName = doc.Location().PathName();
  const std::string oldTitle = doc.Location().Title();
  const std::vector<std::string> oldWorkFiles =
      doc.Location().IsZipped() ? ListProjectFiles(doc, true, true) : std::vector<std::string>{};

  const std::string& saveAs = doc.Options().BatchJob.SaveAs;
  if (doc.RunSession().FollowsJobOptions() && !saveAs.empty()) {
    const std::string name = CommandLineFileName(saveAs);
    std::string target = app::GetPathDirectory(doc.Location().PathName()) + name;
    if (platform::ToUpperText(name).find("VTZIP") == std::string::npos) target += ".VTZip";
    // An existing target is replaced by the save's final rename; it must be replaceable,
    // but it is not deleted first, so a failed save leaves it whole.
    const bool replaceable = !Exists(target) || !platform::IsReadOnly(target);
    if (name.empty() || (!platform::EqualsNoCase(target, oldPathName) && !replaceable)) {
      doc.AddMessage(
          app::ReplaceFirst("Error - unable to /SAVEAS %s. Is the file path available?", "%s", target));
      doc.SaveState().SetDatabaseMovePending(oldMovePending);
      return;
    }
    doc.Location().NameProject(BaseName(name));
    // A save that failed leaves the project modified, as the plain save does.
    if (!SaveProject(doc, target)) {
      doc.SaveState().SetDatabaseMovePending(oldMovePending);
      return;
    }
  } else if (!SaveProject(doc, {})) {
    doc.SaveState().SetDatabaseMovePending(oldMovePending);
    return;
  }
  doc.Location().MarkNamed();
  doc.SetModified(false);
  doc.Location().SetTitle(BaseName(doc.Location().PathName()));
  if (doc.Location().IsZipped()) {
    doc.Location().SetPathName(app::GetPathDirectory(doc.Location().PathName()) +
                               BaseName(doc.Location().PathName()) + ".VTZip");
    RemoveWorkDefinitionFromRecentFiles(doc);
    // The old title's work files are leftovers only: the saved project no longer names them.
    if (!platform::EqualsNoCase(doc.Location().Title(), oldTitle))
      (void)DeleteFilesInWorkFolder(doc, oldWorkFiles, true);
    if (Exists(doc.Location().PathName()) && doc.Services().projectWindows)
      doc.Services().projectWindows->AddToRecentFileList(doc.Location().PathName());
    if (doc.Services().projectWindows) doc.Services().projectWindows->RefreshRecentFileList();
  }
}

bool SaveProject(CScriptDoc& doc, const std::string& requestedPath) {
  if (!ConfirmCompleteForecasts(doc)) return false;
  if (const auto& panes = doc.Services().panes) panes->HideComparisonBar();
  platform::UserPrompt& prompt = doc.Prompt();
  if (doc.OverrideEditing().HasUncommittedEdits()) {
    if (prompt.Ask({platform::GetResourceString(platform::kIdsCommitOverrides),
                    platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                    platform::PromptAnswer::Yes}) != platform::PromptAnswer::Yes) {
      prompt.Ask({platform::GetResourceString(platform::kIdsProjectNotSaved)});
      return false;
    }
    doc.Dispatcher().Send({ID_DATA_RECALCULATE});
  }

  const bool wasZipped = doc.Location().IsZipped();
  const std::vector<std::string> oldWorkFiles =
      doc.Location().IsZipped() ? ListProjectFiles(doc, false, true) : std::vector<std::string>{};
  std::string rememberedPath = doc.Location().PathName();
  std::string path = requestedPath;
  if (path.empty() && !doc.RunSession().MayAskUser()) {
    // Nobody to ask: the project is saved where it is.
    if (doc.Location().PathName().empty()) return false;
    path = doc.Location().IsZipped()
               ? doc.GetZipWorkFolder() + BaseName(doc.Location().PathName()) + ".VTProj"
               : doc.Location().PathName();
  }
  bool newZipped = doc.Location().IsZipped();
  const bool collaboration = doc.IsCollaborationProject();
  const bool asked = path.empty();
  CAppSettings& appSettings = *doc.Settings();

  if (asked) {
    int filterId =
        doc.Location().IsZipped() ? platform::kIdsFilterZippedFirst : platform::kIdsFilterPlainFirst;
    if (platform::GetResourceString(filterId).empty()) filterId = platform::kIdsFilterPlainOnly;
    Dialogs::SaveFileRequest request{
        platform::GetResourceString(filterId), doc.Location().IsZipped() ? "VTZip" : "VTProj",
        doc.Location().Title(),
        collaboration ? doc.Options().ProjCollabDirectory : appSettings.Paths.ProjectDirectory};
    const auto chosen = doc.Services().dialogs->AskSaveFileName(request);
    if (!chosen || chosen->empty()) return false;
    path = *chosen;
    rememberedPath = *chosen;
    if (collaboration) doc.Location().SetPathName(*chosen);
    if (IsProjectOpenElsewhere(doc, BaseName(*chosen))) {
      prompt.Ask({Format(platform::kIdsProjectAlreadyOpen, BaseName(*chosen))});
      return false;
    }
    const std::string folder = app::GetPathDirectory(*chosen);
    if (collaboration) {
      doc.Collaboration().SaveIn(folder);
    } else {
      doc.Collaboration().ForgetSaveFolder();
    }
    newZipped = platform::EqualsNoCase(app::GetPathExtension(*chosen), "VTZip");
    doc.Location().MoveToFolder(folder);
    if (!collaboration) appSettings.Paths.ProjectDirectory = folder;
    doc.Location().SetZipped(newZipped);
    if (doc.Location().IsZipped()) path = doc.GetZipWorkFolder() + BaseName(*chosen) + ".VTProj";
  } else if (doc.RunSession().FollowsJobOptions() && !doc.Options().BatchJob.SaveAs.empty() &&
             (doc.Location().IsZipped() || platform::EqualsNoCase(app::GetPathExtension(path), "VTZip"))) {
    // A /SAVEAS target is always an archive, also for a project opened as a plain file.
    newZipped = true;
    doc.Location().SetZipped(true);
    path = doc.GetZipWorkFolder() + BaseName(path) + ".VTProj";
  }
  if (asked && !doc.Location().IsUntitled()) {
    doc.Location().NameProject(BaseName(path));
    if (doc.GetProjectState() >= kStateForecastMade)
      doc.Database().Exports().SetPending(PendingExport::Overrides);
  }

  // The project file the save writes: a zipped project's archive, else the definition. It
  // must not be a project that another process has open; the document holds its lock.
  std::string target = path;
  if (newZipped) {
    // A save of a project that has a file goes back to that file's folder (a /SAVEAS name
    // too); the settings' projects folder names where the user last opened or saved a
    // project, which another document (a child being updated) may have moved meanwhile.
    std::string folder = collaboration                       ? doc.Collaboration().SaveFolder()
                         : !asked && !rememberedPath.empty() ? app::GetPathDirectory(rememberedPath)
                                                             : appSettings.Paths.ProjectDirectory;
    target = collaboration && folder.empty()
                 ? rememberedPath
                 : app::EnsureTrailingBackslash(folder) + BaseName(path) + ".VTZip";
  }
  if (!LockProject(doc, target)) return false;
  if (doc.RunSession().FollowsJobOptions() && newZipped && !BatchWorkFolderUsable(doc)) return false;

  const auto started = Clock::now();
  bool result = DoSave(doc, path);
  if (result) {
    doc.Location().MarkNamed();
    doc.Location().SetZipped(newZipped);
    if (doc.Location().IsZipped()) {
      doc.Location().SetPathName(target);
      result = PackZippedProject(doc, target);
    } else if (wasZipped) {
      MoveDatabaseOutOfWorkFolder(doc, oldWorkFiles);
    }
  }
  if (const auto& views = doc.Services().views; views && doc.IsDataRead()) {
    for (int hint : kSaveHints) views->UpdateView(-1, hint);
  }
  const long long elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  if (doc.RunSession().ShowsWindows()) {
    if (elapsed > kAsteriskAfterMs && doc.Services().frame) doc.Services().frame->PlayAsteriskSound();
    if (doc.RunSession().DebugKeys() && elapsed > kReportSaveTimeAfterMs) {
      prompt.Ask({"Project saved in " + std::to_string(elapsed / 1000) + " sec"});
    }
  }
  if (const auto& bar = doc.Services().statusBar) bar->ShowNavigatorSelectionStatus();
  return result;
}

// A zipped project saved as a plain .VTProj: its database leaves the work folder for the
// projects folder, the definition file just written is pointed at it, and the old work
// files go.
void MoveDatabaseOutOfWorkFolder(CScriptDoc& doc, const std::vector<std::string>& oldWorkFiles) {
  ProjectDatabase& database = doc.Database();
  database.Connection().Close();
  const std::string connect = doc.ProjectSettings().ZELTODBCConnect;
  const bool access =
      database.Connection().DbmsKind() == kDbmsAccess || !data::GetAccessDbFile(connect).empty();
  const std::string oldFile = access ? data::GetAccessDbFile(connect) : data::GetSqliteDbFile(connect);
  std::string folder = doc.Settings()->Paths.ProjectDirectory;
  const std::string newFile =
      app::EnsureTrailingBackslash(folder) + BaseName(doc.Location().PathName()) + (access ? ".ZELT" : ".db");
  std::error_code error;
  const bool same = platform::EqualsNoCase(oldFile, newFile) || fs::equivalent(oldFile, newFile, error);
  if (!oldFile.empty() && !same && platform::CopyFileReplacing(oldFile, newFile) != 0) {
    doc.Prompt().Ask({Format(platform::kIdsFileCannotBeCreated, newFile), platform::PromptButtons::Ok,
                      platform::PromptIcon::Error});
    database.Connection().OpenAndUpgrade(connect);
    return; // the work files stay: they hold the only copy of the database
  }
  const std::string password = data::GetConnectStringValue(access ? "PWD" : "Password", connect);
  const std::string rebuilt = access ? data::BuildAccessConnectString(newFile)
                                     : data::BuildSqliteConnectString(
                                           newFile, password, doc.RunSession().Settings().Options.UseSQLite);
  if (rebuilt.empty() || oldFile.empty()) {
    database.Connection().OpenAndUpgrade(connect);
    return; // no connect string for the copy: the project stays on its work database
  }
  doc.ProjectSettings().ZELTODBCConnect = rebuilt;
  database.Connection().OpenAndUpgrade(doc.ProjectSettings().ZELTODBCConnect);

  pugi::xml_document xml;
  if (platform::xml::ParseText(xml, ReadUtf16TextFile(doc.Location().PathName()))) {
    pugi::xml_node project = platform::xml::FindChild(xml, "Project");
    const auto setAttribute = [](pugi::xml_node node, const char* name, const std::string& value) {
      pugi::xml_attribute attribute = platform::xml::FindAttribute(node, name);
      if (!attribute) attribute = node.append_attribute(name);
      attribute.set_value(value.c_str());
    };
    if (pugi::xml_node system = platform::xml::FindChild(project, "System")) {
      setAttribute(system, "ZELTODBCConnect",
                   project_file::StoredConnectString(doc.ProjectSettings().ZELTODBCConnect,
                                                     doc.Location().PathName()));
    }
    if (pugi::xml_node archive = platform::xml::FindChild(project, "ZELTArchive")) {
      setAttribute(archive, "RelativePath", app::MakeRelativePath(newFile, doc.Location().PathName()));
    }
    platform::xml::SaveFile(xml, doc.Location().PathName(), platform::xml::FileEncoding::Utf16Le);
  }
  (void)DeleteFilesInWorkFolder(doc, oldWorkFiles, true); // leftovers only, as above
}

bool WriteSnapshotFile(CScriptDoc& doc, const std::string& folder, const std::string& baseName, bool report) {
  std::string path = folder;
  if (!path.empty()) app::EnsureTrailingBackslash(path);
  path += baseName + ".Vsn";
  std::string error;
  if (WriteSnapshotFile(doc, path, error)) {
    doc.Location().TakeSnapshotAt(path);
    doc.SetModified(false);
    return true;
  }
  if (report) doc.ReportFileNotCreated(path, error);
  return false;
}

bool OnSaveDocument(CScriptDoc& doc, const std::string& path) {
  const auto started = Clock::now();
  if (IsProjectOpenElsewhere(doc, BaseName(path))) {
    doc.Prompt().Ask({Format(platform::kIdsProjectAlreadyOpen, BaseName(path))});
    return false;
  }
  if (!app::CheckPathLength(path, doc.Prompt())) return false;
  doc.Location().NameProject(BaseName(path));
  if (doc.Location().ProjectFolder().empty()) doc.Location().MoveToFolder(app::GetPathDirectory(path));

  bool exported = true;
  if (doc.IsDataRead()) {
    ProjectDatabase& database = doc.Database();
    // Without a connected database there is nothing to export; with one, every step must
    // succeed, or the definition file is not written and the last save stays the project.
    const bool connected = database.Connection().IsConnected();
    // The export steps share one commit of the database; each still stands or falls alone,
    // so a failed save leaves the rows it left with a commit per step.
    const bool grouped = connected && database.Connection().BeginCommitGroup();
    if (database.Exports().IsPending(PendingExport::Items)) {
      const int periodIndex =
          doc.Calendar().periodsPerYear * doc.Calendar().lastYear + doc.Calendar().lastPeriod;
      constexpr const char* kStepText = "Export items from OnSaveDocument(...)";
      // The export record must stand before the items are written under it: a record the
      // database refused or did not commit fails the save. The record commits itself; a
      // transaction still open around it is the save's to commit.
      if (!database.Exports().AddExport(periodIndex, kStepText) ||
          (database.Connection().InTransaction() && !database.Connection().CommitTransaction())) {
        doc.AddMessage(
            "Error - the project database refused the export record of this save; the items were not "
            "written.");
        exported = false;
      } else if (database.Exports().CurrentExportId() > 0) {
        doc.SaveState().RecordSavedExport(database.Exports().CurrentExportId());
        ExportArguments arguments;
        arguments.stepNumber = periodIndex;
        exported = project_file::RunExportStep(doc, database, kStepText, [&] {
          return database.Exports().Export(PendingExport::Items, arguments);
        });
        if (exported) database.Exports().ClearPending(PendingExport::Items);
      }
    }
    // A snapshot that cannot be written is reported there and stops a batch run; the
    // definition is written all the same.
    (void)WriteSnapshotFile(doc, app::GetPathDirectory(path), doc.Location().ProjectName(), true);
    exported = (SaveToArchive(doc, false) || !connected) && exported;
    if (grouped && !database.Connection().EndCommitGroup()) {
      doc.AddMessage("Error - the project database's changes of this save could not be committed.");
      exported = false;
    }
    database.Exports().SetPending(PendingExport::ProjectInformation);
  }

  const bool result = exported && WriteProjectDefinition(doc, path, false);
  if (!result) doc.ReportProjectNotSaved();
  if (result) {
    doc.SaveState().MarkSaved();
    std::string recent = path;
    if (doc.Location().IsZipped()) {
      std::string folder = doc.IsCollaborationProject() ? app::GetPathDirectory(doc.Location().PathName())
                                                        : doc.Settings()->Paths.ProjectDirectory;
      const std::string archive = app::EnsureTrailingBackslash(folder) + BaseName(path) + ".VTZip";
      recent = Exists(archive) ? archive : std::string();
    }
    if (!recent.empty() && doc.Services().projectWindows)
      doc.Services().projectWindows->AddToRecentFileList(recent);
    if (doc.Services().projectWindows) doc.Services().projectWindows->RefreshRecentFileList();
  }
  doc.Statistics().SetPhaseDays(kPhaseSave,
                                std::chrono::duration<double>(Clock::now() - started).count() / 86400.0);
  return result;
}

} // namespace vantrel
