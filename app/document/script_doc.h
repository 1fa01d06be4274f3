// CScriptDoc: one open project in memory.
//
// The document owns the project's options copy, its project settings record, the two item
// collections (main items and helper series, one index space: main items first), the
// message list, the view records, the project database object and the small tables every
// project needs. It is headless: commands go out through the injected dispatcher, questions
// through the session's prompt (which answers by itself in batch mode) and the dialogs, and
// reactions of the main window through the frame notifications. It never shows a window, never ends the
// process and never waits for a user in batch mode.
//
// The document is created, changed and destroyed on the user-interface thread. During a
// multi-threaded forecast run workers reach it only through AddMessage, Log,
// MarkItemLabelDirty and SaveItemModifiersToArchive, which lock what they touch.
#pragma once

#include <array>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/core/items/product_mapping.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"
#include "app/data/data_manager/data_manager_host.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/bookmark.h"
#include "app/document/collaboration_sets.h"
#include "app/document/data_sources_command.h"
#include "app/document/document_services.h"
#include "app/document/document_tables.h"
#include "app/document/forecast_steps.h"
#include "app/document/graph_series_style.h"
#include "app/document/message_list.h"
#include "app/document/navigator_tree.h"
#include "app/document/override_sources.h"
#include "app/document/project_lock_file.h"
#include "app/document/project_log.h"
#include "app/document/project_settings_record.h"
#include "app/document/snapshot_file.h"
#include "app/document/view_options.h"
#include "platform/temp_files/temp_files.h"
#include "platform/time/ole_date.h"

namespace vantrel::platform {
class OdbcConnection; // imports from other databases (other_database.cpp)
}

namespace vantrel {

// "The automatic run was stopped by a fatal error: <cause>" (the message alone without one).
std::string AutomaticRunAbortedText(std::string_view cause);

// Project states.
enum DocState : int {
  kStateEmpty = 0,
  kStateScriptDefined = 1,
  kStateDataRead = 2,
  kStateForecastMade = 3,
  kStateForecastWithInPlaceOverrides = 4,
};

inline constexpr int kSnapshotVersion = 108;

// The last forecast period of a project.
struct ForecastEndPeriod {
  int year = 0;
  int period = 0;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  bool operator==(const ForecastEndPeriod&) const = default;
};

// The project calendar (snapshot rows 2-11).
struct ProjectCalendar {
  int firstYear = 0, firstPeriod = 0;
  int lastYear = 0, lastPeriod = 0;
  int readFirstYear = 0, readFirstPeriod = 0;
  int readLastYear = 0, readLastPeriod = 0;
  int periodsPerYear = 0;
  int Holdout = 0;
  // The first and the last historic period as absolute periods.
  int FirstHistoricPeriod() const { return firstYear * periodsPerYear + firstPeriod; }
  int LastHistoricPeriod() const { return lastYear * periodsPerYear + lastPeriod; }
};

struct FileOrderLineItems; // file_order_lines.cpp
class OptionsSheet;        // options_command/options_command.h
struct OptionsDecision;    // options_decisions.h

class CScriptDoc {
 public:
  explicit CScriptDoc(DocumentServices services = {});
  // The factory the document templates create documents through.
  static std::unique_ptr<CScriptDoc> CreateObject(DocumentServices services = {}) {
    return std::make_unique<CScriptDoc>(std::move(services));
  }
  ~CScriptDoc();
  CScriptDoc(const CScriptDoc&) = delete;
  CScriptDoc& operator=(const CScriptDoc&) = delete;

  // --- Lifecycle -----------------------------------------------------------------------
  // Makes the document a new, empty project (see the .cpp for the steps). False when a
  // batch run names an input data source that is not available.
  bool OnNewDocument();

  void SetProjectState(int level);
  int GetProjectState() const { return DocState; }
  bool IsDataRead() const;
  bool HasProjectSources() const;
  void ResetProjectDefinitions();
  void ResetUnits();
  void ClearAttributeFilters();
  void ClearAncillaryTypes();

  // --- Messages (any thread may add) ---------------------------------------------------
  void AddMessage(std::string text, int item = -1);
  void AddMessageForPath(std::string text, const KeyPath& path);
  void AddFormulaErrorMessages(int item, int period, const std::string& row, const std::string& formula,
                               bool isOverride);
  // The names that equal (regardless of case) an existing row of another kind; each gets a
  // message. The slot gives the kind of the rows being imported.
  std::set<std::string> ReportDuplicateRowNames(const std::vector<std::string>& names, int slot);
  // Shows and empties the list; batch mode, a quiet document or an empty list show nothing
  // and keep the entries. Returns the number of entries shown.
  int ShowMessages();
  // An error that stops what was asked for: an error box (standard error without a
  // window; none for a quiet document) and, in batch mode or for a quiet document, an entry
  // of the message list, so a batch run's summary and error file name the cause too.
  void ReportError(const std::string& text);
  const MessageList& Messages() const { return messages_; }
  void SaveItemModifiersToArchive(int item);
  void MarkItemLabelDirty(int item);
  std::set<int> TakeDirtyItemLabels();
  // INT_MAX when the list is empty or no item qualifies.
  int GetEarliestStartPeriod(const std::vector<int>& items) const;

  // --- Logs ----------------------------------------------------------------------------
  void Log(const std::string& text);
  void LogInt(const std::string& format, int value);
  void LogText(const std::string& format, const std::string& text);
  void WriteLogLine(const std::string& text);
  std::string GetProjectLogPath() const;
  bool WriteSessionLog();
  // The project's output folder; in batch mode an existing OUTPUTDIR folder replaces it.
  std::string GetOutputFolder();
  bool IsDebugMode() const;

  // --- Small operations ----------------------------------------------------------------
  ForecastEndPeriod GetForecastEndPeriod() const;
  // The first forecastable end item's periods per cycle, else the project's default, else its periods per
  // year.
  int GetPeriodsPerCycle() const;
  void ResetWaterfallCache();
  bool IsReservedName(const std::string& name) const;
  // Every row the project stores: fixed rows, then each category's list.
  std::vector<ExtType> GetAllRowTypes() const;
  // Rebuilds the process-wide set of braced row names used by formulas.
  void RefreshRowTokens() const;

  // --- Project definition file (project_file/) --------------------------------------------
  // Builds the whole definition file in memory and replaces `path` with it atomically.
  // False when nothing was written (see project_definition_writer.h).
  bool WriteProjectDefinition(const std::string& path, bool skipCompaction);
  // Fills the options and settings records from the Project element of the file; false when
  // the file is missing, does not parse, has no Project element or fails the password check.
  bool ReadProjectElement(const std::string& path, const std::string& sourceText, _inivalex& options,
                          ProjectSettingsRecord& settings, int& treeDepth);
  const DocumentServices& Services() const { return services_; }
  // The run the document is in (DocumentServices::session), its prompt and progress sink.
  Session& RunSession() const { return *services_.session; }
  platform::UserPrompt& Prompt() const { return services_.session->Prompt(); }
  platform::ProgressSink& Progress() const { return services_.session->Progress(); }

  // --- Project database export (project_file/archive_export.cpp) -------------------------
  // Works off the pending-export flags in one pass; false when a step failed (each failure
  // is in the message list and its flag stays), `changed` tells whether any step ran. `full`
  // adds the series data. Without a connected database nothing runs and nothing fails.
  bool ExportItemsToArchive(bool full, bool& changed);
  // Whether the item's trained machine-learning model goes into the project database: an
  // included end item or group whose model is machine learning with a trained set, or, with
  // ExpTryMachLearn on, one on expert selection.
  bool CarriesMLModelDescription(int index) const;
  // The items that carry one; an expert-selection item whose selection is not a trained
  // machine-learning model has its stored dump emptied, so that none is kept for it.
  std::vector<int> CollectMLModelDescriptionItems();
  // Gives the items the trained machine-learning models the project database stores, as a
  // load restores them: a set made where the item has none, the stored model and its error
  // in it, the rounds and depth from the options.
  void RestoreMLModelDescriptions();
  // The export pass of a save: false when the database connection check fails or a step
  // of the pass failed.
  bool SaveToArchive(bool silent);
  // Moves (or copies) an SQLite project database to `<target folder>/<newBaseName>.db` and
  // reconnects; true when connected again. On failure the connection stays closed.
  bool RenameProjectDatabase(const std::string& newBaseName, bool copy);

  // === Views, item access, progress, predicates and snapshot ===========================
  // --- View registry and view commands (view_registry.cpp) ------------------------------
  // The record of the kind, or null. The other operations insert a missing record
  // (kind -1, closed), as a lookup through the window framework would.
  CViewSlot* FindViewSlot(int kind);
  // Flips the open flag (clearing the fixed flag of an open view), shows or hides the
  // frame and tiles the windows when auto-arrange is on and no saved views are pending.
  CViewSlot& ToggleView(int kind);
  CViewSlot& ShowViewState(int kind);
  // Batch mode answers from the saved views, without any window.
  bool IsViewOpen(int kind);
  void UpdateView(int kind, int hint);
  void UpdateViews(const std::set<int>& kinds, int hint);
  void UpdateOpenViews();
  void UpdateOpenReportViews();
  std::set<int> GetVisibleViewKinds() const;
  void CloseTrackingAndExceptionViews();
  bool NeedsArchiveCache() const;
  void OnViewForecastReport();
  bool CanAddGraph() const;
  void OnViewAddGraph();
  // False when the command did not toggle a view.
  bool OnViewGraph(int command);
  void OnViewOverrideReport();
  bool OnViewExceptions(int command);
  // Graph display options follow whether any main item has mapped history; visible graphs
  // are redrawn. (view_reload.cpp)
  void RefreshGraphViews();
  // Before the data are read again: the override view settles and closes, the forecast
  // report opens, graph 1, tracking, exception and report views close. (view_reload.cpp)
  void CloseViewsForReload();
  bool viewsReset = false;
  std::set<int> savedViews; // batch mode: the kinds of the open views the project file named
  // Open, visible views that show the active item rather than an item scope. (view_item_rows.cpp)
  std::set<int> GetActiveItemViewKinds() const;
  // Updates (hint 27) the open, visible reports that show the item-status column and, for
  // an index other than -1, list that item; the number of views updated.
  int RefreshStatusColumns(int index);
  // A deleted calculated or external row leaves every view's row list.
  void ForgetRowInViews(const std::string& rowName);

  // --- Item access and navigation (item_access.cpp) -------------------------------------
  // One index space: main items 0..main count - 1, then the helper series; -1 is none.
  int GetMainItemCount() const { return mainItems_->GetItemCount(); }
  int GetHelperItemCount() const { return helperItems_->GetItemCount(); }
  CItem* GetItem(int index) const;
  CItem* GetItemFast(int index) const { return GetItem(index); }
  int FindItemIndex(const KeyPath& path) const;
  // The main collection for a main index, else (negative indexes too) the helper collection.
  ItemCollection& GetItemCollection(int index);
  ItemCollection& GetActiveItemCollection() { return GetItemCollection(ActiveItem); }
  int GetIndexInCollection(int index) const;
  int GetActiveIndexInCollection() const { return GetIndexInCollection(ActiveItem); }
  // Ignores an index that addresses no item.
  void SetActiveIndex(int index);
  // With the debug keys on, a missing active item is reported first.
  CItem* GetActiveItem() const;
  CItem* GetActiveItemFast() const { return GetActiveItem(); }
  // Makes the item active and lets everything that shows it follow. (item_navigation.cpp)
  void NavigateToItem(int index);
  bool navigatorRebuilding = false; // the navigator tree is being refilled: navigation waits
  bool graphRefreshPending = false; // the graph views recompute before they show again
  // The active item's override rows as the document loaded them from the project database.
  void LoadActiveItemOverrides();
  std::vector<OverrideRecord> activeItemOverrides;
  // Fills the comments pane; the number of comments shown (0 when it shows a notice).
  int ShowActiveItemComments();
  // The active item's history (and adjusted forecast) in the project units by period,
  // cached until the next navigation.
  const std::map<int, double>& GetActiveItemHistoryMap();
  const std::map<int, double>& GetActiveItemHistoryAndForecastMap();
  struct NameHistorySum {
    int count = 0;
    std::map<int, double> sums; // absolute period -> sum in the project's units
  };
  void SumHistoryByName(const std::vector<int>& indexes, int first, int last,
                        std::map<std::string, NameHistorySum>& out) const;

  // --- Progress and command predicates (progress.cpp, command_predicates.cpp) -----------
  struct ProgressState {
    int position = 0;
    int range = 0;
    std::string text;
  };
  void BeginProgress(int steps, const std::string& text);
  void BeginProgressWithString(int steps, int stringId);
  // Moves only when the new position stays within the range.
  void StepProgress(int steps);
  void SetProgressPos(int position);
  ProgressState GetProgressState() const;
  void RestoreProgressState(const ProgressState& state);
  void SetStatusText(const std::string& text);
  void SetStatusTextFromResource(int stringId);
  void EndProgress();
  bool CanModifyProject() const;
  bool CanModifyItem(int index) const;
  bool CanShowStatistics() const;
  bool CanUseOverrideBaseline() const;
  bool IsDefaultHierarchyAndUnits() const;
  bool CanUseActiveItemAttributes() const;
  bool IsCollaborationProject() const { return projectSettings.ProjCollabType != 0; }
  // A project that is not itself a collaboration project and keeps child-project sets.
  bool HasChildProjectSets() const { return projectSettings.ProjCollabType == 0 && !projCollabSets.empty(); }
  bool CanUseTimeFence() const;
  bool HasValidActiveMainItem() const;
  bool IsAtOrBelowLevelLimit(int index) const;
  // The number of items on the parent chain, the item included (a top item has depth 1).
  int GetItemDepth(int index) const;
  int progressRange = 0;
  std::string progressText;

  // --- Project snapshot file (snapshot_file.cpp) ----------------------------------------
  // Writes the snapshot in the current layout; false (with the reason) when no item
  // serializer is wired while the project has items.
  bool Serialize(platform::ArchiveWriter& archive, std::string& error);
  // Reads a snapshot of version 50 to 108. Every count and length is checked against the
  // bytes left; a damaged, truncated or unsupported file gives false and the reason, and
  // leaves the calendar, state and side tables as they were.
  bool Serialize(platform::ArchiveReader& archive, std::string& error);
  bool WriteSnapshotFile(const std::string& path, std::string& error);
  bool ReadSnapshotFile(const std::string& path, std::string& error);
  std::shared_ptr<SnapshotItemSerializer> snapshotItems; // the hierarchy's item sequence
  std::map<KeyPath, std::vector<AttributeFilterValue>>
      attributeFilterValues; // per item path, one value per attribute filter type

  // --- The document's item hierarchies (hierarchy_item_collection.cpp) -------------------
  // The real hierarchies behind the main items and the helper series. A document whose
  // services handed it stand-in collections (tests) has none: these throw std::logic_error.
  CItemHierarchy& MainHierarchy();
  CItemHierarchy& HelperHierarchy();
  // Upper case, ascending: the column order of every item's definition values.
  std::vector<std::string> definitionNames;
  // === end of views, item access, progress, predicates and snapshot =====================

  // === Forecast, recalculate, batch override import and batch outputs ====================
  // (forecast_pipeline.cpp, batch_overrides.cpp, override_sources.cpp, batch_outputs.cpp)
  void OnDataForecast(); // command 2531
  // The forecast pipeline; false when nothing was done or forecasting the items failed.
  bool RunForecast();
  // Recalculate (2692, 3090) and its update rule; `compareBarVisible` is the main frame's.
  void OnDataRecalculate();
  bool OnUpdateDataRecalculate(bool compareBarVisible) const;
  // Command 2532 (runs that follow job options only): the override file of the command line
  // and the project's override sources, then the child projects under /UPDATE.
  void OnBatchImportOverrides();
  bool OnUpdateBatchImportOverrides() const;
  bool ImportOverridesPerSetting();
  // Reads and applies the overrides of each source; the number applied, 1 after a
  // record-mode import, 0 for an empty list, -1 after an incompatible project or a failed
  // spreadsheet read.
  int ImportOverridesFromSource(const std::vector<DataSourceDef>& sources);
  bool PromptKeepExistingOverrides();
  // Command 2863 and the commands that need a forecast (state 3 or more).
  void OnBatchOutputs();
  bool WriteBatchOutputs();
  bool OnUpdateNeedsForecast() const { return DocState >= kStateForecastMade; }
  // The name of the item scope of the view kind's report, as the batch log lines show it.
  std::string GetItemScopeName(int viewKind) const;
  int GetOriginPeriodIndex() const;
  std::set<int> GetForecastPeriodSet() const;
  ForecastSteps& Forecasting();
  std::shared_ptr<ForecastSteps> forecastSteps;          // null: the no-op steps of an empty project
  std::shared_ptr<OverrideSourceReader> overrideSources; // the document's readers; null: none
  // Whether the project shows integer forecasts of the kind (0 final, 1 statistical).
  bool IsForecastRowKindInUse(int kind) const { return integerForecastKinds.contains(kind); }
  std::set<int> integerForecastKinds;
  std::vector<std::string> archiveRowsInUse;
  std::string appliedLayout; // the layout a batch run applied
  bool progressDialogShown = false;
  bool inPlaceOverridesRemain = false;
  int mlOptimizationMode = 0;
  platform::OleDate lastOutputTime;
  // === end of forecast, recalculate, batch override import and batch outputs =============
  // === Override sources, child-project update and super-project refresh ==========
  // (override_source_readers.cpp, child_project_update.cpp)
  // Converts every non-empty row text of the map from another project's decimal and list
  // separators to this project's.
  void ConvertOverrideSeparators(data::OverrideEntryMap& rows, char otherDecimal,
                                 char otherListSeparator) const;
  // Updates the child projects of the project-collaboration sets whose child file exists;
  // the number of sets handed to the updater. Without an updater nothing can be updated:
  // the sets are reported and a batch run fails.
  int UpdateExistingChildProjects();
  using ChildProjectUpdater = std::function<int(const std::vector<ProjCollabSet*>& sets)>;
  ChildProjectUpdater childProjectUpdater; // saves the child projects of the sets
  // === end of override sources, child-project update and super-project refresh ===========
  // --- Definition-file sections: graphs, layouts, collaboration sets (project_file/) -----
  int currentHierLevel = -1;          // the hierarchy level the views show; -1 every level
  GraphComponentMaps graphComponents; // per graph window: the series it can draw
  BookmarkMap bookmarks;              // saved layouts by name
  std::string activeBookmark;         // the layout applied last
  bool activeBookmarkMatches = false; // the windows still show the active layout (the main frame keeps it)
  bool MatchesActiveBookmark() const { return activeBookmarkMatches; }
  std::vector<ProjCollabSet> projCollabSets;
  std::vector<CollabSet> collabSets;
  // === end of definition-file sections ==================================================
  // === Zipped projects, saving and closing, database connection =======================
  // --- Zipped project (zipped_project.cpp) -----------------------------------------------
  // The document's own work folder for its zipped project, with a trailing "/": a private
  // folder (mode 0700) "<application title>-XXXXXX" made by mkdtemp under the temp base
  // (UserDefTempFolderPath, else the system temp folder) on first use, so no other process
  // ever shares it. It goes with everything in it when the project closes, an open fails or
  // the document ends. Empty when it cannot be made.
  std::string GetZipWorkFolder();
  // The work folder for a zipped project, else the projects folder.
  std::string GetProjectWorkFolder();
  // The path name, or for a zipped project the work copy <work folder><base>.VTProj.
  std::string GetWorkDefinitionPath();
  // Definition file, database file (its own path for a file database, else the definition
  // file again), then the snapshot when asked or when data are read; full paths or the
  // bare names that are the archive's entry names.
  std::vector<std::string> ListProjectFiles(bool withSnapshot, bool fullPaths);
  bool UnpackZippedProject(const std::string& archivePath, std::string& projectPath,
                           std::vector<std::string>& unpackedFiles, bool withDatabase, bool withSnapshot);
  bool PackZippedProject(const std::string& destinationPath);
  // Deletes the files of the list (with snapshot, full paths) that lie in the project work
  // folder; true when none of them exists afterwards.
  bool DeleteProjectWorkFiles();
  bool RemoveWorkDefinitionFromRecentFiles();

  // --- Saving and closing (save_project.cpp, close_project.cpp) ---------------------------
  bool SaveModified();
  bool AskToSaveIfModified();
  void OnFileSave();
  void OnFileSaveAs();
  bool SaveProject(const std::string& path); // empty path: ask (batch: the current path)
  // False when the save failed: the project was not saved (reported; batch: the run fails).
  bool OnSaveDocument(const std::string& path);
  void ReportProjectNotSaved();
  // Writes <folder><base>.Vsn; on failure reports (ReportFileNotCreated) and is false.
  bool WriteSnapshotFile(const std::string& folder, const std::string& baseName, bool report);
  // A file of the project that could not be written, with the cause (the system's words,
  // "No space left on device"): logged, and in batch mode the run fails with it in the
  // message list, else it is shown.
  void ReportFileNotCreated(const std::string& path, const std::string& cause);
  bool ConfirmCompleteForecasts();
  void OnCloseDocument();
  void CloseProject();
  // Whether Save and Save As are enabled, and the send-mail command.
  bool CanSaveProject() const { return HasProjectSources(); }
  bool CanSendProjectByMail() const;
  // The project-database check before a save: a project without a database passes.
  bool CheckDatabaseConnection();
  bool savedOnce = false;
  long long saveDurationMs = 0;
  std::string collabSaveFolder; // collaboration projects: where the project is saved
  bool restored = false;        // taken from an earlier run's work files
  bool uncommittedOverrides = false;

  // --- Database connection (database_connection.cpp) ------------------------------------
  static std::string GetDefaultConnectString() { return "ODBC;"; }
  bool EditOdbcConnection(OdbcConnectionHandle& connection, std::string& connectString, bool testFirst);
  bool EnsureProjectDatabase();
  OdbcConnectionHandle& DataConnection() { return *dataConnection_; }
  // === end of zipped projects, saving and closing, database connection ==================
  // === Project load procedure (project_load*.cpp) ======================================
  // Rebuilds the document from the definition file: header checks (compatibility, version,
  // password, number format), settings and sections, data sources and script lines, the
  // project database, then the snapshot or a scheduled read of the data. False when the
  // project could not be loaded; the open step then discards the document. In batch mode no
  // step waits for a user: questions go to the session's prompt, whose default answer refuses
  // to load rather than guess.
  bool LoadProject(const std::string& definitionPath, const std::string& projectFolder);
  // False, after an error box, when the options tie the project to the legacy database.
  bool CheckProjectCompatible(const _inivalex& fileOptions);
  // False, after a warning box (none in batch mode), when `other` was saved by a newer
  // version than this document's project.
  bool WarnIfNewerProjectVersion(const ProjectSettingsRecord& other);
  // Writes the definition file again after a pipeline step (interactive, data read, items
  // present, file exists). Always true.
  bool RewriteProjectDefinition();
  // Opens the project database when it is not connected; true when connected afterwards.
  bool OpenProjectDatabase();
  // After-load synchronisation of the items with the project database; true only when the
  // database is connected and its check passed.
  bool SyncFromProjectDatabase();
  // With data read, items and a connected database: when a tracking view is open, the
  // waterfall cache is rebuilt and all views get the tracking hint.
  void RefreshTrackingViews();
  // The project password a batch run was given: the PWD switch, else the environment
  // variable VANTREL_PROJECT_PASSWORD, else the first line of the file named by
  // VANTREL_PROJECT_PASSWORD_FILE. Never logged.
  static std::string GetBatchPassword();
  std::vector<OpenViewEntry> openViews; // views to reopen after loading, with placements
  bool reforecastRequired = false;
  bool modifiedAfterLoad = false; // changed while loading: saved as modified after the sync
  bool definitionLoaded = false;
  std::vector<std::string> attributeLabelsInOrder;                  // attribute labels in hierarchy order
  std::vector<std::pair<std::string, std::int64_t>> listedProjects; // path, recorded UTC seconds
  int savedActiveItem = -1;
  std::string currentVersion; // the program version that loaded the project
  // Commands the load procedure posts or calls (RunForecast: forecast_pipeline.cpp).
  void OnDataRead(); // command 2536 (read_data.cpp)
  // === end of project load procedure ====================================================
  // === Opening a project, navigator tree, building items from read data, Read Data and
  // opening another project (project_open.cpp, document_navigator.cpp, build_items.cpp,
  // read_data.cpp, open_other_project.cpp) =============================================
  // --- Opening a project ---------------------------------------------------------------
  // The open step for a project file (.VTProj or .VTZip); true when the project was loaded.
  // A failed open leaves no lock file; batch mode sets the batch failure flag, interactive
  // mode posts the new-file command so an empty project takes its place.
  bool OnOpenDocument(const std::string& path);
  // Whether the project may be opened: not open in another window, present, its lock held
  // by no other running process, and (outside batch mode) writable unless read-only is
  // accepted.
  bool CheckProjectFileCanOpen(const std::string& path, bool readOnlyIsError, bool quiet);
  // Takes the lock of the project file for this document, giving up one held for another
  // file (see ProjectLock). False, after the in-use message (batch mode: also in the
  // message list), when another process holds it. A stale lock is taken over, and the work
  // folder its ended holder left is kept for the recovery of a zipped project's work files.
  bool LockProject(const std::string& projectPath);
  // Deletes the lock file this document holds.
  void UnlockProject();
  // Another top-level window shows the project (see IsProjectTitleShown).
  bool IsProjectOpenElsewhere(const std::string& projectName) const;
  double openDurationDays = 0.0; // how long the last open took

  // --- Navigator tree (headless model; the main frame renders it) ------------------------
  // Rebuilds the tree; 1 after a clear-only call, else 0; nothing in quiet mode.
  int FillNavigatorTree(bool clearOnly);
  // False when there is nothing to keep (no data read, or nothing recorded).
  bool SaveNavigatorState(NavigatorState& state);
  // -1 when no active path was kept, else the index of its item (0 when not found).
  int RestoreNavigatorState(const NavigatorState& state);
  void ReadExpandStateFromTree();
  void ApplyExpandState();
  int RefreshNavigator();
  void RebuildNavigatorForActiveItem();
  NavigatorTree navigator;

  // --- Building items from read data ----------------------------------------------------
  // One line per source read: its text, source path and attribute column headers.
  struct SourceLine {
    int kind = 1; // 1 to 3 data lines (3 opens a group of lines), 4 closes the group
    bool shown = true;
    std::string text;
    std::string sourcePath;
    std::vector<std::string> columnNames;
    bool hasItems = false;
    // Script-form sources (AutoSortInput off): the line's own items until
    // BuildHierarchyFromLines moves them into the main items.
    std::shared_ptr<FileOrderLineItems> items;
  };
  // 0 on success; the messages of a failure are in the message list (or were shown).
  // requiredLevels below 1 accepts any number of hierarchy levels.
  int BuildItemsFromData(int requiredLevels, const DataSourceList& sources);
  int ReadSourceData(const DataSourceList& sources, app::InputRecordMap& series,
                     app::InputRecordMap& attributes);
  // True when an error was found (the messages were shown).
  bool ValidateSeriesHeaders(const app::InputRecordMap& series);
  int NameHierarchyLevels(int levels);
  // Moves the script-form lines' items, in line order, into the main items; the number
  // of items moved.
  int BuildHierarchyFromLines();
  // A line's own item collection bound to this document; null without real hierarchies.
  std::shared_ptr<FileOrderLineItems> MakeLineItems();
  // Debug mode: one advisory per pair of adjacent levels with equally many distinct values.
  void ReportRedundantAttributeColumns();
  // The project's number of hierarchy levels (the deepest item's depth + 1; without items
  // the project database's).
  int GetLevelCount() const;
  std::vector<SourceLine> sourceLines;
  std::vector<std::string> levelNames;       // per hierarchy level, top first
  std::vector<std::string> attributeColumns; // per hierarchy level, top first

  // --- Read Data command ---------------------------------------------------------------
  // The read pipeline: from any state to state 2 (data read); true when the items were built.
  bool ReadData(const DataSourceList& historySources, bool interactive);
  bool OnUpdateDataRead() const;
  // Batch mode with modifiers from modifier sources: false (message 2502 with the missing
  // files, batch failure flag) when one of them is not available.
  bool CheckBatchModifierSources();
  // Batch mode with a modifier file on the command line (/MODA adds its modifiers to the
  // items', /MODR replaces theirs): the file's modifiers are applied to the items just
  // read. False (the cause in the message list, batch failure flag) when the file is
  // missing or cannot be read.
  bool ImportBatchModifierFile();
  void OnToggleScriptDetail();      // command 2605
  void OnToggleDiscontinuedItems(); // command 2681

  // --- Opening another project for an import --------------------------------------------
  // Lets the user pick a project (unpacking a zipped one); true for a project definition.
  bool ChooseOtherProject(std::string& path, std::vector<std::string>& unpackedFiles);
  // Reads another project's Project element into the caller's records and checks that it
  // fits this project and that its database opens. Nothing of this project changes.
  bool OpenOtherProject(const std::string& initialFolder, std::string& path,
                        ProjectSettingsRecord& otherSettings, _inivalex& otherOptions,
                        std::vector<std::string>& unpackedFiles, std::string& sourcePath, bool projectFilter,
                        bool projectFirstFilter, bool hierarchyCheck, bool quietCall);
  // === end of opening, navigator, building items, Read Data and other projects ===========

  // === Side-data imports: sheet reader, item lists and hot lists, modifier tables, value
  // and variable tables (input_data/) ====================================================
  // Reads a workbook (.xls, .xlsx, .xlsm), .csv or statement text file into the table; asks
  // for the file (starting in the folder) when the path is empty. The two last arguments
  // reach only the .csv reader. False when nothing was read (other extensions: silently).
  bool ReadExcelSheet(const std::string& initialFolder, std::string& path, app::CSheetTable& table,
                      int leadingTextColumns, bool allText);
  bool ImportValueTableFile(int mode, std::string& path, app::InputRecordMap& records,
                            int leadingTextColumns);
  // Trimmed; empty, the project's null-output token and "null" in any case become "NULL".
  std::string& NormaliseNullKey(std::string& text) const;
  std::vector<std::string>& NormaliseNullKeys(std::vector<std::string>& texts) const;
  // The number of key paths read (one per data row), -1 when the file could not be read.
  int ReadItemListFile(std::string& path, std::vector<KeyPath>& paths);
  // The indexes of the items named (discontinued ones only while live after the reference
  // period); returns ReadItemListFile's result.
  int ImportItemListFile(std::string& path, std::vector<int>& indexes);
  // Puts the items named on the hot list; the number of paths that named an item.
  int ReplaceHotList(const std::vector<KeyPath>& paths);
  // The hot list: main item indexes in the planner's order. The document holds it; the main
  // frame only shows it, and the project database keeps it between runs.
  const std::vector<int>& HotList() const { return hotList_; }
  void SetHotList(std::vector<int> items);
  // Writes the hot list to the connected project database: true when saved or when the
  // project keeps no database; false (with a message) when the save failed.
  bool SaveHotlistToArchive();
  // Takes the project database's stored hot list as the document's; false (with a message)
  // when it cannot be read.
  bool RestoreHotlistFromArchive();
  using ModifierMap = std::map<KeyPath, std::string>;
  struct ModifierTableRow {
    KeyPath path;
    std::map<std::string, std::string> values; // upper-cased heading -> cell text
  };
  // The rows read, or -1 (file unreadable, or no value column).
  int ReadModifierTable(std::string& path, std::vector<ModifierTableRow>& rows,
                        const std::vector<std::string>& headings);
  // Merges the file's rows into the map; -1 on an unreadable file or a conflicting duplicate.
  int ImportModifierFile(std::string& path, ModifierMap& map, int& rowCount);
  int CollectItemModifiers(ModifierMap& map);
  // The number of items whose modifiers changed; 0 when a child-project rule refused the map.
  int ApplyModifierMap(bool ask, const ModifierMap& map,
                       const std::map<std::string, CompModelDef>* compModels,
                       const std::map<std::string, DynRegrModelDef>* dynRegrModels);
  // Writes the items' modifiers as a modifier table (.xlsx); the number of item rows.
  int ExportModifiersToExcel();
  // The general value-table reader: wide or long layout into the map.
  bool ImportHistoryForecastTable(int slot, const app::CSheetTable& table, const std::string& sourceName,
                                  app::InputRecordMap& records, int keyColumns);
  int ReadLongValueTable(int keyColumns, const app::CSheetTable& table, app::InputRecordMap& records);
  // Helper series (slot 2) or explanatory variables (slot 11) from a file.
  bool ImportVariableTable(int slot, const std::string& path, app::InputRecordMap& records,
                           std::map<double, std::string>* eventCodes);
  bool ReadYearPeriodTable(int slot, app::CSheetTable& table, app::InputRecordMap& records, int keyColumns,
                           std::map<double, std::string>* eventCodes);
  // The absolute period a heading cell names (a label, a date, or one of the project's own
  // date labels); below 1 when it names none.
  int GetCellPeriod(const app::SheetCell* cell) const;
  // The project's date label of the period when it uses them, else the calendar label.
  std::string GetPeriodLabel(int period) const;
  std::string FormatDateSerial(double serial, int periodsPerYear) const;
  std::map<int, std::string> dateLabels; // absolute period -> the project's own label
  // === end of side-data imports ==========================================================
  // === Side-data imports and the Data Sources command (item_comment_import.cpp,
  // layout_import.cpp, data_sources_command.cpp) ========================================
  using ItemCommentMap = std::map<int, std::vector<ItemComment>>;
  // The last historic period less the holdout, as an absolute period.
  int GetForecastOriginPeriod() const;
  // Reads one comment per row below the heading row of a comment table: the item path in
  // the first level-count columns, the other fields by heading. The number of comments read
  // (0 without a comment column); rows naming no item are reported.
  int ReadItemCommentsTable(app::CSheetTable& table, ItemCommentMap& comments);
  // Stores the comments in the items (an item's list is replaced) and the database (which
  // afterwards holds exactly what the items hold). Always 0.
  int ImportItemComments(const ItemCommentMap& comments);
  // Reads another project's layouts (an empty path asks), adapted to this project's
  // columns; true when its definition was read and parsed. Unpacked files are removed.
  bool ReadOtherProjectLayouts(std::string& path, BookmarkMap& layouts);
  // Command 2713; false when nothing was imported.
  bool OnImportLayouts();
  // True when a project-changing command may go on (no pending edit would be lost).
  bool EnsureOverridesCommitted();
  void OnDataSources(); // command 2539
  bool OnUpdateDataSources() const;
  // Runs the forecast of pending items after asking (interactive, state 3); false on No.
  bool AskToCompletePendingForecasts();
  // The SQLite project database could not be reached: the driver note (SQLite projects only).
  void NoteSqliteConnectFailure(); // database_connection.cpp
  // Re-saving the source data (resave_source_data.cpp): the "DLKDATA" table of the items'
  // history in the project units, and the secondary table of unit factors and ancillary
  // values. ResaveSourceData asks for the file; false when nothing was written.
  app::CSheetTable BuildSourceDataTable(const std::vector<int>& items) const;
  app::CSheetTable BuildSecondarySourceTable(const std::vector<int>& items) const;
  void WriteResaveKeys(app::CSheetTable& table, int row, const CItem& item, int levels) const;
  bool ResaveSourceData(const std::vector<int>& items, const std::string& name);
  void OnResaveAllSourceData();    // command 3600
  void OnResaveActiveSourceData(); // command 3601
  // Never null.
  std::shared_ptr<DataSourcesUi> dataSourcesUi = std::make_shared<HeadlessDataSourcesUi>();
  bool noSystemSection = false; // the definition file had no System element
  // === end of side-data imports and the Data Sources command ============================

  // === Imports of settings, item statuses, calculated-row workbooks and product mappings
  // (other_imports/) ======================================================================
  // One imported item status (last viewed = the record's change stamp, assigned = its
  // confirmation stamp).
  struct ImportedItemStatus {
    int statusId = 1;
    platform::OleDate lastViewed = platform::OleDate::Null();
    std::string lastViewedBy;
    platform::OleDate assigned = platform::OleDate::Null();
    std::string assignedBy;
    bool flag = false;
  };
  using ItemStatusMap = std::map<int, ImportedItemStatus>; // main item index -> status
  // Reads a status workbook (item path, then the status columns by heading); the rows read.
  int ReadItemStatusSheet(std::string& path, ItemStatusMap& statuses);
  // Copies the statuses into the items and adds their user names to the project's users.
  int ApplyItemStatuses(const ItemStatusMap& statuses);
  // (row name, main item index) -> period -> formula text.
  using CalculatedRowCells = std::map<std::pair<std::string, int>, std::map<int, std::string>>;
  // Reads a calculated-row workbook into row types and per-item formulas; false when the
  // file is missing, unreadable or not in the layout (message 32925 for the layout).
  bool ReadCalculatedRowWorkbook(const std::string& path, int& rowCount, std::vector<ExtType>& types,
                                 CalculatedRowCells& itemCells, bool& result);
  // Reads a product-mapping workbook (target path, source path, BEGIN, END, ALLOC,
  // SET_FH_TO_ZERO, TOPDOWN); false when it could not be read.
  bool ReadProductMappingWorkbook(const std::string& path, std::vector<ProductMapping>& mappings);
  // Reads every mapped-history source (rows of mapped history from a database table, another
  // project or a workbook; a workbook of product mappings otherwise), asks how to treat the
  // mapped history items have, and applies the mappings. The number of product mappings read
  // from workbooks. (other_imports/mapped_history_import.cpp)
  int ImportMappedHistory(const std::vector<DataSourceDef>& sources);

  // --- Product mappings and remapped history (mapped_history.cpp) ---------------------------
  // Gives the target the sources' history times their shares (or the mapping's ready-made
  // values), writes the mapping to the project database (inside the caller's transaction
  // when asked) and marks what must be forecast again. False when the database did not take
  // it; the items are changed all the same.
  bool ApplyProductMapping(ProductMapping mapping, bool inCallerTransaction, bool refresh);
  // A mapping's options for one of its sources: the target stops being mapped away, a group
  // target takes TOPDOWN when asked, and the source's forecast history becomes zero when asked.
  void ApplyMappingSourceOptions(const ProductMapping& mapping, int sourceIndex);
  // Empties the remapped history of one main item (-1: of all, with the stored history
  // before `beforePeriod`, all of it when 0): the item's mapped history goes, its stored
  // mapping too, and what depends on it is marked for a forecast. With `dropZeroing` a
  // mapped-away item also loses its SET_FH_TO_ZERO modifier.
  void ResetRemappedHistory(bool dropZeroing, int itemIndex, int beforePeriod);
  // The stored remapped history into the items; the number of items given some.
  int LoadMappedHistory();
  // LoadMappedHistory, then the groups' sums (without group mapping) and the period caches.
  int ReloadMappedHistory();
  // After a change that makes forecasts stale (only while forecasts exist): mode 3 marks
  // every item pending and drops the state to data-read; any mode updates the views and
  // keeps the mode for the next run; mode 3, or mode 2 with automatic re-forecast, posts
  // the Forecast command unless `noPost`. (forecast_invalidation.cpp)
  void MarkForecastsPending(int mode, bool noPost);
  // Copies the Project element of another project into this one (options, settings record,
  // view display settings); false on cancel or a failed read, with nothing changed.
  bool ImportSettings(const std::string& baseFolder, std::string& path, int mergeMode,
                      std::map<int, CViewSlot>& viewsOut);
  void OnImportSettings(); // command 2565
  bool OnUpdateImportSettings() const;
  // Sheets of the helper, calculated-row and hot-list exports (row 0 the headings).
  void BuildHelperSheet(app::CSheetTable& table);
  void BuildCalculatedRowSheet(app::CSheetTable& table);
  void BuildHotListSheet(const std::vector<int>& items, app::CSheetTable& table);
  // The export commands 2542, 2541 and 2543: the sheet saved as an .xlsx workbook through
  // the save question; false when nothing was written.
  bool OnExportHelpers();
  bool OnUpdateExportHelpers() const;
  bool OnExportCalculatedRows();
  bool OnExportHotList();
  // --- View and pane services (view_panes.cpp) -----------------------------------------
  // Shows the next graph window after the first (opening it, raising NumGraphs when
  // needed, or showing a hidden one); the kind shown, or -1 when every one is open.
  int ShowNextGraphView();
  // The override view has a frame, or a tracking or exception detail view is open.
  bool IsAnyDetailViewOpen();
  // Opens the forecast report and closes the override view, tracking graph and tracking report.
  void CloseOverrideAndTrackingViews();
  // === end of imports of settings, statuses, calculated rows and product mappings ========
  // === Imports from other projects: item comment sources and commands, calculated rows,
  // layouts' item lists (other_database.cpp, item_comment_sources.cpp,
  // calculated_row_import.cpp, layout_import.cpp) =======================================
  // Connects to another database for a read (an empty or bare string lets the user pick
  // a data source); null when it does not open. `connectString` gets the full string.
  std::unique_ptr<platform::OdbcConnection> ConnectOtherDatabase(std::string& connectString);
  // The table the user chooses among the database's tables; none in batch mode or when the
  // choice is cancelled.
  std::optional<std::string> ChooseOtherDatabaseTable(platform::OdbcConnection& connection);
  // Comments by item path to this project's items; paths it lacks are reported (32894)
  // when asked, else left out. The number of comments taken.
  int MapCommentsToItems(const std::map<KeyPath, std::vector<ItemComment>>& byPath, ItemCommentMap& comments,
                         bool reportUnmatched);
  // A comment workbook (an empty path asks, starting in the input-data folder) through
  // ReadItemCommentsTable; the number of comments read.
  int ReadItemCommentsTable(std::string& path, ItemCommentMap& comments);
  // The comments of another project's database (all its projects' comments); the number
  // of comments taken.
  int ReadProjectItemComments(const std::string& connectString, ItemCommentMap& comments);
  // The comments of a table the user picks in a database (an empty string: the user
  // picks the data source too); the number of items with comments.
  int ReadOdbcItemComments(const std::string& connectString, ItemCommentMap& comments);
  // The comments of the items' override records (one per distinct text and author); the
  // number of items that got comments.
  int CollectOverrideComments(ItemCommentMap& comments);
  // Commands 3589 and 3595 (with the Ctrl key and the debug keys: the override path),
  // 3596 and 3597.
  void OnImportItemComments(bool ctrlHeld = false);
  void OnImportItemCommentsFromProject();
  void OnImportItemCommentsFromOdbc();
  // Command 3598: every item's navigator label is refreshed. Command 3599 does nothing and
  // is enabled only while the project has no unsaved changes.
  void OnRefreshNavigator();
  void OnObfuscateProject() {}
  bool OnUpdateObfuscateProject() const { return !modified; }
  // Calculated rows of another project or a workbook (command 2561, see
  // calculated_row_import.cpp); false when nothing was imported.
  bool OnImportCgf();
  bool OnUpdateImportCgf();
  // The item-level formulas another project's database keeps for the imported rows at
  // this project's forecast origin, by (row name, item index).
  void ReadCalculatedRowFormulas(const std::string& connectString, const std::vector<ExtType>& imported,
                                 CalculatedRowCells& itemCells);
  // Recalculates the calculated rows and writes the pending areas to the database.
  void RecalculateAfterCalculatedRowImport();
  // The layout's hot-list and navigator items from another project's database, mapped by
  // path to this project's items.
  void ReadLayoutItemLists(const std::string& connectString, BookmarkMap& layouts);
  // === end of imports from other projects ===============================================
  // === Options command, override mode conversion, reads from another project's database
  // (options_command/, other_imports/) ======================================================
  void OnDataOptions(); // command 2534; nothing in batch mode or without a sheet
  bool OnUpdateDataOptions(bool compareBarVisible) const;
  std::shared_ptr<OptionsSheet> optionsSheet; // the GUI's property sheet; null: none
  // The override mode changed (the kept options hold the modes before): the old project is
  // saved in its old mode, the new one under "<title>_2", and the overrides are converted.
  void ConvertOverrideMode(const _inivalex& kept);
  // Record mode off: the items' records (with those the database holds) become end-item
  // transactions; the database's records go only when every item was written. The number
  // of items converted.
  int ConvertRecordsToTransactions(const std::map<int, std::map<int, OverrideRecord>>& stored);
  // Record mode on: changed horizon periods become records; an item's transactions are
  // deleted only when its records were stored. The number of items converted.
  int ConvertTransactionsToRecords(const std::map<int, std::vector<OverrideRecord>>& transactions);
  // The override row definitions after a new number of override rows or a mode change.
  void ApplyOverrideRowCount();
  void RenameOverrideRowDefinitions(const _inivalex& kept);
  std::string OverrideRowWord() const;
  bool overrideConversionRebuildsNavigator = false;
  // Reads from another project's database (its connect string; the database is opened
  // read-only for the call and closed again). -1 when it cannot be read.
  int ReadHotListFromDatabase(const std::string& connect, std::set<KeyPath>& paths, int& rowCount);
  int ReadModifiersFromProjectDatabase(const std::string& connect, ModifierMap& modifiers, int& count);
  int ReadItemStatusFromProjectDatabase(const std::string& connect, ItemStatusMap& statuses);
  void OnImportHotList(); // command 2564

 private:
  void ApplyOptionsDecision(const _inivalex& kept, const OptionsDecision& decision,
                            const std::set<int>& viewsOpen, int stateBefore);
  bool RunOptionsFollowUps(const _inivalex& kept, const OptionsDecision& decision,
                           const std::set<int>& viewsOpen, int stateBefore, bool rebuildNavigator);
  void ApplyDefaultScoping();
  void FinishOptionsCommand(const _inivalex& kept);
  void SaveBothOverrideModes(const _inivalex& kept);
  void ReportUnconvertedItem(int index);

 public:
  // === end of Options command, override mode conversion and other-project reads ==========
  // --- Side-data imports (import_external_data.cpp) -------------------------------------
  // Stores keyed records of a data kind (kDataKind*): key = item path + row name. Every
  // check runs before the first change; a stop returns 0 with nothing changed. Merge off
  // replaces the kind's rows and values. The number of records stored.
  int ImportExternalData(int dataKind, const app::InputRecordMap& records, const std::string& sourceName,
                         bool merge);
  // Reads one side-data source (file through the value-table reader, table through the
  // project database) into the records; false when it cannot be opened. `sourceName`
  // receives the database file name of a table source.
  using SideDataSourceReader = std::function<bool(int dataKind, const DataSourceDef& source,
                                                  app::InputRecordMap& records, std::string& sourceName)>;
  // Replaces the kind's rows (external data or explanatory variables) by what its sources
  // hold. Every incoming name is checked first: a clash with a row of another kind gives
  // false with the existing rows intact. Unreadable sources are reported and skipped. The
  // rows are then written to a connected project database; a failed write is reported and
  // gives false too (the rows stay marked for the next save).
  bool UpdateExternalDataFromSources(int dataKind, const std::vector<DataSourceDef>& sources,
                                     bool keepExplanatoryTypes, const SideDataSourceReader& reader = {});
  // The reader the update uses when it is given none: a file through the value-table
  // reader, a database table through the project database.
  bool ReadSideDataSource(int dataKind, const DataSourceDef& source, app::InputRecordMap& records,
                          std::string& sourceName);
  static constexpr int kDataKindConversionFactors = 3;
  static constexpr int kDataKindExternal = 4;
  static constexpr int kDataKindExplanatory = 11;
  // --- External data and explanatory variables: state kept between imports, baselines
  // and row bookkeeping (import_external_data.cpp, update_external_data.cpp,
  // external_data_rows.cpp) -------------------------------------------------------------
  // Item path -> row name: baselines the Read Data pipeline sets once external data are in.
  std::map<KeyPath, std::string> pendingBaselineAssignments;
  // Records a hierarchy change held back; emptied by the next import that replaces the kind.
  app::InputRecordMap heldBackExternalRecords, heldBackExplanatoryRecords;
  // Values of reserved rows (no source holds them): fed back into every update of the kind.
  app::InputRecordMap reservedExternalRecords, reservedExplanatoryRecords;
  // The row type of the name as (row kind, index within its kind): the statistical forecast
  // row for its own name, else the first row of any kind whose code matches regardless of
  // case, else (0, 0).
  std::pair<int, int> FindRowTypeByName(const std::string& name) const;
  // Sets the baseline source of every item the map names; the number of items set.
  int ApplyBaselineAssignments(const std::map<KeyPath, std::string>& assignments);
  // The values the items hold for the kind's reserved rows, keyed by item path + row name.
  app::InputRecordMap CollectReservedRecords(int dataKind);
  // The row type selected in the document (kind 0: none, the default row applies). An
  // update of external rows restores it by code: an external or explanatory row that no
  // longer exists makes the statistical forecast row the selected one.
  std::pair<int, int> selectedRowType{0, 0}; // row kind, index within its kind
  std::string GetSelectedRowTypeCode() const;
  void SetSelectedRowTypeByCode(int kind, const std::string& code);
  // After a replacement of the kind's rows: every view forgets the rows that went away.
  void RestoreViewRowSets(const std::map<int, std::set<std::string>>& remembered,
                          const std::vector<ExtType>& oldRows, const std::vector<ExtType>& newRows);

  // === Override workbooks and imported overrides, item statuses, archived forecasts =====
  // (override_import.cpp, other_imports/item_status_commands.cpp, archived_forecast_import.cpp)
  // Reads an overrides workbook (grid or wide layout; an empty path asks for the file) into
  // the map, entries outside the horizon reported and left out. -1 for a table of neither
  // layout (message 36721), 0 when nothing could be read, else the entries read.
  int ImportOverridesGrid(std::string& path, data::OverrideEntryMap& result, const std::string& userName);
  // Applies the entries to the items and the project database; what does not belong is
  // refused and said. The number applied.
  int ImportOverrides(const data::OverrideEntryMap& entries, const std::string& sourceName, bool reorderKeys,
                      bool finish);
  // The statuses the project database keeps, copied into the items; the number set.
  int LoadItemStatuses();
  void OnImportItemStatus();            // commands 3676 and 3677
  void OnImportItemStatusFromProject(); // command 3678
  void OnImportItemStatusFromTable();   // command 3679
  // Prepares a status read from a table of an ODBC database (an empty connect string asks
  // for one) and lets the user choose the table; no rows are read, because no layout of
  // such a table is defined. The number of entries the map holds.
  int ReadItemStatusFromTable(const std::string& connectString, ItemStatusMap& statuses);
  // Archived forecasts of a range of origins from an archive database; the items matched.
  int ImportArchivedForecasts(const std::string& connectString, bool interactive);
  // The archive's items whose rows are external data or calculated rows; always 0.
  int ReadArchiveExternalItems(const std::string& connectString, std::map<KeyPath, std::string>& items);
  // === end of override workbooks, imported overrides, item statuses, archived forecasts ==

  // --- Members -------------------------------------------------------------------------
  platform::OleDate sessionStart;
  std::array<double, kPhaseCount> phaseDays{}; // latest duration of each phase, in days
  int totalItems = 0, totalEndItems = 0, attributeCount = 0, historyPeriods = 0, horizonPeriods = 0;
  int memoryUsageKb = 0;
  int LockedForecasts = 0;
  int ReorderedHier = 0;
  int HadInherOverInLastDfltState = 0;
  int SuperProject = 0;
  int MaxAggrNodeChildProj = 0;
  int ForecastCount = 0;
  int DocState = kStateEmpty;
  int forecastMode = 0; // 0 none pending, 2 conditional, 3 bulk
  CAppSettings* settings = nullptr;
  _inivalex options;
  std::string dataFolder;
  int ValidModifiers = 0;
  bool automaticRead = false; // the program itself posted Read Data, which then forecasts
  std::set<std::string> reservedNames;
  bool convertedOnLoad = false;
  std::vector<std::string> ExplVars;
  std::vector<std::string> Helpers;
  std::vector<std::string> ancillaryTypes;
  std::vector<std::string> ParentAncillaryTypes;
  std::map<KeyPath, std::vector<double>> conversionFactors;
  std::vector<std::string> attributeFilterTypes;
  std::map<std::string, int> attributeFilterTypeIndex;
  std::vector<std::string> ParentAttrFilterTypes;
  std::map<std::string, int> ancillaryTypeIndex;
  int untitled = 0;
  bool workbookOutput = false;
  bool archiveInitialisation = false;
  int LastSavedExportId = 0;
  platform::OleDate lastDatabaseSave = platform::OleDate::Invalid(); // start of the last export pass
  bool recreateViewsPending = false; // the database views are rebuilt by the next export pass
  bool modified = false;             // unsaved changes (the window framework's modified flag)
  bool databaseMovePending = false;  // saved under a new name: the database file follows
  int cutItem = -1, copiedItem = -1;
  int ActiveItem = -1;
  std::string projectFilePath;
  std::string projectFolder;
  std::map<int, double> activeItemCacheA, activeItemCacheB;
  bool zipped = false;
  int temporaryDatabase = 0;
  std::string projectName;
  std::string title;
  std::string pathName;
  std::string snapshotPath;
  std::string definitionPath; // the definition file last written
  ProjectCalendar calendar;
  int maxDepth = 0;
  bool quiet = false;
  ProjectSettingsRecord projectSettings;
  int workingSnapshotVersion = kSnapshotVersion;
  int snapshotVersion = kSnapshotVersion;
  int forecasting = 0;
  bool recalculationPending = false;
  bool forecastChanged = true;
  int waterfallFirst = -1, waterfallLast = -1;
  std::map<KeyPath, std::map<int, double>> externalData, explanatoryData;
  std::array<std::string, 4> rowKeywordTokens; // forecast, base, lower limit, upper limit
  std::vector<CurrencyEntry> currencies;

  ItemCollection& MainItems() { return *mainItems_; }
  const ItemCollection& MainItems() const { return *mainItems_; }
  ItemCollection& HelperItems() { return *helperItems_; }
  ProjectDatabase& Database() { return *database_; }
  ScriptLineStore& ScriptLines() { return *scriptLines_; }
  CommandDispatcher& Dispatcher() { return *services_.dispatcher; }

 private:
  void ApplyNewProjectNames();
  bool AddBatchInputSource();
  void FillPreviousOriginRows();
  void FillFvaSettings();
  void DeleteOldBatchLog();
  void LoadItemCollection(platform::ArchiveReader& archive, bool helpers, int version); // snapshot_file.cpp
  // forecast_pipeline.cpp
  void AuditIfDebug(const std::string& label, int series);
  void PrepareForecastExport();
  bool ReconcilesOverridesNow(bool bulk) const;
  void ReconcileAfterForecast(int mode, const std::set<int>& items, const std::set<int>& periods,
                              const std::vector<int>& pending);
  void ReconcileInPlaceOverrides(int mode, const std::set<int>& items, const std::set<int>& periods,
                                 const std::vector<int>& pending);
  void FinishForecast(int mode, const std::set<int>& items, const std::set<int>& periods,
                      std::int64_t elapsedMs);
  void RestoreBaselinesAfterForecast(int mode, const std::set<int>& items, const std::set<int>& periods);
  // External data imports (import_external_data.cpp, update_external_data.cpp).
  void ReportPeriodsBeforeStart(int index, const CItem& item, const std::string& rowName,
                                const InputItemRecord& record);
  void ReportMissingHorizonValues(int dataKind, const std::vector<int>& endItems,
                                  const std::set<int>& itemsWithValues);
  void FeedReservedRecords(int dataKind, app::InputRecordMap& records);
  bool ExportExternalRows(int dataKind);
  void RefreshAfterExternalUpdate(const std::map<KeyPath, std::string>& baselines,
                                  const std::string& selectedRow);
  void RefreshDirtyItemLabels();
  // batch_overrides.cpp, batch_outputs.cpp
  void ReportUnavailableOverrideSources(const std::vector<DataSourceDef>& sources);
  void LogWithScope(const std::string& format, int viewKind);
  bool OutputFolderUsable(const std::string& folder);
  // A request of the batch run that cannot be met: the message, and the run fails.
  void RefuseBatchRequest(const std::string& text);
  void ApplyLayoutOptions(const CBookmark& layout);

  DocumentServices services_;
  std::unique_ptr<ItemCollection> mainItems_;
  std::unique_ptr<ItemCollection> helperItems_;
  std::unique_ptr<ProjectDatabase> database_;
  std::unique_ptr<ScriptLineStore> scriptLines_;
  MessageList messages_;
  std::mutex labelMutex_;
  std::set<int> dirtyLabels_;
  std::vector<int> hotList_;
  // Saving and closing (save_project.cpp)
  bool DoSave(const std::string& path);
  void MoveDatabaseOutOfWorkFolder(const std::vector<std::string>& oldWorkFiles);
  bool DeleteFilesInWorkFolder(const std::vector<std::string>& paths, bool keepLiveDatabase);
  std::unique_ptr<OdbcConnectionHandle> dataConnection_;
  // Zipped projects and the lock (zipped_project.cpp, project_open.cpp). Declared after the
  // database, so they go before it: the destructor has closed it by then.
  std::string WorkFolderBase() const;
  void KeepStaleWorkFolder(const std::string& folder);
  bool RecoverStaleWorkFiles(const std::string& archiveBase, std::string& projectPath,
                             std::vector<std::string>& unpackedFiles);
  void RemoveWorkFolders();
  void ReportProjectInUse(const std::string& projectPath, const std::string& holder, bool quietReport);
  platform::OwnedTempFolder workFolder_;
  platform::OwnedTempFolder staleWorkFolder_; // left by the ended holder of a lock taken over
  ProjectLock projectLock_;
};

// The current local date and time.
platform::OleDate CurrentLocalDate();
// The data manager's file-order collection of a line's items.
app::FileOrderCollection* GetLineCollection(FileOrderLineItems& line);

// Whether one of the window titles shows the project: a main window's title is the project
// name, " - " and the application title, which must start after position 3; the project
// name compares exactly.
bool IsProjectTitleShown(const std::vector<std::string>& titles, const std::string& projectName,
                         const std::string& applicationTitle);

// The running number of new documents (for the "Project%02d" names); the first is 1.
int NextNewDocumentNumber();
void ResetNewDocumentNumber();

// A whole text file as UTF-8: UTF-16 text (byte-order mark FF FE) read line by line and
// joined without the line feeds, anything else taken as UTF-8 bytes of any length. An
// unreadable file gives an empty text.
std::string ReadUtf16TextFile(const std::string& path);

} // namespace vantrel
