// The table's cells, bounds and scans.
#include "app/data/sheet/sheet_table.h"

#include <algorithm>

#include "app/core/utilities/date_helpers.h"
#include "app/data/sheet/sheet_text.h"

namespace vantrel::app {

CSheetTable::CSheetTable() : CSheetTable(NumberCharacters::FromLocale()) {}

CSheetTable::CSheetTable(NumberCharacters characters) : characters_(std::move(characters)) {}

CSheetTable::~CSheetTable() = default;

void CSheetTable::Clear() {
  cells_.clear();
  colourScaledColumns_.clear();
  ownColourColumns_.clear();
  bounds_ = SheetBounds();
}

void CSheetTable::Widen(int row, int column) {
  bounds_.firstRow = std::min(bounds_.firstRow, row);
  bounds_.lastRow = std::max(bounds_.lastRow, row);
  bounds_.firstColumn = std::min(bounds_.firstColumn, column);
  bounds_.lastColumn = std::max(bounds_.lastColumn, column);
}

SheetCell* CSheetTable::PutCell(int row, int column, std::unique_ptr<SheetCell> cell) {
  const CellKey key{row, column};
  SheetCell* stored = cell.get();
  if (cells_.empty() || cells_.rbegin()->first < key) {
    // Readers fill tables row by row: a key past the last one is appended in constant time.
    cells_.emplace_hint(cells_.end(), key, std::move(cell));
  } else {
    cells_[key] = std::move(cell); // the cell stored before is released here
  }
  Widen(row, column);
  return stored;
}

SheetCell& CSheetTable::SetText(int row, int column, std::string text, int formatIndex) {
  return *PutCell(row, column, std::make_unique<SheetCell>(std::move(text), formatIndex));
}

SheetCell& CSheetTable::SetNumber(int row, int column, double number, int formatIndex, int decimals) {
  return *PutCell(row, column, std::make_unique<SheetCell>(number, formatIndex, decimals));
}

SheetCell& CSheetTable::SetInteger(int row, int column, int integer, int formatIndex) {
  return *PutCell(row, column, std::make_unique<SheetCell>(integer, formatIndex));
}

SheetCell& CSheetTable::SetDateTime(int row, int column, const platform::OleDate& dateTime) {
  SheetCell& cell = SetText(row, column, FormatDateTimeLocale(dateTime));
  cell.number = dateTime.Value();
  cell.date = true;
  return cell;
}

SheetCell& CSheetTable::SetPercent(int row, int column, double fraction, int formatIndex, int decimals) {
  SheetCell& cell = SetNumber(row, column, fraction, formatIndex, decimals);
  cell.percent = true;
  return cell;
}

SheetCell* CSheetTable::FindCell(int row, int column) {
  const auto found = cells_.find(CellKey{row, column});
  return found == cells_.end() ? nullptr : found->second.get();
}

const SheetCell* CSheetTable::FindCell(int row, int column) const {
  const auto found = cells_.find(CellKey{row, column});
  return found == cells_.end() ? nullptr : found->second.get();
}

int CSheetTable::GetFirstRow() const { return cells_.empty() ? 0 : bounds_.firstRow; }
int CSheetTable::GetLastRow() const { return cells_.empty() ? 0 : bounds_.lastRow; }
int CSheetTable::GetFirstColumn() const { return cells_.empty() ? 0 : bounds_.firstColumn; }
int CSheetTable::GetLastColumn() const { return cells_.empty() ? 0 : bounds_.lastColumn; }

void CSheetTable::RecomputeBounds() {
  bounds_ = SheetBounds();
  if (cells_.empty()) return;
  // The map is ordered by row: the first and last keys give the rows.
  bounds_.firstRow = cells_.begin()->first.row;
  bounds_.lastRow = cells_.rbegin()->first.row;
  for (const auto& entry : cells_) {
    bounds_.firstColumn = std::min(bounds_.firstColumn, entry.first.column);
    bounds_.lastColumn = std::max(bounds_.lastColumn, entry.first.column);
  }
}

int CSheetTable::FirstRowInColumn(int column) const {
  int first = kNoFirst;
  VisitColumn(column, INT_MIN, INT_MAX, [&](int row, const std::unique_ptr<SheetCell>&) {
    first = row;
    return true;
  });
  return first;
}

int CSheetTable::LastRowInColumn(int column) const {
  if (cells_.empty()) return kNoLast;
  if (static_cast<unsigned long long>(static_cast<long long>(bounds_.lastRow) - bounds_.firstRow) <
      cells_.size()) {
    for (long long row = bounds_.lastRow; row >= bounds_.firstRow; --row) {
      if (HasKey(static_cast<int>(row), column)) return static_cast<int>(row);
    }
    return kNoLast;
  }
  for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
    if (it->first.column == column) return it->first.row;
  }
  return kNoLast;
}

// Every key lies inside the bounds, so the row's first and last keys in the ordered map are
// the answers the walk between the bounds would find.
int CSheetTable::FirstColumnInRow(int row) const {
  const auto found = cells_.lower_bound(CellKey{row, INT_MIN});
  return found != cells_.end() && found->first.row == row ? found->first.column : kNoFirst;
}

int CSheetTable::LastColumnInRow(int row) const {
  auto after = cells_.upper_bound(CellKey{row, INT_MAX});
  if (after == cells_.begin()) return kNoLast;
  --after;
  return after->first.row == row ? after->first.column : kNoLast;
}

std::string CSheetTable::GetTextOrNull(int row, int column) const {
  const SheetCell* cell = FindCell(row, column);
  if (cell == nullptr) return "NULL";
  std::string text(TrimBlanks(DisplayText(*cell)));
  return text.empty() ? std::string("NULL") : text;
}

} // namespace vantrel::app
