// Small pieces of the graph's mapping between values and pixels that need no view.
#pragma once

#include <functional>
#include <map>

#include "app/ui/graph/graph_canvas.h"

namespace vantrel {

// A pixel coordinate of a double: truncated toward zero and held within a range every
// drawing device takes, so 1e300 or NaN never turn into an undefined int.
int ClampToPixel(double value);

// The period of the map whose point lies nearest: score int((10 dx)^2) + int(dy^2), so a
// horizontal distance counts ten times a vertical one; the first period wins a tie; -1 for
// an empty map.
int NearestPeriod(const std::map<int, double>& values, GraphPoint point,
                  const std::function<GraphPoint(int period, double value)>& toPoint);

} // namespace vantrel
