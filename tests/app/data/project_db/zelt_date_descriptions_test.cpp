// The period labels of ZELT_Dates on SQLite and PostgreSQL: the range from the first
// historic period to a year past the horizon, a stored range that only grows (a hole inside
// it stays), a purge that writes every label again, and a document without read data.
#include <gtest/gtest.h>

#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// January 2020 to December 2021 read (no holdout), six months of horizon.
struct DatesDocument : FakeZeltDbDocument {
  int state = 2;
  std::string prefix = "L";
  int DocumentState() const override { return state; }
  int PeriodsPerYear() const override { return 12; }
  int FirstHistoricYear() const override { return 2020; }
  int FirstHistoricPeriod() const override { return 1; }
  int ForecastOrigin() const override { return 2021 * 12 + 12; }
  int ForecastHorizon() const override { return 6; }
  std::string PeriodLabel(int absPeriod) const override { return prefix + std::to_string(absPeriod); }
};

class ZeltDateDescriptionsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    doc_.itemCount = 2;
    doc_.maxDepth = 1;
    db_ = std::make_unique<CZeltDb>(&doc_, &Db());
    db_->ReadDbmsInfo();
  }
  int Count(const std::string& where = "1 = 1") {
    return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(zelt::kDates) + " WHERE " + where);
  }
  std::string Label(int period) {
    return QueryTextValue(Db(), "SELECT Description FROM " + Name(zelt::kDates) + " WHERE Abs_Period = ?",
                          {std::int64_t{period}});
  }
  DatesDocument doc_;
};

// A purge the database refuses fails the refresh, with the message, and keeps the labels.
TEST_P(ZeltDateDescriptionsTest, ARefusedPurgeFailsTheRefreshAndKeepsTheLabels) {
  ASSERT_TRUE(ZeltDb().Exports().RefreshDateDescriptions(false));
  Refuse("DELETE", zelt::kDates);
  doc_.prefix = "M";
  EXPECT_FALSE(ZeltDb().Exports().RefreshDateDescriptions(true));
  EXPECT_EQ(Messages().back(), Message(platform::kIdsExportRolledBack, {Name(zelt::kDates)}));
  EXPECT_EQ(Count(), 42);
  EXPECT_EQ(Label(24265), "L24265");
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// First period 2020 x 12 + 1 = 24241; last 24264 (origin) + 12 + 6 = 24282: 42 periods.
TEST_P(ZeltDateDescriptionsTest, EveryPeriodToAYearPastTheHorizonOnceAndAPurgeWritesThemAgain) {
  ASSERT_TRUE(ZeltDb().Exports().RefreshDateDescriptions(false));
  EXPECT_EQ(Count(), 42);
  EXPECT_EQ(Count("Abs_Period < 24241 OR Abs_Period > 24282"), 0);
  EXPECT_EQ(Label(24265), "L24265");
  ASSERT_TRUE(ZeltDb().Exports().RefreshDateDescriptions(false));
  EXPECT_EQ(Count(), 42) << "a second refresh writes nothing";
  doc_.prefix = "M";
  ASSERT_TRUE(ZeltDb().Exports().RefreshDateDescriptions(false));
  EXPECT_EQ(Label(24265), "L24265") << "labels inside the stored range are kept";
  ASSERT_TRUE(ZeltDb().Exports().RefreshDateDescriptions(true));
  EXPECT_EQ(Count(), 42);
  EXPECT_EQ(Label(24265), "M24265") << "a purge writes every label again";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltDateDescriptionsTest, StoredRangeOnlyGrowsAndAHoleInsideStays) {
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kDates, {}, false));
  for (const int period : {24250, 24260}) {
    ASSERT_TRUE(ZeltDb().ExecuteSql(
        "INSERT INTO " + Name(zelt::kDates) + " (Abs_Period, Description) VALUES (?, 'x')", true,
        {std::int64_t{period}}));
  }
  ASSERT_TRUE(ZeltDb().Exports().RefreshDateDescriptions(false));
  // 24241 .. 24249 and 24261 .. 24282 added; 24251 .. 24259 stays a hole.
  EXPECT_EQ(Count(), 2 + 9 + 22);
  EXPECT_EQ(Count("Abs_Period > 24250 AND Abs_Period < 24260"), 0);
  EXPECT_EQ(Label(24250), "x");
}

TEST_P(ZeltDateDescriptionsTest, DocumentWithoutReadDataGetsNoRows) {
  doc_.state = 1;
  EXPECT_FALSE(ZeltDb().Exports().RefreshDateDescriptions(false));
  EXPECT_TRUE(ZeltDb().Schema().TableExists(zelt::kDates));
  EXPECT_EQ(Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltDateDescriptionsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
