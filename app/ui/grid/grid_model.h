// The grid every table of the program fills, without a toolkit: cells with their value and
// style, rows and columns with their sizes and hidden flags, frozen rows, covered (merged)
// ranges, the selection and the current cell. Rows and columns count from 1; row 0 is the
// column-header row and column 0 the row-header column. The wx grid renders it
// (app/ui/grid/wx); the report view and the dialogs with grids write into it.
//
// Read-only cells refuse writes while the read-only lock is on (the default): programs that
// write them release it for the time of the write (LockReleased). Notifications to the
// owner go through the grid's notifier (grid_notifications.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/ui/grid/grid_notifications.h"

namespace vantrel::ui {

// The number formats a numeric cell can show: fixed decimals, fixed with the thousands
// character, percent (the value times 100 with "%"), or general (shortest exact text).
// Comma groups thousands as Thousands does and writes negative values in parentheses.
enum class CellNumberFormat : std::uint8_t { General, Fixed, Thousands, Percent, Comma };
enum class CellAlign : std::uint8_t { Left, Centre, Right };
// What draws and edits the cell: read-only text, an edit field, the numeric edit field, the
// column-filter combo box, the item-status combo box, a button-like cell, a currency field.
// CommentMark is an edit field and CurrencyMark a currency field that both draw a small
// coloured triangle in the cell's top right corner (a cell with a comment).
enum class CellControl : std::uint8_t {
  Static,
  Edit,
  NumEdit,
  FilterCombo,
  StatusCombo,
  Button,
  Currency,
  CommentMark,
  CurrencyMark
};
// A border side: not set, an invisible line (keeps bands unbroken), or a solid line.
enum class BorderPen : std::uint8_t { None, Null, Solid };

struct CellBorder {
  BorderPen pen = BorderPen::None;
  Colour colour = 0;
  int width = 1;
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the 0 inside a defaulted <=> for a pointer
  auto operator<=>(const CellBorder&) const = default;
};

enum BorderSide : int { kBorderLeft = 0, kBorderTop = 1, kBorderRight = 2, kBorderBottom = 3 };

// A cell's look. Every attribute is optional: a style written onto a cell overrides only the
// attributes it carries; the complete style of a cell fills the rest with the defaults.
struct CellStyle {
  std::optional<Colour> textColour;
  std::optional<Colour> interior;
  std::optional<int> weight; // 400 normal, 700 bold
  std::optional<bool> italic;
  std::optional<CellAlign> align;
  std::optional<CellNumberFormat> format;
  std::optional<int> decimals;
  std::array<std::optional<CellBorder>, 4> borders; // by BorderSide
  std::optional<bool> readOnly;
  std::optional<CellControl> control;
  std::optional<std::string> choices; // a combo's choice list, one per line
  std::optional<bool> wrap;
  std::optional<int> fontSize; // points; unset: the display's default font size
  // Currency cells: the digits shown before and after the decimal point, and the symbol.
  std::optional<int> currencyIntegerDigits;
  std::optional<int> currencyDecimals;
  std::optional<std::string> currencySymbol;
  // The text belongs to the cell on its right: over an empty cell (a table heading) it ends
  // where that cell ends, beside a value (a mark) it stands just left of the value's text.
  std::optional<bool> ofNextColumn;

  // The attributes `other` carries replace these.
  void Override(const CellStyle& other);
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the 0 inside a defaulted <=> for a pointer
  auto operator<=>(const CellStyle&) const = default;
};

// The style with every attribute set: the grid's defaults under the cell's own.
CellStyle CompleteStyle(const CellStyle& own);

struct GridRange {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool Contains(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
  bool IsValid() const { return top <= bottom && left <= right && top >= 0 && left >= 0; }
  int RowCount() const { return bottom - top + 1; }
  bool operator==(const GridRange&) const = default;
};

struct GridCell {
  std::string value;    // the value text; numbers in plain notation ("%.13g")
  double number = 0;    // the number of a numeric cell
  bool numeric = false; // the value is a number (formatted by the style's number format)
  int style = 0;        // index into the grid's style table; 0 the empty style
};

class GridModel {
 public:
  static constexpr int kDefaultColumnWidth = 64;
  static constexpr int kDefaultRowHeight = 20;

  GridModel();

  // --- Size --------------------------------------------------------------------------
  int RowCount() const { return rowCount_; }
  int ColumnCount() const { return columnCount_; }
  // Rows and columns beyond the new count lose their cells.
  void SetRowCount(int rows);
  void SetColumnCount(int columns);
  // Inserts empty rows before the row.
  void InsertRows(int row, int count);

  // --- Values ------------------------------------------------------------------------
  // False, and nothing written, outside the grid or on a read-only cell under the lock.
  bool SetValue(int row, int column, const std::string& text);
  bool SetNumber(int row, int column, double number);
  bool ClearValue(int row, int column);
  // The value text; empty outside the grid.
  const std::string& ValueText(int row, int column) const;
  bool IsNumeric(int row, int column) const;
  double Number(int row, int column) const;
  // The text the cell shows: numbers through the grid's number formatter.
  std::string DisplayText(int row, int column) const;

  // --- Styles ------------------------------------------------------------------------
  // Overrides the attributes the style carries on every cell of the range; false when a cell
  // of the range is read-only under the lock (those cells keep their style).
  bool ApplyStyle(const GridRange& range, const CellStyle& style);
  // Replaces the cell's style as a whole (no merge).
  bool SetStyle(int row, int column, const CellStyle& style);
  // Clears value and style of every cell of the row.
  void ClearRow(int row);
  const CellStyle& OwnStyle(int row, int column) const;
  CellStyle Style(int row, int column) const { return CompleteStyle(OwnStyle(row, column)); }
  bool IsReadOnly(int row, int column) const;

  // --- Read-only lock ----------------------------------------------------------------
  bool ReadOnlyLocked() const { return readOnlyLock_; }
  void SetReadOnlyLock(bool locked) { readOnlyLock_ = locked; }
  // Lifts the lock for its lifetime and restores what was there.
  class LockReleased {
   public:
    explicit LockReleased(GridModel& grid) : grid_(grid), was_(grid.ReadOnlyLocked()) {
      grid_.SetReadOnlyLock(false);
    }
    ~LockReleased() { grid_.SetReadOnlyLock(was_); }
    LockReleased(const LockReleased&) = delete;
    LockReleased& operator=(const LockReleased&) = delete;

   private:
    GridModel& grid_;
    bool was_;
  };

  // --- Rows and columns --------------------------------------------------------------
  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int width);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int height);
  int DefaultColumnWidth() const { return defaultWidth_; }
  void SetDefaultColumnWidth(int width) { defaultWidth_ = width; }
  void SetRowHidden(int row, bool hidden);
  void SetColumnHidden(int column, bool hidden);
  bool IsRowHidden(int row) const { return hiddenRows_.contains(row); }
  bool IsColumnHidden(int column) const { return hiddenColumns_.contains(column); }
  int FrozenRows() const { return frozenRows_; }
  void SetFrozenRows(int rows) { frozenRows_ = rows; }

  // --- Covered ranges ----------------------------------------------------------------
  void CoverRange(const GridRange& range) { covered_.push_back(range); }
  void RemoveCoveredRanges() { covered_.clear(); }
  const std::vector<GridRange>& CoveredRanges() const { return covered_; }

  // --- Selection and current cell ----------------------------------------------------
  const std::vector<GridRange>& Selection() const { return selection_; }
  void AddSelection(const GridRange& range) { selection_.push_back(range); }
  void ClearSelection() { selection_.clear(); }
  void RemoveFirstSelection();
  // The cells of the selection that a copy or statistics take: hidden rows and columns left
  // out, each cell once, rows top to bottom, columns left to right.
  std::vector<std::pair<int, int>> SelectedCells() const;
  std::optional<std::pair<int, int>> CurrentCell() const { return current_; }
  void SetCurrentCell(std::optional<std::pair<int, int>> cell) { current_ = cell; }

  // --- Zoom (percent, 25..400) -------------------------------------------------------
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);

  // --- Notifications -----------------------------------------------------------------
  GridNotifier& Notifier() { return notifier_; }
  const GridNotifier& Notifier() const { return notifier_; }

  // The number of distinct styles kept (a refill reuses them).
  std::size_t StyleCount() const { return styles_.size(); }

 private:
  bool Inside(int row, int column) const;
  bool Writable(int row, int column) const;
  GridCell& CellAt(int row, int column);
  const GridCell* FindCell(int row, int column) const;
  int Intern(const CellStyle& style);

  int rowCount_ = 0;
  int columnCount_ = 0;
  std::vector<std::vector<GridCell>> cells_; // [row][column], rows 0..rowCount_
  std::vector<CellStyle> styles_;            // 0: the empty style
  std::map<CellStyle, int> styleIndex_;
  std::vector<int> widths_;
  std::vector<int> heights_;
  int defaultWidth_ = kDefaultColumnWidth;
  std::set<int> hiddenRows_, hiddenColumns_;
  int frozenRows_ = 0;
  std::vector<GridRange> covered_;
  std::vector<GridRange> selection_;
  std::optional<std::pair<int, int>> current_;
  bool readOnlyLock_ = true;
  int zoom_ = 100;
  GridNotifier notifier_;
};

} // namespace vantrel::ui
