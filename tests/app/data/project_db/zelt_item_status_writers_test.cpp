// The items' review statuses written to the project database as a difference against the
// stored rows, and purged at a new origin, on SQLite (foreign keys enforced) and PostgreSQL;
// the other project's row of an item with the same keys is never touched.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

class ZeltItemStatusWritersTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
    // The other project's status 4 of its North > Widget.
    Run("INSERT INTO " + Name(zelt::kItemsStatus) +
        " (ExportId, ItemId, StatusId, Viewer) VALUES (2, 21, 4, 'other''s viewer')");
    NewExport();
  }
  void NewExport() { ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting item statuses", true)); }
  int RowsOf(int itemId, const std::string& where = "1 = 1") {
    return Count(zelt::kItemsStatus, "ItemId = " + std::to_string(itemId) + " AND " + where);
  }
  std::string CurrentExport() const { return "ExportId = " + std::to_string(db_->ExportId()); }

  // A status set by this session's user.
  static ItemStatusRecord Status(int id, double confirmedAt, const std::string& viewer) {
    ItemStatusRecord status;
    status.nStatus = id;
    status.confirmedAt = platform::OleDate(confirmedAt);
    status.confirmedBy = CZeltDb::UserName();
    status.changedAt = platform::OleDate(confirmedAt + 0.5);
    status.changedBy = viewer;
    return status;
  }

  KeyedItemsDocument doc_;
  const double noon_ = platform::OleDate(2026, 3, 2, 12, 0, 0).Value();
};

TEST_P(ZeltItemStatusWritersTest, StatusesAreWrittenAsADifferenceAgainstTheStoredRows) {
  // No definition is the default: status 1 is, and writes no row.
  doc_.statuses[0] = Status(1, noon_, "ann");
  doc_.statuses[1] = Status(3, noon_, "Bob's desk");
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  EXPECT_EQ(RowsOf(10), 0);
  const std::string firstExport = CurrentExport();
  EXPECT_EQ(RowsOf(11, firstExport + " AND StatusId = 3"), 1) << "inserted";

  // Another viewer: updated in place, the row keeps its export.
  NewExport();
  doc_.statuses[1].changedBy = "carol";
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  EXPECT_EQ(RowsOf(11, firstExport + " AND Viewer = 'carol'"), 1) << "updated";

  // Confirmed by another user: the row moves to the current export.
  doc_.statuses[1].confirmedBy = "someone else";
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  EXPECT_EQ(RowsOf(11, CurrentExport()), 1) << "deleted and inserted";

  // Back to the default status: the row goes.
  doc_.statuses[1] = Status(1, noon_, "carol");
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  EXPECT_EQ(RowsOf(11), 0) << "deleted for the default";
  EXPECT_EQ(RowsOf(21, "StatusId = 4 AND ExportId = 2"), 1) << "the other project's row stays";

  // With a default definition 5, status 1 is an ordinary status and gets its row.
  doc_.statusDefinitions = {{1, false, true}, {5, true, false}};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  EXPECT_EQ(RowsOf(11, "StatusId = 1"), 1);
  EXPECT_EQ(RowsOf(10, "StatusId = 1"), 1);
}

TEST_P(ZeltItemStatusWritersTest, TimesWithinHalfASecondCountAsEqual) {
  doc_.statuses[1] = Status(3, noon_, "ann");
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  // An empty transaction leaves the SQLite file as it was; a statement changes it.
  const auto commits = [this] { return IsSQLite() ? SqliteCommitCount() : 0U; };
  const std::uint32_t before = commits();
  doc_.statuses[1].confirmedAt = platform::OleDate(noon_ + 0.4 * kSecond);
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  EXPECT_EQ(commits(), before) << "0.4 s apart: no statement";
  doc_.statuses[1].confirmedAt = platform::OleDate(noon_ + 0.6 * kSecond);
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  if (IsSQLite()) {
    EXPECT_EQ(commits(), before + 1) << "0.6 s apart: updated";
  }
  EXPECT_EQ(RowsOf(11, "StatusId = 3"), 1);
}

TEST_P(ZeltItemStatusWritersTest, PurgeDeletesTheProjectsStatusesThatAreNotPermanent) {
  doc_.statuses[0] = Status(5, noon_, "ann");
  doc_.statuses[1] = Status(4, noon_, "ann");
  doc_.statusDefinitions = {{1, true, true}, {4, false, false}, {5, false, false}};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  ASSERT_EQ(RowsOf(10) + RowsOf(11), 2);
  ASSERT_TRUE(ZeltDb().Maintenance().PurgeItemStatuses());
  EXPECT_EQ(RowsOf(10) + RowsOf(11), 0);
  EXPECT_EQ(RowsOf(21, "StatusId = 4"), 1) << "the other project's status 4 stays";

  // Every definition permanent: nothing to do, which succeeds; none at all is a failure.
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemStatuses());
  doc_.statusDefinitions = {{1, true, true}, {4, false, true}, {5, false, true}};
  EXPECT_TRUE(ZeltDb().Maintenance().PurgeItemStatuses());
  EXPECT_EQ(RowsOf(10) + RowsOf(11), 2);
  doc_.statusDefinitions.clear();
  EXPECT_FALSE(ZeltDb().Maintenance().PurgeItemStatuses());
}

TEST_P(ZeltItemStatusWritersTest, TheExportStepWritesTheStatusesAndClearsItsFlag) {
  doc_.statuses[1] = Status(99, noon_, "ann"); // an id the definitions do not know is kept
  ZeltDb().Pending().Set(PendingArea::ItemStatuses);
  ASSERT_TRUE(ZeltDb().Exports().CanWriteArea(PendingArea::ItemStatuses));
  ASSERT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::ItemStatuses, 24120, 2010, 1));
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::ItemStatuses));
  std::map<int, ItemStatusRecord> read;
  ASSERT_TRUE(ZeltDb().Maintenance().ReadItemStatuses(read));
  ASSERT_EQ(read.count(1), 1U);
  EXPECT_EQ(read.at(1).nStatus, 99);
  EXPECT_EQ(read.at(1).changedBy, "ann");
  EXPECT_NEAR(read.at(1).confirmedAt.Value(), noon_, 0.5 * kSecond);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltItemStatusWritersTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
