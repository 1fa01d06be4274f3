// Builds small sheet tables from text grids and writes tables back as text, so that a test
// can state a whole table in a few lines.
//
// Grid cells: "~" no cell, "=<number>" a double cell, "#<number>" an integer cell, anything
// else a text cell. Dump writes every row from the first to the last row, the cells from the
// first to the last column joined by "|", a missing cell as "~" and numbers as GetText.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"

namespace vantrel::app::testing {

using Grid = std::vector<std::vector<std::string>>;

inline void FillGrid(CSheetTable& table, const Grid& grid, int firstRow = 0, int firstColumn = 0) {
  for (size_t r = 0; r < grid.size(); ++r) {
    for (size_t c = 0; c < grid[r].size(); ++c) {
      const std::string& entry = grid[r][c];
      const int row = firstRow + static_cast<int>(r);
      const int column = firstColumn + static_cast<int>(c);
      if (entry == "~") continue;
      if (!entry.empty() && entry[0] == '=') {
        table.SetNumber(row, column, std::stod(entry.substr(1)));
      } else if (!entry.empty() && entry[0] == '#') {
        table.SetInteger(row, column, std::stoi(entry.substr(1)));
      } else {
        table.SetText(row, column, entry);
      }
    }
  }
}

inline std::vector<std::string> Dump(const CSheetTable& table) {
  std::vector<std::string> rows;
  if (table.IsEmpty()) return rows;
  for (int row = table.GetFirstRow(); row <= table.GetLastRow(); ++row) {
    std::string line;
    for (int column = table.GetFirstColumn(); column <= table.GetLastColumn(); ++column) {
      if (column > table.GetFirstColumn()) line += "|";
      const SheetCell* cell = table.FindCell(row, column);
      line += cell == nullptr ? "~" : cell->GetText();
    }
    rows.push_back(line);
  }
  return rows;
}

// The table's bounds describe its keys exactly: every structural operation must leave it so.
inline void ExpectBoundsMatchKeys(const CSheetTable& table) {
  SheetBounds expected;
  table.ForEachCell([&](int row, int column, const SheetCell*) {
    expected.firstRow = std::min(expected.firstRow, row);
    expected.lastRow = std::max(expected.lastRow, row);
    expected.firstColumn = std::min(expected.firstColumn, column);
    expected.lastColumn = std::max(expected.lastColumn, column);
  });
  EXPECT_EQ(table.Bounds(), expected);
}

} // namespace vantrel::app::testing
