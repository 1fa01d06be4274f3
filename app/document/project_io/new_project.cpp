// A new, empty project: the names of a new document, the batch input source of a run that
// makes its project from the command line, the rows of previous origins and the old batch
// log of the same job.
#include <filesystem>
#include <random>
#include <system_error>

#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/process_values.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

std::string ReplaceFirst(std::string text, std::string_view placeholder, std::string_view value) {
  if (const auto at = text.find(placeholder); at != std::string::npos) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

// A command-line value that names a project: only its file name counts, without folder,
// extension or characters a file name cannot hold, so the project lands in the projects
// folder whatever the value says.
std::string ProjectNameFromCommandLine(std::string_view value) {
  std::string name = app::GetPathBaseName(app::GetPathFileName(value));
  app::ReplaceInvalidFileNameChars(name);
  return name;
}

// A folder and a file name from the command line joined into one normal path: separators
// of either kind, "." and ".." steps resolved textually.
std::string JoinCommandLinePath(std::string folder, std::string_view file) {
  std::string joined = app::EnsureTrailingBackslash(folder) + std::string(file);
  for (char& c : joined) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(joined).lexically_normal().string();
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

void CScriptDoc::ApplyNewProjectNames() {
  const int number = NextNewDocumentNumber();
  projectName = ReplaceFirst(platform::GetResourceString(platform::kIdsNewProjectName), "%02d",
                             (number < 10 ? "0" : "") + std::to_string(number));
  projectFolder = settings->Paths.ProjectDirectory;
  const BatchJobOptions& batch = options.BatchJob;
  if (RunSession().FollowsJobOptions()) {
    projectName = app::GetPathBaseName(app::GetPathFileName(services_.batchProjectPath));
    if (!batch.ProjectPath.empty() && !batch.InputDataSource.empty()) {
      projectName = ProjectNameFromCommandLine(batch.ProjectPath);
      std::string folder = projectFolder;
      pathName = app::EnsureTrailingBackslash(folder) + projectName + ".VTZip";
    }
  } else {
    services_.frame->ShowView(kViewKindForecastReport);
  }
  title = projectName;
}

void CScriptDoc::DeleteOldBatchLog() {
  if (options.UseProjTitleForOutput != 0) return;
  std::string folder =
      settings->Paths.OutputDirectory.empty() ? options.OutputDirectory : settings->Paths.OutputDirectory;
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::remove(app::EnsureTrailingBackslash(folder) + "VntU.log", error);
}

void CScriptDoc::FillPreviousOriginRows() {
  int index = 0;
  for (const auto& [number, text] : settings->PrevOrig) {
    if (number < 0 || number > 99) continue;
    for (int kind : {kRowPreviousForecast, kRowLeadTimeForecast}) {
      ExtType row;
      row.kind = kind;
      row.Display = 0;
      row.ForecastEquivalent = row.Aggregable = row.Export = 1;
      row.shownAtThisLevel = 1;
      row.backgroundColour = kRowGrey;
      row.OriginOffset = -number;
      row.index = index;
      projectSettings.Rows(kind).rows.push_back(row);
    }
    ++index;
  }
}

bool CScriptDoc::AddBatchInputSource() {
  const BatchJobOptions& batch = options.BatchJob;
  DataSourceDef source;
  source.Slot = SlotCode(DataSourceSlot::History);
  source.Active = true;
  source.Path = JoinCommandLinePath(batch.InputDir.empty() ? options.DataDirectory : batch.InputDir,
                                    batch.InputDataSource);
  if (!source.IsAvailable()) {
    platform::PromptMessage message;
    message.text =
        ReplaceFirst(platform::GetResourceString(platform::kIdsCannotOpenForLoading), "%s", source.Path);
    message.icon = platform::PromptIcon::Error;
    Prompt().Ask(message);
    return false;
  }
  projectSettings.dataSources.sources.push_back(source);
  automaticRead = true;
  services_.dispatcher->Post({ID_DATA_READ});
  return true;
}

bool CScriptDoc::OnNewDocument() {
  ApplyNewProjectNames();
  // A batch run makes its new project under a known name: one that another process has
  // open is refused before anything is done.
  if (RunSession().LocksProjectFile() && !pathName.empty() && !LockProject(pathName)) return false;
  untitled = 1;
  ActiveItem = 0;
  options.AutoConnect = "ODBC;";
  projectSettings.ZELTODBCConnect = "ODBC;";
  DeleteOldBatchLog();
  LockedForecasts = 0;
  ReorderedHier = 0;
  automaticRead = false;
  ResetProjectDefinitions();
  if (!IsFolder(projectFolder)) services_.dispatcher->Post({ID_DATA_OPTIONS});

  std::random_device seed;
  options.ProjectId = static_cast<std::int32_t>(std::uniform_int_distribution<int>(1, INT_MAX)(seed));
  ForecastCount = 0;
  ValidModifiers = 1;
  MaxAggrNodeChildProj = -1;
  LastSavedExportId = 0;
  workbookOutput = false;
  archiveInitialisation = false;

  projectSettings.eventCodes.clear();
  for (const auto& [number, description] : settings->EventCode) {
    projectSettings.eventCodes[static_cast<double>(number)] = description;
  }
  if (!projectSettings.eventCodes.empty()) database_->SetPending(PendingExport::EventCodes);
  FillPreviousOriginRows();
  app::SetCurrentNullToken(options.NullOutputToken);

  if (services_.frame->HasMainWindow()) {
    services_.frame->ShowView(kViewKindForecastReport);
    projectSettings.views[kViewKindForecastReport].open = true;
  }
  constexpr int kGraphKinds[] = {1, 13, 14, 15};
  for (int window = 1; window <= 4; ++window) {
    const auto saved = settings->GraphTitle.find(window);
    if (saved != settings->GraphTitle.end() && !saved->second.empty()) {
      projectSettings.views[kGraphKinds[window - 1]].title = saved->second;
    }
  }
  services_.frame->RefreshAfterNewProject();

  const BatchJobOptions& batch = options.BatchJob;
  if (RunSession().FollowsJobOptions() && !batch.ProjectPath.empty() && !batch.InputDataSource.empty() &&
      !AddBatchInputSource()) {
    return false;
  }
  projectSettings.EpicorSettings.outputFolder = settings->Paths.OutputDirectory;
  projectSettings.views[kViewKindNumericOutput].showUnforecastedItems = options.OutputUnforecastedItems;
  projectSettings.views[kViewKindItemReport].showUnforecastedItems = options.ItemReportUnforecastedItems;
  Log("New project created.");
  if (RunSession().ShowsWindows() && (options.EnableOmahaAutoUpdates != 0 || options.AutoCheckUpdates != 0)) {
    services_.dispatcher->Post({ID_CHECK_FOR_UPDATES});
  }
  return true;
}

} // namespace vantrel
