/*
 * Checks how a sheet's shape is read from its texts: which way it is laid out, where its headings
 * stand, and how blanks, spaces and null words are tidied. The DESCRIPTION heading ties much of
 * this together, since it settles the layout and marks where the group columns end. Layout
 * detection and heading searches run on const or temporary tables, while filling down, null
 * counting and trimming change the table, so the order of calls and checks matters in those tests.
 */
#include <gtest/gtest.h>

#include "app/data/sheet/sheet_table.h"
#include "sheet_grid.h"

namespace vantrel::app {
namespace {

using testing::Dump;
using testing::FillGrid;
using testing::Grid;

CSheetTable Table(const Grid& grid) {
  CSheetTable table(NumberCharacters{});
  FillGrid(table, grid);
  return table;
}

TEST(SheetLayoutTest, OrientationKeywordIsTrimmedOnlyByGetOrientation) {
  const CSheetTable spaced = Table({{"  horizontal ", "=1"}, {"=2", "=3"}});
  EXPECT_EQ(spaced.GetOrientation(), kOrientationHorizontal);
  EXPECT_EQ(spaced.DetectLayout(), kLayoutUndecided); // not the keyword without trimming
  EXPECT_EQ(Table({{"Vertical", "=1"}}).GetOrientation(), kOrientationVertical);
  EXPECT_EQ(Table({{"Vertical", "=1"}}).DetectLayout(), kLayoutVertical);
  EXPECT_EQ(Table({{"=5"}}).GetOrientation(), kOrientationNone);
  EXPECT_EQ(Table({{"sideways"}}).GetOrientation(), kOrientationNone);
}

TEST(SheetLayoutTest, DetectLayoutRules) {
  struct Case {
    const char* name;
    Grid grid;
    int expected;
  };
  // A DESCRIPTION heading gives 1 in the first row and 0 down the first column. Without one, two
  // all-text columns give 1 and two all-text rows give 0. A single text row over numbers stays
  // undecided, but a lone row of three texts is also three all-text columns, hence 1.
  const Case cases[] = {
      {"description heading in the first row",
       {{"Region", "Product", "Description", "=1"}, {"E", "A", "d", "=2"}},
       1},
      {"description heading down the first column",
       {{"Product", "=1", "=2"}, {"DESCRIPTION", "=3", "=4"}},
       0},
      {"two text columns", {{"R", "P", "=1"}, {"E", "A", "=2"}}, 1},
      {"two text rows", {{"A", "B", "C"}, {"D", "E", "F"}, {"=1", "=2", "=3"}}, 0},
      {"one text row over numbers", {{"A", "B"}, {"=1", "=2"}}, -1},
      {"one row of texts", {{"A", "B", "C"}}, 1},
      {"numbers only", {{"=1", "=2"}, {"=3", "=4"}}, -1},
      {"empty", {}, -1},
  };
  for (const Case& c : cases) {
    const CSheetTable table = Table(c.grid);
    EXPECT_EQ(table.DetectLayout(), c.expected) << c.name;
    EXPECT_EQ(table.HasKnownLayout(), c.expected != -1) << c.name;
  }
  EXPECT_EQ(Table({{"Region", "Product", "Description", "=1"}}).FindDescriptionColumn(), 2);
  // The column search reports a miss as -1, the row search as an empty optional, so the two
  // results need different tests.
  EXPECT_EQ(Table({{"Region", "Product"}}).FindDescriptionColumn(), -1);
  const CSheetTable vertical = Table({{"Product", "=1"}, {"description of item", "=2"}});
  EXPECT_EQ(vertical.FindDescriptionRow(0), 1);
  EXPECT_EQ(vertical.FindDescriptionRow(1), std::nullopt);
}

TEST(SheetLayoutTest, FindInRowToleratesShortenedHeadings) {
  struct Case {
    const char* cell;
    const char* sought;
    int tolerance;
    bool found;
  };
  // The tolerance is how many letters may be missing from the end of the sought word: DESCRIPTION
  // has 11, so 3 asks for the first 8 and 4 for the first 7. A tolerance of 9 would leave 2, but
  // the floor of six applies.
  const Case cases[] = {
      {"description of item", "DESCRIPTION", 3, true}, // begins with the whole word
      {"Descriptions", "DESCRIPTION", 3, true},
      {"Descript.", "DESCRIPTION", 3, true}, // first 8 letters
      {"Descrip", "DESCRIPTION", 3, false},  // 7 letters: one short of the tolerance
      {"Descrip", "DESCRIPTION", 4, true},
      {"Desc", "DESCRIPTION", 9, false}, // never fewer than six characters
      {"Item", "ITEM", 3, true},         // short texts must match whole
      {"Items", "ITEM", 3, false},
      {"Region 1", "REGION", 0, true}, // six characters match any cell that begins so
      {"Régions", "RÉGIONS", 0, true}, // characters, any case, not bytes
  };
  for (const Case& c : cases) {
    const CSheetTable table = Table({{"=1", c.cell}});
    const std::optional<int> column = table.FindInRow(c.sought, 0, c.tolerance);
    EXPECT_EQ(column.has_value(), c.found) << c.cell << " / " << c.sought;
    if (c.found) {
      EXPECT_EQ(*column, 1);
    }
  }
  const CSheetTable table = Table({{"Key", "description of item", "Value"}});
  EXPECT_EQ(table.FindTextInRow(0, 0, "DESCRIPTION"), std::nullopt); // whole-text match only
  EXPECT_EQ(table.FindTextInRow(0, 0, "value"), 2);
  // The second argument is the column to start from; 3 lies past Value in column 2.
  EXPECT_EQ(table.FindTextInRow(0, 3, "value"), std::nullopt);
  EXPECT_EQ(table.FindEitherInRow("Amount", "Value", 0, 0), 2);
  EXPECT_EQ(table.FindInRowOrString("Kind", 33721, 0, 0), std::nullopt);
  EXPECT_EQ(Table({{"x", "Record type"}}).FindRecordTypeColumn(0, 0), 1);
  // Satzart is not in the row, so the match comes from the string numbered 33721, which fits
  // RECORD TYPE.
  EXPECT_EQ(Table({{"x", "RECORD TYPE"}}).FindInRowOrString("Satzart", 33721, 0, 0), 1);
}

TEST(SheetLayoutTest, FillDownRepeatsGroupsWithinTheSamePath) {
  // Column 0 fills from above; column 1's blank in row 3 sits under another group (B vs A).
  CSheetTable failing = Table({{"R", "S", "Item", "DESCRIPTION"},
                               {"A", "x", "item1", "d"},
                               {"~", "y", "item2", "d"},
                               {"B", "~", "item3", "d"}});
  EXPECT_EQ(failing.FillDownGroupColumns(), 1);
  EXPECT_EQ(failing.FindCell(2, 0)->text, "A"); // filled before the failure, and kept

  CSheetTable filling = Table({{"R", "S", "Item", "DESCRIPTION"},
                               {"A", "x", "item1", "d"},
                               {"~", "~", "item2", "d"},
                               {"B", "y", "item3", "d"},
                               {"~", "~", "item4", "d"}});
  EXPECT_EQ(filling.FillDownGroupColumns(), 0);
  EXPECT_EQ(Dump(filling), (std::vector<std::string>{"R|S|Item|DESCRIPTION", "A|x|item1|d", "A|x|item2|d",
                                                     "B|y|item3|d", "B|y|item4|d"}));

  // A present empty text passes the empty text on, not the text above it.
  CSheetTable empties =
      Table({{"R", "Item", "DESCRIPTION"}, {"A", "i1", "d"}, {"", "i2", "d"}, {"~", "i3", "d"}});
  EXPECT_EQ(empties.FillDownGroupColumns(), 0);
  ASSERT_NE(empties.FindCell(3, 0), nullptr);
  EXPECT_EQ(empties.FindCell(3, 0)->text, "");

  // DESCRIPTION stands in column 1, so column 0 is the item column, and a missing item is not
  // filled from above.
  CSheetTable itemOnly = Table({{"Item", "DESCRIPTION"}, {"~", "d"}});
  EXPECT_EQ(itemOnly.FillDownGroupColumns(), 0); // no group column: nothing to do
  EXPECT_EQ(itemOnly.FindCell(1, 0), nullptr);

  // The heading R is not taken as a group value to repeat, so a blank in the first data row fails.
  // A sheet without a DESCRIPTION heading fails with the same code.
  CSheetTable blankFirst = Table({{"R", "Item", "DESCRIPTION"}, {"~", "i1", "d"}});
  EXPECT_EQ(blankFirst.FillDownGroupColumns(), 1);
  CSheetTable noHeading = Table({{"R", "Item"}, {"A", "i1"}});
  EXPECT_EQ(noHeading.FillDownGroupColumns(), 1);
}

TEST(SheetLayoutTest, TrimmingAndNullCounting) {
  CSheetTable table = Table({{" null ", "h", "x"}, {"a ", " null", " Null "}, {"=1", "NULL", "~"}});
  // 2 limits the count to the first two columns. The hits are row 1 and row 2 of column 1, and the
  // first, " null", is also rewritten as NULL.
  EXPECT_EQ(table.CountNullCells(2), 2);
  EXPECT_EQ(table.FindCell(1, 1)->text, "NULL");
  EXPECT_EQ(table.FindCell(1, 0)->text, "a");      // trimmed in passing
  EXPECT_EQ(table.FindCell(1, 2)->text, " Null "); // third column: untouched
  EXPECT_EQ(table.FindCell(0, 0)->text, " null "); // heading row: untouched
  // The result counts characters removed, not cells: two spaces from each of two texts make 4. The
  // checks for untouched cells must come before this call, since it trims the heading row and the
  // third column as well.
  EXPECT_EQ(table.TrimTextCells(), 4);             // " null " and " Null "
  EXPECT_EQ(table.FindCell(0, 0)->text, "null");
  EXPECT_EQ(table.TrimTextCells(), 0);
}

TEST(SheetLayoutTest, AllTextColumnsAndRows) {
  CSheetTable table = Table({{"a", "=1"}, {"b", "c"}});
  table.PutCell(5, 0, nullptr);
  EXPECT_TRUE(table.IsColumnAllText(0)); // the key without a cell is skipped
  EXPECT_FALSE(table.IsColumnAllText(1));
  // A column or row without any cell is not all text; row 5 below has a key, but no cell behind
  // it.
  EXPECT_FALSE(table.IsColumnAllText(7));
  EXPECT_TRUE(table.IsRowAllText(1));
  EXPECT_FALSE(table.IsRowAllText(0));
  EXPECT_FALSE(table.IsRowAllText(5));
}

} // namespace
} // namespace vantrel::app
