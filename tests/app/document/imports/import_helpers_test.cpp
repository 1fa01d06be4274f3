// Item-status, calculated-row and product-mapping workbooks read into the two-level fixture
// project (North: A, B; South: C; monthly 2020-01 to 2021-12, horizon 6).
#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/data/periods/period_labels.h"
#include "app/document/exports/sheet_exports.h"
#include "app/document/imports/calculated_rows/calculated_row_workbook.h"
#include "app/document/imports/item_statuses/item_status_import.h"
#include "app/document/imports/product_mappings/product_mapping_workbook.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

// The suites below are aliases of this one class, so gtest lists them under their own names while
// they share the fixture project and these helpers.
class OtherImportsTest : public InputDataTest {
 protected:
  // Months count from 1 and the numbers run on across years: 2021-12 is 24264 and 2022-01 is
  // 24265. Differences between two results are therefore numbers of periods.
  static int Period(int year, int month) { return year * 12 + month; }
  // Column headers are made with the application's own formatter, so the tests do not depend on
  // how a label is spelled.
  static std::string Label(int year, int month) {
    return app::FormatPeriodLabel(Period(year, month), 12, app::PeriodLabelStyle());
  }
  // The path of a group ends in "NULL", so {"North", "NULL"} finds the item for North as a whole.
  static int Index(const CScriptDoc& doc, const KeyPath& path) {
    return doc.MainItems().FindItemByPath(path);
  }
};

using ItemStatusTest = OtherImportsTest;

TEST_F(ItemStatusTest, StatusOnlyHeaderStampsLastViewedForIdsOfTwoAndMore) {
  auto doc = MakeProject();
  doc->ProjectSettings().StatusTypes.Add({1, "New"});
  doc->ProjectSettings().StatusTypes.Add({3, "Checked"});
  std::string path = WriteFixture("status.xlsx", {{"Region", "Customer", "Status"},
                                                  {"North", "A", "Checked"},
                                                  {"North", "B", "New"},
                                                  {"South", "C", "Nonsense"},
                                                  {"West", "Z", "New"}});
  CScriptDoc::ItemStatusMap statuses;
  // Three of the four rows count: the one with the unknown status is still taken, the one with the
  // unknown path is not.
  EXPECT_EQ(ReadItemStatusSheet(*doc, path, statuses), 3);
  const int a = Index(*doc, {"North", "A"});
  const int b = Index(*doc, {"North", "B"});
  // Presence is checked first because operator[] on the map would insert a default entry for a
  // missing item.
  ASSERT_TRUE(statuses.contains(a));
  // Id 3 brings a viewing date and a user although the sheet has no such columns. Id 1 for B
  // leaves both empty.
  EXPECT_EQ(statuses[a].statusId, 3);
  EXPECT_TRUE(statuses[a].lastViewed.IsValid());
  EXPECT_FALSE(statuses[a].lastViewedBy.empty());
  EXPECT_EQ(statuses[b].statusId, 1);
  EXPECT_FALSE(statuses[b].lastViewed.IsValid());
  EXPECT_TRUE(statuses[b].lastViewedBy.empty());
  // The unknown status keeps id 1; the unknown path and the status are both reported.
  EXPECT_EQ(statuses[Index(*doc, {"South", "C"})].statusId, 1);
  const auto texts = MessageTexts(*doc);
  // The messages come in sheet order, the status of South > C before the path West > Z.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("Unrecognized status type (Nonsense) for South > C"), std::string::npos);
  EXPECT_NE(texts[1].find("West > Z"), std::string::npos);
}

TEST_F(ItemStatusTest, ColumnsApplyLeftToRightAndNullPathsNameGroups) {
  auto doc = MakeProject();
  doc->ProjectSettings().StatusTypes.Add({2, "Seen"});
  std::string path = WriteFixture("status2.xlsx", {{"Region", "Customer", "last viewed date (utc)", "Status",
                                                    "Last Viewed By", "Status Assigned By"},
                                                   {"North", "", "#45000", "Seen", "ann", "bob"},
                                                   {"North", "A", "", "Seen", "", ""},
                                                   {"North", "A", "", "", "", "carl"}});
  CScriptDoc::ItemStatusMap statuses;
  // The count is of rows read, not of items: both rows for A are included, though the map ends up
  // with two entries.
  EXPECT_EQ(ReadItemStatusSheet(*doc, path, statuses), 3);
  const auto& group = statuses.at(Index(*doc, {"North", "NULL"}));
  EXPECT_EQ(group.statusId, 2);
  EXPECT_EQ(group.lastViewedBy, "ann");         // right of the status: overrides its stamp
  EXPECT_NE(group.lastViewed.Value(), 45000.0); // left of the status: overwritten by it
  EXPECT_EQ(group.assignedBy, "bob");
  // The later row of A wins whole.
  const auto& a = statuses.at(Index(*doc, {"North", "A"}));
  // The first row for A gave status 2, but the second leaves the status blank. Its entry replaces
  // the earlier one and is not merged with it, so the id is back at 1.
  EXPECT_EQ(a.statusId, 1);
  EXPECT_EQ(a.assignedBy, "carl");

  // Reading only fills the map. The items, the project's user list and the modified flag are
  // checked after this separate step.
  ApplyItemStatuses(*doc, statuses);
  const CItem& item = *doc->GetItem(Index(*doc, {"North", "NULL"}));
  EXPECT_EQ(item.status.nStatus, 2);
  // The names change on the way into the item: lastViewedBy ends up in changedBy, assignedBy in
  // confirmedBy.
  EXPECT_EQ(item.status.changedBy, "ann");
  EXPECT_EQ(item.status.confirmedBy, "bob");
  std::vector<std::string> users;
  for (const auto& [name, colour] : doc->ProjectSettings().users) users.push_back(name);
  // Viewers and assigners both become project users. The blank viewer cell in A's winning row adds
  // no empty name.
  EXPECT_EQ(users, (std::vector<std::string>{"ann", "bob", "carl"}));
  EXPECT_TRUE(doc->IsModified());
}

using CalculatedRowTest = OtherImportsTest;

TEST_F(CalculatedRowTest, ReadsGlobalAndItemRowsWithinTheWindow) {
  auto doc = MakeProject();
  doc->Options().OverrideHistPeriods = 2; // window: 2021-11 to 2024-06
  std::string path = WriteFixture("cgf.xlsx", {{"Region", "Customer", "Description", "Level", Label(2021, 10),
                                                Label(2021, 11), Label(2022, 1), "Notes"},
                                               {"", "", "Margin", "all", "=9", "#1.50", "=2*{Units}", "x"},
                                               {"North", "A", "Promo", "#2", "", "#3", "", ""},
                                               {"West", "Z", "Lost", "1", "", "=1", "", ""},
                                               {"", "", "", "2", "", "=1", "", ""}});
  int rows = 0;
  std::vector<ExtType> types;
  CScriptDoc::CalculatedRowCells cells;
  bool result = false;
  ASSERT_TRUE(ReadCalculatedRowWorkbook(*doc, path, rows, types, cells, result));
  EXPECT_TRUE(result);
  // Four data rows give three types, because the last one has no description and is dropped.
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(types[0].name, "Margin");
  // The text "all" is matched without regard to case and stands for every level, stored as -1.
  EXPECT_EQ(types[0].HierLevel, -1);
  EXPECT_EQ(types[0].formulas.size(), 2u); // 2021-10 lies before the window
  // A numeric cell becomes a formula built from its value, so the 1.50 in the sheet comes back as
  // "=1.5".
  EXPECT_EQ(types[0].formulas.at(Period(2021, 11)).text, "=1.5");
  EXPECT_EQ(types[0].formulas.at(Period(2022, 1)).text, "=2*{Units}");
  EXPECT_FALSE(types[0].CalcRowScope);
  // The row of an item is item-specific and gives that item's cells.
  EXPECT_TRUE(types[1].CalcRowScope);
  // The sheet says level 2 for this row, but a row tied to an item does not take its level from
  // the cell.
  EXPECT_EQ(types[1].HierLevel, -1);
  const auto found = cells.find({"Promo", Index(*doc, {"North", "A"})});
  ASSERT_NE(found, cells.end());
  // Only the filled cell gives an entry. The blank periods leave no empty formulas behind.
  EXPECT_EQ(found->second, (std::map<int, std::string>{{Period(2021, 11), "=3"}}));
  // A path that names no item still gives a project-wide row with its level.
  EXPECT_EQ(types[2].name, "Lost");
  EXPECT_FALSE(types[2].CalcRowScope);
  // Levels count from 1 in the sheet and from 0 in the type, so "1" is stored as 0.
  EXPECT_EQ(types[2].HierLevel, 0);
  EXPECT_EQ(cells.size(), 1u);
}

TEST_F(CalculatedRowTest, LayoutRules) {
  auto doc = MakeProject();
  struct Case {
    std::string name;
    std::vector<FixtureRow> rows;
    bool valid;
    int level; // HierLevel of the first row when valid
  };
  const std::string p = Label(2022, 1);
  // The project has two levels, so the texts 1 and 2 are in range and become 0 and 1. The texts 3
  // and 0 fall outside and leave the default of 1, the deepest level. In the last case Region
  // stands without Customer, and an incomplete set of path columns makes the sheet invalid.
  const std::vector<Case> cases = {
      {"description first, no paths", {{"DESCRIPTION", "LEVEL", p}, {"R", "ALL", "=1"}}, true, -1},
      {"level text out of range keeps the default", {{"Description", "Level", p}, {"R", "3", "=1"}}, true, 1},
      {"level text 0 keeps the default", {{"Description", "Level", p}, {"R", "0", "=1"}}, true, 1},
      {"no period column", {{"Description", "Level"}, {"R", "1"}}, false, 0},
      {"description after one path column", {{"Region", "Description", p}, {"North", "R", "=1"}}, false, 0},
  };
  // The cases share one file name, so each writes its workbook before reading it. The outputs are
  // new each time, and no row can carry over from the case before.
  for (const auto& c : cases) {
    std::string path = WriteFixture("layout.xlsx", c.rows);
    int rows = 0;
    std::vector<ExtType> types;
    CScriptDoc::CalculatedRowCells cells;
    bool result = false;
    EXPECT_EQ(ReadCalculatedRowWorkbook(*doc, path, rows, types, cells, result), c.valid) << c.name;
    if (c.valid && !types.empty()) {
      EXPECT_EQ(types[0].HierLevel, c.level) << c.name;
    }
  }
  // Starts as true, so the false below shows that the reader sets the flag itself when the file
  // does not exist.
  bool result = true;
  int rows = 0;
  std::vector<ExtType> types;
  CScriptDoc::CalculatedRowCells cells;
  EXPECT_FALSE(ReadCalculatedRowWorkbook(*doc, (input_ / "none.xlsx").string(), rows, types, cells, result));
  EXPECT_FALSE(result);
}

using ProductMappingTest = OtherImportsTest;

TEST_F(ProductMappingTest, HeadersByPrefixDefaultsAndClamping) {
  auto doc = MakeProject();
  doc->Options().ProdMappingMode = 1;
  // The first pair of path columns names the target, the second the source. "Endmarket" begins
  // like the END column but stands in the place of a path column, while "ENDING" is the one read
  // as the end period.
  std::string path = WriteFixture(
      "map.xlsx",
      {{"Endmarket", "Customer", "Region", "Customer", "begin (period)", "ENDING", "SET_FH_TO_ZERO"},
       {"North", "B", "North", "A", "#0", "#0", "#1"},
       {"North", "B", "South", "C", "#" + std::to_string(Period(2021, 1)), "#99999", "0"},
       {"West", "Z", "Nowhere", "Q", "", "", ""},
       {"North", "", "South", "C", "", "", ""}});
  std::vector<ProductMapping> mappings;
  ASSERT_TRUE(ReadProductMappingWorkbook(*doc, path, mappings));
  // Four rows give three mappings. West > Z is dropped, and the group row with the empty customer
  // is kept because the mapping mode is set above.
  ASSERT_EQ(mappings.size(), 3u);
  const int a = Index(*doc, {"North", "A"});
  const auto& whole = mappings[0].sources.at(a);
  EXPECT_EQ(whole.dAlloc, 1.0); // no ALLOC column
  // A begin and an end of 0 stand for the whole history, 2020-01 to 2021-12.
  EXPECT_EQ(whole.nBegin, Period(2020, 1));
  EXPECT_EQ(whole.nEnd, Period(2021, 12));
  // The volume is the sum of the source's history over the mapped periods, here 24 * 25 / 2 = 300.
  EXPECT_DOUBLE_EQ(whole.dVolume, 300.0); // 1 + 2 + ... + 24
  EXPECT_EQ(mappings[0].bSetFhToZero, 1);
  const auto& clamped = mappings[1].sources.at(Index(*doc, {"South", "C"}));
  EXPECT_EQ(clamped.nBegin, Period(2021, 1));
  EXPECT_EQ(clamped.nEnd, Period(2021, 12)); // END beyond the history is clamped to it
  // 2021-01 is the 13th period of the history, so the sum runs from 13 to 24 and gives 222. An end
  // that was not clamped would still have to give this volume.
  EXPECT_DOUBLE_EQ(clamped.dVolume, 13.0 + 14 + 15 + 16 + 17 + 18 + 19 + 20 + 21 + 22 + 23 + 24);
  EXPECT_EQ(mappings[1].bSetFhToZero, 0);
  // Only the missing target is reported, not its missing source.
  const auto texts = MessageTexts(*doc);
  // The row for West > Z also names the source Nowhere > Q. One message shows that a row with a
  // missing target goes no further.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("West > Z"), std::string::npos);
}

TEST_F(ProductMappingTest, GroupTargetsNeedTheMappingMode) {
  auto doc = MakeProject();
  std::string path = WriteFixture("group.xlsx", {{"Region", "Customer", "Region", "Customer", "ALLOC"},
                                                 {"North", "", "South", "C", "#0.5"},
                                                 {"North", "A", "South", "C", "#0.5"}});
  std::vector<ProductMapping> mappings;
  ASSERT_TRUE(ReadProductMappingWorkbook(*doc, path, mappings));
  // The mapping mode is left at its default here, so the row for the group North is skipped and
  // the row for A still goes through.
  ASSERT_EQ(mappings.size(), 1u);
  EXPECT_EQ(mappings[0].nTarget, Index(*doc, {"North", "A"}));
  EXPECT_EQ(mappings[0].sources.begin()->second.dAlloc, 0.5);
  ASSERT_EQ(doc->Messages().Size(), 1u);
  // The message is attached to the refused target itself, so it can be traced to the group and not
  // to one of its children.
  EXPECT_EQ(doc->Messages().Entries()[0].item, Index(*doc, {"North", "NULL"}));
}

} // namespace
} // namespace vantrel::testing

namespace vantrel::testing {
namespace {

using SheetExportTest = OtherImportsTest;

// A missing cell and an empty one both read as "". Where a cell must not exist at all, the tests
// ask FindCell for a null pointer instead.
std::string Text(const app::CSheetTable& table, int row, int column) {
  const app::SheetCell* cell = table.FindCell(row, column);
  return cell == nullptr ? std::string() : cell->GetText();
}

TEST_F(SheetExportTest, HelperSheetCalendarColumnsAndValues) {
  auto doc = MakeProject();
  for (const auto& [name, complete] :
       std::vector<std::pair<std::string, bool>>{{"Price", true}, {"Cost", false}}) {
    CItem& helper = doc->HelperHierarchy().AppendLine(name);
    helper.nY1 = 2020;
    // Starting in 2020-02, 40 values run to period 24242 + 39 = 24281, which is 2023-05.
    helper.nP1 = 2;
    helper.nPpy = 12;
    // With 0 here the calendar counts as incomplete, and the sheet then lists the helper without
    // any values.
    helper.nPpc = complete ? 12 : 0;
    CVariable& values = *helper.series[kSeriesHistory];
    // The buffer is sized before the count is set and the values are written, since GetData is
    // indexed up to 39.
    values.EnsureSize(40);
    values.m_nCount = 40; // runs to 2023-05, past the horizon
    for (int i = 0; i < 40; ++i) values.GetData()[i] = 0.5 * i;
  }
  app::CSheetTable table;
  BuildHelperSheet(*doc, table);
  // Periods 2020-01 .. 2023-05 (the helpers reach further than history + horizon, 2022-06).
  EXPECT_EQ(Text(table, 0, 6), Label(2020, 1));
  // Column 6 holds the first period, and 2020-01 to 2023-05 are 41 periods, so the last one is in
  // column 46 and column 47 must not exist.
  EXPECT_EQ(Text(table, 0, 6 + 40), Label(2023, 5));
  EXPECT_EQ(table.FindCell(0, 6 + 41), nullptr);
  // Helpers in name order; the calendar columns are the project's: 2020, 1, 12, 12.
  EXPECT_EQ(Text(table, 1, 0), "Cost");
  EXPECT_EQ(Text(table, 2, 0), "Price");
  for (int row : {1, 2}) {
    EXPECT_EQ(Text(table, row, 2), "2020");
    EXPECT_EQ(Text(table, row, 3), "1");
    EXPECT_EQ(Text(table, row, 4), "12");
  }
  // Cost has no complete calendar: no values. Price starts in 2020-02 (column 7).
  EXPECT_EQ(table.FindCell(1, 7), nullptr);
  EXPECT_EQ(table.FindCell(2, 6), nullptr);
  // A value of zero is written as a cell of its own, unlike a period before the helper's start,
  // which has none.
  EXPECT_EQ(Text(table, 2, 7), "0");
  EXPECT_EQ(Text(table, 2, 8), "0.5");
  // Value i stands in column 7 + i, so the last one, 0.5 * 39 = 19.5, is in column 46.
  EXPECT_EQ(Text(table, 2, 6 + 40), "19.5");
}

TEST_F(SheetExportTest, CalculatedRowSheetGlobalAndItemRows) {
  auto doc = MakeProject();
  // The level names head the path columns. With two of them, Description and Level follow in
  // columns 2 and 3 and the periods start in column 4.
  doc->ReadState().NameLevelsAsRead({"Region", "Customer"});
  doc->Options().OverrideHistPeriods = 1; // periods from 2021-12 to 2022-06
  ExtType global;
  global.name = "Margin";
  global.HierLevel = -1;
  global.formulas[Period(2022, 1)].text = "=1";
  ExtType unused;
  unused.name = "Unused";
  unused.CalcRowScope = true;
  // Items keep their cells under this index. No item has cells under 1, which is what makes the
  // row unused.
  unused.index = 1;
  ExtType perItem;
  perItem.name = "Promo";
  perItem.CalcRowScope = true;
  perItem.HierLevel = 1;
  perItem.index = 2;
  auto& rows = doc->ProjectSettings().Rows(kRowCalculated).rows;
  rows = {global, unused, perItem};
  const int a = Index(*doc, {"North", "A"});
  // The outer key 2 is Promo's index from above, the inner one the period, here the first that the
  // sheet shows.
  doc->GetItem(a)->calcRowCells.Write()[2][Period(2021, 12)].strFormula = "=2";
  app::CSheetTable table;
  BuildCalculatedRowSheet(*doc, table);
  // Columns: Region, Customer, Description, Level, then 2021-12 .. 2022-06.
  EXPECT_EQ(Text(table, 0, 0), "Region");
  EXPECT_EQ(Text(table, 0, 4), Label(2021, 12));
  EXPECT_EQ(Text(table, 1, 2), "Margin");
  // The level -1 is written out as "All Rows", where the import test above uses the text "all".
  EXPECT_EQ(Text(table, 1, 3), "All Rows");
  EXPECT_EQ(Text(table, 1, 5), "=1");
  EXPECT_EQ(table.FindCell(1, 0), nullptr);
  // The unused item-level row gives no row; Promo one row for A.
  EXPECT_EQ(Text(table, 2, 0), "North");
  EXPECT_EQ(Text(table, 2, 1), "A");
  EXPECT_EQ(Text(table, 2, 2), "Promo");
  // The stored level 1 is written as 2, the reverse of the step the import makes when it reads a
  // level.
  EXPECT_EQ(Text(table, 2, 3), "2");
  EXPECT_EQ(Text(table, 2, 4), "=2");
  // Row 0 is the header, so the last row 2 leaves room for Margin and Promo only.
  EXPECT_EQ(table.GetLastRow(), 2);
}

TEST_F(SheetExportTest, HotListSheetHoldsPathsUnderTheHeader) {
  auto doc = MakeProject();
  doc->ReadState().NameLevelsAsRead({"Region", "Customer"});
  app::CSheetTable empty;
  // An empty list still gives the header with the level names, so the last row is 0.
  BuildHotListSheet(*doc, {}, empty);
  EXPECT_EQ(empty.GetLastRow(), 0);
  EXPECT_EQ(Text(empty, 0, 1), "Customer");
  app::CSheetTable table;
  // The rows follow the order of the list and not that of the hierarchy, so South comes before
  // North. A group is written with "NULL" in its customer column.
  BuildHotListSheet(*doc, {Index(*doc, {"South", "C"}), Index(*doc, {"North", "NULL"})}, table);
  EXPECT_EQ(Text(table, 1, 0), "South");
  EXPECT_EQ(Text(table, 1, 1), "C");
  EXPECT_EQ(Text(table, 2, 0), "North");
  EXPECT_EQ(Text(table, 2, 1), "NULL");
}

} // namespace
} // namespace vantrel::testing
