#include "app/ui/shell/wx/main_frame.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/weakref.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>

#include "app/commands/document/document_command_table.h"
#include "app/commands/document_root.h"
#include "app/commands/layouts/layout_commands.h"
#include "app/commands/layouts/layout_match.h"
#include "app/core/items/item.h"
#include "app/core/locale/app_locale.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/ini_values.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/version/product_version.h"
#include "app/document/document/document_services.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/apply_modifier_commands.h"
#include "app/document/editing/units_change.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/project_io/after_project_opened.h"
#include "app/document/project_io/close_project.h"
#include "app/document/project_io/new_project.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "app/document/project_io/switch_project.h"
#include "app/document/read/read_data.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_panes.h"
#include "app/document/views/view_slot_rules.h"
#include "app/ui/about/automatic_update.h"
#include "app/ui/about/newer_version_dlg.h"
#include "app/ui/about/update_check.h"
#include "app/ui/about/version_number.h"
#include "app/ui/about/wx/about_dlg.h"
#include "app/ui/about/wx/newer_version_view.h"
#include "app/ui/about/wx/update_check_task.h"
#include "app/ui/collaboration/wx/project_mgmt_view.h"
#include "app/ui/comments/wx/comment_pane.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/edit_text_view.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/filters/wx/open_column_filter.h"
#include "app/ui/frames/frame_util.h"
#include "app/ui/frames/grid_frame_menu.h"
#include "app/ui/graph/graph_picture_source.h"
#include "app/ui/graph/wx/graph_event_window.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/graph/wx/graph_view_commands.h"
#include "app/ui/grid/grid_context_menu.h"
#include "app/ui/grid/grid_view_commands.h"
#include "app/ui/grid/report_term_commands.h"
#include "app/ui/grid/report_window_tables.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/layouts/wx/bookmarks_view.h"
#include "app/ui/modeldialogs/wx/comp_forecasts_bar_view.h"
#include "app/ui/modeldialogs/wx/model_settings_window_wx.h"
#include "app/ui/navigator/hot_list.h"
#include "app/ui/navigator/navigator_messages.h"
#include "app/ui/navigator/navigator_tree_commands.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/navigator/wx/vt_controls_container.h"
#include "app/ui/navigator/wx/vt_list_box_ex.h"
#include "app/ui/options/wx/options_sheet_view.h"
#include "app/ui/override/override_clipboard_text.h"
#include "app/ui/override/override_frame.h"
#include "app/ui/override/override_row_commands.h"
#include "app/ui/override/override_view_commands.h"
#include "app/ui/override/wx/delete_overrides_view.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/report_settings/report_settings_windows.h"
#include "app/ui/report_settings/wx/wx_report_settings_shell.h"
#include "app/ui/reports/wx/output_design_window.h"
#include "app/ui/ribbon/ribbon_icons.h"
#include "app/ui/ribbon/ribbon_project.h"
#include "app/ui/ribbon/wx/ribbon_icon_bitmaps.h"
#include "app/ui/selection/navigator_detail_switches.h"
#include "app/ui/selection/sel_items_dlg.h"
#include "app/ui/selection/wx/sel_items_view.h"
#include "app/ui/shell/app_shell.h"
#include "app/ui/shell/help_topics.h"
#include "app/ui/shell/shell_rules.h"
#include "app/ui/shell/unhandled_command.h"
#include "app/ui/shell/window_area_views.h"
#include "app/ui/shell/wx/command_dispatch.h"
#include "app/ui/shell/wx/event_window_command.h"
#include "app/ui/shell/wx/hot_list_display_commands.h"
#include "app/ui/shell/wx/keyboard_keys.h"
#include "app/ui/shell/wx/window_picture.h"
#include "app/ui/shell/wx/wx_dialogs.h"
#include "app/ui/shell/wx/wx_document_windows.h"
#include "app/ui/shell/wx/wx_frame_windows.h"
#include "app/ui/shell/wx/wx_help_browser.h"
#include "app/ui/shell/wx/wx_report_windows.h"
#include "app/ui/start_page/project_properties.h"
#include "app/ui/start_page/wx/backstage_page.h"
#include "app/ui/windows/wx/child_frame.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "platform/language/language_texts.h"
#include "platform/strings/about_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/system/user_account.h"

namespace vantrel::ui {
namespace {

// The most cells a copy of a report's selection takes (about 200 columns of 10,000 rows).
constexpr std::size_t kMaxCopiedCells = 2000000;

constexpr int kReopenSavedViews = 2664;
// The window menu's arrangements and the preference (AutoArrangeDefault) each stands for.
constexpr int kAutoArrange = 2918;
constexpr int kTileHorizontally = 2919;
constexpr int kTileVertically = 2920;
constexpr int kSplitArrange = 2921;
constexpr int kPreferHorizontal = 0, kPreferVertical = 1, kPreferSplit = 2;
constexpr int kCheckForUpdates = 2527;
constexpr int kProgressPollMs = 100;
constexpr const char* kGettingStartedTopic = "getting-started";
constexpr int kRibbonRefreshMs = 250;
constexpr int kCompareForecasts = 3515;
constexpr int kCompareBarHelp = 298; // the bar's help topic: its dialog id

wxColour ToWxColour(Colour colour) { return {ColourRed(colour), ColourGreen(colour), ColourBlue(colour)}; }

} // namespace

CMainFrame::CMainFrame(std::shared_ptr<Session> session)
    : MainFrameSeams(*this),
      wxFrame(nullptr, wxID_ANY, kProgramName, wxDefaultPosition, wxSize(1200, 800), wxDEFAULT_FRAME_STYLE,
              "MainFrame"),
      session_(std::move(session)),
      registry_(session_.get()),
      keys_(std::make_shared<KeyboardKeys>()),
      dispatcher_(std::make_shared<WxCommandDispatcher>([this](const CommandMessage& message) {
        // A command nobody handles is the program's fault, for its developers: the user is
        // not asked to act on it.
        if (!registry_.Route(message)) LogUnhandledCommand(std::cerr, message);
      })),
      progressTimer_(this) {
  ApplyFrameState();
  // The recent projects as the last run left them in the registry.
  recentFiles_ = std::make_shared<RecentFileList>(kProgramName, session_->Settings().MaxMRU);
  recentFiles_->ReadList();
  recentFiles_->LoadRecentFileInfo();
  ribbon_ = new CVTRibbonBar(this, ribbonHost, RibbonSwitchesOf(*session_));
  quickAccess_ = new CVTQuickAccessBar(this, ribbonHost, ribbon_->Model());
  book_ = new wxSimplebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "windowArea");
  splitter_ = new wxSplitterWindow(book_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxSP_LIVE_UPDATE | wxSP_3D, "splitter");
  ControlsContainerHost host;
  host.document = [this] { return document_.get(); };
  host.statusText = [this](const std::string& text) { SetStatusText(text); };
  host.entrySelected = [this](NavigatorHandle handle) {
    if (!document_) return;
    document_->Views().Navigator().Select(handle);
    RouteCommand(ID_NAV_SEL_CHANGED);
  };
  host.tooltip = [this](NavigatorHandle handle) {
    return document_ ? document_->Views().Navigator().registry.Tooltip(handle) : std::string();
  };
  host.expanded = [this](NavigatorHandle handle, bool expanded) {
    if (document_) document_->Views().Navigator().Expand(handle, expanded);
  };
  host.send = [this](int command, long wParam) { dispatcher_->Send({command, wParam, 0}); };
  host.maxAutoFind = [this] { return session_->Settings().Options.MaxAutoFind; };
  navigatorControls_ =
      new CVTControlsContainer(splitter_, std::move(host), session_->Settings().Options.HotListHeight);
  navigator_ = &navigatorControls_->Tree();
  navigator_->SetMenuListener([this](const wxPoint& screen) { OnNavigatorContextMenu(screen); });
  area_ = new MdiArea(splitter_);
  area_->SetBackgroundColour(ToWxColour(session_->Settings().Options.BackgroundColor));
  splitter_->SetMinimumPaneSize(40);
  splitter_->SplitVertically(
      navigatorControls_, area_,
      NavigatorWidthToShow(session_->Settings().Options.NavigatorWidth, GetSize().GetWidth()));
  book_->AddPage(splitter_, "windows");
  book_->AddPage(MakeBackstage(book_), "backstage");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(quickAccess_, 0, wxEXPAND);
  sizer->Add(ribbon_, 0, wxEXPAND);
  // The compare-forecasts bar sits between the ribbon and the window area, hidden until asked.
  compareBarView_ = new CompForecastsBarView(this, compareBar_,
                                             {[this] { RouteCommand(kCompareForecasts); },
                                              [this] {
                                                if (document_) document_->SetModified(true);
                                                RefreshRibbon();
                                              },
                                              [this] { (void)ShowHelpTopic(kCompareBarHelp); }});
  compareBarView_->Hide();
  sizer->Add(compareBarView_, 0, wxEXPAND | wxBOTTOM, 2);
  sizer->Add(book_, 1, wxEXPAND);
  SetSizer(sizer);
  // The document reads the views' places from the window area when it saves them.
  area_->SetListener({[this](int id) { OnViewCloseAsked(id); },
                      [this](int id) { OnViewMoveSizeEnded(id); },
                      {},
                      [this] { OnAreaResized(); },
                      [this](int id) { OnViewMenuAsked(id); },
                      [this](int id) { OnViewZoomAsked(id); }});

  statusBar_ = new CVTBCGStatusBar(this, [this](int id, int marker) { OnUpdateStatusPanes(id, marker); });
  SetStatusBar(statusBar_);
  wxStatusBar* status = statusBar_;
  gauge_ = new wxGauge(status, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH,
                       wxDefaultValidator, "progress");
  gauge_->Hide();
  status->Bind(wxEVT_SIZE, &CMainFrame::OnStatusBarSize, this);

  RegisterFrameCommands();
  // The report windows the window area cannot show yet: their commands say so.
  WithholdViewCommandsWithoutWindow(registry_);
  WithholdReportSettingsWithoutWindow(registry_);
  RegisterNavigatorCommands();
  RegisterHotListCommands();
  RegisterItemMenuCommands();
  RegisterReportViewCommands();
  RegisterReportRowMessages();
  RegisterReportOutputCommands();
  RegisterHelpCommands();
  RegisterArrangeCommands();
  RegisterCompareBarCommand();
  RegisterEventWindowCommand(*this);
  RegisterHotListDisplayCommands(*this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    if (!IsMaximized() && !IsIconized()) normalSize_ = GetSize();
    event.Skip();
  });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers()) {
      ShowHelpTopic(FocusedHelpId());
      return;
    }
    event.Skip();
  });
  Bind(wxEVT_MENU, &CMainFrame::OnMenu, this);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUi, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_TIMER, &CMainFrame::OnProgressTimer, this);
  Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
  SetStatusText(platform::GetResourceString(platform::kIdsReady));
  UpdateTitle();
}

CMainFrame::~CMainFrame() {
  progressTimer_.Stop();
  dispatcher_->Detach();
  if (document_) {
    CloseViewWindows(); // the views let go of the document before it goes
    OnCloseDocument(*document_);
    compareBar_.SetDocument(nullptr);
    document_.reset();
  }
}

int CMainFrame::MenuIdFor(int command) {
  if (command < wxID_LOWEST) return command;
  for (const auto& [menuId, mapped] : menuCommands_) {
    if (mapped == command) return menuId;
  }
  const int menuId = wxWindow::NewControlId();
  menuCommands_[menuId] = command;
  return menuId;
}

int CMainFrame::CommandOfMenuId(int menuId) const {
  const auto found = menuCommands_.find(menuId);
  return found == menuCommands_.end() ? menuId : found->second;
}

void CMainFrame::RegisterFrameCommands() {
  registry_.Register(CommandTarget::Frame, ID_FILE_OPEN, [this](const CommandMessage&) {
    WxDialogs dialogs([this] { return static_cast<wxWindow*>(this); }, session_);
    const std::string path =
        dialogs.ChooseFileToOpen(platform::GetResourceString(platform::kIdsOpenProjectFilter), "VTZip",
                                 session_->Settings().Paths.ProjectDirectory);
    if (!path.empty()) OpenOtherProject(path);
  });
  registry_.Register(CommandTarget::Frame, ID_FILE_NEW, [this](const CommandMessage&) { OnFileNew(false); });
  registry_.Register(
      CommandTarget::Frame, ID_FILE_CLOSE, [this](const CommandMessage&) { CloseProject(); },
      [this] { return EnabledIf(document_ != nullptr); });
  registry_.Register(
      CommandTarget::Frame, ID_EDIT_VIEW_TITLE, [this](const CommandMessage&) { OnEditViewTitle(); },
      [this] { return EnabledIf(document_ && ViewKindOf(area_->Model().Active()) >= 0); });
  // The project's saved views come back once it is open.
  registry_.Register(CommandTarget::Frame, kReopenSavedViews,
                     [this](const CommandMessage&) { ShowOpenViews(); });
  // Navigate and refresh: the document after a rebuild of the tree, the messages dialog.
  registry_.Register(CommandTarget::Frame, kMsgNavigateAndRefresh, [this](const CommandMessage& message) {
    OnNavigateAndRefresh(document_.get(), message.wParam, message.lParam, navigatorWindow);
  });
  registry_.Register(CommandTarget::Frame, kMsgShowArrangedViews, [this](const CommandMessage&) {
    if (MayShowArrangedViews(document_.get())) RouteCommand(kCmdShowArrangedViews);
  });
  registry_.Register(CommandTarget::Frame, kMsgShowCommentsReport, [this](const CommandMessage&) {
    if (!ShouldOpenCommentsReport(document_.get())) return;
    // A report whose window is not built is not opened empty: the status bar says why.
    const CommandUpdate report = registry_.Update(kCmdViewItemCommentsReport);
    if (report.enabled) {
      RouteCommand(kCmdViewItemCommentsReport);
    } else {
      SetStatusText(report.reason);
    }
  });
  for (const int message : {kMsgAddActiveItemComment, kMsgAddItemComment}) {
    registry_.Register(CommandTarget::Frame, message, [this, message](const CommandMessage& sent) {
      if (!document_) return;
      OnAddCommentMessage(*document_, message, sent.wParam);
      ShowActiveItemComments(*document_);
      UpdateCommentButton();
    });
  }
  // The framework's tiling, which the document sends: the windows one above the other; the
  // views' records take the new places, and a zoom ends.
  registry_.Register(
      CommandTarget::Frame, ID_WINDOW_TILE_HORZ,
      [this](const CommandMessage&) {
        if (!document_) return; // posted for a project closed since
        area_->TileHorizontally();
        for (auto& [kind, slot] : document_->ProjectSettings().views) {
          slot.zoomed = false;
          slot.restoredByZoom = false;
        }
        SaveViewPlacements(*document_);
      },
      [this] {
        return EnabledIf(document_ != nullptr, platform::GetResourceString(platform::kIdsNoProjectOpen));
      });
  // Delete overrides (3462): the window over the active item's stored overrides.
  RegisterDeleteOverridesCommand(
      registry_, [this] { return document_.get(); }, [this] { return static_cast<wxWindow*>(this); });
  // The layout manager (2688) over the project's layouts.
  RegisterLayoutManagerCommand(
      registry_, [this] { return document_.get(); }, [this] { return static_cast<wxWindow*>(this); });
  // The window closes once the exit command has returned: a running command keeps it open.
  registry_.Register(CommandTarget::Application, ID_APP_EXIT,
                     [this](const CommandMessage&) { CallAfter([this] { Close(); }); });
}

void CMainFrame::RegisterArrangeCommands() {
  const auto anyViewShown = [this] {
    if (!document_) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
    return EnabledIf(CountVisibleViews(document_->ProjectSettings().views) > 0,
                     platform::GetResourceString(platform::kIdsNoViewToArrange));
  };
  registry_.Register(
      CommandTarget::Frame, kAutoArrange,
      [this](const CommandMessage&) {
        const int preference = session_->Settings().AutoArrangeDefault;
        const int command = preference == kPreferVertical ? kTileVertically
                            : preference == kPreferSplit  ? kSplitArrange
                                                          : kTileHorizontally;
        RouteCommand(command);
      },
      anyViewShown);
  for (const std::pair<int, int>& arrangement :
       {std::pair{kTileHorizontally, kPreferHorizontal}, std::pair{kTileVertically, kPreferVertical},
        std::pair{kSplitArrange, kPreferSplit}}) {
    const int preference = arrangement.second;
    registry_.Register(
        CommandTarget::Frame, arrangement.first,
        [this, preference](const CommandMessage&) { ArrangeWindows(preference); },
        [this, anyViewShown, preference] {
          CommandUpdate update = anyViewShown();
          update.checked = session_->Settings().AutoArrangeDefault == preference;
          return update;
        });
  }
}

int CMainFrame::PrepareViewsForArrange() {
  for (auto& [kind, slot] : document_->ProjectSettings().views) {
    if (slot.zoomed && slot.zoomReturn) SetViewPlacement(kind, *slot.zoomReturn);
    // A view the grid leaves in place takes part in the arrangement the user asked for.
    slot.fixed = false;
    slot.zoomed = false;
    slot.restoredByZoom = false;
    slot.zoomReturn.reset();
  }
  ShowViewZoom();
  // The view the keyboard focus is in; else the one on top.
  const wxWindow* focus = FindFocus();
  for (const auto& [kind, id] : viewWindows_) {
    const ChildFrame* child = area_->Child(id);
    const CViewSlot* slot = document_->FindViewSlot(kind);
    if (child == nullptr || slot == nullptr || !IsViewVisible(*slot)) continue;
    for (const wxWindow* window = focus; window != nullptr; window = window->GetParent())
      if (window == child) return kind;
  }
  return ViewKindOf(area_->Model().Active());
}

void CMainFrame::ArrangeWindows(int preference) {
  if (!document_) return;
  CAppSettings& settings = session_->Settings();
  if (settings.AutoArrangeDefault != preference) {
    settings.AutoArrangeDefault = preference;
    settings.UiStateDirty = true;
  }
  const int focused = PrepareViewsForArrange();
  // The views in kind order; the split gives the focused one the left third.
  std::vector<int> order;
  for (const auto& [kind, slot] : document_->ProjectSettings().views)
    if (IsViewVisible(slot) && ViewWindowId(kind) != 0) order.push_back(ViewWindowId(kind));
  if (preference == kPreferVertical) {
    area_->TileVertically();
  } else if (preference != kPreferSplit || !area_->Split(ViewWindowId(focused), order)) {
    area_->TileHorizontally();
  }
  SaveViewPlacements(*document_);
  // The arrangement ends on the snap grid.
  dispatcher_->Send({ID_ARRANGE_VIEWS, 0, 0});
  RefreshRibbon();
}

void CMainFrame::RegisterNavigatorCommands() {
  const auto hasData = [this] { return document_ && document_->GetProjectState() >= kStateDataRead; };
  registry_.Register(CommandTarget::Frame, ID_NAV_SEL_CHANGED, [this](const CommandMessage&) {
    if (!document_ || !NavigateToSelectedEntry(*document_)) return;
    // The hot list shows the item's entry selected, or none.
    if (const NavigatorEntry* entry =
            document_->Views().Navigator().Find(document_->Views().Navigator().Selected()))
      navigatorControls_->HotList().SelectEntryByData(static_cast<int>(entry->data));
    ShowNavigatorSelectionStatus();
  });
  // A key in the tree asks nothing of the frame.
  registry_.Register(CommandTarget::Frame, ID_NAV_KEY_DOWN, [](const CommandMessage&) {});
  for (const int command :
       {ID_NAV_EXPAND_ENTRY, ID_NAV_COLLAPSE_ENTRY, ID_NAV_EXPAND_ALL, ID_NAV_EXPAND_TO_CURRENT,
        ID_NAV_COLLAPSE_ALL, ID_NAV_COLLAPSE_TO_PARENT, ID_NAV_EXPAND_BELOW_CURRENT}) {
    registry_.Register(
        CommandTarget::Frame, command,
        [this, command](const CommandMessage&) {
          wxBusyCursor wait;
          RunNavigatorTreeCommand(*document_, command, wxGetKeyState(WXK_SHIFT));
          ShowNavigatorTree();
          navigator_->SelectHandle(document_->Views().Navigator().Selected());
        },
        [this] { return EnabledIf(document_ != nullptr && !document_->Views().Navigator().Empty()); });
  }
  for (const int command : {ID_NAV_SHOW_MODIFIERS, ID_NAV_SHOW_INACTIVE}) {
    registry_.Register(
        CommandTarget::Frame, command,
        [this, command](const CommandMessage&) {
          wxBusyCursor wait;
          ToggleNavigatorDisplayOption(*document_, command);
          ShowNavigatorTree();
        },
        [this, command, hasData] {
          CommandUpdate update = EnabledIf(hasData());
          update.checked = document_ && NavigatorOptionChecked(*document_, command);
          return update;
        });
  }
  registry_.Register(
      CommandTarget::Frame, ID_NAV_COPY_TEXT,
      [this](const CommandMessage&) {
        // The navigator's text while it has the focus, else the active report's cells.
        std::string text;
        if (FindFocus() == navigator_) {
          text = NavigatorCopyText(*document_);
        } else if (CVTGridWindow* report = ActiveReportWindow()) {
          wxBusyCursor wait;
          const auto cells = report->View().SelectionTexts(kMaxCopiedCells);
          if (!cells) {
            SetStatusText(platform::FormatStringText(platform::kIdsGridCopyTooLarge,
                                                     {std::to_string(kMaxCopiedCells)}));
            return;
          }
          text = MakeClipboardText(*cells);
        }
        if (!text.empty() && !CopyTextToClipboard(text))
          SetStatusText(platform::GetResourceString(platform::kIdsClipboardRefused));
      },
      [this, hasData] {
        return EnabledIf(hasData() && (FindFocus() == navigator_ || ActiveReportWindow() != nullptr),
                         platform::GetResourceString(platform::kIdsGridNoReportWindow));
      });
}

void CMainFrame::UpdateCommentButton() {
  navigatorWindow.EnableCommentControls(CommentButtonEnabled(document_.get()));
}

CVTGridWindow* CMainFrame::ActiveReportWindow() const {
  if (!document_) return nullptr;
  const int kind = ViewKindOf(area_->Model().Active());
  return kind > kViewKindForecastReport ? ReportWindow(kind) : nullptr;
}

// The number precision entries share their ids with menu 14's: while the override window is
// the active one they set the decimals of its rows.
COverrideView* CMainFrame::OverridePrecisionTarget(int command) const {
  if (command < kIdPrecision0 || command > kIdPrecision0 + kMaxRowPrecision) return nullptr;
  if (!document_ || ViewKindOf(area_->Model().Active()) != kViewKindOverride) return nullptr;
  COverrideFormView* form = OverrideForm();
  return form != nullptr ? &form->View() : nullptr;
}

CGraphView* CMainFrame::GraphEventCodeTarget(int command) const {
  return IsGraphEventCodeCommand(command) ? ActiveGraphView() : nullptr;
}

void CMainFrame::RegisterReportViewCommands() {
  for (const int command : GridViewCommandIds()) {
    registry_.Register(
        CommandTarget::Frame, command,
        [this, command](const CommandMessage&) {
          if (CGraphView* graph = GraphEventCodeTarget(command)) {
            graph->RunCommand(command);
            return;
          }
          if (COverrideView* view = OverridePrecisionTarget(command)) {
            view->OnPrecision(command);
            return;
          }
          CVTGridWindow* window = IsReportTermCommand(command) ? ActiveGridWindow() : ActiveReportWindow();
          if (window == nullptr) return;
          wxBusyCursor wait;
          if (command == kCmdAddListedToHotList) {
            if (window->View().CanAddListedToHotList())
              AddToHotList(*document_, window->View().ListedRowItems());
            return;
          }
          if (command == kCmdColumnFilterDialog) {
            // The filter of the current cell's column.
            const auto current = window->Model().CurrentCell();
            if (UpdateGridViewCommand(window->View(), command).enabled)
              OpenColumnFilterDialog(*document_, *window, current ? current->second : 1);
            return;
          }
          if (RunGridViewCommand(window->View(), command) && ScopeOfCommand(command)) RefreshLayoutSelector();
        },
        [this, command] {
          if (const CGraphView* graph = GraphEventCodeTarget(command))
            return GraphCommandUpdate(graph->Model(), command);
          if (COverrideView* view = OverridePrecisionTarget(command)) return view->OnUpdatePrecision(command);
          CVTGridWindow* window = IsReportTermCommand(command) ? ActiveGridWindow() : ActiveReportWindow();
          if (window == nullptr)
            return DisabledBecause(platform::GetResourceString(platform::kIdsGridNoReportWindow));
          return UpdateGridViewCommand(window->View(), command);
        });
  }
}

void CMainFrame::RegisterReportRowMessages() {
  registry_.Register(CommandTarget::Frame, kMsgRestoreScroll, [this](const CommandMessage& message) {
    if (CVTGridWindow* window = ActiveGridWindow())
      window->View().OnRestoreScroll(static_cast<int>(message.wParam), static_cast<int>(message.lParam));
  });
  registry_.Register(
      CommandTarget::Frame, kCmdModelDetails, [this](const CommandMessage&) { ShowModelDetails(); },
      [this] {
        return EnabledIf(document_ != nullptr, platform::GetResourceString(platform::kIdsNoProjectOpen));
      });
}

void CMainFrame::ShowModelDetails() {
  if (!document_) return;
  IncludeModelDetails(document_->Options().ReportSettings);
  ShowView(kViewKindForecastReport);
  document_->UpdateViews(document_->GetVisibleViewKinds(), kHintActiveItem);
  // After the refill the window's showing queues: the section's row is known then.
  CallAfter([this] {
    if (CVTGridWindow* window = ReportWindow(kViewKindForecastReport)) window->View().ScrollToModelDetails();
  });
}

void CMainFrame::RegisterHotListCommands() {
  const auto hasData = [this] { return document_ && document_->GetProjectState() >= kStateDataRead; };
  registry_.Register(CommandTarget::Frame, ID_HOT_LIST_PICK, [this, hasData](const CommandMessage&) {
    CVTListBoxEx& list = navigatorControls_->HotList();
    const int index = list.ItemData(list.GetSelection());
    if (!hasData() || index < 0 || index >= document_->GetMainItemCount()) return;
    wxBusyCursor wait;
    SelectItem(index);
  });
  for (const int command : {kMsgHotListContextMenu, ID_HOT_LIST_CONTEXT}) {
    registry_.Register(CommandTarget::Frame, command, [this](const CommandMessage&) {
      if (!document_) return;
      const int chosen = ChooseFromPopupMenu(HotListContextMenu(*document_, session_->DebugKeys()));
      if (chosen > 0) RunMenuChoice(chosen);
    });
  }
  registry_.Register(CommandTarget::Frame, kMsgHotListDrop, [this](const CommandMessage& message) {
    if (!document_) return;
    wxBusyCursor wait;
    AddToHotList(*document_, DroppedHotListItems(*document_, static_cast<NavigatorHandle>(message.wParam)));
  });
  registry_.Register(CommandTarget::Frame, kMsgHotListDelete, [this](const CommandMessage& message) {
    if (!document_) return;
    const int next = RemoveHotListEntry(*document_, static_cast<int>(message.wParam));
    if (next < 0) return;
    navigatorControls_->HotList().SetSelection(next);
    RouteCommand(ID_HOT_LIST_PICK);
  });
  const auto listed = [this] { return EnabledIf(document_ && !document_->HotList().empty()); };
  registry_.Register(
      CommandTarget::Frame, ID_HOT_LIST_REMOVE_ITEM,
      [this](const CommandMessage&) {
        wxBusyCursor wait;
        RemoveHotListEntry(*document_, navigatorControls_->HotList().GetSelection());
      },
      listed);
  registry_.Register(
      CommandTarget::Frame, ID_HOT_LIST_REMOVE_DUPLICATES,
      [this](const CommandMessage&) {
        wxBusyCursor wait;
        RemoveHotListDuplicates(*document_);
      },
      listed);
  registry_.Register(
      CommandTarget::Frame, ID_HOT_LIST_REMOVE_ALL,
      [this](const CommandMessage&) { ClearHotList(*document_); },
      [this] { return EnabledIf(document_ != nullptr); });
  // The item selection dialog in one of its modes; Apply does its work, Exit only closes.
  const auto showSelection = [this](int mode) { ShowSelItemsDlg(this, *document_, mode, -1); };
  // The item selection dialog adds the items the planner ticks to the hot list.
  const auto selectable = [this] {
    return document_ && document_->GetProjectState() > 1 && document_->GetMainItemCount() > 0;
  };
  registry_.Register(
      CommandTarget::Frame, ID_HOT_LIST_SELECT_ITEMS,
      [selectable, showSelection](const CommandMessage&) {
        if (!selectable()) return;
        showSelection(kSelItemsAddToHotList);
      },
      [selectable] {
        return selectable() ? EnabledIf(true)
                            : DisabledBecause(platform::GetResourceString(platform::kIdsSelectionNeedsItems));
      });
  // Apply modifiers to, Select...: the same dialog applies the active item's modifiers to
  // the items ticked, once no override edits stay uncommitted.
  registry_.Register(
      CommandTarget::Frame, ID_APPLY_MODIFIERS_SELECT,
      [this, showSelection](const CommandMessage&) {
        if (!document_ || !document_->HasProjectSources()) return;
        if (SettleOverrideViewEdits(*document_)) return;
        showSelection(kSelItemsCopyModifiers);
      },
      [this] {
        if (!document_) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
        return document_->HasProjectSources()
                   ? EnabledIf(true)
                   : DisabledBecause(platform::GetResourceString(platform::kIdsSelectionNeedsSources));
      });
}

int CMainFrame::ChooseFromPopupMenu(MenuModel menu, wxWindow* over) {
  // The sub-menus' entries as well: a report's menu keeps its scope and precisions in them.
  const std::function<void(MenuModel&)> enable = [&](MenuModel& level) {
    for (MenuEntry& entry : level.Entries()) {
      // An entry the menu greyed itself stays grey.
      if (entry.command != 0) entry.enabled = entry.enabled && registry_.Update(entry.command).enabled;
      if (entry.popup) enable(*entry.popup);
    }
  };
  enable(menu);
  if (popupChooser_) return popupChooser_(menu);
  const std::unique_ptr<wxMenu> popup = BuildWxMenu(menu);
  const int chosen = (over != nullptr ? over : this)->GetPopupMenuSelectionFromUser(*popup);
  return chosen == wxID_NONE ? 0 : chosen;
}

void CMainFrame::RegisterHelpCommands() {
  for (const int command : {kHelpIndexTopic, kHelpFinderTopic})
    registry_.Register(CommandTarget::Frame, command,
                       [this, command](const CommandMessage&) { ShowHelpTopic(command); });
  // The documentation's home page and its statistical reference.
  for (const int command :
       {ID_OPEN_URL_TUTORIALS_AND_REF, ID_OPEN_URL_DOCUMENTATION_OLD, ID_OPEN_URL_DOCUMENTATION_ALT}) {
    registry_.Register(CommandTarget::Frame, command, [this](const CommandMessage&) {
      WxHelpBrowser browser(this);
      OpenUrlWithBrowser(GetDocumentationBaseUrl(DocumentationSite()), browser);
    });
  }
  registry_.Register(CommandTarget::Frame, ID_OPEN_URL_STATS_REF, [this](const CommandMessage&) {
    WxHelpBrowser browser(this);
    OpenUrlWithBrowser(GetDocumentationBaseUrl(DocumentationSite()) + kStatisticalReferenceTopic, browser);
  });
  // Check for Updates: one request at a time.
  registry_.Register(
      CommandTarget::Frame, kCheckForUpdates, [this](const CommandMessage&) { OnCheckForUpdates(); },
      [this] {
        return EnabledIf(!updateCheck_ || !updateCheck_->Running(),
                         platform::GetResourceString(platform::kIdsUpdateCheckRunning));
      });
  // The automatic check: always enabled; the schedule decides whether it asks.
  registry_.Register(CommandTarget::Frame, ID_CHECK_FOR_UPDATES,
                     [this](const CommandMessage&) { OnAutoCheckForUpdates(); });
  // The About box: the web link opens the documentation site's home.
  registry_.Register(CommandTarget::Frame, ID_APP_ABOUT, [this](const CommandMessage&) {
    WxHelpBrowser browser(this);
    CAboutDlg about(this, *session_, DocumentationSite(), browser);
    about.ShowModal();
  });
}

bool CMainFrame::SaveApplicationSettings() {
  if (settingsFile_.empty()) return true;
  return SaveSettingsOrTell(session_->Settings(), settingsFile_, session_->Prompt());
}

std::string CMainFrame::DocumentationSite() const {
  if (settingsFile_.empty()) return kDefaultDocumentationSite;
  return ReadIniText(settingsFile_, "Vsn", kDocumentationSiteKey, kDefaultDocumentationSite);
}

void CMainFrame::OnCheckForUpdates() { StartUpdateCheck(false); }

void CMainFrame::OnAutoCheckForUpdates() {
  if (!automaticCheck_) automaticCheck_ = std::make_unique<AutomaticUpdateCheck>();
  CAppSettings& settings = session_->Settings();
  // Without a settings file the run is a first run, whose check waits for a later run.
  const bool firstRun = settingsFile_.empty() || settings.FirstRunForStartup;
  if (!automaticCheck_->AsksToday(firstRun, DayNumber(std::time(nullptr)), settings.Options)) return;
  // A check the planner started is asking already; its answer serves this one too.
  if (updateCheck_ && updateCheck_->Running()) return;
  StartUpdateCheck(true);
}

void CMainFrame::StartUpdateCheck(bool quiet) {
  const UpdateServer server = UpdateServerUrl(settingsFile_);
  // An address that is not HTTPS is refused before anything is sent.
  if (!IsHttpsAddress(server.url)) {
    ShowUpdateOutcome(server.url, nullptr, quiet);
    return;
  }
  SetStatusText(platform::GetResourceString(platform::kIdsCheckingForUpdates));
  if (!updateCheck_) updateCheck_ = std::make_unique<UpdateCheckTask>();
  const std::string url =
      UpdateQueryUrl(server.url, ProgramVersion().Format(-1, "."), GetAppLocale().nUiLanguage);
  // The check counts as a running command until its reply is in, so scripts wait for it.
  ++runningCommands_;
  updateCheck_->Start(server, url, [this, url, quiet](const HttpsReply& reply) {
    --runningCommands_;
    ShowUpdateOutcome(url, &reply, quiet);
  });
}

void CMainFrame::ShowUpdateOutcome(const std::string& url, const HttpsReply* reply, bool quiet) {
  UpdateCheckOutcome outcome =
      EvaluateUpdateReply(reply ? std::optional<HttpsReply>(*reply) : std::nullopt, ProgramVersion());
  outcome.address = url;
  CAppSettings& settings = session_->Settings();
  if (reply && settings.ServerDiags != 0) {
    const std::filesystem::path folder =
        std::filesystem::path(app::GetShellFolderPath(app::kCsidlCommonDocuments)) / vantrel::kProductName;
    WriteServerDiagnostics(folder, kEditionName, platform::GetCurrentUserName(), url, reply->body,
                           std::time(nullptr));
  }
  // A reply that lists builds moves the automatic check's schedule on; the settings' user
  // interface part, which keeps it, is written at the exit.
  if (outcome.result == UpdateCheckResult::kNewer || outcome.result == UpdateCheckResult::kCurrent) {
    settings.Options.AutoCheckLast = DayNumber(std::time(nullptr));
    settings.UiStateDirty = true;
  }
  ShowNavigatorSelectionStatus();
  const std::string separator = VersionSeparator();
  if (outcome.result != UpdateCheckResult::kNewer) {
    if (quiet) return;
    const long icon = outcome.result == UpdateCheckResult::kCurrent ? wxICON_INFORMATION : wxICON_WARNING;
    wxGenericMessageDialog box(this, wxString::FromUTF8(UpdateCheckMessage(outcome, separator)),
                               wxString::FromUTF8(platform::GetResourceString(platform::kIdsProgramCaption)),
                               wxOK | icon);
    box.ShowModal();
    return;
  }
  // No update client here: the newer build is offered through its download page, or later.
  CNewerVersAvailDlg logic(kEditionName, NewerVersionText(outcome, separator), outcome.latest.notes, false);
  CNewerVersAvailView question(this, logic);
  if (question.ShowModal() == wxID_OK) {
    if (logic.RemindDays() > 0) {
      settings.Options.AutoCheckLast = RemindLaterCheckLast(DayNumber(std::time(nullptr)), logic.RemindDays(),
                                                            settings.Options.AutoCheckDays);
      settings.UiStateDirty = true;
    }
    return;
  }
  settings.Options.OmahaAutoCheckNext = 0;
  settings.UiStateDirty = true;
  WxHelpBrowser browser(this);
  OpenUrlWithBrowser(kDefaultDownloadPage, browser);
}

bool CMainFrame::ShowHelpTopic(int helpId) {
  WxHelpBrowser browser(this);
  return ui::ShowHelpTopic(helpId, DocumentationSite(), session_->DebugKeys(), browser);
}

int CMainFrame::FocusedHelpId() const { return HelpIdOf(FindFocus()); }

int CMainFrame::HelpIdOf(const wxWindow* focus) const {
  if (focus == navigator_) return ID_NAV_TREE;
  if (focus == &navigatorControls_->HotList()) return ID_NAV_HOT_LIST;
  // A graph view (or its scroll bar) has the topic of its kind.
  for (const wxWindow* window = focus; window != nullptr && window != this; window = window->GetParent()) {
    if (const auto* graph = dynamic_cast<const CGraphView*>(window))
      return GraphHelpTopic(graph->Model().ViewKind());
  }
  return kHelpFinderTopic;
}

bool CMainFrame::RouteCommand(int id, std::int64_t keyBits) {
  ++runningCommands_;
  const bool routed = registry_.HandlerOf(id).has_value();
  dispatcher_->Send({id, 0, keyBits});
  --runningCommands_;
  // What the command changed in the item tree shows at once.
  if (document_ && (document_->Views().Navigator().Count() != static_cast<int>(navigator_->GetCount()) ||
                    !document_->Views().Navigator().redrawn.empty())) {
    ShowNavigatorTree();
  }
  UpdateTitle();
  return routed;
}

void CMainFrame::OnMenu(wxCommandEvent& event) {
  RouteCommand(CommandOfMenuId(event.GetId()), CommandKeyBits(keys_->Held()));
}

void CMainFrame::RunUserCommand(int id) {
  if (!registry_.Update(id).enabled) return;
  RouteCommand(id, CommandKeyBits(keys_->Held()));
}

void CMainFrame::RunMenuChoice(int id) { RouteCommand(id, CommandKeyBits(keys_->Held())); }

void CMainFrame::SetKeyStateSource(std::shared_ptr<KeyStateSource> keys) {
  keys_ = keys ? std::move(keys) : std::make_shared<KeyboardKeys>();
}

void CMainFrame::OnUpdateUi(wxUpdateUIEvent& event) {
  const int command = CommandOfMenuId(event.GetId());
  // Every window of the frame asks too, under an id of its own: only menu entries and the
  // commands the registry knows follow its rules, so the ribbon and its boxes stay usable.
  if (dynamic_cast<wxMenu*>(event.GetEventObject()) == nullptr && !registry_.HandlerOf(command)) {
    event.Skip();
    return;
  }
  const CommandUpdate update = registry_.Update(command);
  event.Enable(update.enabled);
  if (event.IsCheckable()) event.Check(update.checked);
  if (!update.text.empty()) event.SetText(wxString::FromUTF8(update.text));
}

void CMainFrame::MakeDocument() {
  // The document is wired as a batch run's is, with the window's own seams.
  DocumentWindows windows;
  windows.frame = std::make_shared<WxFrameShell>(*this);
  windows.views = std::make_shared<WxViewWindows>(*this);
  windows.statusBar = std::make_shared<WxStatusBar>(*this);
  windows.projectWindows = std::make_shared<WxProjectWindowList>(*this);
  windows.panes = std::make_shared<WxDocumentPanes>(*this);
  windows.viewEdits = std::make_shared<WxViewEditWindows>(*this);
  auto dialogs = std::make_shared<WxDialogs>(
      [this] { return static_cast<wxWindow*>(this); }, session_, [this](int item) { SelectItem(item); },
      [this](const std::set<int>& items) {
        if (document_) AddToHotList(*document_, std::vector<int>(items.begin(), items.end()));
      });
  windows.dialogs = dialogs;
  windows.modalWindows = dialogs;
  auto mapping = std::make_shared<ProductMappingWindow>([this] { return static_cast<wxWindow*>(this); },
                                                        [this](int helpId) { (void)ShowHelpTopic(helpId); });
  auto dataSources = std::make_shared<WxDataSourcesUi>(*this, mapping);
  windows.dataSources = dataSources;
  windows.dataSourceManager = dataSources;
  windows.itemEditing =
      std::make_shared<WxItemEditingUi>(windows.dialogs, [this] { return static_cast<wxWindow*>(this); });
  windows.productMapping = mapping;
  windows.optionsSheet = std::make_shared<WxOptionsSheet>([this] { return static_cast<wxWindow*>(this); });
  document_ = CScriptDoc::CreateObject(MakeDocumentServices(
      DocumentRunKind::Desktop, session_, dispatcher_, std::move(windows), MakeGraphPictureSource(),
      std::make_shared<ReportWindowTables>(std::make_shared<WxReportWindows>(*this))));
  ApplyNavigatorDetailSwitches(*document_);
  CommandWindows commandWindows = HeadlessCommandWindows();
  commandWindows.reportSettings =
      std::make_shared<WxReportSettingsShell>(*document_, [this] { return static_cast<wxWindow*>(this); });
  commandWindows.outputDesign =
      std::make_shared<WxOutputDesignWindow>([this] { return static_cast<wxWindow*>(this); });
  commandWindows.projectManagement = std::make_shared<WxProjectManagementWindow>(
      [this] { return static_cast<wxWindow*>(this); }, [this](int helpId) { (void)ShowHelpTopic(helpId); });
  commandWindows.compareBarModel = [this](const std::string& text) {
    compareBar_.BuildModifierText(text, true);
    compareBarView_->Refresh();
  };
  commandWindows.modelSettings = std::make_shared<WxModelSettingsWindow>(
      *document_, document_->Dispatcher(), document_->ProjectSettings(),
      [this] { return static_cast<wxWindow*>(this); }, commandWindows.compareBarModel,
      [this](int helpId) { (void)ShowHelpTopic(helpId); });
  commandWindows.relauncher = std::make_shared<OpenerRelauncher>();
  RegisterDocumentCommands(registry_, *document_, *session_, std::move(commandWindows));
  // The graph menus' commands and the graph settings reach the graph on top through the
  // registry; closing a project clears them with the other view commands.
  RegisterGraphViewCommands(registry_, [this] { return ActiveGraphView(); });
  RegisterGraphSettingsCommands();
  compareBar_.SetDocument(document_.get());
  compareBar_.Reset();
}

void CMainFrame::RegisterCompareBarCommand() {
  registry_.Register(
      CommandTarget::Frame, kCompareForecasts, [this](const CommandMessage&) { ToggleCompareForecasts(); },
      [this] { return OnUpdateCompareForecasts(); });
}

CommandUpdate CMainFrame::OnUpdateCompareForecasts() {
  CommandUpdate update = compareBar_.IsVisible() || compareBar_.CanCompare()
                             ? EnabledIf(true)
                             : DisabledBecause(platform::GetResourceString(platform::kIdsCompareNoItem));
  update.checked = compareBar_.IsVisible();
  return update;
}

void CMainFrame::ToggleCompareForecasts() {
  if (compareBar_.IsVisible()) {
    HideCompareBar();
    return;
  }
  if (!document_) return;
  modifiedBeforeCompare_ = document_->IsModified();
  placementsBeforeCompare_ = CaptureViewPlacements(*document_);
  compareBar_.StartComparison();
  compareBarView_->Refresh();
  compareBarView_->Show();
  Layout();
  RefreshRibbon();
}

void CMainFrame::HideCompareBar() {
  if (!compareBar_.IsVisible()) return;
  compareBar_.EndComparison();
  compareBarView_->Hide();
  Layout();
  // The views the planner had open go back to their places, scaled to the area without the bar.
  if (document_) ApplyScaledPlacements(*document_, placementsBeforeCompare_);
  // A comparison changes nothing of the project; what Apply set keeps the project modified.
  if (document_ && !compareBar_.Applied()) document_->SetModified(modifiedBeforeCompare_);
  RefreshRibbon();
}

void CMainFrame::ResetCompareBar() { compareBar_.Reset(); }

void CMainFrame::CompareBarFollowActiveItem() {
  if (!compareBar_.IsVisible()) return;
  if (compareBar_.FollowActiveItem())
    compareBarView_->Refresh();
  else
    HideCompareBar();
}

bool CMainFrame::OpenOtherProject(const std::string& path) {
  if (document_ && !ConfirmSwitchProject(*document_)) return false;
  return OpenProject(path);
}

bool CMainFrame::OnFileNew(bool startingUp) {
  if (startingUp) {
    ribbon_->SelectCategory(0);
    return false;
  }
  if (document_ && !ConfirmSwitchProject(*document_)) return false;
  if (!CloseProject()) return false;
  MakeDocument();
  ++runningCommands_;
  const bool made = OnNewDocument(*document_);
  --runningCommands_;
  if (!made) {
    ShowMessagesSince(0, platform::GetResourceString(platform::kIdsNewProjectNotMade));
    ClearDocumentCommands(registry_);
    CloseViewWindows();
    UnlockProject(*document_);
    compareBar_.SetDocument(nullptr);
    document_.reset();
    ShowNavigatorTree();
    UpdateTitle();
    return false;
  }
  ReloadNavigator();
  ShowOpenViews();
  UpdateTitle();
  RefreshRibbon();
  ribbon_->SelectCategory(1); // Home
  return true;
}

bool CMainFrame::OpenProject(const std::string& path) {
  if (!CloseProject()) return false;
  MakeDocument();
  const std::size_t shownBefore = document_->Messages().Entries().size();
  // The window is drawn with the opening's stage before the load holds the thread, and
  // again at each stage the document reports.
  openingText_ = FormatResourceMessage(platform::kIdsOpeningProject, path);
  SetStatusText(openingText_);
  ++runningCommands_;
  const bool opened = std::filesystem::is_regular_file(path) && OnOpenDocument(*document_, path);
  --runningCommands_;
  openingText_.clear();
  if (!opened) {
    // The window stays without a project: the start page is where the user goes on.
    ShowMessagesSince(shownBefore, FormatResourceMessage(platform::kIdsProjectNotOpened, path));
    // Nothing of the failed project stays: no record, no lock, no work files.
    ClearDocumentCommands(registry_);
    UnlockProject(*document_);
    compareBar_.SetDocument(nullptr);
    document_.reset();
    ShowNavigatorTree();
    UpdateTitle();
    SetStatusText(platform::GetResourceString(platform::kIdsReady));
    return false;
  }
  document_->Location().SetTitle(app::GetPathBaseName(app::GetPathFileName(path)));
  ReloadNavigator();
  ShowOpenViews();
  AfterProjectOpened(*document_);
  UpdateTitle();
  RefreshRibbon();
  ribbon_->SelectCategory(1); // Home
  return true;
}

void CMainFrame::ShowMessagesSince(std::size_t from, const std::string& fallback) {
  std::string text;
  const std::vector<MessageEntry>& entries = document_->Messages().Entries();
  for (std::size_t i = from; i < entries.size(); ++i) text += (text.empty() ? "" : "\n") + entries[i].text;
  // The reasons the document gave, else what failed.
  wxGenericMessageDialog box(this, wxString::FromUTF8(text.empty() ? fallback : fallback + "\n\n" + text),
                             kProgramName, wxOK | wxICON_ERROR);
  box.ShowModal();
}

bool CMainFrame::CloseProject() {
  if (!document_) return true;
  // The override view's uncommitted edits are settled first, then a modified project saved
  // when the user asks; edits or a save that did not go through keep the project open.
  if (const std::string why = WhyProjectStaysOpen(*document_); !why.empty()) {
    SetStatusText(why);
    return false;
  }
  CloseViewWindows();
  OnCloseDocument(*document_);
  ClearDocumentCommands(registry_);
  registry_.Clear(CommandTarget::ActiveView);
  HideCompareBar();
  compareBar_.SetDocument(nullptr);
  document_.reset();
  navigatorControls_->HotList().ResetEntries();
  navigatorControls_->Comments().Show({}, false);
  ShowNavigatorTree();
  UpdateTitle();
  ribbon_->RefreshStates();
  quickAccess_->RefreshStates();
  return true;
}

void CMainFrame::ShowOpenViews() {
  if (!document_) return;
  for (const OpenViewEntry& view : document_->SaveState().ViewsToReopen())
    GetOrInsertViewSlot(document_->ProjectSettings().views, view.kind).open = true;
  std::vector<int> open;
  for (const auto& [kind, slot] : document_->ProjectSettings().views) {
    if (slot.open && !slot.frameVisible) open.push_back(kind);
  }
  for (const int kind : open) document_->ShowViewState(kind);
  // A placement saved in a larger window is brought into the window area as it is now.
  const app::Rect area = area_->Model().ZoomedRect();
  for (const OpenViewEntry& view : document_->SaveState().ViewsToReopen()) {
    if (!view.placement) continue;
    WindowPlacement placement = *view.placement;
    if (area.Width() > 0 && area.Height() > 0) {
      const app::Rect fitted =
          ClampIntoArea({placement.left, placement.top, placement.right, placement.bottom}, area);
      placement.left = fitted.left;
      placement.top = fitted.top;
      placement.right = fitted.right;
      placement.bottom = fitted.bottom;
    }
    SetViewPlacement(view.kind, placement);
  }
  document_->SaveState().ForgetViewsToReopen();
  SaveViewPlacements(*document_);
}

void CMainFrame::CloseViewWindows() {
  for (const auto& [kind, windowId] : viewWindows_) area_->RemoveChild(windowId);
  viewWindows_.clear();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  // A long command keeps the window until it ends or is cancelled.
  if (CommandRunning() && event.CanVeto()) {
    SetStatusText(platform::GetResourceString(platform::kIdsCommandStillRunning));
    event.Veto();
    return;
  }
  if (!CloseProject() && event.CanVeto()) {
    event.Veto();
    return;
  }
  session_->Settings().Options.NavigatorWidth = NavigatorWidth();
  session_->Settings().Options.HotListHeight = navigatorControls_->TabHeight();
  RememberFrameState();
  Destroy();
}

void CMainFrame::RememberFrameState() {
  FrameState state;
  const wxSize normal =
      normalSize_.IsFullySpecified() && normalSize_.GetWidth() > 0 ? normalSize_ : GetSize();
  state.width = normal.GetWidth();
  state.height = normal.GetHeight();
  state.maximized = IsMaximized();
  CAppSettings& settings = session_->Settings();
  if (settings.Frame == state) return;
  settings.Frame = state;
  settings.UiStateDirty = true;
}

void CMainFrame::ApplyFrameState() {
  const FrameState& stored = session_->Settings().Frame;
  const wxRect display = wxGetClientDisplayRect();
  const auto [width, height] =
      FrameSizeToShow(stored.width, stored.height, display.GetWidth(), display.GetHeight());
  SetSize(width, height);
  normalSize_ = wxSize(width, height);
  Maximize(stored.maximized);
}

void CMainFrame::SetProgramTitle(const std::string& title) {
  programTitle_ = title;
  UpdateTitle();
}

void CMainFrame::ShowNavigatorSelectionStatus() { SetStatusText(NavigatorSelectionText(document_.get())); }

void CMainFrame::ShowSelectionSummary(int viewKind, const SelectionCounts& counts,
                                      const std::vector<SelectedCell>& values,
                                      const std::set<std::string>& unique) {
  std::string text;
  if (document_ && document_->GetProjectState() == kStateForecastMade) {
    const CViewSlot* slot = document_->FindViewSlot(viewKind);
    const SummaryFormat format =
        ProjectSummaryFormat(*document_, slot ? slot->decimals : document_->Options().Decimals,
                             slot ? slot->percentPrecision : document_->Options().PercentPrecision);
    text = SelectionSummaryText(counts, values, unique, format);
  }
  if (text.empty()) {
    ShowNavigatorSelectionStatus();
    return;
  }
  SetStatusText(text);
}

void CMainFrame::OnUpdateStatusPanes(int paneId, int marker) {
  if (marker != kPaneRefreshMarker) return;
  const auto index = std::find(std::begin(kPaneIds), std::end(kPaneIds), paneId) - std::begin(kPaneIds);
  if (index < 2 || index >= kStatusPaneCount) return;
  // The Status pane changes at most every two seconds, however often the bar asks.
  if (paneId == 2569 && !statusThrottle_.Due()) return;
  statusBar_->SetPane(static_cast<int>(index),
                      IndicatorPane(paneId, document_.get(), StatusAlertColour(session_->Settings())));
}

void CMainFrame::RefreshStatusPanes() {
  for (const int id : {2570, 2572, 2571, 2573}) OnUpdateStatusPanes(id, kPaneRefreshMarker);
}

void CMainFrame::UpdateTitle() {
  const std::string title = document_ ? document_->Location().Title() + " - " + programTitle_ : programTitle_;
  if (GetTitle().utf8_string() != title) SetTitle(wxString::FromUTF8(title));
}

int CMainFrame::NavigatorWidth() const { return splitter_->GetSashPosition(); }

void CMainFrame::ShowNavigatorTree() {
  static const NavigatorTree kEmpty;
  navigator_->ShowTree(document_ ? document_->Views().Navigator() : kEmpty);
  if (document_) document_->Views().Navigator().redrawn.clear();
  navigatorControls_->UpdateSearchControls();
}

void CMainFrame::ReloadNavigator() {
  if (document_) vantrel::RefreshNavigator(*document_);
  ShowNavigatorTree();
}

void CMainFrame::SelectItem(int itemIndex) {
  if (!document_) return;
  if (const CItem* item = document_->GetItem(itemIndex)) {
    document_->Views().Navigator().Select(item->hNavigatorItem);
    navigator_->SelectHandle(item->hNavigatorItem);
  }
  OnItemSelected(itemIndex);
}

void CMainFrame::OnItemSelected(int itemIndex) {
  if (!document_ || itemIndex == document_->GetActiveIndex()) return;
  NavigateToItem(*document_, itemIndex);
}

// --- Views ---------------------------------------------------------------------------------

int CMainFrame::ViewWindowId(int kind) const {
  const auto found = viewWindows_.find(kind);
  return found == viewWindows_.end() ? 0 : found->second;
}

int CMainFrame::ViewKindOf(int windowId) const {
  for (const auto& [kind, id] : viewWindows_) {
    if (id == windowId) return kind;
  }
  return -1;
}

std::string CMainFrame::ViewTitle(int kind) const {
  const CViewSlot* slot = document_ ? document_->FindViewSlot(kind) : nullptr;
  return slot != nullptr ? FrameTitle(*document_, *slot, false) : std::string();
}

void CMainFrame::ShowView(int kind) {
  if (!document_) return;
  // A kind whose window is not built gets no window (it would be empty), however it is
  // asked for: a reopened project or a layout that lists it open keeps it listed. (A kind
  // that has no window at all still fails as the document says.)
  if (ViewTemplateOf(kind) != ViewTemplate::None && !WindowAreaShowsViewKind(kind)) return;
  CViewSlot& slot = GetOrInsertViewSlot(document_->ProjectSettings().views, kind);
  ShowViewSlot(slot, viewFrames, session_->Prompt());
  if (slot.frameExists) slot.runTimeClass = "ChildFrame";
}

// The document keeps the record's open flag itself when it hides a view (some callers show it
// again by toggling it), so only the frame is hidden here.
void CMainFrame::HideView(int kind) {
  const int id = ViewWindowId(kind);
  if (id == 0) return;
  viewFrames.HideFrame(id);
  if (document_) {
    if (CViewSlot* slot = document_->FindViewSlot(kind)) slot->frameVisible = false;
  }
}

int CMainFrame::CreateFrame(int kind, ViewTemplate) {
  // The forecast report's and the table reports' windows show their report grid and the graph
  // kinds their graph view; the override kind its form. A new window takes a cascaded place in the upper left
  // of the area; a graph window opens filling the area.
  const int step = 24 * static_cast<int>(viewWindows_.size() % 8);
  const wxSize area = area_->GetClientSize();
  const bool graph = IsGraphClassViewKind(kind);
  const app::Rect rect =
      graph ? app::Rect{0, 0, std::max(300, area.GetWidth()), std::max(200, area.GetHeight())}
            : app::Rect{step, step, step + std::max(300, area.GetWidth() * 2 / 3),
                        step + std::max(200, area.GetHeight() * 2 / 3)};
  ChildFrame* child = area_->AddChild(ViewTitle(kind), rect);
  const int id = child->ModelId();
  viewWindows_[kind] = id;
  if (graph) {
    auto* view = new CGraphView(child->ClientPanel(), *document_, kind, graphPeers);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    child->ClientPanel()->SetSizer(sizer);
    child->ClientPanel()->Layout();
  } else if ((kind == kViewKindForecastReport || IsTableReportWindowKind(kind) ||
              IsAccuracyReportWindowKind(kind)) &&
             document_) {
    ReportWindowHost host;
    host.updateTitle = [this, id, kind] { area_->SetChildTitle(id, ViewTitle(kind)); };
    host.showSelection = [this](int viewKind, const SelectionCounts& counts,
                                const std::vector<SelectedCell>& values,
                                const std::set<std::string>& unique) {
      ShowSelectionSummary(viewKind, counts, values, unique);
    };
    host.showCellMenu = [this](int viewKind) { OnReportCellMenu(viewKind); };
    host.openColumnFilter = [this](int viewKind, int column) { OnReportColumnFilter(viewKind, column); };
    auto* grid = new CVTGridWindow(child->ClientPanel(), *document_, kind, std::move(host));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND);
    child->ClientPanel()->SetSizer(sizer);
    // The grid takes the window's size now: a new project places no window afterwards.
    child->ClientPanel()->Layout();
    // A new table report shows its writer's table once the record is marked shown (the
    // forecast report follows the active item's hints).
    if (kind != kViewKindForecastReport) CallAfter([this, kind] { UpdateReportViews(kind, 0); });
  } else if (kind == kViewKindOverride && document_) {
    auto* form = new COverrideFormView(child->ClientPanel(), *document_);
    // The view's commands reach the window through the registry, looked up at each call.
    RegisterOverrideViewCommands(registry_, [this]() -> COverrideView* {
      COverrideFormView* shown = OverrideForm();
      return shown != nullptr ? &shown->View() : nullptr;
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(form, 1, wxEXPAND);
    child->ClientPanel()->SetSizer(sizer);
    child->ClientPanel()->Layout();
  }
  return id;
}

// The view of the given type in the child frame's client panel, or null. Views are found
// through their window each time: the frames go with their project, and no pointer to a view
// outlives its window.
namespace {
template <class View>
View* FindClientView(ChildFrame* child) {
  if (child == nullptr) return nullptr;
  for (wxWindow* window : child->ClientPanel()->GetChildren())
    if (auto* view = dynamic_cast<View*>(window)) return view;
  return nullptr;
}
} // namespace

CGraphView* CMainFrame::GraphView(int kind) const {
  return FindClientView<CGraphView>(area_->Child(ViewWindowId(kind)));
}

COverrideFormView* CMainFrame::OverrideForm() const {
  return FindClientView<COverrideFormView>(area_->Child(ViewWindowId(kViewKindOverride)));
}

void CMainFrame::UpdateViews(int kind, int hint) {
  for (const auto& [viewKind, id] : viewWindows_)
    if (kind < 0 || kind == viewKind)
      if (CGraphView* view = GraphView(viewKind)) {
        view->OnDocumentUpdate(hint);
        UpdateEventWindow(*view, hint);
      }
  if (kind < 0 || kind == kViewKindOverride)
    if (COverrideFormView* form = OverrideForm()) form->OnDocumentUpdate(hint);
}

CGraphView* CMainFrame::ActiveGraphView() const {
  if (!document_) return nullptr;
  return GraphView(ViewKindOf(area_->Model().Active()));
}

void CMainFrame::UpdateViewsWithPeriods(int fromKind, int firstPeriod, int lastPeriod) {
  if (!document_) return;
  // The record carries the larger end as the upper period.
  CViewData data;
  data.upper = std::max(firstPeriod, lastPeriod);
  data.lower = std::min(firstPeriod, lastPeriod);
  data.period = 0;
  const auto visible = [this](int kind) {
    const CViewSlot* slot = document_->FindViewSlot(kind);
    return slot != nullptr && IsViewVisible(*slot);
  };
  for (const auto& [viewKind, id] : viewWindows_)
    if (viewKind != fromKind && visible(viewKind))
      if (CGraphView* view = GraphView(viewKind)) view->OnDocumentUpdate(kGraphHintPeriodSelection, &data);
  if (fromKind != kViewKindOverride && visible(kViewKindOverride))
    if (COverrideFormView* form = OverrideForm()) form->OnDocumentUpdate(kGraphHintPeriodSelection, &data);
}

void CMainFrame::InvalidateGraphViews() {
  for (const auto& [kind, id] : viewWindows_)
    if (IsGraphClassViewKind(kind))
      if (CGraphView* view = GraphView(kind)) view->Invalidate();
}

void CMainFrame::ShowFrame(int frameId) {
  const int kind = ViewKindOf(frameId);
  if (kind >= 0) area_->SetChildTitle(frameId, ViewTitle(kind));
  area_->ShowChild(frameId);
  // A report shown again shows what the document holds now, once the slot is marked shown.
  if (ReportWindow(kind) != nullptr) CallAfter([this, kind] { UpdateReportViews(kind, 0); });
  // The override window shows the item active now.
  if (kind == kViewKindOverride && OverrideForm() != nullptr)
    CallAfter([this] {
      if (COverrideFormView* form = OverrideForm()) form->OnDocumentUpdate(0);
    });
}

CVTGridWindow* CMainFrame::ReportWindow(int kind) const {
  return FindClientView<CVTGridWindow>(area_->Child(ViewWindowId(kind)));
}

void CMainFrame::UpdateReportViews(int kind, int hint) {
  if (!document_) return;
  for (const auto& [reportKind, id] : viewWindows_) {
    if (kind != -1 && kind != reportKind) continue;
    if (CVTGridWindow* window = ReportWindow(reportKind)) window->View().OnUpdate(hint);
  }
}

void CMainFrame::DestroyView(int kind) {
  const int id = ViewWindowId(kind);
  if (id == 0) return;
  area_->RemoveChild(id);
  viewWindows_.erase(kind);
  if (document_) {
    if (CViewSlot* slot = document_->FindViewSlot(kind)) {
      slot->frameExists = false;
      slot->frameVisible = false;
      slot->frameId = 0;
    }
  }
}

void CMainFrame::OnAreaResized() {
  // Views that the new size leaves partly outside the area are arranged into it again, once
  // the resize is over.
  if (!document_ || arrangePosted_ || !area_->Model().AnyShownOutsideArea()) return;
  arrangePosted_ = true;
  CallAfter([this] {
    arrangePosted_ = false;
    if (document_) dispatcher_->Send({ID_SNAP_VIEWS_TO_GRID, 0, 0});
  });
}

void CMainFrame::OnViewCloseAsked(int windowId) {
  const int kind = ViewKindOf(windowId);
  if (kind < 0 || !document_) return;
  if (kind == kViewKindOverride) {
    COverrideFrame(*document_, windowId).HandleClose();
    return;
  }
  // A graph's event window asks to save its changes first; Cancel keeps both open.
  if (ViewEditWindows& edits = *document_->Services().viewEdits; edits.HasEventWindow(kind)) {
    if (!edits.ConfirmEventChanges(kind)) return;
    edits.CloseEventWindow(kind);
  }
  CViewSlot& slot = GetOrInsertViewSlot(document_->ProjectSettings().views, kind);
  slot.open = false;
  slot.fixed = false;
  document_->ShowViewState(kind);
}

void CMainFrame::OnViewMoveSizeEnded(int windowId) {
  if (!document_) return;
  if (ViewKindOf(windowId) == kViewKindOverride) {
    // The override window arranges the windows before it goes on.
    COverrideFrame(*document_, windowId).OnExitSizeMove([this](int command) {
      dispatcher_->Send({command, 0, 0});
    });
  } else {
    OnExitSizeMove(*document_, windowId, [this](int command) { dispatcher_->Post({command, 0, 0}); });
  }
  ShowViewZoom();
  RefreshRibbon(); // the layout selector no longer shows the layout applied last
  UpdateTitle();
}

void CMainFrame::OnViewMenuAsked(int windowId) {
  const int kind = ViewKindOf(windowId);
  // The report windows open the report grid's menu, the others their kind's own.
  std::optional<MenuModel> menu =
      IsGridReportKind(kind) && document_
          ? std::optional(BuildGridFrameMenu(
                kind,
                GridMenuStateOf(document_->Options(), document_->ProjectSettings(), session_->DebugKeys()),
                ProgramFrameMenuTexts()))
          : BuildFrameContextMenu(kind, ProgramFrameMenuTexts());
  // A graph's caption offers the graph's own menu, with its rules applied.
  if (const CGraphView* graph = GraphView(kind))
    menu = BuildGraphContextMenu(graph->Model(), session_->DebugKeys(), ProgramFrameMenuTexts());
  if (menu && GraphView(kind) != nullptr) area_->Activate(windowId);
  ChildFrame* window = area_->Child(windowId);
  if (!menu || menu->Entries().empty() || window == nullptr) return;
  const int chosen = ChooseFromPopupMenu(*menu, window);
  if (chosen > 0) RunUserCommand(chosen);
}

void CMainFrame::OnReportCellMenu(int kind) {
  CVTGridWindow* window = ReportWindow(kind);
  if (!document_ || window == nullptr) return;
  // The menu's commands run in the active report window: the clicked one.
  area_->Activate(ViewWindowId(kind));
  const int chosen = ChooseFromPopupMenu(
      BuildReportCellMenu(window->View(), session_->DebugKeys(), ProgramFrameMenuTexts()), window);
  if (chosen > 0) RunUserCommand(chosen);
}

void CMainFrame::OnReportColumnFilter(int kind, int column) {
  CVTGridWindow* window = ReportWindow(kind);
  if (!document_ || window == nullptr) return;
  area_->Activate(ViewWindowId(kind));
  // A filter that cannot open says why in the status bar.
  const CommandUpdate update = registry_.Update(kCmdColumnFilterDialog);
  if (!update.enabled) {
    SetStatusText(update.reason);
    return;
  }
  OpenColumnFilterDialog(*document_, *window, column);
}

void CMainFrame::OnViewZoomAsked(int windowId) {
  if (!document_) return;
  vantrel::ui::ToggleZoom(*document_, windowId, [this](int command) { dispatcher_->Post({command, 0, 0}); });
  ShowViewZoom();
  area_->Activate(windowId);
}

void CMainFrame::ShowViewZoom() {
  for (const auto& [kind, id] : viewWindows_) {
    const CViewSlot* slot = document_ ? document_->FindViewSlot(kind) : nullptr;
    area_->SetZoomed(id, slot != nullptr && slot->zoomed);
  }
}

void CMainFrame::OnEditViewTitle() {
  const int windowId = area_->Model().Active();
  const int kind = ViewKindOf(windowId);
  CViewSlot* slot = document_ && kind >= 0 ? document_->FindViewSlot(kind) : nullptr;
  if (slot == nullptr) return;
  const CaptionEdit edit = BeginCaptionEdit(*document_, *slot);
  CEditTextDlg logic(edit.prompt, edit.value, edit.defaultTitle, false);
  CEditTextView dialog(this, logic);
  if (dialog.ShowModal() != wxID_OK) return;
  if (ApplyCaptionEdit(*document_, *slot, logic.Text())) RefreshRibbon();
  area_->SetChildTitle(windowId, ViewTitle(kind));
}

std::optional<WindowPlacement> CMainFrame::GetViewPlacement(int kind) const {
  const int id = ViewWindowId(kind);
  const ChildWindowState* state = id == 0 ? nullptr : area_->Model().Find(id);
  if (state == nullptr || state->hidden) return std::nullopt;
  WindowPlacement placement;
  placement.showCmd = kShowNormalWindow; // a zoom is the view record's, not the window's
  placement.left = state->normalRect.left;
  placement.top = state->normalRect.top;
  placement.right = state->normalRect.right;
  placement.bottom = state->normalRect.bottom;
  return placement;
}

void CMainFrame::SetViewPlacement(int kind, const WindowPlacement& placement) {
  const int id = ViewWindowId(kind);
  if (id == 0) return;
  area_->Place(id, {placement.left, placement.top, placement.right, placement.bottom});
}

std::optional<std::pair<int, int>> CMainFrame::GetAreaSize() const {
  // The part of the area the views are placed in: less the 4-pixel margin at the right and
  // the bottom, as a zoomed view.
  const app::Rect usable = area_->Model().ZoomedRect();
  return std::make_pair(usable.Width(), usable.Height());
}

// --- Ribbon ------------------------------------------------------------------------------

void CMainFrame::RefreshRibbon() {
  if (!document_) return;
  ribbon_->Model().Refresh(CollectRibbonFacts(*document_), ProgramRibbonTexts());
  ribbon_->Rebuild();
  quickAccess_->Rebuild();
  const ComboFill units =
      FillUnitsCombo(CollectUnitChoices(*document_), document_->ProjectSettings().UnitsIndex);
  ribbon_->FillCombo(ID_OPER_CHANGE_UNITS, units);
  quickAccess_->FillCombo(ID_OPER_CHANGE_UNITS, units);
  RefreshLayoutSelector();
  Layout();
}

void CMainFrame::RefreshLayoutSelector() {
  if (!document_) return;
  // The selector names the active layout only while the windows still show it.
  CompareWithActiveLayout(*document_);
  const auto fill = [this](bool withCaption) {
    return FillLayoutCombo(
        CollectLayoutChoices(*document_), document_->GetProjectState() >= kStateDataRead,
        document_->GetProjectState() >= kStateForecastMade && document_->MatchesActiveBookmark(),
        document_->Views().ActiveBookmark(), withCaption, ProgramRibbonTexts());
  };
  ribbon_->FillCombo(ID_LAYOUT_SELECT, fill(false));
  // The copy on the quick-access toolbar carries its caption.
  quickAccess_->FillCombo(ID_LAYOUT_SELECT, fill(true));
  quickAccess_->RestoreDefaultOrder();
}

void CMainFrame::RibbonValueChosen(int id, int value) {
  ++runningCommands_;
  dispatcher_->Send({id, value, 0});
  --runningCommands_;
  // Other units give the ribbon's boxes other values.
  if (id == ID_OPER_CHANGE_UNITS) RefreshRibbon();
  UpdateTitle();
  ribbon_->RefreshStates();
}

void CMainFrame::ShowBackstage(bool shown) {
  // The views' places are kept before the backstage covers them.
  if (shown && document_) SaveViewPlacements(*document_);
  if (shown) {
    BackstageProject project;
    if (IsProjectLoaded(document_.get())) {
      project.title = document_->Location().Title();
      project.path = document_->Location().PathName();
      project.properties = StartProjectProperties(*document_);
      // The window as the planner left it, before the page covers it; the page keeps only
      // its thumbnail.
      project.picture = PaintWindowPicture(*this);
    }
    backstage_->Open(session_->Settings().Paths.ProjectDirectory, MaxStartProjects(), project);
  }
  book_->ChangeSelection(shown ? 1 : 0);
}

int CMainFrame::MaxStartProjects() const {
  // The settings read at start-up hold it (default 10), as every other option.
  return session_->Settings().Options.MaxStartProjects;
}

void CMainFrame::AddToRecentFiles(const std::string& path) {
  recentFiles_->AddToRecentFileList(path, app::GetCurrentUtcOleDateTime(), platform::GetCurrentUserName());
  RefreshStartPage();
}

void CMainFrame::RefreshStartPage() {
  if (ribbon_->BackstageShown()) backstage_->RefreshList();
}

void CMainFrame::OpenGettingStarted() {
  WxHelpBrowser browser(this);
  OpenUrlWithBrowser(GetDocumentationBaseUrl(DocumentationSite()) + kGettingStartedTopic, browser);
}

wxWindow* CMainFrame::MakeBackstage(wxWindow* parent) {
  // The File tab's commands, with About before Exit.
  BackstageSetup setup;
  for (const RibbonPanel& panel : ribbon_->Model().Backstage().panels) {
    for (const RibbonElement& element : panel.elements) {
      if (element.id == ID_APP_EXIT)
        setup.commands.push_back({ID_APP_ABOUT, platform::GetResourceString(kIdsAboutProgram)});
      setup.commands.push_back({element.id, element.label});
    }
  }
  setup.state = [this](int id) { return registry_.Update(id); };
  setup.bitmap = [](int id) { return RibbonCommandBitmap(id, kRibbonSmallIcon); };
  backstage_ = new CBackStagePage(parent, startPageHost, std::move(setup));
  return backstage_;
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
  const wxLongLong now = wxGetLocalTimeMillis();
  if (now - lastRibbonRefresh_ >= kRibbonRefreshMs && !CommandRunning()) {
    lastRibbonRefresh_ = now;
    ribbon_->RefreshStates();
    quickAccess_->RefreshStates();
  }
  event.Skip();
}

// --- Status bar ----------------------------------------------------------------------------

void CMainFrame::SetStatusText(const std::string& text) {
  const bool ready = text == platform::GetResourceString(platform::kIdsReady);
  wxFrame::SetStatusText(wxString::FromUTF8(Opening() && ready ? openingText_ : text), 0);
  DrawOpeningStage();
}

void CMainFrame::DrawOpeningStage() {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (!Opening() || !IsShown() || loop == nullptr) return;
  // A new stage is drawn at once, the progress of a stage at most every 100 ms.
  const std::string stage = GetStatusBar()->GetStatusText(0).utf8_string();
  const wxLongLong now = wxGetLocalTimeMillis();
  if (stage == drawnStage_ && now - lastOpeningDraw_ < kOpeningDrawMs) return;
  drawnStage_ = stage;
  lastOpeningDraw_ = now;
  loop->YieldFor(wxEVT_CATEGORY_UI);
}

std::string CMainFrame::StatusText() const { return GetStatusBar()->GetStatusText(0).utf8_string(); }

void CMainFrame::SetProgressBar(int range) {
  if (range <= 0) {
    progressTimer_.Stop();
    gauge_->Hide();
    return;
  }
  gauge_->SetRange(range);
  gauge_->SetValue(0);
  gauge_->Show();
  progressTimer_.Start(kProgressPollMs);
  DrawOpeningStage();
}

void CMainFrame::SetProgressPosition(int position) {
  gauge_->SetValue(std::clamp(position, 0, gauge_->GetRange()));
  gauge_->Update();
  DrawOpeningStage();
}

void CMainFrame::OnProgressTimer(wxTimerEvent&) {
  // Workers advance the session's progress; only this thread moves the bar.
  const platform::ProgressSink& progress = session_->Progress();
  if (progress.Range() > 0 && gauge_->IsShown()) {
    gauge_->SetRange(static_cast<int>(progress.Range()));
    gauge_->SetValue(static_cast<int>(std::min(progress.Position(), progress.Range())));
  }
}

void CMainFrame::OnStatusBarSize(wxSizeEvent& event) {
  wxRect pane;
  if (GetStatusBar()->GetFieldRect(kProgressPane, pane)) gauge_->SetSize(pane.Deflate(2));
  event.Skip();
}

} // namespace vantrel::ui
