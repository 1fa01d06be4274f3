// The arithmetic of spreading a typed total over the selected cells of a row: the cells
// outside the time fence are scaled in proportion to what they hold, so that together with
// the cells inside the fence (which keep their values) the row totals the typed amount; when
// the free cells hold nothing to scale, the amount is shared equally among them.
#pragma once

#include <vector>

namespace vantrel::ui {

// The ratio below which the free cells count as holding nothing.
inline constexpr double kSpreadNoRatio = 1e-25;

// The new values of the free cells (`freeValues`, left to right) for the typed total, the
// total of the whole selected row and the part of it inside the time fence.
std::vector<double> SpreadTotal(double typed, double selectionTotal, double fenceTotal,
                                const std::vector<double>& freeValues);

} // namespace vantrel::ui
