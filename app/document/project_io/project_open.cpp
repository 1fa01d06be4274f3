// Opening a project: the checks before the open (another window shows it, the file is
// missing, another process holds its lock, it is read-only), taking the lock, unpacking a
// zipped project into the document's own work folder, the load procedure and what follows
// a successful or a failed open.
#include "app/document/project_io/project_open.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>

#include "app/core/formulas/formula_engine.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/version/product_version.h"
#include "app/data/digest/file_digest.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/state/project_lock_file.h"
#include "app/document/project_io/project_load.h"
#include "app/document/storage/zipped_project.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/peak_memory.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

std::string FormatResource(int id, const std::vector<std::string>& arguments) {
  return app::datamsg::FormatText(platform::GetResourceString(id), arguments);
}

// The program's own name as every main window shows it after the project title.

// The file's own attributes say it may not be written (no write permission for anyone),
// whoever the running user is, or they cannot be read.
bool IsReadOnlyOrUnreadable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return true;
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & writable) == fs::perms::none;
}

} // namespace

static void ReportProjectInUse(CScriptDoc& doc, const std::string& projectPath, const std::string& holder,
                               bool quietReport);

bool CheckProjectFileCanOpen(CScriptDoc& doc, const std::string& path, bool readOnlyIsError,
                             bool quietCheck) {
  const auto box = [&](int id, const std::vector<std::string>& arguments, platform::PromptIcon icon) {
    if (!quietCheck) doc.Prompt().Ask({FormatResource(id, arguments), platform::PromptButtons::Ok, icon});
  };
  const std::string baseName = app::GetPathBaseName(app::GetPathFileName(path));
  if (IsProjectOpenElsewhere(doc, baseName)) {
    box(platform::kIdsProjectAlreadyOpen, {baseName}, platform::PromptIcon::Warning);
    return false;
  }
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) {
    box(platform::kIdsCannotOpenForLoading, {path}, platform::PromptIcon::Error);
    return false;
  }
  // A lock whose holder still runs blocks; a stale one is taken over by the open.
  std::string holder;
  if (IsProjectLockedByOther(path, &holder)) {
    ReportProjectInUse(doc, path, holder, quietCheck);
    return false;
  }
  if (doc.RunSession().MayAskUser() && IsReadOnlyOrUnreadable(path)) {
    box(platform::kIdsProjectFileReadOnly, {path}, platform::PromptIcon::Warning);
    return !readOnlyIsError;
  }
  return true;
}

void ReportProjectInUse(CScriptDoc& doc, const std::string& projectPath, const std::string& holder,
                        bool quietReport) {
  const std::string text = FormatResource(platform::kIdsProjectInUse,
                                          {app::GetPathBaseName(app::GetPathFileName(projectPath)), holder});
  if (doc.RunSession().ListsMessages()) doc.AddMessage(text);
  if (!quietReport) doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
}

bool LockProject(CScriptDoc& doc, const std::string& projectPath) {
  if (doc.Lock().Covers(projectPath)) return true;
  // The work folder is made first, so that the lock names it for whoever takes the lock
  // over after a crash; a refused open leaves none behind.
  const bool newFolder = doc.Location().IsZipped() && doc.WorkFolder().empty();
  if (doc.Location().IsZipped()) doc.GetZipWorkFolder();
  ProjectLock lock;
  switch (lock.Acquire(projectPath,
                       doc.WorkFolder().empty() ? std::string() : doc.WorkFolder().path().string())) {
    case ProjectLock::Result::Refused:
      if (newFolder) doc.WorkFolder().Remove();
      ReportProjectInUse(doc, projectPath, lock.Found().DescribeHolder(), false);
      return false;
    case ProjectLock::Result::TakenOver:
      doc.LogText("Took over the lock that %s left", lock.Found().DescribeHolder());
      doc.KeepStaleWorkFolder(lock.Found().WorkFolder);
      break;
    case ProjectLock::Result::Unavailable:
      doc.LogText("No lock file can be written for %s", projectPath);
      break;
    case ProjectLock::Result::Acquired:
      break;
  }
  doc.Lock() = std::move(lock);
  return true;
}

void UnlockProject(CScriptDoc& doc) { doc.Lock().Release(); }

bool OnOpenDocument(CScriptDoc& doc, const std::string& path) {
  if (!CheckProjectFileCanOpen(doc, path, false, false)) return false;
  doc.Location().SetZipped(platform::ToUpperText(app::GetPathExtension(path)) == "VTZIP");
  if (!LockProject(doc, path)) return false;
  doc.Collaboration().ForgetSaveFolder();
  const auto started = std::chrono::steady_clock::now();
  std::string projectPath = path;
  const std::string givenFolder = app::GetPathDirectory(path);
  bool unpacked = true;
  if (doc.Location().IsZipped()) {
    std::vector<std::string> unpackedFiles;
    unpacked = UnpackZippedProject(doc, path, projectPath, unpackedFiles, true, true);
    if (!unpacked && doc.RunSession().DebugKeys()) {
      doc.Prompt().Ask({"error unzipping, zip temp project path is: " + projectPath});
    }
  }
  doc.StaleWorkFolder().Remove(); // work files of an ended holder that were not recovered
  doc.Location().MoveToFolder(givenFolder);
  doc.SetStatusTextFromResource(platform::kIdsLoadingProject);

  bool loaded = false;
  if (unpacked) {
    if (const auto& panes = doc.Services().panes) panes->ResetComparisonBar();
    loaded = LoadProject(doc, projectPath, doc.Location().ProjectFolder());
    doc.RefreshRowTokens();
    if (doc.Services().frame) doc.Services().frame->RefreshRibbon();
    if (doc.Options().UseProjTitleForOutput != 0) {
      std::error_code error;
      std::filesystem::remove(
          doc.GetOutputFolder() + app::GetPathBaseName(app::GetPathFileName(path)) + ".RDY", error);
    }
  }
  doc.EndProgress();

  if (loaded) {
    // The document now stands for the file it was opened from: a save without a new name
    // (a batch run's) writes back to it.
    doc.Location().SetPathName(path);
    if (doc.ProjectSettings().ProjCollabType != 0) {
      doc.Collaboration().SaveIn(doc.Location().ProjectFolder());
    } else if (doc.RunSession().RemembersProjectFolder()) {
      doc.Location().MoveToFolder(givenFolder);
      std::string& stored = doc.Settings()->Paths.ProjectDirectory;
      if (platform::ToUpperText(stored) != platform::ToUpperText(doc.Location().ProjectFolder()))
        doc.Settings()->UiStateDirty = true;
      stored = doc.Location().ProjectFolder();
    }
    if (doc.Services().projectWindows) doc.Services().projectWindows->AddToRecentFileList(path);
    doc.Statistics().RaisePeakMemoryKb(static_cast<int>(platform::GetPeakMemoryKb()));
    CFormulaEngine::SetNumberCharacters(static_cast<char>(doc.Options().LocaleDecimalChar),
                                        static_cast<char>(doc.Options().DecimalChar),
                                        static_cast<char>(doc.Options().ThousandsChar));
    doc.SaveState().WorkInCurrentSnapshotVersion();
    if (doc.RunSession().ShowsWindows()) {
      if (doc.Services().frame) doc.Services().frame->SelectRibbonCategory(1);
      if (doc.ProjectSettings().dataSources.ChildProjectsChanged() &&
          doc.Prompt().Ask({"One or more child projects have changed.\r\n\r\nWould you like to load them?",
                            platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                            platform::PromptAnswer::No}) == platform::PromptAnswer::Yes) {
        doc.Services().dispatcher->Post({ID_RELOAD_CHILD_PROJECTS});
      }
    }
    // A batch run imports the children written since once it has read the data: before, the
    // parent has neither its items nor its periods to match a child against.
    doc.LogText("Running version %s", GetProductVersionString());
    doc.LogText("Project %s opened successfully", app::GetPathFileName(path));
    std::string digest;
    app::ComputeFileSha1(path, digest);
    doc.LogText("VTZip file Has SHA1 hash value of %s", digest);
  } else {
    UnlockProject(doc);
    doc.RemoveWorkFolders();
    // The project log says why, not only that the open failed.
    for (const MessageEntry& entry : doc.Messages().Entries()) doc.Log(entry.text);
    doc.LogText("Error opening project %s", path);
    if (doc.RunSession().FollowsJobOptions()) {
      // The load's first message is why the run failed.
      const std::vector<MessageEntry> listed = doc.Messages().Entries();
      doc.RunSession().RecordFailure(listed.empty() ? std::string() : listed.front().text);
      if (doc.Options().ShowError != 0) {
        doc.Prompt().Ask({AutomaticRunAbortedText("the project " + path + " could not be opened."),
                          platform::PromptButtons::Ok, platform::PromptIcon::Error});
      }
    } else if (!doc.Services().projectWindows || !doc.Services().projectWindows->GoesOnFromStartPage()) {
      // Without a start page to go on from, a new project takes the failed one's place.
      doc.Services().dispatcher->Post({ID_FILE_NEW});
    }
  }
  doc.Statistics().SetPhaseDays(
      kPhaseOpen,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 86400.0);
  if ((doc.Options().AutoCheckUpdates != 0 || doc.Options().EnableOmahaAutoUpdates != 0) &&
      doc.RunSession().ShowsWindows()) {
    doc.Services().dispatcher->Post({ID_CHECK_FOR_UPDATES});
  }
  return loaded;
}

} // namespace vantrel
