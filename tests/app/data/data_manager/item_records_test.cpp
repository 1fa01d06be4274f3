// Sorted-mode record collection: duplicate rows summed or refused, blanks, trailing periods,
// key order, long tables, and the merge of two workbooks.
#include "app/core/settings/data_source_types.h"
#include "app/data/workbook/table_export.h"
#include "tests/app/data/data_manager/data_manager_fixture.h"

namespace vantrel::app::testing_dm {
namespace {

// A wide sheet: one key column, DESCRIPTION, monthly calendar from 2021/1, values per row
// (kGap: no cell; a string: a text cell).
struct Row {
  std::string key;
  // Rows may differ in length; FillSheet makes headings for the longest one.
  std::vector<double> values;
};

// Builds the sheet in memory with the headings in row 0. Value i goes to column 6 + i, so column 6
// is January 2021.
void FillSheet(CSheetTable& sheet, const std::vector<Row>& rows) {
  const char* headings[] = {"Item", "DESCRIPTION", "Year", "Period", "PPY", "PPC"};
  for (int c = 0; c < 6; ++c) sheet.SetText(0, c, headings[c]);
  size_t columns = 0;
  // The longest row decides the number of value columns. A shorter row simply has no cells in the
  // remaining ones, the same as gaps.
  for (const auto& row : rows) columns = std::max(columns, row.values.size());
  for (size_t i = 0; i < columns; ++i) sheet.SetText(0, 6 + static_cast<int>(i), "M" + std::to_string(i + 1));
  int r = 1;
  for (const auto& row : rows) {
    sheet.SetText(r, 0, row.key);
    // Derived from the key, so rows with the same key agree in their description as well.
    sheet.SetText(r, 1, row.key + " item");
    sheet.SetInteger(r, 2, 2021);
    sheet.SetInteger(r, 3, 1);
    sheet.SetInteger(r, 4, 12);
    sheet.SetInteger(r, 5, 12);
    for (size_t i = 0; i < row.values.size(); ++i)
      if (row.values[i] != kGap) sheet.SetNumber(r, 6 + static_cast<int>(i), row.values[i], 0, 2);
    ++r;
  }
}

// The absolute period 24253, the key under which the first value column ends up in a record.
constexpr int kJan2021 = 2021 * 12 + 1;

class ItemRecordsTest : public DataManagerTest {
 protected:
  // Sends the rows through a new manager in the host's current mode. The records belong to the
  // caller, who can check them even after a failure; the return value is 0 on success and 1 on
  // refusal.
  int Process(const std::vector<Row>& rows, InputRecordMap& records) {
    CSheetTable sheet;
    FillSheet(sheet, rows);
    InputRecordMap side;
    auto manager = MakeManager("/data/sales.csv", kDataSourceCsv);
    return manager->ProcessSheet(sheet, "/data/sales.csv", records, side);
  }
};

TEST_F(ItemRecordsTest, DuplicateRowsAreSummedWithMissingCountingAsNothing) {
  InputRecordMap records;
  ASSERT_EQ(Process({{"A", {3, kGap, 1}}, {"A", {4, 5, kGap}}}, records), 0) << host_.AllMessages();
  ASSERT_EQ(records.size(), 1u);
  const auto& values = records.at({"A"}).values;
  // 3 + 4 = 7; the first row's blank (missing) + 5 = 5; the second row's blank sets missing.
  EXPECT_EQ(values, (std::map<int, double>{{kJan2021, 7}, {kJan2021 + 1, 5}, {kJan2021 + 2, kGap}}));
  EXPECT_EQ(records.at({"A"}).strDescription, "A item");
  // Counted with the headings as row 0. The summed record keeps the row where the key first
  // appeared, not the one added later.
  EXPECT_EQ(records.at({"A"}).nFirstRow, 1);
}

TEST_F(ItemRecordsTest, TheRefusalNamesThePeriodInTheHostsLabelStyle) {
  struct Case {
    PeriodLabelStyle style;
    const char* expected;
  };
  // The same January is written as 01 with the first style and with the caller's own month name
  // with the second, so the refusal must take its label from the host.
  const Case cases[] = {
      {PeriodLabelStyle(true, {}), "Item A (2021-01) has duplicate entries in sales.csv."},
      {PeriodLabelStyle(false, {"Ene", "Feb"}), "Item A (2021-Ene) has duplicate entries in sales.csv."},
  };
  for (const Case& c : cases) {
    // Starts the round with no messages. Without it a text from the round before could be counted.
    host_ = FakeHost();
    host_.options.HistDupeSum = 0;
    // Batch mode sends the refusal to messages, where CountMessages looks; interactively it would
    // be in boxes.
    host_.batch = true;
    host_.labelStyle = c.style;
    InputRecordMap records;
    EXPECT_EQ(Process({{"A", {3}}, {"A", {4}}}, records), 1);
    EXPECT_EQ(host_.CountMessages(c.expected), 1) << host_.AllMessages();
  }
}

TEST_F(ItemRecordsTest, DuplicateRowsAreRefusedWithoutSumming) {
  // Both modes refuse with the same sentence and return 1. What differs is where the text goes and
  // whether the run is marked as failed.
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "interactive");
    host_ = FakeHost();
    host_.options.HistDupeSum = 0;
    host_.batch = batch;
    InputRecordMap records;
    EXPECT_EQ(Process({{"A", {3}}, {"A", {4}}}, records), 1);
    const std::string expected = "Item A (2021-Jan) has duplicate entries in sales.csv.";
    if (batch) {
      EXPECT_TRUE(host_.batchFailure);
      EXPECT_TRUE(host_.boxes.empty());
      EXPECT_EQ(host_.CountMessages(expected), 1) << host_.AllMessages();
    } else {
      ASSERT_EQ(host_.boxes.size(), 1u);
      EXPECT_NE(host_.boxes[0].find(expected), std::string::npos) << host_.boxes[0];
      EXPECT_FALSE(host_.batchFailure);
    }
  }
}

TEST_F(ItemRecordsTest, TrailingPeriodsAreDroppedAndAllMissingRecordsEmptied) {
  InputRecordMap records;
  // Column 4 holds no value in any row: dropped. B has no value at all.
  ASSERT_EQ(Process({{"A", {kGap, 2, 3, kGap}}, {"B", {kGap, kGap, kGap, kGap}}}, records), 0);
  // Just the end is cut. The blank January stays as an entry holding kGap because values follow
  // it.
  EXPECT_EQ(records.at({"A"}).values,
            (std::map<int, double>{{kJan2021, kGap}, {kJan2021 + 1, 2}, {kJan2021 + 2, 3}}));
  // The item itself is kept: at() finds the record, and its value map is empty.
  EXPECT_TRUE(records.at({"B"}).values.empty());
}

TEST_F(ItemRecordsTest, KeysAreOrderedCaseSensitivelyAndInvalidNamesReplaced) {
  InputRecordMap records;
  ASSERT_EQ(
      Process({{"alpha", {1}}, {"Zeta", {2}}, {"NULL", {3}}, {"bad|name", {4}}, {"NULL", {5}}}, records), 0);
  std::vector<std::string> order;
  // The map is walked in key order, where capitals sort before small letters. So alpha comes last
  // although it was the first row.
  for (const auto& [key, record] : records) order.push_back(key[0]);
  EXPECT_EQ(order, (std::vector<std::string>{"Var0000", "Var0001", "Zeta", "alpha"}));
  // Sharing one name makes the two NULL rows duplicates, and the host's default sums them: 3 + 5 =
  // 8.
  EXPECT_EQ(records.at({"Var0000"}).values.at(kJan2021), 8) << "both NULL rows share one name";
  // Three rows had a bad name, but the message comes once per distinct text, here NULL and
  // bad|name.
  EXPECT_EQ(host_.CountMessages("was changed to"), 2);
  EXPECT_EQ(host_.CountMessages("new names"), 1);
}

TEST_F(ItemRecordsTest, TinyValuesAreTruncatedWithAMessage) {
  InputRecordMap records;
  // The second value is a true 0 next to the tiny one, to show that the message depends on the
  // value being changed and not on the result being 0.
  ASSERT_EQ(Process({{"A", {5e-9, 0}}}, records), 0);
  EXPECT_EQ(records.at({"A"}).values.at(kJan2021), 0.0);
  EXPECT_EQ(host_.CountMessages("truncated to zero"), 1) << "a true 0 is silent";
}

TEST_F(ItemRecordsTest, TextCellsAmongValues) {
  CSheetTable sheet;
  FillSheet(sheet, {{"A", {1, 1, 1}}});
  // Overwrites the numbers from FillSheet with text, leaving the headings and calendar intact. Row
  // 1, column 6 is counted from zero and is cell G2 in messages.
  sheet.SetText(1, 6, "abc");
  sheet.SetText(1, 7, " 1,234.5 ");
  sheet.SetText(1, 8, "-9999");
  InputRecordMap records;
  InputRecordMap side;
  ASSERT_EQ(MakeManager("/d/s.csv", kDataSourceCsv)->ProcessSheet(sheet, "/d/s.csv", records, side), 0);
  // Non-numeric text is a missing value, with a warning naming the cell; the project's
  // grouping character is honoured; a text -9999 leaves the period untouched (no entry) and
  // is no value for the trailing cut.
  EXPECT_EQ(records.at({"A"}).values, (std::map<int, double>{{kJan2021, kGap}, {kJan2021 + 1, 1234.5}}));
  EXPECT_EQ(host_.CountMessages("The value abc of A (s.csv, Cell G2) is not a number"), 1)
      << host_.AllMessages();
}

TEST_F(ItemRecordsTest, ZeroCalendarNumberFailsWithTheCell) {
  CSheetTable sheet;
  FillSheet(sheet, {{"A", {1}}});
  // Column 4 is PPY, so the message must name cell E2.
  sheet.SetInteger(1, 4, 0);
  InputRecordMap records;
  InputRecordMap side;
  EXPECT_EQ(MakeManager("/d/s.csv", kDataSourceCsv)->ProcessSheet(sheet, "/d/s.csv", records, side), 1);
  // The host is in interactive mode here, so the failure arrives as a box.
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0],
            "The calendar information in file or ODBC table s.csv is invalid.\r\n"
            "A (Cell E2): PPY is 0; it must lie between 1 and 10000.");
}

TEST_F(ItemRecordsTest, LongTableInFileOrderBecomesOneWideRowPerRun) {
  CSheetTable longSheet;
  const char* headings[] = {"Item", "DESCRIPTION", "Year", "Period", "PPY", "PPC", "Value"};
  for (int c = 0; c < 7; ++c) longSheet.SetText(0, c, headings[c]);
  // A returns after B on purpose: rows are joined while the key stays the same, so the last A row
  // starts a new run and is not added to the first.
  const std::vector<std::pair<std::string, int>> rows = {{"A", 3}, {"A", 4}, {"B", 3}, {"A", 5}};
  int r = 1;
  for (const auto& [key, period] : rows) {
    longSheet.SetText(r, 0, key);
    longSheet.SetText(r, 1, key + " item");
    longSheet.SetInteger(r, 2, 2021);
    longSheet.SetInteger(r, 3, period);
    longSheet.SetInteger(r, 4, 12);
    // Differs from the 12 periods per year so that a mix-up of the two columns would be noticed.
    longSheet.SetInteger(r, 5, 4);
    // The value follows from the period, period 4 giving 40, so the checks below show which source
    // row filled which column.
    longSheet.SetNumber(r, 6, period * 10.0, 0, 2);
    ++r;
  }
  CSheetTable wide;
  ASSERT_TRUE(MakeManager("/d/l.csv", kDataSourceCsv)->ConvertLongTable(longSheet, wide));
  // A, then B, then A again: three output rows.
  EXPECT_EQ(wide.GetLastRow(), 3);
  EXPECT_EQ(wide.FindCell(1, 0)->text, "A");
  EXPECT_EQ(wide.FindCell(3, 0)->text, "A");
  EXPECT_EQ(wide.FindCell(1, 3)->integer, 3) << "start period";
  EXPECT_EQ(wide.FindCell(1, 5)->integer, 4) << "periods per cycle";
  // The run's first period, 3, fills the first value column and period 4 the next one.
  EXPECT_EQ(wide.FindCell(1, 6)->number, 30.0);
  EXPECT_EQ(wide.FindCell(1, 7)->number, 40.0);
  // The third row has its own start period. It does not take over the 3 of the earlier A run.
  EXPECT_EQ(wide.FindCell(3, 3)->integer, 5);

  // The same period twice for one run is refused; a blank calendar cell too.
  longSheet.SetInteger(2, 3, 3);
  CSheetTable refused;
  // Row 2 now repeats period 3 of row 1 within the same run. The conversion refuses this even
  // though the host's options ask for duplicates to be summed.
  EXPECT_FALSE(MakeManager("/d/l.csv", kDataSourceCsv)->ConvertLongTable(longSheet, refused));
  EXPECT_EQ(host_.CountMessages("duplicate entries"), 1);
}

TEST_F(ItemRecordsTest, SecondWorkbookMergesIntoTheRecords) {
  CSheetTable first;
  FillSheet(first, {{"A", {1, kGap, 3}}, {"B", {1, 2}}, {"C", {7}}});
  CSheetTable second;
  FillSheet(second, {{"A", {1, 2, 3, 4}}, {"B", {9, 2}}, {"C", {7, 8}}, {"D", {5}}});
  std::string folder = folder_.path().string();
  // Writes both sheets as real workbooks into the test's folder, because ReadSource takes its
  // input from the file and not from a sheet in memory.
  for (auto [name, sheet] : {std::pair{"one.xlsx", &first}, std::pair{"two.xlsx", &second}}) {
    ExportOptions options;
    std::string fileName = name;
    ASSERT_TRUE(ExportTableToExcel(ExportDialogs(*host_.prompt), options, false, folder, fileName, "xlsx",
                                   65001, *sheet, {}, "DLKDATA", {}));
  }
  InputRecordMap records;
  InputRecordMap side;
  // The same map goes into both reads. The second read finds the records of the first there and
  // merges into them.
  ASSERT_EQ(MakeManager(PathOf("one.xlsx"), kDataSourceXlsx)->ReadSource(records, side), 0);
  // Returns 1 because of B alone. A, C and D are merged all the same, as the checks below show.
  EXPECT_EQ(MakeManager(PathOf("two.xlsx"), kDataSourceXlsx)->ReadSource(records, side), 1);
  // Equal values pass, the gap fills, a new period is added; B conflicts once.
  EXPECT_EQ(records.at({"A"}).values,
            (std::map<int, double>{{kJan2021, 1}, {kJan2021 + 1, 2}, {kJan2021 + 2, 3}, {kJan2021 + 3, 4}}));
  // The second sheet runs to April, so C's blanks up to there are missing values.
  EXPECT_EQ(
      records.at({"C"}).values,
      (std::map<int, double>{{kJan2021, 7}, {kJan2021 + 1, 8}, {kJan2021 + 2, kGap}, {kJan2021 + 3, kGap}}));
  EXPECT_EQ(records.at({"D"}).values.at(kJan2021), 5);
  EXPECT_EQ(records.at({"B"}).values.at(kJan2021), 1) << "the conflicting value is not taken";
  EXPECT_EQ(host_.CountMessages("has duplicate entries in"), 1) << host_.AllMessages();
  // B holds 1 and 2 in the first workbook and 9 and 2 in the second. January conflicts and is
  // reported; the equal February passes silently.
  EXPECT_EQ(host_.CountMessages("B has duplicate entries in 2021-Jan"), 1) << host_.AllMessages();
}

TEST_F(ItemRecordsTest, InclFileGrpPutsTheSourceFirst) {
  host_.options.InclFileGrp = 1;
  InputRecordMap records;
  ASSERT_EQ(Process({{"A", {1, 2}}}, records), 0) << host_.AllMessages();
  ASSERT_EQ(records.size(), 1u);
  // The source becomes an additional first key level, so A is now found under two key parts.
  EXPECT_EQ(records.begin()->first, (ItemKey{"sales", "A"})) << "the base name for a wide sheet";
  // One value column makes it a long table, which takes the file name with its extension.
  InputRecordMap fromLong;
  // Uses a map of its own, so that begin() is the record of this read and not the one from the
  // wide sheet.
  ASSERT_EQ(Process({{"A", {1}}}, fromLong), 0) << host_.AllMessages();
  EXPECT_EQ(fromLong.begin()->first, (ItemKey{"sales.csv", "A"}));
}

} // namespace
} // namespace vantrel::app::testing_dm
