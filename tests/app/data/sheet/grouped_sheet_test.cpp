/*
 * Pins down how a flat sheet with leading hierarchy columns becomes a grouped one, in which the
 * rows of a group stand between a _GROUP= row and an _END row. Build fills a source table from a
 * text grid, groups it into a fresh second table and returns plain strings, so a test can compare
 * a whole result at once. Row numbers are part of the expectation, since rows left empty count
 * too. The later tests turn to the heading readers and to CellValue, its text form and its
 * archiving.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/data/sheet/sheet_table.h"
#include "sheet_grid.h"

namespace vantrel::app {
namespace {

using testing::FillGrid;
using testing::Grid;

// The grouped table as "row:column=text" lines, every cell in key order.
std::vector<std::string> Lines(const CSheetTable& table) {
  std::vector<std::string> lines;
  table.ForEachCell([&](int row, int column, const SheetCell* cell) {
    lines.push_back(std::to_string(row) + ":" + std::to_string(column) + "=" + cell->GetText());
  });
  return lines;
}

struct Built {
  int result;
  std::vector<std::string> names;
  std::vector<std::string> lines;
};

// hierarchyColumns counts the group levels plus the item column: 2 means one group level and the
// item, 1 means items only.
Built Build(const Grid& grid, int hierarchyColumns, bool noHeader = false) {
  CSheetTable source(NumberCharacters{});
  FillGrid(source, grid);
  CSheetTable grouped(NumberCharacters{});
  Built built;
  built.result = source.BuildGroupedSheet(hierarchyColumns, grouped, built.names, noHeader);
  built.lines = Lines(grouped);
  return built;
}

TEST(GroupedSheetTest, RegionsBracketTheirItems) {
  // With a heading the first group opens at row 1, not 0. East closes at row 4 after its two
  // items, and West takes rows 5 to 7.
  const Built built = Build({{"Region", "Item", "Description", "Jan"},
                             {"East", "A", "dA", "=1"},
                             {"East", "B", "dB", "=2"},
                             {"West", "C", "dC", "=3"}},
                            2);
  EXPECT_EQ(built.result, 0);
  EXPECT_EQ(built.names, (std::vector<std::string>{"Region", "Item"}));
  // Item column f = 1, level-name column d = 2.
  EXPECT_EQ(built.lines,
            (std::vector<std::string>{"1:1=_GROUP=East", "1:2=Region", "2:1=A", "2:2=dA", "2:3=1", "3:1=B",
                                      "3:2=dB", "3:3=2", "4:1=_END", "5:1=_GROUP=West", "5:2=Region", "6:1=C",
                                      "6:2=dC", "6:3=3", "7:1=_END"}));
}

TEST(GroupedSheetTest, MissingHeadingsTakeDefaultNames) {
  // A missing group heading becomes ItemId plus its column index; a missing item heading, the last
  // hierarchy column, becomes Name.
  EXPECT_EQ(Build({{"~", "Item", "Description"}, {"East", "A", "d"}}, 2).names,
            (std::vector<std::string>{"ItemId0", "Item"}));
  EXPECT_EQ(Build({{"Region", "~", "Description"}, {"East", "A", "d"}}, 2).names,
            (std::vector<std::string>{"Region", "Name"}));
}

TEST(GroupedSheetTest, WithoutGroupLevelsItemRowsStartAtRowZero) {
  const Built built = Build({{"Item", "Description"}, {"A", "dA"}, {"B", "dB"}, {"C", "dC"}}, 1);
  EXPECT_EQ(built.result, 0);
  EXPECT_EQ(built.lines, (std::vector<std::string>{"0:0=A", "0:1=dA", "1:0=B", "1:1=dB", "2:0=C", "2:1=dC"}));
  // The same items without a heading land on the same rows: here the heading shifts nothing, as
  // there are no group levels.
  const Built noHeader = Build({{"A", "dA"}, {"B", "dB"}}, 1, true);
  EXPECT_EQ(noHeader.lines, (std::vector<std::string>{"0:0=A", "0:1=dA", "1:0=B", "1:1=dB"}));
  EXPECT_TRUE(noHeader.names.empty());
  // Without a heading there are no level names: groups get an empty one instead of a read
  // past the end of the names.
  const Built unnamed = Build({{"East", "A", "dA"}}, 2, true);
  EXPECT_EQ(unnamed.result, 0);
  EXPECT_EQ(unnamed.lines,
            (std::vector<std::string>{"0:1=_GROUP=East", "0:2=", "1:1=A", "1:2=dA", "2:1=_END"}));
}

TEST(GroupedSheetTest, NullLevelsAreSkippedAndNamedByDepth) {
  // Two group levels put the items in column 2 and the level names in column 3. North is a Region
  // value, but it is the outermost group opened, so it is labelled Country.
  const Built built = Build({{"Country", "Region", "Item", "Description"},
                             {"null", "North", "A", "dA"},
                             {"null", "North", "B", "dB"},
                             {"France", "NULL", "C", "dC"}},
                            3);
  EXPECT_EQ(built.result, 0);
  // Row 1 of G stays empty (the NULL first level); North opens at row 2 with the first
  // level's name. France differs in the first level: North closes (the NULL does not), France
  // opens, its NULL region opens nothing.
  EXPECT_EQ(built.lines, (std::vector<std::string>{"2:2=_GROUP=North", "2:3=Country", "3:2=A", "3:3=dA",
                                                   "4:2=B", "4:3=dB", "5:2=_END", "6:2=_GROUP=France",
                                                   "6:3=Country", "7:2=C", "7:3=dC", "8:2=_END"}));
}

TEST(GroupedSheetTest, ChangeInTheFirstLevelClosesAndOpensBoth) {
  // x is the same text in both rows but gets a new parent, so it must close and reopen too: _END
  // at rows 4 and 5, then b and x at 6 and 7.
  const Built built = Build({{"L1", "L2", "Item", "D"}, {"a", "x", "i1", "d"}, {"b", "x", "i2", "d"}}, 3);
  EXPECT_EQ(built.result, 0);
  EXPECT_EQ(built.lines,
            (std::vector<std::string>{"1:2=_GROUP=a", "1:3=L1", "2:2=_GROUP=x", "2:3=L2", "3:2=i1", "3:3=d",
                                      "4:2=_END", "5:2=_END", "6:2=_GROUP=b", "6:3=L1", "7:2=_GROUP=x",
                                      "7:3=L2", "8:2=i2", "8:3=d", "9:2=_END", "10:2=_END"}));
}

TEST(GroupedSheetTest, MissingGroupCellStopsTheBuild) {
  const Built built = Build({{"Region", "Item", "D"},
                             {"E", "i1", "d"},
                             {"E", "i2", "d"},
                             {"E", "i3", "d"},
                             {"E", "i4", "d"},
                             {"~", "i5", "d"}},
                            2);
  EXPECT_EQ(built.result, 1);
  // What was built for the first four rows stays.
  EXPECT_EQ(built.lines.back(), "5:2=d");
  // Two cells for the group row and two for each of four items make 10. No _END was written for E,
  // so a result of 1 can leave a group open.
  EXPECT_EQ(built.lines.size(), 10u);
  EXPECT_EQ(Build({{"Item"}}, 0).result, 1);
}

TEST(GroupedSheetTest, HeaderNamesAndValues) {
  CSheetTable table(NumberCharacters{});
  FillGrid(table, {{"Region", "~", "Item", "Jan", "=45000"}});
  // 2 limits the reading to the first two columns, while 0 takes the whole heading row.
  EXPECT_EQ(table.GetHeaderNames(2), (std::vector<std::string>{"Region", "ItemId1"}));
  EXPECT_EQ(table.GetHeaderNames(0), (std::vector<std::string>{"Region", "ItemId1", "Item", "Jan", "45000"}));
  EXPECT_EQ(CSheetTable(NumberCharacters{}).GetHeaderNames(0), std::vector<std::string>{"ItemId0"});

  std::map<int, CellValue> values;
  // Entries 1 and 9 show that columns without a heading cell are left alone: 1 is the gap in the
  // row, 9 lies past its end.
  values[1] = CellValue{7, 1.0, "kept"};
  values[9] = CellValue{8, 2.0, "kept too"};
  table.GetHeaderValues(values);
  EXPECT_EQ(values[3], (CellValue{-9999, -9999.0, "Jan"}));
  EXPECT_EQ(values[4], (CellValue{-9999, 45000.0, ""}));
  EXPECT_EQ(values[1], (CellValue{7, 1.0, "kept"}));
  EXPECT_EQ(values[9], (CellValue{8, 2.0, "kept too"}));
}

TEST(CellValueTest, TextForms) {
  struct Case {
    CellValue value;
    const char* expected;
  };
  // Text wins over the integer 5, which shows once the text is empty. The number is used when the
  // integer is -9999, and a whole number keeps its point, as in "3.".
  const Case cases[] = {
      {{5, -9999.0, "abc"}, "abc"},  {{5, -9999.0, ""}, "5"},     {{-9999, 2.5, ""}, "2.5"},
      {{-9999, 0.125, ""}, "0.125"}, {{-9999, 3.0, ""}, "3."},    {{-9999, 0.0, ""}, "0."},
      {{-9999, -9999.0, ""}, ""},    {{-9999, -0.5, ""}, "-0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToText(), c.expected) << c.expected;
  EXPECT_FALSE(CellValue{}.HasNumber());
  // NaN counts as a number, so HasNumber does not promise a finite value.
  EXPECT_TRUE((CellValue{-9999, std::numeric_limits<double>::quiet_NaN(), ""}.HasNumber()));
}

TEST(CellValueTest, ArchiveRoundTripAndShortArchive) {
  const CellValue original{42, 2.75, "Größe – 大"};
  platform::ArchiveWriter writer;
  original.Serialize(writer);
  const std::vector<std::uint8_t>& bytes = writer.Bytes();

  CellValue loaded{1, 1.0, "old"};
  platform::ArchiveReader reader(bytes);
  loaded.Serialize(reader);
  EXPECT_EQ(loaded, original);
  // Reading must use up exactly what was written, or the next object in an archive would start at
  // the wrong byte.
  EXPECT_EQ(reader.BytesLeft(), 0u);

  // Cut inside the number: the integer was read, the rest keeps the reset values.
  CellValue partial{1, 1.0, "old"};
  platform::ArchiveReader shortReader(std::span<const std::uint8_t>(bytes.data(), 7));
  EXPECT_THROW(partial.Serialize(shortReader), platform::ArchiveEndOfFile);
  EXPECT_EQ(partial, (CellValue{42, -9999.0, ""}));
}

} // namespace
} // namespace vantrel::app
