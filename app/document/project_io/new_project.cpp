// A new, empty project: the names of a new document, the batch input source of a run that
// makes its project from the command line, the rows of previous origins and the old batch
// log of the same job.
#include "app/document/project_io/new_project.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/process_values.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/graph_series_catalogue.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_io/project_open.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Only the first occurrence is replaced, and a text without the placeholder comes back unchanged.
// The value is inserted as plain text, so any percent sign in it has no effect.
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
  // For example, "jobs\Demo.VTZip" gives "Demo".
  std::string name = app::GetPathBaseName(app::GetPathFileName(value));
  app::ReplaceInvalidFileNameChars(name);
  return name;
}

// A folder and a file name from the command line joined into one normal path: separators
// of either kind, "." and ".." steps resolved textually.
std::string JoinCommandLinePath(std::string folder, std::string_view file) {
  std::string joined = app::EnsureTrailingBackslash(folder) + std::string(file);
  for (char& c : joined) {
    // Backslashes become slashes first because only Windows treats a backslash as a separator.
    // Folder "data\in" with file "..\sales.csv" then resolves to sales.csv in data, without
    // looking at the disk.
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(joined).lexically_normal().string();
}

} // namespace

// These declarations give the four functions internal linkage; the definitions below don't repeat
// the keyword.
static void ApplyNewProjectNames(CScriptDoc& doc);
static bool AddBatchInputSource(CScriptDoc& doc);
static void FillPreviousOriginRows(CScriptDoc& doc);
static void DeleteOldBatchLog(CScriptDoc& doc);

void ApplyNewProjectNames(CScriptDoc& doc) {
  // The number is taken before the run type is known, so a run that follows job options uses one
  // up as well.
  const int number = doc.RunSession().NextNewDocumentNumber();
  // The marker is filled by text replacement, not by printf, so the zero is added by hand: 7 gives
  // "07" and 12 gives "12".
  doc.Location().NameProject(ReplaceFirst(platform::GetResourceString(platform::kIdsNewProjectName), "%02d",
                                          (number < 10 ? "0" : "") + std::to_string(number)));
  doc.Location().MoveToFolder(doc.Settings()->Paths.ProjectDirectory);
  const BatchJobOptions& batch = doc.Options().BatchJob;
  if (doc.RunSession().FollowsJobOptions()) {
    doc.Location().NameProject(app::GetPathBaseName(app::GetPathFileName(doc.Services().batchProjectPath)));
    // The same two options decide in OnNewDocument whether an input source is added. Only with
    // both set does the command-line name replace the one from the batch project path.
    if (!batch.ProjectPath.empty() && !batch.InputDataSource.empty()) {
      doc.Location().NameProject(ProjectNameFromCommandLine(batch.ProjectPath));
      std::string folder = doc.Location().ProjectFolder();
      // The folder comes from the earlier MoveToFolder call, not from the command line. The path
      // set here is the one OnNewDocument tries to lock.
      doc.Location().SetPathName(app::EnsureTrailingBackslash(folder) + doc.Location().ProjectName() +
                                 ".VTZip");
    }
  } else {
    if (doc.Services().views) doc.Services().views->ShowView(kViewKindForecastReport);
  }
  // Set last, so that the title follows whichever name was chosen above.
  doc.Location().SetTitle(doc.Location().ProjectName());
}

void DeleteOldBatchLog(CScriptDoc& doc) {
  if (doc.Options().UseProjTitleForOutput != 0) return;
  // The output directory in the settings wins; the one in the options is used only when that is
  // empty.
  std::string folder = doc.Settings()->Paths.OutputDirectory.empty() ? doc.Options().OutputDirectory
                                                                     : doc.Settings()->Paths.OutputDirectory;
  if (folder.empty()) return;
  std::error_code error;
  // With the error code argument a missing or undeletable log raises no exception, and the new
  // project goes on.
  std::filesystem::remove(app::EnsureTrailingBackslash(folder) + "VntU.log", error);
}

// Appends two rows, one of each kind, for each configured origin from 0 to 99. Calling it twice on
// the same settings would double the rows.
void FillPreviousOriginRows(CScriptDoc& doc) {
  int index = 0;
  for (const auto& [number, text] : doc.Settings()->PrevOrig) {
    if (number < 0 || number > 99) continue;
    for (int kind : {kRowPreviousForecast, kRowLeadTimeForecast}) {
      ExtType row;
      row.kind = kind;
      row.Display = 0;
      row.ForecastEquivalent = row.Aggregable = row.Export = 1;
      row.shownAtThisLevel = 1;
      row.backgroundColour = kRowGrey;
      // Origin number 3 is stored as offset -3, counting back from the current origin.
      row.OriginOffset = -number;
      row.index = index;
      doc.ProjectSettings().Rows(kind).rows.push_back(row);
    }
    // Both rows of a pair share an index, and skipped numbers use none: origins 1, 3 and 150 give
    // indexes 0 and 1, with 150 left out.
    ++index;
  }
}

bool AddBatchInputSource(CScriptDoc& doc) {
  const BatchJobOptions& batch = doc.Options().BatchJob;
  DataSourceDef source;
  source.Slot = SlotCode(DataSourceSlot::History);
  source.Active = true;
  source.Path = JoinCommandLinePath(batch.InputDir.empty() ? doc.Options().DataDirectory : batch.InputDir,
                                    batch.InputDataSource);
  // Checked before the source joins the project, so a refused source leaves the list of data
  // sources as it was.
  if (!source.IsAvailable()) {
    platform::PromptMessage message;
    message.text =
        ReplaceFirst(platform::GetResourceString(platform::kIdsCannotOpenForLoading), "%s", source.Path);
    message.icon = platform::PromptIcon::Error;
    doc.Prompt().Ask(message);
    return false;
  }
  doc.ProjectSettings().dataSources.sources.push_back(source);
  // The automatic read is marked as begun before the read command is posted, so the state is in
  // place when the command is handled.
  doc.RunState().BeginAutomaticRead();
  doc.Services().dispatcher->Post({ID_DATA_READ});
  return true;
}

// There are two ways to fail. A refused lock returns with only the names changed, while an
// unavailable input source returns after the document has already been reset.
bool OnNewDocument(CScriptDoc& doc) {
  ApplyNewProjectNames(doc);
  // A batch run makes its new project under a known name: one that another process has
  // open is refused before anything is done.
  if (doc.RunSession().LocksProjectFile() && !doc.Location().PathName().empty() &&
      !LockProject(doc, doc.Location().PathName()))
    return false;
  doc.Location().MarkUntitled();
  doc.AssignActiveIndex(0);
  doc.Options().AutoConnect = "ODBC;";
  doc.ProjectSettings().ZELTODBCConnect = "ODBC;";
  DeleteOldBatchLog(doc);
  doc.HierarchyEditing().UnlockForecasts();
  doc.HierarchyEditing().MarkInInputOrder();
  // Has to precede AddBatchInputSource, which begins an automatic read that this call would
  // otherwise end.
  doc.RunState().EndAutomaticRead();
  // The event codes, previous origin rows and override rows are filled in after this reset, not
  // before it.
  doc.ResetProjectDefinitions();
  BuildDefaultSeriesStyles(doc);
  if (!app::IsExistingFolder(doc.Location().ProjectFolder()))
    doc.Services().dispatcher->Post({ID_DATA_OPTIONS});

  std::random_device seed;
  // The id is drawn from 1 to INT_MAX, so it is never zero or negative. Nothing here compares it
  // with the ids of other projects.
  doc.Options().ProjectId = static_cast<std::int32_t>(std::uniform_int_distribution<int>(1, INT_MAX)(seed));
  doc.RunState().RestoreForecastCount(0);
  doc.HierarchyEditing().MarkModifiersValid();
  doc.Collaboration().RestoreLargestChildAggregationNode(-1);
  doc.SaveState().RecordSavedExport(0);
  doc.RunState().EndArchiveInitialisation();
  doc.Collaboration().ResetWorkbookChoices(); // the create dialog starts afresh for a new project

  doc.ProjectSettings().eventCodes.clear();
  for (const auto& [number, description] : doc.Settings()->EventCode) {
    doc.ProjectSettings().eventCodes[static_cast<double>(number)] = description;
  }
  // The codes come from the application settings, so they are marked for export; an empty list
  // marks nothing.
  if (!doc.ProjectSettings().eventCodes.empty())
    doc.Database().Exports().SetPending(PendingExport::EventCodes);
  FillPreviousOriginRows(doc);
  BuildOverrideRowTypes(doc.ProjectSettings().Rows(kRowOverride), doc.Options());
  // Comes after both row fills, so that the refresh sees the new rows.
  RefreshRowTypes(doc);
  app::SetCurrentNullToken(doc.Options().NullOutputToken);

  if (HasMainWindow(doc.Services())) {
    doc.Services().views->ShowView(kViewKindForecastReport);
    doc.ProjectSettings().views[kViewKindForecastReport].open = true;
  }
  // Maps graph windows 1 to 4 to their view kinds: window 2 reads index 1 and so sets the title of
  // view 13. A missing or empty saved title leaves the view's title alone.
  constexpr int kGraphKinds[] = {1, 13, 14, 15};
  for (int window = 1; window <= 4; ++window) {
    const auto saved = doc.Settings()->GraphTitle.find(window);
    if (saved != doc.Settings()->GraphTitle.end() && !saved->second.empty()) {
      doc.ProjectSettings().views[kGraphKinds[window - 1]].title = saved->second;
    }
  }
  if (doc.Services().frame) doc.Services().frame->RefreshAfterNewProject();

  const BatchJobOptions& batch = doc.Options().BatchJob;
  // The source is added late, once the definitions have been reset and the rows built. On failure
  // the output settings below are not applied and no creation line is logged.
  if (doc.RunSession().FollowsJobOptions() && !batch.ProjectPath.empty() && !batch.InputDataSource.empty() &&
      !AddBatchInputSource(doc)) {
    return false;
  }
  doc.ProjectSettings().EpicorSettings.outputFolder = doc.Settings()->Paths.OutputDirectory;
  doc.ProjectSettings().views[kViewKindNumericOutput].showUnforecastedItems =
      doc.Options().OutputUnforecastedItems;
  doc.ProjectSettings().views[kViewKindItemReport].showUnforecastedItems =
      doc.Options().ItemReportUnforecastedItems;
  doc.Log("New project created.");
  if (doc.RunSession().ShowsWindows() &&
      (doc.Options().EnableOmahaAutoUpdates != 0 || doc.Options().AutoCheckUpdates != 0)) {
    doc.Services().dispatcher->Post({ID_CHECK_FOR_UPDATES});
  }
  return true;
}

} // namespace vantrel
