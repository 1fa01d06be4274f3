#include "app/data/sheet/sheet_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sheet_grid.h"

namespace vantrel::app {
namespace {

using testing::Dump;
using testing::ExpectBoundsMatchKeys;

TEST(SheetTableTest, EmptyTableGivesZeroBoundsAndScanSentinels) {
  const CSheetTable table(NumberCharacters{});
  EXPECT_EQ(table.GetFirstRow(), 0);
  EXPECT_EQ(table.GetLastRow(), 0);
  EXPECT_EQ(table.GetFirstColumn(), 0);
  EXPECT_EQ(table.GetLastColumn(), 0);
  EXPECT_EQ(table.Bounds(), (SheetBounds{2147483647, -2147483647, 2147483647, -2147483647}));
  EXPECT_EQ(table.FindCell(0, 0), nullptr);
  EXPECT_EQ(table.FirstRowInColumn(0), 2147483647);
  EXPECT_EQ(table.LastRowInColumn(0), -2147483647 - 1);
  EXPECT_EQ(table.FirstColumnInRow(0), 2147483647);
  EXPECT_EQ(table.LastColumnInRow(0), -2147483647 - 1);
  EXPECT_EQ(table.GetTextOrNull(0, 0), "NULL");
}

TEST(SheetTableTest, SparseAndNegativeCellsSetTheBounds) {
  CSheetTable table(NumberCharacters{});
  table.SetText(5, 3, "A");
  table.SetInteger(2, 7, 4);
  EXPECT_EQ(table.GetFirstRow(), 2);
  EXPECT_EQ(table.GetLastRow(), 5);
  EXPECT_EQ(table.GetFirstColumn(), 3);
  EXPECT_EQ(table.GetLastColumn(), 7);
  EXPECT_EQ(table.FirstColumnInRow(5), 3);
  EXPECT_EQ(table.LastRowInColumn(7), 2);
  EXPECT_EQ(table.FirstRowInColumn(5), 2147483647); // a column between the bounds without keys
  EXPECT_EQ(table.LastColumnInRow(3), -2147483647 - 1);

  table.SetNumber(-4, -2, 1.5);
  EXPECT_EQ(table.GetFirstRow(), -4);
  EXPECT_EQ(table.GetFirstColumn(), -2);
  EXPECT_EQ(table.FirstRowInColumn(-2), -4);
  EXPECT_EQ(table.LastColumnInRow(-4), -2);
  EXPECT_DOUBLE_EQ(table.FindCell(-4, -2)->number, 1.5);

  // A key without a cell counts for the bounds and the scans, but reads as missing.
  table.PutCell(9, 0, nullptr);
  EXPECT_EQ(table.GetLastRow(), 9);
  EXPECT_EQ(table.FindCell(9, 0), nullptr);
  EXPECT_EQ(table.FirstRowInColumn(0), 9);
  EXPECT_EQ(table.GetTextOrNull(9, 0), "NULL");
  ExpectBoundsMatchKeys(table);
}

TEST(SheetTableTest, FarApartRowsAreScannedByTheirKeys) {
  // Four billion rows between the bounds: a walk row by row would not finish.
  CSheetTable table(NumberCharacters{});
  table.SetText(-2147483647, 0, "top");
  table.SetText(2147483646, 0, "DESCRIPTION");
  table.SetNumber(0, 1, 5.0);
  EXPECT_EQ(table.FirstRowInColumn(0), -2147483647);
  EXPECT_EQ(table.LastRowInColumn(0), 2147483646);
  EXPECT_EQ(table.LastRowInColumn(1), 0);
  EXPECT_EQ(table.FirstRowInColumn(2), 2147483647);
  EXPECT_TRUE(table.IsColumnAllText(0));
  EXPECT_EQ(table.FindTextInColumn(0, 0, "description"), 2147483646);
  EXPECT_EQ(table.FindDescriptionRow(0), 2147483646);
  EXPECT_TRUE(table.HasValueInColumn(-2147483647, 2147483646, 1));
  EXPECT_EQ(table.CopyColumn(0, 3), 2);
  EXPECT_EQ(table.FindCell(2147483646, 3)->text, "DESCRIPTION");
}

TEST(SheetTableTest, ReplacingClearingAndDestroyingReleaseCells) {
  // Leaks would be reported by the sanitizer run; here the table must show the new cells.
  CSheetTable table(NumberCharacters{});
  table.SetText(1, 1, "first");
  table.SetNumber(1, 1, 2.0);
  EXPECT_EQ(table.KeyCount(), 1u);
  EXPECT_EQ(table.FindCell(1, 1)->GetText(), "2");
  SheetCell* stored = table.PutCell(1, 2, std::make_unique<SheetCell>(std::string("x")));
  EXPECT_EQ(table.FindCell(1, 2), stored);
  table.SetPercent(2, 2, 0.5, 0, 1);
  EXPECT_TRUE(table.FindCell(2, 2)->percent);

  table.ExcludedRows() = {1};
  table.HiddenColumns() = {2};
  table.OwnColourColumns() = {1};
  table.ColourScaledColumns() = {2};
  table.Clear();
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(table.Bounds(), SheetBounds());
  // The filters' marks outlive a Clear; the report marks do not.
  EXPECT_EQ(table.ExcludedRows(), std::set<int>{1});
  EXPECT_EQ(table.HiddenColumns(), std::set<int>{2});
  EXPECT_TRUE(table.OwnColourColumns().empty());
  EXPECT_TRUE(table.ColourScaledColumns().empty());
}

TEST(SheetTableTest, CellsStayPutWhileTheirRowsAndTheTableGrow) {
  CSheetTable table(NumberCharacters{});
  SheetCell& held = table.SetNumber(5, 500, 1.5, 0, 2);
  auto put = std::make_unique<SheetCell>(std::string("put"));
  const std::int32_t putId = put->id;
  SheetCell* stored = table.PutCell(6, 0, std::move(put));
  // Keys before, between and after the held one, in its row and around it, and replacements.
  for (int column = 0; column < 1000; ++column) {
    if (column != 500) table.SetNumber(5, column, column);
    table.SetText(4, column, std::string(40, 'x')); // texts too long to sit in the cell itself
    table.SetInteger(7, 999 - column, column);
  }
  for (int column = 0; column < 1000; column += 2) table.SetNumber(5, column == 500 ? 501 : column, -1.0);
  EXPECT_EQ(&held, table.FindCell(5, 500));
  EXPECT_DOUBLE_EQ(held.number, 1.5);
  EXPECT_EQ(held.decimals, 2);
  EXPECT_EQ(stored, table.FindCell(6, 0));
  EXPECT_EQ(stored->id, putId); // the cell put is the same cell, not a copy
  EXPECT_EQ(table.KeyCount(), 3001u);
  EXPECT_DOUBLE_EQ(table.FindCell(5, 499)->number, 499.0);
  EXPECT_DOUBLE_EQ(table.FindCell(5, 498)->number, -1.0);
  EXPECT_EQ(table.FindCell(7, 0)->integer, 999);
  ExpectBoundsMatchKeys(table);
}

// A key column's text that repeats the row above shares that cell's text; a changed, cleared
// or released cell leaves the others as they are, and rows written out of order, over a gap
// or into another column share only with the cell right above in the same column.
TEST(SheetTableTest, ATextRepeatedFromTheRowAboveSharesThatCellsText) {
  CSheetTable table(NumberCharacters{});
  const std::string region = "Region of the long name";
  table.SetText(1, 0, region);
  table.SetText(2, 0, region);
  table.SetText(2, 1, region);              // the row above has no key in this column
  table.SetText(5, 0, region);              // rows 3 and 4 have no keys: row 2 is above
  table.SetText(4, 1, std::string(region)); // row 4 goes between rows 2 and 5
  table.SetNumber(6, 0, 1.0);
  table.SetText(7, 0, region); // the cell above holds a number
  table.SetText(8, 0, "Region");
  const char* first = table.FindCell(1, 0)->text.c_str();
  EXPECT_EQ(table.FindCell(2, 0)->text.c_str(), first);
  EXPECT_EQ(table.FindCell(5, 0)->text.c_str(), first);
  EXPECT_NE(table.FindCell(2, 1)->text.c_str(), first);
  EXPECT_EQ(table.FindCell(4, 1)->text.c_str(), table.FindCell(2, 1)->text.c_str());
  EXPECT_NE(table.FindCell(7, 0)->text.c_str(), first);
  EXPECT_EQ(table.FindCell(8, 0)->text.str(), "Region");

  table.FindCell(2, 0)->text = "Changed";
  table.FindCell(1, 0)->Reset(); // the first holder lets go
  table.PutCell(5, 0, nullptr);
  EXPECT_EQ(table.FindCell(2, 0)->text.str(), "Changed");
  EXPECT_TRUE(table.FindCell(1, 0)->text.empty());
  EXPECT_EQ(table.FindCell(7, 0)->text.str(), region);
  // Rows copied to another table share the texts too and outlive the table.
  CSheetTable copy(NumberCharacters{});
  ASSERT_TRUE(table.CopyRowsTo(1, 8, copy)); // row r lands at r - 1
  table.Clear();
  ASSERT_NE(copy.FindCell(3, 1), nullptr);
  EXPECT_EQ(copy.FindCell(3, 1)->text.str(), region);
  ASSERT_NE(copy.FindCell(1, 0), nullptr);
  EXPECT_EQ(copy.FindCell(1, 0)->text.str(), "Changed");
}

// A copy of one of the table's own cells: made while the copy opens a new block of cells,
// and onto the source's own key, which releases the source only after the copy is made.
TEST(SheetTableTest, CopiesOfTheTablesOwnCellsKeepEveryFieldAndTakeNewIds) {
  CSheetTable table(NumberCharacters{});
  SheetCell& source = table.SetNumber(0, 0, 2.25, 0, 3);
  source.notAvailable = true;
  source.SetTextColour(0x3232C8);
  source.text = std::string(40, 'y');
  for (int column = 1; column < 1024; ++column) table.SetInteger(1, column, column); // the block is full
  const SheetCell& copy = table.PutCopy(2, 0, source);
  EXPECT_NE(copy.id, source.id);
  for (const SheetCell* cell : {static_cast<const SheetCell*>(&source), &copy}) {
    EXPECT_DOUBLE_EQ(cell->number, 2.25);
    EXPECT_EQ(cell->decimals, 3);
    EXPECT_TRUE(cell->notAvailable);
    EXPECT_EQ(cell->GetTextColour(), 0x3232C8u);
    EXPECT_EQ(cell->text, std::string(40, 'y'));
  }
  const SheetCell& over = table.PutCopy(2, 0, *table.FindCell(2, 0));
  EXPECT_EQ(&over, table.FindCell(2, 0));
  EXPECT_EQ(over.text, std::string(40, 'y'));
  EXPECT_EQ(table.KeyCount(), 1025u);
  ExpectBoundsMatchKeys(table);
}

// The cells' colours live in records beside the cells: a slot the table gives again must not
// show the colour of the cell released from it, a row taken out and put back (as the sorts
// do) keeps every cell's colour, and the table takes its records away with it.
TEST(SheetTableTest, ColoursStayWithTheirCellsThroughReuseSortsAndRelease) {
  const std::size_t before = SheetCell::LookRecordCount();
  {
    CSheetTable table(NumberCharacters{});
    table.SetText(0, 0, "heading");
    for (int row = 1; row <= 300; ++row)
      for (int column = 0; column < 10; ++column) {
        SheetCell& cell = table.SetText(row, column, std::to_string(1000 - row));
        if (column == row % 10) cell.SetBackground(static_cast<Colour>(row));
      }
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 300);
    for (int row = 1; row <= 100; ++row) table.DeleteRow(1); // releases the slots of 100 rows
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 200);
    for (int row = 0; row < 100; ++row)
      for (int column = 0; column < 10; ++column) table.SetNumber(1000 + row, column, 1.0); // reuses them
    for (int row = 1000; row < 1100; ++row)
      for (int column = 0; column < 10; ++column)
        EXPECT_EQ(table.FindCell(row, column)->GetBackground(), 0xFFFFFFu);

    table.SortRowsByLeadingCells(1); // texts 899 .. 700 and "1" for the number rows: reversed
    int coloured = 0;
    table.ForEachCell([&](int, int column, const SheetCell* cell) {
      if (cell == nullptr || !cell->IsText() || cell->text == "heading") return;
      const int original = 1000 - std::stoi(cell->text);
      if (column == original % 10) {
        EXPECT_EQ(cell->GetBackground(), static_cast<Colour>(original));
        ++coloured;
      } else {
        EXPECT_EQ(cell->GetBackground(), 0xFFFFFFu);
      }
    });
    EXPECT_EQ(coloured, 200);
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 200);
  }
  EXPECT_EQ(SheetCell::LookRecordCount(), before);
}

TEST(SheetTableTest, AMovedTableTakesItsCellsAndLeavesAnEmptyOne) {
  CSheetTable table(NumberCharacters{});
  SheetCell& cell = table.SetText(2, 3, "kept");
  table.ExcludedRows() = {2};
  CSheetTable moved(std::move(table));
  EXPECT_EQ(moved.FindCell(2, 3), &cell);
  EXPECT_EQ(moved.ExcludedRows(), std::set<int>{2});
  EXPECT_TRUE(table.IsEmpty()); // NOLINT(bugprone-use-after-move): the state after a move is promised
  EXPECT_EQ(table.FindCell(2, 3), nullptr);
  EXPECT_EQ(table.Bounds(), SheetBounds());
  table.SetNumber(1, 1, 1.0);
  moved = std::move(table);
  EXPECT_EQ(moved.KeyCount(), 1u);
  EXPECT_DOUBLE_EQ(moved.FindCell(1, 1)->number, 1.0);
  EXPECT_EQ(moved.Bounds(), (SheetBounds{1, 1, 1, 1}));
}

TEST(SheetTableTest, WalksVisitTheKeysInRowThenColumnOrder) {
  CSheetTable table(NumberCharacters{});
  table.SetText(3, 2, "c");
  table.SetNumber(1, 9, 2.0);
  table.SetText(3, -1, "b");
  table.PutCell(1, 4, nullptr);
  table.SetInteger(8, 0, 7);
  std::vector<std::string> keys;
  const auto list = [&](int row, int column, const SheetCell* cell) {
    keys.push_back(std::to_string(row) + ":" + std::to_string(column) + "=" + (cell ? cell->GetText() : "~"));
  };
  EXPECT_TRUE(table.ForEachCell(list));
  EXPECT_EQ(keys, (std::vector<std::string>{"1:4=~", "1:9=2", "3:-1=b", "3:2=c", "8:0=7"}));
  keys.clear();
  table.ForEachCellInRows(2, 7, list);
  EXPECT_EQ(keys, (std::vector<std::string>{"3:-1=b", "3:2=c"}));
  keys.clear();
  table.ForEachCellInRow(1, 5, list);
  table.ForEachCellInRow(2, INT_MIN, list); // a row without keys
  EXPECT_EQ(keys, (std::vector<std::string>{"1:9=2"}));
  // A visit returning false ends the walk.
  int visited = 0;
  EXPECT_FALSE(table.ForEachCell([&](int, int, const SheetCell*) { return ++visited < 3; }));
  EXPECT_EQ(visited, 3);
  // The mutable walk changes the cells in place.
  table.ForEachCell([](int, int, SheetCell* cell) {
    if (cell != nullptr && cell->IsText()) cell->text = cell->text.str() + "!";
  });
  EXPECT_EQ(table.FindCell(3, 2)->text, "c!");
}

TEST(SheetTableTest, TextOrNullTrimsDisplayText) {
  CSheetTable table(NumberCharacters{",", "."});
  table.SetText(0, 0, "  name ");
  table.SetText(0, 1, "   ");
  table.SetNumber(0, 2, 2.5);
  EXPECT_EQ(table.GetTextOrNull(0, 0), "name");
  EXPECT_EQ(table.GetTextOrNull(0, 1), "NULL");
  EXPECT_EQ(table.GetTextOrNull(0, 2), "2,5"); // the table's own decimal character
}

TEST(SheetTableTest, CellReferencesInA1Notation) {
  struct Case {
    int row;
    int column;
    const char* expected;
  };
  const Case cases[] = {{7, 1, "A7"},  {10, 28, "AB10"}, {1, 677, "ZA1"}, {1, 703, "AAA1"},  {3, 0, "3"},
                        {1, 26, "Z1"}, {1, 702, "ZZ1"},  {5, -4, "5"},    {1, 16384, "XFD1"}};
  for (const Case& c : cases) EXPECT_EQ(FormatCellReference(c.row, c.column), c.expected);
}

} // namespace
} // namespace vantrel::app
