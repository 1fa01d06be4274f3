/*
 * Turns calls that arrive through the document's and child windows' interfaces into calls on the
 * main window. The adapters keep nothing but a reference to that window, so they ask it for the
 * document at the time of the call and must allow for there being none. Most calls pass straight
 * through; the others check the project's state, keep a view's record and its frame in step, or
 * spread a changed value to the other views. Posted commands and project openings wait in the
 * window's event queue and run after the caller has returned.
 */
#include "app/ui/shell/wx/main_frame_seams.h"

#include <wx/utils.h>

#include <utility>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/project_date_range.h"
#include "app/ui/comments/wx/comment_pane.h"
#include "app/ui/navigator/navigator_tree_commands.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/navigator/wx/vt_controls_container.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/ribbon/wx/quick_access_bar.h"
#include "app/ui/shell/help_topics.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/start_page/wx/backstage_page.h"
#include "app/ui/windows/wx/mdi_area.h"

namespace vantrel::ui {

// --- The view records' frames ----------------------------------------------------------

int MainFrameViewFrames::CreateFrame(int kind, ViewTemplate from) { return frame_.CreateFrame(kind, from); }

void MainFrameViewFrames::ShowFrame(int frameId) { frame_.ShowFrame(frameId); }

// Undoes the zoom in both places that know of it, the window area and the view's slot, before
// hiding the child. A frame without a slot, or with no document open, is just hidden.
void MainFrameViewFrames::HideFrame(int frameId) {
  const int kind = frame_.ViewKindOf(frameId);
  CScriptDoc* document = frame_.Document();
  CViewSlot* slot = document != nullptr && kind >= 0 ? document->FindViewSlot(kind) : nullptr;
  if (slot != nullptr) {
    frame_.Area().SetZoomed(frameId, false);
    // The stored place must be used before zoomReturn is reset below; a zoomed view without one
    // stays where it is.
    if (slot->zoomed && slot->zoomReturn) frame_.SetViewPlacement(kind, *slot->zoomReturn);
    slot->zoomed = false;
    slot->restoredByZoom = false;
    slot->zoomReturn.reset();
  }
  frame_.Area().HideChild(frameId);
}

// --- The ribbon --------------------------------------------------------------------------

CommandUpdate MainFrameRibbonHost::RibbonCommandState(int id) { return frame_.Registry().Update(id); }

void MainFrameRibbonHost::RunRibbonCommand(int id) { frame_.RunUserCommand(id); }

void MainFrameRibbonHost::RibbonValueChosen(int id, int value) { frame_.RibbonValueChosen(id, value); }

// The id is not used: a refused value only puts its reason in the status bar.
void MainFrameRibbonHost::RibbonValueRefused(int, const std::string& why) { frame_.SetStatusText(why); }

// No value is returned without a document, before its data is read, or for an id that is not one
// of the five boxes.
std::optional<int> MainFrameRibbonHost::RibbonSpinValue(int id) {
  const CScriptDoc* document = frame_.Document();
  if (document == nullptr || document->GetProjectState() < kStateDataRead) return std::nullopt;
  const ProjectDateBoxes boxes = DescribeProjectDates(*document);
  switch (id) {
    case ID_OPER_CHANGE_START_YEAR:
      return boxes.startYear;
    case ID_OPER_CHANGE_START_PERIOD:
      return boxes.startPeriod;
    case ID_OPER_CHANGE_END_YEAR:
      return boxes.endYear;
    case ID_OPER_CHANGE_END_PERIOD:
      return boxes.endPeriod;
    case IDM_MODEL_CHANGE_HOLDOUT:
      return boxes.holdout;
    default:
      return std::nullopt;
  }
}

void MainFrameRibbonHost::ShowBackstage(bool shown) { frame_.ShowBackstage(shown); }

// --- The navigator messages --------------------------------------------------------------

bool MainFrameNavigatorWindow::SelectActiveItemInNavigator() {
  CScriptDoc* document = frame_.Document();
  if (document == nullptr || document->IsQuiet() || document->GetProjectState() < kStateDataRead)
    return false;
  const CItem* item = document->GetItem(document->GetActiveIndex());
  // Checked before anything is selected, so a false result leaves the selection as it was.
  if (item == nullptr || document->Views().Navigator().Find(item->hNavigatorItem) == nullptr) return false;
  // As a click on the entry: the selection tells the frame, which navigates.
  document->Views().Navigator().Select(item->hNavigatorItem);
  // The navigator record was given the selection first; the tree control follows, and the routed
  // command comes last, when both agree on the entry.
  frame_.Navigator().SelectHandle(item->hNavigatorItem);
  frame_.RouteCommand(ID_NAV_SEL_CHANGED);
  return true;
}

void MainFrameNavigatorWindow::FocusNavigatorTree() { frame_.Navigator().SetFocus(); }

void MainFrameNavigatorWindow::EnableCommentControls(bool enabled) {
  frame_.NavigatorControls().Comments().EnableButton(enabled);
}

void MainFrameNavigatorWindow::RefreshQuickAccessCommands() { frame_.QuickAccess().RefreshStates(); }

// --- The start page ----------------------------------------------------------------------

RecentFileList& MainFrameStartPageHost::RecentFiles() { return frame_.RecentFiles(); }

platform::UserPrompt& MainFrameStartPageHost::Prompt() { return frame_.RunSession().Prompt(); }

void MainFrameStartPageHost::CloseStartPage() { frame_.Ribbon().SelectCategory(1); }

// A command that is disabled at this moment is dropped without a message.
void MainFrameStartPageHost::SendCommand(int command) {
  if (frame_.Registry().Update(command).enabled) frame_.RouteCommand(command);
}

// The call waits in the frame's queue, which goes with the frame; this adapter lives longer.
void MainFrameStartPageHost::PostCommand(int command) {
  // Whether the command is enabled is tested when the queued call runs, not when it is posted.
  frame_.CallAfter([this, command] { SendCommand(command); });
}

// The path is copied into the queued call because the caller's string may be gone by then; the
// window is captured directly, so the call does not need this adapter.
void MainFrameStartPageHost::OpenProjectFile(const std::string& path) {
  // The list is built anew once the project is open (or the start page is shown again).
  frame_.CallAfter([&frame = frame_, path] {
    // The list is refreshed here only if the opening failed and the backstage is still shown.
    if (!frame.OpenOtherProject(path) && frame.Ribbon().BackstageShown()) frame.Backstage().RefreshList();
  });
}

void MainFrameStartPageHost::OpenFolder(const std::string& folder) {
  // A folder the desktop cannot open is reported in the status bar.
  if (!wxLaunchDefaultApplication(wxString::FromUTF8(folder))) frame_.SetStatusText(NoBrowserText(folder));
}

void MainFrameStartPageHost::OpenGettingStarted() { frame_.OpenGettingStarted(); }

// --- The graph views ---------------------------------------------------------------------

void MainFrameGraphPeers::UpdateViewsWithValue(int fromKind, int period, double value) {
  if (frame_.Document() == nullptr) return;
  // Lives on the stack and is passed by pointer, so a receiver may read it only during the call.
  CViewData data;
  data.period = period;
  data.value = value;
  // The sending view is left out: with windows of kinds 1, 2 and 3 and fromKind 2, kinds 1 and 3
  // are told. Windows that have no graph view give null and are passed over.
  for (const auto& [viewKind, id] : frame_.ViewWindows())
    if (viewKind != fromKind)
      if (CGraphView* view = frame_.GraphView(viewKind))
        view->OnDocumentUpdate(kGraphHintValueChanged, &data);
  // Told whichever view the value came from, as fromKind is not tested here.
  if (COverrideFormView* form = frame_.OverrideForm()) form->OnDocumentUpdate(kGraphHintValueChanged, &data);
}

void MainFrameGraphPeers::ShowGraphMenu(int kind, MenuModel menu, wxWindow& over) {
  // The menu's commands run in the clicked graph: it goes on top first.
  frame_.Area().Activate(frame_.ViewWindowId(kind));
  // The menu is handed over by move and must not be used after this call.
  const int chosen = frame_.ChooseFromPopupMenu(std::move(menu), &over);
  if (chosen > 0) frame_.RunUserCommand(chosen);
}

bool MainFrameGraphPeers::DebugMode() const { return frame_.RunSession().DebugKeys(); }

} // namespace vantrel::ui
