/*
 * Sorting, repeat marking and colour scaling are checked on small tables whose heading sits in row
 * 0 and whose data starts at row 1. CollectSortKeys turns filter settings into sort keys, and
 * SortRows moves the cells of the table in place, together with maps keyed by row number.
 * MarkRepeatedValues and ApplyColourScale leave the rows where they are and write flags or
 * backgrounds into the cells, returning how many they changed. The tests read everything back
 * through FindCell, which gives a null pointer where a position has no cell.
 */
#include "app/data/report_table/report_sort.h"

#include <gtest/gtest.h>

namespace vantrel::app {
namespace {

std::vector<std::string> ColumnTexts(const CSheetTable& table, int column, int lastRow) {
  std::vector<std::string> texts;
  for (int row = 1; row <= lastRow; ++row) {
    const SheetCell* cell = table.FindCell(row, column);
    texts.push_back(cell == nullptr ? "<none>" : cell->FormatValue(false, table.GetNumberCharacters()));
  }
  return texts;
}

TEST(ReportSort, TextsNotAvailableAndMissingCells) {
  for (const bool ascending : {true, false}) {
    CSheetTable table(NumberCharacters{".", ","});
    table.SetText(0, 0, "Key");
    table.SetText(1, 0, "B");
    table.SetText(2, 0, "A");
    table.SetText(3, 0, "");
    // Row 4 exists only through column 1, so it has no cell in the sort column. Such a row ends up
    // last whichever way the sort runs.
    table.SetText(4, 1, "missing in column 0");
    table.SetText(5, 0, "NA").notAvailable = true;
    SortRows(table, {SortKey{0, ascending, false}}, nullptr, nullptr);
    const std::vector<std::string> expected = ascending
                                                  ? std::vector<std::string>{"A", "B", "NA", "", "<none>"}
                                                  : std::vector<std::string>{"B", "A", "NA", "", "<none>"};
    // Not-available cells and empty texts go last among present cells, in either direction.
    EXPECT_EQ(ColumnTexts(table, 0, 5)[0], expected[0]);
    EXPECT_EQ(ColumnTexts(table, 0, 5)[1], expected[1]);
    EXPECT_EQ(ColumnTexts(table, 0, 5)[4], "<none>");
    EXPECT_EQ(table.FindCell(0, 0)->text, "Key");
  }
}

TEST(ReportSort, NumbersCodesAndTwoKeys) {
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "N");
  table.SetNumber(1, 0, 5, 0, 0);
  table.SetNumber(2, 0, -7, 0, 0);
  table.SetInteger(3, 0, 3);
  // The third member of the key makes the sort compare sizes without the sign, which puts -7 after
  // 5; by signed value it would come first. Real and integer cells are ordered together.
  SortRows(table, {SortKey{0, true, true}}, nullptr, nullptr);
  EXPECT_EQ(ColumnTexts(table, 0, 3), (std::vector<std::string>{"3", "5", "-7"}));

  CSheetTable months(NumberCharacters{".", ","});
  months.SetText(0, 0, "Month");
  const char* names[] = {"Mar", "Jan", "Feb"};
  const int codes[] = {3, 1, 2};
  for (int i = 0; i < 3; ++i) {
    SheetCell& cell = months.SetText(i + 1, 0, names[i]);
    // Coded cells sort by their integer, not their text: alphabetical order would give Feb, Jan,
    // Mar.
    cell.coded = true;
    cell.integer = codes[i];
  }
  SortRows(months, {SortKey{0, true, false}}, nullptr, nullptr);
  EXPECT_EQ(ColumnTexts(months, 0, 3), (std::vector<std::string>{"Jan", "Feb", "Mar"}));

  // Priorities 1 (column 2) and 2 (column 5): column 5 decides, column 2 breaks ties.
  FilterSet filters;
  filters[2].sortOn = filters[5].sortOn = true;
  filters[2].sortPriority = 1;
  filters[5].sortPriority = 2;
  filters[2].ascending = filters[5].ascending = true;
  const std::vector<SortKey> keys = CollectSortKeys(filters);
  // Keys come out with rising priority, so the last one is the main key and SortRows has to be
  // given them in this order.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys.back().column, 5);
  CSheetTable two(NumberCharacters{".", ","});
  two.SetText(0, 2, "a");
  const int col5[] = {2, 1, 2, 1};
  const int col2[] = {9, 8, 7, 6};
  for (int i = 0; i < 4; ++i) {
    two.SetInteger(i + 1, 5, col5[i]);
    two.SetInteger(i + 1, 2, col2[i]);
  }
  // Column 5 puts the rows with 1 first; their column 2 values 8 and 6 become 6, 8. The rows with
  // 2 follow, with 9 and 7 becoming 7, 9.
  SortRows(two, keys, nullptr, nullptr);
  EXPECT_EQ(ColumnTexts(two, 2, 4), (std::vector<std::string>{"6", "8", "7", "9"}));
}

TEST(ReportSort, ExcludedRowsAndSideMaps) {
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "K");
  const int values[] = {60, 50, 40, 30, 20, 10};
  for (int i = 0; i < 6; ++i) table.SetInteger(i + 1, 0, values[i]);
  table.ExcludedRows() = {3, 5};
  std::map<int, int> side{{1, 100}, {3, 300}, {5, 500}, {6, 600}};
  // Only rows 1, 2, 4 and 6 take part, so 60, 50, 30 and 10 are redistributed among those same
  // four positions. Excluded rows keep their numbers but lose their cells. The side map follows
  // the moved rows: 100 goes from row 1 to row 6 and 600 the other way, while the entries of rows
  // 3 and 5 are dropped.
  SortRows(table, {SortKey{0, true, false}}, &side, nullptr);
  EXPECT_EQ(ColumnTexts(table, 0, 6), (std::vector<std::string>{"10", "30", "<none>", "50", "<none>", "60"}));
  EXPECT_EQ(table.ExcludedRows(), (std::set<int>{3, 5}));
  EXPECT_EQ(side, (std::map<int, int>{{1, 600}, {6, 100}}));
}

TEST(ReportSort, RepeatedValues) {
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "Region");
  table.SetText(0, 1, "Item");
  const char* rows[][2] = {{"East", "A"}, {"East", "A"}, {"East", "B"}, {"West", "B"}};
  for (int i = 0; i < 4; ++i) {
    table.SetText(i + 1, 0, rows[i][0]);
    table.SetText(i + 1, 1, rows[i][1]);
  }
  // The three are both cells of row 2 and the region of row 3. The "B" in row 4 equals the one
  // above it but is not counted, because the region to its left has changed.
  EXPECT_EQ(MarkRepeatedValues(table, 2), 3);
  EXPECT_TRUE(table.FindCell(2, 0)->repeated && table.FindCell(2, 1)->repeated);
  EXPECT_TRUE(table.FindCell(3, 0)->repeated);
  EXPECT_FALSE(table.FindCell(3, 1)->repeated);
  EXPECT_FALSE(table.FindCell(4, 0)->repeated || table.FindCell(1, 0)->repeated ||
               table.FindCell(0, 0)->repeated);
}

TEST(ReportSort, ColourScale) {
  const Colour green = MakeColour(0, 255, 0), white = MakeColour(255, 255, 255), red = MakeColour(255, 0, 0);
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "V");
  table.SetNumber(1, 0, 10, 0, 0);
  table.SetInteger(2, 0, 20);
  table.SetNumber(3, 0, 30, 0, 0);
  FilterSet filters;
  // The column needs an entry in the filter set, even a default one; the last call of this test
  // passes an empty set and colours nothing.
  filters[0] = ColumnFilter{};
  // The mean of 10, 20 and 30 is 20, which gets the middle colour exactly. Lower values shade
  // towards the first colour and higher ones towards the last, so 10 and 30 mirror each other.
  EXPECT_EQ(ApplyColourScale(table, filters, 0, green, white, red), 3);
  // Exact normal function (Python: 0.5*(1+erf(z/sqrt(2))) with z = 10/sqrt(200/3)) gives
  // w = 0.77933 and the off channels 255 - 255 w = 56.27; the approximation must land within 1.
  const auto near = [](Colour actual, int r, int g, int b) {
    return std::abs(ColourRed(actual) - r) <= 1 && std::abs(ColourGreen(actual) - g) <= 1 &&
           std::abs(ColourBlue(actual) - b) <= 1;
  };
  EXPECT_TRUE(near(table.FindCell(1, 0)->GetBackground(), 56, 255, 56))
      << std::hex << table.FindCell(1, 0)->GetBackground();
  EXPECT_TRUE(near(table.FindCell(2, 0)->GetBackground(), 255, 255, 255))
      << std::hex << table.FindCell(2, 0)->GetBackground();
  EXPECT_TRUE(near(table.FindCell(3, 0)->GetBackground(), 255, 56, 56))
      << std::hex << table.FindCell(3, 0)->GetBackground();
  // Colouring must not turn the integer cell into another kind.
  EXPECT_EQ(table.FindCell(2, 0)->kind, CellKind::Integer);
  EXPECT_TRUE(table.ColourScaledColumns().contains(0));

  CSheetTable one(NumberCharacters{".", ","});
  one.SetNumber(1, 0, 5, 0, 0);
  // A single value has no spread to scale by, so nothing is coloured and the column is not
  // recorded as scaled. Two equal values below give 0 for the same reason.
  EXPECT_EQ(ApplyColourScale(one, filters, 0, green, white, red), 0);
  EXPECT_TRUE(one.ColourScaledColumns().empty());
  CSheetTable same(NumberCharacters{".", ","});
  same.SetNumber(1, 0, 5, 0, 0);
  same.SetNumber(2, 0, 5, 0, 0);
  EXPECT_EQ(ApplyColourScale(same, filters, 0, green, white, red), 0);
  EXPECT_EQ(same.FindCell(1, 0)->GetBackground(), 0xFFFFFFu);
  EXPECT_EQ(ApplyColourScale(table, FilterSet{}, 0, green, white, red), 0);
}

} // namespace
} // namespace vantrel::app
