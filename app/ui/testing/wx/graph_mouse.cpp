/*
 * Plays selection drags, point drags and right clicks on the graph by handing made-up mouse events
 * straight to the view's own handlers. Both drags first go through LaidOut, which turns a period
 * counted from the start of the forecast into an absolute one and refuses an empty graph or a
 * period past the last one laid out. Pixel positions are then taken from the view's current model
 * and layout.
 */
#include "app/ui/testing/wx/graph_mouse.h"

#include <wx/event.h>

#include <string>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/ui/graph/wx/graph_view.h"

namespace vantrel::ui {
namespace {

// One mouse event through the view's handlers, with the buttons held as given.
void SendGraphMouse(CGraphView& view, wxEventType type, GraphPoint at, bool leftHeld, bool rightHeld) {
  wxMouseEvent event(type);
  event.SetEventObject(&view);
  event.SetId(view.GetId());
  event.SetPosition(wxPoint(at.x, at.y));
  // The flags give the buttons as they stand after the event, so a release is sent with its button
  // already up.
  event.SetLeftDown(leftHeld);
  event.SetRightDown(rightHeld);
  view.HandleWindowEvent(event);
}

// The view laid out as it is shown, with the absolute period of the forecast period.
DriveResult LaidOut(CGraphView& view, int forecastPeriod, int& period) {
  view.Update();
  const CGraphViewModel& model = view.Model();
  if (model.GetActiveItem() == nullptr || !model.CanShowGraph())
    return DriveResult::Failed("the graph shows nothing");
  // Offset 0 is the first forecast period: if that is 25, offset 3 gives 28, refused when the
  // layout ends at 27.
  period = model.GetFirstForecastPeriod() + forecastPeriod;
  if (period > model.Layout().lastPeriod) return DriveResult::Failed("the period is not displayed");
  return {};
}

} // namespace

DriveResult DragGraphSelection(CGraphView& view, int first, int last) {
  int from = 0;
  int to = 0;
  if (DriveResult laid = LaidOut(view, first, from); !laid.ok) return laid;
  if (DriveResult laid = LaidOut(view, last, to); !laid.ok) return laid;
  const GraphLayout& layout = view.Model().Layout();
  // Only x is taken from PeriodToPoint, so the value 0.0 is arbitrary; y lies 4 pixels inside the
  // data area.
  const GraphPoint start{view.Model().PeriodToPoint(from, 0.0).x, layout.data.top + 4};
  const GraphPoint end{view.Model().PeriodToPoint(to, 0.0).x, layout.data.bottom - 4};
  SendGraphMouse(view, wxEVT_LEFT_DOWN, start, true, false);
  SendGraphMouse(view, wxEVT_MOTION, end, true, false);
  SendGraphMouse(view, wxEVT_LEFT_UP, end, false, false);
  return {};
}

DriveResult DragGraphPoint(CGraphView& view, int forecastPeriod, double value) {
  int period = 0;
  if (DriveResult laid = LaidOut(view, forecastPeriod, period); !laid.ok) return laid;
  const CItem& item = *view.Model().GetActiveItem();
  const double adjusted =
      item.HasSeriesValue(kSeriesAdjusted, period) ? item.GetSeriesValue(kSeriesAdjusted, period, true) : 0.0;
  // The press has to land on the drawn point, hence the adjusted value, or 0 where the period has
  // none.
  const GraphPoint start = view.Model().PeriodToPoint(period, adjusted);
  const GraphPoint end = view.Model().PeriodToPoint(period, value);
  SendGraphMouse(view, wxEVT_RIGHT_DOWN, start, false, true);
  // Sending events reports nothing back, so this is where a press that grabbed no point becomes a
  // failed step.
  if (!view.Pointer().PointDragging())
    return DriveResult::Failed("no point drag started at the forecast of period " + std::to_string(period));
  SendGraphMouse(view, wxEVT_MOTION, end, false, true);
  SendGraphMouse(view, wxEVT_RIGHT_UP, end, false, false);
  return {};
}

DriveResult RightClickGraph(CGraphView& view) {
  view.Update();
  const GraphRect& plot = view.Model().Layout().plot;
  // Sent without LaidOut's checks, so a graph with no active item gets the click too.
  SendGraphMouse(view, wxEVT_RIGHT_DOWN, {plot.left + 2, plot.top + 2}, false, true);
  SendGraphMouse(view, wxEVT_RIGHT_UP, {plot.left + 2, plot.top + 2}, false, false);
  return {};
}

} // namespace vantrel::ui
