// Two notifications of the override view's grids: "=" typed while no cell is being edited
// starts building a formula by pointing at cells, and the end of an in-place edit stores the
// typed text as the cell's formula (or continues the pointing while the text ends with an
// operator) and keeps the grids' columns lined up.
#include <algorithm>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_store_key.h"
#include "app/ui/override/override_view.h"

namespace vantrel::ui {

int COverrideView::OnGridFormulaKey() {
  UpdateFocusGrid();
  if (m_nFocusGrid < kGridYearOverYear || m_nFocusGrid > kGridChangelog) return 1;
  const auto current = Grid(m_nFocusGrid).CurrentCell();
  if (!current) return 1;
  m_strPointFormula = "=";
  m_nPointGrid = m_nFocusGrid;
  m_nPointRow = current->first;
  m_nPointCol = current->second;
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  if (store.HasCell(StoreKey(m_nFocusGrid), StoreKey(m_nPointRow), StoreKey(m_nPointCol)))
    store.SetDeletePending(StoreKey(m_nFocusGrid), StoreKey(m_nPointRow), StoreKey(m_nPointCol), false);
  return 1;
}

int COverrideView::OnGridEndEdit(int row, int column) {
  if (GetCellPeriod(column, m_bHistoryFocus) < 1) return 1;
  UpdateFocusGrid();
  const int g = m_nPointGrid == kGridOverride || m_nPointGrid == kGridRows ? m_nPointGrid : m_nFocusGrid;
  if (g < kGridYearOverYear || g > kGridChangelog) return 0;
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  GridModel& model = Grid(g);
  std::string text = model.ValueText(row, column);
  if (!text.empty()) {
    if (text.front() == '+') {
      // "+5" is read as "=5".
      text.front() = '=';
      const GridModel::LockReleased unlocked(model);
      model.SetValue(row, column, text);
    }
    m_strPointFormula = text;
    if (FormulaEndsWithOperator()) {
      m_nPointGrid = g;
      m_nPointRow = row;
      m_nPointCol = column;
      return 1;
    }
    m_strPointFormula.clear();
    m_nPointGrid = m_nPickGrid = 0;
    if (store.HasCell(StoreKey(g), StoreKey(row), StoreKey(column)))
      store.SetDeletePending(StoreKey(g), StoreKey(row), StoreKey(column), false);
  }
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  if (StoreEditedCell(g, row, column)) {
    RecalculateCells();
  } else if (!rowStore) {
    const OverrideEditStore::OverrideCell& cell =
        store.GetOrCreateCell(StoreKey(g), StoreKey(row), StoreKey(column));
    if (!cell.formula.empty() || store.IsCommentSaved(StoreKey(g), StoreKey(row), StoreKey(column)))
      SetCellBackColour(row, column, override_colours::kWhite, kGridOverride);
  }
  if (rowStore && row == 5) {
    OverrideRecord record;
    store.BuildOverrideRecord(record, StoreKey(row), StoreKey(column));
    const OverrideEditStore::OverrideCell* cell =
        store.FindCell(StoreKey(g), StoreKey(row), StoreKey(column));
    const bool content = cell != nullptr && (!cell->formula.empty() || !cell->comment.empty());
    if (content && record.dValue != kMissingValue)
      if (CItem* item = ActiveItem()) item->SetOverrideRecord(GetColumnPeriod(column), record);
  }
  m_strPointFormula.clear();
  m_nPointGrid = m_nPickGrid = 0;
  // The column takes its partner grid's width, so the grids stay lined up.
  int width = 0;
  if (g == kGridOverride) {
    width = m_modelRows.ColumnWidth(column);
  } else if (g == kGridRows) {
    width = m_modelOverride.ColumnWidth(column);
  } else if (g == kGridYearOverYear && column <= m_modelHistory.ColumnCount()) {
    width = m_modelHistory.ColumnWidth(column);
  } else {
    return 0;
  }
  if (width == 0) {
    m_form.ShowGrids();
  } else {
    model.SetColumnWidth(column, width);
  }
  SyncColumnWidths();
  return 1;
}

bool COverrideView::CellTakesEdits(int grid, int row, int column) {
  if (grid != kGridOverride && grid != kGridRows) return false;
  if (row < 1 || column < 1 || row > Grid(grid).RowCount() || column > Grid(grid).ColumnCount()) return false;
  if (!CanEditActiveItem() || Grid(grid).IsReadOnly(row, column)) return false;
  // Quarter and year totals have no period of their own.
  const int period = GetCellPeriod(column, false);
  if (period < 1 || !CanOverridePeriod(period)) return false;
  if (grid == kGridOverride && IsCellRefused(grid, row, column)) return false;
  // The override rows take typed overrides where the quick adjustments and the spread write
  // them: a history period, or one inside the time fence, changes no forecast.
  if (IsOverrideRow(grid, row)) {
    const GridRange editable = GetEditableRange();
    if (column < editable.left || column > editable.right) return false;
  }
  return IsRowEditable(grid, row);
}

std::string COverrideView::CellEditText(int grid, int row, int column) {
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  if (!store.HasCell(StoreKey(grid), StoreKey(row), StoreKey(column)))
    return Grid(grid).ValueText(row, column);
  if (store.IsDeletePending(StoreKey(grid), StoreKey(row), StoreKey(column))) return {};
  return store.GetCellFormula(StoreKey(grid), StoreKey(row), StoreKey(column));
}

} // namespace vantrel::ui
