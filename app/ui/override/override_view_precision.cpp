// The override view's number precision (commands 2378 to 2383, 0 to 5 decimals): the row
// under the cursor keeps its decimals in the project's definition of its row type; the
// year-over-year grid, a row without a row type and the history part of the forecast row
// (history shown in the override grid) follow the view's default decimals instead.
#include <algorithm>
#include <set>
#include <utility>

#include "app/document/document/document_services.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

bool COverrideView::PrecisionFollowsView(int row, int column) const {
  if (m_bHistoryFocus || m_nFocusGrid == kGridYearOverYear) return true;
  const ExtType* type = FindRowType(*m_pDoc, m_nFocusGrid, row);
  if (type == nullptr) return true;
  const bool forecastRow =
      m_nFocusGrid == kGridOverride && row == GetFixedOverrideRowCount(m_pDoc->Options()) + 5;
  if (!HistoryInOverrideGrid() || !forecastRow) return false;
  const int period = GetColumnPeriod(column);
  return period > 0 && period < ForecastStart();
}

void COverrideView::OnPrecision(int id) {
  int row = 0;
  int column = 0;
  if (!FocusCell(row, column)) return;
  const int decimals = std::clamp(id - kIdPrecision0, 0, kMaxRowPrecision);
  if (PrecisionFollowsView(row, column)) {
    GetViewSettings().decimals = decimals;
  } else {
    const ExtType* type = FindRowType(*m_pDoc, m_nFocusGrid, row);
    ExtType* stored = type != nullptr ? m_pDoc->ProjectSettings().GetRowSettings(*type) : nullptr;
    if (stored == nullptr) return;
    stored->Precision = decimals;
    RefreshRowTypes(*m_pDoc);
  }
  m_pDoc->SetModified(true);
  const int grid = m_nFocusGrid;
  RefreshView();
  // The refill empties the grids; the cell under the cursor stays the current one.
  GridModel& model = Grid(grid);
  if (!model.CurrentCell() && row <= model.RowCount() && column <= model.ColumnCount())
    model.SetCurrentCell(std::make_pair(row, column));
  // The focused grid's columns take the widths of their new texts; the others follow.
  for (int c = 0; c <= model.ColumnCount(); ++c) {
    const int width = m_form.FittedColumnWidth(grid, c);
    if (width > 0) model.SetColumnWidth(c, width);
  }
  SyncColumnWidths();
  // The document's other open views follow; this one is filled already.
  std::set<int> others = VisibleViewKinds(m_pDoc->ProjectSettings().views, false);
  others.erase(kOverrideViewKind);
  m_pDoc->UpdateViews(others, 0);
}

void COverrideView::OnFormatRows() {
  ResolvePendingEdits();
  if (m_bPendingEdits) return;
  BuildRowMap(*m_pDoc);
  std::string name;
  int kind = 0;
  int row = 0;
  int column = 0;
  const ExtType* type = FocusCell(row, column) ? FindRowType(*m_pDoc, m_nFocusGrid, row) : nullptr;
  if (type != nullptr) {
    name = type->name;
    kind = type->kind;
  } else {
    m_pDoc->Services().frame->PlayAsteriskSound();
  }
  m_form.ShowRowFormatSheet(name, kind);
  m_pDoc->Services().frame->RefreshLayoutSelector();
}

CommandUpdate COverrideView::OnUpdateFormatRows() {
  return EnabledIf(IsActiveMainItem() && m_pDoc->GetActiveItem() != nullptr,
                   platform::GetResourceString(platform::kIdsReasonNoRowHere));
}

CommandUpdate COverrideView::OnUpdatePrecision(int id) {
  int row = 0;
  int column = 0;
  if (!FocusCell(row, column))
    return EnabledIf(false, platform::GetResourceString(platform::kIdsReasonNoRowHere));
  int shown = GetViewSettings().decimals;
  if (!PrecisionFollowsView(row, column)) shown = FindRowType(*m_pDoc, m_nFocusGrid, row)->Precision;
  CommandUpdate update = EnabledIf(true);
  update.checked = id - kIdPrecision0 == shown;
  return update;
}

} // namespace vantrel::ui
