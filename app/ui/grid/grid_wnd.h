// The program's grid window without a toolkit: the grid model with what the window adds to
// it. It reports almost every user action to its owner through the model's notifier instead
// of acting on it (permissions are sent and the answer decides, the rest is posted), keeps
// selections to one row unless told otherwise, refuses editing read-only cells, has no undo,
// and offers the owners a few cell operations. The wx grid (app/ui/grid/wx) calls the hooks
// below from its events and does what they answer.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

// The numeric edit control's id, under which the grid registers it.
inline constexpr int kNumEditControlId = 32786;

// The keys the window treats itself.
enum class GridKey { Up, Down, Left, Right, F2, F9, Insert, Delete, End, Other };

// The keyboard state with a key.
struct GridKeyState {
  bool ctrl = false;
  bool shift = false;
  bool controlActive = false; // the current cell's editor is open
  bool controlCanCopy = false;
  bool controlCanPaste = false;
  int virtualKey = 0; // the key's code, passed on in 32771
  char letter = 0;    // for Ctrl+letter: 'X', 'C', 'V'
  std::string typed;  // the character the key gives with the layout ("" for none)
};

// What the display does after a key: the grid's own handling or nothing more; and, for
// Ctrl+C and Ctrl+V with an active editor, let the editor copy or paste.
enum class GridKeyOutcome { Swallowed, Default, EditorCopies, EditorPastes };

class CGridWnd {
 public:
  explicit CGridWnd(GridModel& grid) : grid_(grid) {}

  GridModel& Grid() { return grid_; }
  const GridModel& Grid() const { return grid_; }

  bool m_bMultiRowSelect = false;
  int m_bAllowDeleteCells = 0;
  int m_nStretchCol = 0;
  int m_nStretchMinWidth = 120;
  // The decimal character of the user's numbers (GetCellDouble, GetLocalizedCellText).
  char decimalChar = '.';

  // --- The display's hooks -------------------------------------------------------------
  bool OnColumnWidthDragging(int column, int width);
  bool OnColumnWidthDragEnded(int column, int width);
  bool OnRowHeightDragEnded(int row, int height);
  // Whether the proposed selection may be made.
  bool CanSelect(const GridRange& proposed) const;
  // The selection changed: true when the display's own processing of the change runs.
  bool OnSelectionChanged();
  static bool Undo() { return false; }
  void OnLeftColumnChanged();
  GridKeyOutcome OnKeyDown(GridKey key, const GridKeyState& state);
  // Whether the display processes the key itself (false: the open editor gets it).
  static bool DisplayProcessesKey(GridKey key, const GridKeyState& state, bool cellHasControl);
  bool CanStartEditing(int row, int column) const { return !IsCellReadOnly(row, column); }
  void OnEditingEnded(int row, int column, bool modified);
  void OnCurrentCellLeft(int row, int column);
  bool OnDeleteCell(int row, int column);
  void OnCurrentCellMoved(int row, int column);
  void OnLeftClick(int row, int column);
  void OnRightClick(int x, int y);
  // Row and column hit by a double-click; true when the display's own action runs.
  bool OnDoubleClick(int row, int column);
  void OnFocusLost();
  void OnFocusReceived();
  void OnHorizontalScroll();
  // True when the character was consumed (an operator or the argument separator).
  bool OnChar(char character, char argumentSeparator);
  // Ctrl with the wheel posts the new zoom; true when the wheel was handled.
  bool OnMouseWheel(bool ctrl, int delta);

  // --- Cell operations -----------------------------------------------------------------
  void SetCellValue(int row, int column, const std::string& text);
  void SetCellInteger(int row, int column, long long number);
  bool GetCellDouble(int row, int column, double& out) const;
  std::string GetLocalizedCellText(int row, int column) const;
  bool GetCellColors(int row, int column, Colour& text, Colour& background) const;
  void SetCellColors(int row, int column, Colour text, Colour background);
  void SetCoveredText(const GridRange& range, const std::string& text);
  void SetStaticRangeText(const GridRange& range, const std::string& text);
  bool GetFirstSelectedRange(GridRange& out) const;
  bool GetSelectedOrCurrentRange(GridRange& out) const;
  void AddSelectionRange(const GridRange& range) { grid_.AddSelection(range); }
  bool IsCellReadOnly(int row, int column) const { return grid_.IsReadOnly(row, column); }
  // Ctrl+arrow: to the edge of the data in the direction.
  static void MoveToDataEdge(GridModel& grid, bool extend, GridKey arrow);
  int GetRowHeightSum() const;
  int CalcHeightForRows(int rows) const;
  // Widens the stretch column to fill the client width.
  void FitStretchColumn(int clientWidth, int scrollBarWidth);

 private:
  void Post(int id, std::intptr_t wParam, std::intptr_t lParam) {
    grid_.Notifier().Notify(id, wParam, lParam);
  }
  int Send(int id, std::intptr_t wParam, std::intptr_t lParam, bool* stopped) {
    return grid_.Notifier().Notify(id, wParam, lParam, stopped);
  }
  std::intptr_t Self() const { return reinterpret_cast<std::intptr_t>(this); }

  GridModel& grid_;
};

// A number read as the C runtime reads it: leading blanks, a sign, digits with the decimal
// character and an exponent, up to the first character that does not fit; 0 for none.
double ReadLeadingNumber(const std::string& text, char decimalChar);

} // namespace vantrel::ui
