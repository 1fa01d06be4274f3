// The seams between the headless project document and its neighbours.
//
// The document never shows a window, never ends the process and never blocks in batch
// mode. What it needs from outside comes in through the interfaces below:
// - CommandDispatcher: "post" queues a command for the main loop, "send" runs it now;
// - platform::UserPrompt: questions and error boxes (batch mode logs and takes the default);
// - platform::ProgressSink: progress and cancelling of long commands;
// - ItemCollection: one of the document's two item collections (main items, helper series);
// - ProjectDatabase: the project (archive) database object;
// - FrameNotifications: what the main frame shows and refreshes (views, status bar, ribbon,
//   navigator, recent files, the hot-list box, sounds);
// - Dialogs: every question or choice put to the user (files, passwords, tables, confirmations).
// - DataSourcesUi, ItemEditingUi: the windows of the Data Sources and item editing commands.
// Every seam is handed in (DocumentServices below); the document fills in none of them.
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/core/items/product_mapping.h"
#include "app/core/overrides/override_record.h"
#include "app/core/session/session.h"
#include "app/data/imports/archived_forecasts.h"
#include "app/data/imports/override_store.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/project_db/archive/zelt_archive_contents.h"
#include "app/data/project_db/archive/zelt_waterfall.h"
#include "app/data/project_db/overrides/zelt_override_source.h" // override sources
#include "app/data/project_db/schema/zelt_archive_check.h"
#include "app/data/project_db/zelt_db_document.h" // MLModelDescription
#include "app/document/document/data_sources_ui.h"
#include "app/document/document/item_editing_ui.h"
#include "app/document/document/override_report_source.h"
#include "app/document/document/project_settings_record.h"
#include "platform/time/ole_date.h"
#include "platform/ui_services/progress_sink.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::platform {
class OdbcConnection; // platform/odbc/odbc_connection.h
}

namespace vantrel::app {
class CSheetTable;      // app/data/sheet/sheet_table.h
class PeriodLabelStyle; // app/data/periods/period_label_style.h
} // namespace vantrel::app

namespace vantrel {

// Command ids and messages the document posts to the main window.
inline constexpr int ID_CHECK_FOR_UPDATES = 2528;
inline constexpr int ID_DATA_OPTIONS = 2534;
inline constexpr int ID_DATA_READ = 2536;
inline constexpr int kMsgSelectItem = 32833; // application message base + 65; wParam 1, lParam item

class OverrideSourceReader; // override_sources.h
class ReportWorkbookWriter; // app/document/exports/report_workbook_writer.h

struct CommandMessage {
  int id = 0;
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;
  bool operator==(const CommandMessage&) const = default;
};

class CommandDispatcher {
 public:
  virtual ~CommandDispatcher() = default;
  // Queues the command; it runs after the current command has returned.
  virtual void Post(const CommandMessage& message) = 0;
  // Runs the command now and returns when it is done.
  virtual void Send(const CommandMessage& message) = 0;
};

// Runs commands through one handler: Send calls it at once, Post queues the message until
// RunPosted (the main loop's turn). Batch mode and tests drive the chain this way.
class QueuedCommandDispatcher : public CommandDispatcher {
 public:
  using Handler = std::function<void(const CommandMessage&)>;
  explicit QueuedCommandDispatcher(Handler handler = {}) : handler_(std::move(handler)) {}

  void Post(const CommandMessage& message) override { queue_.push_back(message); }
  void Send(const CommandMessage& message) override;
  // Runs the queued commands in order, including those they post; returns how many ran.
  int RunPosted();
  const std::deque<CommandMessage>& Pending() const { return queue_; }

 private:
  Handler handler_;
  std::deque<CommandMessage> queue_;
};

// One item's facts that decide where its data starts (see CScriptDoc::GetEarliestStartPeriod).
struct ItemStartFacts {
  int leadingPeriods = 0;  // leading-period count
  int secondaryLength = 0; // length of the item's secondary series
  bool excludedFirst = false;
  bool excludedSecond = false;
  int periodsPerYear = 0;
  int firstYear = 0;
  int firstPeriod = 0;
  int periodOffset = 0;
  bool countSecondary = false; // first option of the item's options record
  int exclusionRule = 0;       // second option of the item's options record
};

using KeyPath = std::vector<std::string>;

// Figures about the items that the project file records (informative, never read back).
struct ItemCounts {
  int items = 0;
  int groups = 0;        // active items of kind 3
  int withOverrides = 0; // items that hold overrides
  int dead = 0;          // active items of kind 1 or 3 marked as dead
  int dataPoints = 0;    // sum of the series lengths of the active end items
};

// An item collection with its tree, as far as the document's core needs it.
class CScriptDoc;
class CItem;
class CItemHierarchy;
class ProjectOverrideDatabase;
class OverrideRowStore;

struct ItemComment;
struct CBookmark;
struct ProjCollabSet;   // collaboration_sets.h
struct BatchJobChoices; // app/core/settings/batch_job_options.h

class ItemCollection {
 public:
  virtual ~ItemCollection() = default;
  virtual int GetItemCount() const = 0;
  // Deletes every item.
  virtual void DeleteAllItems() = 0;
  virtual int GetMaxDepth() const = 0;
  // The item whose key path equals the path element by element; -1 when none.
  virtual int FindItemByPath(const KeyPath& path) const = 0;
  // The last n ancestor names, each followed by " > ", then the item's name (n = -1: all).
  virtual std::string GetItemPathText(int index, int ancestors) const = 0;
  virtual std::optional<ItemStartFacts> GetStartFacts(int index) const = 0;
  // The item's modifier text, in expert form when asked.
  virtual std::string GetModifierText(int index, bool expert) const = 0;
  virtual void ResetUnitFactors() = 0;
  virtual void ClearFilterValues() = 0;
  virtual void ClearConversionFactors() = 0;
  // The figures of ItemCounts; a collection that cannot tell gives only the item count.
  virtual ItemCounts CountItems() const = 0;

  // --- Item access, predicates and snapshot (item_access.cpp, snapshot_file.cpp) -------
  // The item at the index of this collection; null when the index is out of range or the
  // collection holds no item objects (a stand-in).
  virtual CItem* GetItemAt(int index) const = 0;
  // The item's discontinue period (absolute); 0 or less when it is not discontinued.
  virtual int GetDiscontinuePeriod(int index) const = 0;
  // Whether some active end item or group has a pending forecast.
  virtual bool AnyForecastPending() const = 0;
  // The real item hierarchy behind the collection; null for a stand-in.
  virtual CItemHierarchy* GetHierarchy() = 0;
};

// A collection that holds no item (for tests of parts that need no items).
class EmptyItemCollection final : public ItemCollection {
 public:
  int GetItemCount() const override { return 0; }
  void DeleteAllItems() override {}
  int GetMaxDepth() const override { return 0; }
  int FindItemByPath(const KeyPath&) const override { return -1; }
  std::string GetItemPathText(int, int) const override { return {}; }
  std::optional<ItemStartFacts> GetStartFacts(int) const override { return std::nullopt; }
  std::string GetModifierText(int, bool) const override { return {}; }
  void ResetUnitFactors() override {}
  void ClearFilterValues() override {}
  void ClearConversionFactors() override {}

  // No items: nothing to count, find or forecast.
  ItemCounts CountItems() const override { return ItemCounts{GetItemCount(), 0, 0, 0, 0}; }
  CItem* GetItemAt(int) const override { return nullptr; }
  int GetDiscontinuePeriod(int) const override { return 0; }
  bool AnyForecastPending() const override { return false; }
  CItemHierarchy* GetHierarchy() override { return nullptr; }
};

// The project script's data-source lines, as far as the document's core needs them.
class ScriptLineStore {
 public:
  virtual ~ScriptLineStore() = default;
  virtual int Count() const = 0;
  virtual void Clear() = 0;
  // Appends a script line built from the data source (load procedure).
  virtual void AddSourceLine(const DataSourceDef& source) = 0;
  // Appends the line of a source read by the Read Data command (its text).
  virtual void AppendText(const std::string& text) = 0;
};

// The stand-in until the script-line classes are plugged in: plain texts.
class StoredScriptLines final : public ScriptLineStore {
 public:
  int Count() const override { return static_cast<int>(lines.size()); }
  void Clear() override { lines.clear(); }
  void AddSourceLine(const DataSourceDef& source) override { lines.push_back(source.Path); }
  void AppendText(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// The kinds of data that the project database's next export pass writes.
enum class PendingExport {
  EventCodes,
  Modifiers,
  History,
  CorrectedHistory,
  Helpers,
  ConversionFactors,
  AttributeFilters,
  Forecasts,
  IntegerForecasts,
  ExternalTypes,
  ExternalData,
  ExplanatoryVariables,
  TimeSeriesConversionFactors,
  CalculatedGlobalFormulae,
  ProjectSettings,
  ProjectInformation,
  Items,
  Overrides,
  OverrideButtonLabels,
  EventIndices,
  MappedHistory,
  ItemStatuses,
  SigmaValues,
  MachineLearningDescriptions,
  ItemComments,
};

// What a delete of stored rows came to: rows removed, none were stored (nothing to do), or
// the delete failed and the rows are still there.
enum class StoredRowsDeletion { Deleted, NoneStored, Failed };

// What one export of the pass needs besides the document's data: whether series data go
// too, and the step number (and origin) under which the export is recorded.
struct ExportArguments {
  bool full = false;
  int stepNumber = 0;
  int originYear = 0;
  int originPeriod = 0;
};

// Database kinds of the project database.
inline constexpr int kDbmsAccess = 1;
inline constexpr int kDbmsSqlite = 7;

// The override mode conversion moves overrides as OverrideRecord: records (one per item and
// period) and transactions (one per item, period and grid row), the status of a stored row
// in nState (2 not yet saved).

// The item's override record at the period that a stored override row becomes: the row's
// override as entered and the planner's lock of the period, without the grid row,
// adjustment, status and units of the row, which the item's record does not keep. The rows
// of the fixed override rows have no lock column (they read as locked): whoever turns one
// of those into a record clears its lock.
inline OverrideRecord ToOverrideRecord(int item, int period, OverrideRecord stored) {
  stored.nItem = item;
  stored.nPeriod = period;
  stored.nRow = -1;
  stored.dValue2 = kMissingValue;
  stored.strUnits.clear();
  stored.nState = 0;
  return stored;
}

// The project (archive) database object, as far as the document's core needs it.
class ProjectDatabase {
 public:
  virtual ~ProjectDatabase() = default;
  virtual bool IsConnected() const = 0;
  virtual int GetLevelCount() const = 0;
  virtual void ClearCachedArchiveData() = 0;
  virtual void SetPending(PendingExport kind) = 0;
  virtual bool IsPending(PendingExport kind) const = 0;
  virtual void ClearPending(PendingExport kind) = 0;
  // Whether the program can write the kind's data: a kind it cannot write records no export
  // step and stays pending.
  virtual bool CanExport(PendingExport kind) const = 0;
  // Compacts and repairs the database file (periodic maintenance on save, and on request);
  // false when it was not compacted (another database system, a transaction open, a
  // locked file).
  virtual bool CompactDatabase() = 0;
  // The number of baseline assignments stored (external rows of kind 3 or 4 with a type id).
  virtual int CountBaselineAssignments() = 0;
  virtual void StoreItemModifiers(int item, const std::string& modifierText) = 0;
  virtual void Close() = 0;

  // --- Export pass (ExportItemsToArchive) ----------------------------------
  // Each write below is false when it failed; the tables it failed on are then named by
  // TakeFailedExportTables.
  // Writes the project information row, and the settings row.
  [[nodiscard]] virtual bool UpdateProjectInfo(int reserved) = 0;
  [[nodiscard]] virtual bool SaveSettings() = 0;
  // Records one export step (its number and text); false when the record was not written.
  [[nodiscard]] virtual bool AddExport(int stepNumber, const std::string& text) = 0;
  // Writes the document's data of the kind; false when it was not written in full (nothing
  // to write is no failure). Flags other than items, history, corrected history, integer
  // forecasts and helpers are cleared here as the export of each kind decides.
  [[nodiscard]] virtual bool Export(PendingExport kind, const ExportArguments& arguments) = 0;
  // The tables whose export failed since the last call (as the database names them); the
  // list is empty again afterwards.
  virtual std::vector<std::string> TakeFailedExportTables() = 0;
  // Moves overrides from one status to another; the number of rows changed.
  virtual int UpdateOverridesStatus(int from, int to) = 0;
  virtual void DeleteOverridesOfStatus(int status) = 0;
  // The transactions begun until EndCommitGroup share one commit of the database, each
  // still standing or falling alone (a savepoint each). Begin is false when the database
  // does not group (its steps then commit by themselves); End is false when the group's
  // commit failed. A Close inside a group commits what it holds first.
  virtual bool BeginCommitGroup() = 0;
  [[nodiscard]] virtual bool EndCommitGroup() = 0;
  virtual bool BeginTransaction(const std::string& name) = 0;
  // False when the transaction could not be committed (it was rolled back), and when none is
  // open (InTransaction says which).
  [[nodiscard]] virtual bool CommitTransaction() = 0;
  // Whether a transaction begun by BeginTransaction is open (the commit group is none).
  virtual bool InTransaction() const = 0;
  // The rollback names the tables (zelt table ids) the transaction wrote, for its message.
  virtual void RollbackTransaction(const std::vector<int>& tables) = 0;
  // The id of the export rows written last; 0 when none.
  virtual int CurrentExportId() const = 0;
  virtual void RecreateViews() = 0;

  // --- Connection --------------------------------------------------------------------
  // kDbmsAccess, kDbmsSqlite or another kind; 0 when not known.
  virtual int DbmsKind() const = 0;
  // Checks the connection (reconnecting when needed); `silent` shows no box.
  virtual bool CheckConnection(bool silent) = 0;
  // Opens the database with the connect string, checks and upgrades it: Ready when connected,
  // else why not (the connection stays closed and the file as it was).
  virtual data::ArchiveCheck OpenAndUpgrade(const std::string& connectString) = 0;

  // --- Closing a project (close_project.cpp) ---------------------------------------------
  // Brings the project's override rows and their status up to date before the connection
  // closes (when the override tables exist).
  virtual void SettleOverridesAtClose() = 0;
  // Clears every main item's database-export mark (the connection was reset).
  virtual void ClearItemExportMarks() = 0;
  // --- Load procedure (LoadProject) ---------------------------------------
  // Whether the database holds the project with this id.
  virtual bool HasProject(std::int32_t projectId) = 0;
  // Reads what the database keeps of the loaded items into them: items and archive ids,
  // stored modifiers (when asked), archived forecasts, comments, external items, statuses,
  // safety-stock values, remapped history and machine-learning descriptions. True when read.
  virtual bool ReadProjectData(bool withModifiers) = 0;
  // Moves this project's in-place override rows into its committed overrides under the
  // current roadmap step; false when the move failed, which keeps them in place (the
  // database reports it).
  [[nodiscard]] virtual bool CommitIPOverrides() = 0;
  virtual void DeleteHotlist() = 0;
  // Replaces the project's stored hot-list rows of the document's items by these main items
  // (items the database lacks get their rows first); false when the save failed.
  [[nodiscard]] virtual bool SaveHotlist(const std::vector<int>& items) = 0;
  // The project's stored hot list as main item indexes in the order stored (rows without a
  // document item left out); nullopt when it cannot be read.
  virtual std::optional<std::vector<int>> ReadHotlist() = 0;
  // Deletes the project's stored modifiers; false when the database refused (the rows stay).
  [[nodiscard]] virtual bool DeleteAllModifiers() = 0;
  // Deletes every in-place override row of this project; false when the database refused
  // (the rows stay).
  [[nodiscard]] virtual bool DeleteProjectIPOverrides() = 0;
  // Replaces this project's in-place override rows by the committed rows of its latest
  // roadmap step at the current origin, hierarchy and units (none without such a step), so
  // that the reconciliation finds the step's overrides again; the number of rows restored.
  virtual int RestoreIPOverrides() = 0;

  // --- Forecast pipeline (HierarchyForecastSteps) ----------------------------------------
  // This project's in-place override rows; other projects' rows of the database do not count.
  virtual int CountProjectIPOverrides() = 0;
  // Whether this project has any in-place override rows.
  virtual bool HasIPOverrideRows() = 0;
  // Deletes this project's in-place override rows of the periods before `period` (0 or
  // below: all of them); the number of rows deleted.
  [[nodiscard]] virtual int DeleteProjectIPOverridesBefore(int period) = 0;
  // This project's committed override rows: of every origin, and of one origin.
  virtual int CountProjectOverrides() = 0;
  virtual int CountOriginOverrides(int origin) = 0;
  // Deletes this project's committed override rows of the origin, or with `softDelete`
  // marks them for deletion (status 3); false when the change failed.
  [[nodiscard]] virtual bool DeleteOriginOverrides(int origin, bool softDelete) = 0;
  // Brings the values of this project's in-place override rows into line with the items'
  // forecasts; the number of rows updated.
  virtual int SyncIPOverrideValues() = 0;
  // Deletes the archived forecasts, statistics, overrides and intermediate forecasts of this
  // project's origins before the cutoff origin; the number of rows deleted, -1 when the
  // database refused one of the purges.
  [[nodiscard]] virtual int PurgeOriginsBefore(int cutoffOrigin) = 0;
  // The number of this project's origins with archived forecasts; -1 when they cannot be
  // counted.
  virtual int CountArchivedOrigins() = 0;
  // The origins (absolute periods) of the archived forecasts that have statistics; empty
  // when none can be read.
  virtual std::set<int> CollectArchivedOrigins() = 0;
  // What each archive table (and, when asked, view) holds, in the control panel's order;
  // empty when not connected. Reading it changes nothing.
  virtual std::vector<data::ArchiveContentsRow> ReadArchiveContents(
      const data::ArchiveContentsRequest& request) = 0;
  // The rows of ZELT_Items over every project; 0 when the table is missing or unreadable.
  virtual int CountArchivedItems() = 0;
  // The periods per year the archived items share, for period labels of a project that has
  // read no data; 0 when they differ or cannot be read.
  virtual int ReadArchivePeriodsPerYear() = 0;
  // --- Archive housekeeping (the control panel's commands) -------------------------------
  // The rows the purges below would delete (archived forecast values; override rows); -1
  // when they cannot be counted.
  virtual int CountForecastsBefore(bool projectOnly, int period) = 0;
  virtual int CountOverridesBefore(bool projectOnly, int period) = 0;
  // Deletes the archived forecast values of the periods before `period` with the statistics
  // rows they leave empty, or the override rows before it (this project's only with
  // projectOnly), each in one transaction; false when it was rolled back.
  [[nodiscard]] virtual bool PurgeForecasts(bool projectOnly, int period) = 0;
  [[nodiscard]] virtual bool PurgeOverrides(bool projectOnly, int period) = 0;
  // The debugging purge of this project's archive items that the document no longer has,
  // with every row on them; it shows its counts and asks itself. The number of items
  // deleted, 0 when cancelled or none, -1 when rolled back.
  [[nodiscard]] virtual int PurgeOrphanItems() = 0;
  // The whole archive table, its heading in row 0; false when it cannot be read.
  virtual bool ReadArchiveTable(const std::string& table, app::CSheetTable& sheet) = 0;
  // Copies the archive table under its own name into an SQLite file the chooser names
  // (`path` gets it), or into the database of the connect string; an existing target
  // table is replaced only when the user says so. False when nothing was copied.
  [[nodiscard]] virtual bool CopyArchiveTableToSqliteFile(const std::string& table, const std::string& folder,
                                                          const data::SaveFileChooser& chooser,
                                                          std::string& path) = 0;
  [[nodiscard]] virtual bool CopyArchiveTable(const std::string& table, const std::string& connectString) = 0;
  // Adds a roadmap step of the type under the current export record; false when it was not
  // stored.
  [[nodiscard]] virtual bool AddRoadmapStep(int stepType) = 0;
  // Whether the project's latest roadmap step belongs to its current hierarchy, units and
  // forecast origin.
  virtual bool IsLastStepCurrent() = 0;
  // --- Roadmap across hierarchy and units changes --------------------------------------
  // The newest step of the project at the current origin made under the current hierarchy
  // and units; 0 when a newer step of another state holds overrides, or there is none.
  virtual int FindRestoreStep() = 0;
  // The newest step at the current origin that holds overrides, else the oldest step;
  // INT_MAX when the project has no step there.
  virtual int FindLastOverrideStep() = 0;
  // Deletes the project's steps at the current origin after the step, with their rows.
  [[nodiscard]] virtual bool RestoreRoadmapStep(int step) = 0;
  // Override rows at the origin made under a hierarchy or units other than the defaults.
  virtual int CountForeignOverrides(int origin) = 0;
  // The id of the stored hierarchy with these level columns, made when missing; 0 when it
  // can be neither found nor made.
  virtual int FindOrCreateHierarchyId(const std::vector<int>& levelOrder) = 0;
  // Whether the project's latest export was made in the hierarchy it shows now; false
  // without a connection or an export.
  virtual bool IsLastExportInCurrentHierarchy() = 0;
  // Writes the project's row types of external data and explanatory variables; false when
  // they were not written.
  [[nodiscard]] virtual bool ExportExternalTypes() = 0;
  // Writes the project's overrides (every item) to the committed override table under the
  // origin's latest step; false when they were not written.
  [[nodiscard]] virtual bool ExportProjectOverrides() = 0;
  // Whether the override editor's commit can write now: the database file of a file
  // database still there and writable. False with the reason to show when it cannot.
  virtual bool CanWriteOverrides(std::string& reason) = 0;
  // The mark that the in-place overrides a forecast reloaded have been written to the
  // committed override table; it stays set for the life of the database object.
  virtual bool ReloadedOverridesMarked() const = 0;
  virtual void MarkReloadedOverrides() = 0;

  // --- Item comment and layout imports ---------------------------------------------------
  // Replaces every stored item comment, of every user, by these (item index -> comments),
  // so that the database holds what the items hold; false when nothing was written.
  [[nodiscard]] virtual bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments) = 0;
  // Stores the comments of the items (item index -> comments) as the user's, the other users'
  // comments staying; false when nothing was written.
  [[nodiscard]] virtual bool WriteItemComments(const std::string& user,
                                               const std::map<int, std::vector<ItemComment>>& comments) = 0;
  // Stores the project's layouts (by name) with the item lists they use, giving each its
  // stored id; false when nothing was written.
  [[nodiscard]] virtual bool SaveBookmarks(std::map<std::string, CBookmark>& layouts) = 0;
  // Fills the item lists of the layouts that use a hot list, a navigator list or a selected
  // item from the project's stored rows; false when none was read.
  virtual bool LoadBookmarks(std::map<std::string, CBookmark>& layouts) = 0;
  // Stores one layout under its name, replacing a stored one of that name, with the item
  // lists it uses, in the export step recorded last (AddExport); the layout takes its stored
  // id. False when nothing was written.
  [[nodiscard]] virtual bool SaveBookmark(const std::string& name, CBookmark& layout) = 0;
  // Deletes the stored layout of that id with its item lists; false when it was not deleted.
  [[nodiscard]] virtual bool DeleteBookmark(int bookmarkId) = 0;
  // Fills the weekly (7 days), two-weekly (14) or three-weekly (21) date map of a monthly
  // project once; false when the table could not be filled.
  [[nodiscard]] virtual bool CreateMonthlyMappingTable(int days) = 0;

  // --- Override mode conversion (options_command/override_mode_conversion.cpp) ------------
  // Whether the database can take the project's overrides in the other mode.
  virtual bool CanConvertOverrides() = 0;
  // The project's in-process transactions, and its stored records, by main item index.
  virtual std::map<int, std::vector<OverrideRecord>> ReadItemTransactions() = 0;
  virtual std::map<int, std::map<int, OverrideRecord>> ReadOverrideRecords() = 0;
  // Writes one item's transactions (or records, under the current export record) in one
  // transaction; false when nothing was written.
  [[nodiscard]] virtual bool WriteItemTransactions(int item, const std::vector<OverrideRecord>& rows) = 0;
  [[nodiscard]] virtual bool WriteOverrideRecords(int item, const std::vector<OverrideRecord>& records) = 0;
  // Deletes the items' in-process transactions; the number of rows deleted.
  [[nodiscard]] virtual int DeleteItemTransactions(const std::vector<int>& items) = 0;
  // Ends the conversion (towards transactions: the project's records are removed).
  [[nodiscard]] virtual bool FinishOverrideConversion(bool toRecords) = 0;

  // --- Mapped history (Options command, mapped_history.cpp, other_imports/) ---------------
  // Removes the project's remapped history (the stored product mappings): of every item, or
  // of the groups only (their history before the period when it is above 0).
  [[nodiscard]] virtual bool ResetRemappedHistory(bool groupsOnly, int beforePeriod) = 0;
  // Removes the stored mapping of one main item with its sources and history; false when it
  // had none.
  virtual bool ResetItemSupersession(int itemIndex) = 0;
  // Writes the product mappings and their remapped history, inside the caller's transaction
  // when asked; false when they were not written.
  [[nodiscard]] virtual bool ExportSupersessions(const std::vector<ProductMapping>& mappings,
                                                 bool inCallerTransaction) = 0;
  // The stored remapped history by main item index; false when it could not be read.
  virtual bool ReadMappedHistory(std::map<int, std::map<int, double>>& history) = 0;
  // Appends the stored product mappings, one per target, with their sources keyed by main
  // item index (a source the project lacks under its negated archive id); false when they
  // could not be read.
  virtual bool ReadProductMappings(std::vector<ProductMapping>& mappings) = 0;
  // Writes every item's modifiers again; false when they were not written.
  [[nodiscard]] virtual bool ExportAllModifiers() = 0;
  // Writes the modifiers of the main items (by index) at once, under the current export
  // record; the modifiers stay pending unless they were written. False when they were not.
  [[nodiscard]] virtual bool ExportItemModifiers(const std::vector<int>& items) = 0;
  // The project's stored event codes with their descriptions; false when none can be read.
  virtual bool ReadEventDescriptions(std::map<double, std::string>& descriptions) = 0;
  // Removes the stored rows and values of the helper (by helper index), in one transaction.
  [[nodiscard]] virtual StoredRowsDeletion DeleteHelperRows(int helperIndex) = 0;
  // Removes the rows of the main items (archive item ids) and every row on them, in one
  // transaction: false, with every row kept, when one of them could not be deleted.
  [[nodiscard]] virtual bool DeleteItemRows(const std::vector<int>& itemIds) = 0;
  // --- Imported overrides, item statuses and archived forecasts --------------------------
  // Where an override import stores, clears and records overrides; null when the database
  // cannot take them (the import then stores nothing and says so).
  virtual app::OverrideStore* ImportedOverrideStore() = 0;
  // What the main hierarchy's override reconciliation, side data and archive reads use of
  // the database; null when the database cannot serve them (the hierarchy then keeps its
  // overrides as they are).
  virtual ProjectOverrideDatabase* OverrideDatabase() = 0;
  // Where the main hierarchy stores its override rows; null: it keeps them in memory only.
  virtual OverrideRowStore* OverrideRowStorage() = 0;
  // What the override entry cache and the override reports read; null when the database
  // cannot serve them (the cache then stays as it is and the reports list nothing).
  virtual OverrideReportSource* OverrideReports() = 0;
  // The overrides the database holds for the project now, by main item index: the current
  // override rows in the per-period mode, else the rows of the latest roadmap step at the
  // origin; nullopt when they cannot be read.
  virtual std::optional<data::OverrideEntriesByItem> ReadStoredOverrides(bool perPeriodMode) = 0;
  // The name of the units the database stores under the id (a stored row's units); empty
  // when it stores none under it.
  virtual std::string StoredUnitsName(int unitsId) = 0;
  // The statuses stored for the project's items, by main item index; false when they could
  // not be read.
  virtual bool ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses) = 0;
  // The trained machine-learning models stored for the project's items, by main item index;
  // empty when there are none or they could not be read.
  virtual std::map<int, data::MLModelDescription> ReadMLModelDescriptions() = 0;
  // The safety-stock sigma records and the frozen time-fence values (absolute period ->
  // value) stored for the project's items, by main item index; empty when there are none or
  // they could not be read.
  virtual std::map<int, data::SigmaRecord> ReadSigmaRecords() = 0;
  virtual std::map<int, std::map<int, double>> ReadTimeFenceValues() = 0;
  // --- The override view's reads ----------------------------------------------------------
  // The main item's stored override rows (the in-place rows of the fixed-row mode), each with
  // its period, row number, formula, comment, user, time stamp, status and origin; nullopt
  // when they cannot be read (no connection, a failed query).
  virtual std::optional<std::vector<OverrideRecord>> ReadItemOverrideRows(int item) = 0;
  // The recorded changes of the override of an item (the document's level keys of it) and of
  // its relatives at the periods first to last, by period, newest first, each record with its
  // document item index (-1 for an item the document lacks); nullopt when they cannot be read.
  virtual std::optional<std::map<int, std::vector<OverrideRecord>>> ReadOverrideChanges(
      const std::vector<std::string>& itemKeys, int firstPeriod, int lastPeriod) = 0;
  // Opens another project database (the archive of an archived-forecast import) for the
  // call; null when it does not open or lacks the archive tables. Closed when released.
  virtual std::unique_ptr<app::ArchiveSource> OpenArchive(const std::string& connectString) = 0;
  // Opens another project's archive to browse and load its override sets, only ever read;
  // null when it does not open or holds no roadmap. Closed when released.
  virtual std::unique_ptr<OverrideReportSource> OpenArchiveOverrideSets(const std::string& connectString) = 0;

  // --- Date descriptions (the reporting views join them) ---------------------------------
  // Stores the label of every period from the first historic one to a year past the horizon
  // that the database lacks (all of them again with `purge`); false when nothing was written.
  [[nodiscard]] virtual bool RefreshDateDescriptions(bool purge) = 0;
  // Every stored (period, label) row; false when the table cannot be read.
  virtual bool ReadDateDescriptions(std::map<int, std::string>& labels) = 0;

  // --- The waterfall cache ---------------------------------------------------------------
  // Fills the cells of the end items `items` already holds with the project's archived
  // forecasts whose target lies `lead` periods after their origin and inside first..last:
  // one query. False when it failed.
  virtual bool ReadWaterfallLead(int firstPeriod, int lastPeriod, int lead,
                                 data::WaterfallLeadMap& items) = 0;
  // The override rows 1 .. rowCount archived at the origin for the target period: item index
  // -> row -> value (the latest roadmap step's row). False when the read failed.
  virtual bool ReadArchivedOverrideRows(int origin, int period, int rowCount,
                                        std::map<int, std::map<int, double>>& byItem) = 0;
  // Verifies the tables and makes the missing ones, with the reporting views and the first
  // rows, for the document's items (after a read): Ready when they are in place.
  virtual data::ArchiveCheck EnsureTablesForItems() = 0;

  // --- Override sources (override_source_readers.cpp) ------------------------------------
  // Reads the override rows of a data source's table (data::ReadOverrideTableSource): on
  // the project's connection when the source names the project database, else on one of
  // its own. `displayName` receives the database file name. False when nothing was read.
  virtual bool ReadOverrideTableSource(const std::string& connectString, const std::string& table,
                                       data::OverrideEntryMap& rows, std::string& displayName) = 0;
  // Reads the override rows of another project's database (its archive connect string):
  // the query says which (data::ReadOtherProjectOverrides). False when nothing was read.
  virtual bool ReadOtherProjectOverrides(const std::string& connectString,
                                         const data::OtherProjectOverrideQuery& query,
                                         data::OverrideEntryMap& rows) = 0;
  // --- External data and explanatory variables (update from their sources) ----------------
  // Item path -> name of the external-data or calculated row the item's baseline comes
  // from, as the project's item rows keep it; empty when there is none.
  virtual std::map<KeyPath, std::string> ReadExternalItems() = 0;
  // Reads a database source's side-data table of the data kind into the records (keys:
  // item path + row name); `sourceName` receives the database's file name. The document's
  // own open connection is borrowed and left open. False when the table was not read.
  virtual bool ReadSideDataTable(int dataKind, const DataSourceDef& source,
                                 std::map<KeyPath, InputItemRecord>& records, std::string& sourceName) = 0;
  // Reads a database source's modifier table (item key columns, then "Modifier") into the
  // map by item path; a later row wins. The document's own open connection is borrowed and
  // left open; one opened for the source is closed again. False when nothing was read.
  virtual bool ReadModifierTable(const DataSourceDef& source, std::map<KeyPath, std::string>& modifiers) = 0;
  // The project's own stored modifier texts by item path; false when they cannot be read.
  virtual bool ReadStoredModifiers(std::map<KeyPath, std::string>& modifiers) = 0;
  // Gives every item whose stored modifier text (matched by archive id) differs from its own
  // the stored text; refusals go to the message list. False without a connection.
  [[nodiscard]] virtual bool ApplyStoredModifiers() = 0;
  // Reads a database source's helper table (kind 2 helpers, 11 explanatory variables) into
  // the records by item path (helpers by their one-element name path); text values become
  // event codes in `codes`. Connections as ReadModifierTable. False when nothing was read.
  virtual bool ReadHelperTable(const DataSourceDef& source, int slot,
                               std::map<KeyPath, InputItemRecord>& records,
                               std::map<double, std::string>& codes) = 0;
  // Reads a database source's table of per-item values of the slot (3 conversion factors,
  // 9 attribute filters, 10 definitions) into the sheet: the item key columns, then one
  // column per value name under a heading row. Connections as ReadModifierTable. False
  // when the table was not read.
  virtual bool ReadSlotTable(const DataSourceDef& source, int slot, app::CSheetTable& sheet) = 0;
  // Replaces the project's stored row types of the data kind (4 external data, 11
  // explanatory variables) by these; the stored values of types that went away go too.
  // False when the types were not written.
  [[nodiscard]] virtual bool WriteExternalTypes(int dataKind, const std::vector<ExtType>& types) = 0;
  // Writes the listed main items' attributes (description, baseline source) to their item
  // rows; false when they were not written.
  [[nodiscard]] virtual bool UpdateItemAttributes(const std::vector<int>& items) = 0;
  // Writes the listed main items' level keys, with their attributes, to their item rows
  // (after a rename); one transaction, false (rolled back) when they were not written.
  [[nodiscard]] virtual bool UpdateItemKeys(const std::vector<int>& items) = 0;
  // The project's archived values of the data kind (4 external data, 11 explanatory
  // variables) as input records (keys: item path + row name); false when unreadable.
  virtual bool ReadArchivedRowValues(int dataKind, std::map<KeyPath, InputItemRecord>& records) = 0;
  // --- Calculated rows ----------------------------------------------------------------------
  // The item-specific entries the project stored at the origin copied into its items (false
  // when they could not be read), or those of the latest origin with entries (the number
  // copied).
  virtual bool LoadItemCalcRows(int origin) = 0;
  virtual int LoadLatestItemCalcRows() = 0;
  // Renames the project's stored calculated row type; true when nothing of that name is
  // stored. False when the rename failed (rolled back).
  [[nodiscard]] virtual bool RenameCalcGlobType(const std::string& oldName, const std::string& newName) = 0;
  // Replaces the token in the formulae of the project's pending overrides; false when the
  // rewrite failed (rolled back).
  [[nodiscard]] virtual bool ReplaceOverrideFormulaToken(const std::string& oldToken,
                                                         const std::string& newToken) = 0;
  // --- Locale ---------------------------------------------------------------------------------
  // Rewrites the project's stored texts from the saved separators to the current ones; true
  // when every kind was converted.
  [[nodiscard]] virtual bool HandleLocaleChanges(char savedDecimal, char savedList, char currentDecimal,
                                                 char currentList) = 0;
  // Names the default units so; true when the stored name changed.
  [[nodiscard]] virtual bool ChangeDefaultUnits(const std::string& name) = 0;

  // --- Deleting overrides and comments (editing/override_deletion.h) ----------------------
  // The stored overrides of the main items: their per-period rows (`perPeriodMode`), else
  // their in-process rows in the grid rows. Items the database holds no row of count nothing.
  virtual int CountItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                  bool perPeriodMode) = 0;
  // Deletes the overrides CountItemsOverrides counts, in one transaction (the per-period
  // rows with the items' inherited overrides); the number deleted, -1 when the database
  // refused (then nothing is deleted).
  [[nodiscard]] virtual int DeleteItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                                 bool perPeriodMode) = 0;
  // The stored in-process overrides of the main items at the periods, in every grid row;
  // `holders` gets the items that have any.
  virtual int CountItemsOverridesInPeriods(const std::vector<int>& items, const std::set<int>& periods,
                                           std::vector<int>& holders) = 0;
  // Deletes them in one transaction, marking the items' committed rows of the last step at
  // the periods deleted too; the number deleted, -1 when the database refused (then nothing
  // is deleted).
  [[nodiscard]] virtual int DeleteItemsOverridesInPeriods(const std::vector<int>& items,
                                                          const std::set<int>& periods) = 0;
  // Deletes the stored comments of the main items last updated before the time, in one
  // transaction; the number deleted, -1 when the database refused (nothing is deleted).
  [[nodiscard]] virtual int DeleteItemComments(const std::vector<int>& items,
                                               const platform::OleDate& before) = 0;

  // --- Time fences (editing/time_fences.h) ------------------------------------------------
  // The archived adjusted forecasts inside each end item's fence into its frozen values
  // (latest origin last); the number of values read.
  virtual int ReadArchivedTimeFence() = 0;
  // Replaces the project's stored frozen values by these (main item index -> period ->
  // value; groups and -9999 are not stored) under the current export record; false when the
  // database refused them (the stored ones stay).
  [[nodiscard]] virtual bool WriteTimeFenceValues(const std::map<int, std::map<int, double>>& values) = 0;

  // --- Numeric output in the transaction layout (output/numeric_output_writer.h) ----------
  // The items' numeric output as the rows of the database's numeric-output table (one row
  // per item and period) into the table, from row 1 and column 1 on: `widths` gets each
  // column's width, `rowItems` (when given) final row -> item index. The table is finished
  // unless the export flag and ExportItems say otherwise. False when the rows could not be
  // built.
  [[nodiscard]] virtual bool WriteNumericOutputRows(const std::vector<int>& items, bool exportFlag,
                                                    app::CSheetTable& table, std::map<int, int>& widths,
                                                    std::map<int, int>* rowItems) = 0;
  // --- Numeric output into another database (exports/report_database_output.h) ----------
  // The items' numeric output rows into the table of the open output connection, through a
  // database object of its own over that connection: the table is made (replaced first
  // when DropOutputTable is on) or checked to have the output layout; rows whose numbers
  // are in `skipRows` are left out. False when nothing was written (the messages say why).
  [[nodiscard]] virtual bool WriteNumericOutputTable(platform::OdbcConnection& connection,
                                                     const std::string& table, const std::vector<int>& items,
                                                     bool exportFlag, const std::set<int>& skipRows) = 0;
  // Turns the formulas of the stored in-process overrides inside each item's time fence into
  // their values, under an export record of their own; `items` gets the items concerned. The
  // number converted, -1 when the database refused (nothing is converted).
  [[nodiscard]] virtual int ConvertTimeFencedOverrideFormulas(std::set<int>& items) = 0;

  // --- Override rows of another project (imports/child_projects/) --------------------------
  // Writes rows brought from another project by item key path (database column order) as
  // this project's not-saved override rows; item rows are made for paths the database does
  // not hold yet. False when nothing was written (the database refused or is not there).
  [[nodiscard]] virtual bool WriteOverrideRowsByKey(
      std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>& rows) = 0;
  // Whether every stored inherited override of the key path (blank and "NULL" keys match
  // any) at the period is locked, and there is at least one.
  virtual bool IsInheritedOverrideLocked(const std::vector<std::string>& keys, int period) = 0;
  // Makes room for a new override row 1: every stored override row number from 1 up grows
  // by 1, in the in-process and the committed tables (once per project and table). The
  // number of stored rows moved (0: none to move, or moved before); nullopt when the database
  // refused the change.
  [[nodiscard]] virtual std::optional<int> InsertOverrideRow() = 0;
};

// The stand-in until the project database is plugged in: never connected, stores nothing.
class DetachedProjectDatabase final : public ProjectDatabase {
 public:
  bool IsConnected() const override { return false; }
  int GetLevelCount() const override { return 0; }
  void ClearCachedArchiveData() override {}
  void SetPending(PendingExport) override {}
  void StoreItemModifiers(int, const std::string&) override {}
  void Close() override {}

  // Never connected: nothing to export, read, convert or store, and every write reports it did not happen.
  bool IsPending(PendingExport) const override { return false; }
  void ClearPending(PendingExport) override {}
  bool CanExport(PendingExport) const override { return false; }
  bool CompactDatabase() override { return false; }
  int CountBaselineAssignments() override { return 0; }
  [[nodiscard]] bool UpdateProjectInfo(int) override { return true; }
  [[nodiscard]] bool SaveSettings() override { return true; }
  [[nodiscard]] bool AddExport(int, const std::string&) override { return false; }
  [[nodiscard]] bool Export(PendingExport, const ExportArguments&) override { return false; }
  std::vector<std::string> TakeFailedExportTables() override { return {}; }
  int UpdateOverridesStatus(int, int) override { return 0; }
  void DeleteOverridesOfStatus(int) override {}
  bool BeginCommitGroup() override { return false; }
  [[nodiscard]] bool EndCommitGroup() override { return false; }
  bool BeginTransaction(const std::string&) override { return true; }
  [[nodiscard]] bool CommitTransaction() override { return true; }
  bool InTransaction() const override { return false; }
  void RollbackTransaction(const std::vector<int>&) override {}
  int CurrentExportId() const override { return 0; }
  void RecreateViews() override {}
  int DbmsKind() const override { return 0; }
  bool CheckConnection(bool) override { return IsConnected(); }
  data::ArchiveCheck OpenAndUpgrade(const std::string&) override { return data::ArchiveCheck::NotConnected; }
  void SettleOverridesAtClose() override {}
  void ClearItemExportMarks() override {}
  bool HasProject(std::int32_t) override { return IsConnected(); }
  bool ReadProjectData(bool) override { return IsConnected(); }
  bool CommitIPOverrides() override { return true; }
  void DeleteHotlist() override {}
  // Without a database nothing is stored: a save fails and a read finds nothing to read.
  [[nodiscard]] bool SaveHotlist(const std::vector<int>&) override { return false; }
  std::optional<std::vector<int>> ReadHotlist() override { return std::nullopt; }
  bool DeleteAllModifiers() override { return true; }
  [[nodiscard]] bool DeleteProjectIPOverrides() override { return true; }
  // Without a database there is no step to restore from.
  int RestoreIPOverrides() override { return 0; }
  int CountProjectIPOverrides() override { return 0; }
  bool HasIPOverrideRows() override { return false; }
  [[nodiscard]] int DeleteProjectIPOverridesBefore(int) override { return 0; }
  int CountProjectOverrides() override { return 0; }
  int CountOriginOverrides(int) override { return 0; }
  [[nodiscard]] bool DeleteOriginOverrides(int, bool) override { return false; }
  int SyncIPOverrideValues() override { return 0; }
  [[nodiscard]] int PurgeOriginsBefore(int) override { return 0; }
  int CountArchivedOrigins() override { return -1; }
  std::set<int> CollectArchivedOrigins() override { return {}; } // no database: no archive
  std::vector<data::ArchiveContentsRow> ReadArchiveContents(const data::ArchiveContentsRequest&) override {
    return {};
  }
  int CountArchivedItems() override { return 0; }
  int ReadArchivePeriodsPerYear() override { return 0; }
  int CountForecastsBefore(bool, int) override { return -1; }
  int CountOverridesBefore(bool, int) override { return -1; }
  [[nodiscard]] bool PurgeForecasts(bool, int) override { return false; }
  [[nodiscard]] bool PurgeOverrides(bool, int) override { return false; }
  [[nodiscard]] int PurgeOrphanItems() override { return -1; }
  bool ReadArchiveTable(const std::string&, app::CSheetTable&) override { return false; }
  [[nodiscard]] bool CopyArchiveTableToSqliteFile(const std::string&, const std::string&,
                                                  const data::SaveFileChooser&, std::string&) override {
    return false;
  }
  [[nodiscard]] bool CopyArchiveTable(const std::string&, const std::string&) override { return false; }
  [[nodiscard]] bool AddRoadmapStep(int) override { return false; }
  bool IsLastStepCurrent() override { return false; }
  int FindRestoreStep() override { return 0; }
  int FindLastOverrideStep() override { return INT_MAX; }
  [[nodiscard]] bool RestoreRoadmapStep(int) override { return false; }
  int CountForeignOverrides(int) override { return 0; }
  int FindOrCreateHierarchyId(const std::vector<int>&) override { return 0; }
  bool IsLastExportInCurrentHierarchy() override { return false; }
  [[nodiscard]] bool ExportExternalTypes() override { return false; }
  [[nodiscard]] bool ExportProjectOverrides() override { return false; }
  bool CanWriteOverrides(std::string& reason) override {
    reason = "the project has no database";
    return false;
  }
  bool ReloadedOverridesMarked() const override { return false; }
  void MarkReloadedOverrides() override {}
  [[nodiscard]] bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>&) override {
    return false;
  }
  [[nodiscard]] bool WriteItemComments(const std::string&,
                                       const std::map<int, std::vector<ItemComment>>&) override {
    return false;
  }
  [[nodiscard]] bool SaveBookmarks(std::map<std::string, CBookmark>&) override { return false; }
  bool LoadBookmarks(std::map<std::string, CBookmark>&) override { return false; }
  [[nodiscard]] bool SaveBookmark(const std::string&, CBookmark&) override { return false; }
  [[nodiscard]] bool DeleteBookmark(int) override { return false; }
  [[nodiscard]] bool CreateMonthlyMappingTable(int) override { return false; }
  bool CanConvertOverrides() override { return false; }
  std::map<int, std::vector<OverrideRecord>> ReadItemTransactions() override { return {}; }
  std::map<int, std::map<int, OverrideRecord>> ReadOverrideRecords() override { return {}; }
  [[nodiscard]] bool WriteItemTransactions(int, const std::vector<OverrideRecord>&) override { return false; }
  [[nodiscard]] bool WriteOverrideRecords(int, const std::vector<OverrideRecord>&) override { return false; }
  [[nodiscard]] int DeleteItemTransactions(const std::vector<int>&) override { return 0; }
  [[nodiscard]] bool FinishOverrideConversion(bool) override { return false; }
  [[nodiscard]] bool ResetRemappedHistory(bool, int) override { return false; }
  bool ResetItemSupersession(int) override { return false; }
  [[nodiscard]] bool ExportSupersessions(const std::vector<ProductMapping>&, bool) override { return false; }
  bool ReadMappedHistory(std::map<int, std::map<int, double>>&) override { return false; }
  bool ReadProductMappings(std::vector<ProductMapping>&) override { return false; }
  [[nodiscard]] bool ExportAllModifiers() override { return false; }
  [[nodiscard]] bool ExportItemModifiers(const std::vector<int>&) override { return false; }
  bool ReadEventDescriptions(std::map<double, std::string>&) override { return false; }
  // Nothing is stored without a database.
  [[nodiscard]] StoredRowsDeletion DeleteHelperRows(int) override { return StoredRowsDeletion::NoneStored; }
  [[nodiscard]] bool DeleteItemRows(const std::vector<int>&) override { return true; }
  app::OverrideStore* ImportedOverrideStore() override { return nullptr; }
  ProjectOverrideDatabase* OverrideDatabase() override { return nullptr; }
  // A detached project has no database: the overrides stay in memory.
  OverrideRowStore* OverrideRowStorage() override { return nullptr; }
  OverrideReportSource* OverrideReports() override { return nullptr; }
  std::optional<data::OverrideEntriesByItem> ReadStoredOverrides(bool) override { return std::nullopt; }
  // No database, so no stored rows whose units would need a name.
  std::string StoredUnitsName(int) override { return {}; }
  bool ReadItemStatuses(std::map<int, ItemStatusRecord>&) override { return false; }
  std::map<int, data::MLModelDescription> ReadMLModelDescriptions() override { return {}; }
  std::map<int, data::SigmaRecord> ReadSigmaRecords() override { return {}; }
  std::map<int, std::map<int, double>> ReadTimeFenceValues() override { return {}; }
  // Nothing is stored without a database: the reads fail.
  std::optional<std::vector<OverrideRecord>> ReadItemOverrideRows(int) override { return std::nullopt; }
  std::optional<std::map<int, std::vector<OverrideRecord>>> ReadOverrideChanges(
      const std::vector<std::string>&, int, int) override {
    return std::nullopt;
  }
  std::unique_ptr<app::ArchiveSource> OpenArchive(const std::string&) override { return nullptr; }
  // Another archive is opened beside the project's own connection, which there is not.
  std::unique_ptr<OverrideReportSource> OpenArchiveOverrideSets(const std::string&) override {
    return nullptr;
  }
  [[nodiscard]] bool RefreshDateDescriptions(bool) override { return false; }
  bool ReadDateDescriptions(std::map<int, std::string>&) override { return false; }
  // No archive: no archived forecasts either.
  bool ReadWaterfallLead(int, int, int, data::WaterfallLeadMap&) override { return false; }
  bool ReadArchivedOverrideRows(int, int, int, std::map<int, std::map<int, double>>&) override {
    return false;
  }
  data::ArchiveCheck EnsureTablesForItems() override {
    return IsConnected() ? data::ArchiveCheck::Ready : data::ArchiveCheck::NotConnected;
  }
  bool ReadOverrideTableSource(const std::string&, const std::string&, data::OverrideEntryMap&,
                               std::string&) override {
    return false;
  }
  bool ReadOtherProjectOverrides(const std::string&, const data::OtherProjectOverrideQuery&,
                                 data::OverrideEntryMap&) override {
    return false;
  }
  std::map<KeyPath, std::string> ReadExternalItems() override { return {}; }
  bool ReadSideDataTable(int, const DataSourceDef&, std::map<KeyPath, InputItemRecord>&,
                         std::string&) override {
    return false;
  }
  bool ReadModifierTable(const DataSourceDef&, std::map<KeyPath, std::string>&) override { return false; }
  bool ReadStoredModifiers(std::map<KeyPath, std::string>&) override { return false; }
  [[nodiscard]] bool ApplyStoredModifiers() override { return false; }
  bool ReadHelperTable(const DataSourceDef&, int, std::map<KeyPath, InputItemRecord>&,
                       std::map<double, std::string>&) override {
    return false;
  }
  // No database: the table cannot be read, and the import says so.
  bool ReadSlotTable(const DataSourceDef&, int, app::CSheetTable&) override { return false; }
  [[nodiscard]] bool WriteExternalTypes(int, const std::vector<ExtType>&) override { return false; }
  [[nodiscard]] bool UpdateItemAttributes(const std::vector<int>&) override { return false; }
  [[nodiscard]] bool UpdateItemKeys(const std::vector<int>&) override { return false; }
  bool ReadArchivedRowValues(int, std::map<KeyPath, InputItemRecord>&) override { return false; }
  bool LoadItemCalcRows(int) override { return false; }
  int LoadLatestItemCalcRows() override { return 0; }
  [[nodiscard]] bool RenameCalcGlobType(const std::string&, const std::string&) override { return false; }
  [[nodiscard]] bool ReplaceOverrideFormulaToken(const std::string&, const std::string&) override {
    return false;
  }
  [[nodiscard]] bool HandleLocaleChanges(char, char, char, char) override { return false; }
  [[nodiscard]] bool ChangeDefaultUnits(const std::string&) override { return false; }
  // Nothing is stored: nothing to count or delete.
  int CountItemsOverrides(const std::vector<int>&, const std::set<int>&, bool) override { return 0; }
  [[nodiscard]] int DeleteItemsOverrides(const std::vector<int>&, const std::set<int>&, bool) override {
    return 0;
  }
  int CountItemsOverridesInPeriods(const std::vector<int>&, const std::set<int>&,
                                   std::vector<int>& holders) override {
    holders.clear();
    return 0;
  }
  [[nodiscard]] int DeleteItemsOverridesInPeriods(const std::vector<int>&, const std::set<int>&) override {
    return 0;
  }
  [[nodiscard]] int ConvertTimeFencedOverrideFormulas(std::set<int>& items) override {
    items.clear();
    return 0;
  }
  [[nodiscard]] int DeleteItemComments(const std::vector<int>&, const platform::OleDate&) override {
    return 0;
  }
  int ReadArchivedTimeFence() override { return 0; }
  [[nodiscard]] bool WriteTimeFenceValues(const std::map<int, std::map<int, double>>&) override {
    return false;
  }
  // No database object to lay the rows out: the transaction layout cannot be built.
  [[nodiscard]] bool WriteNumericOutputRows(const std::vector<int>&, bool, app::CSheetTable&,
                                            std::map<int, int>&, std::map<int, int>*) override {
    return false;
  }
  // No database object to lay the rows out.
  [[nodiscard]] bool WriteNumericOutputTable(platform::OdbcConnection&, const std::string&,
                                             const std::vector<int>&, bool, const std::set<int>&) override {
    return false;
  }
  // No database to take another project's rows: the write is refused (the import says so),
  // no stored override is locked and there are no stored row numbers to move.
  [[nodiscard]] bool WriteOverrideRowsByKey(
      std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>&) override {
    return false;
  }
  bool IsInheritedOverrideLocked(const std::vector<std::string>&, int) override { return false; }
  [[nodiscard]] std::optional<int> InsertOverrideRow() override { return 0; }
};

struct MessageEntry;

// One paragraph of the comments pane.
struct CommentParagraph {
  std::string text;
  Colour colour = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const CommentParagraph&) const = default;
};

// What the comments pane shows: disabled with a notice, or the comments newest first.
struct ItemCommentsPane {
  bool enabled = false;
  std::vector<CommentParagraph> paragraphs;
};

// The document's modeless add-comment window: at most one per document, showing the
// comments of one item and writing them to the project database after every change.
class CommentWindow {
 public:
  virtual ~CommentWindow() = default;
  virtual bool IsShown() const = 0;
  // The item whose comments the window shows.
  virtual int ItemIndex() const = 0;
  // The window holds text not yet posted (its post button is enabled).
  virtual bool HasUnpostedText() const = 0;
  // Posts the text as the post button does.
  virtual void PostComment() = 0;
  // Saves the shown item and follows the document's active item.
  virtual void FollowActiveItem() = 0;
  // Saves the shown item, closes and destroys the window; the document forgets it.
  virtual void Close() = 0;
};

// What the main frame shows and refreshes when the document changes: views, status bar,
// ribbon, navigator, panes, recent files, the hot-list box and sounds. Nothing here asks
// the user anything (that is Dialogs). Batch runs and the headless program use
// BatchFrameNotifications (batch_frame_notifications.h).
class FrameNotifications {
 public:
  virtual ~FrameNotifications() = default;
  // Whether a main window exists (ribbon, views, navigator can be refreshed).
  virtual bool HasMainWindow() const = 0;
  // The project state changed; the comment control is enabled only from state 3 on.
  virtual void OnProjectStateChanged(int state) = 0;
  // Shows (creating when missing) the view of the kind and marks it open.
  virtual void ShowView(int viewKind) = 0;
  // Ribbon galleries, layout selector, lookup caches and navigator after a new project.
  virtual void RefreshAfterNewProject() = 0;
  // The units elements of the ribbon after the units changed.
  virtual void RefreshUnits() = 0;
  // Saves the application settings file (interactive mode, at document destruction).
  virtual void SaveApplicationSettings() = 0;
  // Width and height of the main window's MDI client area; nullopt without a main window.
  virtual std::optional<std::pair<int, int>> GetMdiClientSize() const = 0;
  // Plays the system asterisk sound without waiting (after a long save or read).
  virtual void PlayAsteriskSound() = 0;
  // The main frame's layout selector lists the document's layouts again (after an import).
  virtual void RefreshLayoutSelector() = 0;

  // --- Views and status bar (view_registry.cpp, progress.cpp) -----------------------------
  // Hides the frame of the kind when one exists (the record stays).
  virtual void HideView(int viewKind) = 0;
  // Destroys the frame window of the kind when one exists.
  virtual void DestroyView(int viewKind) = 0;
  // Sends the active view of the kind's frame an update with the hint (kind -1: every view).
  virtual void UpdateView(int viewKind, int hint) = 0;
  // A selected period range (absolute periods, first <= last) reaches the open views of
  // every kind but the sender's as the period-selection update (hint 4).
  virtual void UpdateViewsWithPeriods(int fromKind, int firstPeriod, int lastPeriod) = 0;
  // Pane 0 of the status bar shows the text.
  virtual void SetStatusText(const std::string& text) = 0;
  // Pane 1 becomes a progress bar of that many steps (0 removes it); the position moves.
  virtual void SetProgressBar(int range) = 0;
  virtual void SetProgressPosition(int position) = 0;

  // --- View windows and panes (view_placements.cpp, views/view_panes.cpp) ------------------
  // The window placement of the kind's frame; nullopt when it has no visible frame or the
  // placement cannot be read. Coordinates are those of the main window's MDI client area.
  virtual std::optional<WindowPlacement> GetViewPlacement(int viewKind) const = 0;
  // Moves the kind's frame to the placement (show command and normal rectangle).
  virtual void SetViewPlacement(int viewKind, const WindowPlacement& placement) = 0;
  // The graph view of the kind (1, 13 to 16) shows its event list window.
  virtual bool HasEventWindow(int graphKind) const = 0;
  // The graph's event window asks to save a changed event schedule (Yes applies it); false
  // only when the user cancelled.
  virtual bool ConfirmEventChanges(int graphKind) = 0;
  // Destroys the graph's event window; the frame updates its title.
  virtual void CloseEventWindow(int graphKind) = 0;
  // The override view (kind 3) holds edits not yet saved into the items.
  virtual bool OverrideViewHasPendingEdits() const = 0;
  // The override view's commit question, asked while the document's uncommitted-edits flag
  // is set: Yes commits and asks again, No restores the items and clears the flag.
  virtual void AskToCommitOverrides() = 0;
  // The override view asks whether to keep its pending edits and saves them on Yes.
  virtual void AskToKeepOverrideEdits() = 0;
  virtual void ResetOverrideEditState() = 0;
  // Sends the command (print, print preview) to the active view of the kind's frame.
  virtual void RouteCommandToView(int viewKind, int command) = 0;

  // --- Zipped projects, saving and closing (zipped_project.cpp, save_project.cpp) ---------
  // The name the main window shows after the project title; names the work folder too.
  virtual std::string ApplicationTitle() const = 0;
  // The titles of the other top-level windows of the desktop (not this program's own).
  virtual std::vector<std::string> CollectWindowTitles() const = 0;
  virtual void AddToRecentFileList(const std::string& path) = 0;
  // Removes the entry equal to the path (case ignored); whether one was removed.
  virtual bool RemoveFromRecentFileList(const std::string& path) = 0;
  // The list recomputes the display name of every entry.
  virtual void RefreshRecentFileList() = 0;
  // Hides the comparison bar; the main frame lays its panes out again.
  virtual void HideComparisonBar() = 0;
  // Shows the ready text or the navigator's selected item in status pane 0.
  virtual void ShowNavigatorSelectionStatus() = 0;
  // Closing: forgets the current-project record, empties the navigator (keeping its active
  // tab in the settings), empties and disables the comments pane, closes the add-comment
  // window, hides the comparison bar and refreshes the layout selector.
  virtual void ReleaseDocumentPanes() = 0;

  // --- Navigation (item_navigation.cpp) ----------------------------------------------------
  // The open graph views recompute their data at their next paint.
  virtual void InvalidateGraphViews() = 0;
  // The comments pane of the active item gets these contents.
  virtual void ShowItemComments(const ItemCommentsPane& pane) = 0;
  // Creates and shows the add-comment window for the main item; the first window of a
  // document is placed beside the navigator pane. Null when no window can be shown.
  virtual std::shared_ptr<CommentWindow> OpenCommentWindow(int item, bool firstInDocument) = 0;
  // Gives the focus to the navigator's search box with its text selected; false when the
  // main window has no search box.
  virtual bool FocusNavigatorSearch() = 0;
  // The active item changed: the status bar shows the navigator selection, open
  // product-mapping and add-comment windows follow the item and the navigator remembers
  // the item's entry as the one to show selected.
  virtual void OnActiveItemChanged(int index) = 0;

  // --- Loading and opening projects, navigator and hot list (project_load.cpp,
  // project_open.cpp, document_navigator.cpp, read_data.cpp) ---------------------------
  // Remembers the path as the application's last loaded project.
  virtual void RememberLoadedProject(const std::string& path) = 0;
  // The comparison bar back to its initial state (no compared models, expert selection).
  virtual void ResetComparisonBar() = 0;
  virtual void RefreshRibbon() = 0;
  virtual void SelectRibbonCategory(int index) = 0;
  // The hot-list box shows these main items in this order (the document holds the list).
  virtual void ShowHotList(const std::vector<int>& items) = 0;
};

// The progress window of long work on the user-interface thread: a bar with a count, a
// clock and Cancel, shown from CScriptDoc::CreateProgressDlg until the work ends.
class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  // Moves the bar to the position and lets the window handle its pending events (the
  // window repaints, Cancel can be clicked); false once the user cancelled.
  virtual bool Pump(std::int64_t position) = 0;
};

// Every question or choice the document puts to the user: files to open or save, a data
// source or table, a password, confirmations, and the modal message list. Batch runs and
// the headless program use BatchDialogs (batch_dialogs.h), which asks nobody.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Shows the collected messages modally; returns the item the user picked, -1 for none.
  virtual int ShowMessages(const std::vector<MessageEntry>& entries) = 0;
  // The modeless progress window over 0..maximum with the prefix of its count line; null
  // when no window can be shown.
  virtual std::unique_ptr<ProgressWindow> CreateProgressWindow(const std::string& prefix, int maximum,
                                                               bool machineLearning) = 0;
  // The date-range dialog over absolute origins (year and period shown with the calendar,
  // labelled in the project's style); false when cancelled. Without a window the range stands.
  virtual bool ChooseOriginRange(const std::string& caption, int& from, int& to, int periodsPerYear,
                                 int periodsPerCycle, const app::PeriodLabelStyle& labelStyle) = 0;

  struct SaveFileRequest {
    std::string filter;
    std::string defaultExtension;
    std::string fileName;
    std::string initialFolder;
  };
  // The save dialog (overwrite confirmed, no read-only box); nullopt when cancelled.
  virtual std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) = 0;
  // An open-file dialog (filter list in the "text|mask|...||" form); the chosen path, or
  // empty for Cancel.
  virtual std::string ChooseFileToOpen(const std::string& filter, const std::string& defaultExtension,
                                       const std::string& initialFolder) = 0;
  // Lists the files an export is about to write into the folder; true to go on, false when
  // the user cancels.
  virtual bool ConfirmOutputFiles(const std::vector<std::string>& files, const std::string& folder) = 0;
  // The question before an existing output file is replaced, with its message: yes (1), yes
  // to all (2), no (3), or 5 when the window was closed or cancelled (OverwriteAnswer).
  virtual int AskToReplaceFile(const std::string& message) = 0;
  // Tells that the file was saved and offers to open it or its folder (dialog 150); without
  // a window nothing is shown.
  virtual void ShowFileSaved(const std::string& path) = 0;

  // --- Database connection (database_connection.cpp) ------------------------------------
  // The data-source selection of the driver manager for a bare "ODBC;"; nullopt: cancelled.
  virtual std::optional<std::string> SelectDataSource() = 0;
  // The connection editor over the string; false when cancelled.
  virtual bool EditConnectString(std::string& connectString) = 0;
  // The note about a missing SQLite driver, with its link to the driver.
  virtual void ShowSqliteDriverNote(const std::string& text) = 0;
  // The table browser over the database's tables: the chosen table; nullopt on Cancel.
  virtual std::optional<std::string> ChooseTable(const std::vector<std::string>& tables) = 0;
  // The text-entry dialog: the prompt, the proposal as its text; nullopt on Cancel.
  virtual std::optional<std::string> EnterText(const std::string& prompt, const std::string& proposal) = 0;
  // The name-and-description dialog (dialog 210) with the title, starting from the name and
  // description; a name in use (any case) is taken only with a changed description. The
  // trimmed name and the description on OK; nullopt on Cancel or without a window.
  struct NameAndDescription {
    std::string name;
    std::string description;
  };
  virtual std::optional<NameAndDescription> AskNameAndDescription(
      const std::string& title, const std::string& name, const std::string& description,
      const std::set<std::string>& namesInUse) = 0;
  // The list dialog (dialog 211) with the title over the entries, one or (multiple) several
  // chosen: the chosen entries in list order on OK; nullopt on Cancel or without a window.
  virtual std::optional<std::vector<std::string>> ChooseFromList(const std::string& title,
                                                                 const std::vector<std::string>& entries,
                                                                 bool multiple) = 0;

  // --- Load procedure (LoadProject) ---------------------------------------
  // Lets the user pick a project database file in the folder; empty when none was chosen.
  virtual std::string SelectDatabaseFile(const std::string& folder) = 0;
  // Asks for the project password (masked entry); nullopt when the user cancels.
  virtual std::optional<std::string> AskPassword(const std::string& label) = 0;
  // The warning before an old project is recalculated with machine learning in expert
  // selection; the user may exclude machine learning there (the document's options keep the
  // choice). True to continue loading, false to close the project.
  virtual bool ConfirmOldProject(CScriptDoc& doc) = 0;
  // The question of a project whose input data changed: keep the saved forecast (allowed
  // when `keepAllowed`) or rebuild it (`ProjectRecalc`), and what the rebuild carries over
  // (the four Restore choices). The answers go into `choices`; false when the user cancels
  // the opening. Without a window the preset choices stand.
  virtual bool AskRebuildQuestion(CScriptDoc& doc, BatchJobChoices& choices, bool keepAllowed) = 0;

  // --- Archive initialisation (archive_initialisation.cpp) ------------------------------
  // The number of periods before the current origin to replay (0 to `maximum`, starting at
  // `initial`); nullopt when cancelled.
  virtual std::optional<int> ChooseSimulatedPeriods(int initial, int maximum) = 0;

  // --- Discontinue after (override_clearing.cpp) ------------------------------------------
  // The last period of the main item's life (absolute, from `minimum` to 1,000,000, starting
  // at `initial`, each shown with its period label); nullopt when cancelled.
  virtual std::optional<int> ChooseDiscontinuePeriod(int index, int initial, int minimum) = 0;

  // --- Archive windows (archive_window_commands.cpp) --------------------------------------
  // The archive control panel, modal on the document; false when no window could show it.
  virtual bool ShowArchiveControlPanel(CScriptDoc& doc) = 0;
  // The override sets of the project's own archive, modal, to load some back into the
  // project; false when no window could show it.
  virtual bool ShowOverrideSetImport(CScriptDoc& doc) = 0;
  // The override sets of another project's archive (only read), modal, to load some into the
  // project; the separator is the other project's decimal separator. False when no window
  // could show it.
  virtual bool ShowArchiveOverrideSets(CScriptDoc& doc, OverrideReportSource& archive,
                                       int sourceDecimalSeparator) = 0;
  // --- Collaboration managers (app/commands/collaboration) ---------------------------------
  // The Excel collaboration manager, modal on the document; false when no window could show it.
  virtual bool ShowExcelCollaborationManager(CScriptDoc& doc) = 0;
  // The project-collaboration manager, modal on the document; false when no window could show it.
  virtual bool ShowProjectCollaborationManager(CScriptDoc& doc) = 0;
  // The row-type chooser of the output design (dialog 212) over the candidate rows, starting
  // from the chosen row names; the names chosen on OK, nullopt on Cancel or without a window.
  virtual std::optional<std::set<std::string>> ChooseRowTypes(const std::vector<ExtType>& candidates,
                                                              const std::set<std::string>& chosen) = 0;
  // Opens the file in the program the desktop associates with it; false when nothing could
  // open it.
  virtual bool OpenWithDesktop(const std::string& path) = 0;

  // The windows above that a command opens and a run may not have.
  enum class Window {
    ArchiveControlPanel,
    OverrideSetImport,
    ArchiveOverrideSets,
    ExcelCollaborationManager,
    ProjectCollaborationManager,
  };
  // Why the window cannot be shown (a run without windows, a window this build does not have
  // yet); empty when it can. The enabling rule of a command that opens it asks, so that the
  // command is disabled with the reason rather than enabled to fail.
  virtual std::string WhyNotShown(Window window) const = 0;
};

// One ODBC connection as the connection editor handles it (the project database's or the
// data sources'). Open never prompts: prompting is the dialogs'.
class OdbcConnectionHandle {
 public:
  virtual ~OdbcConnectionHandle() = default;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // Connects with the string (a leading "ODBC;" removed); false when it fails.
  virtual bool Open(const std::string& connectString) = 0;
  // The complete connect string the driver reports ("ODBC;" + it); empty when closed.
  virtual std::string ConnectString() const = 0;
};

// Everything the document is handed at construction, by the program's composition root
// (app/commands/document_root.h) or a test's. Every seam is given: the constructor refuses a
// missing one with an exception naming it, so a forgotten wire fails at once instead of the
// document working on a stand-in.
struct DocumentServices {
  std::shared_ptr<CommandDispatcher> dispatcher;
  // The run: its prompt, progress sink, policy, failure record and messages.
  std::shared_ptr<Session> session;
  std::shared_ptr<FrameNotifications> frame;
  std::shared_ptr<Dialogs> dialogs;
  // The windows the Data Sources command and the project-changing commands talk to, and the
  // level-order dialog, rename box and product-mapping window of the item editing commands.
  std::shared_ptr<DataSourcesUi> dataSourcesUi;
  std::shared_ptr<ItemEditingUi> itemEditingUi;
  // Makes an empty item collection bound to the document, once for the main items and once
  // for the helper series (`helpers`): the document's own item hierarchies
  // (hierarchy_item_collection.h), or a test's collections.
  std::function<std::unique_ptr<ItemCollection>(CScriptDoc& doc, bool helpers)> makeItems;
  // The project database: `database` as given, else the one `makeDatabase` makes bound to
  // the document. A document that has no database is handed that state explicitly
  // (DetachedProjectDatabase).
  std::unique_ptr<ProjectDatabase> database;
  std::function<std::unique_ptr<ProjectDatabase>(CScriptDoc&)> makeDatabase;
  std::unique_ptr<ScriptLineStore> scriptLines;
  // The project path of a batch run, as the command line gave it.
  std::string batchProjectPath;
  // The facts of the running program and machine that a saved project records (product,
  // version, locale, processor, operating system).
  std::function<ProjectInformation()> programInformation;
  // Makes the readers of the project's override sources bound to the document (workbooks,
  // tables, other projects: MakeDocumentOverrideSources).
  std::function<std::shared_ptr<OverrideSourceReader>(CScriptDoc&)> makeOverrideSources;
  // Makes the data-source connection (through the ODBC driver manager in the program).
  std::function<std::unique_ptr<OdbcConnectionHandle>()> makeDataConnection;
  // Copies a packed archive to its destination folder; false, with the system's reason in
  // `cause`, when it did not.
  std::function<bool(const std::string& from, const std::string& to, std::error_code& cause)> copyFile;
  // Writes the forecast and tracking report workbooks.
  std::shared_ptr<ReportWorkbookWriter> reportWorkbooks;
  // Writes the child projects of the sets from the document; the number that failed.
  std::function<int(CScriptDoc& doc, const std::vector<ProjCollabSet*>& sets)> updateChildProjects;
  // The services of a private document this one works on and never shows (a child project
  // being written): a private session of its own, no windows, the program's factories.
  std::function<DocumentServices()> makePrivateServices;
};

// The name of the first seam the services lack; empty when none is missing.
std::string MissingDocumentSeam(const DocumentServices& services);

} // namespace vantrel
