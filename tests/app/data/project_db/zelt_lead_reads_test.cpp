// Archived forecasts at one lead, item key maps and the connection check, on SQLite and
// PostgreSQL beside two other projects whose items share the keys.
#include <gtest/gtest.h>

#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Two end items, North > A at document index 0 and North > B at index 1, are stored in a project
// with two exports at origins 100 and 101. The tests add forecasts and history by SQL and read
// them back through the archive and item row classes.
class ZeltLeadReadTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // The base SetUp can skip or fail, and its return does not stop this function, so the check
    // keeps the seeding from running without a usable database.
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    for (const char* name : {"A", "B"}) {
      ZeltItemRecord item;
      item.levelKeys = {"North", name};
      doc_.items.push_back(item);
    }
    doc_.itemCount = 2;
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(100, "Forecasts", true));
    // The id has to be taken before the second AddExport, after which ExportId() answers for the
    // export at origin 101.
    first_ = ZeltDb().ExportId();
    idA_ = ZeltDb().ItemRows().EnsureItem(0, true, true, false);
    idB_ = ZeltDb().ItemRows().EnsureItem(1, true, true, false);
    ASSERT_GT(idA_, 0);
    ASSERT_GT(idB_, 0);
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(101, "Forecasts", true));
    second_ = ZeltDb().ExportId();
  }

  // The statistics row ties item and export to forecastId, and the value row hangs on that id
  // alone, so each call needs an id of its own. The other value columns get 1 to 4, all different,
  // so that a swapped column shows up in the cell.
  void AddForecast(int itemId, int exportId, int forecastId, int period, double adjusted) {
    Run("INSERT INTO " + Name(zelt::kStats) +
            " (ItemId, ExportId, ForecastId, FC_Model) VALUES (?, ?, ?, 'M')",
        {std::int64_t{itemId}, std::int64_t{exportId}, std::int64_t{forecastId}});
    Run("INSERT INTO " + Name(zelt::kForecasts) +
            " (ForecastId, Abs_Period, FC_Original, FC_Statistical, FC_Baseline, FC_Inherited, FC_Adjusted) "
            "VALUES (?, ?, 1, 2, 3, 4, ?)",
        {std::int64_t{forecastId}, std::int64_t{period}, adjusted});
  }
  void AddHistory(int itemId, int exportId, int period, double value) {
    Run("INSERT INTO " + Name(zelt::kHistory) +
            " (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (?, ?, ?, ?)",
        {std::int64_t{itemId}, std::int64_t{exportId}, std::int64_t{period}, value});
  }

  FakeZeltDbDocument doc_;
  int first_ = 0, second_ = 0, idA_ = 0, idB_ = 0;
};

TEST_P(ZeltLeadReadTest, FillsOnlyTheWantedItemsAndMissingHistoryStaysMissing) {
  // The lead is the forecast period minus the origin of its export: 101 - 100 = 1 and 102 - 101 =
  // 1 are read, 102 - 100 = 2 is not.
  AddForecast(idA_, first_, 501, 101, 10);  // lead 1 from origin 100
  AddForecast(idA_, second_, 502, 102, 11); // lead 1 from origin 101; no history
  AddForecast(idA_, first_, 503, 102, 12);  // lead 2: not read
  AddForecast(idB_, first_, 504, 101, 13);  // not wanted
  AddForecast(21, 2, 505, 101, 14);         // the other project's item with the same keys
  AddHistory(idA_, first_, 101, 5);
  AddHistory(idA_, second_, 101, 7); // two exports of one period: the greatest is read

  WaterfallLeadMap lead;
  // The keys already in the map are the document indexes wanted. Indexing creates an empty entry
  // for item A; B, at index 1, has none and is therefore not filled.
  lead[0];
  EXPECT_EQ(ZeltDb().Archive().ReadArchivedForecastsAtLead(100, 110, 1, lead), 0);
  ASSERT_EQ(lead.size(), 1u) << "only the wanted item";
  const WaterfallCellMap& cells = lead.at(0);
  ASSERT_EQ(cells.size(), 2u);
  // Cells are keyed by period and then origin, so {101, 100} is the forecast for 101 made at 100.
  const WaterfallCell& first = cells.at({101, 100});
  EXPECT_DOUBLE_EQ(first.adjusted, 10);
  EXPECT_DOUBLE_EQ(first.original, 1);
  EXPECT_DOUBLE_EQ(first.inherited, 4);
  EXPECT_DOUBLE_EQ(first.actual, 7);
  EXPECT_EQ(first.factor, kWaterfallMissing);
  EXPECT_DOUBLE_EQ(cells.at({102, 101}).adjusted, 11);
  EXPECT_EQ(cells.at({102, 101}).actual, kWaterfallMissing) << "missing history is not 0";

  WaterfallLeadMap narrow;
  narrow[0];
  // The limits are periods, not origins, and both are included: 102 to 102 still finds the cell
  // {102, 101}, although no export has origin 102.
  ZeltDb().Archive().ReadArchivedForecastsAtLead(102, 102, 1, narrow);
  EXPECT_EQ(narrow.at(0).size(), 1u);
}

TEST_P(ZeltLeadReadTest, ItemKeyMapsAndKeyValues) {
  ZeltItemRows::ItemKeyMap all;
  ASSERT_TRUE(ZeltDb().ItemRows().ReadEndItemKeyMap(all, false));
  // Every project's end items; the fixture's end items are of type 1 (groups 3), so only
  // the two rows made here are of type 0.
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(all.at({"North", "A"}), idA_);
  // B is deactivated in the table itself; the flag true in the next read then has to leave it out.
  Run("UPDATE " + Name(zelt::kItems) + " SET Active = 'N' WHERE ItemId = ?", {std::int64_t{idB_}});
  ZeltItemRows::ItemKeyMap active;
  ASSERT_TRUE(ZeltDb().ItemRows().ReadEndItemKeyMap(active, true));
  EXPECT_EQ(active.count({"North", "B"}), 0u);

  std::vector<std::string> values;
  ASSERT_TRUE(ZeltDb().ItemRows().ReadItemKeyValues(idB_, values));
  EXPECT_EQ(values, (std::vector<std::string>{"North", "B"}));
  EXPECT_FALSE(ZeltDb().ItemRows().ReadItemKeyValues(9999, values));
}

TEST_P(ZeltLeadReadTest, EnsureConnectionKeepsAUsableConnectionAndReopensAClosedOne) {
  EXPECT_TRUE(ZeltDb().EnsureConnection());
  // A document that can name its connection string, which a closed connection needs to be opened
  // again.
  struct Reopening : FakeZeltDbDocument {
    std::string connect;
    std::string ProjectConnectString() const override { return connect; }
  } reopening;
  reopening.connect = connectString_;
  // This second object works on the fixture's own connection, so closing Db() closes it for db as
  // well, and the reopening is visible through Db() afterwards.
  CZeltDb db(&reopening, &Db());
  db.ReadDbmsInfo();
  Db().Close();
  EXPECT_TRUE(db.EnsureConnection()) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(Db().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltLeadReadTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
