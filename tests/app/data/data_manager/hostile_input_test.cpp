// Hostile input files read through the CSV reader: history cells that hold no number the
// engine can keep, calendars beyond what the program supports, a sheet without value
// columns, blank keys, stray quotes and old line ends. Each gives one treatment in both
// read modes, and its message names the cell as the file has it.
#include <fstream>

#include "app/core/series/variable.h"
#include "app/core/settings/data_source_types.h"
#include "tests/app/data/data_manager/data_manager_fixture.h"

namespace vantrel::app::testing_dm {
namespace {

constexpr int kJan2021 = 2021 * 12 + 1;
constexpr const char* kHeading = "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3\n";

// East > A with the given calendar and the cell as its February value, and East > B.
std::string TwoItems(const std::string& februaryCell, const std::string& calendarOfA = "2021,1,12,12") {
  return std::string(kHeading) + "East,A,a," + calendarOfA + ",10," + februaryCell + ",30\n" +
         "East,B,b,2021,1,12,12,1,2,3\n";
}

class HostileInputTest : public DataManagerTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DataManagerTest::SetUp();
    ResetHost();
  }
  // A fresh batch-mode host in the test's read mode.
  void ResetHost() {
    host_ = FakeHost();
    host_.batch = true;
    host_.options.AutoSortInput = SortedMode() ? 1 : 0;
  }
  bool SortedMode() const { return GetParam(); }
  int ReadCsv(const std::string& content) {
    std::ofstream(folder_.path() / "demand.csv", std::ios::binary) << content;
    InputRecordMap side;
    records_.clear();
    collection_.items.clear();
    return MakeManager(PathOf("demand.csv"), kDataSourceCsv)->ReadSource(records_, side);
  }
  // The history of the item as read: the record's values in sorted mode, the item's
  // history series from its first period in file order (items: _GROUP=East, A, B, _END).
  std::vector<double> HistoryOf(const std::string& product) const {
    std::vector<double> values;
    if (SortedMode()) {
      for (const auto& [period, value] : records_.at({"East", product}).values) values.push_back(value);
    } else {
      const CVariable& history = *collection_.items.at(product == "A" ? 1 : 2)->series[0];
      values.assign(history.GetData(), history.GetData() + history.m_nCount);
    }
    return values;
  }

  InputRecordMap records_;
};

struct HostileCell {
  const char* written; // in the file
  const char* shown;   // in the message; empty when the cell is read as a number
  double value;        // read
};

// Infinities, NaN, numbers beyond double or single precision and texts that are no number
// are all read like a blank cell, with one warning naming the file, item and cell; the run
// goes on, and the item's other values and its sibling are untouched. The largest numbers
// single precision holds are values like any other.
TEST_P(HostileInputTest, HistoryCellsWithoutANumberAreMissingValuesWithAWarning) {
  const HostileCell cells[] = {
      {"inf", "inf", kGap},        {"-inf", "-inf", kGap},   {"NaN", "NaN", kGap},
      {"nan", "nan", kGap},        {"1e309", "1e309", kGap}, {"1e4000", "1e4000", kGap},
      {"0x10", "0x10", kGap},      {"abc", "abc", kGap},     {"1e308", "1e+308", kGap},
      {"-1e300", "-1e+300", kGap}, {"3.4e38", "", 3.4e38},   {"-3.4e38", "", -3.4e38},
  };
  for (const HostileCell& cell : cells) {
    SCOPED_TRACE(cell.written);
    host_.messages.clear();
    ASSERT_EQ(ReadCsv(TwoItems(cell.written)), 0) << host_.AllMessages();
    EXPECT_EQ(HistoryOf("A"), (std::vector<double>{10, cell.value, 30}));
    EXPECT_EQ(HistoryOf("B"), (std::vector<double>{1, 2, 3}));
    EXPECT_FALSE(host_.batchFailure);
    if (*cell.shown == '\0') {
      EXPECT_TRUE(host_.messages.empty()) << host_.AllMessages();
      continue;
    }
    ASSERT_EQ(host_.messages.size(), 1u) << host_.AllMessages();
    EXPECT_EQ(host_.messages[0].first, std::string("The value ") + cell.shown +
                                           " of East > A (demand.csv, Cell I2) is not a number between "
                                           "-3.4E+38 and 3.4E+38; it is read as a missing value.");
  }
}

struct CalendarCase {
  const char* calendar; // Year,Period,PPY,PPC of East > A
  const char* detail;   // after "East > A "
};

// A calendar value outside years 1 to 2200 and 1 to 10000 periods fails the read with the
// cell, what it holds and the range; none of them reaches year x periods per year.
TEST_P(HostileInputTest, CalendarBeyondTheSupportedRangeFailsNamingTheCell) {
  const CalendarCase cases[] = {
      {"2147483647,1,12,12", "(Cell D2): Year is 2147483647; it must lie between 1 and 2200."},
      {"2201,1,12,12", "(Cell D2): Year is 2201; it must lie between 1 and 2200."},
      {"-5,1,12,12", "(Cell D2): Year is -5; it must lie between 1 and 2200."},
      {"abc,1,12,12", "(Cell D2): Year is abc; it must lie between 1 and 2200."},
      {"2021,0,12,12", "(Cell E2): Period is 0; it must lie between 1 and 10000."},
      {"2021,1,1000000000,12", "(Cell F2): PPY is 1000000000; it must lie between 1 and 10000."},
      {"2021,1,100000,12", "(Cell F2): PPY is 100000; it must lie between 1 and 10000."},
      {"2021,1,12,1000000000", "(Cell G2): PPC is 1000000000; it must lie between 1 and 10000."},
      {"2021,1,12,-3", "(Cell G2): PPC is -3; it must lie between 1 and 10000."},
  };
  for (const CalendarCase& row : cases) {
    SCOPED_TRACE(row.calendar);
    ResetHost();
    EXPECT_EQ(ReadCsv(TwoItems("20", row.calendar)), 1);
    EXPECT_TRUE(host_.batchFailure);
    ASSERT_EQ(host_.messages.size(), 1u) << host_.AllMessages();
    EXPECT_EQ(
        host_.messages[0].first,
        std::string("The calendar information in file or ODBC table demand.csv is invalid.\r\nEast > A ") +
            row.detail);
  }
}

// The largest supported calendar is read: its first period is 2200 x 10000 + 10000.
TEST_P(HostileInputTest, LargestSupportedCalendarIsRead) {
  const std::string calendar = "2200,10000,10000,10000";
  ASSERT_EQ(ReadCsv(std::string(kHeading) + "East,A,a," + calendar + ",10,20,30\nEast,B,b," + calendar +
                    ",1,2,3\n"),
            0)
      << host_.AllMessages();
  EXPECT_EQ(HistoryOf("A"), (std::vector<double>{10, 20, 30}));
  if (SortedMode()) {
    const InputItemRecord& a = records_.at({"East", "A"});
    EXPECT_EQ(a.values.begin()->first, 22'010'000);
    EXPECT_EQ(std::tuple(a.nYear, a.nPeriod, a.nPpy, a.nPpc), std::tuple(2200, 10000, 10000, 10000));
  } else {
    const CItem& a = *collection_.items.at(1);
    EXPECT_EQ(std::tuple(a.nY1, a.nP1, a.nPpy, a.nPpc), std::tuple(2200, 10000, 10000, 10000));
  }
}

// A heading that ends at PPC leaves nothing to forecast: refused like a file of headings only.
TEST_P(HostileInputTest, SheetWithoutValueColumnsIsRefused) {
  EXPECT_EQ(ReadCsv("Region,Product,DESCRIPTION,Year,Period,PPY,PPC\nEast,A,a,2021,1,12,12\n"), 1);
  EXPECT_TRUE(host_.batchFailure);
  EXPECT_EQ(
      host_.CountMessages("File or ODBC table demand.csv has no value columns after the calendar columns."),
      1)
      << host_.AllMessages();
}

// A stray quote swallows the rest of its row into one field - the headings, or values that
// would read as one ("20,30" as 2030): the read fails and names the row.
TEST_P(HostileInputTest, StrayQuoteFailsTheReadNamingTheRow) {
  EXPECT_EQ(ReadCsv("Region,Product,\"DESCRIPTION,Year,Period,PPY,PPC,M1,M2\nEast,A,a,2021,1,12,12,5,6\n"),
            1);
  EXPECT_TRUE(host_.batchFailure);
  ASSERT_EQ(host_.messages.size(), 1u) << host_.AllMessages();
  EXPECT_EQ(host_.messages[0].first,
            "A quote in row 1 of demand.csv is not closed, so the rest of the row was read as one field: "
            "Region,Product,\"DESCRIPTION,Year,Period,PPY,PPC,M1,M2");

  ResetHost();
  EXPECT_EQ(ReadCsv(TwoItems("2\"0")), 1);
  EXPECT_TRUE(host_.batchFailure);
  ASSERT_EQ(host_.messages.size(), 1u) << host_.AllMessages();
  EXPECT_EQ(host_.messages[0].first,
            "A quote in row 2 of demand.csv is not closed, so the rest of the row was read as one field: "
            "East,A,a,2021,1,12,12,10,2\"0,30");
}

// Files written with CR alone, CR LF or LF read the same.
TEST_P(HostileInputTest, LineEndsOfEveryKindSplitTheRows) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(end)));
    std::string content = TwoItems("20");
    for (size_t at = content.find('\n'); at != std::string::npos; at = content.find('\n', at + 1)) {
      content.replace(at, 1, end);
      at += std::string(end).size() - 1;
    }
    ASSERT_EQ(ReadCsv(content), 0) << host_.AllMessages();
    EXPECT_EQ(HistoryOf("A"), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(HistoryOf("B"), (std::vector<double>{1, 2, 3}));
  }
}

INSTANTIATE_TEST_SUITE_P(BothReadModes, HostileInputTest, ::testing::Values(true, false),
                         [](const auto& mode) { return mode.param ? "Sorted" : "FileOrder"; });

// Sorted mode refuses a blank item key, naming its cell as the file has it: column C of the
// eighth line, also when the source file is added as the first key level.
TEST_F(DataManagerTest, BlankKeyIsNamedByItsCellInTheFile) {
  std::string content = "Region,Category,Product,DESCRIPTION,Year,Period,PPY,PPC,M1\n";
  for (int i = 1; i <= 7; ++i) {
    const std::string product = i == 7 ? "" : "P" + std::to_string(i);
    content += "R1,C1," + product + ",d,2021,1,12,12," + std::to_string(i) + "\n";
  }
  std::ofstream(folder_.path() / "demand.csv", std::ios::binary) << content;
  for (const int sourceLevel : {0, 1}) {
    SCOPED_TRACE(sourceLevel);
    host_ = FakeHost();
    host_.batch = true;
    host_.options.InclFileGrp = sourceLevel;
    InputRecordMap records;
    InputRecordMap side;
    EXPECT_EQ(MakeManager(PathOf("demand.csv"), kDataSourceCsv)->ReadSource(records, side), 1);
    EXPECT_EQ(host_.CountMessages("A blank cell was found while reading attributes. (Cell C8)"), 1)
        << host_.AllMessages();
  }
}

} // namespace
} // namespace vantrel::app::testing_dm
