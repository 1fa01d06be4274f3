// The override view's keyboard filter and formula pointing: after a formula has been started
// in a cell, clicks on other cells preview a reference to them in red, operator keys and
// double-clicks insert references, Enter completes the formula (closing the parentheses
// left open) and Escape drops it. Also the grids' click, double-click, F2, F9 and zoom
// messages.
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/core/items/script_characters.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_store_key.h"
#include "app/ui/override/override_view.h"

namespace vantrel::ui {

namespace {

bool IsPointingGrid(int grid) { return grid >= kGridYearOverYear && grid <= kGridRows; }

} // namespace

// True means the key is used up here; false passes it on to the grid or the open editor. Enter in
// the comment box stores the comment yet returns false, so the box still receives the key.
bool COverrideView::FilterKey(const OverrideKey& key) {
  if (key.target == kKeyToComment) {
    if (key.virtualKey == kVkReturn) OnCommentEdited();
    return false;
  }
  if (!IsPointingGrid(key.target)) return false;
  UpdateFocusGrid();
  const bool pointing = !m_strPointFormula.empty();
  // In an open cell editor the keys are the editor's text until a picked cell's reference
  // shows there: then Enter and the operators take it into the formula as on the grid
  // (before it, they would name the pointed cell itself).
  const bool pointed = pointing && (!key.editorActive || PreviewShown());
  if (key.virtualKey == kVkReturn) return pointed && CompletePointing();
  if (key.virtualKey == kVkEscape) {
    // The redraw has to come before EndPointing, which zeroes the grid number it needs; it puts
    // the cell's own content back in place of the previewed formula. Escape is used up even when
    // nothing is being pointed at.
    if (pointing) RedrawCell(m_nPointGrid, m_nPointRow, m_nPointCol);
    EndPointing();
    return true;
  }
  if (pointed && !key.ctrl) {
    // A result of 0 means the key is no operator, and it falls through to the commands below, so
    // F2 or Delete still work while pointing.
    const char op = PointingOperatorOfKey(key.virtualKey, key.shift, GetListSeparatorChar());
    if (op != 0) return AppendPointingOperator(op);
  }
  // The grid keys that run the view's commands.
  const bool editor = key.editorActive;
  switch (key.virtualKey) {
    case kVkF2:
      // In the open editor F2 is the editor's: opening the formula again would drop the text.
      if (editor) return false;
      OnGridEditFormula();
      return true;
    case kVkF9:
      if (key.ctrl || !editor) return false;
      OnGridCalculateFormula();
      return true;
    case kVkDelete:
      if (editor) return false;
      if (key.shift) {
        OnCut();
      } else {
        OnGridDeleteCells();
      }
      return true;
    case kVkInsert:
      if (editor || (!key.shift && !key.ctrl)) return false;
      // Shift is tested first, so Shift+Insert pastes and Ctrl+Insert copies, and with both held
      // the paste wins.
      if (key.shift)
        PasteFromClipboard(true);
      else
        OnCopy();
      return true;
    default:
      break;
  }
  // With an editor open, Ctrl+C, X and V stay with the editor and act on its text, not on the
  // grid's cells.
  if (!key.ctrl || editor) return false;
  switch (key.virtualKey) {
    case kVkLetterC:
      OnCopy();
      return true;
    case kVkLetterX:
      OnCut();
      return true;
    case kVkLetterV:
      PasteFromClipboard(true);
      return true;
    default:
      return false;
  }
}

// Every value but kGridOverride gives the rows grid, including the 0 that EndPointing leaves, so
// the result means something only while a cell is being pointed from.
GridModel& COverrideView::PointedGrid() {
  return Grid(m_nPointGrid == kGridOverride ? kGridOverride : kGridRows);
}

// Callers build their reference text before this call: it moves the current cell to the pointed
// one, and a reference read afterwards from the same grid would name the formula's own cell.
void COverrideView::MakePointedCellCurrent() {
  GridModel& grid = PointedGrid();
  grid.ClearSelection();
  grid.AddSelection({m_nPointRow, m_nPointCol, m_nPointRow, m_nPointCol});
  grid.SetCurrentCell(std::make_pair(m_nPointRow, m_nPointCol));
}

// Storing comes first because BeginFormulaEdit refuses a cell the store does not hold and reads
// the editor's text back from the store. The pointing members must still be set here, so
// EndPointing may only follow.
void COverrideView::StorePointedFormula(const std::string& text, bool userEntered) {
  m_pDoc->OverrideEditing().Edits().SetCellFormula(StoreKey(m_nPointGrid), StoreKey(m_nPointRow),
                                                   StoreKey(m_nPointCol), GetColumnPeriod(m_nPointCol), text,
                                                   IsPeriodLocked(m_nPointCol), false, userEntered);
  RedrawCell(m_nPointGrid, m_nPointRow, m_nPointCol);
  BeginFormulaEdit(m_nPointRow, m_nPointCol, m_nPointGrid);
}

// Row and column keep their old values, which count for nothing once the grid is 0. The pointed
// cell is not redrawn, so a caller that drops a preview has to do that itself.
void COverrideView::EndPointing() {
  m_strPointFormula.clear();
  m_nPointGrid = 0;
  m_nPickGrid = 0;
}

// Without a current cell below the header the key is used up but pointing goes on. Otherwise a
// selection over several columns becomes a list: "=" with the baseline row selected one to three
// periods later gives "=BASE[1]+BASE[2]+BASE[3]", or the same joined by the list separator after a
// function.
bool COverrideView::CompletePointing() {
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4) return false;
  const auto current = Grid(m_nFocusGrid).CurrentCell();
  if (!current || current->first <= 0) return true;
  const char separator = FormulaEndsWithFunction() ? GetListSeparatorChar() : '+';
  // The grid of the last pick goes before the focus grid; the focus grid serves when nothing has
  // been picked yet.
  const int namedGrid = m_nPickGrid != 0 ? m_nPickGrid : m_nFocusGrid;
  const std::string text =
      CloseOpenParentheses(m_strPointFormula + GetSelectionReference(namedGrid, true, separator));
  MakePointedCellCurrent();
  StorePointedFormula(text, true);
  // Pointing ends here as after a double-click: the next formula edit starts its own.
  EndPointing();
  return true;
}

// Takes in the current cell only, not a wider selection, and leaves parentheses open because the
// formula goes on: "=" with the baseline cell of the same column and "+" becomes "=BASE+", to
// which the next pick adds its reference.
bool COverrideView::AppendPointingOperator(char character) {
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4) return false;
  const std::string text = m_strPointFormula + GetSelectionReference(m_nFocusGrid, false, '+') + character;
  MakePointedCellCurrent();
  StorePointedFormula(text, true);
  m_strPointFormula = text;
  return true;
}

// Grid 0 stands for the focus grid. Returns false, with no editor opened, when the store has no
// live entry for the cell or the cell is read-only.
bool COverrideView::BeginFormulaEdit(int row, int column, int grid) {
  if (row == 0 || column == 0) return false;
  if (grid != 0 && grid != kGridOverride && grid != kGridRows) return false;
  if (grid == 0 && (m_nFocusGrid < 1 || m_nFocusGrid > 4)) return false;
  if (m_bHistoryFocus) return false;
  const int g = grid == 0 ? m_nFocusGrid : grid;
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  if (!store.HasCell(StoreKey(g), StoreKey(row), StoreKey(column)) ||
      store.IsDeletePending(StoreKey(g), StoreKey(row), StoreKey(column)))
    return false;
  CGridWnd* window = GetGridWindow(g);
  if (window == nullptr || window->IsCellReadOnly(row, column)) return false;
  GridModel& model = window->Grid();
  // A cell may carry another control, such as the comment mark that FillOverrideRows sets, and is
  // switched to a text editor first.
  if (model.Style(row, column).control != CellControl::Edit) {
    CellStyle edit;
    edit.control = CellControl::Edit;
    model.ApplyStyle({row, column, row, column}, edit);
  }
  const std::string formula = store.GetCellFormula(StoreKey(g), StoreKey(row), StoreKey(column));
  m_form.OpenCellEditor(g, row, column, formula);
  // Only a fresh edit starts from the stored formula here. When StorePointedFormula reopens the
  // editor, the pointing in progress keeps its cell and text.
  if (m_nPointGrid == 0) {
    m_nPointGrid = g;
    m_nPointRow = row;
    m_nPointCol = column;
    m_nPickGrid = 0;
    m_strPointFormula = formula;
  }
  model.ClearSelection();
  model.AddSelection({row, column, row, column});
  model.SetCurrentCell(std::make_pair(row, column));
  return true;
}

// The controls and the comment follow each click, also when no formula is being built. The preview
// goes into the grid alone, while m_strPointFormula stays as typed, so a second pick replaces the
// first: "=BASE" turns into "=INHER", not "=BASEINHER".
void COverrideView::PickCell(int grid, int row, int column) {
  UpdateEditControls();
  ShowCellComment(grid, row, column);
  if (m_strPointFormula.empty()) return;
  // A click on the pointed cell itself adds nothing, which keeps a formula from being given a
  // reference to its own cell.
  if (grid == m_nPointGrid && row == m_nPointRow && column == m_nPointCol) return;
  GridModel& pointed = PointedGrid();
  const GridModel::LockReleased unlocked(pointed);
  pointed.SetValue(m_nPointRow, m_nPointCol, m_strPointFormula + GetCellReference(grid, row, column));
  CellStyle preview;
  preview.textColour = override_colours::kPreviewText;
  pointed.ApplyStyle({m_nPointRow, m_nPointCol, m_nPointRow, m_nPointCol}, preview);
  // PreviewShown rebuilds the expected text from these three values, so they must name the same
  // cell as the reference just written.
  m_nPickGrid = grid;
  m_nPickRow = row;
  m_nPickCol = column;
}

// Counted from the pointed cell, later columns being positive: from period 10 to period 13 is 3.
// It is also 0 when either column has no period.
int COverrideView::PeriodDistance(int column) const {
  if (column == m_nPointCol) return 0;
  const int from = GetColumnPeriod(m_nPointCol);
  const int to = GetColumnPeriod(column);
  if (from <= 0 || to <= 0) return 0;
  return to - from;
}

std::string COverrideView::GetCellReference(int grid, int row, int column) {
  char text[64];
  if (grid == kGridYearOverYear) {
    // The override-grid column the year-over-year column stands under.
    int counterpart = column + GetFirstForecastColumn() - 1;
    for (const auto& [overrideColumn, yoyColumn] : m_columns.columnLinks)
      if (yoyColumn == column) {
        counterpart = overrideColumn;
        break;
      }
    // The last row lies one year back and each row above it one year more. With 12 periods a year
    // and 3 rows, row 2 in the pointed column gives 24, "HIST[-24]"; a column two periods later
    // gives 22.
    const int k = (m_modelHistory.RowCount() - row + 1) * m_nPeriodsPerYear - PeriodDistance(counterpart);
    std::snprintf(text, sizeof text, "%s[-%d]", "HIST", k);
    return text;
  }
  std::string reference;
  if (grid == kGridOverride) {
    const int n = GetFixedOverrideRowCount(m_pDoc->Options());
    if (row == 0) return {};
    if (row == n + 5)
      reference = "HISTFC";
    else if (row == 2)
      reference = "BASE";
    else if (row == 3)
      reference = "INHER";
  }
  if (reference.empty())
    reference = m_pDoc->OverrideEditing().Edits().GetRowReference(StoreKey(grid), StoreKey(row));
  // An empty result means the row has no name to refer to; callers then add nothing to the
  // formula.
  if (reference.empty()) return {};
  // The same column takes no suffix: "BASE" is this period, "BASE[2]" two periods later and
  // "BASE[-1]" the one before.
  if (const int d = PeriodDistance(column); d != 0) {
    std::snprintf(text, sizeof text, "[%d]", d);
    reference += text;
  }
  return reference;
}

// A list covers the top row of the selection only. Columns without a period or a name are skipped,
// and the separator is written only between references found, so a skipped column leaves no
// doubled one.
std::string COverrideView::GetSelectionReference(int grid, bool multiple, char separator) {
  if (grid < 1 || grid > 4) return {};
  GridRange range;
  const bool selected = GetSelectedRange(range);
  if (selected && multiple && range.right > range.left) {
    std::string references;
    for (int column = range.left; column <= range.right; ++column) {
      const int period = grid == kGridYearOverYear ? GetCellPeriod(column, true) : GetColumnPeriod(column);
      if (period <= 0) continue;
      const std::string reference = GetCellReference(grid, range.top, column);
      if (reference.empty()) continue;
      if (!references.empty()) references += separator;
      references += reference;
    }
    return references;
  }
  const auto current = Grid(grid).CurrentCell();
  if (!current) return {};
  return GetCellReference(grid, current->first, current->second);
}

int COverrideView::OnGridCellClicked(int row, int column) {
  UpdateFocusGrid();
  UpdateEditControls();
  GridRange range;
  // A selection over several columns is left untouched, because Enter or an operator turns it into
  // a list of references later.
  if (GetSelectedRange(range) && range.right <= range.left) {
    if (row != 0 && column != 0) Grid(m_nFocusGrid).SetCurrentCell(std::make_pair(row, column));
    ShowCellFormulaStatus(row, column);
    ShowCellComment(m_nFocusGrid, row, column);
    if (row > 0) PickCell(m_nFocusGrid, row, column);
  }
  OnGridScrolled();
  return 1;
}

int COverrideView::OnGridEditFormula() {
  UpdateFocusGrid();
  GridRange range;
  if (GetSelectedRange(range) && range.right <= range.left) BeginFormulaEdit(range.top, range.left, 0);
  OnGridScrolled();
  return 1;
}

// Without a formula in progress this acts as F2. Otherwise it completes the formula with the one
// clicked cell, and only where the text so far ends with an operator.
int COverrideView::OnGridCellDoubleClicked(int, int) {
  UpdateFocusGrid();
  if (m_strPointFormula.empty()) return OnGridEditFormula();
  if (!FormulaEndsWithOperator()) return 1;
  const std::string text = m_strPointFormula + GetSelectionReference(m_nFocusGrid, false, '+');
  MakePointedCellCurrent();
  StorePointedFormula(text, m_nPointGrid == kGridOverride && m_nPointRow == 5);
  EndPointing();
  return 1;
}

// Unlike AppendPointingOperator it takes a selection over several columns: "=" with two baseline
// columns and "-" gives "=BASE[1]+BASE[2]-".
int COverrideView::OnGridOperatorChar(char character) {
  if (m_strPointFormula.empty()) return 1;
  const char separator = FormulaEndsWithFunction() ? GetListSeparatorChar() : '+';
  std::string text = m_strPointFormula + GetSelectionReference(m_nFocusGrid, true, separator);
  MakePointedCellCurrent();
  text += character;
  StorePointedFormula(text, m_nPointGrid == kGridOverride && m_nPointRow == 5);
  m_strPointFormula = text;
  return 1;
}

int COverrideView::OnGridCalculateFormula() {
  const auto current = m_modelOverride.CurrentCell();
  if (!current || m_nFocusGrid < 1 || m_nFocusGrid > 4) return 1;
  const auto [row, column] = *current;
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const std::uint32_t g = StoreKey(m_nFocusGrid);
  const std::uint32_t r = StoreKey(row);
  const std::uint32_t c = StoreKey(column);
  const std::string formula = store.GetCellFormula(g, r, c);
  if (formula.empty()) return 1;
  const int period = GetColumnPeriod(column);
  const bool locked = IsPeriodLocked(column);
  // The store holds the calculated value only while BeginFormulaEdit reads it. The editor then
  // shows the number, and the formula goes back into the store below, so it is not lost if the
  // edit is dropped.
  store.SetCellFormula(g, r, c, period, "=" + OverrideEditStore::GetCellText(store.GetCellMap(g), r, c),
                       locked, false, true);
  SetPendingEdits(true);
  BeginFormulaEdit(row, column, m_nFocusGrid);
  store.SetCellFormula(g, r, c, period, formula, locked, false, true);
  return 1;
}

// The three grids whose columns line up are zoomed together; the changelog keeps its own zoom.
int COverrideView::OnGridZoom(int percent) {
  for (const int grid : {kGridOverride, kGridYearOverYear, kGridRows}) Grid(grid).SetZoom(percent);
  m_form.ShowGrids();
  return 1;
}

} // namespace vantrel::ui
