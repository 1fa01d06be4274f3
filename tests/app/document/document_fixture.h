// A document with fake neighbours: an item collection and a project database that record
// what the document asks of them, a main frame that records views and dialogs that answer
// as the test says, a queued dispatcher and a recording prompt. The test's settings, which every
// run of the test shares, get folders in a fresh temp folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/session/session.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "tests/app/document/fake_database.h"
#include "tests/app/document/test_document_services.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::testing {

class FakeItems : public ItemCollection {
 public:
  int GetItemCount() const override { return count; }
  void DeleteAllItems() override { count = 0; }
  int GetMaxDepth() const override { return maxDepth; }
  int FindItemByPath(const KeyPath& path) const override {
    const auto found = paths.find(path);
    return found == paths.end() ? -1 : found->second;
  }
  std::string GetItemPathText(int index, int) const override {
    return "Total > Item" + std::to_string(index);
  }
  std::optional<ItemStartFacts> GetStartFacts(int index) const override {
    const auto found = facts.find(index);
    if (found == facts.end()) return std::nullopt;
    return found->second;
  }
  std::string GetModifierText(int index, bool expert) const override {
    return "\\MOD" + std::to_string(index) + (expert ? " \\EXPERT" : "");
  }
  void ResetUnitFactors() override { ++unitResets; }
  void ClearFilterValues() override { ++filterClears; }
  void ClearConversionFactors() override { ++factorClears; }

  int count = 0;
  int maxDepth = 0;
  std::map<KeyPath, int> paths;
  std::map<int, ItemStartFacts> facts;
  int unitResets = 0, filterClears = 0, factorClears = 0;

  // Item objects only where a test gives one; otherwise the fake answers as a stand-in
  // collection.
  ItemCounts CountItems() const override { return ItemCounts{GetItemCount(), 0, 0, 0, 0}; }
  CItem* GetItemAt(int index) const override {
    const auto found = objects.find(index);
    return found == objects.end() ? nullptr : found->second;
  }
  std::map<int, CItem*> objects;
  int GetDiscontinuePeriod(int) const override { return 0; }
  bool AnyForecastPending() const override { return false; }
  CItemHierarchy* GetHierarchy() override { return nullptr; }
};

// What the main frame was asked to show, for the checks; the rest it lets pass, as a frame
// without a window would.
class RecordingFrame : public FrameNotifications {
 public:
  bool HasMainWindow() const override { return mainWindow; }
  void OnProjectStateChanged(int state) override { states.push_back(state); }
  void ShowView(int kind) override { shownViews.push_back(kind); }
  bool SaveApplicationSettings() override {
    ++settingsSaves;
    return true;
  }
  std::vector<std::string> CollectWindowTitles() const override { return windowTitles; }
  void AddToRecentFileList(const std::string& path) override { recentFiles.push_back(path); }
  bool RemoveFromRecentFileList(const std::string& path) override {
    return std::erase(recentFiles, path) > 0;
  }
  void ReleaseDocumentPanes() override { ++paneReleases; }
  void ShowHotList(const std::vector<int>& items) override { hotList = items; }

  bool mainWindow = false;
  std::vector<int> states;
  std::vector<int> shownViews;
  int settingsSaves = 0;
  std::vector<std::string> windowTitles;
  std::vector<std::string> recentFiles;
  int paneReleases = 0;
  int comparisonStyleStores = 0; // graph toggles handed to the comparison bar
  std::vector<int> hotList;      // the list the frame was last asked to show

  // Not recorded: nothing is shown.
  void RefreshAfterNewProject() override {}
  void RefreshUnits() override {}
  std::optional<std::pair<int, int>> GetMdiClientSize() const override { return mdiClientSize; }
  std::optional<std::pair<int, int>> mdiClientSize; // none: no main window area
  void PlayAsteriskSound() override { ++asteriskSounds; }
  int asteriskSounds = 0;
  void RefreshLayoutSelector() override { ++layoutSelectorRefreshes; }
  int layoutSelectorRefreshes = 0;
  void HideView(int) override {}
  void DestroyView(int) override {}
  void UpdateView(int kind, int hint) override { viewUpdates.emplace_back(kind, hint); }
  std::vector<std::pair<int, int>> viewUpdates; // (kind, hint) of every view update sent
  struct PeriodUpdate {
    int fromKind = 0, first = 0, last = 0;
    bool operator==(const PeriodUpdate&) const = default;
  };
  void UpdateViewsWithPeriods(int fromKind, int first, int last) override {
    periodUpdates.push_back({fromKind, first, last});
  }
  std::vector<PeriodUpdate> periodUpdates; // every period selection sent to the other views
  // A test may act on a status text (a planner cancelling when a step is shown).
  void SetStatusText(const std::string& text) override {
    if (onStatusText) onStatusText(text);
  }
  std::function<void(const std::string&)> onStatusText;
  void SetProgressBar(int range) override { progressBars.push_back(range); }
  void SetProgressPosition(int position) override { progressPositions.push_back(position); }
  std::vector<int> progressBars, progressPositions; // every bar range and position shown
  std::string ApplicationTitle() const override { return "VantrelZelt"; }
  void RefreshRecentFileList() override {}
  bool GoesOnFromStartPage() const override { return startPage; }
  bool startPage = false; // the window has a start page to go on from
  void HideComparisonBar() override {}
  void ShowNavigatorSelectionStatus() override {}
  void InvalidateGraphViews() override {}
  void ShowItemComments(const ItemCommentsPane& pane) override { lastCommentsPane = pane; }
  ItemCommentsPane lastCommentsPane;
  // A test that needs an add-comment window gives the maker; without one no window shows.
  std::shared_ptr<CommentWindow> OpenCommentWindow(int item, bool firstInDocument) override {
    commentWindowOpenings.emplace_back(item, firstInDocument);
    return makeCommentWindow ? makeCommentWindow(item) : nullptr;
  }
  std::function<std::shared_ptr<CommentWindow>(int item)> makeCommentWindow;
  std::vector<std::pair<int, bool>> commentWindowOpenings; // (item, first in the document)
  bool FocusNavigatorSearch() override {
    ++searchFocusRequests;
    return hasSearchBox;
  }
  bool hasSearchBox = false;
  int searchFocusRequests = 0;
  void OnActiveItemChanged(int) override {}
  void RememberLoadedProject(const std::string&) override {}
  void ResetComparisonBar() override {}
  void StoreComparisonGraphStyles() override { ++comparisonStyleStores; }
  void RefreshRibbon() override {}
  void SelectRibbonCategory(int) override {}

  // The frames' placements, event windows and the override view as the test sets them;
  // what the document asked of them is recorded in `paneCalls`.
  std::optional<WindowPlacement> GetViewPlacement(int kind) const override {
    const auto found = placements.find(kind);
    if (found == placements.end()) return std::nullopt;
    return found->second;
  }
  void SetViewPlacement(int kind, const WindowPlacement& placement) override {
    placements[kind] = placement;
    paneCalls.push_back("place " + std::to_string(kind));
  }
  bool HasEventWindow(int kind) const override { return eventWindows.contains(kind); }
  bool ConfirmEventChanges(int kind) override {
    paneCalls.push_back("confirm " + std::to_string(kind));
    return !cancelEvents.contains(kind);
  }
  void CloseEventWindow(int kind) override {
    eventWindows.erase(kind);
    paneCalls.push_back("close events " + std::to_string(kind));
  }
  bool OverrideViewHasPendingEdits() const override { return overridePendingEdits; }
  void AskToCommitOverrides() override {
    paneCalls.push_back("commit question");
    if (onCommitQuestion) onCommitQuestion();
  }
  void AskToKeepOverrideEdits() override {
    paneCalls.push_back("keep question");
    overridePendingEdits = keepLeavesEditsPending;
  }
  void ResetOverrideEditState() override { paneCalls.push_back("reset edits"); }
  void RouteCommandToView(int kind, int command) override {
    paneCalls.push_back("route " + std::to_string(command) + " to " + std::to_string(kind));
  }

  std::map<int, WindowPlacement> placements;
  std::set<int> eventWindows;
  std::set<int> cancelEvents; // graphs whose event window answers Cancel
  bool overridePendingEdits = false;
  bool keepLeavesEditsPending = false;
  std::function<void()> onCommitQuestion;
  std::vector<std::string> paneCalls;
};

// The user's answers, set by the test, and what the document asked.
class RecordingDialogs : public Dialogs {
 public:
  int ShowMessages(const std::vector<MessageEntry>& entries) override {
    shownMessages = entries;
    return pick;
  }
  // A progress window that records its pumps and reports a cancel from pump `cancelAtPump`
  // on (0: never); null when `progressWindows` is off.
  struct RecordingProgressWindow final : ProgressWindow {
    explicit RecordingProgressWindow(RecordingDialogs& owner) : owner_(owner) {}
    bool Pump(std::int64_t position) override {
      owner_.progressPositions.push_back(position);
      return owner_.cancelAtPump == 0 ||
             static_cast<int>(owner_.progressPositions.size()) < owner_.cancelAtPump;
    }
    RecordingDialogs& owner_;
  };
  std::unique_ptr<ProgressWindow> CreateProgressWindow(const std::string& prefix, int maximum,
                                                       bool) override {
    progressWindowsShown.push_back({prefix, maximum});
    if (!progressWindows) return nullptr;
    return std::make_unique<RecordingProgressWindow>(*this);
  }
  bool progressWindows = true;
  int cancelAtPump = 0;
  std::vector<std::pair<std::string, int>> progressWindowsShown;
  std::vector<std::int64_t> progressPositions;
  std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) override {
    saveRequests.push_back(request);
    return saveFileName;
  }
  bool OpenWithDesktop(const std::string& path) override {
    desktopOpened.push_back(path);
    return true;
  }
  // The open-file dialog picks openFileName (empty: cancelled).
  std::string ChooseFileToOpen(const std::string&, const std::string&, const std::string&) override {
    return openFileName;
  }
  bool ConfirmOutputFiles(const std::vector<std::string>& files, const std::string& folder) override {
    confirmedFiles = files;
    confirmedFolder = folder;
    return confirmOutput;
  }
  void ShowFileSaved(const std::string& path) override { savedFiles.push_back(path); }
  std::optional<std::string> SelectDataSource() override { return selectedDataSource; }
  bool EditConnectString(std::string& connect) override {
    ++connectionEdits;
    if (editedConnectString) connect = *editedConnectString;
    return editedConnectString.has_value();
  }
  void ShowSqliteDriverNote(const std::string& text) override { sqliteNotes.push_back(text); }
  // The table browser offers the tables and picks chosenTable (nullopt: cancelled).
  std::optional<std::string> ChooseTable(const std::vector<std::string>& tables) override {
    offeredTables = tables;
    return chosenTable;
  }

  // The archive windows are counted; shown answers whether one could be shown.
  bool ShowArchiveControlPanel(CScriptDoc&) override {
    ++controlPanelsShown;
    return windowsShown;
  }
  bool ShowOverrideSetImport(CScriptDoc&) override {
    ++overrideSetImportsShown;
    return windowsShown;
  }
  // Another project's archive shown: its file name is kept, and `onArchiveSets` (when set)
  // plays the planner's part in the window.
  bool ShowArchiveOverrideSets(CScriptDoc& doc, OverrideReportSource& archive, int separator) override {
    archiveSetsShown.push_back(archive.DatabaseFileName());
    if (onArchiveSets) onArchiveSets(doc, archive, separator);
    return windowsShown;
  }
  std::vector<std::string> archiveSetsShown;
  std::function<void(CScriptDoc&, OverrideReportSource&, int)> onArchiveSets;
  bool ShowExcelCollaborationManager(CScriptDoc&) override {
    ++excelCollaborationManagersShown;
    return windowsShown;
  }
  bool ShowProjectCollaborationManager(CScriptDoc&) override {
    ++projectCollaborationManagersShown;
    return windowsShown;
  }
  int excelCollaborationManagersShown = 0;
  int projectCollaborationManagersShown = 0;
  std::optional<std::set<std::string>> ChooseRowTypes(const std::vector<ExtType>& candidates,
                                                      const std::set<std::string>& chosen) override {
    offeredRowTypes = candidates;
    startingRowTypes = chosen;
    return rowTypesAnswer;
  }
  std::vector<ExtType> offeredRowTypes;
  std::set<std::string> startingRowTypes;
  std::optional<std::set<std::string>> rowTypesAnswer; // nullopt: Cancel
  int controlPanelsShown = 0;
  int overrideSetImportsShown = 0;
  bool windowsShown = true;
  std::string WhyNotShown(Window) const override { return windowsShown ? "" : "The test shows no window."; }
  // The text entry answers the next of enteredTexts (none left: cancelled) and keeps the prompts.
  std::optional<std::string> EnterText(const std::string& prompt, const std::string& proposal) override {
    textPrompts.push_back({prompt, proposal});
    if (enteredTexts.empty()) return std::nullopt;
    std::string text = enteredTexts.front();
    enteredTexts.erase(enteredTexts.begin());
    return text;
  }
  std::vector<std::string> enteredTexts;
  std::vector<std::pair<std::string, std::string>> textPrompts;
  // The name-and-description dialog answers the next of namesEntered (none left: cancelled);
  // the list dialog the next of listChoices. Both keep what they were shown.
  std::optional<NameAndDescription> AskNameAndDescription(const std::string& title, const std::string& name,
                                                          const std::string& description,
                                                          const std::set<std::string>& namesInUse) override {
    nameDialogs.push_back({title, name, description, namesInUse});
    if (namesEntered.empty()) return std::nullopt;
    NameAndDescription answer = namesEntered.front();
    namesEntered.erase(namesEntered.begin());
    return answer;
  }
  struct NameDialogShown {
    std::string title;
    std::string name;
    std::string description;
    std::set<std::string> namesInUse;
  };
  std::vector<NameAndDescription> namesEntered;
  std::vector<NameDialogShown> nameDialogs;
  std::optional<std::vector<std::string>> ChooseFromList(const std::string& title,
                                                         const std::vector<std::string>& entries,
                                                         bool multiple) override {
    listDialogs.push_back({title, entries, multiple});
    if (listChoices.empty()) return std::nullopt;
    std::vector<std::string> chosen = listChoices.front();
    listChoices.erase(listChoices.begin());
    return chosen;
  }
  struct ListDialogShown {
    std::string title;
    std::vector<std::string> entries;
    bool multiple = false;
  };
  std::vector<std::vector<std::string>> listChoices;
  std::vector<ListDialogShown> listDialogs;
  // The list chooser keeps what it was shown and answers the next of rowChoices (none left:
  // Cancel, -1); without windows it answers that it could not ask.
  std::optional<int> ChooseListRow(int captionId, const std::vector<ListRow>& rows, bool removable) override {
    rowDialogs.push_back({captionId, rows, removable});
    if (!windowsShown) return std::nullopt;
    if (rowChoices.empty()) return -1;
    const int chosen = rowChoices.front();
    rowChoices.erase(rowChoices.begin());
    return chosen;
  }
  struct RowDialogShown {
    int captionId = 0;
    std::vector<ListRow> rows;
    bool removable = false;
  };
  std::vector<int> rowChoices;
  std::vector<RowDialogShown> rowDialogs;

  int pick = -1;
  std::vector<MessageEntry> shownMessages;
  std::optional<std::string> saveFileName;
  std::vector<std::string> desktopOpened; // files the desktop was asked to open
  std::vector<SaveFileRequest> saveRequests;
  std::string openFileName;
  std::vector<std::string> confirmedFiles;
  std::string confirmedFolder;
  bool confirmOutput = true;
  std::vector<int> replaceAnswers;
  std::vector<std::string> replaceQuestions;
  std::vector<std::string> savedFiles; // files the saved-file box was shown for
  std::optional<std::string> selectedDataSource;
  std::optional<std::string> editedConnectString;
  int connectionEdits = 0;
  std::vector<std::string> sqliteNotes;
  std::optional<std::string> chosenTable;
  std::vector<std::string> offeredTables;

  // Not recorded: they answer as nobody at the screen would (suggested choices stand,
  // the rest is cancelled).
  bool ChooseOriginRange(const std::string&, int&, int&, int, int, const app::PeriodLabelStyle&) override {
    return true;
  }
  std::string SelectDatabaseFile(const std::string&) override { return {}; }
  bool ConfirmOldProject(CScriptDoc&) override { return false; }
  // The replace question: recorded, answered from `replaceAnswers` in order, then with no (3).
  int AskToReplaceFile(const std::string& message) override {
    replaceQuestions.push_back(message);
    return replaceQuestions.size() <= replaceAnswers.size() ? replaceAnswers[replaceQuestions.size() - 1] : 3;
  }
  // The rebuild question: recorded; `onRebuildQuestion` answers (returns false to cancel),
  // else the preset choices stand.
  bool AskRebuildQuestion(CScriptDoc& doc, BatchJobChoices& choices, bool keepAllowed) override {
    rebuildQuestions.push_back({keepAllowed, choices.ProjectRecalc});
    return onRebuildQuestion ? onRebuildQuestion(doc, choices, keepAllowed) : true;
  }
  std::vector<std::pair<bool, int>> rebuildQuestions; // keep-allowed, preset ProjectRecalc
  std::function<bool(CScriptDoc&, BatchJobChoices&, bool)> onRebuildQuestion;
  // Answers simulatedPeriods (nullopt: cancelled).
  std::optional<int> ChooseSimulatedPeriods(const CScriptDoc&, int, int) override { return simulatedPeriods; }
  std::optional<int> simulatedPeriods;
  // Answers discontinuePeriod (nullopt: cancelled) and keeps what it was asked.
  std::optional<int> ChooseDiscontinuePeriod(const CScriptDoc&, int index, int initial,
                                             int minimum) override {
    discontinueAsked = {index, initial, minimum};
    return discontinuePeriod;
  }
  std::optional<int> discontinuePeriod;
  std::array<int, 3> discontinueAsked = {-1, -1, -1};
  // Answers fixedAfter (nullopt: cancelled) and keeps what it was offered.
  std::optional<FixedAfterChoice> ChooseFixedAfter(const CScriptDoc&, int index,
                                                   const FixedAfterChoice& initial,
                                                   const FixedAfterRange& range) override {
    fixedAfterIndex = index;
    fixedAfterInitial = initial;
    fixedAfterRange = range;
    return fixedAfter;
  }
  std::optional<FixedAfterChoice> fixedAfter;
  int fixedAfterIndex = -1;
  FixedAfterChoice fixedAfterInitial;
  FixedAfterRange fixedAfterRange;
  // The password entry answers typedPassword (nullopt: cancelled) and keeps the labels.
  std::optional<std::string> AskPassword(const std::string& label) override {
    passwordLabels.push_back(label);
    return typedPassword;
  }
  std::optional<std::string> typedPassword;
  std::vector<std::string> passwordLabels;
};

class DocumentTest : public ::testing::Test {
 protected:
  DocumentTest() {
    projects_ = dir_.path() / "Projects";
    output_ = dir_.path() / "Output";
    input_ = dir_.path() / "Input";
    for (const auto& folder : {projects_, output_, input_}) std::filesystem::create_directories(folder);
    CAppSettings& settings = *settings_;
    settings.Paths.ProjectDirectory = projects_.string() + "/";
    settings.Paths.OutputDirectory = output_.string() + "/";
    settings.Paths.DataDirectory = input_.string() + "/";
    settings.Options.OutputDirectory = output_.string() + "/";
    settings.Options.UserDefTempFolderPath = (dir_.path() / "Temp").string(); // work folders
    settings.Options.Decimals = 2;
    settings.Options.PercentPrecision = 1;
  }

  // A document over fresh fakes; the fakes stay reachable through the members.
  std::unique_ptr<CScriptDoc> MakeDocument(std::string batchProjectPath = {}) {
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    return MakeDocumentInRun(NewSession(prompt_), std::move(batchProjectPath));
  }
  // Another document of the run the last document was made in (one session for both, as
  // the documents of one program run share it).
  std::unique_ptr<CScriptDoc> MakeDocumentInSameRun() { return MakeDocumentInRun(session_, {}); }
  std::unique_ptr<CScriptDoc> MakeDocumentInRun(std::shared_ptr<Session> session,
                                                std::string batchProjectPath) {
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    DocumentServices services = FixtureServices(std::move(session));
    auto items = std::make_unique<FakeItems>();
    auto database = std::make_unique<FakeDatabase>();
    auto lines = std::make_unique<StoredScriptLines>();
    items_ = items.get();
    database_ = database.get();
    lines_ = lines.get();
    auto shared = std::make_shared<std::unique_ptr<FakeItems>>(std::move(items));
    services.makeItems = [shared](CScriptDoc&, bool) -> std::unique_ptr<ItemCollection> {
      if (*shared) return std::move(*shared);
      return std::make_unique<FakeItems>();
    };
    services.database = std::move(database);
    services.scriptLines = std::move(lines);
    services.batchProjectPath = std::move(batchProjectPath);
    return std::make_unique<CScriptDoc>(std::move(services));
  }

  // A document that owns its real item hierarchies (no collections injected), over a fresh
  // dispatcher and prompt log and a recording frame and dialogs.
  std::unique_ptr<CScriptDoc> MakeDocumentWithOwnItems() {
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    DocumentServices services = FixtureServices(NewSession(prompt_));
    // The test's database, else none (DetachedProjectDatabase).
    if (ownItemsDatabase_) services.database = std::move(ownItemsDatabase_);
    return std::make_unique<CScriptDoc>(std::move(services));
  }

  // Every seam of the fixture's documents (the one helper the document fixtures share): the
  // test's session, the fixture's dispatcher and a fresh recording frame and dialogs, the
  // document's own override readers, and the program facts and file copy the test set.
  DocumentServices FixtureServices(std::shared_ptr<Session> session) {
    DocumentServices services = TestDocumentServices(std::move(session));
    if (!dispatcher_) dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    services.dispatcher = dispatcher_;
    AttachRecordingWindow(services);
    services.makeOverrideSources = MakeDocumentOverrideSources;
    if (programInformation_) services.programInformation = programInformation_;
    if (copyFile_)
      services.copyFile = [copy = copyFile_](const std::string& from, const std::string& to,
                                             std::error_code&) { return copy(from, to); };
    return services;
  }

  // A fresh recording main frame and dialogs, and the test's options sheet, handed to the
  // services.
  void AttachRecordingWindow(DocumentServices& services) {
    frame_ = std::make_shared<RecordingFrame>();
    dialogs_ = std::make_shared<RecordingDialogs>();
    services.frame = frame_;
    services.dialogs = dialogs_;
    services.optionsSheet = optionsSheet_;
  }

  // The test's run: interactive until RunAsBatch, over the prompt. A failure recorded
  // before (the run of an earlier document of the test) stays recorded.
  std::shared_ptr<Session> NewSession(std::shared_ptr<platform::UserPrompt> prompt) {
    auto fresh = std::make_shared<Session>(runMode_, std::move(prompt), nullptr, settings_);
    if (session_->Failed()) fresh->RecordFailure(session_->FirstError());
    session_ = fresh;
    return fresh;
  }
  // Makes the run (and the documents made after) batch or interactive.
  void RunAsBatch(bool batch = true) { RunAs(batch ? RunMode::Batch : RunMode::Interactive); }
  void RunAs(RunMode mode) {
    runMode_ = mode;
    session_->SetMode(runMode_);
  }
  void RecordRunFailure() { session_->RecordFailure(); }
  void ClearRunFailure() { session_->ClearFailure(); }
  // The run has failed and ends at its first failure (a batch run).
  bool RunStopped() const { return session_->Stopped(); }

  std::vector<CommandMessage> Posted() const {
    return {dispatcher_->Pending().begin(), dispatcher_->Pending().end()};
  }

  // The settings of the test's runs, with their debug mode.
  CAppSettings& AppSettings() const { return *settings_; }
  void SetDebugKeys(bool on) const { settings_->DebugKeys = on; }
  // The test services over an interactive run of their own with the test's settings.
  DocumentServices OwnRunServices() const { return TestDocumentServices(settings_); }

  platform::TempDir dir_;
  std::filesystem::path projects_, output_, input_;
  std::shared_ptr<CAppSettings> settings_ = std::make_shared<CAppSettings>();
  std::shared_ptr<QueuedCommandDispatcher> dispatcher_;
  std::shared_ptr<platform::RecordingUserPrompt> prompt_;
  RunMode runMode_ = RunMode::Interactive;
  std::shared_ptr<Session> session_ = std::make_shared<Session>(
      RunMode::Interactive, std::make_shared<platform::RecordingUserPrompt>(), nullptr, settings_);
  std::shared_ptr<RecordingFrame> frame_;
  std::shared_ptr<RecordingDialogs> dialogs_;
  FakeItems* items_ = nullptr;
  FakeDatabase* database_ = nullptr;
  StoredScriptLines* lines_ = nullptr;
  std::unique_ptr<ProjectDatabase> ownItemsDatabase_;      // the next MakeDocumentWithOwnItems's database
  std::function<ProjectInformation()> programInformation_; // empty: the running system's
  std::function<bool(const std::string&, const std::string&)> copyFile_; // empty: a file copy
  std::shared_ptr<OptionsSheet> optionsSheet_; // null: the Options command shows nothing
};

} // namespace vantrel::testing
