// Reads of another project's database without a document: the project of the latest export
// gives the modifiers and statuses, the other project's rows of the same keys do not, and
// nothing is written (no project row is made for a reader without a document).
#include <gtest/gtest.h>

#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Seeds two projects with the same item keys and reads them through a CZeltDb that has no
// document, so the project has to come from the stored exports. SetUp gives each project's Widget
// a status of its own and project 2 a changed modifier, which lets the first test tell from the
// values whose rows were read. That test also compares the project rows before and after the
// reads, and the second drops the status table first.
class ZeltOtherProjectReadsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjects();
    // Project 2 wrote the latest export.
    Run("UPDATE " + Name(zelt::kModifiers) + " SET Modifier = 'CROSTON ' WHERE ItemId = 21");
    // Items 11 and 21 have the same keys, so status 3 by ann in a result would mean that project 1
    // was read.
    for (const auto& [exportId, item, status, viewer] :
         std::vector<std::tuple<int, int, int, std::string>>{{1, 11, 3, "ann"}, {2, 21, 4, "bo"}}) {
      Run("INSERT INTO " + Name(zelt::kItemsStatus) +
              " (ExportId, ItemId, StatusId, Last_Updated, Viewer, Last_Viewed) VALUES (?, ?, ?, ?, ?, NULL)",
          {std::int64_t{exportId}, std::int64_t{item}, std::int64_t{status},
           platform::OdbcTimestamp{2024, 5, 6, 7, 8, 9, 0}, viewer});
    }
    reader_ = std::make_unique<CZeltDb>(nullptr, &Db());
    reader_->RefreshLevelCount();
  }

  std::unique_ptr<CZeltDb> reader_;
};

TEST_P(ZeltOtherProjectReadsTest, TheLatestExportsProjectGivesModifiersAndStatuses) {
  const auto rowsBefore = ProjectRows();
  EXPECT_EQ(reader_->Maintenance().LatestExportProjectId(), kProjectB);
  std::map<std::vector<std::string>, std::string> modifiers;
  ASSERT_TRUE(reader_->Maintenance().ReadLatestProjectModifiers(modifiers));
  ASSERT_EQ(modifiers.size(), 2u);
  // Stored as 'CROSTON ' with a trailing blank, which the read removes.
  EXPECT_EQ((modifiers.at({"North", "Widget"})), "CROSTON");
  // The group has no second key; the map holds the text NULL in its place.
  EXPECT_EQ((modifiers.at({"North", "NULL"})), "EXPERT");
  EXPECT_EQ(reader_->Maintenance().CountLatestProjectItems(), 2);

  std::map<std::vector<std::string>, ZeltStoredStatus> statuses;
  ASSERT_TRUE(reader_->Maintenance().ReadLatestProjectStatuses(statuses));
  // Two items but one status: the group got no status row in SetUp.
  ASSERT_EQ(statuses.size(), 1u);
  const ZeltStoredStatus& status = statuses.at({"North", "Widget"});
  EXPECT_EQ(status.statusId, 4);
  EXPECT_EQ(status.viewer, "bo");
  EXPECT_EQ(status.updatedBy, "planner");
  EXPECT_TRUE(status.updated.IsValid());
  EXPECT_EQ(status.viewed.GetStatus(), platform::OleDate::Status::Null) << "a NULL time is no time";
  EXPECT_EQ(ProjectRows(), rowsBefore) << "a read writes nothing";
}

TEST_P(ZeltOtherProjectReadsTest, ADatabaseWithoutTheTablesReadsNothing) {
  Run("DROP TABLE " + Name(zelt::kItemsStatus));
  std::map<std::vector<std::string>, ZeltStoredStatus> statuses;
  // The call reports failure and adds nothing to the map, although the item and export tables are
  // still there.
  EXPECT_FALSE(reader_->Maintenance().ReadLatestProjectStatuses(statuses));
  EXPECT_TRUE(statuses.empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltOtherProjectReadsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
