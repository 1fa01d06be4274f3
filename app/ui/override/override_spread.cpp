#include "app/ui/override/override_spread.h"

#include <cmath>

namespace vantrel::ui {

std::vector<double> SpreadTotal(double typed, double selectionTotal, double fenceTotal,
                                const std::vector<double>& freeValues) {
  std::vector<double> spread;
  if (freeValues.empty()) return spread;
  const double free = selectionTotal - fenceTotal;
  const double wanted = typed - fenceTotal;
  spread.reserve(freeValues.size());
  if (std::abs(free) < kSpreadNoRatio) {
    // Nothing to scale: every free cell takes an equal share on top of what it holds.
    const double share = wanted / static_cast<double>(freeValues.size());
    for (const double v : freeValues) spread.push_back(v + share);
    return spread;
  }
  const double ratio = wanted / free;
  for (const double v : freeValues) spread.push_back(v * ratio);
  return spread;
}

} // namespace vantrel::ui
