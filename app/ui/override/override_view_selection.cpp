// What the override view does when the planner selects cells or presses Delete on a grid, and
// how it tells the graph which periods are selected: the graph marks the same periods, so the
// planner sees in the graph the forecasts being adjusted in the grid.
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_view.h"
#include "app/ui/status_bar/status_panes.h"

namespace vantrel::ui {

namespace {

constexpr int kGraphWindowKind = 1;
// The transactions report follows the selection when it lists the selected periods.
constexpr int kTransactionsSelectedPeriods = 19;
constexpr int kHintTransactionsSelection = 28;

bool IsVisible(CScriptDoc& doc, int kind) {
  const CViewSlot* slot = doc.FindViewSlot(kind);
  return slot != nullptr && IsViewVisible(*slot);
}

} // namespace

int COverrideView::OnGridSelectionChanged() {
  if (m_pDoc->GetProjectState() <= kStateDataRead) return 1;
  const CItem* item = ActiveItem();
  if (item == nullptr || !IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) return 1;
  if (m_pDoc->OverrideEditing().RowMap().rows.empty()) RefreshRowTypes(*m_pDoc);
  UpdateFocusGrid();
  GridRange range;
  const bool selected = GetSelectedRange(range);

  // A comment goes on override-grid cells from the baseline down to the forecast row, within
  // the forecast columns.
  bool comments = false;
  if (selected && m_nFocusGrid == kGridOverride && range.top > 1) {
    const int forecastRow = GetFixedOverrideRowCount(m_pDoc->Options()) + 5;
    comments = range.bottom <= forecastRow && range.left <= GetLastForecastColumn();
  }
  m_form.EnableControl(kIdcComment, comments);
  if (comments) NotifySelectedPeriods();

  ShowSelectionTotal();
  const CViewSlot* transactions = m_pDoc->FindViewSlot(kViewKindOverrideTransactions);
  if (transactions != nullptr && transactions->open &&
      transactions->contentVariant == kTransactionsSelectedPeriods)
    m_pDoc->UpdateView(kViewKindOverrideTransactions, kHintTransactionsSelection);
  UpdateEditControls();
  // The changelog follows the override grid's current cell (its period's changes).
  if (m_pDoc->Options().OverrideMode83 != 0 && m_strPointFormula.empty() && m_nFocusGrid != kGridChangelog)
    FillChangelog();

  if (!selected || GetCellPeriod(range.left, m_bHistoryFocus) <= 0)
    m_pDoc->SetStatusText(NavigatorSelectionText(m_pDoc));
  else
    ShowSelectionStatistics(range);
  return 1;
}

int COverrideView::OnGridDeleteCells() {
  // Deleting the selection ends a formula being pointed.
  m_strPointFormula.clear();
  m_nPointGrid = 0;
  m_nPickGrid = 0;
  GridRange range;
  if (GetSelectedRange(range)) DeleteSelectedCells(range);
  return 1;
}

void COverrideView::NotifySelectedPeriods() {
  if (!IsVisible(*m_pDoc, kOverrideViewKind) || !IsVisible(*m_pDoc, kGraphWindowKind)) return;
  if (m_pDoc->IsViewKindFlagSet(kGraphWindowKind)) return;
  GridRange range;
  if (!GetSelectedRange(range)) return;
  const int first = GetColumnPeriod(range.left);
  if (first <= 0) return;
  // A selection that ends on a quarter or year total ends, for the graph, at the last period
  // column before it.
  int last = GetColumnPeriod(range.right);
  for (int column = range.right; last <= 0 && column > range.left; --column)
    last = GetColumnPeriod(column - 1);
  m_pDoc->Services().views->UpdateViewsWithPeriods(kOverrideViewKind, first, last);
}

} // namespace vantrel::ui
