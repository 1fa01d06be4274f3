// The override view's cell edits: every change the planner makes to a cell of the override
// store goes through SetCellFormulaAndStamp, which stores the formula with the user and the
// time and, in row-store mode, keeps the item's record of the period in step. Built on it:
// taking an edited grid cell over into the store, and the total of the selection shown in
// the form's total box.
#include <cstdint>
#include <set>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_store_key.h"
#include "app/ui/override/override_view.h"
#include "platform/system/user_account.h"

namespace vantrel::ui {

namespace {

// The value of OverrideRecord::nState that marks a record as waiting for deletion.
constexpr int kDeletePendingState = 3;
constexpr int kHintValueChanged = 2;

// The grid's text as the store takes it: no line breaks or tabs, trimmed, "=" in front.
std::string NormaliseEditedText(std::string text) {
  // The "=" is added after trimming, so that " =5" is recognised as a formula and does not become
  // "= =5". "12" becomes "=12", and an empty text stays empty, which the callers treat as a
  // deletion.
  std::erase(text, '\t');
  app::RemoveLineBreaksAndTrim(text);
  if (!text.empty() && text.front() != '=') text.insert(text.begin(), '=');
  return text;
}

} // namespace

// Empty text asks for a deletion and any other text becomes the cell's formula. Just this one cell
// is redrawn: whoever calls this has to run RecalculateCells for the cells that depend on it.
void COverrideView::SetCellFormulaAndStamp(int grid, int row, int column, int period, const std::string& text,
                                           bool saved, bool userEntered) {
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const std::uint32_t g = StoreKey(grid);
  const std::uint32_t r = StoreKey(row);
  const std::uint32_t c = StoreKey(column);
  const bool keepsRecord = m_pDoc->Options().OverrideMode83 != 0 && grid == kGridOverride;
  // This also creates the cell if it does not exist yet. The lock is remembered here because it is
  // handed to SetCellFormula and set on the cell again afterwards, so an edit never changes it.
  const bool locked = store.GetOrCreateCell(g, r, c).locked;
  OverrideRecord before;
  // The earlier record has to be built before the deletion mark is cleared below, as the pending
  // state it may carry is passed on to the new record.
  if (keepsRecord) store.BuildOverrideRecord(before, r, c);
  store.SetDeletePending(g, r, c, false);
  if (!text.empty()) {
    store.SetCellFormula(g, r, c, period, text, locked, saved, userEntered);
    if (OverrideEditStore::OverrideCell* cell = store.FindCell(g, r, c)) {
      cell->locked = locked;
      cell->user = platform::GetCurrentUserName();
      // The stamp is kept in UTC; SetCellTooltip converts it to local time for display.
      cell->stamp = app::GetCurrentUtcOleDateTime();
    }
  } else if (!store.HasComment(g, r, c)) {
    // A commented cell keeps its formula; any other emptied cell goes at the next commit.
    store.SetDeletePending(g, r, c, true);
  }
  if (keepsRecord) {
    OverrideRecord now;
    store.BuildOverrideRecord(now, r, c);
    if (before.nState == kDeletePendingState) now.nState = kDeletePendingState;
    // A record without a value is not handed to the item, which then keeps the one it had.
    if (now.dValue != kMissingValue)
      if (CItem* item = ActiveItem()) item->SetOverrideRecord(period, now);
  }
  RedrawCell(grid, row, column);
}

void COverrideView::SetCellFormulaFromNumber(int grid, int row, int column, int period, double value,
                                             bool saved, bool userEntered) {
  // Up to 12 decimals keep a spread share or a converted value close to its exact result; 220 is
  // stored as "=220".
  SetCellFormulaAndStamp(grid, row, column, period, "=" + FormatNumberCompact(value, 12), saved, userEntered);
}

// The tests apply to the override grid alone. With two fixed rows the forecast row is 2 + 5 = 7:
// rows beyond it are refused, and row 7 itself accepts edits only in row-store mode.
bool COverrideView::IsCellRefused(int grid, int row, int column) const {
  if (grid != kGridOverride) return false;
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  const int forecastRow = GetFixedOverrideRowCount(m_pDoc->Options()) + 5;
  if (row <= 0 || column <= 0 || row > forecastRow) return true;
  if (row == forecastRow && !rowStore) return true;
  if (rowStore && IsPeriodLocked(column)) return true;
  return !CanOverridePeriod(GetColumnPeriod(column));
}

// Returns true only if the grid's text was written to the store. The window already shows the new
// text by then, so a cell that is left as it was is redrawn from the store.
bool COverrideView::StoreEditedCell(int grid, int row, int column) {
  if (IsCellRefused(grid, row, column)) return false;
  CGridWnd* window = GetGridWindow(grid);
  if (window == nullptr) return false;
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const std::uint32_t g = StoreKey(grid);
  const std::uint32_t r = StoreKey(row);
  const std::uint32_t c = StoreKey(column);
  const bool exists = store.HasCell(g, r, c);
  const std::string oldText =
      exists ? OverrideEditStore::GetCellText(store.GetCellMap(g), r, c) : std::string();
  const std::string oldFormula = exists ? store.GetCellFormula(g, r, c) : std::string();
  const std::string newText = NormaliseEditedText(window->GetLocalizedCellText(row, column));
  if (oldText.empty() && newText.empty()) return false;
  // The typed text may match either the stored text or the formula. This spares a saved cell a new
  // user and time stamp when nothing changed; an unsaved cell is written again.
  const bool unchanged = newText == oldText || newText == oldFormula;
  // A saved cell typed over with what it holds stays as it is.
  if ((exists && unchanged && !store.IsCellUnsaved(g, r, c)) || (!exists && newText.empty())) {
    RedrawCell(grid, row, column);
    return false;
  }
  // Formulas of calculated rows are shared beyond this view's store, so both exports are marked as
  // due.
  if (IsCalculatedRow(*m_pDoc, grid, row)) {
    m_pDoc->Database().Exports().SetPending(PendingExport::ExternalTypes);
    m_pDoc->Database().Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  }
  SetCellFormulaAndStamp(grid, row, column, GetColumnPeriod(column), newText, false, true);
  ShowSelectionTotal();
  SetPendingEdits(true);
  NotifySelectedPeriods();
  return true;
}

// Sums the top row of the selection and skips columns without a period, so a total column is not
// added to its own parts. Without a selection the result is 0.
double COverrideView::GetSelectionTotal(bool insideTimeFence) {
  GridRange selection;
  if (!GetSelectedRange(selection)) return 0.0;
  const CGridWnd& window = *GetGridWindow(m_nFocusGrid);
  const GridModel& grid = window.Grid();
  const GridRange fence = GetTimeFenceRange();
  double total = 0.0;
  for (int i = selection.left; i <= selection.right; ++i) {
    if (GetCellPeriod(i, m_bHistoryFocus) <= 0) continue;
    // The fence narrows the sum only on request; OnSpreadTotal needs both figures to tell the
    // fenced part from the whole.
    if (insideTimeFence && (i < fence.left || i > fence.right)) continue;
    if (selection.top > grid.RowCount() || i > grid.ColumnCount()) continue;
    double value = 0.0;
    if (!grid.ValueText(selection.top, i).empty() && window.GetCellDouble(selection.top, i, value))
      total += value;
  }
  return total;
}

void COverrideView::ShowSelectionTotal() {
  m_dSelectionTotal = GetSelectionTotal(false);
  ShowNumber(kIdcTotalEdit, m_dSelectionTotal);
}

void COverrideView::NotifyValueChanged() {
  if (m_pDoc->OverrideEditing().Edits().GetCellMap(kGridOverride).empty()) return;
  std::set<int> others = m_pDoc->GetVisibleViewKinds();
  // This view is taken out of the list because it has already drawn its own change.
  others.erase(kOverrideViewKind);
  m_pDoc->UpdateViews(others, kHintValueChanged);
}

// In row-store mode nothing in the override grid can be deleted this way; otherwise its forecast
// row and row 3 are excluded, and so is everything while the history has the focus.
bool COverrideView::CanDeleteInRow(int grid, int row) const {
  const _inivalex& options = m_pDoc->Options();
  if (options.OverrideMode83 != 0) {
    if (grid == kGridOverride) return false;
  } else {
    if (m_bHistoryFocus) return false;
    // The inherited overrides (row 3) are deleted only in diagnostic runs, which this
    // program does not have.
    const int forecastRow = GetFixedOverrideRowCount(options) + 5;
    if (grid == kGridOverride && (row == forecastRow || row == 3)) return false;
  }
  const CItem* item = ActiveItem();
  if (item == nullptr) return false;
  if (item->bDefined && item->line.nKind == kLineGroup && IsCalculatedRow(*m_pDoc, grid, row)) {
    const ExtType* type = FindRowType(*m_pDoc, kGridRows, row);
    const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
    const int level = tree != nullptr ? tree->GetLevel(m_pDoc->GetActiveIndex()) : -1;
    // On a group item, a calculated row can be cleared only at the hierarchy level it is defined
    // for. A HierLevel of -1 fits every level.
    if (type == nullptr || (type->HierLevel != -1 && type->HierLevel != level)) return false;
  }
  return IsItemOverridable();
}

void COverrideView::DeleteSelectedCells(const GridRange& range) {
  if (range.top != range.bottom) return;
  UpdateFocusGrid();
  const int grid = m_nFocusGrid;
  CGridWnd* window = GetGridWindow(grid);
  if (window == nullptr || !CanDeleteInRow(grid, range.top)) return;
  if (!m_bAdjusting) {
    OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
    const bool fenced = HasTimeFence();
    const int fenceRight = fenced ? GetTimeFenceRange().right : 0;
    const int row = range.top;
    for (int column = range.left; column <= range.right; ++column) {
      if (window->Grid().Style(row, column).readOnly.value_or(false)) continue;
      // Every column up to the fence's right end is left alone, including those before the fence
      // begins.
      if (fenced && column <= fenceRight) continue;
      {
        // The inner block ends the guard's life right after the cell is blanked. StoreEditedCell
        // then reads that empty text from the window, which is why the window is changed before
        // the store.
        const GridModel::LockReleased unlocked(window->Grid());
        window->SetCellValue(row, column, "");
      }
      // The cell is created first, so that a position without an entry has something to carry the
      // deletion mark.
      store.GetOrCreateCell(StoreKey(grid), StoreKey(row), StoreKey(column));
      store.SetDeletePending(StoreKey(grid), StoreKey(row), StoreKey(column), true);
      SetPendingEdits(true);
      StoreEditedCell(grid, row, column);
    }
    RecalculateCells();
    NotifyValueChanged();
    NotifySelectedPeriods();
  }
  m_form.ShowGrids();
}

} // namespace vantrel::ui
