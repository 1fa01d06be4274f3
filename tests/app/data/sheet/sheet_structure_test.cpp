// Row and column operations: each case states the table and its marks before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "app/data/sheet/sheet_table.h"
#include "sheet_grid.h"

namespace vantrel::app {
namespace {

using testing::Dump;
using testing::ExpectBoundsMatchKeys;
using testing::FillGrid;
using testing::Grid;

// Row and column marks of a table. `excluded` holds row numbers, the other three hold column
// numbers. The cases initialise it by position, so the order of the fields must stay as it is.
struct Marks {
  std::set<int> excluded;
  std::set<int> hidden;
  std::set<int> ownColour;
  std::set<int> colourScaled;
};

// One table-driven case. The grid and marks are loaded, `operation` runs once, and then its return
// value, the dumped cells and the four mark sets are each compared with what is stated here.
struct StructureCase {
  const char* name;
  Grid before;
  Marks marksBefore;
  std::function<int(CSheetTable&)> operation;
  // What the operation returns. Its meaning differs between cases: DeleteRow gives the cells
  // removed (2 for a row of two), InsertRows the keys moved, RemoveBlankRows the rows removed.
  int expectedResult;
  std::vector<std::string> after;
  Marks marksAfter;
};

// Each text names the row it started in, so the dump after a deletion shows which rows survived
// and not just how many.
const Grid kSixRows = {{"h0", "a0"}, {"h1", "a1"}, {"h2", "a2"}, {"h3", "a3"}, {"h4", "a4"}, {"h5", "a5"}};
const Grid kSevenColumns = {{"c0", "c1", "c2", "c3", "c4", "c5", "c6"}};

// In the grids "~" stands for a position without a cell, and a text starting with "=" becomes a
// number. Dump begins at the first used row and column, which is why InsertColumns still expects
// "a|b" although both cells moved one column to the right.
std::vector<StructureCase> Cases() {
  // Marks must follow their rows and columns. DeleteRow(3) with {3, 5} drops 3 and turns 5 into 4.
  // DeleteColumns(2, 3) takes an inclusive range, so two columns go and 6 becomes 4. A mark below
  // the last row shifts too: RemoveBlankRows removes rows 1, 2 and 4, which turns 3, 5 and 9 into
  // 1, 2 and 6.
  return {
      {"DeleteRow",
       kSixRows,
       {{3, 5}, {}, {}, {}},
       [](CSheetTable& t) { return t.DeleteRow(3); },
       2,
       {"h0|a0", "h1|a1", "h2|a2", "h4|a4", "h5|a5"},
       {{4}, {}, {}, {}}},
      {"DeleteRows",
       kSixRows,
       {{0, 2, 5}, {}, {}, {}},
       [](CSheetTable& t) { return t.DeleteRows(1, 3); },
       6,
       {"h0|a0", "h4|a4", "h5|a5"},
       {{0, 2}, {}, {}, {}}},
      {"DeleteColumn",
       kSevenColumns,
       {{}, {1, 3, 6}, {3, 4}, {6}},
       [](CSheetTable& t) { return t.DeleteColumn(3); },
       1,
       {"c0|c1|c2|c4|c5|c6"},
       {{}, {1, 5}, {3}, {5}}},
      {"DeleteColumns",
       kSevenColumns,
       {{}, {1, 3, 6}, {}, {}},
       [](CSheetTable& t) { return t.DeleteColumns(2, 3); },
       2,
       {"c0|c1|c4|c5|c6"},
       {{}, {1, 4}, {}, {}}},
      {"InsertRows",
       {{"a"}, {"b"}, {"c"}},
       {{1, 2}, {0}, {}, {}},
       [](CSheetTable& t) { return t.InsertRows(1, 2); },
       2,
       {"a", "~", "~", "b", "c"},
       {{3, 4}, {0}, {}, {}}},
      {"InsertColumns",
       {{"a", "b"}},
       {{0}, {0, 1}, {1}, {0}},
       [](CSheetTable& t) { return t.InsertColumns(0, 1); },
       2,
       {"a|b"},
       {{0}, {1, 2}, {2}, {1}}},
      {"Transpose",
       {{"a", "b", "c"}, {"d", "e", "f"}},
       {{1}, {2}, {}, {}},
       [](CSheetTable& t) {
         t.Transpose();
         // A fixed 0 lets the operation fit the int signature, so the expected result of this case
         // checks nothing; the cells and marks do.
         return 0;
       },
       0,
       {"a|d", "b|e", "c|f"},
       {{1}, {2}, {}, {}}},
      {"SwapColumns",
       {{"a", "~", "~", "~", "~"}, {"b", "~", "~", "~", "x"}},
       {{}, {1}, {}, {}},
       [](CSheetTable& t) { return t.SwapColumns(0, 4); },
       3,
       {"~|~|~|~|a", "x|~|~|~|b"},
       {{}, {1}, {}, {}}},
      {"RemoveBlankRows",
       {{"head", "h2"}, {"=0", " "}, {"=-9999", "~"}, {"v", "=1"}, {"~", "~"}, {"w", "~"}},
       {{3, 5, 9}, {}, {}, {}},
       [](CSheetTable& t) { return t.RemoveBlankRows(); },
       3,
       {"head|h2", "v|1", "w|~"},
       {{1, 2, 6}, {}, {}, {}}},
      {"RemoveBlankColumns",
       {{"a", "=0", "b", "", "c"}, {"d", "~", "=0", "~", "e"}},
       {{}, {0, 1, 4}, {4}, {2}},
       [](CSheetTable& t) { return t.RemoveBlankColumns(); },
       2,
       {"a|b|c", "d|0|e"},
       {{}, {0, 2}, {2}, {1}}},
      {"RemoveExcludedRows",
       {{"a"}, {"b"}, {"c"}, {"d"}},
       {{1, 3}, {}, {}, {}},
       [](CSheetTable& t) { return t.RemoveExcludedRows(); },
       2,
       {"a", "c"},
       {{}, {}, {}, {}}},
      {"RemoveHiddenColumns",
       {{"a", "b", "c", "d"}},
       {{}, {0, 2}, {1, 2, 3}, {3}},
       [](CSheetTable& t) { return t.RemoveHiddenColumns(); },
       2,
       {"b|d"},
       {{}, {}, {0, 1}, {1}}},
      {"SortRowsByLeadingCells",
       {{"K1", "K2"}, {"B", "x"}, {"A", "y"}, {"A", "x"}, {"A", "x"}},
       {{1, 3}, {}, {}, {}},
       [](CSheetTable& t) {
         // The exclusion marks travel with the sorted rows: "B" goes from row 1 to row 4 and the
         // first "A|x" from row 3 to row 1, so {1, 3} becomes {1, 4}. Row 0 is the heading and
         // takes no part.
         t.SortRowsByLeadingCells(2);
         return 0;
       },
       0,
       {"K1|K2", "A|x", "A|x", "A|y", "B|x"},
       {{1, 4}, {}, {}, {}}},
  };
}

// Runs each case on a fresh table. The checks are EXPECT, not ASSERT, so a failing case does not
// stop the ones after it.
TEST(SheetStructureTest, OperationsKeepCellsBoundsAndMarksConsistent) {
  for (const StructureCase& c : Cases()) {
    // Adds the case name to failure messages; without it the shared checks below would not tell
    // which operation failed.
    SCOPED_TRACE(c.name);
    CSheetTable table(NumberCharacters{});
    FillGrid(table, c.before);
    table.ExcludedRows() = c.marksBefore.excluded;
    table.HiddenColumns() = c.marksBefore.hidden;
    table.OwnColourColumns() = c.marksBefore.ownColour;
    table.ColourScaledColumns() = c.marksBefore.colourScaled;
    // This call changes the table, so it has to come before the comparisons that follow it.
    EXPECT_EQ(c.operation(table), c.expectedResult);
    EXPECT_EQ(Dump(table), c.after);
    EXPECT_EQ(table.ExcludedRows(), c.marksAfter.excluded);
    EXPECT_EQ(table.HiddenColumns(), c.marksAfter.hidden);
    EXPECT_EQ(table.OwnColourColumns(), c.marksAfter.ownColour);
    EXPECT_EQ(table.ColourScaledColumns(), c.marksAfter.colourScaled);
    ExpectBoundsMatchKeys(table);
  }
}

// Every key of the table with its cell's text and id (the cell itself: a renumbering moves
// no cell).
using KeyedCells = std::map<std::pair<int, int>, std::pair<std::string, std::int32_t>>;
// Takes a snapshot of the table that later operations don't alter, since texts and ids are copied
// out. Each key must have a cell, because the cell is read without a null test.
KeyedCells KeysOf(const CSheetTable& table) {
  KeyedCells keys;
  table.ForEachCell([&](int row, int column, const SheetCell* cell) {
    keys[{row, column}] = {cell->GetText(), cell->id};
  });
  return keys;
}

// The expected keys: each key renumbered by `renumber` (nullopt: dropped), worked out on
// the list of keys alone.
KeyedCells Renumbered(const KeyedCells& keys,
                      const std::function<std::optional<std::pair<int, int>>(int, int)>& renumber) {
  KeyedCells renumbered;
  // `emplace` keeps the first entry if two old keys land on the same new one, so `renumber` must
  // be one-to-one over the keys it keeps; otherwise the expected map silently loses a cell.
  for (const auto& [key, cell] : keys)
    if (const auto to = renumber(key.first, key.second)) renumbered.emplace(*to, cell);
  return renumbered;
}

// Renumberings that keep the keys' order are done row by row in place; the others (or one
// that leaves the order part way through the table, or part way through a row) are sorted.
// Both must give every kept cell its new key, drop the others and count the keys.
TEST(SheetStructureTest, RenumberingsInAndOutOfOrderMoveEveryCellOnce) {
  CSheetTable table(NumberCharacters{});
  // Builds ragged rows with different starts, ends and steps: row 0 has columns 0 to 7, row 1 has
  // 1, 3, 5 and 7, row 2 has 2 to 9. Each text spells its original key, so a cell that lands in
  // the wrong place is noticed.
  for (int row = 0; row < 300; ++row)
    for (int column = row % 3; column < 8 + row % 5; column += 1 + row % 2)
      table.SetText(row, column, std::to_string(row) + ":" + std::to_string(column));
  KeyedCells expected = KeysOf(table);
  ASSERT_EQ(table.KeyCount(), expected.size());

  // Captures `expected` by reference and so counts the keys as they are at the time of the call.
  // Counts for an operation must be taken before `expected` is renumbered for it.
  const auto countWhere = [&expected](const std::function<bool(int, int)>& test) {
    return static_cast<int>(std::count_if(expected.begin(), expected.end(), [&](const auto& entry) {
      return test(entry.first.first, entry.first.second);
    }));
  };
  EXPECT_EQ(countWhere([](int, int column) { return column == 0; }), 100); // rows 0, 3, 6, ...
  // The result counts the keys dropped, not the many keys that move one column to the left.
  EXPECT_EQ(table.DeleteColumn(0), 100);
  expected = Renumbered(expected, [](int row, int column) -> std::optional<std::pair<int, int>> {
    if (column == 0) return std::nullopt;
    return std::pair{row, column - 1};
  });
  EXPECT_EQ(KeysOf(table), expected);
  // Row 0 began with columns 0 to 7 and has lost column 0, so 7 keys are dropped here.
  EXPECT_EQ(table.DeleteRow(0), countWhere([](int row, int) { return row == 0; }));
  expected = Renumbered(expected, [](int row, int column) -> std::optional<std::pair<int, int>> {
    if (row == 0) return std::nullopt;
    return std::pair{row - 1, column};
  });
  EXPECT_EQ(KeysOf(table), expected);
  // Each moved key is counted once.
  EXPECT_EQ(table.InsertRows(20, 3), countWhere([](int row, int) { return row >= 20; }));
  expected = Renumbered(expected, [](int row, int column) -> std::optional<std::pair<int, int>> {
    return std::pair{row >= 20 ? row + 3 : row, column};
  });
  EXPECT_EQ(KeysOf(table), expected);
  // KeysOf collects distinct keys in a map, so comparing its size with KeyCount also catches a
  // count that drifted from the keys really stored.
  EXPECT_EQ(table.KeyCount(), expected.size());
  ExpectBoundsMatchKeys(table);

  table.Transpose(); // out of order at the first row's second key
  expected = Renumbered(expected, [](int row, int column) -> std::optional<std::pair<int, int>> {
    return std::pair{column, row};
  });
  EXPECT_EQ(KeysOf(table), expected);
  EXPECT_EQ(table.KeyCount(), expected.size());
  ExpectBoundsMatchKeys(table);

  // The order holds for three rows and the first key of the fourth, then turns.
  CSheetTable diagonal(NumberCharacters{});
  // "f" at row 4, column 0 must end at row 0, column 4, ahead of "b", although its row is the last
  // one read. Handling rows one after the other in place can't give that order.
  FillGrid(diagonal, {{"a"}, {"~", "b"}, {"~", "~", "c"}, {"~", "~", "~", "~", "d", "e"}, {"f", "~", "g"}});
  // The snapshot has to be taken before the transpose, as the expected keys are worked out from
  // it.
  const KeyedCells before = KeysOf(diagonal);
  diagonal.Transpose();
  EXPECT_EQ(KeysOf(diagonal),
            Renumbered(before, [](int row, int column) -> std::optional<std::pair<int, int>> {
              return std::pair{column, row};
            }));
  // Row 3 is empty because no source cell stood in column 3, yet it lies between used rows and so
  // appears in the dump.
  EXPECT_EQ(Dump(diagonal), (std::vector<std::string>{"a|~|~|~|f", "~|b|~|~|~", "~|~|c|~|g", "~|~|~|~|~",
                                                      "~|~|~|d|~", "~|~|~|e|~"}));
  EXPECT_EQ(diagonal.KeyCount(), 7u);
  ExpectBoundsMatchKeys(diagonal);
}

TEST(SheetStructureTest, SortKeepsTheHeadingAndEqualRowsInOrder) {
  CSheetTable table(NumberCharacters{});
  // The grid starts at row 5, column 2. The sort must therefore count its two leading cells from
  // the first used column; counting from column 0 would compare only missing cells and change
  // nothing.
  FillGrid(table, {{"K1", "K2", "V"}, {"B", "x", "1"}, {"A", "y", "2"}, {"A", "x", "3"}, {"A", "x", "4"}}, 5,
           2);
  table.PutCell(7, 9, nullptr); // a key without a cell is dropped by the sort, not dereferenced
  table.SortRowsByLeadingCells(2);
  EXPECT_EQ(table.GetFirstRow(), 5);
  // The two "A|x" rows keep their order, 3 before 4, because the third column is no sort key and
  // the sort is stable. Three columns in the dump show that the key in column 9 no longer widens
  // the bounds.
  EXPECT_EQ(Dump(table), (std::vector<std::string>{"K1|K2|V", "A|x|3", "A|x|4", "A|y|2", "B|x|1"}));
  // Rows of different columns change places (their keys change, not only their cells).
  CSheetTable ragged(NumberCharacters{});
  FillGrid(ragged, {{"K", "V", "W"}, {"b", "~", "~"}, {"~", "~", "~"}, {"a", "x", "~"}, {"a", "~", "y"}});
  ragged.ExcludedRows() = {2, 3};
  ragged.SortRowsByLeadingCells(1);
  // The empty row compares as empty text and comes first.
  EXPECT_EQ(Dump(ragged), (std::vector<std::string>{"K|V|W", "~|~|~", "a|x|~", "a|~|y", "b|~|~"}));
  // The empty row moves from 2 to 1 and "a|x" from 3 to 2, so a mark follows its row even when
  // that row has no cells.
  EXPECT_EQ(ragged.ExcludedRows(), (std::set<int>{1, 2}));
  ExpectBoundsMatchKeys(ragged);
  // Case and numbers: ordinal with case, a number's text field is empty and sorts first.
  CSheetTable mixed(NumberCharacters{});
  FillGrid(mixed, {{"K"}, {"b"}, {"B"}, {"=5"}, {"a"}});
  mixed.SortRowsByLeadingCells(1);
  // Upper case sorts before lower case by character code, which puts "B" ahead of "a".
  EXPECT_EQ(Dump(mixed), (std::vector<std::string>{"K", "5", "B", "a", "b"}));
}

TEST(SheetStructureTest, CopiesOfColumnsKeepIdsCopiesOfRowsTakeNewOnes) {
  CSheetTable table(NumberCharacters{});
  FillGrid(table, {{"a", "~"}, {"b", "~"}, {"~", "~"}});
  // The result counts copied cells: the third row has none in column 0, so 2 and not 3.
  EXPECT_EQ(table.CopyColumn(0, 5), 2);
  EXPECT_EQ(table.FindCell(0, 5)->id, table.FindCell(0, 0)->id);
  // The ids are equal but the cells are separate objects, so a change to one does not show in the
  // other.
  EXPECT_NE(table.FindCell(0, 5), table.FindCell(0, 0));
  EXPECT_EQ(table.GetLastColumn(), 5);

  CSheetTable target(NumberCharacters{});
  EXPECT_EQ(table.CopyRowTo(1, 1, target, 4), 1); // from column 1: only the copy in column 5
  EXPECT_EQ(target.FindCell(4, 5)->text, "b");
  EXPECT_NE(target.FindCell(4, 5)->id, table.FindCell(1, 5)->id);
  CSheetTable rows(NumberCharacters{});
  EXPECT_TRUE(table.CopyRowsTo(1, 2, rows));
  // Row 2 has no cells and leaves nothing behind in the copy. The row that remains spans columns 0
  // to 5 because of the copy made in column 5.
  EXPECT_EQ(Dump(rows), (std::vector<std::string>{"b|~|~|~|~|b"}));
}

TEST(SheetStructureTest, BlankRowsAndColumnsFollowTheValueTest) {
  CSheetTable table(NumberCharacters{});
  // Zeros, -9999 and white space all count as no value. Rows 1 and 2 are blank though they have
  // cells, and so is column 1; the heading and the NaN keep column 0 from being blank.
  FillGrid(table, {{"h", "=0"}, {"=0", " "}, {"=-9999", "#0"}, {"=nan", "~"}});
  EXPECT_EQ(table.GetBlankRows(), (std::set<int>{1, 2}));
  EXPECT_EQ(table.GetBlankColumns(), (std::set<int>{1}));
  EXPECT_FALSE(table.HasValueInColumn(1, 2, 0));
  EXPECT_TRUE(table.HasValueInColumn(0, 3, 0));
  EXPECT_TRUE(table.HasValueInRow(3)); // NaN counts as a value
  // An empty table reports first and last row as 0, but row 0 must not be listed as blank for that
  // reason.
  EXPECT_TRUE(CSheetTable(NumberCharacters{}).GetBlankRows().empty());
}

TEST(SheetStructureTest, SplitIntoPagesMovesEveryCell) {
  CSheetTable table(NumberCharacters{});
  // Enough for two full pages of 65535 rows and a third with the remaining 18930.
  constexpr int kRows = 150000;
  for (int row = 0; row < kRows; ++row) {
    // The value is the source row, so a page's first cell tells where in the source the page
    // begins: 0, 65535 or 131070.
    table.SetInteger(row, 0, row);
    table.SetText(row, 2, "t");
  }
  // Marks on both sides of the first page break. Row 65534 is the last of page 0, 65535 becomes
  // row 0 of page 1, and 149999 becomes 149999 - 131070 = 18929 on page 2.
  table.ExcludedRows() = {0, 65534, 65535, 149999};
  table.HiddenColumns() = {1};
  std::vector<std::unique_ptr<CSheetTable>> pages;
  ASSERT_TRUE(table.SplitIntoPages(pages));
  // ASSERT, because the loop below uses the page number as an index into `expectedRows`.
  ASSERT_EQ(pages.size(), 3u);
  const int expectedRows[] = {65535, 65535, 18930};
  int firstValue = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    const CSheetTable& page = *pages[i];
    EXPECT_EQ(page.GetFirstRow(), 0);
    EXPECT_EQ(page.GetLastRow(), expectedRows[i] - 1);
    EXPECT_EQ(page.KeyCount(), static_cast<size_t>(expectedRows[i]) * 2);
    EXPECT_EQ(page.FindCell(0, 0)->integer, firstValue);
    // Column 1 has no cells, yet its hidden mark is copied to each page.
    EXPECT_EQ(page.HiddenColumns(), std::set<int>{1});
    ExpectBoundsMatchKeys(page);
    firstValue += expectedRows[i];
  }
  EXPECT_EQ(pages[0]->ExcludedRows(), (std::set<int>{0, 65534}));
  EXPECT_EQ(pages[1]->ExcludedRows(), (std::set<int>{0}));
  EXPECT_EQ(pages[2]->ExcludedRows(), (std::set<int>{18929}));
  // The source keeps its bounds but no cell.
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(table.Bounds().lastRow, kRows - 1);

  std::vector<std::unique_ptr<CSheetTable>> none;
  // The bounds still span 150000 rows, so the split has to go by the cells and not by the bounds
  // to end up with no pages.
  EXPECT_TRUE(table.SplitIntoPages(none));
  EXPECT_TRUE(none.empty());
}

TEST(SheetStructureTest, FarApartRowsCloseUpWithoutAWalkOverTheGap) {
  CSheetTable table(NumberCharacters{});
  // The distance between the two rows is 4000000000, more than a 32-bit int holds, so the gap
  // can't be computed in int.
  table.SetText(-2000000000, 0, "a");
  table.SetText(2000000000, 0, "b");
  table.ExcludedRows() = {2000000000};
  EXPECT_EQ(table.RemoveBlankRows(), 2147483647); // four billion blank rows, counted at most INT_MAX
  EXPECT_EQ(Dump(table), (std::vector<std::string>{"a", "b"}));
  // "b" closes up to the row right after "a", -2000000000 + 1, and its mark goes with it; the next
  // removal relies on that mark.
  EXPECT_EQ(table.ExcludedRows(), std::set<int>{-1999999999});
  EXPECT_EQ(table.RemoveExcludedRows(), 1);
  EXPECT_EQ(Dump(table), std::vector<std::string>{"a"});
}

TEST(SheetStructureTest, InsertingPastTheLargestRowIsRefused) {
  CSheetTable table(NumberCharacters{});
  table.SetText(2147483640, 0, "near the end");
  // 2147483640 + 100 passes INT_MAX by 93. The limit has to be checked before the first cell
  // moves, or the table would be left half shifted.
  EXPECT_THROW(table.InsertRows(0, 100), std::out_of_range);
  EXPECT_EQ(table.FindCell(2147483640, 0)->text, "near the end"); // nothing moved
}

TEST(SheetStructureTest, TakenRowCellsGoBackWhole) {
  CSheetTable table(NumberCharacters{});
  FillGrid(table, {{"a", "b"}, {"c", "d"}});
  RowCells record;
  table.TakeRowCells(0, record);
  ASSERT_EQ(record.cells.size(), 2u);
  EXPECT_EQ(table.FindCell(0, 0), nullptr);
  // The record gives up its cells here. The target row may differ from the one they were taken
  // from; the columns stay the same, so "b" is found in column 1 again.
  table.PutRowCells(3, std::move(record));
  EXPECT_EQ(table.FindCell(3, 1)->text, "b");
}

} // namespace
} // namespace vantrel::app
