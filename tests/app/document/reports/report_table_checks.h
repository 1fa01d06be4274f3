// What the report tests read back from a written report table: the column of a heading in
// row 1, a cell (or a "<none>" text cell where there is none), the "NA" mark, numbers, and
// the rows of an item from the kind's row-to-item map.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"

namespace vantrel::testing {

class ReportTableChecks {
 protected:
  // The column of the n-th heading of that text (1-based n); -1 when there is none.
  int Column(const std::string& heading, int n = 1) const {
    for (int column = 1; column <= table_.GetLastColumn(); ++column)
      if (const app::SheetCell* cell = table_.FindCell(1, column); cell != nullptr && cell->text == heading)
        if (--n == 0) return column;
    return -1;
  }
  int HeadingCount() const {
    int count = 0;
    while (table_.FindCell(1, count + 1) != nullptr) ++count;
    return count;
  }
  const app::SheetCell& Cell(int row, int column) const {
    static const app::SheetCell kNone(std::string("<none>"));
    const app::SheetCell* cell = table_.FindCell(row, column);
    return cell != nullptr ? *cell : kNone;
  }
  bool IsEmpty(int row, int column) const { return table_.FindCell(row, column) == nullptr; }
  bool IsNa(int row, int column) const {
    const app::SheetCell& cell = Cell(row, column);
    return cell.text == "NA" && cell.notAvailable;
  }
  double NumberAt(int row, int column) const {
    const app::SheetCell& cell = Cell(row, column);
    EXPECT_TRUE(cell.IsNumber()) << "row " << row << " column " << column << ": " << cell.text;
    return cell.IsDouble() ? cell.number : cell.integer;
  }
  // The rows of the item in the row-to-item map, in order.
  static std::vector<int> RowsOfItem(const std::map<int, int>& rowItems, int item) {
    std::vector<int> rows;
    for (const auto& [row, index] : rowItems)
      if (index == item) rows.push_back(row);
    return rows;
  }

  app::CSheetTable table_;
};

} // namespace vantrel::testing
