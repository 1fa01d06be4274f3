// Compacting the project database and the calendar of its stored items, on SQLite and
// PostgreSQL: VACUUM shrinks an SQLite file with free pages and leaves the connection
// working, is refused inside a transaction and on PostgreSQL, and fails visibly (the file
// as it was) while another connection holds the file; the earliest start is one item's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Read in binary mode so that no byte is translated and two snapshots can be compared exactly. A
// file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ZeltCompactionTest : public ProjectDbTest {
 protected:
  // A locked file is given up on after a short wait.
  std::string SqliteOptions() const override { return "FKSupport=yes;Timeout=300;"; }
  void SetUp() override {
    ProjectDbTest::SetUp();
    // Returning from the base SetUp does not stop this one, so a skipped or failed set-up has to
    // be checked here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = std::make_unique<CZeltDb>(&doc_, &Db());
    db_->ReadDbmsInfo();
    // Only the dates table is created here; the start period test relies on the items table not
    // existing yet.
    ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kDates, {}, true));
  }
  FakeZeltDbDocument doc_;
};

TEST_P(ZeltCompactionTest, VacuumShrinksAnSqliteFileAndIsRefusedElsewhere) {
  // One transaction around all the inserts spares SQLite a commit per row. 3000 rows of 200
  // characters put at least 600,000 bytes of text into the table.
  ASSERT_TRUE(ZeltDb().BeginTransaction("Fill"));
  for (int period = 1; period <= 3000; ++period) {
    Run("INSERT INTO " + Name(zelt::kDates) + " (Abs_Period, Description) VALUES (?, ?)",
        {std::int64_t{period}, std::string(200, 'd')});
  }
  ASSERT_TRUE(ZeltDb().CommitTransaction(false));
  // Ten rows stay. SQLite keeps the pages freed by the other 2990 in the file for reuse, so there
  // is something for the compaction to give back.
  Run("DELETE FROM " + Name(zelt::kDates) + " WHERE Abs_Period > 10");

  CompactionReport report;
  ASSERT_TRUE(ZeltDb().BeginTransaction("Open"));
  EXPECT_FALSE(ZeltDb().Maintenance().CompactProjectDatabase(&report)) << "never inside a transaction";
  // The refusal must leave the open transaction intact, so the commit still succeeds.
  EXPECT_TRUE(ZeltDb().CommitTransaction(false));
  EXPECT_FALSE(report.compacted);

  if (!IsSQLite()) {
    EXPECT_FALSE(ZeltDb().Maintenance().CompactProjectDatabase(&report));
    EXPECT_FALSE(report.compacted);
    EXPECT_TRUE(doc_.itemMessages.empty()) << "nothing to report: the server keeps its own files";
    return;
  }
  ASSERT_TRUE(ZeltDb().Maintenance().CompactProjectDatabase(&report));
  EXPECT_TRUE(report.compacted);
  // The reported size is checked against the file on disk, not just against the other reported
  // number.
  EXPECT_EQ(report.sizeAfter, std::filesystem::file_size(databaseFile_));
  EXPECT_GT(report.sizeBefore, 0u);
  EXPECT_LT(report.sizeAfter, report.sizeBefore) << "the deleted rows' pages are gone";
  EXPECT_TRUE(Db().IsOpen());
  EXPECT_EQ(Count(zelt::kDates), 10) << "the connection still works";
  EXPECT_TRUE(doc_.itemMessages.empty()) << "a compaction says nothing outside diagnostic mode";
}

TEST_P(ZeltCompactionTest, ALockedFileIsReportedAndLeftAsItWas) {
  if (!IsSQLite()) GTEST_SKIP() << "only an SQLite file is compacted";
  Run("INSERT INTO " + Name(zelt::kDates) + " (Abs_Period, Description) VALUES (1, 'one')");
  platform::OdbcConnection other;
  OpenDatabaseConnection(other, connectString_);
  ASSERT_TRUE(other.IsOpen());
  other.BeginTransaction();
  // The uncommitted insert takes SQLite's write lock and holds it until the rollback below, so
  // VACUUM cannot get the file and gives up after the timeout set in SqliteOptions.
  ASSERT_TRUE(ExecuteSql(
      other, "INSERT INTO " + Name(zelt::kDates) + " (Abs_Period, Description) VALUES (2, 'x')", false));
  // Taken after the other connection's insert, so that a difference could only come from the
  // compaction attempt.
  const std::string before = FileBytes(databaseFile_);
  EXPECT_FALSE(ZeltDb().Maintenance().CompactProjectDatabase());
  EXPECT_EQ(FileBytes(databaseFile_), before);
  ASSERT_FALSE(doc_.itemMessages.empty());
  EXPECT_EQ(doc_.itemMessages.back().second,
            "Warning - an error occurred when VACUUMING the SQLite database");
  // Rolling back releases the lock; the same connection that failed before must now be able to
  // compact.
  other.Rollback();
  EXPECT_TRUE(ZeltDb().Maintenance().CompactProjectDatabase()) << "free again";
}

TEST_P(ZeltCompactionTest, TheEarliestStartIsOneItemsYearAndPeriod) {
  EXPECT_EQ(ZeltDb().Maintenance().GetStartPeriod().periodsPerYear, 0) << "no items table yet";
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
  EXPECT_EQ(ZeltDb().Maintenance().GetStartPeriod().startYear, 0) << "no items";
  // Parents go in before the rows that refer to them: hierarchy, units and project, then the
  // export, then its items.
  Run("INSERT INTO " + Name(zelt::kHierarchy) + " (HierarchyId, BaseColId0, BaseColId1) VALUES (1, 0, 1)");
  Run("INSERT INTO " + Name(zelt::kUnits) + " (UnitsId, Description) VALUES (1, 'Base')");
  Run("INSERT INTO " + Name(zelt::kProjects) + " (ProjectId, ProjectDocId, Consolidated) VALUES (1, 7, 0)");
  Run("INSERT INTO " + Name(zelt::kExport) +
      " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId) VALUES (1, 'Init', 1, 1, 1)");
  Run("INSERT INTO " + Name(zelt::kItems) +
      " (ItemId, ExportId, ItemId0, StartYear, StartPeriod, Ppy, Ppc, ItemType, Active) VALUES "
      "(1, 1, 'A', 2019, 5, 12, 12, 1, 'Y')");
  // The smallest year (2019) and the smallest period (1) belong to different items. Taking each
  // minimum on its own would give period 1 of 2019, a start that neither item has; the expected
  // answer is item 1's 2019 and 5.
  Run("INSERT INTO " + Name(zelt::kItems) +
      " (ItemId, ExportId, ItemId0, StartYear, StartPeriod, Ppy, Ppc, ItemType, Active) VALUES "
      "(2, 1, 'B', 2020, 1, 12, 12, 1, 'Y')");
  const StartPeriodRecord start = ZeltDb().Maintenance().GetStartPeriod();
  EXPECT_EQ(start.startYear, 2019);
  EXPECT_EQ(start.startPeriod, 5) << "not the period of another item";
  EXPECT_EQ(start.periodsPerYear, 12);
  EXPECT_EQ(start.periodsPerCycle, 12);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltCompactionTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
