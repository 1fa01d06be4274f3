// The event window of a graph view: opened beside the graph as the view's child, found among
// the view's children, handed the periods the planner picks in the graph and the document's
// updates, and closed with the view's event state.
#pragma once

#include <functional>
#include <set>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class CGraphView;
class WxEventMgmtDlg;

// The view's open event window, or null.
WxEventMgmtDlg* FindEventWindow(const CGraphView& view);
// Opens the view's event window at the graph's right edge (or raises the open one);
// `titleChanged` runs when the window opens and when it closes.
void OpenEventWindow(CGraphView& view, CScriptDoc& doc, const std::function<void()>& titleChanged);
// The periods picked in the graph go to its open event window; false when none is open.
bool PickEventPeriods(CGraphView& view, const std::set<int>& periods);
// A document update for the view's event window (every hint but the period selection's).
void UpdateEventWindow(CGraphView& view, int hint);

} // namespace vantrel::ui
