// The project's export records as the start page reads them (author and time stamp in the
// order written, and when the project came into the database), on SQLite and PostgreSQL.
// The document is project 1; project 2 has records of its own that are never read for it.
#include <gtest/gtest.h>

#include <vector>

#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

class ZeltProjectUpdateRecordsTest : public ProjectDbTest {
 protected:
  void AddRecord(int exportId, int project, const std::string& user, const platform::OdbcParam& when) {
    Run("INSERT INTO " + Name(zelt::kExport) +
            " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_Updated, "
            "Last_User) VALUES (?, 'Step', 1, 1, ?, 24120, ?, ?)",
        {std::int64_t{exportId}, std::int64_t{project}, when, user});
  }
  static platform::OdbcTimestamp At(int month, int day, int hour) {
    return {2024, month, day, hour, 30, 0, 0};
  }

  FakeZeltDbDocument doc_;
};

TEST_P(ZeltProjectUpdateRecordsTest, TheProjectsOwnRecordsInTheOrderWrittenAndItsFirstTimeStamp) {
  SeedAsProjectOne(doc_);
  // The seeded first record of project 1 (by "planner") gets its time; project 2's records
  // are by others.
  Run("UPDATE " + Name(zelt::kExport) + " SET Last_Updated = ? WHERE ExportId = 1", {At(1, 5, 9)});
  AddRecord(3, kProjectA, "ann", At(3, 1, 10));
  AddRecord(4, kProjectB, "bob", At(6, 1, 8));
  AddRecord(5, kProjectA, "planner", At(2, 1, 11));

  const std::vector<ProjectUpdateRecord> records = ZeltDb().ProjectRows().ReadUpdateRecords();
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records[0].user, "planner");
  EXPECT_EQ(records[0].updated, platform::OleDate(2024, 1, 5, 9, 30));
  EXPECT_EQ(records[1].user, "ann");
  EXPECT_EQ(records[1].updated, platform::OleDate(2024, 3, 1, 10, 30));
  EXPECT_EQ(records[2].user, "planner");
  EXPECT_EQ(records[2].updated, platform::OleDate(2024, 2, 1, 11, 30));
  EXPECT_EQ(ZeltDb().ProjectRows().GetProjectLastUpdated(), platform::OleDate(2024, 1, 5, 9, 30));
}

TEST_P(ZeltProjectUpdateRecordsTest, WithoutTablesOrARecordNothingIsReadAndNothingMade) {
  document_.projectDocId = 7;
  EXPECT_TRUE(ZeltDb().ProjectRows().ReadUpdateRecords().empty());
  EXPECT_FALSE(ZeltDb().ProjectRows().GetProjectLastUpdated().IsValid());
  EXPECT_FALSE(ZeltDb().Schema().TableExists(zelt::kProjects)) << "a read makes no table";
  EXPECT_FALSE(ZeltDb().Schema().TableExists(zelt::kExport));

  // A record without a time reads as no time.
  SeedAsProjectOne(doc_);
  Run("UPDATE " + Name(zelt::kExport) + " SET Last_Updated = NULL WHERE ExportId = 1");
  const std::vector<ProjectUpdateRecord> seeded = ZeltDb().ProjectRows().ReadUpdateRecords();
  ASSERT_EQ(seeded.size(), 1U);
  EXPECT_EQ(seeded[0].user, "planner");
  EXPECT_FALSE(seeded[0].updated.IsValid());
  EXPECT_FALSE(ZeltDb().ProjectRows().GetProjectLastUpdated().IsValid());

  // A project row without an export record: no records, no time stamp.
  Run("INSERT INTO " + Name(zelt::kProjects) +
      " (ProjectId, ProjectDocId, Consolidated, Project_Title) VALUES (3, 8, 0, 'New')");
  doc_.projectDocId = 8;
  db_ = std::make_unique<CZeltDb>(&doc_, &Db());
  ZeltDb().ReadDbmsInfo();
  EXPECT_TRUE(ZeltDb().ProjectRows().ReadUpdateRecords().empty());
  EXPECT_FALSE(ZeltDb().ProjectRows().GetProjectLastUpdated().IsValid());
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltProjectUpdateRecordsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
