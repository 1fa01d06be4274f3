// Row and column operations of the sheet table: deleting, inserting, transposing, swapping
// and copying, blank removal, copies into other tables and the page split.
//
// Cells stay in their arena slots while their keys change: a renumbering that keeps the keys'
// order renumbers the rows in place; any other lists the keys with their slots, renumbers
// them, sorts them and rebuilds the rows. Either way no cell is copied or moved.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

#include "app/data/sheet/sheet_table.h"
#include "app/data/sheet/sheet_text.h"

namespace vantrel::app {
namespace {

// The set with each element renumbered; elements mapped to nullopt are dropped, elements
// that meet are kept once.
template <typename Renumber>
void RenumberSet(std::set<int>& set, Renumber renumber) {
  std::set<int> renumbered;
  for (int element : set) {
    if (const std::optional<int> number = renumber(element)) renumbered.insert(*number);
  }
  set = std::move(renumbered);
}

// Renumbering for a deleted range [first, last]: later numbers move down by its size.
std::optional<int> AfterDelete(int number, int first, int last) {
  if (number < first) return number;
  if (number <= last) return std::nullopt;
  return static_cast<int>(static_cast<long long>(number) - (static_cast<long long>(last) - first + 1));
}

// Renumbering for an insertion of `count` at `at`. Callers check that nothing overflows.
std::optional<int> AfterInsert(int number, int at, int count) {
  return number >= at ? number + count : number;
}

// Renumbering that closes up a range [first, last] from which some numbers go: the staying
// ones are numbered from `first` on, later numbers move down by the count removed. The
// numbers are given as a sorted list of those that stay or of those that go, whichever is
// short, so that a range of billions of empty rows costs nothing.
class CloseUp {
 public:
  static CloseUp Keeping(int first, int last, std::vector<int> kept) {
    const long long removed = static_cast<long long>(last) - first + 1 - static_cast<long long>(kept.size());
    return CloseUp(first, last, std::move(kept), true, removed);
  }
  static CloseUp Removing(int first, int last, const std::set<int>& removedSet) {
    std::vector<int> removed(removedSet.lower_bound(first), removedSet.upper_bound(last));
    const long long count = static_cast<long long>(removed.size());
    return CloseUp(first, last, std::move(removed), false, count);
  }
  std::optional<int> operator()(int number) const {
    if (number < first_) return number;
    if (number > last_) return static_cast<int>(number - removedCount_);
    const auto found = std::lower_bound(numbers_.begin(), numbers_.end(), number);
    const bool listed = found != numbers_.end() && *found == number;
    const long long before = found - numbers_.begin();
    if (listsKept_) return listed ? std::optional<int>(static_cast<int>(first_ + before)) : std::nullopt;
    return listed ? std::nullopt : std::optional<int>(static_cast<int>(number - before));
  }
  int Removed() const { return static_cast<int>(std::min<long long>(removedCount_, INT_MAX)); }

 private:
  CloseUp(int first, int last, std::vector<int> numbers, bool listsKept, long long removedCount)
      : first_(first),
        last_(last),
        numbers_(std::move(numbers)),
        listsKept_(listsKept),
        removedCount_(removedCount) {}
  int first_;
  int last_;
  std::vector<int> numbers_;
  bool listsKept_;
  long long removedCount_;
};

std::unique_ptr<SheetCell> CopyWithSameId(const SheetCell& cell) {
  auto copy = std::make_unique<SheetCell>(cell);
  copy->id = cell.id;
  return copy;
}

struct SlotKey {
  CellKey key;
  std::uint32_t slot = 0;
};

} // namespace

// Most renumberings keep the keys' order (a row or column deleted or inserted moves the later
// ones): the rows are then renumbered in place, one after another, with no list of every key
// beside them, which for a table of millions of cells takes tens of megabytes. The first key
// out of order turns the keys renumbered so far, and every later one, into that list, which
// is sorted and rebuilt into rows. Each key is renumbered exactly once either way.
template <typename KeyFunction>
int CSheetTable::Rekey(KeyFunction newKey) {
  int dropped = 0;
  CellRows rekeyed;
  std::size_t rekeyedCount = 0;
  std::vector<SlotKey> keys; // once the order changed
  bool inOrder = true;
  const auto listRekeyed = [&]() {
    keys.reserve(keyCount_);
    for (const auto& [row, cells] : rekeyed)
      for (const CellEntry& entry : cells) keys.push_back(SlotKey{CellKey{row, entry.column}, entry.slot});
    rekeyed.clear();
  };
  while (!rows_.empty()) {
    auto node = rows_.extract(rows_.begin());
    const int row = node.key();
    CellRow& cells = node.mapped();
    std::optional<int> newRow; // of the row's kept keys, while in order
    std::size_t kept = 0;
    for (std::size_t n = 0; n < cells.size(); ++n) {
      const CellEntry entry = cells[n];
      const std::optional<CellKey> key = newKey(CellKey{row, entry.column});
      if (!key) {
        ++dropped;
        ReleaseSlot(entry.slot);
        continue;
      }
      if (inOrder) {
        const bool follows = newRow ? key->row == *newRow && key->column > cells[kept - 1].column
                                    : rekeyed.empty() || key->row > rekeyed.rbegin()->first;
        if (follows) {
          newRow = key->row;
          cells[kept++] = CellEntry{key->column, entry.slot};
          continue;
        }
        inOrder = false;
        listRekeyed();
        for (std::size_t k = 0; k < kept; ++k)
          keys.push_back(SlotKey{CellKey{*newRow, cells[k].column}, cells[k].slot});
      }
      keys.push_back(SlotKey{*key, entry.slot});
    }
    if (inOrder && kept > 0) {
      cells.resize(kept);
      node.key() = *newRow;
      rekeyed.insert(rekeyed.end(), std::move(node));
      rekeyedCount += kept;
    }
  }
  if (inOrder) {
    rows_ = std::move(rekeyed);
    keyCount_ = rekeyedCount;
    RecomputeBounds();
    return dropped;
  }
  const auto byKey = [](const SlotKey& a, const SlotKey& b) { return a.key < b.key; };
  if (!std::is_sorted(keys.begin(), keys.end(), byKey)) std::stable_sort(keys.begin(), keys.end(), byKey);
  keyCount_ = 0;
  for (size_t n = 0; n < keys.size(); ++n) {
    if (n > 0 && keys[n].key == keys[n - 1].key) {
      ++dropped; // two keys met: the first one stays
      ReleaseSlot(keys[n].slot);
      continue;
    }
    auto row = rows_.empty() || rows_.rbegin()->first != keys[n].key.row
                   ? rows_.emplace_hint(rows_.end(), keys[n].key.row, CellRow())
                   : std::prev(rows_.end());
    row->second.push_back(CellEntry{keys[n].key.column, keys[n].slot});
    ++keyCount_;
  }
  RecomputeBounds();
  return dropped;
}

int CSheetTable::DeleteRow(int row) { return DeleteRows(row, row); }

int CSheetTable::DeleteRows(int firstRow, int lastRow) {
  if (firstRow > lastRow) return 0;
  const int removed = Rekey([&](const CellKey& key) -> std::optional<CellKey> {
    const std::optional<int> row = AfterDelete(key.row, firstRow, lastRow);
    if (!row) return std::nullopt;
    return CellKey{*row, key.column};
  });
  RenumberSet(excludedRows_, [&](int row) { return AfterDelete(row, firstRow, lastRow); });
  return removed;
}

int CSheetTable::DeleteColumn(int column) { return DeleteColumns(column, column); }

int CSheetTable::DeleteColumns(int firstColumn, int lastColumn) {
  if (firstColumn > lastColumn) return 0;
  const auto renumber = [&](int column) { return AfterDelete(column, firstColumn, lastColumn); };
  const int removed = Rekey([&](const CellKey& key) -> std::optional<CellKey> {
    const std::optional<int> column = renumber(key.column);
    if (!column) return std::nullopt;
    return CellKey{key.row, *column};
  });
  RenumberSet(hiddenColumns_, renumber);
  RenumberSet(ownColourColumns_, renumber);
  RenumberSet(colourScaledColumns_, renumber);
  return removed;
}

int CSheetTable::InsertRows(int atRow, int count) {
  if (count <= 0) return 0;
  const int highest = std::max(IsEmpty() ? INT_MIN : bounds_.lastRow,
                               excludedRows_.empty() ? INT_MIN : *excludedRows_.rbegin());
  if (highest >= atRow && static_cast<long long>(highest) + count > INT_MAX) {
    throw std::out_of_range("InsertRows: row numbers would overflow");
  }
  int moved = 0;
  Rekey([&](const CellKey& key) -> std::optional<CellKey> {
    if (key.row >= atRow) ++moved;
    return CellKey{*AfterInsert(key.row, atRow, count), key.column};
  });
  RenumberSet(excludedRows_, [&](int row) { return AfterInsert(row, atRow, count); });
  return moved;
}

int CSheetTable::InsertColumns(int atColumn, int count) {
  if (count <= 0) return 0;
  int highest = IsEmpty() ? INT_MIN : bounds_.lastColumn;
  for (const std::set<int>* set : {&hiddenColumns_, &ownColourColumns_, &colourScaledColumns_}) {
    if (!set->empty()) highest = std::max(highest, *set->rbegin());
  }
  if (highest >= atColumn && static_cast<long long>(highest) + count > INT_MAX) {
    throw std::out_of_range("InsertColumns: column numbers would overflow");
  }
  int moved = 0;
  Rekey([&](const CellKey& key) -> std::optional<CellKey> {
    if (key.column >= atColumn) ++moved;
    return CellKey{key.row, *AfterInsert(key.column, atColumn, count)};
  });
  const auto renumber = [&](int column) { return AfterInsert(column, atColumn, count); };
  RenumberSet(hiddenColumns_, renumber);
  RenumberSet(ownColourColumns_, renumber);
  RenumberSet(colourScaledColumns_, renumber);
  return moved;
}

void CSheetTable::Transpose() {
  Rekey([](const CellKey& key) -> std::optional<CellKey> { return CellKey{key.column, key.row}; });
}

int CSheetTable::SwapColumns(int columnA, int columnB) {
  if (columnA == columnB) return 0;
  int moved = 0;
  const auto swapped = [&](int column) -> int {
    return column == columnA ? columnB : column == columnB ? columnA : column;
  };
  Rekey([&](const CellKey& key) -> std::optional<CellKey> {
    if (key.column == columnA || key.column == columnB) ++moved;
    return CellKey{key.row, swapped(key.column)};
  });
  // A column's marks belong to its cells and go with them.
  for (std::set<int>* set : {&hiddenColumns_, &ownColourColumns_, &colourScaledColumns_}) {
    RenumberSet(*set, [&](int column) -> std::optional<int> { return swapped(column); });
  }
  return moved;
}

int CSheetTable::CopyColumn(int sourceColumn, int targetColumn) {
  // The copies are made first: storing them changes the map being walked.
  std::vector<std::pair<int, std::unique_ptr<SheetCell>>> copies;
  VisitColumn(sourceColumn, INT_MIN, INT_MAX, [&](int row, const SheetCell* cell) {
    if (cell != nullptr) copies.emplace_back(row, CopyWithSameId(*cell));
    return false;
  });
  for (auto& [row, copy] : copies) PutCell(row, targetColumn, std::move(copy));
  return static_cast<int>(copies.size());
}

void CSheetTable::TakeRowCells(int row, RowCells& record) {
  const auto found = rows_.find(row);
  if (found == rows_.end()) return;
  for (const CellEntry& entry : found->second) {
    std::unique_ptr<SheetCell> cell;
    if (entry.slot != kNoCell) {
      cell = std::make_unique<SheetCell>(std::move(cells_[entry.slot]));
      cells_.Release(entry.slot);
    }
    record.cells.emplace_back(entry.column, std::move(cell));
  }
  keyCount_ -= found->second.size();
  rows_.erase(found);
}

void CSheetTable::PutRowCells(int row, RowCells&& record) {
  for (auto& [column, cell] : record.cells) {
    if (cell) PutCell(row, column, std::move(cell));
  }
  record.cells.clear();
}

bool CSheetTable::HasValue(const SheetCell* cell) {
  if (cell == nullptr) return false;
  switch (cell->kind) {
    case CellKind::Text:
      return !TrimBlanks(cell->text).empty();
    case CellKind::Integer:
      return cell->integer != 0 && cell->integer != kMissingInteger;
    case CellKind::Double:
      return !(cell->number == 0.0 || cell->number == kMissingNumber);
    default:
      return false;
  }
}

bool CSheetTable::HasValueInColumn(int firstRow, int lastRow, int column) const {
  return VisitColumn(column, firstRow, lastRow, [](int, const SheetCell* cell) { return HasValue(cell); });
}

bool CSheetTable::HasValueInRow(int row) const {
  const auto found = rows_.find(row);
  if (found == rows_.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [&](const CellEntry& entry) { return HasValue(CellOf(entry)); });
}

std::vector<int> CSheetTable::ValuedRows() const {
  std::vector<int> valued; // ascending, as the rows are ordered
  for (const auto& [row, cells] : rows_)
    if (std::any_of(cells.begin(), cells.end(),
                    [&](const CellEntry& entry) { return HasValue(CellOf(entry)); }))
      valued.push_back(row);
  return valued;
}

std::set<int> CSheetTable::ValuedColumns() const {
  std::set<int> valued;
  // Once every column within the bounds holds a value, no further cell can add one.
  const long long width = static_cast<long long>(bounds_.lastColumn) - bounds_.firstColumn + 1;
  for (const auto& [row, cells] : rows_) {
    for (const CellEntry& entry : cells)
      if (HasValue(CellOf(entry))) valued.insert(entry.column);
    if (static_cast<long long>(valued.size()) >= width) break;
  }
  return valued;
}

std::set<int> CSheetTable::GetBlankColumns() const {
  std::set<int> blank;
  if (IsEmpty()) return blank;
  const std::set<int> valued = ValuedColumns();
  for (long long column = bounds_.firstColumn; column <= bounds_.lastColumn; ++column) {
    if (!valued.contains(static_cast<int>(column))) blank.insert(blank.end(), static_cast<int>(column));
  }
  return blank;
}

std::set<int> CSheetTable::GetBlankRows() const {
  std::set<int> blank;
  if (IsEmpty()) return blank;
  const std::vector<int> rows = ValuedRows();
  const std::set<int> valued(rows.begin(), rows.end());
  for (long long row = bounds_.firstRow; row <= bounds_.lastRow; ++row) {
    if (!valued.contains(static_cast<int>(row))) blank.insert(blank.end(), static_cast<int>(row));
  }
  return blank;
}

int CSheetTable::RemoveBlankRows() {
  if (IsEmpty()) return 0;
  const CloseUp closeUp = CloseUp::Keeping(bounds_.firstRow, bounds_.lastRow, ValuedRows());
  // Nothing to close up: the cells keep their keys (rebuilding a large sheet is costly).
  if (closeUp.Removed() == 0) return 0;
  Rekey([&](const CellKey& key) -> std::optional<CellKey> {
    const std::optional<int> row = closeUp(key.row);
    if (!row) return std::nullopt;
    return CellKey{*row, key.column};
  });
  RenumberSet(excludedRows_, closeUp);
  return closeUp.Removed();
}

int CSheetTable::RemoveBlankColumns() {
  if (IsEmpty()) return 0;
  const std::set<int> valued = ValuedColumns();
  const CloseUp closeUp = CloseUp::Keeping(bounds_.firstColumn, bounds_.lastColumn,
                                           std::vector<int>(valued.begin(), valued.end()));
  if (closeUp.Removed() == 0) return 0;
  Rekey([&](const CellKey& key) -> std::optional<CellKey> {
    const std::optional<int> column = closeUp(key.column);
    if (!column) return std::nullopt;
    return CellKey{key.row, *column};
  });
  for (std::set<int>* set : {&hiddenColumns_, &ownColourColumns_, &colourScaledColumns_})
    RenumberSet(*set, closeUp);
  return closeUp.Removed();
}

int CSheetTable::RemoveExcludedRows() {
  if (IsEmpty()) {
    excludedRows_.clear();
    return 0;
  }
  const CloseUp closeUp = CloseUp::Removing(bounds_.firstRow, bounds_.lastRow, excludedRows_);
  Rekey([&](const CellKey& key) -> std::optional<CellKey> {
    const std::optional<int> row = closeUp(key.row);
    if (!row) return std::nullopt;
    return CellKey{*row, key.column};
  });
  excludedRows_.clear();
  return closeUp.Removed();
}

int CSheetTable::RemoveHiddenColumns() {
  if (IsEmpty()) {
    hiddenColumns_.clear();
    return 0;
  }
  const CloseUp closeUp = CloseUp::Removing(bounds_.firstColumn, bounds_.lastColumn, hiddenColumns_);
  Rekey([&](const CellKey& key) -> std::optional<CellKey> {
    const std::optional<int> column = closeUp(key.column);
    if (!column) return std::nullopt;
    return CellKey{key.row, *column};
  });
  hiddenColumns_.clear();
  for (std::set<int>* set : {&ownColourColumns_, &colourScaledColumns_}) RenumberSet(*set, closeUp);
  return closeUp.Removed();
}

int CSheetTable::CopyRowTo(int sourceRow, int fromColumn, CSheetTable& target, int targetRow) const {
  // Copies are made first so that copying a row into this very table sees the row unchanged.
  std::vector<std::pair<int, std::unique_ptr<SheetCell>>> copies;
  ForEachCellInRow(sourceRow, fromColumn, [&](int, int column, const SheetCell* cell) {
    if (cell != nullptr) copies.emplace_back(column, std::make_unique<SheetCell>(*cell));
  });
  for (auto& [column, copy] : copies) target.PutCell(targetRow, column, std::move(copy));
  return static_cast<int>(copies.size());
}

bool CSheetTable::CopyRowsTo(int firstRow, int lastRow, CSheetTable& target) const {
  if (firstRow > lastRow) return true;
  // Copies are made first so that copying into this very table sees the rows unchanged.
  std::vector<std::pair<CellKey, std::unique_ptr<SheetCell>>> copies;
  ForEachCellInRows(firstRow, lastRow, [&](int row, int column, const SheetCell* cell) {
    if (cell != nullptr)
      copies.emplace_back(CellKey{static_cast<int>(static_cast<long long>(row) - firstRow), column},
                          std::make_unique<SheetCell>(*cell));
  });
  for (auto& [key, copy] : copies) target.PutCell(key.row, key.column, std::move(copy));
  return true;
}

bool CSheetTable::SplitIntoPages(std::vector<std::unique_ptr<CSheetTable>>& pages) {
  if (IsEmpty()) return true;
  const long long first = bounds_.firstRow;
  const size_t pageCount = static_cast<size_t>((bounds_.lastRow - first) / kMaxPageRows + 1);
  const size_t firstPage = pages.size();
  try {
    for (size_t i = 0; i < pageCount; ++i) {
      auto page = std::make_unique<CSheetTable>(characters_);
      page->hiddenColumns_ = hiddenColumns_;
      pages.push_back(std::move(page));
    }
    for (int row : excludedRows_) {
      if (row < first || row > bounds_.lastRow) continue;
      const long long offset = row - first;
      pages[firstPage + static_cast<size_t>(offset / kMaxPageRows)]->excludedRows_.insert(
          static_cast<int>(offset % kMaxPageRows));
    }
    // Each row's cells move to its page and are released here as they go, so the cells are
    // held about once throughout.
    while (!rows_.empty()) {
      auto node = rows_.extract(rows_.begin());
      const long long offset = node.key() - first;
      CSheetTable& page = *pages[firstPage + static_cast<size_t>(offset / kMaxPageRows)];
      const int row = static_cast<int>(offset % kMaxPageRows);
      for (CellEntry& entry : node.mapped()) {
        if (entry.slot != kNoCell) {
          const std::uint32_t moved = page.cells_.Emplace(std::move(cells_[entry.slot]));
          cells_.Release(entry.slot);
          entry.slot = moved;
        }
        page.Widen(row, entry.column);
      }
      keyCount_ -= node.mapped().size();
      page.keyCount_ += node.mapped().size();
      node.key() = row;
      page.rows_.insert(page.rows_.end(), std::move(node));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  cells_.Clear();
  return true;
}

std::string FormatCellReference(int row, int column) {
  std::string letters;
  for (long long rest = column; rest > 0; rest = (rest - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
  }
  return letters + std::to_string(row);
}

} // namespace vantrel::app
