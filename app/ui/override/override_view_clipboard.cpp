// The override view's copy, cut and paste of cells. A copy or cut remembers which cells it
// took, so a paste inside the view carries their formulas, comments and locks through the
// override store; the clipboard gets the cells' shown texts as a spreadsheet would, and text
// another program put there is pasted into the grid and taken over like typed cells.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/formulas/formula_text.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_clipboard_text.h"
#include "app/ui/override/override_store_key.h"
#include "app/ui/override/override_view.h"

namespace vantrel::ui {

namespace {

// Both ends are inclusive, so columns 3 to 5 and 5 to 8 meet in one shared column. An invalid
// range meets nothing.
bool Intersects(const GridRange& a, const GridRange& b) {
  return a.IsValid() && b.IsValid() && a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
         b.top <= a.bottom;
}

// Whether the item takes overrides at all: it can be forecast and has history or an
// adjusted forecast to override.
bool TakesOverrides(const CItem& item) {
  if (!IsForecastable(item.bDefined, item.line.nKind, item.nExclusion)) return false;
  // An item without history still qualifies when its adjusted series has a value at the first
  // forecast period.
  return item.GetFitLength() > 0 || item.HasSeriesValue(kSeriesAdjusted, item.GetFirstForecastPeriod());
}

} // namespace

void COverrideView::Beep() { m_pDoc->Services().frame->PlayAsteriskSound(); }

// Hidden rows and columns are left out and the range is clipped to the grid, so the text can hold
// fewer cells than the selection. It takes the displayed texts, while PasteCells reads the store.
std::string COverrideView::SelectionClipboardText(int grid) {
  GridRange range;
  if (!GetSelectedRange(range)) return {};
  const GridModel& model = Grid(grid);
  ClipboardCells rows;
  for (int row = range.top; row <= std::min(range.bottom, model.RowCount()); ++row) {
    if (model.IsRowHidden(row)) continue;
    std::vector<std::string>& cells = rows.emplace_back();
    for (int column = range.left; column <= std::min(range.right, model.ColumnCount()); ++column)
      if (!model.IsColumnHidden(column)) cells.push_back(model.DisplayText(row, column));
  }
  return MakeClipboardText(rows);
}

bool COverrideView::OnUpdateCopy() {
  UpdateFocusGrid();
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4) return false;
  const GridModel& model = Grid(m_nFocusGrid);
  const auto current = model.CurrentCell();
  if (!current) return false;
  // In the label column, copying is allowed only when the first selected range is a single row,
  // since OnCopy can turn one label into a reference.
  if (current->second != 0) return true;
  GridRange first;
  return GetGridWindow(m_nFocusGrid)->GetFirstSelectedRange(first) && first.top == first.bottom;
}

// The command table uses this rule for paste, paste value and delete as well as cut, so a change
// here affects all four.
bool COverrideView::OnUpdateCut() {
  UpdateFocusGrid();
  if (IsOverrideBlocked()) return false;
  if (m_nFocusGrid == kGridOverride && m_pDoc->Options().OverrideMode83 != 0) return false;
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4 || m_bHistoryFocus) return false;
  const auto current = Grid(m_nFocusGrid).CurrentCell();
  const CItem* item = ActiveItem();
  if (!current || item == nullptr || !TakesOverrides(*item)) return false;
  if (current->second < 1 || current->second > GetLastForecastColumn()) return false;
  return IsRowEditable(m_nFocusGrid, current->first);
}

// Records the range, grid, text and editable flag that PasteFromClipboard later reads. The flag is
// cleared first, so any early return leaves a later paste to go by text alone.
void COverrideView::OnCopy() {
  m_bClipEditable = false;
  UpdateFocusGrid();
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4) return;
  GridRange range;
  GetSelectedRange(range);
  m_clipRange = range;
  m_nClipGrid = m_nFocusGrid;
  const GridModel& model = Grid(m_nFocusGrid);
  GridRange first;
  // The selection must be exactly one range, one row high and starting at the label column.
  const bool wholeRow = GetGridWindow(m_nFocusGrid)->GetFirstSelectedRange(first) &&
                        model.Selection().size() == 1 && first.left == 0 && first.top == first.bottom;
  const auto current = model.CurrentCell();
  if (wholeRow || (current && current->second == 0 && model.Selection().empty())) {
    // One whole row through its header: its label as a reference a formula can use.
    const int row = wholeRow ? first.top : current->first;
    const std::string label = model.ValueText(row, 0);
    // Row 0 gives its label unchanged, other rows a formula reference. The editable flag is still
    // false here, so the label is pasted as text.
    m_clipText = row == 0 ? label : MakeFormulaReference(label, false);
    m_form.WriteClipboardText(m_clipText);
    m_bClipFromCut = false;
    return;
  }
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  // Only the range's last row is tested. With n = 6, a range ending at row 9 qualifies at once,
  // while one ending at row 10 depends on IsRowEditable.
  m_bClipEditable = !m_bHistoryFocus && (range.bottom < n + 4 || IsRowEditable(m_nFocusGrid, range.bottom));
  m_clipText = SelectionClipboardText(m_nFocusGrid);
  m_form.WriteClipboardText(m_clipText);
  m_bClipFromCut = false;
  NotifyValueChanged();
}

// Decides whether a cut may be pasted through the store with its formulas. The rows grid is
// settled first, whatever the mode. On false, a paste goes by text and the source cells get no
// pending deletion, since only the store route sets it.
bool COverrideView::CutKeepsEditable(int grid, const GridRange& range) {
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  if (grid == kGridRows) return range.top != 0 && !Grid(grid).IsReadOnly(range.top, range.left);
  if (rowStore) return grid == kGridOverride && range.top == 5;
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  if (range.bottom < n + 4) return true;
  const CItem* item = ActiveItem();
  const bool activeEndItem = item != nullptr && item->bDefined && item->line.nKind == kLineItem;
  return IsCalculatedRow(*m_pDoc, grid, range.bottom) && activeEndItem;
}

// With the focus in the history, the text reaches the clipboard but no cell is cleared, and the
// flag cleared at the start keeps the store route closed.
void COverrideView::OnCut() {
  m_bClipEditable = false;
  UpdateFocusGrid();
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4) return;
  GridRange range;
  GetSelectedRange(range);
  // Must be taken before the cells are cleared below, or the clipboard would get blanks.
  m_clipText = SelectionClipboardText(m_nFocusGrid);
  m_form.WriteClipboardText(m_clipText);
  if (m_bHistoryFocus) return;
  m_nClipGrid = m_nFocusGrid;
  m_clipRange = range;
  m_bClipEditable = CutKeepsEditable(m_nFocusGrid, range);
  // The cut cells show empty until the paste takes them away from the store.
  GridModel& model = Grid(m_nFocusGrid);
  // Only the grid model is cleared. PasteCells reads formulas, comments and locks from the store,
  // so they have to survive there until the paste.
  for (int column = range.left; column <= range.right; ++column) model.ClearValue(range.top, column);
  m_bClipFromCut = true;
  NotifyValueChanged();
}

// Writes the texts from the target's left column up to the last forecast column, past the
// selection if the text is longer, and returns how many the grid accepted. A skipped total uses up
// no text: with a total at column 4, "5" and "7" pasted at column 3 land in columns 3 and 5.
int COverrideView::PasteTextIntoGrid(int grid, const GridRange& target, const std::string& text) {
  // The target is one row: only the text's first row is read, however many it has.
  const ClipboardCells rows = ParseClipboardText(text, 1);
  if (rows.empty()) return 0;
  GridModel& model = Grid(grid);
  const int last = std::min(GetLastForecastColumn(), model.ColumnCount());
  int written = 0;
  std::size_t index = 0;
  // Starts as an empty range, right before left, so StorePastedCells visits no column if the loop
  // below writes none.
  m_lastPasteRange = {target.top, target.left, target.top, target.left - 1};
  for (int column = target.left; column <= last && index < rows.front().size(); ++column) {
    if (GetColumnPeriod(column) <= 0) continue; // totals take no pasted cell
    if (model.SetValue(target.top, column, rows.front()[index++])) ++written;
    m_lastPasteRange.right = column;
  }
  return written;
}

namespace {

std::size_t CommonPrefixLength(const std::string& a, const std::string& b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

} // namespace

// Second half of a text paste: compares the grid's texts in m_lastPasteRange with the store's and
// writes only those that differ. It relies on PasteTextIntoGrid having just set that range, and
// returns the number of cells stored.
int COverrideView::StorePastedCells() {
  const int g = m_nFocusGrid;
  const GridRange& range = m_lastPasteRange;
  if (g < 1 || g > 4 || range.top < 1 || Grid(g).RowCount() < range.top) return 0;
  // Only the pasted cells: the other cells of the rows show formatted numbers that would read
  // back as other values.
  if (!IsRowEditable(g, range.top)) return 0;
  const GridModel& grid = Grid(g);
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  int count = 0;
  for (int column = range.left; column <= std::min(range.right, GetLastForecastColumn()); ++column) {
    const int period = GetColumnPeriod(column);
    if (period <= 0) continue;
    std::string t = grid.ValueText(range.top, column);
    const std::string s =
        OverrideEditStore::GetCellText(store.GetCellMap(StoreKey(g)), StoreKey(range.top), StoreKey(column));
    // Ten equal leading characters count as the same value, so 1234.567891 against 1234.567894 is
    // no edit.
    if (t == s || CommonPrefixLength(t, s) >= 10) continue;
    const double a = ReadLeadingNumber(t, '.');
    const double b = ReadLeadingNumber(s, '.');
    // Nearly equal numbers are no edit either, such as 10.0000001 against 10. Two zeros are
    // exempt, because texts that both read as 0 can still differ and must be stored.
    if (!(a == 0 && b == 0) && std::abs(a - b) < 0.000001) continue;
    // The comparison is repeated after the decimal character changes: with a comma, 1234.567891
    // becomes 1234,567891 and may only now match the store's text.
    if (m_chDecimal != '.' && t.find('.') != std::string::npos) {
      std::ranges::replace(t, '.', m_chDecimal);
      if (CommonPrefixLength(t, s) >= 10) continue;
    }
    SetCellFormulaAndStamp(g, range.top, column, period, t, false, true);
    ++count;
  }
  return count;
}

// Copies cells from store to store. The source is read completely before anything is written, so
// overlapping source and target ranges do not disturb each other. The three lists share one index,
// hence each source cell must add to all of them.
void COverrideView::PasteCells(const GridRange& source, int sourceGrid, const GridRange& target,
                               bool withFormulas) {
  if (m_nFocusGrid != kGridOverride && m_nFocusGrid != kGridRows) return;
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  std::vector<std::string> texts;
  std::vector<std::string> comments;
  std::vector<bool> locks;
  for (int row = source.top; row <= source.bottom; ++row)
    for (int column = source.left; column <= source.right; ++column) {
      // Total columns hold sums, not cells of their own: they are neither copied nor written.
      if (GetColumnPeriod(column) <= 0) continue;
      const std::uint32_t g = StoreKey(sourceGrid);
      const std::uint32_t r = StoreKey(row);
      const std::uint32_t c = StoreKey(column);
      const OverrideEditStore::OverrideCell& cell = store.GetCellOrDefault(g, r, c);
      // A cell waiting for deletion is copied as empty text, though its comment and lock are still
      // taken from the store.
      if (cell.deletePending)
        texts.emplace_back();
      else
        texts.push_back(withFormulas ? store.GetCellFormula(g, r, c)
                                     : OverrideEditStore::GetCellText(store.GetCellMap(g), r, c));
      comments.push_back(store.GetComment(g, r, c));
      locks.push_back(cell.locked);
    }
  if (texts.empty()) return;
  OverrideEditStore& cells = m_pDoc->OverrideEditing().Edits();
  GridModel& model = Grid(m_nFocusGrid);
  const GridModel::LockReleased unlocked(model);
  // A source one column wide repeats its first cell over the whole target; a wider one is laid out
  // cell by cell.
  const bool wide = source.right > source.left;
  const int last = GetLastForecastColumn();
  for (int row = target.top; row <= target.bottom; ++row) {
    std::size_t j = 0;
    // Runs past the selection so that one selected cell can receive a wide copy. Columns 2 to 4
    // pasted at column 5 fill 5, 6 and 7, and at column 8 j is 3 and the loop stops, given no
    // totals between.
    for (int column = target.left; column <= std::max(target.right, last); ++column) {
      if (j >= texts.size() && column > target.right) break;
      if (GetColumnPeriod(column) <= 0) continue;
      const std::size_t k = wide ? j : 0;
      // Counted before the editable check, so a cell that cannot be written uses up its text and
      // the later ones stay aligned.
      ++j;
      if (column == 0 || column > last || !IsRowEditable(m_nFocusGrid, row)) continue;
      // A wide copy does not repeat: target cells beyond its end keep their contents.
      if (wide && k >= texts.size()) continue;
      const std::uint32_t g = StoreKey(m_nFocusGrid);
      const std::uint32_t r = StoreKey(row);
      const std::uint32_t c = StoreKey(column);
      // A deletion left pending would make the pasted cell read as empty in the next copy.
      cells.SetDeletePending(g, r, c, false);
      SetCellFormulaAndStamp(m_nFocusGrid, row, column, GetColumnPeriod(column), texts[k], false, true);
      cells.SetCellComment(g, r, c, comments[k], false);
      // Looked up after the formula and comment are written, as a cell new to the store may not
      // exist before that.
      if (OverrideEditStore::OverrideCell* cell = cells.FindCell(g, r, c)) {
        cell->locked = locks[k];
        if (m_nFocusGrid == kGridOverride) cell->userEntered = true;
        cell->touched = true;
      }
      RedrawCell(m_nFocusGrid, row, column);
    }
  }
}

// Checks the target first, then takes one of two routes: the view's remembered cells through
// PasteCells, or plain text through the grid. Most refusals return at once; the one for a
// discontinued item only skips the paste and still runs the refresh at the end.
void COverrideView::PasteFromClipboard(bool withFormulas) {
  UpdateFocusGrid();
  const CItem* item = ActiveItem();
  if (item == nullptr || !TakesOverrides(*item) || m_bHistoryFocus) return;
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4) return;
  const int g = m_nFocusGrid;
  GridRange target;
  GetSelectedRange(target);
  if (HasTimeFence() && Intersects(target, GetTimeFenceRange())) {
    Beep();
    return;
  }
  bool paste = true;
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  if (tree != nullptr && tree->IsDiscontinued(m_pDoc->GetActiveIndex(), false)) {
    GridRange reach = target;
    // A paste can run past the selection, so the check covers the copy's width too: three copied
    // columns pasted at column 5 reach column 7.
    reach.right += m_clipRange.right - m_clipRange.left;
    if (Intersects(reach, GetDiscontinuedRange())) {
      Beep();
      paste = false;
    }
  }
  if (paste) {
    if (item->bDefined && item->line.nKind == kLineGroup && !IsRowEditable(g, target.top)) {
      Beep();
      return;
    }
    // A target of several rows is not pasted into; the view is only refreshed. Both routes below
    // therefore get a target of one row.
    if (target.bottom > target.top) {
      RefreshView();
      return;
    }
    if (g == kGridOverride && target.top == 5) {
      // One locked period in the selection refuses the whole paste, so no part of it is written.
      for (int column = target.left; column <= target.right; ++column)
        if (IsPeriodLocked(column)) {
          Beep();
          m_form.ShowGrids();
          return;
        }
    }
    std::string text;
    if (Grid(g).CurrentCell() && m_form.ReadClipboardText(text)) {
      // The view's own cells apply while the clipboard still holds what their copy put there.
      const bool ownCells = m_bClipEditable && text == m_clipText && IsRowEditable(g, target.top);
      if (ownCells) {
        m_lastPasteRange = target;
        PasteCells(m_clipRange, m_nClipGrid, target, withFormulas);
        // The source is removed only now, because PasteCells has just read it from the store.
        if (m_bClipFromCut) {
          OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
          GridModel& source = Grid(m_nClipGrid);
          const GridModel::LockReleased unlocked(source);
          for (int column = m_clipRange.left; column <= m_clipRange.right; ++column) {
            // A move within one row must not delete what was just pasted: columns 3 to 5 moved to
            // 4 fill 4 to 6, so only column 3 is removed.
            if (m_clipRange.top == target.top && m_nClipGrid == g && column >= target.left &&
                column <= target.left + (m_clipRange.right - m_clipRange.left))
              continue;
            const std::uint32_t cg = StoreKey(m_nClipGrid);
            const std::uint32_t r = StoreKey(m_clipRange.top);
            const std::uint32_t c = StoreKey(column);
            source.ClearValue(m_clipRange.top, column);
            // The cell is marked rather than erased, and the view is then set to await a commit.
            store.SetDeletePending(cg, r, c, true);
            store.SetCellComment(cg, r, c, "", false);
          }
          SetAwaitingCommit(true);
        }
      } else {
        // The order matters: the first call fills the grid and records the range, the second reads
        // both to update the store.
        PasteTextIntoGrid(g, target, text);
        StorePastedCells();
      }
    }
  }
  ApplyReadOnlyRules();
  RecalculateCells();
  m_form.ShowGrids();
  ShowSelectionTotal();
  if (m_pDoc->OverrideEditing().Edits().HasUnsavedEdits()) SetPendingEdits(true);
  NotifyValueChanged();
  // A cut removes its source once; with the flag cleared, a further paste skips that step.
  m_bClipFromCut = false;
}

} // namespace vantrel::ui
