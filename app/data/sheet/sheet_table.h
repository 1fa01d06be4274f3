// CSheetTable: the application's one in-memory table - a sparse grid of SheetCells keyed by
// (row, column), for input sheets (workbooks, text files, database tables) and for report
// tables - with the marks reports use (colour-scaled and own-colour columns, excluded rows,
// hidden columns).
//
// Rows and columns are plain ints and may be 0 or negative. The table owns its cells: a cell
// replaced, deleted or cleared is released with it. The cells live side by side in an arena
// and each row keeps its keys as a column-sorted list, so a cell costs about its own size; a
// reference to a cell stays valid until the cell is replaced or removed, or the row is taken
// out (TakeRowCells) or the table split (SplitIntoPages). The bounds (first/last row and column)
// only grow while cells are added; removing cells leaves them until RecomputeBounds runs, and
// every structural operation runs it itself. Every operation that renumbers rows renumbers
// the excluded rows with them, and every one that renumbers columns the three column sets.
//
// A table carries no lock: one thread at a time uses it.
#pragma once

#include <algorithm>
#include <climits>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/data/sheet/cell_value.h"
#include "app/data/sheet/sheet_cell.h"
#include "app/data/sheet/sheet_cell_arena.h"

namespace vantrel::app {

struct CellKey {
  int row = 0;
  int column = 0;
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the 0 inside a defaulted <=> for a pointer
  auto operator<=>(const CellKey&) const = default;
};

// The cells of one row taken out of a table for sorting: (column, cell) in column order, the
// number of leading cells that decide the order, and the row's number before the sort.
struct RowCells {
  std::vector<std::pair<int, std::unique_ptr<SheetCell>>> cells;
  int leadingCount = 0;
  int rowBefore = 0;
};

// The raw bounds; an empty table's are INT_MAX for the firsts and -INT_MAX for the lasts.
struct SheetBounds {
  int firstRow = INT_MAX;
  int lastRow = -INT_MAX;
  int firstColumn = INT_MAX;
  int lastColumn = -INT_MAX;
  bool operator==(const SheetBounds&) const = default;
};

// Scan results when a row or column holds no key.
inline constexpr int kNoFirst = INT_MAX;
inline constexpr int kNoLast = INT_MIN;

// Layout codes of DetectLayout and orientation codes of GetOrientation.
inline constexpr int kLayoutHorizontal = 1;
inline constexpr int kLayoutVertical = 0;
inline constexpr int kLayoutUndecided = -1;
inline constexpr int kOrientationHorizontal = 1;
inline constexpr int kOrientationVertical = 2;
inline constexpr int kOrientationNone = -1;

// The most rows a page of SplitIntoPages holds (the row limit of the old workbook format,
// less one).
inline constexpr int kMaxPageRows = 65535;

class CSheetTable {
 public:
  // An empty table whose numbers are written and read with the user's characters.
  CSheetTable();
  explicit CSheetTable(NumberCharacters characters);
  CSheetTable(const CSheetTable&) = delete;
  CSheetTable& operator=(const CSheetTable&) = delete;
  // A table moved from is left empty.
  CSheetTable(CSheetTable&& other) noexcept;
  CSheetTable& operator=(CSheetTable&& other) noexcept;
  ~CSheetTable();

  // ---- Cells and bounds ----------------------------------------------------------------
  // Releases every cell, empties the colour-scaled and own-colour columns and resets the
  // bounds; the excluded rows and hidden columns stay.
  void Clear();
  // Stores the cell under the key (a null cell makes a key without a cell), releasing the
  // cell stored there before, and widens the bounds. Returns the stored cell (or null): the
  // given cell moved into the table, its id kept.
  SheetCell* PutCell(int row, int column, std::unique_ptr<SheetCell> cell);
  SheetCell& SetText(int row, int column, std::string text, int formatIndex = 0);
  SheetCell& SetNumber(int row, int column, double number, int formatIndex = 0, int decimals = 0);
  SheetCell& SetInteger(int row, int column, int integer, int formatIndex = 0);
  SheetCell& SetPercent(int row, int column, double fraction, int formatIndex = 0, int decimals = 0);
  // A date cell: text of the user's short date and time without seconds, the OLE date as
  // its number, the date flag set.
  SheetCell& SetDateTime(int row, int column, const platform::OleDate& dateTime);
  // A copy of the cell (with the next running id) stored under the key; the cell may be one
  // of this table's own.
  SheetCell& PutCopy(int row, int column, const SheetCell& cell);
  // The cell, or null when the key is missing or holds none.
  SheetCell* FindCell(int row, int column);
  const SheetCell* FindCell(int row, int column) const;
  bool HasKey(int row, int column) const { return FindEntry(row, column) != nullptr; }

  // The bound, or 0 when the table holds no key.
  int GetFirstRow() const;
  int GetLastRow() const;
  int GetFirstColumn() const;
  int GetLastColumn() const;
  const SheetBounds& Bounds() const { return bounds_; }
  void RecomputeBounds();
  bool IsEmpty() const { return keyCount_ == 0; }
  size_t KeyCount() const { return keyCount_; }
  // Calls visit(row, column, cell) for each key in row and then column order; the cell is
  // null for a key without one. The visit must not add or remove keys. A visit that returns
  // a bool ends the walk by returning false; the walk returns false when it was so ended.
  template <typename Visit>
  bool ForEachCell(Visit visit) const {
    return VisitRows(*this, INT_MIN, INT_MAX, visit);
  }
  template <typename Visit>
  bool ForEachCell(Visit visit) {
    return VisitRows(*this, INT_MIN, INT_MAX, visit);
  }
  // The same for the keys of rows firstRow..lastRow.
  template <typename Visit>
  bool ForEachCellInRows(int firstRow, int lastRow, Visit visit) const {
    return VisitRows(*this, firstRow, lastRow, visit);
  }
  // The same for the keys of one row from the column on.
  template <typename Visit>
  void ForEachCellInRow(int row, int fromColumn, Visit visit) const;
  // The first and last row holding a key (null cells count); the table must not be empty.
  int FirstKeyRow() const { return rows_.begin()->first; }
  int LastKeyRow() const { return rows_.rbegin()->first; }

  // The first or last row (column) between the bounds holding a key (null cells count) in
  // the column (row); kNoFirst / kNoLast when there is none.
  int FirstRowInColumn(int column) const;
  int LastRowInColumn(int column) const;
  int FirstColumnInRow(int row) const;
  int LastColumnInRow(int row) const;

  // The display text of the cell trimmed, or "NULL" when the cell is missing or that is empty.
  std::string GetTextOrNull(int row, int column) const;

  const NumberCharacters& GetNumberCharacters() const { return characters_; }
  void SetNumberCharacters(NumberCharacters characters) { characters_ = std::move(characters); }

  std::set<int>& ColourScaledColumns() { return colourScaledColumns_; }
  std::set<int>& OwnColourColumns() { return ownColourColumns_; }
  std::set<int>& ExcludedRows() { return excludedRows_; }
  std::set<int>& HiddenColumns() { return hiddenColumns_; }
  // The columns of item-status cells, where a report window offers the status choice.
  std::set<int>& StatusColumns() { return statusColumns_; }
  const std::set<int>& StatusColumns() const { return statusColumns_; }
  const std::set<int>& ColourScaledColumns() const { return colourScaledColumns_; }
  const std::set<int>& OwnColourColumns() const { return ownColourColumns_; }
  const std::set<int>& ExcludedRows() const { return excludedRows_; }
  const std::set<int>& HiddenColumns() const { return hiddenColumns_; }

  // ---- Row and column operations -------------------------------------------------------
  // Each returns the number of keys removed or moved.
  int DeleteRow(int row);
  int DeleteRows(int firstRow, int lastRow);
  int DeleteColumn(int column);
  int DeleteColumns(int firstColumn, int lastColumn);
  int InsertRows(int atRow, int count);
  int InsertColumns(int atColumn, int count);
  // Every cell at (row, column) moves to (column, row); the sets keep their numbers.
  void Transpose();
  // The cells of the two columns change places; returns the number of cells moved.
  int SwapColumns(int columnA, int columnB);
  // Copies (every field, the running id included) of the source column's cells stored in the
  // target column; returns the number copied.
  int CopyColumn(int sourceColumn, int targetColumn);
  // Takes the cells of the row (keys and all) out of the table into the record.
  void TakeRowCells(int row, RowCells& record);
  // Stores the record's non-null cells in the row, taking them over.
  void PutRowCells(int row, RowCells&& record);
  // Sorts the rows below the first (heading) row by the text of their first `leadingCount`
  // cells (ordinal, with case; numbers and missing cells compare as empty text), rows equal
  // in those keeping their order. Excluded rows move with their rows.
  void SortRowsByLeadingCells(int leadingCount);

  // A cell has a value when it is a text that is not blank after trimming, or a number
  // other than 0 and -9999 (NaN counts as a value).
  static bool HasValue(const SheetCell* cell);
  bool HasValueInColumn(int firstRow, int lastRow, int column) const;
  bool HasValueInRow(int row) const;
  std::set<int> GetBlankColumns() const;
  std::set<int> GetBlankRows() const;
  // Each returns the number of rows or columns removed; the kept ones close up from the
  // first row (column) on.
  int RemoveBlankRows();
  int RemoveBlankColumns();
  int RemoveExcludedRows();
  int RemoveHiddenColumns();

  // Copies (new running ids) of the cells of the row from the column on, into the target's
  // row; returns the number copied.
  int CopyRowTo(int sourceRow, int fromColumn, CSheetTable& target, int targetRow) const;
  // Copies (new running ids) of rows firstRow..lastRow into the target at (row - firstRow).
  bool CopyRowsTo(int firstRow, int lastRow, CSheetTable& target) const;
  // Moves the cells into pages of at most kMaxPageRows rows each, each page starting at row
  // 0 and carrying the hidden columns and its rows' exclusion marks. This table keeps its
  // bounds and holds no cell afterwards. False when memory ran out (the pages made so far
  // stay in the list).
  bool SplitIntoPages(std::vector<std::unique_ptr<CSheetTable>>& pages);

  // ---- Layout and header search --------------------------------------------------------
  // kOrientationHorizontal / Vertical when the corner cell says so (trimmed, any case).
  int GetOrientation() const;
  // kLayoutHorizontal (items in rows), kLayoutVertical (items in columns) or kLayoutUndecided.
  int DetectLayout() const;
  bool HasKnownLayout() const;
  // The DESCRIPTION heading's distance from the first column in the first row, or -1.
  int FindDescriptionColumn() const;
  // The first row of the column whose text begins with DESCRIPTION (any case).
  std::optional<int> FindDescriptionRow(int column) const;
  // The first text cell of the row that begins, in any case, with the text or with it
  // shortened by up to `tolerance` characters (never below six characters).
  std::optional<int> FindInRow(std::string_view text, int row, int tolerance) const;
  std::optional<int> FindEitherInRow(std::string_view text1, std::string_view text2, int row,
                                     int tolerance) const;
  // FindInRow with the text, then with the text of the string id (the translated heading).
  std::optional<int> FindInRowOrString(std::string_view text, int stringId, int row, int tolerance) const;
  // The first text cell equal to the whole text (any case) in the row from the column on,
  // or in the column from the row on.
  std::optional<int> FindTextInRow(int row, int firstColumn, std::string_view text) const;
  std::optional<int> FindTextInColumn(int column, int firstRow, std::string_view text) const;
  std::optional<int> FindRecordTypeColumn(int row, int firstColumn) const;
  bool IsColumnAllText(int column) const;
  bool IsRowAllText(int row) const;
  // Fills the blank cells of the group-level columns (left of the item column before the
  // DESCRIPTION heading) from the cell above. 0 on success; 1 for a missing heading, a blank
  // in the first data row, or a blank whose row differs from the row above to its left.
  int FillDownGroupColumns();
  // Trims every text cell in place; returns the characters removed.
  int TrimTextCells();
  // Trims the text cells of the first `columnCount` columns below the first row and writes
  // those reading NULL (any case) in capitals; returns how many read NULL.
  int CountNullCells(int columnCount);

  // ---- Header names and the grouped sheet ----------------------------------------------
  // The display texts of the first row's cells ("ItemId<position>" for a missing one), at
  // most `maxCount` of them (0 or less: all); at least one.
  std::vector<std::string> GetHeaderNames(int maxCount) const;
  // For each column of the first row holding a cell, values[column] becomes its typed value.
  void GetHeaderValues(std::map<int, CellValue>& values) const;
  // Writes the sheet's items into `grouped` bracketed by "_GROUP=<name>" and "_END" rows for
  // the hierarchyColumns - 1 group levels; levelNames receives the level headings. 0 when
  // done, 1 on a missing group cell or when called with nothing to do.
  int BuildGroupedSheet(int hierarchyColumns, CSheetTable& grouped, std::vector<std::string>& levelNames,
                        bool noHeader) const;

 private:
  // A key of a row: its column and the arena slot of its cell (kNoCell: a key without one).
  struct CellEntry {
    int column = 0;
    std::uint32_t slot = 0;
  };
  using CellRow = std::vector<CellEntry>; // sorted by column, never empty
  using CellRows = std::map<int, CellRow>;
  static constexpr std::uint32_t kNoCell = UINT32_MAX;

  SheetCell* CellOf(const CellEntry& entry) { return entry.slot == kNoCell ? nullptr : &cells_[entry.slot]; }
  const SheetCell* CellOf(const CellEntry& entry) const {
    return entry.slot == kNoCell ? nullptr : &cells_[entry.slot];
  }
  const CellEntry* FindEntry(int row, int column) const;
  // The cell at the column in the nearest row above the row that has keys; null without one.
  const SheetCell* CellAbove(int row, int column) const;
  static CellRow::const_iterator ColumnInRow(const CellRow& cells, int column) {
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const CellEntry& entry, int c) { return entry.column < c; });
  }
  // Stores the slot under the key, releasing the cell stored there before.
  void PutSlot(int row, int column, std::uint32_t slot);
  void ReleaseSlot(std::uint32_t slot) {
    if (slot != kNoCell) cells_.Release(slot);
  }
  // Calls visit(row, column, cell) for the keys of the rows, the cell const as the table.
  template <typename Table, typename Visit>
  static bool VisitRows(Table& table, int firstRow, int lastRow, Visit& visit);
  // The rows holding a value, ascending; the columns holding a value.
  std::vector<int> ValuedRows() const;
  std::set<int> ValuedColumns() const;
  void Widen(int row, int column);
  // Calls visit(row, cell) for the keys of the column from firstRow to lastRow in ascending
  // rows until it returns true; true when it did.
  template <typename Visit>
  bool VisitColumn(int column, int firstRow, int lastRow, Visit visit) const;
  // Moves every cell to the key `newKey` gives (nullopt: the cell is released) and
  // recomputes the bounds. Returns the number of keys dropped.
  template <typename KeyFunction>
  int Rekey(KeyFunction newKey);
  std::string DisplayText(const SheetCell& cell) const { return cell.FormatValue(false, characters_); }

  SheetBounds bounds_;
  CellRows rows_;
  size_t keyCount_ = 0;
  SheetCellArena cells_;
  std::set<int> colourScaledColumns_;
  std::set<int> ownColourColumns_;
  std::set<int> excludedRows_;
  std::set<int> hiddenColumns_;
  std::set<int> statusColumns_;
  NumberCharacters characters_;
};

template <typename Table, typename Visit>
bool CSheetTable::VisitRows(Table& table, int firstRow, int lastRow, Visit& visit) {
  for (auto row = table.rows_.lower_bound(firstRow); row != table.rows_.end() && row->first <= lastRow;
       ++row) {
    for (const CellEntry& entry : row->second) {
      using Result = decltype(visit(row->first, entry.column, table.CellOf(entry)));
      if constexpr (std::is_same_v<Result, bool>) {
        if (!visit(row->first, entry.column, table.CellOf(entry))) return false;
      } else {
        visit(row->first, entry.column, table.CellOf(entry));
      }
    }
  }
  return true;
}

template <typename Visit>
void CSheetTable::ForEachCellInRow(int row, int fromColumn, Visit visit) const {
  const auto found = rows_.find(row);
  if (found == rows_.end()) return;
  for (auto it = ColumnInRow(found->second, fromColumn); it != found->second.end(); ++it)
    visit(row, it->column, CellOf(*it));
}

template <typename Visit>
bool CSheetTable::VisitColumn(int column, int firstRow, int lastRow, Visit visit) const {
  for (auto row = rows_.lower_bound(firstRow); row != rows_.end() && row->first <= lastRow; ++row) {
    const auto at = ColumnInRow(row->second, column);
    if (at != row->second.end() && at->column == column && visit(row->first, CellOf(*at))) return true;
  }
  return false;
}

// The A1 reference of a 1-based cell: the column's letters (27 = AA) and the row number;
// columns below 1 give no letters.
std::string FormatCellReference(int row, int column);

} // namespace vantrel::app
