// The desktop program's main window: the navigator pane over the document's item tree on
// the left, the window area with the view windows in the middle, and the status bar with
// its progress bar. The window routes every menu command through the command registry and
// asks the registry how each command shows; it is the document's frame: the view windows,
// the status texts and the progress bar follow what the document tells it.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/commands/registry/command_registry.h"
#include "app/core/session/session.h"
#include "app/document/document/view_placements.h"
#include "app/document/views/view_slot_rules.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/modeldialogs/comp_forecasts_bar.h"
#include "app/ui/ribbon/wx/quick_access_bar.h"
#include "app/ui/ribbon/wx/vt_ribbon_bar.h"
#include "app/ui/shell/command_keys.h"
#include "app/ui/shell/wx/main_frame_seams.h"
#include "app/ui/start_page/recent_files.h"
#include "app/ui/status_bar/wx/vt_status_bar.h"
#include "platform/version/product_family.h"

class wxGauge;
class wxSimplebook;
class wxSplitterWindow;
class wxTreeCtrl;
class wxTreeEvent;

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class CBackStagePage;
class UpdateCheckTask;
class AutomaticUpdateCheck;
struct HttpsReply;
class CGraphView;
class COverrideFormView;
class COverrideView;
class CVTControlsContainer;
class CompForecastsBarView;
class CVTGridWindow;
class MdiArea;
class NavigatorPane;
class PrintSeries;
enum class PrintOutcome;
class WxCommandDispatcher;

inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int kShowNormalWindow = 1;

// The frame is the view records' window side: their frames are its window area's children.
// The adapters its document and child windows hold are a base listed before wxFrame, so they
// are built first and destroyed last: wxFrame's destructor destroys the children (the ribbon,
// the quick-access bar, the graph views, the backstage) after the frame's own members are gone.
class CMainFrame : private MainFrameSeams, public wxFrame {
 public:
  static constexpr const char* kProgramName = platform::kProgramName;

  explicit CMainFrame(std::shared_ptr<Session> session);
  ~CMainFrame() override;

  // Opens the project in the window; false, with a message, when it cannot be opened: the
  // window then has no project and nothing was written next to the file.
  bool OpenProject(const std::string& path);
  // Asks to save a modified project (Cancel: false, the project stays) and closes it.
  bool CloseProject();
  // File New: at start-up the start page shows and no project is made; later the open
  // project may be saved, is closed, and a new project is made. False when none was made.
  bool OnFileNew(bool startingUp);
  // A project chosen on the start page or the file dialog: the open project may be saved
  // first (Cancel keeps it), then the file opens.
  bool OpenOtherProject(const std::string& path);
  // The recent projects, shared with the application, which writes them at its exit.
  RecentFileList& RecentFiles() { return *recentFiles_; }
  std::shared_ptr<RecentFileList> SharedRecentFiles() const { return recentFiles_; }
  // The path goes to the front of the recent projects with this access; the start page
  // shows the list again.
  void AddToRecentFiles(const std::string& path);
  void RefreshStartPage();
  // The File tab's start page.
  CBackStagePage& Backstage() const { return *backstage_; }

  CScriptDoc* Document() const { return document_.get(); }
  Session& RunSession() const { return *session_; }
  // The window's size when it is not maximised and whether it is maximised go into the
  // settings (the window closing does this); the window takes them again (its start does).
  void RememberFrameState();
  void ApplyFrameState();
  CommandRegistry& Registry() { return registry_; }
  // Runs the command; false when no target handles it. `keyBits` are the keys held with a
  // command the planner gave (CommandKeyBits); the program's own commands carry none.
  bool RouteCommand(int id, std::int64_t keyBits = 0);
  // Runs the command as a click on the ribbon or a menu does: when it is enabled, with the
  // keys held as it arrives.
  void RunUserCommand(int id);
  // Runs the entry chosen from a shortcut menu, with the keys held as it arrives.
  void RunMenuChoice(int id);
  // Where the keys held with the planner's commands are read: the keyboard, or (the step
  // driver) keys held for one command; none gives the keyboard again.
  void SetKeyStateSource(std::shared_ptr<KeyStateSource> keys);
  bool CommandRunning() const { return runningCommands_ > 0; }
  // The commands running now, one inside the other (a command's modal dialog runs others).
  int RunningCommands() const { return runningCommands_; }
  MdiArea& Area() const { return *area_; }
  CVTRibbonBar& Ribbon() const { return *ribbon_; }
  CVTQuickAccessBar& QuickAccess() const { return *quickAccess_; }
  // The ribbon's menus of graphs, events and definitions, its combo boxes and its states
  // follow the open project.
  void RefreshRibbon();
  // The layout selectors list the project's layouts again, the active one chosen while the
  // windows still show it.
  void RefreshLayoutSelector();
  NavigatorPane& Navigator() const { return *navigator_; }
  CVTControlsContainer& NavigatorControls() const { return *navigatorControls_; }
  // The settings file the documentation site is read from.
  void SetSettingsFile(std::string path) { settingsFile_ = std::move(path); }
  // Writes the session's settings into the settings file at once; false, the user told, when
  // it could not be written. A frame made without a settings file keeps them in memory.
  [[nodiscard]] bool SaveApplicationSettings();
  // Opens the help id's documentation page (F1, the help commands, the dialogs).
  bool ShowHelpTopic(int helpId);
  // F1: the tree's topic when it has the focus, the hot list's, a graph view's by its kind,
  // else the help topics.
  int FocusedHelpId() const;
  // The topic F1 shows while the window has the focus.
  int HelpIdOf(const wxWindow* focus) const;
  // A context menu of the frame (entries enabled as the registry says) and the command the
  // user chose, 0 for none, shown over the window (the frame when null). A test gives the
  // chooser in place of the user.
  int ChooseFromPopupMenu(MenuModel menu, wxWindow* over = nullptr);
  void SetPopupMenuChooser(std::function<int(const MenuModel&)> chooser) {
    popupChooser_ = std::move(chooser);
  }
  // The window area's child of the view kind; 0 when none was made.
  int ViewWindowId(int kind) const;
  const std::map<int, int>& ViewWindows() const { return viewWindows_; }
  // The graph view of the kind (graph windows 1 to 5, kinds 2 and 11); null when none.
  CGraphView* GraphView(int kind) const;
  // The override window's form; null when none was made.
  COverrideFormView* OverrideForm() const;
  // The document's update hint reaches the views of the kind (-1: every view).
  void UpdateViews(int kind, int hint);
  // The period range reaches the visible graph views and the override window, but not the
  // views of the sender's kind, as the period-selection update.
  void UpdateViewsWithPeriods(int fromKind, int firstPeriod, int lastPeriod);
  // The graph windows recompute their series at their next paint.
  void InvalidateGraphViews();
  // The view kind of the window area's child; -1 for none.
  int ViewKindOf(int windowId) const;
  int NavigatorWidth() const;
  std::string StatusText() const;

  // --- What the document has the frame do ---------------------------------------------
  void ShowView(int kind);
  void HideView(int kind);
  // The report views of the kind (-1: every one) refresh with the hint.
  void UpdateReportViews(int kind, int hint);
  // The report window of the kind; null when it has none.
  CVTGridWindow* ReportWindow(int kind) const;
  // Print (57607) or print preview (57609) of the active report window, else of the kind's;
  // print of the forecast report prints it for every item. 2334 prints the window alone.
  void PrintReportWindow(int kind, int command);
  void DestroyView(int kind);
  // Pane 0 shows the text; while a project opens, the stage it names is drawn at once, and
  // the ready text, which the opening's steps set as each ends, keeps the opening's text.
  void SetStatusText(const std::string& text);
  // Whether a project is being opened (the frame draws each stage as it is reached).
  bool Opening() const { return !openingText_.empty(); }
  // Status pane 0 shows the navigator's selected item (name and description), or the ready
  // text without one.
  void ShowNavigatorSelectionStatus();
  // Pane 0 shows the summary of the cells selected in the view of the kind (a project with
  // forecasts only), else the navigator selection.
  void ShowSelectionSummary(int viewKind, const SelectionCounts& counts,
                            const std::vector<SelectedCell>& values, const std::set<std::string>& unique);
  // The update handler of the indicator panes: acts only on the bar's own pass (marker 9999).
  void OnUpdateStatusPanes(int paneId, int marker);
  // The date range, units, hierarchy and locked panes at once (after a collaboration change).
  void RefreshStatusPanes();
  CVTBCGStatusBar& StatusBar() const { return *statusBar_; }
  // The program's name in the title, after the project's.
  void SetProgramTitle(const std::string& title);
  void SetProgressBar(int range);
  void SetProgressPosition(int position);
  // While a project opens: the window, its status bar and progress bar are drawn now, as
  // the stage changes (only drawing is done: no input, timer or posted command runs).
  void DrawOpeningStage();
  std::optional<WindowPlacement> GetViewPlacement(int kind) const;
  void SetViewPlacement(int kind, const WindowPlacement& placement);
  // The window area's size less its right and bottom margin (the views' placements).
  std::optional<std::pair<int, int>> GetAreaSize() const;
  // The navigator shows the document's tree as it is.
  void ShowNavigatorTree();
  // The document rebuilds its tree (keeping what is open and selected), which then shows.
  void ReloadNavigator();
  // The navigator's comment button: usable with forecasts while no add-comment window is open.
  void UpdateCommentButton();
  // Makes the item active and selects its entry, as a click on the entry does.
  void SelectItem(int itemIndex);
  void UpdateTitle();
  // The compare-forecasts bar: whether it shows, hiding it, a new or opened project's reset,
  // and the active item followed while it shows (hidden when that item cannot be compared).
  bool IsCompareBarShown() const { return compareBar_.IsVisible(); }
  // The bar's forecast copy of the active item while it is shown; null otherwise.
  const CItem* CompareBarItem() const { return compareBar_.ComparisonItem(); }
  void HideCompareBar();
  void ResetCompareBar();
  // Graph window 1's toggled styles are kept in the bar's set of its present mode.
  void StoreCompareBarGraphStyles() { compareBar_.StoreGraphStyles(); }
  void CompareBarFollowActiveItem();

 private:
  void RegisterCompareBarCommand();
  void ToggleCompareForecasts();
  CommandUpdate OnUpdateCompareForecasts();

  // --- What the adapters ask of the frame's own state ----------------------------------
  // Called by the adapters alone, which are friends so that these stay private.
  friend class MainFrameViewFrames;
  friend class MainFrameRibbonHost;
  friend class MainFrameStartPageHost;
  // The view records' frames: children of the window area.
  int CreateFrame(int kind, ViewTemplate from);
  void ShowFrame(int frameId);
  void RibbonValueChosen(int id, int value);
  void ShowBackstage(bool shown);
  void OpenGettingStarted();

  // The graph view of the window on top; null when another window is on top.
  CGraphView* ActiveGraphView() const;
  wxWindow* MakeBackstage(wxWindow* parent);
  // A document wired with the window's seams and its commands registered.
  void MakeDocument();
  int MaxStartProjects() const;
  void OnIdle(wxIdleEvent& event);

  // Menu entries carry ids wx accepts (below 0x7fff); commands above get one of their own.
  int MenuIdFor(int command);
  int CommandOfMenuId(int menuId) const;
  void RegisterFrameCommands();
  void RegisterNavigatorCommands();
  // The hot list's messages and the commands of its context menu that the pane carries out.
  void RegisterHotListCommands();
  // The add-to-hot-list choices of the item menu, the hot list's display, sort and remove
  // commands, and the Group Level switches (main_frame_item_commands.cpp).
  void RegisterItemMenuCommands();
  void RegisterHotListEditCommands();
  void RegisterGroupFlagCommands();
  // The item menu at the screen point over the navigator tree: an entry's label clicked
  // there is selected first; nothing outside the tree or without a selected item.
  void OnNavigatorContextMenu(const wxPoint& screen);
  // The report windows' own commands (item scope, refresh, select all, go to item, ...), run
  // in the active report window.
  void RegisterReportViewCommands();
  CVTGridWindow* ActiveReportWindow() const;
  COverrideView* OverridePrecisionTarget(int command) const;
  // The event-code entries share their ids with the report menus': while a graph window is the
  // active one they act on its context-menu period.
  CGraphView* GraphEventCodeTarget(int command) const;
  // Message 32834 (the active report window scrolls back to a row and column) and the rules
  // of the report rows' model-term entries.
  void RegisterReportRowMessages();
  // Model Details (2958): the forecast report, made to show the model details, opens scrolled
  // to the active item's model-details section.
  void ShowModelDetails();
  // Save to Excel, print and print setup of the active report window (the forecast report's
  // included).
  void RegisterReportOutputCommands();
  // The graph windows' settings sheet (2911) and the diagnostics settings (2780).
  void RegisterGraphSettingsCommands();
  CVTGridWindow* ActiveGridWindow() const;
  // The forecast report prints with the graph while the graph window is shown.
  bool IsGraphPrinted(int kind) const;
  // One job of the window's report in the series; the job's own failure is told here.
  PrintOutcome PrintWindowJob(PrintSeries& series, CVTGridWindow& window);
  // The forecast report for each item, one job each (57607 on the forecast report, 2239).
  void PrintForecastReportForItems(const std::vector<int>& items);
  void RegisterHelpCommands();
  // The window menu's arrangements: auto arrange, tile horizontally and vertically, split.
  void RegisterArrangeCommands();
  // Ends every zoom and takes the views out of the ones arrangement leaves out; the kind of
  // the view that holds the keyboard focus (else the active one), -1 for none.
  int PrepareViewsForArrange();
  void ArrangeWindows(int preference);
  std::string DocumentationSite() const;
  // Check for Updates (2527): the request runs off this thread; its outcome is told here.
  void OnCheckForUpdates();
  // The automatic check a project posts once it is open or new (2528): quiet, and only when
  // its schedule says it is due.
  void OnAutoCheckForUpdates();
  // Asks the update server off this thread. A quiet check tells nothing but a newer build.
  void StartUpdateCheck(bool quiet);
  // The outcome of the request to the address; no reply: the address was refused.
  void ShowUpdateOutcome(const std::string& url, const HttpsReply* reply, bool quiet);
  void CloseViewWindows();
  // Shows the views the project's records list as open; the saved views with a placement
  // (a project saved from the window) also go back to their places.
  void ShowOpenViews();
  std::string ViewTitle(int kind) const;
  // The window area took a new size: views outside it are arranged into it.
  void OnAreaResized();
  // The user closed a view window: the document hides the view, as its command would.
  void OnViewCloseAsked(int windowId);
  // The user let go of a view window after moving or resizing it.
  void OnViewMoveSizeEnded(int windowId);
  // The caption's context menu of the view kind, its choice run as a command.
  void OnViewMenuAsked(int windowId);
  // A right click on a report window's cell: the grid's menu for the clicked row.
  void OnReportCellMenu(int kind);
  // The filter button of a report window's heading cell.
  void OnReportColumnFilter(int kind, int column);
  // The zoom button or a caption double-click: the document zooms or restores the views.
  void OnViewZoomAsked(int windowId);
  // The window area shows the zoom the views' records hold.
  void ShowViewZoom();
  // Command 3099: the active view window's caption, edited by the user.
  void OnEditViewTitle();
  void OnMenu(wxCommandEvent& event);
  void OnUpdateUi(wxUpdateUIEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnProgressTimer(wxTimerEvent& event);
  void OnStatusBarSize(wxSizeEvent& event);
  void OnItemSelected(int itemIndex);
  // Shows the document's messages gathered since `from` in one box.
  void ShowMessagesSince(std::size_t from, const std::string& fallback);

  std::shared_ptr<Session> session_;
  CommandRegistry registry_;
  std::shared_ptr<KeyStateSource> keys_;
  std::shared_ptr<WxCommandDispatcher> dispatcher_;
  std::unique_ptr<CScriptDoc> document_;
  CCompForecastsBar compareBar_;
  CompForecastsBarView* compareBarView_ = nullptr;
  bool modifiedBeforeCompare_ = false;
  // Where the views were before the comparison arranged them; Exit puts them back.
  CapturedViewPlacements placementsBeforeCompare_;
  CVTRibbonBar* ribbon_ = nullptr;
  CVTQuickAccessBar* quickAccess_ = nullptr;
  wxSimplebook* book_ = nullptr; // the window area, or the backstage in its place
  wxSplitterWindow* splitter_ = nullptr;
  CVTControlsContainer* navigatorControls_ = nullptr;
  NavigatorPane* navigator_ = nullptr;
  MdiArea* area_ = nullptr;
  wxGauge* gauge_ = nullptr;
  CVTBCGStatusBar* statusBar_ = nullptr;
  StatusThrottle statusThrottle_{SteadyMilliseconds};
  wxTimer progressTimer_;
  std::map<int, int> viewWindows_;  // view kind -> window area child
  std::map<int, int> menuCommands_; // menu entry id -> command id, for commands wx cannot number
  int runningCommands_ = 0;
  std::string openingText_; // "Opening <path>" while a project opens, else empty
  std::string drawnStage_;  // the status text last drawn while opening
  wxLongLong lastOpeningDraw_ = 0;
  static constexpr int kOpeningDrawMs = 100;
  wxLongLong lastRibbonRefresh_ = 0; // ms; the ribbon's states are read at most every 250 ms
  bool arrangePosted_ = false;       // the views' arrangement after a resize waits to run
  wxSize normalSize_;                // the window's size the last time it was neither maximised nor iconised
  std::string programTitle_ = kProgramName;
  std::string settingsFile_;
  std::function<int(const MenuModel&)> popupChooser_;
  std::shared_ptr<RecentFileList> recentFiles_;
  CBackStagePage* backstage_ = nullptr;
  std::unique_ptr<UpdateCheckTask> updateCheck_;
  std::unique_ptr<AutomaticUpdateCheck> automaticCheck_;
};

} // namespace vantrel::ui
