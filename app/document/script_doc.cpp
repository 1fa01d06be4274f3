/*
 * Builds a project document, keeps its state level and starts new projects. The constructor takes
 * the services it is given, puts defaults in place of absent ones, then joins the item
 * collections, the database and the document's copy of the application options. OnNewDocument runs
 * on that object: it names the project, locks it where the run asks for that, resets definitions
 * and flags, and may queue a data read for a batch source. SetProjectState discards data as the
 * level falls and then tells the frame. The destructor saves settings or writes logs, depending on
 * the run, before it closes the database.
 */
#include "app/document/script_doc.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

#include "app/core/items/formula_engine.h"
#include "app/core/items/item.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/process_values.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/batch_dialogs.h"
#include "app/document/batch_frame_notifications.h"
#include "app/document/database_connection.h"
#include "app/document/hierarchy_item_collection.h"
#include "app/document/hierarchy_snapshot_items.h"
#include "app/document/override_source_readers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Shared by all documents of the process; atomic, so two documents created at once cannot draw the
// same number.
std::atomic<int> gNewDocumentNumber{0};

std::string Braced(int stringId) {
  return "{" + platform::ToUpperText(platform::GetResourceString(stringId)) + "}";
}

// Works on its own copy of the text. A text without the placeholder comes back unchanged, and
// later occurrences stay as they are.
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
  // Backslashes become slashes before the path is normalised, because on a POSIX system
  // std::filesystem takes a backslash as part of a name and would not resolve the steps. Folder
  // "in\sub" with file "..\a.txt" becomes "in/sub/../a.txt" and then "in/a.txt".
  std::string joined = app::EnsureTrailingBackslash(folder) + std::string(file);
  for (char& c : joined) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(joined).lexically_normal().string();
}

// The error_code overload makes a failed lookup count as "no folder" instead of throwing.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

// std::tm counts years from 1900 and months from 0, hence the two offsets: tm_year 124 with tm_mon
// 0 is January 2024. Fractions of a second are dropped.
platform::OleDate CurrentLocalDate() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return platform::OleDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec);
}

// Increments before returning, so the first number after the start or a reset is 1.
int NextNewDocumentNumber() { return ++gNewDocumentNumber; }
void ResetNewDocumentNumber() { gNewDocumentNumber = 0; }

CScriptDoc::CScriptDoc(DocumentServices services) : services_(std::move(services)) {
  sessionStart = CurrentLocalDate();
  // From here on the code uses these four services without null checks, so the defaults must be in
  // place before anything else runs.
  if (!services_.dispatcher) services_.dispatcher = std::make_shared<QueuedCommandDispatcher>();
  if (!services_.session) services_.session = std::make_shared<Session>(RunMode::Interactive);
  if (!services_.frame) services_.frame = std::make_shared<BatchFrameNotifications>();
  if (!services_.dialogs) services_.dialogs = std::make_shared<BatchDialogs>();
  // Stays null when a factory makes the collections. Otherwise it points at the main collection,
  // which mainItems_ owns; the address stays valid because moving a unique_ptr does not move the
  // object.
  HierarchyItemCollection* ownMainItems = nullptr;
  if (services_.makeItems) {
    mainItems_ = services_.makeItems();
    helperItems_ = services_.makeItems();
  } else {
    auto main = std::make_unique<HierarchyItemCollection>(*this, false);
    ownMainItems = main.get();
    mainItems_ = std::move(main);
    helperItems_ = std::make_unique<HierarchyItemCollection>(*this, true);
  }
  // Collections from a factory may have no hierarchy; the snapshot is built only when both sides
  // have one.
  if (mainItems_->GetHierarchy() != nullptr && helperItems_->GetHierarchy() != nullptr) {
    snapshotItems = std::make_shared<HierarchySnapshotItems>(MainHierarchy(), HelperHierarchy(), this);
  }
  // A ready database wins over the factory, and the detached one steps in when neither yields any.
  // database_ is therefore non-null below and in the destructor.
  if (services_.database) {
    database_ = std::move(services_.database);
  } else if (services_.makeDatabase) {
    database_ = services_.makeDatabase(*this);
  }
  if (!database_) database_ = std::make_unique<DetachedProjectDatabase>();
  // The main hierarchy reconciles overrides, reads side data and archived forecasts through
  // the document's rows and its database.
  if (ownMainItems != nullptr) ownMainItems->BindRowServices(database_->OverrideDatabase());
  scriptLines_ =
      services_.scriptLines ? std::move(services_.scriptLines) : std::make_unique<StoredScriptLines>();
  dataConnection_ =
      services_.makeDataConnection ? services_.makeDataConnection() : MakeOdbcConnectionHandle();

  // The options are copied, so the assignments below change this document's values and leave the
  // application settings as they are.
  settings = &GetAppSettings();
  options = settings->Options;
  dataFolder = settings->Paths.DataDirectory;
  options.DataDirectory = dataFolder;
  projectSettings.views = BuildDefaultViewRegistry(options.Decimals, options.PercentPrecision);
  CFormulaEngine::SetNumberCharacters(static_cast<char>(options.LocaleDecimalChar),
                                      static_cast<char>(options.DecimalChar),
                                      static_cast<char>(options.ThousandsChar));
  reservedNames = BuildReservedNames();
  zipped = options.UseVTZip != 0;
  // These follow the copy above on purpose of order: whatever the application settings hold for
  // these fields, a document starts with the values given here.
  options.TimeFenceSyncPeriod = 0;
  options.TimeFenceNextPeriodFrozen = 0;
  options.ParetoLevel = -1;
  options.AdvDiagsDiff = 0;
  options.AdvDiagsSDiff = 0;
  options.BatchJob.HotListReservedFlag = 1;
  options.BatchJob.HotListReservedIndex = -1;
  rowKeywordTokens = {Braced(platform::kIdsRowForecast), Braced(platform::kIdsRowBaseline),
                      Braced(platform::kIdsRowLower), Braced(platform::kIdsRowUpper)};
  currencies = BuildCurrencyTable(DebugKeysEnabled(), settings->Currencies);
  RebuildDefaultColours();
  Progress().ResetRange();
  // Needs the copied options, since it reads the override labels from them.
  FillFvaSettings();
  // The override sources are read through the document's own readers (workbooks, tables,
  // other projects); tests put recording readers in their place.
  overrideSources = std::make_shared<DocumentOverrideSources>(*this);
}

// The body runs while the members still exist, so the frame, the messages and the database can be
// used. A run with windows saves the application settings only when ProjCollabType is 0.
CScriptDoc::~CScriptDoc() {
  if (RunSession().ShowsWindows()) {
    if (projectSettings.ProjCollabType == 0) services_.frame->SaveApplicationSettings();
  } else {
    // Either the stored option or the batch switch is enough to get the file; the log and the
    // error file are decided separately.
    if (options.ProjectLog != 0 || options.BatchJob.SwitchPLog != 0) WriteSessionLog();
    if (options.ErrorLog != 0 || options.BatchJob.SwitchELog != 0) {
      const std::string path =
          MakeBatchFilePath(GetOutputFolder(), projectName, options.BatchJob.Title, "err");
      WriteErrorFile(path, messages_.Entries());
    }
  }
  database_->Close();
}

// Fills the project's sets first and copies them into the exception options. Override labels then
// go into the exception set only, and only when OverrideMode83 is 0. With OverrideRows 2 and the
// labels 1 "A", 2 "" and 3 "C", just "A" is added: 2 is empty and 3 lies beyond the row count.
void CScriptDoc::FillFvaSettings() {
  FVAReportSettings& fva = projectSettings.FVASettings;
  const std::string stat = platform::GetResourceString(platform::kIdsRowStatForecast);
  const std::string final = platform::GetResourceString(platform::kIdsRowFinalForecast);
  fva.FVAIncl.insert(stat);
  fva.FVAIncl.insert(final);
  fva.FVACompTo.insert(stat);
  options.Exceptions.FVAIncl = fva.FVAIncl;
  if (options.OverrideMode83 == 0) {
    for (const auto& [row, label] : options.OverrideLabels) {
      if (row >= 1 && row <= options.OverrideRows && !label.empty()) options.Exceptions.FVAIncl.insert(label);
    }
  }
  options.Exceptions.FVACompTo = fva.FVACompTo;
}

// Both active-item caches are dropped on every call, even when the level stays the same. Raising
// the level loads nothing; it only records it. The frame is told last, so it finds the items,
// ActiveItem and the archive cache already cleared.
void CScriptDoc::SetProjectState(int level) {
  activeItemCacheA.clear();
  activeItemCacheB.clear();
  DocState = level;
  if (level == kStateEmpty) scriptLines_->Clear();
  if (level <= kStateScriptDefined) {
    mainItems_->DeleteAllItems();
    helperItems_->DeleteAllItems();
    ActiveItem = -1;
    database_->ClearCachedArchiveData();
  }
  services_.frame->OnProjectStateChanged(DocState);
}

// The level alone is not enough: a project whose read left no items counts as not read.
bool CScriptDoc::IsDataRead() const { return DocState >= kStateDataRead && mainItems_->GetItemCount() > 0; }

bool CScriptDoc::HasProjectSources() const {
  return projectSettings.dataSources.HasSlot(DataSourceSlot::History) || projectSettings.ProjCollabType != 0;
}

void CScriptDoc::ResetProjectDefinitions() {
  ResetUnits();
  ClearAttributeFilters();
  ClearAncillaryTypes();
}

// The index, the unit rows and the items' factors are reset together, so none refers to a unit
// that is gone.
void CScriptDoc::ResetUnits() {
  projectSettings.UnitsIndex = 0;
  projectSettings.Rows(kRowUnits).rows.clear();
  mainItems_->ResetUnitFactors();
  services_.frame->RefreshUnits();
}

// The types, their index and the items' own values must go together, or items would keep values
// for types no longer listed.
void CScriptDoc::ClearAttributeFilters() {
  attributeFilterValues.clear();
  attributeFilterTypes.clear();
  attributeFilterTypeIndex.clear();
  mainItems_->ClearFilterValues();
}

void CScriptDoc::ClearAncillaryTypes() {
  ancillaryTypes.clear();
  ancillaryTypeIndex.clear();
  mainItems_->ClearConversionFactors();
}

void CScriptDoc::ApplyNewProjectNames() {
  const int number = NextNewDocumentNumber();
  // Pads to two digits by hand, as the placeholder is replaced as plain text: 7 gives "07", 12
  // gives "12" and 123 gives "123".
  projectName = ReplaceFirst(platform::GetResourceString(platform::kIdsNewProjectName), "%02d",
                             (number < 10 ? "0" : "") + std::to_string(number));
  projectFolder = settings->Paths.ProjectDirectory;
  const BatchJobOptions& batch = options.BatchJob;
  if (RunSession().FollowsJobOptions()) {
    projectName = app::GetPathBaseName(app::GetPathFileName(services_.batchProjectPath));
    // Only this branch sets pathName here, which OnNewDocument then uses for the lock. It needs
    // both the project path and the input source; otherwise the name taken from batchProjectPath
    // stands.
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

// The application's output folder comes before the document's option; with both empty nothing is
// removed. A missing file or a failed removal is ignored.
void CScriptDoc::DeleteOldBatchLog() {
  if (options.UseProjTitleForOutput != 0) return;
  std::string folder =
      settings->Paths.OutputDirectory.empty() ? options.OutputDirectory : settings->Paths.OutputDirectory;
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::remove(app::EnsureTrailingBackslash(folder) + "VntU.log", error);
}

// Each accepted number adds one row of either kind, and both share an index that counts accepted
// numbers only. For -1, 3 and 12 in that order, -1 is skipped, 3 gets index 0 and offset -3, and
// 12 gets index 1 and offset -12. Display 0 keeps the rows hidden at first. Rows are appended
// without clearing, so a second call would double them.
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

// Checks the source before adding it, so on failure the source list and automaticRead stay
// untouched. The read is posted as a command, not called here, because OnNewDocument still has
// output settings to fill in after this returns.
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
  // Names come first because the lock needs pathName.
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
  // Must precede AddBatchInputSource, which turns the flag on again.
  automaticRead = false;
  ResetProjectDefinitions();
  if (!IsFolder(projectFolder)) services_.dispatcher->Post({ID_DATA_OPTIONS});

  std::random_device seed;
  // The range starts at 1, so a new project never gets the id 0.
  options.ProjectId = static_cast<std::int32_t>(std::uniform_int_distribution<int>(1, INT_MAX)(seed));
  ForecastCount = 0;
  ValidModifiers = 1;
  MaxAggrNodeChildProj = -1;
  LastSavedExportId = 0;
  workbookOutput = false;
  archiveInitialisation = false;

  // Cleared first, so codes of an earlier project do not survive; the export is marked pending
  // only when there are codes.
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
  // Maps graph windows 1 to 4 to their view kinds: window 2 takes entry 1, which is kind 13. A
  // missing or empty saved title leaves the view's title alone.
  constexpr int kGraphKinds[] = {1, 13, 14, 15};
  for (int window = 1; window <= 4; ++window) {
    const auto saved = settings->GraphTitle.find(window);
    if (saved != settings->GraphTitle.end() && !saved->second.empty()) {
      projectSettings.views[kGraphKinds[window - 1]].title = saved->second;
    }
  }
  services_.frame->RefreshAfterNewProject();

  const BatchJobOptions& batch = options.BatchJob;
  // A false result here comes after the reset and the view changes, which are not undone.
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
