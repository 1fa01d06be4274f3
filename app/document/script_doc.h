// CScriptDoc: one open project in memory.
//
// The document owns the project's options copy, its project settings record, the two item
// collections (main items and helper series, one index space: main items first), the
// message list, the view records, the project database object and the small tables every
// project needs. It is headless: commands go out through the injected dispatcher, questions
// through the prompt sink (which answers by itself in batch mode) and reactions of the main
// window through the shell. It never shows a window, never ends the process and never waits
// for a user in batch mode.
//
// The document is created, changed and destroyed on the user-interface thread. During a
// multi-threaded forecast run workers reach it only through AddMessage, Log,
// MarkItemLabelDirty and SaveItemModifiersToArchive, which lock what they touch.
#pragma once

#include <array>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"
#include "app/document/document_services.h"
#include "app/document/document_tables.h"
#include "app/document/forecast_steps.h"
#include "app/document/message_list.h"
#include "app/document/override_sources.h"
#include "app/document/project_log.h"
#include "app/document/project_settings_record.h"
#include "app/document/snapshot_file.h"
#include "platform/time/ole_date.h"

namespace vantrel {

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
};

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

  // --- Project database export (project_file/archive_export.cpp) -------------------------
  // Works off the pending-export flags in one pass; always true, `changed` tells whether
  // any step ran. `full` adds the series data.
  bool ExportItemsToArchive(bool full, bool& changed);
  // The export pass of a save: false when the database connection check fails.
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
  void NavigateToItem(int index);
  bool navigatorRebuilding = false; // the navigator tree is being refilled: navigation waits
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

  // === Project lifecycle calls between branches (agreed declarations) ====================
  bool OnOpenDocument(const std::string& path);
  void OnDataRead();                         // command 2536
  bool SaveProject(const std::string& path); // empty path: ask (batch: the current path)
  void CloseProject();

  // === Forecast, recalculate, batch override import and batch outputs ====================
  // (forecast_pipeline.cpp, batch_overrides.cpp, override_sources.cpp, batch_outputs.cpp)
  void OnDataForecast(); // command 2531
  // The forecast pipeline; false when nothing was done or forecasting the items failed.
  bool RunForecast();
  // False when the project names a database that cannot be reached.
  bool CheckDatabaseConnection();
  // Recalculate (2692, 3090) and its update rule; `compareBarVisible` is the main frame's.
  void OnDataRecalculate();
  bool OnUpdateDataRecalculate(bool compareBarVisible) const;
  // Command 2532 (batch mode only): the override file of the command line and the project's
  // override sources, then the batch outputs (sent) and the exit (posted), always.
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
  std::shared_ptr<OverrideSourceReader> overrideSources; // null: no source can be read
  // Whether the project shows integer forecasts of the kind (0 final, 1 statistical).
  bool IsForecastRowKindInUse(int kind) const { return integerForecastKinds.contains(kind); }
  std::set<int> integerForecastKinds;
  std::vector<std::string> archiveRowsInUse;
  std::vector<std::string> layoutNames;  // saved layouts of the project (stored names)
  std::string appliedLayout;             // the layout a batch run applied
  std::vector<std::string> hotListItems; // the hot list a batch run replaced from its file
  bool progressDialogShown = false;
  bool inPlaceOverridesRemain = false;
  int mlOptimizationMode = 0;
  platform::OleDate lastOutputTime;
  // === end of forecast, recalculate, batch override import and batch outputs =============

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
  bool automaticRead = false;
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
  void RefreshDirtyItemLabels();
  // batch_overrides.cpp, batch_outputs.cpp
  void ReportUnavailableOverrideSources(const std::vector<DataSourceDef>& sources);
  void LogWithScope(const std::string& format, int viewKind);
  bool OutputFolderUsable(const std::string& folder);

  DocumentServices services_;
  std::unique_ptr<ItemCollection> mainItems_;
  std::unique_ptr<ItemCollection> helperItems_;
  std::unique_ptr<ProjectDatabase> database_;
  std::unique_ptr<ScriptLineStore> scriptLines_;
  MessageList messages_;
  std::mutex labelMutex_;
  std::set<int> dirtyLabels_;
};

// The current local date and time.
platform::OleDate CurrentLocalDate();

// The running number of new documents (for the "Project%02d" names); the first is 1.
int NextNewDocumentNumber();
void ResetNewDocumentNumber();

} // namespace vantrel
