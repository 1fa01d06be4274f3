// The seams between the headless project document and its neighbours.
//
// The document never shows a window, never ends the process and never blocks in batch
// mode. What it needs from outside comes in through the interfaces below:
// - CommandDispatcher: "post" queues a command for the main loop, "send" runs it now;
// - platform::UserPrompt: questions and error boxes (batch mode logs and takes the default);
// - platform::ProgressSink: progress and cancelling of long commands;
// - ItemCollection: one of the document's two item collections (main items, helper series);
// - ProjectDatabase: the project (archive) database session and the areas it hands out
//   (database_session/);
// - MainFrameShell, ViewWindows, ViewEditWindows, StatusBar, ProjectWindowList, DocumentPanes:
//   what the main frame shows and refreshes (frame_windows.h);
// - Dialogs: every question or choice put to the user (files, passwords, tables, confirmations);
// - ModalWindows: the archive's windows and the collaboration managers (modal_windows.h);
// - DataSourcesUi, ItemEditingUi: the windows of the Data Sources and item editing commands;
// - OptionsSheet: the Options command's property sheet (only a run with windows has one).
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
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/seams/frame_windows.h"
#include "app/document/document/seams/item_editing_ui.h"
#include "app/document/document/seams/modal_windows.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/document/seams/report_writer_table.h"
#include "app/document/document/state/project_settings_record.h"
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
class OptionsSheet;         // app/document/options/options_command.h
class ReportWorkbookWriter; // app/document/exports/report_workbook_writer.h

struct CommandMessage {
  int id = 0;
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;
  bool operator==(const CommandMessage&) const = default;
};

// The bits of a command message's lParam the desktop sets for a command from the ribbon or a
// menu while the Shift or the Ctrl key is held; a batch run and the program's own commands
// never set them.
inline constexpr std::int64_t kCommandShiftHeld = 1;
inline constexpr std::int64_t kCommandCtrlHeld = 2;
inline bool ShiftHeld(const CommandMessage& message) { return (message.lParam & kCommandShiftHeld) != 0; }
inline bool CtrlHeld(const CommandMessage& message) { return (message.lParam & kCommandCtrlHeld) != 0; }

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

// Figures about the items that the project file records (informative, never read back).
struct ItemCounts {
  int items = 0;
  int groups = 0;        // active items of kind 3
  int withOverrides = 0; // items that hold overrides
  int dead = 0;          // active items of kind 1 or 3 marked as dead
  int dataPoints = 0;    // sum of the series lengths of the active end items
};

// A fixed forecast value from a period on (FIXEDAFT; ZEROAFT for the value 0), and the span
// the fixed-value dialog offers.
struct FixedAfterChoice {
  int period = 0; // absolute period
  double value = 0.0;
};
struct FixedAfterRange {
  int first = 0;
  int last = 0;
  double minimumValue = 0.0;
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

struct MessageEntry;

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

  // --- Database connection (database_connection.cpp) ------------------------------------
  // The data-source selection of the driver manager for a bare "ODBC;"; nullopt: cancelled.
  virtual std::optional<std::string> SelectDataSource() = 0;
  // The connection editor over the string; false when cancelled.
  virtual bool EditConnectString(std::string& connectString) = 0;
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
  // One row of the list chooser: the text the list shows, the description its tooltip shows
  // over the text, and the caller's own number for the row.
  struct ListRow {
    std::string text;
    std::string description;
    std::int32_t tag = 0;
  };
  // The list chooser (dialog 156) captioned by the string id over the rows in order, its
  // remove button shown only when `removable`: the chosen row's index on OK, -1 on Cancel;
  // nullopt when no window can ask (the caller reports that it could not choose).
  virtual std::optional<int> ChooseListRow(int captionId, const std::vector<ListRow>& rows,
                                           bool removable) = 0;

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
  // `initial`, the first origin they give shown with the document's label); nullopt when
  // cancelled.
  virtual std::optional<int> ChooseSimulatedPeriods(const CScriptDoc& doc, int initial, int maximum) = 0;

  // --- Discontinue after (override_clearing.cpp) ------------------------------------------
  // The last period of the main item's life (absolute, from `minimum` to 1,000,000, starting
  // at `initial`, each shown with the document's label of the period); nullopt when cancelled.
  virtual std::optional<int> ChooseDiscontinuePeriod(const CScriptDoc& doc, int index, int initial,
                                                     int minimum) = 0;
  // The fixed forecast value after a period of the main item (option_modifiers.cpp): the
  // period from `range.first` to `range.last`, each shown with the document's label, and the
  // value from `range.minimumValue` to 100,000, starting at `initial`; nullopt when cancelled.
  virtual std::optional<FixedAfterChoice> ChooseFixedAfter(const CScriptDoc& doc, int index,
                                                           const FixedAfterChoice& initial,
                                                           const FixedAfterRange& range) = 0;

  // The row-type chooser of the output design (dialog 212) over the candidate rows, starting
  // from the chosen row names; the names chosen on OK, nullopt on Cancel or without a window.
  virtual std::optional<std::set<std::string>> ChooseRowTypes(const std::vector<ExtType>& candidates,
                                                              const std::set<std::string>& chosen) = 0;
  // Opens the file in the program the desktop associates with it; false when nothing could
  // open it.
  virtual bool OpenWithDesktop(const std::string& path) = 0;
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
  // The main window's seams (frame_windows.h). A run without a main window has none of them
  // (null); a frame comes with its views and project list, and a main window needs all six.
  std::shared_ptr<MainFrameShell> frame;
  std::shared_ptr<ViewWindows> views;
  std::shared_ptr<StatusBar> statusBar;
  std::shared_ptr<ProjectWindowList> projectWindows;
  std::shared_ptr<DocumentPanes> panes;
  std::shared_ptr<ViewEditWindows> viewEdits;
  std::shared_ptr<Dialogs> dialogs;
  // The archive's windows and the collaboration managers; null in a run without a main window.
  std::shared_ptr<ModalWindows> modalWindows;
  // The windows the Data Sources command and the project-changing commands talk to, and the
  // level-order dialog, rename box and product-mapping window of the item editing commands.
  std::shared_ptr<DataSourcesUi> dataSourcesUi;
  std::shared_ptr<ItemEditingUi> itemEditingUi;
  // The data-source manager of the Data Sources command and the product-mapping window; null
  // in a run without a main window.
  std::shared_ptr<DataSourceManagerWindow> dataSourceManager;
  std::shared_ptr<MappingWindow> productMapping;
  // The Options command's property sheet; null in a run without windows, where the command
  // shows nothing.
  std::shared_ptr<OptionsSheet> optionsSheet;
  // Makes an empty item collection bound to the document, once for the main items and once
  // for the helper series (`helpers`): the document's own item hierarchies
  // (hierarchy_item_collection.h), or a test's collections.
  std::function<std::unique_ptr<ItemCollection>(CScriptDoc& doc, bool helpers)> makeItems;
  // The project database session: `database` as given, else the one `makeDatabase` makes
  // bound to the document.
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
  // The writers of the table reports, by name (report_frame.h); a kind whose writer is not
  // among them is reported as not available.
  ReportWriterTable reportWriters;
  // Writes the child projects of the sets from the document; the number that failed.
  std::function<int(CScriptDoc& doc, const std::vector<ProjCollabSet*>& sets)> updateChildProjects;
  // The services of a private document this one works on and never shows (a child project
  // being written): a private session of its own, no windows, the program's factories.
  std::function<DocumentServices()> makePrivateServices;
};

// Whether the run has a main window. Without one there is no frame, views, project list,
// status bar, panes, view edits or modal windows: the callers' rules say what such a run does.
inline bool HasMainWindow(const DocumentServices& services) {
  return services.frame != nullptr && services.frame->HasMainWindow();
}

// The name of the first seam the services lack; empty when none is missing.
std::string MissingDocumentSeam(const DocumentServices& services);

} // namespace vantrel
