/*
 * Turns values into pixel numbers fit to draw with, and finds the period whose drawn point lies
 * closest to a given pixel.
 */
#include "app/ui/graph/graph_mapping.h"

#include <cmath>
#include <cstdint>

namespace vantrel {

int ClampToPixel(double value) {
  constexpr double kLimit = 1.0e7;
  if (std::isnan(value)) return 0;
  if (value > kLimit) return static_cast<int>(kLimit);
  if (value < -kLimit) return static_cast<int>(-kLimit);
  return static_cast<int>(value);
}

int NearestPeriod(const std::map<int, double>& values, GraphPoint point,
                  const std::function<GraphPoint(int, double)>& toPoint) {
  int best = -1;
  std::int64_t bestScore = 0;
  for (const auto& [period, value] : values) {
    const GraphPoint at = toPoint(period, value);
    const double dx = 10.0 * (at.x - point.x);
    const double dy = at.y - point.y;
    // A point 3 pixels to the side scores 900 and one 29 pixels above scores 841, so the second is
    // nearer.
    const auto score = static_cast<std::int64_t>(dx * dx) + static_cast<std::int64_t>(dy * dy);
    if (best == -1 || score < bestScore) {
      best = period;
      bestScore = score;
    }
  }
  return best;
}

} // namespace vantrel
