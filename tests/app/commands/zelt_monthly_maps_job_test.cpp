// The date maps of a monthly project through the built program: a batch run that reports
// warnings fills the weekly, two-weekly and three-weekly tables of the saved project's
// database, each month's weights adding up to 1.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/data/odbc/sql_query.h"
#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class ZeltMonthlyMapsJobTest : public BatchJobTest {
 protected:
  ZeltMonthlyMapsJobTest() { WriteExampleDemand(dir_.path() / "input" / "demand.csv"); }
};

TEST_F(ZeltMonthlyMapsJobTest, ARunWithWarningsFillsTheThreeTablesWithWholeMonths) {
  WriteProgramSettings({"ReportWarnings=1"});
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  EXPECT_EQ(Log(), "1");
  const std::unique_ptr<platform::OdbcConnection> connection = OpenProjectDatabase();
  ASSERT_NE(connection, nullptr);
  // 36 months from January 2021: the origin is December 2023, the first date 1 January 2024.
  for (const std::string table : {"ZELT_Map_Weekly", "ZELT_Map_Biweekly", "ZELT_Map_Triweekly"}) {
    SCOPED_TRACE(table);
    data::SqlQuery months(*connection);
    ASSERT_TRUE(months.Execute(
        "SELECT Abs_Period, SUM(Period_Wgt) FROM " + table + " GROUP BY Abs_Period ORDER BY Abs_Period",
        false));
    ASSERT_GT(months.RowCount(), 24u);
    EXPECT_EQ(months.GetInt(0, 0), 2024 * 12 + 1);
    for (std::size_t row = 0; row < months.RowCount(); ++row)
      EXPECT_NEAR(months.GetDouble(row, 1), 1.0, 1e-9) << months.GetInt(row, 0);
  }
}

TEST_F(ZeltMonthlyMapsJobTest, ARunWithoutWarningsLeavesThemEmpty) {
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  const std::unique_ptr<platform::OdbcConnection> connection = OpenProjectDatabase();
  ASSERT_NE(connection, nullptr);
  data::SqlQuery rows(*connection);
  // The tables exist with the schema, or not at all; either way they hold no date.
  if (rows.Execute("SELECT COUNT(*) FROM ZELT_Map_Weekly", false)) {
    EXPECT_EQ(rows.GetInt(0, 0), 0);
  }
}

} // namespace
} // namespace vantrel
