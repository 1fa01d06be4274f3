// What the steps read of a grid: its texts as JSON, the first cell under two labels and
// whether some shown text matches; hidden rows and columns are out of a person's reach.
#include "app/ui/testing/grid_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::ui {
namespace {

// Three rows under the labels "Jan 2025" to "Mar 2025" and "Q1 2025"; the rows are
// "History", "Override" and "Forecast", the forecast numbers formatted with one decimal.
GridModel SmallGrid() {
  // Row 0 holds the column labels and column 0 the row labels, so the numbers and texts proper
  // start at row 1, column 1.
  GridModel grid;
  grid.SetRowCount(3);
  grid.SetColumnCount(4);
  // Declared before the first write, so that each write and the style below fall within its
  // lifetime.
  const GridModel::LockReleased unlocked(grid);
  const char* columns[] = {"Jan 2025", "Feb 2025", "Mar 2025", "Q1 2025"};
  for (int c = 1; c <= 4; ++c) grid.SetValue(0, c, columns[c - 1]);
  const char* rows[] = {"History", "Override", "Forecast"};
  for (int r = 1; r <= 3; ++r) grid.SetValue(r, 0, rows[r - 1]);
  CellStyle oneDecimal;
  oneDecimal.format = CellNumberFormat::Fixed;
  oneDecimal.decimals = 1;
  // Covers row 3 from column 1 to column 4, the Forecast row without its label.
  grid.ApplyStyle({3, 1, 3, 4}, oneDecimal);
  // With one decimal the row shows "100.0" to "400.0", which tells the shown text apart from the
  // stored number.
  for (int c = 1; c <= 4; ++c) grid.SetNumber(3, c, 100.0 * c);
  grid.SetValue(2, 2, "ERR");
  return grid;
}

TEST(GridText, TheDumpGivesTheSizeTheLabelsAndTheShownTexts) {
  const nlohmann::json dump = DumpGridText(SmallGrid());
  EXPECT_EQ(dump["rows"], 3);
  EXPECT_EQ(dump["cols"], 4);
  EXPECT_EQ(dump["colHeaders"], nlohmann::json({"Jan 2025", "Feb 2025", "Mar 2025", "Q1 2025"}));
  EXPECT_EQ(dump["rowHeaders"], nlohmann::json({"History", "Override", "Forecast"}));
  ASSERT_EQ(dump["cells"].size(), 3u);
  // The cells leave out the labels and count from 0, so index 1 is grid row 2, where only column 2
  // was given a text.
  EXPECT_EQ(dump["cells"][1], nlohmann::json({"", "ERR", "", ""}));
  EXPECT_EQ(dump["cells"][2], nlohmann::json({"100.0", "200.0", "300.0", "400.0"}));
}

TEST(GridText, TheDumpGivesTheFirstThreeHundredRowsAndSixtyColumnsAndCountsAll) {
  GridModel grid;
  // Both sizes pass the limits by different amounts, so a dump that gave the cut size as the whole
  // size would fail.
  grid.SetRowCount(kDumpedGridRows + 5);
  grid.SetColumnCount(kDumpedGridColumns + 2);
  const GridModel::LockReleased unlocked(grid);
  // The last cell inside both limits; the next write goes to the first row beyond them.
  grid.SetValue(kDumpedGridRows, kDumpedGridColumns, "last shown");
  grid.SetValue(kDumpedGridRows + 1, 1, "not shown");
  const nlohmann::json dump = DumpGridText(grid);
  EXPECT_EQ(dump["rows"], kDumpedGridRows + 5);
  EXPECT_EQ(dump["cols"], kDumpedGridColumns + 2);
  ASSERT_EQ(dump["cells"].size(), static_cast<std::size_t>(kDumpedGridRows));
  EXPECT_EQ(dump["rowHeaders"].size(), static_cast<std::size_t>(kDumpedGridRows));
  EXPECT_EQ(dump["colHeaders"].size(), static_cast<std::size_t>(kDumpedGridColumns));
  EXPECT_EQ(dump["cells"].back().size(), static_cast<std::size_t>(kDumpedGridColumns));
  EXPECT_EQ(dump["cells"].back().back(), "last shown");
}

TEST(GridText, TheCellIsTheFirstUnderLabelsThatMatchPassingOverHiddenOnes) {
  GridModel grid = SmallGrid();
  // Holds the grid by reference, so the calls after the hiding below see the changed grid.
  const auto at = [&](const std::string& row, const std::string& column) {
    return FindCellByHeaders(grid, std::regex(row), std::regex(column));
  };
  EXPECT_EQ(at("^Override$", "2025"), std::make_pair(2, 1)) << "the first column that matches";
  // A pattern may match part of a label: "cast" finds "Forecast" in row 3.
  EXPECT_EQ(at("cast", "^Q1"), std::make_pair(3, 4));
  // An empty pattern matches every label, so the answer is the first cell past the labels.
  EXPECT_EQ(at("", ""), std::make_pair(1, 1));
  EXPECT_EQ(at("Override", "2024"), std::nullopt);
  EXPECT_EQ(at("Baseline", "2025"), std::nullopt);
  // "2025" now matches first at column 2, and the empty patterns move from (1, 1) to (2, 2).
  grid.SetColumnHidden(1, true);
  grid.SetRowHidden(1, true);
  EXPECT_EQ(at("^Override$", "2025"), std::make_pair(2, 2));
  EXPECT_EQ(at("", ""), std::make_pair(2, 2));
}

TEST(GridText, ATextMatchesInTheShownCellsAndLabels) {
  GridModel grid = SmallGrid();
  EXPECT_TRUE(GridShowsText(grid, std::regex("^ERR$")));
  EXPECT_TRUE(GridShowsText(grid, std::regex("^300\\.0$"))) << "numbers as the grid shows them";
  EXPECT_FALSE(GridShowsText(grid, std::regex("^300$")));
  EXPECT_TRUE(GridShowsText(grid, std::regex("^Q1 2025$")));
  EXPECT_TRUE(GridShowsText(grid, std::regex("^Forecast$")));
  // Column 2 holds both "ERR" and the label "Feb 2025", so hiding it must take both out of reach.
  grid.SetColumnHidden(2, true);
  EXPECT_FALSE(GridShowsText(grid, std::regex("^ERR$")));
  EXPECT_FALSE(GridShowsText(grid, std::regex("Feb")));
}

} // namespace
} // namespace vantrel::ui
