// Item statuses read back from the project database by the keys of their items, on SQLite
// and PostgreSQL beside another project whose item has the same keys.
#include <gtest/gtest.h>

#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

struct StatusDocument : FakeZeltDbDocument {
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    if (keys == std::vector<std::string>{"North", "Widget"}) return 4;
    return keys == std::vector<std::string>{"North", "NULL"} ? 2 : -1;
  }
};

class ZeltItemStatusesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.projectDocId = 7; // project 1 (the first of the two with document id 7)
    ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kItemsStatus, {}, false));
  }
  void Status(int exportId, int itemId, int statusId, const std::string& viewer) {
    Run("INSERT INTO " + Name(zelt::kItemsStatus) +
            " (ExportId, ItemId, StatusId, Last_Updated, Viewer, Last_Viewed) VALUES (?, ?, ?, ?, ?, ?)",
        {std::int64_t{exportId}, std::int64_t{itemId}, std::int64_t{statusId},
         platform::OdbcTimestamp{2024, 3, 1, 9, 0, 0, 0}, viewer,
         platform::OdbcTimestamp{2024, 3, 2, 10, 0, 0, 0}});
  }

  StatusDocument doc_;
};

TEST_P(ZeltItemStatusesTest, TheProjectsLatestStatusReachesTheItemItsKeysName) {
  std::map<int, ItemStatusRecord> statuses;
  EXPECT_FALSE(ZeltDb().Maintenance().ReadItemStatuses(statuses)) << "no stored status";
  EXPECT_TRUE(statuses.empty());

  Run("INSERT INTO " + Name(zelt::kExport) +
      " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_User) "
      "VALUES (3, 'Later', 1, 1, 1, 24121, 'lead')");
  Status(1, 11, 3, "ann");
  Status(3, 11, 4, "bob"); // the later export of the project wins
  Status(1, 10, 2, "ann");
  Status(2, 21, 9, "eve"); // the other project's item with the same keys
  ASSERT_TRUE(ZeltDb().Maintenance().ReadItemStatuses(statuses));
  ASSERT_EQ(statuses.size(), 2u);
  const ItemStatusRecord& widget = statuses.at(4);
  EXPECT_EQ(widget.nStatus, 4);
  EXPECT_EQ(widget.changedBy, "bob");
  EXPECT_EQ(widget.confirmedBy, "lead");
  EXPECT_EQ(widget.changedAt, platform::OleDate(2024, 3, 2, 10, 0, 0));
  EXPECT_EQ(widget.confirmedAt, platform::OleDate(2024, 3, 1, 9, 0, 0));
  EXPECT_EQ(statuses.at(2).nStatus, 2) << "the group, its missing level read as NULL";
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltItemStatusesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
