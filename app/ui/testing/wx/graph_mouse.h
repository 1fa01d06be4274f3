// The mouse on a graph view, in-process: a step presses, moves and releases the buttons at
// the points of forecast periods, as a planner's hand would, through the view's own mouse
// handlers. Forecast periods are counted from 0, the first forecast period of the item shown.
#pragma once

#include "app/ui/testing/wx/ui_driver.h"

namespace vantrel::ui {

class CGraphView;

// A left drag from the first to the last forecast period (a rubber-band selection).
DriveResult DragGraphSelection(CGraphView& view, int first, int last);
// A right drag of the forecast point of the period to the height of the value.
DriveResult DragGraphPoint(CGraphView& view, int period, double value);
// A right click inside the plot area away from every forecast point (the context menu).
DriveResult RightClickGraph(CGraphView& view);

} // namespace vantrel::ui
