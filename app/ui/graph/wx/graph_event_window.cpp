/*
 * Keeps at most one live event window per graph view. The view's child list is the record of it,
 * so each function here looks the window up through FindEventWindow. Opening drops the graph's
 * multi-item state, sets the event flag in its model and gives the window two hooks, which carry
 * the window's periods and its closing back to the graph.
 */
#include "app/ui/graph/wx/graph_event_window.h"

#include <wx/weakref.h>

#include <algorithm>

#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/modeldialogs/wx/event_mgmt_dlg_view.h"

namespace vantrel::ui {

WxEventMgmtDlg* FindEventWindow(const CGraphView& view) {
  // A window being deleted can still be among the children, as wxWidgets may delay the deletion;
  // skipping it lets a new one open at once.
  for (wxWindow* child : view.GetChildren())
    if (auto* window = dynamic_cast<WxEventMgmtDlg*>(child); window != nullptr && !window->IsBeingDeleted())
      return window;
  return nullptr;
}

void OpenEventWindow(CGraphView& view, CScriptDoc& doc, const std::function<void()>& titleChanged) {
  if (WxEventMgmtDlg* open = FindEventWindow(view)) {
    open->Raise();
    return;
  }
  // The graph shows the active item's time series, history and forecast.
  view.Model().ClearMultiItems();
  view.Model().SetEventWindowOpen(true);
  // The hooks hold a weak reference, which turns null when the graph is destroyed, so a hook that
  // runs after that does nothing.
  wxWeakRef<CGraphView> graph(&view);
  WxEventMgmtDlg::Graph hooks;
  hooks.redraw = [graph](const std::set<int>& periods) {
    if (!graph) return;
    graph->Model().SeriesState().eventPeriods = periods;
    graph->Invalidate();
  };
  hooks.closed = [graph, titleChanged] {
    if (!graph) return;
    graph->Model().SetEventWindowOpen(false);
    graph->Model().SeriesState().eventPeriods.clear();
    graph->Invalidate();
    if (titleChanged) titleChanged();
  };
  auto* window = new WxEventMgmtDlg(&view, doc, std::move(hooks));
  // Beside the graph: at its right edge, held on the screen the graph is on.
  const wxRect graphRect = view.GetScreenRect();
  const wxSize size = window->GetSize();
  window->Move(std::max(0, graphRect.GetRight() - size.GetWidth()), std::max(0, graphRect.GetTop()));
  window->Show();
  if (titleChanged) titleChanged();
}

bool PickEventPeriods(CGraphView& view, const std::set<int>& periods) {
  WxEventMgmtDlg* window = FindEventWindow(view);
  if (window == nullptr) return false;
  window->PickPeriods(periods);
  return true;
}

void UpdateEventWindow(CGraphView& view, int hint) {
  if (hint == kGraphHintPeriodSelection) return;
  if (WxEventMgmtDlg* window = FindEventWindow(view)) window->OnDocumentUpdate();
}

} // namespace vantrel::ui
