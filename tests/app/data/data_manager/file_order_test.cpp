// File-order mode: the grouped sheet's rows become items in the order of the source.
#include <fstream>

#include "app/core/series/variable.h"
#include "app/core/settings/data_source_types.h"
#include "tests/app/data/data_manager/data_manager_fixture.h"

namespace vantrel::app::testing_dm {
namespace {

// With AutoSortInput at 0 the result lands in collection_ and the record map stays empty, so these
// tests check items and their lines.
class FileOrderTest : public DataManagerTest {
 protected:
  // The base call comes first because it fixes the number characters. The option has to be 0
  // before a test processes its sheet.
  void SetUp() override {
    DataManagerTest::SetUp();
    host_.options.AutoSortInput = 0;
  }
  // The sheet is passed in directly and the path serves as its name. Both maps are discarded, as
  // the outcome is read from collection_; the return value is 0 on success.
  int Process(CSheetTable& sheet) {
    InputRecordMap records;
    InputRecordMap side;
    return MakeManager("/data/plan.xlsx", kDataSourceXlsx)
        ->ProcessSheet(sheet, "/data/plan.xlsx", records, side);
  }
  // Group and end lines are items too and appear in the list, so a position found here is also the
  // index that History takes.
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> texts;
    for (const auto& item : collection_.items) texts.push_back(item->line.szText);
    return texts;
  }
  // The index counts group lines: in _GROUP=East, Widget, Gadget, the history of Gadget is
  // History(2). The values are copied, so the result does not depend on the item afterwards.
  std::vector<double> History(int index) const {
    const CVariable& history = *collection_.items[static_cast<size_t>(index)]->series[0];
    return {history.GetData(), history.GetData() + history.m_nCount};
  }
};

// Two key levels, rows already in region order.
void FillRegions(CSheetTable& sheet, const std::vector<std::array<std::string, 3>>& rows,
                 int ppyOfLast = 12) {
  // M3 gets a heading but no cell in the rows, which gives the tests an empty last month to see
  // cut.
  const char* headings[] = {"Region", "Product", "DESCRIPTION", "Year", "Period",
                            "PPY",    "PPC",     "M1",          "M2",   "M3"};
  for (int c = 0; c < 10; ++c) sheet.SetText(0, c, headings[c]);
  int r = 1;
  for (const auto& [region, product, description] : rows) {
    sheet.SetText(r, 0, region);
    sheet.SetText(r, 1, product);
    sheet.SetText(r, 2, description);
    sheet.SetInteger(r, 3, 2021);
    sheet.SetInteger(r, 4, 1);
    // Row numbers start at 1 below the headings, so r equals rows.size() on the last row. With two
    // rows and ppyOfLast 4, row 1 has 12 periods per year and row 2 has 4.
    sheet.SetInteger(r, 5, r == static_cast<int>(rows.size()) ? ppyOfLast : 12);
    sheet.SetInteger(r, 6, 12);
    // The values carry the row number: source row 2 gets 2 and 20. A history therefore tells which
    // source row it came from, even after sorting.
    sheet.SetNumber(r, 7, r, 0, 2);
    sheet.SetNumber(r, 8, r * 10.0, 0, 2);
    ++r;
  }
}

TEST_F(FileOrderTest, GroupsBracketTheItemsInSourceOrder) {
  CSheetTable sheet;
  FillRegions(sheet, {{"East", "Widget", "Blue"}, {"East", "Gadget", "Gadget"}, {"West", "Widget", "West"}});
  ASSERT_EQ(Process(sheet), 0) << host_.AllMessages();
  // A change of region closes one group and opens the next, and the last group is closed at the
  // end. Three rows in two regions thus make seven items.
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"_GROUP=East", "Widget", "Gadget", "_END", "_GROUP=West",
                                                   "Widget", "_END"}));
  const CItem& gadget = *collection_.items[2];
  EXPECT_EQ(gadget.strDescription, "Gadget");
  EXPECT_EQ(gadget.nY1, 2021);
  EXPECT_EQ(gadget.nPpy, 12);
  ASSERT_EQ(gadget.attributeValues.size(), 2u) << "the key values serve as attributes";
  EXPECT_EQ(gadget.attributeValues[0].strValue, "East");
  EXPECT_EQ(History(2), (std::vector<double>{2, 20})) << "the empty third month is cut";
  EXPECT_EQ(host_.ppc, 12);
}

TEST_F(FileOrderTest, InvalidNamesGetOneReplacementPerDistinctText) {
  CSheetTable sheet;
  // Three bad names but two distinct texts: both NULL rows share Var0000, and the number moves on
  // just for the third row.
  FillRegions(sheet, {{"East", "NULL", "a"}, {"East", "NULL", "b"}, {"East", "Wid\\EXSM", "c"}});
  ASSERT_EQ(Process(sheet), 0) << host_.AllMessages();
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"_GROUP=East", "Var0000", "Var0000", "Var0001", "_END"}));
  EXPECT_EQ(host_.CountMessages("The invalid variable name NULL was changed to Var0000."), 1);
  // A backslash would have carried a modifier into the script line: the name is replaced.
  EXPECT_EQ(host_.CountMessages("Wid\\EXSM was changed to Var0001"), 1);
  EXPECT_EQ(host_.CountMessages("new names"), 1);
  EXPECT_EQ(collection_.items[1]->nSourceCode, 52);
}

TEST_F(FileOrderTest, TinyValuesAndMixedPeriodicity) {
  CSheetTable sheet;
  FillRegions(sheet, {{"East", "Widget", "a"}, {"East", "Gadget", "b"}}, 4);
  // Replaces the 10 in M2 of the first row with a value too small to keep.
  sheet.SetNumber(1, 8, 5e-9, 0, 12);
  // The read reports failure for the mixed periodicity, yet the items have been built and can be
  // examined below.
  EXPECT_EQ(Process(sheet), 1);
  EXPECT_EQ(host_.CountMessages("was truncated to zero"), 1);
  // The truncated value stays as a real 0. It is not cut like an empty month at the end.
  EXPECT_EQ(History(1), (std::vector<double>{1, 0}));
  EXPECT_EQ(host_.CountMessages("contains variables with different periodicities"), 1) << host_.AllMessages();
}

TEST_F(FileOrderTest, DateLabelsOnlyWithMoreThanTwoHeadings) {
  host_.options.UserDateLabels = 1;
  for (const int months : {2, 3}) {
    SCOPED_TRACE(months);
    // Host and collection survive the loop, so results of the round before are cleared first.
    host_.labels.clear();
    collection_.Clear();
    CSheetTable sheet;
    FillRegions(sheet, {{"East", "Widget", "a"}});
    // Takes M3 out so that the first round has exactly two headings. The second round writes
    // column 9 again, as a heading without values.
    sheet.DeleteColumns(9, 9);
    // Steps of 31 give the headings 44197, 44228 and 44259. The expected labels are keyed by
    // consecutive periods counted from the row's calendar, 2021 x 12 + 1 = 24253.
    for (int i = 0; i < months; ++i) sheet.SetNumber(0, 7 + i, 44197.0 + 31 * i, 0, 0);
    ASSERT_EQ(Process(sheet), 0) << host_.AllMessages();
    if (months == 2) {
      EXPECT_TRUE(host_.labels.empty());
    } else {
      EXPECT_EQ(host_.labels, (std::map<int, std::string>{{2021 * 12 + 1, "serial44197"},
                                                          {2021 * 12 + 2, "serial44228"},
                                                          {2021 * 12 + 3, "serial44259"}}));
    }
  }
}

TEST_F(FileOrderTest, BlankGroupLevelsMoveDown) {
  CSheetTable sheet;
  const char* headings[] = {"Country", "Region", "Product", "DESCRIPTION", "Year",
                            "Period",  "PPY",    "PPC",     "M1",          "M2"};
  for (int c = 0; c < 10; ++c) sheet.SetText(0, c, headings[c]);
  const std::vector<std::array<std::string, 3>> rows = {{"NULL", "North", "Widget"},
                                                        {"East", "South", "Gadget"}};
  int r = 1;
  for (const auto& keys : rows) {
    for (int c = 0; c < 3; ++c) sheet.SetText(r, c, keys[static_cast<size_t>(c)]);
    sheet.SetText(r, 3, "d");
    // Columns 4 to 7 become 2021, 1, 12, 12.
    for (int c = 4; c < 8; ++c) sheet.SetInteger(r, c, c == 4 ? 2021 : (c == 5 ? 1 : 12));
    sheet.SetNumber(r, 8, 1, 0, 2);
    sheet.SetNumber(r, 9, 2, 0, 2);
    ++r;
  }
  ASSERT_EQ(Process(sheet), 0) << host_.AllMessages();
  const auto texts = LineTexts();
  EXPECT_EQ(texts.at(0), "_GROUP=North") << "NULL, North, Widget becomes North, NULL, Widget";
  EXPECT_EQ(texts.at(1), "Widget") << "the NULL level opens no group";
}

TEST_F(FileOrderTest, LevelSelectionRearrangesTheKeyColumns) {
  // Only the product column forms the hierarchy: no groups, rows sorted by product.
  host_.levelSelection = {1};
  CSheetTable sheet;
  FillRegions(sheet, {{"East", "Widget", "a"}, {"West", "Bolt", "b"}});
  ASSERT_EQ(Process(sheet), 0) << host_.AllMessages();
  // Region is no longer a level, so no group lines appear. Bolt was the second source row, and its
  // description and values 2 and 20 must have moved with it.
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Bolt", "Widget"}));
  EXPECT_EQ(collection_.items[0]->strDescription, "b");
  EXPECT_EQ(History(0), (std::vector<double>{2, 20}));
}

TEST_F(FileOrderTest, ReadDataRecordsTheTimeStampOnlyInFileOrder) {
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the manager opens it.
  std::ofstream(folder_.path() / "plan.csv")
      << "Item,DESCRIPTION,Year,Period,PPY,PPC,M1,M2\nA,a,2021,1,12,12,1,2\n";
  InputRecordMap records;
  InputRecordMap side;
  auto manager = MakeManager(PathOf("plan.csv"), kDataSourceCsv);
  ASSERT_EQ(manager->ReadData(records, side), 0) << host_.AllMessages();
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(host_.modified);
  EXPECT_FALSE(manager->timeStampText.empty());
  EXPECT_TRUE(manager->modificationTime.IsValid());

  host_.options.AutoSortInput = 1;
  // A new manager is needed because the first one already holds a time stamp.
  auto sorted = MakeManager(PathOf("plan.csv"), kDataSourceCsv);
  ASSERT_EQ(sorted->ReadData(records, side), 0);
  EXPECT_EQ(records.size(), 1u);
  EXPECT_TRUE(sorted->timeStampText.empty()) << "sorted mode records no time stamp";
}

} // namespace
} // namespace vantrel::app::testing_dm
