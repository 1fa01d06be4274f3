/*
 * Turns keys, clicks, scrolling and edits into notifications that go out through the model's
 * notifier, and offers cell helpers that work straight on the same GridModel. What a hook returns
 * steers the display's own handling, and the meaning of true differs from hook to hook. The
 * reading helpers take cell text as written with a point and swap in decimalChar on the way out.
 * Selection and current cell are read from the model at each call, so nothing here has to be kept
 * in step with it.
 */
#include "app/ui/grid/grid_wnd.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vantrel::ui {
namespace {

// Strips blanks and tabs only. The early return is needed because substr would throw on npos for
// text made of blanks alone.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsArrow(GridKey key) {
  return key == GridKey::Up || key == GridKey::Down || key == GridKey::Left || key == GridKey::Right;
}

} // namespace

// Rebuilds the number in the form from_chars expects, then converts that. With ',' as decimalChar,
// " +12,5e3x" becomes "12.5e3" and gives 12500.
double ReadLeadingNumber(const std::string& text, char decimalChar) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  std::string plain;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    // from_chars refuses a leading plus, so only a minus is copied.
    if (text[at] == '-') plain += '-';
    ++at;
  }
  bool digits = false, point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      plain += c;
      digits = true;
    } else if (c == decimalChar && !point) {
      // from_chars knows only the point, whatever the user's character is. A second decimal
      // character ends the number, so "1.2.3" reads as 1.2.
      plain += '.';
      point = true;
    } else {
      break;
    }
  }
  // A lone sign or decimal character counts as no number.
  if (!digits) return 0.0;
  // An exponent counts only when digits follow it.
  if (at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    std::string tail = "e";
    if (text[exponent] == '+' || text[exponent] == '-') tail += text[exponent++];
    const std::size_t start = exponent;
    while (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent])) != 0)
      tail += text[exponent++];
    if (exponent > start) plain += tail;
  }
  // from_chars leaves value untouched when the number is out of a double's range, so this 0 is
  // then the result.
  double value = 0;
  std::from_chars(plain.data(), plain.data() + plain.size(), value);
  return value;
}

// True when the owner stops the notification, even with an answer of 0, or answers non-zero.
bool CGridWnd::OnColumnWidthDragging(int column, int width) {
  bool stopped = false;
  const int answer = Send(kGridColumnDragging, column, width, &stopped);
  return stopped || answer != 0;
}

bool CGridWnd::OnColumnWidthDragEnded(int column, int width) {
  bool stopped = false;
  const int answer = Send(kGridColumnDragEnded, column, width, &stopped);
  return stopped || answer != 0;
}

// The height is not passed on: lParam is -1, and the owner learns only the row.
bool CGridWnd::OnRowHeightDragEnded(int row, int) {
  Post(kGridRowHeightDragEnded, row, -1);
  return true;
}

// Both ends count: rows 3 to 3 make one row and pass, rows 3 to 4 make two and need
// m_bMultiRowSelect. The number of columns is not limited.
bool CGridWnd::CanSelect(const GridRange& proposed) const {
  return m_bMultiRowSelect || proposed.bottom - proposed.top + 1 <= 1;
}

// The answer reads the other way round from the column hooks: here 0 gives true. Stopping the
// notification still gives true.
bool CGridWnd::OnSelectionChanged() {
  bool stopped = false;
  const int answer = Send(kGridSelectionChanged, 0, 0, &stopped);
  return stopped || answer == 0;
}

void CGridWnd::OnLeftColumnChanged() { Post(kGridLeftColumnChanged, Self(), 0); }

// The order of the tests decides which key wins. Shift+Up and Shift+Down are swallowed first, so
// with Ctrl held too they never reach MoveToDataEdge; from the keyboard only Left and Right extend
// the selection.
GridKeyOutcome CGridWnd::OnKeyDown(GridKey key, const GridKeyState& state) {
  if (state.shift && (key == GridKey::Up || key == GridKey::Down)) return GridKeyOutcome::Swallowed;
  if (key == GridKey::F2) {
    const auto current = grid_.CurrentCell();
    // A read-only current cell swallows F2 silently. With no current cell the notification still
    // goes out.
    if (current && IsCellReadOnly(current->first, current->second)) return GridKeyOutcome::Swallowed;
    Post(kGridEditKey, 0, 0);
    return GridKeyOutcome::Swallowed;
  }
  if (key == GridKey::Insert) {
    // Shift is tested before Ctrl, so Ctrl+Shift+Insert pastes.
    if (state.shift) {
      Post(kGridPaste, 0, 0);
      return GridKeyOutcome::Swallowed;
    }
    if (state.ctrl) {
      Post(kGridCopy, 0, 0);
      return GridKeyOutcome::Swallowed;
    }
    return GridKeyOutcome::Default;
  }
  if (key == GridKey::Delete) {
    Post(state.shift ? kGridCut : kGridDelete, 0, 0);
    return GridKeyOutcome::Swallowed;
  }
  // Shift+F9 without Ctrl skips the recalculation branch and runs on to the general kGridKeyDown
  // at the end, so the owner sees it as an ordinary key.
  const bool f9ToTranslation = key == GridKey::F9 && !state.ctrl && state.shift;
  if (key == GridKey::F9 && !f9ToTranslation) {
    if (state.ctrl || !state.controlActive) return GridKeyOutcome::Default;
    Post(kGridRecalculateKey, 0, 0);
    return GridKeyOutcome::Swallowed;
  }
  if (state.ctrl && !f9ToTranslation) {
    if (IsArrow(key)) {
      MoveToDataEdge(grid_, state.shift, key);
      return GridKeyOutcome::Swallowed;
    }
    // The cast matters: toupper is undefined for negative char values.
    switch (std::toupper(static_cast<unsigned char>(state.letter))) {
      case 'X':
        Post(kGridCut, 0, 0);
        return GridKeyOutcome::Swallowed;
      case 'C':
        // An open editor that can copy takes Ctrl+C for its own text; otherwise the grid's copy is
        // posted. Ctrl+V follows the same pattern.
        if (state.controlActive && state.controlCanCopy) return GridKeyOutcome::EditorCopies;
        Post(kGridCopy, 0, 0);
        return GridKeyOutcome::Swallowed;
      case 'V':
        if (state.controlActive && state.controlCanPaste) return GridKeyOutcome::EditorPastes;
        Post(kGridPaste, 0, 0);
        return GridKeyOutcome::Swallowed;
      default:
        // Other Ctrl combinations leave here, so the owner gets no kGridKeyDown for them.
        return GridKeyOutcome::Default;
    }
  }
  // Tests the character typed, not the key, so it holds for any keyboard layout. With an editor
  // open, "=" is passed on like other keys.
  if (state.typed == "=" && !state.controlActive) {
    Post(kGridEqualsTyped, 0, 0);
    return GridKeyOutcome::Swallowed;
  }
  Post(kGridKeyDown, state.virtualKey, 0);
  return GridKeyOutcome::Default;
}

// Left, Right and Ctrl+V are withheld while an editor is open, but End is withheld in the opposite
// case: the cell has a control that is not yet active.
bool CGridWnd::DisplayProcessesKey(GridKey key, const GridKeyState& state, bool cellHasControl) {
  if ((key == GridKey::Left || key == GridKey::Right) && state.controlActive) return false;
  if (key == GridKey::End && cellHasControl && !state.controlActive) return false;
  if (state.ctrl && std::toupper(static_cast<unsigned char>(state.letter)) == 'V' && state.controlActive)
    return false;
  return true;
}

void CGridWnd::OnEditingEnded(int row, int column, bool modified) {
  if (modified) Post(kGridEditEnded, row, column);
}

void CGridWnd::OnCurrentCellLeft(int row, int column) { Post(kGridCellLeft, row, column); }

bool CGridWnd::OnDeleteCell(int row, int column) {
  if (m_bAllowDeleteCells != 0) Post(kGridDelete, row, column);
  return m_bAllowDeleteCells != 0;
}

void CGridWnd::OnCurrentCellMoved(int row, int column) { Post(kGridCellMoved, row, column); }

void CGridWnd::OnLeftClick(int row, int column) { Post(kGridLeftClick, row, column); }

void CGridWnd::OnRightClick(int x, int y) { Post(kGridRightClick, x, y); }

bool CGridWnd::OnDoubleClick(int row, int column) {
  // The row is tested before the column, so the corner cell (0, 0) counts as a header
  // double-click.
  if (row == 0) {
    Post(kGridHeaderDoubleClick, 0, column);
    return false;
  }
  if (column == 0) return true;
  if (grid_.Notifier().Quiet() || IsCellReadOnly(row, column)) return false;
  Post(kGridCellDoubleClick, row, column);
  return false;
}

void CGridWnd::OnFocusLost() { Post(kGridFocusLost, 0, 0); }

void CGridWnd::OnFocusReceived() { Send(kGridFocusReceived, Self(), 0, nullptr); }

void CGridWnd::OnHorizontalScroll() { Post(kGridHorizontalScroll, 0, 0); }

bool CGridWnd::OnChar(char character, char argumentSeparator) {
  static constexpr std::string_view kOperators = "*+-/<>";
  if (kOperators.find(character) == std::string_view::npos && character != argumentSeparator) return false;
  // The cast keeps a separator above 127 from reaching the owner as a negative number.
  Post(kGridOperatorTyped, static_cast<unsigned char>(character), 0);
  return true;
}

bool CGridWnd::OnMouseWheel(bool ctrl, int delta) {
  if (!ctrl) return false;
  // Moves in steps of 5 within 25 to 400, so 398 goes up to 400. The new zoom is only posted; the
  // model is not changed here.
  const int zoom = std::clamp(grid_.Zoom() + (delta > 0 ? 5 : -5), 25, 400);
  Post(kGridZoom, zoom, 0);
  return true;
}

void CGridWnd::SetCellValue(int row, int column, const std::string& text) {
  grid_.SetValue(row, column, text);
}

void CGridWnd::SetCellInteger(int row, int column, long long number) {
  // A double holds whole numbers exactly up to 2^53; larger ones may be rounded.
  grid_.SetNumber(row, column, static_cast<double>(number));
}

// False only for an empty cell, and out is then untouched. Text that is no number still returns
// true, with 0.
bool CGridWnd::GetCellDouble(int row, int column, double& out) const {
  std::string text = grid_.ValueText(row, column);
  if (text.empty()) return false;
  if (decimalChar != '.') std::replace(text.begin(), text.end(), '.', decimalChar);
  out = ReadLeadingNumber(text, decimalChar);
  return true;
}

// Text in braces keeps its points: with ',' as decimalChar, "1.5 {a.b}" becomes "1,5 {a.b}". If
// braces are unbalanced or nested, the trimmed text comes back unchanged.
std::string CGridWnd::GetLocalizedCellText(int row, int column) const {
  if (row > grid_.RowCount() || column > grid_.ColumnCount()) return {};
  std::string text = Trimmed(grid_.ValueText(row, column));
  int depth = 0;
  for (const char c : text) {
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (depth < 0 || depth > 1) return text;
  }
  if (depth != 0) return text;
  // The first pass ended with depth at 0, so the count can be reused here.
  for (char& c : text) {
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (c == '.' && depth == 0) c = decimalChar;
  }
  return text;
}

bool CGridWnd::GetCellColors(int row, int column, Colour& text, Colour& background) const {
  const CellStyle style = grid_.Style(row, column);
  text = style.textColour.value_or(0);
  background = style.interior.value_or(MakeColour(255, 255, 255));
  return true;
}

void CGridWnd::SetCellColors(int row, int column, Colour text, Colour background) {
  CellStyle colours;
  colours.textColour = text;
  colours.interior = background;
  grid_.ApplyStyle({row, column, row, column}, colours);
}

namespace {

CellStyle StaticTextStyle() {
  CellStyle style;
  style.control = CellControl::Static;
  style.readOnly = true;
  for (auto& border : style.borders) border = CellBorder{BorderPen::None, 0, 0};
  return style;
}

} // namespace

void CGridWnd::SetCoveredText(const GridRange& range, const std::string& text) {
  if (grid_.RowCount() < range.top) grid_.InsertRows(range.top, 1);
  grid_.RemoveCoveredRanges();
  grid_.CoverRange(range);
  // A named object, so the lock stays released until the function returns; both the text and the
  // style are written under it.
  GridModel::LockReleased unlocked(grid_);
  grid_.SetValue(range.top, range.left, text);
  grid_.ApplyStyle({range.top, range.left, range.top, range.left}, StaticTextStyle());
}

void CGridWnd::SetStaticRangeText(const GridRange& range, const std::string& text) {
  if (grid_.RowCount() < range.top) grid_.InsertRows(range.top, 1);
  GridModel::LockReleased unlocked(grid_);
  // The style makes the cells read-only before their values are written, so the release above must
  // span both steps. Every cell gets the text, not just the top left one.
  grid_.ApplyStyle(range, StaticTextStyle());
  for (int row = range.top; row <= range.bottom; ++row) {
    for (int column = range.left; column <= range.right; ++column) grid_.SetValue(row, column, text);
  }
}

bool CGridWnd::GetFirstSelectedRange(GridRange& out) const {
  if (grid_.Selection().empty() || !grid_.Selection().front().IsValid()) return false;
  out = grid_.Selection().front();
  return true;
}

bool CGridWnd::GetSelectedOrCurrentRange(GridRange& out) const {
  if (!grid_.Selection().empty()) {
    out = grid_.Selection().front();
    // An end of 0 or less stands for the last row or column. In a grid of 10 rows, top 0, left 2,
    // bottom 0, right 2 becomes rows 1 to 10 of column 2.
    if (out.bottom <= 0) out.bottom = grid_.RowCount();
    if (out.right <= 0) out.right = grid_.ColumnCount();
    out.top = std::max(out.top, 1);
    out.left = std::max(out.left, 1);
    return true;
  }
  const auto current = grid_.CurrentCell();
  const int row = std::max(current ? current->first : 0, 1);
  const int column = std::max(current ? current->second : 0, 1);
  // Filled even when false is returned: without a current cell, out is cell (1, 1).
  out = {row, column, row, column};
  return current.has_value();
}

// With columns 1 to 3 and 6 of 8 filled, Right goes from 1 to 3 (end of the run), from 3 to 6
// (next filled cell) and from 6 to 8 (edge of the grid).
void CGridWnd::MoveToDataEdge(GridModel& grid, bool extend, GridKey arrow) {
  const auto current = grid.CurrentCell();
  if (!current || !IsArrow(arrow)) return;
  const int rowStep = arrow == GridKey::Up ? -1 : arrow == GridKey::Down ? 1 : 0;
  const int columnStep = arrow == GridKey::Left ? -1 : arrow == GridKey::Right ? 1 : 0;
  const auto filled = [&grid](int row, int column) { return !grid.ValueText(row, column).empty(); };
  const auto inside = [&grid](int row, int column) {
    return row >= 1 && column >= 1 && row <= grid.RowCount() && column <= grid.ColumnCount();
  };
  int row = current->first, column = current->second;
  const bool startFilled = filled(row, column);
  bool first = true, runOfFilled = false;
  while (inside(row + rowStep, column + columnStep)) {
    const int nextRow = row + rowStep, nextColumn = column + columnStep;
    const bool next = filled(nextRow, nextColumn);
    if (first) {
      // The first step alone settles the mode: run along filled cells, or cross empty ones.
      runOfFilled = startFilled && next;
      first = false;
    }
    if (runOfFilled) {
      if (!next) break; // stop on the last filled cell
      row = nextRow;
      column = nextColumn;
      continue;
    }
    row = nextRow;
    column = nextColumn;
    if (next) break; // the first filled cell met
  }
  if (!extend) {
    grid.SetCurrentCell(std::make_pair(row, column));
    return;
  }
  grid.RemoveFirstSelection();
  // Up and Left end before the start, hence the min and max. The current cell is not set here, so
  // it stays the anchor of the range.
  grid.AddSelection({std::min(current->first, row), std::min(current->second, column),
                     std::max(current->first, row), std::max(current->second, column)});
}

int CGridWnd::GetRowHeightSum() const {
  int sum = 0;
  for (int row = 0; row < grid_.RowCount(); ++row) sum += grid_.RowHeight(row);
  return sum;
}

int CGridWnd::CalcHeightForRows(int rows) const {
  // Zero asks for all rows, and the extra one is header row 0. Hidden rows within the count add no
  // height, and visible ones count at the default height, not their own.
  const int count = rows == 0 ? grid_.RowCount() + 1 : rows;
  int height = 6;
  for (int row = 0; row < count; ++row) {
    if (!grid_.IsRowHidden(row)) height += GridModel::kDefaultRowHeight;
  }
  return height;
}

void CGridWnd::FitStretchColumn(int clientWidth, int scrollBarWidth) {
  if (m_nStretchCol == 0 || m_nStretchCol > grid_.ColumnCount()) return;
  const int available = clientWidth - scrollBarWidth - 2;
  if (available <= 0) return;
  int sum = 0;
  for (int column = 1; column <= grid_.ColumnCount(); ++column) sum += grid_.ColumnWidth(column);
  // The sum includes the stretch column, so its present width is added back. With 481 available, a
  // sum of 400 and a width of 100 it becomes 196; a repeated call gives 196 again.
  // m_nStretchMinWidth is the floor.
  const int width = std::max(grid_.ColumnWidth(m_nStretchCol) + available - sum + 15, m_nStretchMinWidth);
  grid_.SetColumnWidth(m_nStretchCol, width);
}

} // namespace vantrel::ui
