/*
 * Reads a grid model as text, either dumped to JSON or searched with regular expressions. Row 0
 * and column 0 hold the labels, so cell loops start at 1 and run up to and including the count.
 * Labels are read through ValueText and cells through DisplayText. The searches use regex_search,
 * which accepts a match anywhere in the text: "P1" also finds "P10", while "^P1$" does not.
 */
#include "app/ui/testing/grid_text.h"

#include <algorithm>
#include <string>

namespace vantrel::ui {
namespace {

// A label as the grid window shows it: the header cell's text as written.
const std::string& Label(const GridModel& grid, int row, int column) { return grid.ValueText(row, column); }

} // namespace

nlohmann::json DumpGridText(const GridModel& grid) {
  // Limits the texts, not the reported size: a grid of 1000 rows and 12 columns gives 300 arrays
  // of 12 texts, with "rows" still 1000. Hidden rows and columns are dumped too, unlike in the
  // searches below.
  const int rows = std::min(grid.RowCount(), kDumpedGridRows);
  const int columns = std::min(grid.ColumnCount(), kDumpedGridColumns);
  nlohmann::json rowHeaders = nlohmann::json::array();
  nlohmann::json colHeaders = nlohmann::json::array();
  nlohmann::json cells = nlohmann::json::array();
  for (int column = 1; column <= columns; ++column) colHeaders.push_back(Label(grid, 0, column));
  for (int row = 1; row <= rows; ++row) {
    rowHeaders.push_back(Label(grid, row, 0));
    nlohmann::json texts = nlohmann::json::array();
    for (int column = 1; column <= columns; ++column) texts.push_back(grid.DisplayText(row, column));
    cells.push_back(std::move(texts));
  }
  return {{"rows", grid.RowCount()},
          {"cols", grid.ColumnCount()},
          {"rowHeaders", std::move(rowHeaders)},
          {"colHeaders", std::move(colHeaders)},
          {"cells", std::move(cells)}};
}

std::optional<std::pair<int, int>> FindCellByHeaders(const GridModel& grid, const std::regex& row,
                                                     const std::regex& column) {
  for (int r = 1; r <= grid.RowCount(); ++r) {
    if (grid.IsRowHidden(r) || !std::regex_search(Label(grid, r, 0), row)) continue;
    for (int c = 1; c <= grid.ColumnCount(); ++c) {
      if (!grid.IsColumnHidden(c) && std::regex_search(Label(grid, 0, c), column))
        return std::make_pair(r, c);
    }
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> FindCellByText(const GridModel& grid, const std::regex& pattern) {
  for (int r = 1; r <= grid.RowCount(); ++r) {
    if (grid.IsRowHidden(r)) continue;
    for (int c = 1; c <= grid.ColumnCount(); ++c) {
      // Columns of width 0 are passed over here as well as those marked hidden.
      if (!grid.IsColumnHidden(c) && grid.ColumnWidth(c) != 0 &&
          std::regex_search(grid.DisplayText(r, c), pattern))
        return std::make_pair(r, c);
    }
  }
  return std::nullopt;
}

bool GridShowsText(const GridModel& grid, const std::regex& pattern) {
  // Starts at 0 to take in the labels. The hidden tests are skipped for row 0 and column 0, so the
  // labels of shown rows and columns are searched too.
  for (int r = 0; r <= grid.RowCount(); ++r) {
    if (r > 0 && grid.IsRowHidden(r)) continue;
    for (int c = 0; c <= grid.ColumnCount(); ++c) {
      if (c > 0 && grid.IsColumnHidden(c)) continue;
      const std::string text = r == 0 || c == 0 ? Label(grid, r, c) : grid.DisplayText(r, c);
      if (std::regex_search(text, pattern)) return true;
    }
  }
  return false;
}

std::optional<int> FindRowShowingText(const GridModel& grid, const std::regex& pattern) {
  for (int r = 1; r <= grid.RowCount(); ++r) {
    if (grid.IsRowHidden(r)) continue;
    for (int c = 1; c <= grid.ColumnCount(); ++c) {
      if (!grid.IsColumnHidden(c) && std::regex_search(grid.DisplayText(r, c), pattern)) return r;
    }
  }
  return std::nullopt;
}

} // namespace vantrel::ui
