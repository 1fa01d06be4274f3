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
// Its windows reach it through WindowDocument (window_document.h), the part of it they use.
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
#include "app/core/items/period_map.h"
#include "app/core/items/product_mapping.h"
#include "app/core/settings/inival.h"
#include "app/data/data_manager/data_manager_host.h"
#include "app/data/periods/period_label_style.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/definitions/document_tables.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/document_collaboration.h"
#include "app/document/document/document_outputs.h"
#include "app/document/document/document_override_editing.h"
#include "app/document/document/document_records.h"
#include "app/document/document/document_services.h"
#include "app/document/document/document_views.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/seams/item_editing_ui.h"
#include "app/document/document/state/bookmark.h"
#include "app/document/document/state/document_location.h"
#include "app/document/document/state/document_pipeline.h"
#include "app/document/document/state/document_progress.h"
#include "app/document/document/state/document_read_state.h"
#include "app/document/document/state/document_run_state.h"
#include "app/document/document/state/document_save_state.h"
#include "app/document/document/state/hierarchy_edit_state.h"
#include "app/document/document/state/item_side_tables.h"
#include "app/document/document/state/message_list.h"
#include "app/document/document/state/project_calendar.h"
#include "app/document/document/state/project_definition.h"
#include "app/document/document/state/project_lock_file.h"
#include "app/document/document/state/project_log.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/state/run_statistics.h"
#include "app/document/document/state/snapshot_items.h"
#include "app/document/document/view_state/navigator_tree.h"
#include "app/document/document/view_state/view_options.h"
#include "app/document/document/window_document.h"
#include "platform/temp_files/temp_files.h"
#include "platform/time/ole_date.h"

namespace vantrel::platform {
class OdbcConnection; // imports from other databases (other_database.cpp)
}

namespace vantrel {

class CAppSettings;  // app/core/settings/app_settings.h
class ForecastSteps; // app/document/document/seams/forecast_steps.h

// "The automatic run was stopped by a fatal error: <cause>" (the message alone without one).
std::string AutomaticRunAbortedText(std::string_view cause);

struct FileOrderLineItems; // file_order_lines.cpp
struct OptionsDecision;    // options_decisions.h

class CScriptDoc final : public WindowDocument {
 public:
  // Throws std::invalid_argument, naming the seam, when the services lack one.
  explicit CScriptDoc(DocumentServices services);
  // The factory the document templates create documents through.
  static std::unique_ptr<CScriptDoc> CreateObject(DocumentServices services) {
    return std::make_unique<CScriptDoc>(std::move(services));
  }
  ~CScriptDoc() override;
  CScriptDoc(const CScriptDoc&) = delete;
  CScriptDoc& operator=(const CScriptDoc&) = delete;

  // --- Project state and whole-project resets (script_doc.cpp) ---------------------------------
  void SetProjectState(int level);
  int GetProjectState() const override { return docState_; }
  // Sets the state alone, without SetProjectState's resets (caches, items, script lines)
  // and without telling the frame.
  void AssignProjectState(int level) { docState_ = level; }
  bool IsDataRead() const;
  bool HasProjectSources() const;
  void ResetProjectDefinitions();
  void ResetUnits();
  void ClearAttributeFilters();
  void ClearAncillaryTypes();
  // The definition names and every item's definition values, groups' included.
  void ClearDefinitions();
  bool IsCollaborationProject() const { return projectSettings_.ProjCollabType != 0; }
  // A project that is not itself a collaboration project and keeps child-project sets.
  bool HasChildProjectSets() const {
    return projectSettings_.ProjCollabType == 0 && collaboration_.HasChildSets();
  }
  bool OnUpdateNeedsForecast() const { return docState_ >= kStateForecastMade; }
  bool MatchesActiveBookmark() const { return views_.ActiveBookmarkMatches(); }
  // Whether Save and Save As are enabled, and the send-mail command.
  bool CanSaveProject() const { return HasProjectSources(); }
  void OnObfuscateProject() {}
  bool OnUpdateObfuscateProject() const { return !modified_; }

  // --- Messages; any thread may add (script_doc_messages.cpp) ----------------------------------
  void AddMessage(std::string text, int item = -1);
  void AddMessageForPath(std::string text, const KeyPath& path);
  void AddFormulaErrorMessages(int item, int period, const std::string& row, const std::string& formula,
                               bool isOverride);
  // The names that equal (regardless of case) an existing row of another kind; each gets a
  // message. The slot gives the kind of the rows being imported.
  std::set<std::string> ReportDuplicateRowNames(const std::vector<std::string>& names, int slot);
  // Shows and empties the list; batch mode, a quiet document or an empty list show nothing
  // and keep the entries. Returns the number of entries shown.
  int ShowMessages() override;
  // An error that stops what was asked for: an error box (standard error without a
  // window; none for a quiet document) and, in batch mode or for a quiet document, an entry
  // of the message list, so a batch run's summary and error file name the cause too.
  void ReportError(const std::string& text);
  const MessageList& Messages() const { return messages_; }
  MessageList& Messages() { return messages_; }
  void SaveItemModifiersToArchive(int item);
  void MarkItemLabelDirty(int item);
  std::set<int> TakeDirtyItemLabels();
  // INT_MAX when the list is empty or no item qualifies.
  int GetEarliestStartPeriod(const std::vector<int>& items) const;
  void ReportProjectNotSaved();
  // A file of the project that could not be written, with the cause (the system's words,
  // "No space left on device"): logged, and in batch mode the run fails with it in the
  // message list, else it is shown.
  void ReportFileNotCreated(const std::string& path, const std::string& cause);

  // --- Logs (script_doc_log.cpp) ---------------------------------------------------------------
  void Log(const std::string& text);
  void LogInt(const std::string& format, int value);
  void LogText(const std::string& format, const std::string& text);
  void WriteLogLine(const std::string& text);
  std::string GetProjectLogPath() const;
  [[nodiscard]] bool WriteSessionLog();
  // The project's output folder; in batch mode an existing OUTPUTDIR folder replaces it.
  std::string GetOutputFolder();
  bool IsDebugMode() const;
  void ResetWaterfallCache();
  // Rebuilds the process-wide set of braced row names used by formulas.
  void RefreshRowTokens() const;

  // --- The neighbours the document was handed, and the parts it owns ---------------------------
  const DocumentServices& Services() const override { return services_; }
  // The run the document is in (DocumentServices::session), its prompt and progress sink.
  Session& RunSession() const { return *services_.session; }
  platform::UserPrompt& Prompt() const { return services_.session->Prompt(); }
  platform::ProgressSink& Progress() const { return services_.session->Progress(); }
  CommandDispatcher& Dispatcher() { return *services_.dispatcher; }
  // The report writers the document runs (DocumentServices::reportWriters); a test adds its own.
  ReportWriterTable& ReportWriters() { return services_.reportWriters; }
  const ReportWriterTable& ReportWriters() const { return services_.reportWriters; }
  ItemCollection& MainItems() override { return *mainItems_; }
  const ItemCollection& MainItems() const override { return *mainItems_; }
  ItemCollection& HelperItems() { return *helperItems_; }
  const ItemCollection& HelperItems() const { return *helperItems_; }
  ProjectDatabase& Database() const override { return *database_; }
  // The run as the session log tells it: its start, the phases' durations, the peak memory
  // and the size of the project read (run_statistics.h).
  RunStatistics& Statistics() { return runStatistics_; }
  const RunStatistics& Statistics() const { return runStatistics_; }
  // The forecast run: the forecast pending and its kind, a forecast running, the
  // recalculation and the forecast a load left owing, the automatic read, the odometer
  // (document_run_state.h).
  DocumentRunState& RunState() { return runState_; }
  const DocumentRunState& RunState() const { return runState_; }
  // What Read Data leaves besides the items: the source lines, the level names, the own
  // period labels, the groups' data kept across a rebuild, the held-back and reserved side
  // records (document_read_state.h).
  DocumentReadState& ReadState() { return readState_; }
  const DocumentReadState& ReadState() const override { return readState_; }
  // The collaboration: child-project sets and workbook definitions, the child projects'
  // updater, a child's parent types, a collaboration project's save folder, the super
  // project and its listed children (document_collaboration.h).
  DocumentCollaboration& Collaboration() { return collaboration_; }
  const DocumentCollaboration& Collaboration() const { return collaboration_; }
  // What the project defines besides its calendar, rows and items: the attribute filter and
  // ancillary types with their values, the definition names, the helper and explanatory
  // names the project file lists (project_definition.h).
  ProjectDefinition& Definition() { return definition_; }
  const ProjectDefinition& Definition() const override { return definition_; }
  // Where the project lives: its file, title and name, its folder, the definition and
  // snapshot files, the data folder, untitled, zipped, a temporary database (document_location.h).
  DocumentLocation& Location() { return location_; }
  const DocumentLocation& Location() const override { return location_; }
  // What the last load and save left: saved or restored, the load's findings, the views to
  // reopen, the snapshot version, the database's side of the save (document_save_state.h).
  DocumentSaveState& SaveState() { return saveState_; }
  const DocumentSaveState& SaveState() const { return saveState_; }
  // The view state: navigator, graphs, layouts, the add-comment window (document_views.h).
  DocumentViews& Views() override { return views_; }
  const DocumentViews& Views() const override { return views_; }
  // The override editing: the editor's rows and its cells of the active item, the item's
  // override records, edits waiting for their commit (document_override_editing.h).
  DocumentOverrideEditing& OverrideEditing() { return overrideEditing_; }
  const DocumentOverrideEditing& OverrideEditing() const { return overrideEditing_; }
  // What editing the main hierarchy keeps: the item clipboard, the previous level order, what
  // the default state left for the return to it, the tree's state flags the project file
  // keeps, its depth and the level the views show (hierarchy_edit_state.h).
  HierarchyEditState& HierarchyEditing() { return hierarchyEditing_; }
  const HierarchyEditState& HierarchyEditing() const { return hierarchyEditing_; }
  // The tables beside the items: component models in use, the event-code menu, the helper
  // index, the effective outlier block, the snapshot's external and explanatory values, the
  // hot list's totals (item_side_tables.h).
  ItemSideTables& SideTables() { return sideTables_; }
  const ItemSideTables& SideTables() const { return sideTables_; }
  ScriptLineStore& ScriptLines() { return *scriptLines_; }
  // How the project writes its period labels: generic dates follow the options when a
  // project loads and when they change, the month names DeriveMonthNames.
  const app::PeriodLabelStyle& LabelStyle() const override { return labelStyle_; }
  app::PeriodLabelStyle& LabelStyle() { return labelStyle_; }
  OdbcConnectionHandle& DataConnection() { return *dataConnection_; }
  static std::string GetDefaultConnectString() { return "ODBC;"; }
  // The real hierarchies behind the main items and the helper series. A document whose
  // services handed it stand-in collections (tests) has none: these throw std::logic_error.
  CItemHierarchy& MainHierarchy() override;
  CItemHierarchy& HelperHierarchy();
  // The seams the forecast and the snapshot work through: the forecast steps, the override
  // sources' readers, the snapshot's item serializer (document_pipeline.h).
  DocumentPipeline& Pipeline() { return pipeline_; }
  const DocumentPipeline& Pipeline() const { return pipeline_; }
  // The forecast pipeline's seams: those installed in Pipeline(), else made on first use over
  // the main hierarchy and the project database (std::logic_error for a document without a
  // hierarchy, as MainHierarchy).
  const ForecastSteps& Forecasting();
  // What the outputs keep: the archived rows and integer forecasts shown, the layout a batch
  // run applied, the waterfall cache (document_outputs.h).
  DocumentOutputs& Outputs() { return outputs_; }
  const DocumentOutputs& Outputs() const { return outputs_; }

  // --- Item access: one index space, main items first (item_access.cpp) ------------------------
  // One index space: main items 0..main count - 1, then the helper series; -1 is none.
  int GetMainItemCount() const { return mainItems_->GetItemCount(); }
  int GetHelperItemCount() const { return helperItems_->GetItemCount(); }
  CItem* GetItem(int index) const override;
  CItem* GetItemFast(int index) const { return GetItem(index); }
  int FindItemIndex(const KeyPath& path) const override;
  // The main collection for a main index, else (negative indexes too) the helper collection.
  ItemCollection& GetItemCollection(int index);
  ItemCollection& GetActiveItemCollection() override { return GetItemCollection(activeItem_); }
  int GetIndexInCollection(int index) const;
  int GetActiveIndexInCollection() const { return GetIndexInCollection(activeItem_); }
  // The active item's index; -1 is none.
  int GetActiveIndex() const override { return activeItem_; }
  // Ignores an index that addresses no item.
  void SetActiveIndex(int index);
  // Takes the index as given: -1 for none, or the index of an item not built yet (a load
  // or a test placing the active item before the items exist).
  void AssignActiveIndex(int index) { activeItem_ = index; }
  // With the debug keys on, a missing active item is reported first.
  CItem* GetActiveItem() const override;
  CItem* GetActiveItemFast() const { return GetActiveItem(); }
  // The hot list: main item indexes in the planner's order. The document holds it; the main
  // frame only shows it, and the project database keeps it between runs.
  const std::vector<int>& HotList() const override { return hotList_; }
  void SetHotList(std::vector<int> items);

  // --- Progress in the status bar (progress.cpp) -----------------------------------------------
  using ProgressState = StatusProgressState; // (document_progress.h)
  void BeginProgress(int steps, const std::string& text);
  void BeginProgressWithString(int steps, int stringId);
  // Moves only when the new position stays within the range.
  void StepProgress(int steps);
  void SetProgressPos(int position);
  ProgressState GetProgressState() const;
  // The status bar's text and the steps its bar counts (document_progress.h).
  const DocumentProgress& StatusProgress() const { return progress_; }
  void RestoreProgressState(const ProgressState& state);
  void SetStatusText(const std::string& text);
  void SetStatusTextFromResource(int stringId);
  void EndProgress();
  // The modeless progress window of long work (caption string id, 0..count); false when no
  // window could be shown. It stays until DestroyProgressDlg.
  bool CreateProgressDlg(int stringId, int count);
  // Lets the progress window follow the progress sink and handle its events; false (and the
  // sink cancelled) once the user cancelled there. True without a window.
  bool PumpProgressDlg();
  void DestroyProgressDlg() { progressDlg_.reset(); }
  bool HasProgressDlg() const { return progressDlg_ != nullptr; }

  // --- The view registry (view_registry.cpp) ---------------------------------------------------
  // The record of the kind, or null. The other operations insert a missing record
  // (kind -1, closed), as a lookup through the window framework would.
  CViewSlot* FindViewSlot(int kind);
  // Flips the open flag (clearing the fixed flag of an open view), shows or hides the
  // frame and tiles the windows when auto-arrange is on and no saved views are pending.
  CViewSlot& ToggleView(int kind);
  CViewSlot& ShowViewState(int kind) override;
  // Batch mode answers from the saved views, without any window.
  bool IsViewOpen(int kind) override;
  void UpdateView(int kind, int hint);
  void UpdateViews(const std::set<int>& kinds, int hint) override;
  void UpdateOpenViews();
  void UpdateOpenReportViews();
  std::set<int> GetVisibleViewKinds() const;
  // The view of the kind is visible and its window holds its own state: for a graph, its
  // event window is open (it then takes no period selections from the override view).
  bool IsViewKindFlagSet(int kind);

  // --- The work folder of a zipped project and the project lock (work_folder.cpp) --------------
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
  // The temp base the work folders are made under, with a trailing "/".
  std::string WorkFolderBase() const;
  // Keeps the folder that the ended holder of a lock taken over left, when it is one this
  // program makes, for the recovery of its work files.
  void KeepStaleWorkFolder(const std::string& folder);
  // The document's work folder, the folder a taken-over lock's ended holder left, and the
  // lock of the project file the document holds.
  platform::OwnedTempFolder& WorkFolder() { return workFolder_; }
  platform::OwnedTempFolder& StaleWorkFolder() { return staleWorkFolder_; }
  ProjectLock& Lock() { return projectLock_; }
  // Closes the project database (which may live there) and removes both work folders.
  void RemoveWorkFolders();

  // --- Records the operations on the document pass around --------------------------------------
  // (document_records.h)
  using NameHistorySum = vantrel::NameHistorySum;
  // One line per source read (document_read_state.h).
  using SourceLine = DocumentReadState::SourceLine;
  using ModifierMap = vantrel::ModifierMap;
  using ModifierTableRow = vantrel::ModifierTableRow;
  using ItemCommentMap = vantrel::ItemCommentMap;
  using ImportedItemStatus = vantrel::ImportedItemStatus;
  using ItemStatusMap = vantrel::ItemStatusMap;
  using CalculatedRowCells = vantrel::CalculatedRowCells;
  using SideDataSourceReader = vantrel::SideDataSourceReader;
  static constexpr int kDataKindConversionFactors = 3;
  static constexpr int kDataKindExternal = 4;
  static constexpr int kDataKindExplanatory = 11;

  // --- The project: calendar, state, options, settings record, names and the side tables -------
  // The project's options: the application's options as the project and the planner changed
  // them (copied from the settings when the document is made).
  _inivalex& Options() override { return options_; }
  const _inivalex& Options() const override { return options_; }
  // What the project file keeps besides the options: sources, views, layouts, report settings.
  ProjectSettingsRecord& ProjectSettings() override { return projectSettings_; }
  const ProjectSettingsRecord& ProjectSettings() const override { return projectSettings_; }
  // The project's periods (snapshot rows 2-11).
  ProjectCalendar& Calendar() { return calendar_; }
  const ProjectCalendar& Calendar() const override { return calendar_; }
  // The application settings the document was made with (the run's), or those handed in.
  CAppSettings* Settings() const override { return settings_; }
  void UseSettings(CAppSettings* settings) { settings_ = settings; }
  // Unsaved changes (the window framework's modified flag).
  bool IsModified() const override { return modified_; }
  void SetModified(bool modified) override { modified_ = modified; }
  // A quiet document shows no message list and no error box (a document of its owner's).
  bool IsQuiet() const { return quiet_; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // The names no attribute or row may take (document_tables.h).
  const std::set<std::string>& ReservedNames() const { return reservedNames_; }
  void ReplaceReservedNames(std::set<std::string> names) { reservedNames_ = std::move(names); }
  // The braced names of the forecast, base, lower limit and upper limit rows.
  const std::array<std::string, 4>& RowKeywordTokens() const { return rowKeywordTokens_; }
  // The built-in currencies, then the user's own (document_tables.h).
  const std::vector<CurrencyEntry>& Currencies() const { return currencies_; }
  void ReplaceCurrencies(std::vector<CurrencyEntry> currencies) { currencies_ = std::move(currencies); }

 private:
  void FillFvaSettings();
  // Declared before the parts below and the neighbours, so they are made first and go last.
  int docState_ = kStateEmpty;
  CAppSettings* settings_ = nullptr;
  _inivalex options_;
  std::set<std::string> reservedNames_;
  bool modified_ = false;
  int activeItem_ = -1;
  ProjectCalendar calendar_;
  bool quiet_ = false;
  ProjectSettingsRecord projectSettings_;
  std::array<std::string, 4> rowKeywordTokens_;
  std::vector<CurrencyEntry> currencies_;
  DocumentServices services_;
  RunStatistics runStatistics_;
  DocumentRunState runState_;
  DocumentReadState readState_;
  DocumentCollaboration collaboration_;
  ProjectDefinition definition_;
  DocumentLocation location_;
  DocumentSaveState saveState_;
  DocumentPipeline pipeline_;
  DocumentOutputs outputs_;
  DocumentProgress progress_;
  std::unique_ptr<ItemCollection> mainItems_;
  std::unique_ptr<ItemCollection> helperItems_;
  std::unique_ptr<ProjectDatabase> database_;
  std::unique_ptr<ScriptLineStore> scriptLines_;
  MessageList messages_;
  DocumentViews views_;
  DocumentOverrideEditing overrideEditing_{*this};
  HierarchyEditState hierarchyEditing_;
  ItemSideTables sideTables_;
  app::PeriodLabelStyle labelStyle_;
  std::mutex labelMutex_;
  std::set<int> dirtyLabels_;
  std::vector<int> hotList_;
  std::unique_ptr<OdbcConnectionHandle> dataConnection_;
  std::unique_ptr<ProgressWindow> progressDlg_;
  // The work folders and the lock (work_folder.cpp, project_open.cpp). Declared after the
  // database, so they go before it: the destructor has closed it by then.
  platform::OwnedTempFolder workFolder_;
  platform::OwnedTempFolder staleWorkFolder_; // left by the ended holder of a lock taken over
  ProjectLock projectLock_;
};

// The current local date and time.
platform::OleDate CurrentLocalDate();

// Whether one of the window titles shows the project: a main window's title is the project
// name, " - " and the application title, which must start after position 3; the project
// name compares exactly.
bool IsProjectTitleShown(const std::vector<std::string>& titles, const std::string& projectName,
                         const std::string& applicationTitle);

// Another top-level window shows the project (see IsProjectTitleShown).
bool IsProjectOpenElsewhere(const CScriptDoc& doc, const std::string& projectName);

} // namespace vantrel
