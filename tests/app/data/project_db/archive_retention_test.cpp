// The retention purge of intermediate forecasts on SQLite and PostgreSQL: only this
// project's origins up to and including the cut go, whatever the other project holds.
#include <gtest/gtest.h>

#include "app/data/project_db/archive/zelt_purges.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

class ArchiveRetentionTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjectsFor(doc_);
    doc_.projectDocId = 7; // project 1, the first with document id 7
    // Exports 1 and 2 (projects 1 and 2) are at origin 24120; each project gets two older ones.
    for (const auto& [exportId, project, origin] :
         std::vector<std::tuple<int, int, int>>{{3, 1, 24118}, {4, 1, 24119}, {5, 2, 24118}, {6, 2, 24119}}) {
      Run("INSERT INTO " + Name(zelt::kExport) +
              " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_User) "
              "VALUES (?, 'Older', 1, 1, ?, ?, 'planner')",
          {std::int64_t{exportId}, std::int64_t{project}, std::int64_t{origin}});
    }
    for (const int exportId : {1, 2, 3, 4, 5, 6}) {
      const std::int64_t item = exportId % 2 == 1 ? 11 : 21;
      for (const int period : {1, 2})
        Run("INSERT INTO " + Name(zelt::kIntForecasts) +
                " (ItemId, ExportId, Abs_Period, IntStat, IntFC) VALUES (?, ?, ?, 1, 1)",
            {item, std::int64_t{exportId}, std::int64_t{24120 + period}});
    }
  }
  int Rows(int exportId) { return Count(zelt::kIntForecasts, "ExportId = " + std::to_string(exportId)); }

  FakeZeltDbDocument doc_;
};

TEST_P(ArchiveRetentionTest, IntermediateForecastsGoOnlyForThisProjectsOriginsThroughTheCut) {
  EXPECT_EQ(ZeltDb().Purges().PurgeIntForecastsThroughOrigin(24117), 0) << "every origin lies above the cut";
  EXPECT_EQ(ZeltDb().Purges().PurgeIntForecastsThroughOrigin(24119), 4);
  EXPECT_EQ(Rows(3), 0);
  EXPECT_EQ(Rows(4), 0) << "the cut origin itself goes";
  EXPECT_EQ(Rows(1), 2) << "an origin after the cut stays";
  EXPECT_EQ(ZeltDb().Purges().PurgeIntForecastsThroughOrigin(24120), 2);
  EXPECT_EQ(Rows(1), 0);
  for (const int other : {2, 5, 6}) EXPECT_EQ(Rows(other), 2) << "another project's export " << other;
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ArchiveRetentionTest, ACutBelowEveryOriginOrAnEmptyTableDeletesNothing) {
  EXPECT_EQ(ZeltDb().Purges().PurgeIntForecastsThroughOrigin(-13), 0);
  Run("DELETE FROM " + Name(zelt::kIntForecasts));
  EXPECT_EQ(ZeltDb().Purges().PurgeIntForecastsThroughOrigin(30000), 0);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ArchiveRetentionTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
