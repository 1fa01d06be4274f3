// Periods read back from the project database on SQLite and PostgreSQL: a row whose absolute
// period or origin lies outside the supported calendar (beyond int, negative) is dropped
// and named, the rows around it stay in their order, a NULL is no period; a computed period
// outside the calendar is named and read as none.
#include "app/data/project_db/zelt_period_checks.h"

#include <gtest/gtest.h>

#include "app/core/utilities/calendar_limits.h"
#include "app/data/odbc/sql_query.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

class ZeltPeriodChecksTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Run("CREATE TABLE Periods (ItemId INTEGER, Abs_Period BIGINT, Note VARCHAR(10))");
    Run("INSERT INTO Periods VALUES (1, 24290, 'first'), (2, 2147483648, 'beyond'), (3, NULL, 'none'), "
        "(4, -5, 'negative'), (5, 24291, 'last')");
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& [index, text] : document_.itemMessages) texts.push_back(text);
    return texts;
  }
  const std::string high_ = std::to_string(app::kAbsolutePeriodRange.high);
};

TEST_P(ZeltPeriodChecksTest, RowsOutsideTheCalendarAreDroppedAndNamed) {
  SqlQuery query(Db());
  ASSERT_TRUE(query.Execute("SELECT p.ItemId, p.Abs_Period, p.Note FROM Periods p ORDER BY p.ItemId", true));
  EXPECT_EQ(RefuseRowsOutsideCalendar(ZeltDb(), query, zelt::kOverrides83), 2u);
  ASSERT_EQ(query.RowCount(), 3u);
  EXPECT_EQ(query.GetText(0, 2), "first");
  EXPECT_EQ(query.GetText(1, 2), "none") << "a NULL is no period";
  EXPECT_EQ(query.GetText(2, 2), "last");
  const std::string table = Name(zelt::kOverrides83);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Error - a row of " + table +
                             " (ItemId 2) is not read: Abs_Period = 2147483648 lies "
                             "outside 0 to " +
                             high_ + ".",
                         "Error - a row of " + table +
                             " (ItemId 4) is not read: Abs_Period = -5 lies outside 0 to " + high_ + "."}));
}

TEST_P(ZeltPeriodChecksTest, AComputedPeriodOutsideTheCalendarIsNone) {
  EXPECT_EQ(QueryPeriodInCalendar(ZeltDb(), "SELECT MIN(Abs_Period) FROM Periods WHERE ItemId = 1", {},
                                  "the first"),
            24290);
  EXPECT_EQ(QueryPeriodInCalendar(ZeltDb(), "SELECT MAX(Abs_Period) FROM Periods", {}, "the last period"),
            std::nullopt);
  EXPECT_EQ(
      QueryPeriodInCalendar(ZeltDb(), "SELECT MAX(Abs_Period) FROM Periods WHERE ItemId = 3", {}, "none"),
      std::nullopt);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Error - the last period (2147483648) lies outside 0 to " +
                                               high_ + " and is not used."}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltPeriodChecksTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
