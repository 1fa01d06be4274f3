// The row sort of the sheet table.
//
// Sheets of a million cells are sorted while a source is read, so the sort touches each cell
// a few times only: the leading texts are copied side by side into one buffer (comparing them
// from the scattered cells would cost a cache miss each time), the row order is sorted as
// indexes, and the rows' key lists then change places: the cells stay in their slots.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <stdexcept>

#include "app/data/sheet/sheet_table.h"

namespace vantrel::app {
namespace {

// The leading texts of every row: row r's i-th text at entries[r * keys + i].
class LeadingTexts {
 public:
  LeadingTexts(size_t rows, size_t keys) : keys_(keys), entries_(rows * keys) {}

  void Reserve(size_t bytes) {
    if (bytes > UINT32_MAX) throw std::length_error("SortRowsByLeadingCells: leading texts too long");
    arena_.reserve(bytes);
  }
  void Set(size_t row, size_t i, const std::string& text) {
    entries_[row * keys_ + i] = {static_cast<std::uint32_t>(arena_.size()),
                                 static_cast<std::uint32_t>(text.size())};
    arena_ += text;
  }
  // Missing leading cells (rows with fewer cells) read as empty texts.
  std::string_view Get(size_t row, size_t i) const {
    const auto [offset, length] = entries_[row * keys_ + i];
    return std::string_view(arena_).substr(offset, length);
  }

 private:
  size_t keys_;
  std::string arena_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> entries_;
};

} // namespace

void CSheetTable::SortRowsByLeadingCells(int leadingCount) {
  if (IsEmpty() || bounds_.firstRow >= bounds_.lastRow) return;
  const int heading = bounds_.firstRow;
  const int last = bounds_.lastRow;
  const size_t rowCount = static_cast<size_t>(static_cast<long long>(last) - heading);
  const size_t keys = static_cast<size_t>(std::max(leadingCount, 0));

  // The data rows' key lists, taken out: every row below the heading takes part, empty ones
  // included, so each keeps a place.
  std::vector<CellRow> taken(rowCount);
  bool nullKeys = false;
  for (auto row = rows_.upper_bound(heading); row != rows_.end();) {
    for (const CellEntry& entry : row->second) nullKeys = nullKeys || entry.slot == kNoCell;
    taken[static_cast<size_t>(static_cast<long long>(row->first) - heading - 1)] = std::move(row->second);
    row = rows_.erase(row);
  }

  // The texts of each row's first `keys` cells (keys without a cell do not count).
  const auto forEachLeading = [&](auto visit) {
    for (size_t row = 0; row < rowCount; ++row) {
      size_t position = 0;
      for (const CellEntry& entry : taken[row]) {
        if (position >= keys) break;
        if (const SheetCell* cell = CellOf(entry)) visit(row, position++, cell->text);
      }
    }
  };
  size_t textBytes = 0;
  forEachLeading([&](size_t, size_t, const std::string& text) { textBytes += text.size(); });
  LeadingTexts leading(rowCount, keys);
  leading.Reserve(textBytes);
  forEachLeading([&](size_t row, size_t i, const std::string& text) { leading.Set(row, i, text); });

  // Ordinal comparison with case (a number's text field is empty); rows equal in their
  // leading texts keep their order.
  std::vector<size_t> order(rowCount);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t i = 0; i < keys; ++i) {
      const int compared = leading.Get(a, i).compare(leading.Get(b, i));
      if (compared != 0) return compared < 0;
    }
    return a < b;
  });

  std::set<int> excluded;
  for (int row : excludedRows_) {
    if (row <= heading || row > last) excluded.insert(row);
  }
  for (size_t i = 0; i < rowCount; ++i) {
    if (excludedRows_.contains(heading + 1 + static_cast<int>(order[i]))) {
      excluded.insert(heading + 1 + static_cast<int>(i));
    }
  }
  excludedRows_ = std::move(excluded);

  // Row i receives the keys of row order[i]. Keys without a cell are dropped.
  for (size_t i = 0; i < rowCount; ++i) {
    CellRow& cells = taken[order[i]];
    if (nullKeys) {
      const size_t before = cells.size();
      std::erase_if(cells, [](const CellEntry& entry) { return entry.slot == kNoCell; });
      keyCount_ -= before - cells.size();
    }
    if (!cells.empty()) rows_.emplace_hint(rows_.end(), heading + 1 + static_cast<int>(i), std::move(cells));
  }
  // The rows keep their span and the cells their columns; only dropped keys can narrow the
  // bounds.
  if (nullKeys) RecomputeBounds();
}

} // namespace vantrel::app
