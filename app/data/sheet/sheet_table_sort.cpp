// The row sort of the sheet table.
//
// Sheets of a million cells are sorted while a source is read, so the sort touches each cell
// a few times only: the leading texts are copied side by side into one buffer (comparing them
// from the scattered cells would cost a cache miss each time), the row order is sorted as
// indexes, and the cells then move. When every row lands on a row with the same columns - the
// usual dense sheet - the cells' pointers are permuted in place and the map keeps its keys;
// otherwise the map nodes are re-keyed, which allocates nothing either.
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
  if (cells_.empty() || bounds_.firstRow >= bounds_.lastRow) return;
  const int heading = bounds_.firstRow;
  const int last = bounds_.lastRow;
  const size_t rowCount = static_cast<size_t>(static_cast<long long>(last) - heading);
  const size_t keys = static_cast<size_t>(std::max(leadingCount, 0));

  // One walk of the map lists the data keys in order: their cell slots and columns, and
  // where each row's keys start. Every row below the heading takes part, empty ones
  // included, so each keeps a place.
  const auto dataBegin = cells_.lower_bound(CellKey{heading + 1, INT_MIN});
  std::vector<std::unique_ptr<SheetCell>*> slots;
  std::vector<int> columns;
  slots.reserve(cells_.size());
  columns.reserve(cells_.size());
  std::vector<size_t> rowStart(rowCount + 1, 0);
  bool nullKeys = false;
  for (auto it = dataBegin; it != cells_.end(); ++it) {
    ++rowStart[static_cast<size_t>(it->first.row - heading)];
    slots.push_back(&it->second);
    columns.push_back(it->first.column);
    nullKeys = nullKeys || !it->second;
  }
  std::partial_sum(rowStart.begin(), rowStart.end(), rowStart.begin());

  // The texts of each row's first `keys` cells (keys without a cell do not count).
  const auto forEachLeading = [&](auto visit) {
    for (size_t row = 0; row < rowCount; ++row) {
      size_t position = 0;
      for (size_t n = rowStart[row]; n < rowStart[row + 1] && position < keys; ++n) {
        if (*slots[n]) visit(row, position++, (*slots[n])->text);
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

  const auto sameColumns = [&](size_t a, size_t b) {
    return std::equal(columns.begin() + static_cast<std::ptrdiff_t>(rowStart[a]),
                      columns.begin() + static_cast<std::ptrdiff_t>(rowStart[a + 1]),
                      columns.begin() + static_cast<std::ptrdiff_t>(rowStart[b]),
                      columns.begin() + static_cast<std::ptrdiff_t>(rowStart[b + 1]));
  };
  bool inPlace = !nullKeys;
  for (size_t i = 0; i < rowCount && inPlace; ++i) inPlace = order[i] == i || sameColumns(order[i], i);

  if (inPlace) {
    // Row i receives the cells of row order[i]: follow each cycle of the permutation, holding
    // the cells of the row that starts it.
    std::vector<bool> placed(rowCount, false);
    std::vector<std::unique_ptr<SheetCell>> held;
    for (size_t start = 0; start < rowCount; ++start) {
      if (placed[start] || order[start] == start) continue;
      held.clear();
      for (size_t n = rowStart[start]; n < rowStart[start + 1]; ++n) held.push_back(std::move(*slots[n]));
      for (size_t row = start;;) {
        placed[row] = true;
        const size_t source = order[row];
        if (source == start) {
          for (size_t n = rowStart[row], k = 0; n < rowStart[row + 1]; ++n, ++k)
            *slots[n] = std::move(held[k]);
          break;
        }
        for (size_t n = rowStart[row], m = rowStart[source]; n < rowStart[row + 1]; ++n, ++m) {
          *slots[n] = std::move(*slots[m]);
        }
        row = source;
      }
    }
    return; // the same keys hold cells: the bounds stay
  }

  // Re-key the nodes: take them out in key order, then put each row's nodes back under its
  // new row number. Keys without a cell are dropped.
  slots = {};
  columns = {};
  std::vector<CellMap::node_type> nodes;
  nodes.reserve(rowStart[rowCount]);
  std::vector<size_t> cellStart(rowCount + 1, 0);
  for (auto it = dataBegin; it != cells_.end();) {
    const auto next = std::next(it);
    if (it->second) {
      ++cellStart[static_cast<size_t>(it->first.row - heading)];
      nodes.push_back(cells_.extract(it));
    } else {
      cells_.erase(it);
    }
    it = next;
  }
  std::partial_sum(cellStart.begin(), cellStart.end(), cellStart.begin());
  for (size_t i = 0; i < rowCount; ++i) {
    const int row = heading + 1 + static_cast<int>(i);
    for (size_t n = cellStart[order[i]]; n < cellStart[order[i] + 1]; ++n) {
      nodes[n].key().row = row;
      cells_.insert(cells_.end(), std::move(nodes[n]));
    }
  }
  // The rows keep their span and the cells their columns; only dropped keys can narrow the
  // bounds.
  if (nullKeys) RecomputeBounds();
}

} // namespace vantrel::app
