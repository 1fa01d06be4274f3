// Series read from input tables on SQLite and PostgreSQL: duplicates summed or refused,
// calendars checked (a row beyond the supported calendar refused), "_DATE" rows, coded text
// values, the first period, the project database's own views as input, hostile table names,
// and the latest input period.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/data/periods/period_labels.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/zelt_input_tables_fixture.h"

namespace vantrel::data {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr int kJan2020 = 2020 * 12 + 1;

class ZeltInputSeriesTest : public InputTableTest {
 protected:
  bool Read(int kind, const std::string& table, std::map<double, std::string>* codes = nullptr) {
    return ZeltDb().InputReads().ReadInputSeries(kind, table, items_, helpers_, codes);
  }
  ZeltInputReads::InputSeriesMap items_;
  ZeltInputReads::HelperSeriesMap helpers_;
};

// Two rows for one series and period with summing on: the sum of the values that are not
// missing, whichever comes first.
TEST_P(ZeltInputSeriesTest, DuplicatesAreSummedWhenTheProjectSaysSo) {
  doc_.settings.histDupeSum = true;
  doc_.debug = true;
  MakeSeriesTable("hist", {SeriesRow("A", "X", 2020, 1, 5.0), SeriesRow("A", "X", 2020, 1, 7.0),
                           SeriesRow("A", "Y", 2020, 1, Null()), SeriesRow("A", "Y", 2020, 1, 7.0),
                           SeriesRow("A", "Z", 2020, 1, 7.0), SeriesRow("A", "Z", 2020, 1, Null())});
  ASSERT_TRUE(Read(1, "hist")) << ::testing::PrintToString(Messages());
  const auto value = [&](const std::string& b) { return items_.at({"A", b}).values.at(kJan2020); };
  EXPECT_DOUBLE_EQ(value("X"), 12.0); // 5 + 7
  EXPECT_DOUBLE_EQ(value("Y"), 7.0);  // null + 7
  EXPECT_DOUBLE_EQ(value("Z"), 7.0);  // 7 + null
  EXPECT_THAT(doc_.itemMessages,
              Contains(Pair(-1, "Advisory - multiple entries for A > X will be summed into one.")));
  EXPECT_EQ(ZeltDb().LevelCount(), 2);
}

TEST_P(ZeltInputSeriesTest, DuplicateWithoutSummingStopsWithItsPeriodAndKeepsEarlierRecords) {
  MakeSeriesTable("hist", {SeriesRow("A", "W", 2020, 1, 1.0), SeriesRow("A", "X", 2020, 1, 5.0),
                           SeriesRow("A", "X", 2020, 1, 7.0)});
  EXPECT_FALSE(Read(1, "hist"));
  EXPECT_THAT(Messages(),
              ElementsAre("Error - duplicate data entries were detected for A > X (2020-Jan) in table hist"));
  EXPECT_DOUBLE_EQ(items_.at({"A", "W"}).values.at(kJan2020), 1.0);
  EXPECT_DOUBLE_EQ(items_.at({"A", "X"}).values.at(kJan2020), 5.0); // the first value stays
}

TEST_P(ZeltInputSeriesTest, TheDuplicatesPeriodIsLabelledInTheDocumentsStyle) {
  doc_.labelStyle = app::PeriodLabelStyle(true, {});
  MakeSeriesTable("hist", {SeriesRow("A", "X", 2020, 1, 5.0), SeriesRow("A", "X", 2020, 1, 7.0)});
  EXPECT_FALSE(Read(1, "hist"));
  EXPECT_THAT(Messages(),
              ElementsAre("Error - duplicate data entries were detected for A > X (2020-01) in table hist"));
}

// A new series whose calendar is not positive stops the reading: periods per year first.
TEST_P(ZeltInputSeriesTest, CalendarBelowOneStopsTheReading) {
  const struct {
    int ppy, ppc;
    const char* message;
  } cases[] = {
      {0, 12, "Error - the number of periods per year for B > Y must be greater than 0."},
      {0, 0, "Error - the number of periods per year for B > Y must be greater than 0."},
      {12, 0, "Error - the number of periods per cycle for B > Y must be greater than 0."},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string table = "cal" + std::to_string(n++);
    MakeSeriesTable(table,
                    {SeriesRow("A", "X", 2020, 1, 1.0), SeriesRow("B", "Y", 2020, 1, 2.0, c.ppy, c.ppc)});
    items_.clear();
    const std::size_t before = Messages().size();
    EXPECT_FALSE(Read(1, table));
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(), c.message);
    EXPECT_EQ(items_.count({"A", "X"}), 1U);
    EXPECT_EQ(items_.count({"B", "Y"}), 0U);
  }
}

// A year or period beyond the supported calendar would overflow the row's absolute period:
// that row is not read and is named; the other rows are.
TEST_P(ZeltInputSeriesTest, ARowBeyondTheCalendarIsRefusedByName) {
  MakeSeriesTable("far", {SeriesRow("A", "X", 2020, 1, 1.0), SeriesRow("B", "Y", 2147483647, 1, 2.0),
                          SeriesRow("C", "Z", 2020, 1, 3.0, 100000, 12)});
  ASSERT_TRUE(Read(1, "far")) << ::testing::PrintToString(Messages());
  EXPECT_EQ(items_.count({"A", "X"}), 1U);
  EXPECT_EQ(items_.count({"B", "Y"}), 0U);
  EXPECT_EQ(items_.count({"C", "Z"}), 0U);
  const auto& told = doc_.itemMessages;
  ASSERT_EQ(told.size(), 2U) << ::testing::PrintToString(told);
  EXPECT_NE(told[0].second.find("Error - a row of far is not read: "), std::string::npos) << told[0].second;
  EXPECT_NE(told[0].second.find(" = 2147483647 lies outside 0 to 9999."), std::string::npos)
      << told[0].second;
  EXPECT_NE(told[1].second.find(" = 100000 lies outside 0 to 8784."), std::string::npos) << told[1].second;
}

TEST_P(ZeltInputSeriesTest, FirstPeriodIsTheSmallestReadNotTheFirstRow) {
  doc_.settings.queryTimeout = 30; // the drivers take the statement timeout
  MakeSeriesTable("hist", {SeriesRow("A", "X", 2019, 3, 1.0), SeriesRow("A", "X", 2018, 11, 2.0),
                           SeriesRow("", "", 2018, 1, 9.0)});
  ASSERT_TRUE(Read(1, "hist"));
  ASSERT_EQ(items_.size(), 1U); // the row without keys is skipped
  const InputItemRecord& record = items_.at({"A", "X"});
  EXPECT_EQ(record.nYear, 2018);
  EXPECT_EQ(record.nPeriod, 11);
  EXPECT_EQ(record.strDescription, "desc A");
  EXPECT_EQ(record.strSource, "hist");
}

// Helpers key on ItemId0 alone; with date labels on, the "_DATE" rows become the period
// descriptions and leave no helper behind.
TEST_P(ZeltInputSeriesTest, DateRowsGiveThePeriodDescriptions) {
  doc_.settings.userDateLabels = true;
  MakeSeriesTable(
      "helpers",
      {SeriesRow("_DATE", "", 2020, 1, std::string(" Week 1 ")), SeriesRow("_date", "", 2020, 2, Null(12)),
       SeriesRow("Price", "p1", 2020, 1, std::string("3.5")),
       SeriesRow("Price", "p2", 2020, 2, std::string("4"))},
      "VARCHAR(40)");
  ASSERT_TRUE(Read(2, "helpers"));
  ASSERT_EQ(doc_.dateDescriptions.size(), 1U);
  EXPECT_THAT(doc_.dateDescriptions[0], ElementsAre(Pair(kJan2020, "Week 1")));
  EXPECT_EQ(helpers_.count("_DATE"), 0U);
  EXPECT_THAT(helpers_.at("Price").values, ElementsAre(Pair(kJan2020, 3.5), Pair(kJan2020 + 1, 4.0)));
  EXPECT_EQ(ZeltDb().LevelCount(), 1);
}

TEST_P(ZeltInputSeriesTest, DateRowsWithoutValuesLeaveTheRecordAndClearTheLabels) {
  doc_.settings.userDateLabels = true;
  MakeSeriesTable("helpers", {SeriesRow("_DATE", "", 2020, 1, Null(12))}, "VARCHAR(40)");
  ASSERT_TRUE(Read(2, "helpers"));
  ASSERT_EQ(doc_.dateDescriptions.size(), 1U);
  EXPECT_TRUE(doc_.dateDescriptions[0].empty());
  ASSERT_EQ(helpers_.count("_DATE"), 1U);
  EXPECT_TRUE(helpers_.at("_DATE").values.empty());
}

// Text values are coded: known texts keep their code, new ones take the next, and an empty
// text stands for "No events"; the code map gets the new texts back.
TEST_P(ZeltInputSeriesTest, CodeMapCodesTextValues) {
  MakeSeriesTable("events",
                  {SeriesRow("Promo", "", 2020, 1, std::string("Promo")),
                   SeriesRow("Promo", "", 2020, 2, std::string("")),
                   SeriesRow("Promo", "", 2020, 3, std::string(" Sale ")),
                   SeriesRow("Promo", "", 2020, 4, std::string("Promo"))},
                  "VARCHAR(40)");
  std::map<double, std::string> codes{{4.0, "Promo"}, {-2.0, "Old"}};
  ASSERT_TRUE(Read(2, "events", &codes));
  EXPECT_THAT(helpers_.at("Promo").values, ElementsAre(Pair(kJan2020, 4.0), Pair(kJan2020 + 1, 5.0),
                                                       Pair(kJan2020 + 2, 6.0), Pair(kJan2020 + 3, 4.0)));
  EXPECT_THAT(codes,
              ElementsAre(Pair(-2.0, "Old"), Pair(4.0, "Promo"), Pair(5.0, "No events"), Pair(6.0, "Sale")));
}

TEST_P(ZeltInputSeriesTest, InvalidKeyPartGoesToTheMessageList) {
  MakeSeriesTable("hist", {SeriesRow("A", "X|Y", 2020, 1, 1.0)});
  doc_.progress.Start(30);
  doc_.progress.Advance(10);
  EXPECT_FALSE(Read(1, "hist"));
  EXPECT_EQ(doc_.progress.Range(), 30); // the caller's progress is back
  EXPECT_EQ(doc_.progress.Position(), 10);
  EXPECT_THAT(doc_.itemMessages,
              ElementsAre(Pair(-1, "Error - Invalid variable name (X|Y) detected for column ItemId1")));
}

// Names from project files reach no statement unless the catalog knows them.
TEST_P(ZeltInputSeriesTest, HostileTableNamesAreRefused) {
  MakeSeriesTable("hist", {SeriesRow("A", "X", 2020, 1, 1.0)});
  for (const std::string name :
       {"hist; DROP TABLE hist", "hist WHERE 1=0 --", "hist\" ; DROP TABLE hist; --"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Read(1, name));
    EXPECT_EQ(Messages().back(), Message(platform::kIdsOverrideTableLayout, {name}));
  }
  EXPECT_TRUE(items_.empty());
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM hist"), 1);
}

TEST_P(ZeltInputSeriesTest, TableWithoutTheLayoutIsRefused) {
  MakeTable("short", {"ItemId0 VARCHAR(40)", "Hist_Value DOUBLE PRECISION"}, {{std::string("A"), 1.0}});
  EXPECT_FALSE(Read(1, "short"));
  EXPECT_EQ(Messages().back(), Message(platform::kIdsOverrideTableLayout, {"short"}));
}

// Explanatory variables without a calendar are side series: nothing is read here.
TEST_P(ZeltInputSeriesTest, ExplanatoryTableWithoutCalendarReadsNothing) {
  MakeTable("expl",
            {"ItemId0 VARCHAR(40)", "Variable VARCHAR(40)", "Hist_Year INTEGER", "Hist_Period INTEGER",
             "Hist_Value DOUBLE PRECISION"},
            {{std::string("A"), std::string("Temp"), Int(2020), Int(1), 3.0}});
  EXPECT_TRUE(Read(11, "expl"));
  EXPECT_TRUE(helpers_.empty());
  EXPECT_TRUE(Messages().empty());
}

// The project database's own input view, read back as an input table.
TEST_P(ZeltInputSeriesTest, ProjectDatabaseInputViewReadsBack) {
  SeedTwoProjects();
  Run("INSERT INTO " + Name(zelt::kItems) +
      " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active, Ppy, Ppc) "
      "VALUES (1, 1, 'North', 'Widget', 'Blue widget', 0, 'Y', 12, 12)");
  for (const auto& [period, value] :
       std::vector<std::pair<int, double>>{{kJan2020, 5.0}, {kJan2020 + 1, 6.0}}) {
    Run("INSERT INTO " + Name(zelt::kHistory) +
            " (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (1, 1, ?, ?)",
        {Int(period), value});
  }
  ASSERT_TRUE(ZeltDb().Schema().CreateView(zelt::kViewInput, false)) << ::testing::PrintToString(Messages());
  ZeltDb().SetLevelCount(0);
  ASSERT_TRUE(Read(1, Name(zelt::kViewInput))) << ::testing::PrintToString(Messages());
  ASSERT_EQ(items_.count({"North", "Widget"}), 1U);
  const InputItemRecord& record = items_.at({"North", "Widget"});
  EXPECT_THAT(record.values, ElementsAre(Pair(kJan2020, 5.0), Pair(kJan2020 + 1, 6.0)));
  EXPECT_EQ(record.nYear, 2020);
  EXPECT_EQ(record.nPeriod, 1);
  EXPECT_EQ(record.strDescription, "Blue widget");
}

TEST_P(ZeltInputSeriesTest, LastInputPeriodIgnoresReservedNames) {
  MakeSeriesTable("hist", {SeriesRow("A", "X", 2020, 3, 1.0), SeriesRow("A", "_X", 2021, 1, 1.0),
                           SeriesRow("A", "X_", 2022, 1, 1.0), SeriesRow("B", "Y", 2019, 12, 1.0)});
  EXPECT_EQ(ZeltInputReads::GetLastInputPeriod(&doc_, Db(), "hist"), 2020 * 12 + 3);
  MakeSeriesTable("empty", {});
  EXPECT_EQ(ZeltInputReads::GetLastInputPeriod(&doc_, Db(), "empty"), 0);
  EXPECT_EQ(ZeltInputReads::GetLastInputPeriod(&doc_, Db(), "hist; DROP TABLE hist"), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltInputSeriesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
