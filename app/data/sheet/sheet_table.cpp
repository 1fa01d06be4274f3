// The table's cells, bounds and scans.
#include "app/data/sheet/sheet_table.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/core/utilities/date_helpers.h"
#include "app/data/sheet/sheet_text.h"

namespace vantrel::app {

// Keeps a sparse table as ordered rows of column-ordered keys, each key holding the number of a
// slot in the cell arena. A setter first builds its cell in the arena and then hands the slot to
// PutSlot, which files it under row and column, releases the cell it replaces and widens the
// bounds. Lookups go the other way, from row to key to cell. The rows and the arena have to change
// together, since a slot number means nothing without its own arena.
CSheetTable::CSheetTable() : CSheetTable(NumberCharacters::FromLocale()) {}

CSheetTable::CSheetTable(NumberCharacters characters) : characters_(std::move(characters)) {}

// The arena hands over its blocks whole, so cells keep their addresses and pointers to them stay
// good, now owned by the new table. The source is left with no rows, a key count of 0 and default
// bounds.
CSheetTable::CSheetTable(CSheetTable&& other) noexcept
    : bounds_(std::exchange(other.bounds_, SheetBounds())),
      rows_(std::exchange(other.rows_, CellRows())),
      keyCount_(std::exchange(other.keyCount_, 0)),
      cells_(std::move(other.cells_)),
      colourScaledColumns_(std::move(other.colourScaledColumns_)),
      ownColourColumns_(std::move(other.ownColourColumns_)),
      excludedRows_(std::move(other.excludedRows_)),
      hiddenColumns_(std::move(other.hiddenColumns_)),
      characters_(std::move(other.characters_)) {}

CSheetTable& CSheetTable::operator=(CSheetTable&& other) noexcept {
  if (this != &other) {
    bounds_ = std::exchange(other.bounds_, SheetBounds());
    rows_ = std::exchange(other.rows_, CellRows());
    keyCount_ = std::exchange(other.keyCount_, 0);
    // The arena destroys this table's old cells here; the old rows are already gone, so no key is
    // left naming a destroyed cell.
    cells_ = std::move(other.cells_);
    colourScaledColumns_ = std::move(other.colourScaledColumns_);
    ownColourColumns_ = std::move(other.ownColourColumns_);
    excludedRows_ = std::move(other.excludedRows_);
    hiddenColumns_ = std::move(other.hiddenColumns_);
    characters_ = std::move(other.characters_);
  }
  return *this;
}

CSheetTable::~CSheetTable() = default;

void CSheetTable::Clear() {
  // Keys must not outlive the arena's contents: after its Clear the slots are numbered from 0
  // again, and an old key would name some later cell.
  rows_.clear();
  cells_.Clear();
  keyCount_ = 0;
  colourScaledColumns_.clear();
  ownColourColumns_.clear();
  statusColumns_.clear();
  bounds_ = SheetBounds();
}

// Bounds only grow here; shrinking them takes a full RecomputeBounds.
void CSheetTable::Widen(int row, int column) {
  bounds_.firstRow = std::min(bounds_.firstRow, row);
  bounds_.lastRow = std::max(bounds_.lastRow, row);
  bounds_.firstColumn = std::min(bounds_.firstColumn, column);
  bounds_.lastColumn = std::max(bounds_.lastColumn, column);
}

const CSheetTable::CellEntry* CSheetTable::FindEntry(int row, int column) const {
  const auto found = rows_.find(row);
  if (found == rows_.end()) return nullptr;
  const auto at = ColumnInRow(found->second, column);
  // The position found may belong to a later column: with keys 1 and 4, a search for 3 can land on
  // 4, so the column is compared again. The pointer returned leads into the row's own storage and
  // lasts only until that row's keys change.
  return at != found->second.end() && at->column == column ? &*at : nullptr;
}

void CSheetTable::PutSlot(int row, int column, std::uint32_t slot) {
  auto found = rows_.end();
  if (rows_.empty() || rows_.rbegin()->first < row) {
    // Writers fill tables row by row: a new last row is appended in constant time, with room
    // for as many keys as the row before it, which is done and gives back the room it did
    // not take.
    size_t expected = 0;
    if (!rows_.empty()) {
      CellRow& before = rows_.rbegin()->second;
      before.shrink_to_fit();
      expected = before.size();
    }
    found = rows_.emplace_hint(rows_.end(), row, CellRow());
    found->second.reserve(expected);
  } else if (rows_.rbegin()->first == row) {
    found = std::prev(rows_.end()); // the row being filled: no search
  } else {
    // An earlier row is found, or made in its ordered place when it is new.
    found = rows_.try_emplace(row).first;
  }
  CellRow& cells = found->second;
  if (cells.empty() || cells.back().column < column) {
    cells.push_back(CellEntry{column, slot});
    ++keyCount_;
  } else {
    // The row's last column is at least the wanted one here, so the search cannot run off the end.
    // With keys 2, 5 and 9, column 5 gets its slot replaced, while column 7 is inserted before 9.
    const auto at = cells.begin() + (ColumnInRow(cells, column) - cells.cbegin());
    if (at->column == column) {
      const std::uint32_t before = std::exchange(at->slot, slot);
      ReleaseSlot(before); // the cell stored before is released here
    } else {
      cells.insert(at, CellEntry{column, slot});
      ++keyCount_;
    }
  }
  Widen(row, column);
}

SheetCell* CSheetTable::PutCell(int row, int column, std::unique_ptr<SheetCell> cell) {
  if (!cell) {
    // A null cell still takes a key: it counts in keyCount_ and widens the bounds, but has no cell
    // behind it.
    PutSlot(row, column, kNoCell);
    return nullptr;
  }
  // The move keeps the cell's id and carries its look record to the new address.
  const std::uint32_t slot = cells_.Emplace(std::move(*cell));
  PutSlot(row, column, slot);
  return &cells_[slot];
}

SheetCell& CSheetTable::PutCopy(int row, int column, const SheetCell& cell) {
  // The arena's blocks never move, so the cell stays readable while its copy is made.
  const std::uint32_t slot = cells_.Emplace(cell);
  // The copy exists before the old cell is released, so a cell may even be copied onto its own
  // place.
  PutSlot(row, column, slot);
  return cells_[slot];
}

// Looks in the nearest stored row above, not strictly row - 1: with rows 3, 7 and 8, a call for
// row 8 looks in 7, one for 5 in 3, and one for 3 gives null.
const SheetCell* CSheetTable::CellAbove(int row, int column) const {
  if (rows_.empty()) return nullptr;
  // Writers fill the last row or start the next: no search then.
  const int last = rows_.rbegin()->first;
  auto below = last < row ? rows_.end() : last == row ? std::prev(rows_.end()) : rows_.lower_bound(row);
  if (below == rows_.begin()) return nullptr;
  const CellRow& above = std::prev(below)->second;
  const auto at = ColumnInRow(above, column);
  return at != above.end() && at->column == column ? CellOf(*at) : nullptr;
}

SheetCell& CSheetTable::SetText(int row, int column, std::string text, int formatIndex) {
  // A key column repeats the text of the row above it down many rows (a parent's name, the
  // units, the record type): the cell then shares that cell's text instead of a copy.
  const SheetCell* above = CellAbove(row, column);
  SeldomText same;
  if (above != nullptr && above->IsText() && above->text == text) same = above->text;
  // An empty text is never shared; it simply goes through the constructor.
  const std::uint32_t slot = cells_.Emplace(same.empty() ? std::move(text) : std::string(), formatIndex);
  if (!same.empty()) cells_[slot].text = std::move(same);
  PutSlot(row, column, slot);
  return cells_[slot];
}

SheetCell& CSheetTable::SetNumber(int row, int column, double number, int formatIndex, int decimals) {
  const std::uint32_t slot = cells_.Emplace(number, formatIndex, decimals);
  PutSlot(row, column, slot);
  return cells_[slot];
}

SheetCell& CSheetTable::SetInteger(int row, int column, int integer, int formatIndex) {
  const std::uint32_t slot = cells_.Emplace(integer, formatIndex);
  PutSlot(row, column, slot);
  return cells_[slot];
}

SheetCell& CSheetTable::SetDateTime(int row, int column, const platform::OleDate& dateTime) {
  SheetCell& cell = SetText(row, column, FormatDateTimeLocale(dateTime));
  // The cell stays a text; the number only carries the OLE date beside it.
  cell.number = dateTime.Value();
  cell.date = true;
  return cell;
}

SheetCell& CSheetTable::SetPercent(int row, int column, double fraction, int formatIndex, int decimals) {
  SheetCell& cell = SetNumber(row, column, fraction, formatIndex, decimals);
  // The fraction is stored unscaled: with decimals 1, FormatValue counts 3 for it.
  cell.percent = true;
  return cell;
}

SheetCell* CSheetTable::FindCell(int row, int column) {
  const CellEntry* entry = FindEntry(row, column);
  return entry == nullptr ? nullptr : CellOf(*entry);
}

const SheetCell* CSheetTable::FindCell(int row, int column) const {
  const CellEntry* entry = FindEntry(row, column);
  return entry == nullptr ? nullptr : CellOf(*entry);
}

// An empty table answers 0, the same as a table starting at row 0, so callers who care must ask
// IsEmpty first.
int CSheetTable::GetFirstRow() const { return IsEmpty() ? 0 : bounds_.firstRow; }
int CSheetTable::GetLastRow() const { return IsEmpty() ? 0 : bounds_.lastRow; }
int CSheetTable::GetFirstColumn() const { return IsEmpty() ? 0 : bounds_.firstColumn; }
int CSheetTable::GetLastColumn() const { return IsEmpty() ? 0 : bounds_.lastColumn; }

void CSheetTable::RecomputeBounds() {
  bounds_ = SheetBounds();
  if (rows_.empty()) return;
  // The rows are ordered and each row's keys by column: the ends give the bounds.
  bounds_.firstRow = rows_.begin()->first;
  bounds_.lastRow = rows_.rbegin()->first;
  for (const auto& [row, cells] : rows_) {
    // front() and back() need a key in every stored row. PutSlot gives one to each row it makes;
    // code that removes keys must drop a row with its last key.
    bounds_.firstColumn = std::min(bounds_.firstColumn, cells.front().column);
    bounds_.lastColumn = std::max(bounds_.lastColumn, cells.back().column);
  }
}

int CSheetTable::FirstRowInColumn(int column) const {
  int first = kNoFirst;
  VisitColumn(column, INT_MIN, INT_MAX, [&](int row, const SheetCell*) {
    first = row;
    return true;
  });
  return first;
}

int CSheetTable::LastRowInColumn(int column) const {
  // Searches upwards from the last row, so a column filled only near the top costs a search in
  // nearly every row.
  for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
    const auto at = ColumnInRow(row->second, column);
    if (at != row->second.end() && at->column == column) return row->first;
  }
  return kNoLast;
}

int CSheetTable::FirstColumnInRow(int row) const {
  const auto found = rows_.find(row);
  return found == rows_.end() ? kNoFirst : found->second.front().column;
}

int CSheetTable::LastColumnInRow(int row) const {
  const auto found = rows_.find(row);
  return found == rows_.end() ? kNoLast : found->second.back().column;
}

std::string CSheetTable::GetTextOrNull(int row, int column) const {
  const SheetCell* cell = FindCell(row, column);
  if (cell == nullptr) return "NULL";
  std::string text(TrimBlanks(DisplayText(*cell)));
  // A cell of blanks alone also gives "NULL", just like a missing one.
  return text.empty() ? std::string("NULL") : text;
}

} // namespace vantrel::app
