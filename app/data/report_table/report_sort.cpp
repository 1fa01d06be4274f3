/*
 * Reorders a table's rows by the sort settings held in its filters, flags cells that repeat the
 * row above, and paints one column's numbers on a colour scale. Keys collected from the filters
 * feed a row comparison that settles on the first key able to decide. Sorting lifts whole rows out
 * into records, orders them and puts them back into the row numbers they vacated. All three
 * operations skip the table's excluded rows, so row filters have to be applied beforehand. Repeats
 * are judged between neighbouring rows, so marking belongs after sorting.
 */
#include "app/data/report_table/report_sort.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/core/utilities/number_functions.h"

namespace vantrel::app {

std::vector<SortKey> CollectSortKeys(const FilterSet& filters) {
  // The map orders the keys by priority. Since the comparison starts from the back of the list,
  // priorities 1 and 2 make the key with 2 the leading one and 1 its tie-breaker.
  std::map<std::int64_t, SortKey> byPriority;
  for (const auto& [column, filter] : filters)
    if (filter.sortOn)
      byPriority[filter.sortPriority] = SortKey{column, filter.ascending, filter.byAbsoluteValue};
  std::vector<SortKey> keys;
  for (const auto& [priority, key] : byPriority) keys.push_back(key);
  return keys;
}

namespace {

const SheetCell* CellOf(const RowMap& row, int column) {
  // The binary search relies on the record keeping its cells in ascending column order.
  const auto it = std::lower_bound(row.cells.begin(), row.cells.end(), column,
                                   [](const auto& entry, int c) { return entry.first < c; });
  return it != row.cells.end() && it->first == column ? it->second.get() : nullptr;
}

double NumericValue(const SheetCell& cell, bool absolute) {
  const double value = cell.kind == CellKind::Integer ? cell.integer : cell.number;
  return absolute ? std::fabs(value) : value;
}

// -1: a first, 1: b first, 0: this key does not decide.
int CompareByKey(const SheetCell* x, const SheetCell* y, const SortKey& key,
                 const NumberCharacters& characters) {
  // Missing and not-available cells are settled before the sort direction is looked at, so they go
  // last in descending order too.
  if (x != nullptr && y == nullptr) return -1;
  if (x == nullptr) return y != nullptr ? 1 : 0;
  if (x->notAvailable != y->notAvailable) return x->notAvailable ? 1 : -1;
  if (x->notAvailable) return 0;
  // For 3 against 7, xSmaller is true: ascending gives -1 and x goes first, descending gives 1 and
  // y goes first.
  const auto decide = [&](bool xSmaller) { return key.ascending == xSmaller ? -1 : 1; };
  if (x->IsNumber() && y->IsNumber()) {
    const double a = NumericValue(*x, key.byAbsoluteValue);
    const double b = NumericValue(*y, key.byAbsoluteValue);
    // A NaN has no place among numbers: it goes after them, so the order stays strict.
    if (std::isnan(a) || std::isnan(b)) {
      if (!std::isnan(a)) return -1;
      if (!std::isnan(b)) return 1;
      return 0;
    }
    // Equal numbers fall through to their display texts. With absolute values -5 and 5 tie here,
    // and the texts then separate them.
    if (a != b) return decide(a < b);
  }
  // A number facing a text is compared by its formatted text, so mixed columns still get an order.
  const std::string tx = x->IsText() ? x->text.str() : x->FormatValue(false, characters);
  const std::string ty = y->IsText() ? y->text.str() : y->FormatValue(false, characters);
  if (tx == ty) return 0;
  const bool bothText = x->IsText() && y->IsText();
  if (bothText && x->coded) return x->integer != y->integer ? decide(x->integer < y->integer) : 0;
  if (!x->date || !bothText) {
    // Returned directly rather than through decide, which keeps empty texts at the end in both
    // directions.
    if (tx.empty()) return 1;
    if (ty.empty()) return -1;
    return decide(tx < ty);
  }
  return x->number != y->number ? decide(x->number < y->number) : 0;
}

} // namespace

bool RowSortsBefore(const RowMap& a, const RowMap& b, const std::vector<SortKey>& keys,
                    const NumberCharacters& characters) {
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    const int order = CompareByKey(CellOf(a, key->column), CellOf(b, key->column), *key, characters);
    if (order != 0) return order < 0;
  }
  // The former row number breaks the final tie, ascending whatever the keys' directions are.
  return a.rowBefore < b.rowBefore;
}

void GetRowMap(CSheetTable& table, int row, RowMap& record) {
  table.TakeRowCells(row, record);
  // Keys without a cell are no part of the row's record.
  std::erase_if(record.cells, [](const auto& entry) { return !entry.second; });
  record.rowBefore = row;
}

void PutRowMap(CSheetTable& table, int row, RowMap&& record) { table.PutRowCells(row, std::move(record)); }

void SortRows(CSheetTable& table, const std::vector<SortKey>& keys, std::map<int, int>* sideMap1,
              std::map<int, int>* sideMap2) {
  if (table.IsEmpty()) return;
  std::vector<RowMap> rows;
  std::vector<int> keptRows;
  for (int row = table.GetFirstRow() + 1; row <= table.GetLastRow(); ++row) {
    RowMap record;
    // The cells are taken before the exclusion test on purpose: this is what empties an excluded
    // row.
    GetRowMap(table, row, record);
    if (table.ExcludedRows().contains(row)) continue; // its cells are released with the record
    rows.push_back(std::move(record));
    // Collected in ascending order and in step with rows. If rows 2, 4 and 5 are kept and 3 is
    // excluded, the sorted records go to 2, 4 and 5.
    keptRows.push_back(row);
  }
  const NumberCharacters characters = table.GetNumberCharacters();
  // Stable: rows equal on every key keep their order even where the comparison cannot tell
  // them apart by number.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const RowMap& a, const RowMap& b) { return RowSortsBefore(a, b, keys, characters); });
  std::map<int, int> renumbered1;
  std::map<int, int> renumbered2;
  // Entries go into a fresh map because renumbering in place could overwrite the entry of a row
  // that has yet to move.
  const auto move = [](const std::map<int, int>* side, std::map<int, int>& renumbered, int from, int to) {
    if (side == nullptr) return;
    const auto found = side->find(from);
    if (found != side->end()) renumbered[to] = found->second;
  };
  for (std::size_t j = 0; j < rows.size(); ++j) {
    move(sideMap1, renumbered1, rows[j].rowBefore, keptRows[j]);
    move(sideMap2, renumbered2, rows[j].rowBefore, keptRows[j]);
    // Comes last in the loop body, since the record's rowBefore is needed for both side maps
    // before the record is moved away.
    PutRowMap(table, keptRows[j], std::move(rows[j]));
  }
  if (sideMap1 != nullptr) *sideMap1 = std::move(renumbered1);
  if (sideMap2 != nullptr) *sideMap2 = std::move(renumbered2);
  table.RecomputeBounds();
}

namespace {

bool RowHoldsCell(const CSheetTable& table, int row) {
  for (int column = table.GetFirstColumn(); column <= table.GetLastColumn(); ++column)
    if (table.FindCell(row, column) != nullptr) return true;
  return false;
}

} // namespace

int MarkRepeatedValues(CSheetTable& table, int keyColumns) {
  if (table.IsEmpty()) return 0;
  const std::set<int>& excluded = table.ExcludedRows();
  // The first row with cells is taken as the heading and the second as the first data row. Neither
  // is marked, and comparison starts with the row after them.
  int firstHolding = -1;
  for (int row = table.GetFirstRow(); row <= table.GetLastRow() && firstHolding < 0; ++row)
    if (!excluded.contains(row) && RowHoldsCell(table, row)) firstHolding = row;
  if (firstHolding < 0) return 0;
  int previous = -1;
  for (int row = firstHolding + 1; row <= table.GetLastRow() && previous < 0; ++row)
    if (!excluded.contains(row) && RowHoldsCell(table, row)) previous = row;
  if (previous < 0) return 0;
  const NumberCharacters& characters = table.GetNumberCharacters();
  const int firstColumn = table.GetFirstColumn();
  int marked = 0;
  for (int row = previous + 1; row <= table.GetLastRow(); ++row) {
    if (excluded.contains(row)) continue;
    for (int column = firstColumn; column < firstColumn + keyColumns; ++column) {
      const SheetCell* above = table.FindCell(previous, column);
      SheetCell* cell = table.FindCell(row, column);
      // Stops at the first difference or missing cell. With two key columns and the data rows (A,
      // x), (A, x), (A, y), the second row gets two marks and the third only one, three in all.
      if (above == nullptr || cell == nullptr ||
          above->FormatValue(false, characters) != cell->FormatValue(false, characters))
        break;
      cell->repeated = true;
      ++marked;
    }
    // Moves on even when nothing was marked, so each row is compared with the nearest row above
    // that is not excluded.
    previous = row;
  }
  return marked;
}

namespace {

// The standard normal distribution function through the complementary error function's
// approximation 7.1.28 of Abramowitz and Stegun (absolute error below 3e-7).
double NormalDistribution(double z) {
  // The factor is 1/√2, which turns z into the error function's argument. Capping u at 10 keeps
  // the power below within range for extreme z.
  const double u = std::fabs(z) <= 14.14 ? 0.7071067812 * std::fabs(z) : 10.0;
  const double q =
      1.0 + u * (0.0705230784 +
                 u * (0.0422820123 +
                      u * (0.0092705272 + u * (0.0001520143 + u * (0.0002765672 + u * 0.0000430638)))));
  // This is the tail beyond |z|, so positive z takes the complement. At z = 0, q is 1 and the
  // result is 0.5.
  const double tail = 0.5 * std::pow(q, -16.0);
  return z > 0.0 ? 1.0 - tail : tail;
}

Colour ScaleColour(double p, Colour low, Colour middle, Colour high) {
  // The distance from the centre becomes a weight from 0 to 1: p = 0.5 gives the pure middle
  // colour, 0 the low one and 1 the high one. For p = 0.75 the weight is 0.5, so a channel with
  // middle 100 and high 200 becomes 150.
  const double w = 2.0 * std::fabs(p - 0.5);
  const Colour target = p >= 0.5 ? high : low;
  const auto channel = [&](int shift) {
    // Signed integers are needed because the target channel may be smaller than the middle one.
    const int t = static_cast<int>((target >> shift) & 0xFFu);
    const int m = static_cast<int>((middle >> shift) & 0xFFu);
    return static_cast<Colour>(static_cast<int>(w * (t - m) + m) & 0xFF);
  };
  return channel(0) + 256u * channel(8) + 65536u * channel(16);
}

} // namespace

int ApplyColourScale(CSheetTable& table, const FilterSet& filters, int column, Colour low, Colour middle,
                     Colour high) {
  const auto found = filters.find(column);
  if (found == filters.end() || table.IsEmpty()) return 0;
  // The column's filter contributes only this flag; the colours come from the parameters.
  const bool absolute = found->second.byAbsoluteValue;
  std::vector<SheetCell*> cells;
  float sum = 0.0f;
  float sumSquares = 0.0f;
  float smallest = 0.0f;
  float largest = 0.0f;
  for (int row = table.GetFirstRow(); row <= table.GetLastRow(); ++row) {
    if (table.ExcludedRows().contains(row)) continue;
    SheetCell* cell = table.FindCell(row, column);
    if (cell == nullptr || !cell->IsNumber() || cell->notAvailable || cell->placeholder || cell->error)
      continue;
    const auto v = static_cast<float>(NumericValue(*cell, absolute));
    smallest = cells.empty() ? v : std::min(smallest, v);
    largest = cells.empty() ? v : std::max(largest, v);
    sum += v;
    sumSquares += v * v;
    cells.push_back(cell);
  }
  if (cells.size() < 2) return 0;
  const auto count = static_cast<float>(cells.size());
  const float mean = sum / count;
  // The population standard deviation from the running sums. For 1, 2 and 3 the mean is 2 and sd
  // is √(14/3 - 4), about 0.816, so the value 3 lies about 1.22 deviations up and is tinted
  // towards the high colour.
  const float sd = std::sqrt(sumSquares / count - mean * mean);
  // Written as a negation so that a NaN, which rounding below zero under the root would give, also
  // ends here.
  if (!(sd > 0.0f)) return 0;
  if (largest - smallest > 0.0f) {
    std::map<float, Colour> cache; // one normal-function evaluation per distinct value
    for (SheetCell* cell : cells) {
      // Values equal to three decimals share one cache entry and so one colour; mean and sd come
      // from the unrounded values.
      const auto x = static_cast<float>(RoundToDecimals(NumericValue(*cell, absolute), 3));
      auto [it, added] = cache.try_emplace(x, 0);
      if (added) it->second = ScaleColour(NormalDistribution((x - mean) / sd), low, middle, high);
      cell->SetBackground(it->second);
    }
  }
  table.ColourScaledColumns().insert(column);
  return static_cast<int>(cells.size());
}

} // namespace vantrel::app
