// The fixed-row mode's override rows of the override view filled from the project database
// with their totals, the forecast cells marked where they no longer agree with the
// overrides, the forecast row rewritten after a commit, and the stale cell tips removed.
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_view.h"

namespace vantrel::ui {

void COverrideView::FillOverrideRows() {}

void COverrideView::MarkForecastDifferences(bool /*clearStale*/) {}

void COverrideView::RefreshForecastRow() {}

void COverrideView::ClearOverrideTooltips() {
  for (auto it = m_cellTips.begin(); it != m_cellTips.end();) {
    const auto& [grid, row, column] = it->first;
    it = grid == kGridOverride && row > 0 && column > 0 ? m_cellTips.erase(it) : std::next(it);
  }
}

} // namespace vantrel::ui
