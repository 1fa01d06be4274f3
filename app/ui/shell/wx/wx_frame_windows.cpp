#include "app/ui/shell/wx/wx_frame_windows.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>

#include "app/core/items/item.h"
#include "app/document/document/report_helpers.h"
#include "app/document/views/view_command_ids.h"
#include "app/ui/comments/wx/add_comment_window.h"
#include "app/ui/comments/wx/comment_pane.h"
#include "app/ui/graph/wx/graph_event_window.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/modeldialogs/wx/event_mgmt_dlg_view.h"
#include "app/ui/navigator/navigator_messages.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/navigator/wx/vt_controls_container.h"
#include "app/ui/navigator/wx/vt_list_box_ex.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

// The state shows in the title and in the comments pane's button.
void WxFrameShell::OnProjectStateChanged(int) {
  frame_.UpdateTitle();
  frame_.UpdateCommentButton();
}

void WxViewWindows::ShowView(int viewKind) { frame_.ShowView(viewKind); }

void WxFrameShell::RefreshAfterNewProject() {
  frame_.ReloadNavigator();
  frame_.UpdateTitle();
}

// The units live in the ribbon, which has no window yet.
void WxFrameShell::RefreshUnits() {}

// The settings file is written at once, not only when the program ends.
bool WxFrameShell::SaveApplicationSettings() { return frame_.SaveApplicationSettings(); }

std::optional<std::pair<int, int>> WxFrameShell::GetMdiClientSize() const { return frame_.GetAreaSize(); }

void WxFrameShell::PlayAsteriskSound() { wxBell(); }

// The layout selector is part of the ribbon, which has no window yet.
void WxFrameShell::RefreshLayoutSelector() { frame_.RefreshLayoutSelector(); }

void WxViewWindows::HideView(int viewKind) { frame_.HideView(viewKind); }

void WxViewWindows::DestroyView(int viewKind) { frame_.DestroyView(viewKind); }

// The graph views follow the hint and the report windows refill; the other views show an
// empty panel until they are built.
void WxViewWindows::UpdateView(int viewKind, int hint) {
  frame_.UpdateViews(viewKind, hint);
  frame_.UpdateReportViews(viewKind, hint);
}

void WxViewWindows::UpdateViewsWithPeriods(int fromKind, int firstPeriod, int lastPeriod) {
  frame_.UpdateViewsWithPeriods(fromKind, firstPeriod, lastPeriod);
}

void WxStatusBar::SetStatusText(const std::string& text) { frame_.SetStatusText(text); }

void WxStatusBar::SetProgressBar(int range) { frame_.SetProgressBar(range); }

void WxStatusBar::SetProgressPosition(int position) { frame_.SetProgressPosition(position); }

std::optional<WindowPlacement> WxViewWindows::GetViewPlacement(int viewKind) const {
  return frame_.GetViewPlacement(viewKind);
}

void WxViewWindows::SetViewPlacement(int viewKind, const WindowPlacement& placement) {
  frame_.SetViewPlacement(viewKind, placement);
}

// A graph's event window is its view's child: its save question confirms the changes, and
// closing it ends the view's event state and gives the graph window its title back.
bool WxViewEditWindows::HasEventWindow(int graphKind) const {
  const CGraphView* view = frame_.GraphView(graphKind);
  return view != nullptr && FindEventWindow(*view) != nullptr;
}
bool WxViewEditWindows::ConfirmEventChanges(int graphKind) {
  const CGraphView* view = frame_.GraphView(graphKind);
  WxEventMgmtDlg* window = view != nullptr ? FindEventWindow(*view) : nullptr;
  return window == nullptr || window->Logic().ConfirmSaveChanges();
}
void WxViewEditWindows::CloseEventWindow(int graphKind) {
  const CGraphView* view = frame_.GraphView(graphKind);
  if (WxEventMgmtDlg* window = view != nullptr ? FindEventWindow(*view) : nullptr) window->CloseNow();
}

// The override view shows an empty panel until it is built: it holds no edits.
bool WxViewEditWindows::OverrideViewHasPendingEdits() const {
  const COverrideFormView* form = frame_.OverrideForm();
  return form != nullptr && form->View().HasPendingEdits();
}
// The override view's questions: commit (Yes commits, No goes back to the last commit), or
// in the retain workflow keep the edits; the reset ends the view's pending state.
void WxViewEditWindows::AskToCommitOverrides() {
  if (COverrideFormView* form = frame_.OverrideForm()) form->View().PromptCommit();
}
void WxViewEditWindows::AskToKeepOverrideEdits() {
  if (COverrideFormView* form = frame_.OverrideForm()) form->View().ResolvePendingEdits();
}
void WxViewEditWindows::ResetOverrideEditState() {
  if (COverrideFormView* form = frame_.OverrideForm()) form->View().SetPendingEdits(false);
}

void WxViewWindows::RouteCommandToView(int viewKind, int command) {
  // Print and preview go to the active report window; another command fails visibly.
  if (command == ID_FILE_PRINT || command == ID_FILE_PRINT_PREVIEW) {
    frame_.PrintReportWindow(viewKind, command);
    return;
  }
  frame_.SetStatusText(FormatResourceMessage(platform::kIdsCommandNotInView, std::to_string(command),
                                             std::to_string(viewKind)));
}

// The other programs' windows are not this program's to list on the X desktop.
std::vector<std::string> WxProjectWindowList::CollectWindowTitles() const { return {}; }

// The recent-file list is the main window's; the start page shows it.
void WxProjectWindowList::AddToRecentFileList(const std::string& path) { frame_.AddToRecentFiles(path); }
bool WxProjectWindowList::RemoveFromRecentFileList(const std::string& path) {
  return frame_.RecentFiles().RemoveFromRecentFileList(path);
}
void WxProjectWindowList::RefreshRecentFileList() { frame_.RefreshStartPage(); }

void WxDocumentPanes::HideComparisonBar() { frame_.HideCompareBar(); }

void WxStatusBar::ShowNavigatorSelectionStatus() { frame_.ShowNavigatorSelectionStatus(); }

// The main window empties its navigator itself once the closing document is gone.
void WxProjectWindowList::ReleaseDocumentPanes() {}

void WxViewWindows::InvalidateGraphViews() { frame_.InvalidateGraphViews(); }

void WxDocumentPanes::ShowItemComments(const ItemCommentsPane& pane) {
  frame_.NavigatorControls().Comments().Show(pane, CommentButtonEnabled(frame_.Document()));
}

std::shared_ptr<CommentWindow> WxDocumentPanes::OpenCommentWindow(int item, bool firstInDocument) {
  CScriptDoc* doc = frame_.Document();
  if (doc == nullptr) return nullptr;
  // The first window of a document: 5 pixels right of the navigator, its bottom on the
  // main window's bottom.
  std::optional<wxPoint> bottomLeft;
  if (firstInDocument) {
    const wxRect navigator = frame_.Navigator().GetScreenRect();
    bottomLeft = wxPoint(navigator.GetRight() + 5, frame_.GetScreenRect().GetBottom());
  }
  return AddCommentWindow::Open(&frame_, *doc, item, bottomLeft);
}

// The navigator shows its tree only, without the search box under it.
bool WxDocumentPanes::FocusNavigatorSearch() { return false; }

void WxDocumentPanes::OnActiveItemChanged(int) {
  frame_.ShowNavigatorSelectionStatus();
  frame_.UpdateCommentButton();
  frame_.CompareBarFollowActiveItem();
}

// The last loaded project is part of the recent-file list, which has no window yet.
void WxProjectWindowList::RememberLoadedProject(const std::string&) {}

void WxDocumentPanes::ResetComparisonBar() { frame_.ResetCompareBar(); }
void WxDocumentPanes::StoreComparisonGraphStyles() { frame_.StoreCompareBarGraphStyles(); }
// The ribbon comes with the ribbon's windows.
void WxFrameShell::RefreshRibbon() {}
void WxFrameShell::SelectRibbonCategory(int) {}

// The hot list's entries: the items' names or paths, each entry holding its item index.
void WxDocumentPanes::ShowHotList(const std::vector<int>& items) {
  const CScriptDoc* doc = frame_.Document();
  frame_.NavigatorControls().HotList().ShowEntries(doc == nullptr ? std::vector<HotListEntry>()
                                                                  : HotListEntries(*doc, items));
}

} // namespace vantrel::ui
