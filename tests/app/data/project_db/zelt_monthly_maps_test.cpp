// The weekly, two-weekly and three-weekly date maps of a monthly project, on SQLite and
// PostgreSQL: the span of dates from the origin, the horizon and the intermediate
// forecasts, the month of each date and its weight, and a table filled only once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Origin March 2024 (2024 x 12 + 3), horizon 12.
struct MonthlyDocument : FakeZeltDbDocument {
  int origin = 24291;
  int ForecastOrigin() const override { return origin; }
  int ForecastHorizon() const override { return 12; }
  int PeriodsPerYear() const override { return 12; }
};

class ZeltMonthlyMapsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = std::make_unique<CZeltDb>(&doc_, &Db());
    db_->ReadDbmsInfo();
  }
  // The first and the last date of the table (read as rows: SQLite gives an aggregate of
  // dates as text).
  std::pair<platform::OleDate, platform::OleDate> FirstAndLast(int table) {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT Period_Date FROM " + Name(table) + " ORDER BY Period_Date", false));
    if (query.RowCount() == 0) return {platform::OleDate::Null(), platform::OleDate::Null()};
    return {DBVariantToOleDateTime(query.GetValue(0, 0)),
            DBVariantToOleDateTime(query.GetValue(query.RowCount() - 1, 0))};
  }
  MonthlyDocument doc_;
};

TEST_P(ZeltMonthlyMapsTest, DatesSpanTheMonthsFromTheOriginAndWeighTheirMonths) {
  struct Case {
    int table, days, rows;
    platform::OleDate last;
    double aprilWeight; // April 2024: its first date is 1 April
  };
  // From 1 April 2024 to before 1 March 2027: 1064 days. 7 days: 152 dates, the last 1057
  // days on (22 February 2027), April 2024 with five (1, 8, 15, 22, 29). 14 days: 76 dates,
  // the last 1050 days on (15 February 2027), April with three (1, 15, 29). 21 days: 51
  // dates, the last also 1050 days on, April with two (1, 22).
  const Case cases[] = {{zelt::kMapWeekly, 7, 152, platform::OleDate(2027, 2, 22), 0.2},
                        {zelt::kMapBiweekly, 14, 76, platform::OleDate(2027, 2, 15), 1.0 / 3},
                        {zelt::kMapTriweekly, 21, 51, platform::OleDate(2027, 2, 15), 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    ASSERT_TRUE(ZeltDb().Maintenance().CreateMonthlyMappingTable(c.table, c.days, 0));
    EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
    const std::string table = Name(c.table);
    EXPECT_EQ(Count(c.table), c.rows);
    EXPECT_EQ(FirstAndLast(c.table).first, platform::OleDate(2024, 4, 1));
    EXPECT_EQ(FirstAndLast(c.table).second, c.last);
    SqlQuery april(Db());
    ASSERT_TRUE(april.Execute(
        "SELECT Abs_Period, Period_Wgt, Period_Desc FROM " + table + " WHERE Abs_Period = 24292", false));
    ASSERT_GT(april.RowCount(), 0u);
    EXPECT_NEAR(april.GetDouble(0, 1), c.aprilWeight, 1e-9);
    EXPECT_FALSE(april.GetText(0, 2).empty()) << "the date as the user's locale writes it";
    // Every month's weights add up to 1.
    SqlQuery months(Db());
    ASSERT_TRUE(months.Execute("SELECT Abs_Period, SUM(Period_Wgt), COUNT(*) FROM " + table +
                                   " GROUP BY Abs_Period ORDER BY Abs_Period",
                               false));
    EXPECT_EQ(months.GetInt(0, 0), 24292);
    for (std::size_t row = 0; row < months.RowCount(); ++row)
      EXPECT_NEAR(months.GetDouble(row, 1), 1.0, 1e-9) << months.GetInt(row, 0);
    EXPECT_EQ(months.GetInt(months.RowCount() - 1, 0), 2027 * 12 + 2) << "February 2027 is the last month";
  }
}

TEST_P(ZeltMonthlyMapsTest, AFilledTableIsLeftAsItIsAndIntermediateForecastsStartEarlier) {
  ASSERT_TRUE(ZeltDb().Maintenance().CreateMonthlyMappingTable(zelt::kMapWeekly, 7, 2));
  // Two intermediate periods: from the month after January 2024.
  EXPECT_EQ(FirstAndLast(zelt::kMapWeekly).first, platform::OleDate(2024, 2, 1));
  const int rows = Count(zelt::kMapWeekly);
  doc_.origin += 6;
  ASSERT_TRUE(ZeltDb().Maintenance().CreateMonthlyMappingTable(zelt::kMapWeekly, 7, 0));
  EXPECT_EQ(Count(zelt::kMapWeekly), rows);
  EXPECT_EQ(FirstAndLast(zelt::kMapWeekly).first, platform::OleDate(2024, 2, 1));
  EXPECT_FALSE(ZeltDb().Maintenance().CreateMonthlyMappingTable(zelt::kMapBiweekly, 0, 0)) << "no step";
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltMonthlyMapsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
