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
#include "tests/app/document/forecast_test_support.h"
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

// What the main window was asked to show, for the checks, with the answers a test sets. The document reaches
// it through one recorder per window seam (AttachRecordingFrame below).
class RecordingFrame {
 public:
  // The frame and its ribbon.
  bool mainWindow = false;
  std::vector<int> states;
  int settingsSaves = 0;
  std::optional<std::pair<int, int>> mdiClientSize; // none: no main window area
  int asteriskSounds = 0;
  int layoutSelectorRefreshes = 0;
  // Every other refresh the frame, status bar, project list and panes were asked for, in
  // order: "after new project", "units", "ribbon", "ribbon category <n>", "navigator status",
  // "recent files", "loaded <path>", "comparison bar reset", "comparison bar hidden".
  std::vector<std::string> refreshes;

  // The views: the kinds shown, every update sent ((kind, hint), and as "update kind/hint"
  // with the hides and destructions in `calls`), the period selections, the graph
  // invalidations and the placements, events and override view the test sets; what the
  // document asked of the placements, event windows and override view is in `paneCalls`.
  std::vector<int> shownViews;
  std::vector<std::pair<int, int>> viewUpdates;
  struct PeriodUpdate {
    int fromKind = 0, first = 0, last = 0;
    bool operator==(const PeriodUpdate&) const = default;
  };
  std::vector<PeriodUpdate> periodUpdates; // every period selection sent to the other views
  std::vector<std::string> calls;
  int graphInvalidations = 0;
  std::map<int, WindowPlacement> placements;
  std::set<int> eventWindows;
  std::set<int> cancelEvents; // graphs whose event window answers Cancel
  bool overridePendingEdits = false;
  bool keepLeavesEditsPending = false;
  std::function<void()> onCommitQuestion;
  std::vector<std::string> paneCalls;

  // The status bar: every text (a test may act on one, a planner cancelling when a step is
  // shown) and every bar range and position.
  std::vector<std::string> texts;
  std::function<void(const std::string&)> onStatusText;
  std::vector<int> progressBars, progressPositions;

  // The project list.
  std::vector<std::string> windowTitles;
  std::vector<std::string> recentFiles;
  int paneReleases = 0;
  bool startPage = false; // the window has a start page to go on from

  // The panes: the comments shown (the last, and all), the active items, the add-comment
  // windows opened (a test that needs one gives the maker; without one no window shows), the
  // search box, the hot list and the comparison bar.
  ItemCommentsPane lastCommentsPane;
  std::vector<ItemCommentsPane> commentPanes;
  std::vector<int> activeItems;
  std::function<std::shared_ptr<CommentWindow>(int item)> makeCommentWindow;
  std::vector<std::pair<int, bool>> commentWindowOpenings; // (item, first in the document)
  bool hasSearchBox = false;
  int searchFocusRequests = 0;
  std::vector<int> hotList;      // the list the frame was last asked to show
  int comparisonStyleStores = 0; // graph toggles handed to the comparison bar
};

// The frame shows nothing; it counts the sounds, the layout selector's refreshes and the
// settings saves, and records the other refreshes.
class RecordingFrameShell final : public MainFrameShell {
 public:
  explicit RecordingFrameShell(std::shared_ptr<RecordingFrame> record) : r_(std::move(record)) {}
  bool HasMainWindow() const override { return r_->mainWindow; }
  void OnProjectStateChanged(int state) override { r_->states.push_back(state); }
  void RefreshAfterNewProject() override { r_->refreshes.emplace_back("after new project"); }
  void RefreshUnits() override { r_->refreshes.emplace_back("units"); }
  void RefreshRibbon() override { r_->refreshes.emplace_back("ribbon"); }
  void SelectRibbonCategory(int index) override {
    r_->refreshes.push_back("ribbon category " + std::to_string(index));
  }
  void RefreshLayoutSelector() override { ++r_->layoutSelectorRefreshes; }
  std::optional<std::pair<int, int>> GetMdiClientSize() const override { return r_->mdiClientSize; }
  void PlayAsteriskSound() override { ++r_->asteriskSounds; }
  bool SaveApplicationSettings() override {
    ++r_->settingsSaves;
    return true;
  }
  const std::shared_ptr<RecordingFrame>& Record() const { return r_; }

 private:
  std::shared_ptr<RecordingFrame> r_;
};

class RecordingViewWindows final : public ViewWindows {
 public:
  explicit RecordingViewWindows(std::shared_ptr<RecordingFrame> record) : r_(std::move(record)) {}
  void ShowView(int kind) override { r_->shownViews.push_back(kind); }
  void HideView(int kind) override { r_->calls.push_back("hide " + std::to_string(kind)); }
  void DestroyView(int kind) override { r_->calls.push_back("destroy " + std::to_string(kind)); }
  void UpdateView(int kind, int hint) override {
    r_->viewUpdates.emplace_back(kind, hint);
    r_->calls.push_back("update " + std::to_string(kind) + "/" + std::to_string(hint));
  }
  void UpdateViewsWithPeriods(int fromKind, int first, int last) override {
    r_->periodUpdates.push_back({fromKind, first, last});
  }
  void InvalidateGraphViews() override { ++r_->graphInvalidations; }
  void RouteCommandToView(int kind, int command) override {
    r_->paneCalls.push_back("route " + std::to_string(command) + " to " + std::to_string(kind));
  }
  std::optional<WindowPlacement> GetViewPlacement(int kind) const override {
    const auto found = r_->placements.find(kind);
    if (found == r_->placements.end()) return std::nullopt;
    return found->second;
  }
  void SetViewPlacement(int kind, const WindowPlacement& placement) override {
    r_->placements[kind] = placement;
    r_->paneCalls.push_back("place " + std::to_string(kind));
  }

 private:
  std::shared_ptr<RecordingFrame> r_;
};

class RecordingViewEditWindows final : public ViewEditWindows {
 public:
  explicit RecordingViewEditWindows(std::shared_ptr<RecordingFrame> record) : r_(std::move(record)) {}
  bool HasEventWindow(int kind) const override { return r_->eventWindows.contains(kind); }
  bool ConfirmEventChanges(int kind) override {
    r_->paneCalls.push_back("confirm " + std::to_string(kind));
    return !r_->cancelEvents.contains(kind);
  }
  void CloseEventWindow(int kind) override {
    r_->eventWindows.erase(kind);
    r_->paneCalls.push_back("close events " + std::to_string(kind));
  }
  bool OverrideViewHasPendingEdits() const override { return r_->overridePendingEdits; }
  void AskToCommitOverrides() override {
    r_->paneCalls.push_back("commit question");
    if (r_->onCommitQuestion) r_->onCommitQuestion();
  }
  void AskToKeepOverrideEdits() override {
    r_->paneCalls.push_back("keep question");
    r_->overridePendingEdits = r_->keepLeavesEditsPending;
  }
  void ResetOverrideEditState() override { r_->paneCalls.push_back("reset edits"); }

 private:
  std::shared_ptr<RecordingFrame> r_;
};

class RecordingStatusBar final : public StatusBar {
 public:
  explicit RecordingStatusBar(std::shared_ptr<RecordingFrame> record) : r_(std::move(record)) {}
  void SetStatusText(const std::string& text) override {
    r_->texts.push_back(text);
    if (r_->onStatusText) r_->onStatusText(text);
  }
  void ShowNavigatorSelectionStatus() override { r_->refreshes.emplace_back("navigator status"); }
  void SetProgressBar(int range) override { r_->progressBars.push_back(range); }
  void SetProgressPosition(int position) override { r_->progressPositions.push_back(position); }

 private:
  std::shared_ptr<RecordingFrame> r_;
};

class RecordingProjectWindowList final : public ProjectWindowList {
 public:
  explicit RecordingProjectWindowList(std::shared_ptr<RecordingFrame> record) : r_(std::move(record)) {}
  std::vector<std::string> CollectWindowTitles() const override { return r_->windowTitles; }
  void AddToRecentFileList(const std::string& path) override { r_->recentFiles.push_back(path); }
  bool RemoveFromRecentFileList(const std::string& path) override {
    return std::erase(r_->recentFiles, path) > 0;
  }
  void RefreshRecentFileList() override { r_->refreshes.emplace_back("recent files"); }
  void RememberLoadedProject(const std::string& path) override { r_->refreshes.push_back("loaded " + path); }
  bool GoesOnFromStartPage() const override { return r_->startPage; }
  void ReleaseDocumentPanes() override { ++r_->paneReleases; }

 private:
  std::shared_ptr<RecordingFrame> r_;
};

class RecordingDocumentPanes final : public DocumentPanes {
 public:
  explicit RecordingDocumentPanes(std::shared_ptr<RecordingFrame> record) : r_(std::move(record)) {}
  void OnActiveItemChanged(int index) override { r_->activeItems.push_back(index); }
  bool FocusNavigatorSearch() override {
    ++r_->searchFocusRequests;
    return r_->hasSearchBox;
  }
  void ShowItemComments(const ItemCommentsPane& pane) override {
    r_->lastCommentsPane = pane;
    r_->commentPanes.push_back(pane);
  }
  std::shared_ptr<CommentWindow> OpenCommentWindow(int item, bool firstInDocument) override {
    r_->commentWindowOpenings.emplace_back(item, firstInDocument);
    return r_->makeCommentWindow ? r_->makeCommentWindow(item) : nullptr;
  }
  void ShowHotList(const std::vector<int>& items) override { r_->hotList = items; }
  void ResetComparisonBar() override { r_->refreshes.emplace_back("comparison bar reset"); }
  void StoreComparisonGraphStyles() override { ++r_->comparisonStyleStores; }
  void HideComparisonBar() override { r_->refreshes.emplace_back("comparison bar hidden"); }

 private:
  std::shared_ptr<RecordingFrame> r_;
};

// Hands the record's recorders to the services, one per window seam.
inline void AttachRecordingFrame(DocumentServices& services, const std::shared_ptr<RecordingFrame>& record) {
  services.frame = std::make_shared<RecordingFrameShell>(record);
  services.views = std::make_shared<RecordingViewWindows>(record);
  services.viewEdits = std::make_shared<RecordingViewEditWindows>(record);
  services.statusBar = std::make_shared<RecordingStatusBar>(record);
  services.projectWindows = std::make_shared<RecordingProjectWindowList>(record);
  services.panes = std::make_shared<RecordingDocumentPanes>(record);
}

// The record behind a document's recording frame; null when its frame is not one.
inline RecordingFrame* RecordedFrame(const CScriptDoc& doc) {
  const auto* shell = dynamic_cast<const RecordingFrameShell*>(doc.Services().frame.get());
  return shell != nullptr ? shell->Record().get() : nullptr;
}

// The user's answers, set by the test, and what the document asked.
class RecordingDialogs : public Dialogs, public ModalWindows {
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
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    InstallStandInForecastSteps(*doc);
    return doc;
  }

  // A document that owns its real item hierarchies (no collections injected), over a fresh
  // dispatcher and prompt log and a recording frame and dialogs.
  std::unique_ptr<CScriptDoc> MakeDocumentWithOwnItems() {
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    DocumentServices services = FixtureServices(NewSession(prompt_));
    // The test's database, else the program's session with none connected.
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
    AttachRecordingFrame(services, frame_);
    services.dialogs = dialogs_;
    services.modalWindows = dialogs_;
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
