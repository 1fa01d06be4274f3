/*
 * Connects the event window command and the two event management commands to the graph windows.
 * Each command has an update function that gives its enabled state and the reason when disabled,
 * and its handler asks that same function again before acting. Both paths end by bringing a graph
 * window forward and opening the event window on its view, with a callback that refreshes the
 * graph's title. The callbacks and handlers hold the frame by reference, so the frame must outlive
 * them.
 */
#include "app/ui/shell/wx/event_window_command.h"

#include "app/commands/registry/command_registry.h"
#include "app/document/document/script_doc.h"
#include "app/document/views/view_panes.h"
#include "app/ui/frames/frame_util.h"
#include "app/ui/graph/wx/graph_event_window.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

CommandUpdate EventWindowUpdate(CMainFrame& frame) {
  const CScriptDoc* doc = frame.Document();
  if (doc == nullptr) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
  // Project states are compared by order, so a project beyond the data-read state passes too. The
  // checks run from the most basic need to the most specific, and the first one that fails
  // supplies the reason.
  if (doc->GetProjectState() < kStateDataRead)
    return DisabledBecause(platform::GetResourceString(platform::kIdsEventWindowNeedsData));
  const CGraphView* view = frame.GraphView(EventWindowGraphKind(frame));
  return EnabledIf(view != nullptr && view->IsShownOnScreen(),
                   platform::GetResourceString(platform::kIdsEventWindowNeedsGraph));
}

constexpr int kChooseEventHelper = 2152;
constexpr int kFirstGraph = 1;

// No graph is required here, unlike for the event window command, because the handler shows Graph
// 1 itself.
CommandUpdate EventManagementUpdate(CMainFrame& frame) {
  const CScriptDoc* doc = frame.Document();
  if (doc == nullptr) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
  return EnabledIf(doc->GetProjectState() >= kStateForecastMade,
                   platform::GetResourceString(platform::kIdsEventWindowNeedsForecast));
}

void OnEventManagement(CMainFrame& frame) {
  CScriptDoc* doc = frame.Document();
  if (doc == nullptr || !EventManagementUpdate(frame).enabled) return;
  // The comparison bar is tested before an open event window, so while it is visible the command
  // goes to the helper chooser and leaves that window as it is.
  if (IsCompForecastsBarVisible(*doc)) {
    (void)frame.RouteCommand(kChooseEventHelper);
    return;
  }
  if (HasOpenEventWindow(*doc)) {
    (void)CloseEventWindows(*doc); // Cancel keeps it open
    return;
  }
  if (const CGraphView* shown = frame.GraphView(kFirstGraph); shown == nullptr || !shown->IsShownOnScreen())
    frame.ShowView(kFirstGraph);
  // Fetched again because the view may not have existed before ShowView; it can still be null if
  // no window came of it.
  CGraphView* view = frame.GraphView(kFirstGraph);
  if (view == nullptr) return;
  frame.Area().ShowChild(frame.ViewWindowId(kFirstGraph));
  OpenEventWindow(*view, *doc, [&frame] { RefreshGraphTitle(frame, kFirstGraph); });
}

} // namespace

int EventWindowGraphKind(CMainFrame& frame) {
  // With a report or no graph active the answer is 1, so the update and the handler both work on
  // Graph 1.
  const int active = frame.ViewKindOf(frame.Area().Model().Active());
  return IsGraphWindowKind(active) ? active : 1;
}

void RefreshGraphTitle(CMainFrame& frame, int kind) {
  CScriptDoc* doc = frame.Document();
  const int id = frame.ViewWindowId(kind);
  // A window id of 0 means the kind has no window, so there is no title to set.
  if (doc == nullptr || id == 0) return;
  if (const CViewSlot* slot = doc->FindViewSlot(kind))
    frame.Area().SetChildTitle(id, FrameTitle(*doc, *slot, false));
}

void RegisterEventWindowCommand(CMainFrame& frame) {
  frame.Registry().Register(
      CommandTarget::Frame, kEventWindowCommand,
      [&frame](const CommandMessage&) {
        CScriptDoc* doc = frame.Document();
        if (doc == nullptr || !EventWindowUpdate(frame).enabled) return;
        // Override edits not committed stop the command.
        if (SettleOverrideViewEdits(*doc)) return;
        // The kind is copied into the callback, so the title refreshed later is that of the graph
        // the event window was opened on, even if another window is active by then.
        const int kind = EventWindowGraphKind(frame);
        CGraphView* view = frame.GraphView(kind);
        if (view == nullptr) return;
        frame.Area().ShowChild(frame.ViewWindowId(kind));
        OpenEventWindow(*view, *doc, [&frame, kind] { RefreshGraphTitle(frame, kind); });
      },
      [&frame] { return EventWindowUpdate(frame); });
  for (const int command : {kEventManageCommand, kEventsButtonCommand}) {
    frame.Registry().Register(
        CommandTarget::Frame, command, [&frame](const CommandMessage&) { OnEventManagement(frame); },
        [&frame] { return EventManagementUpdate(frame); });
  }
}

} // namespace vantrel::ui
