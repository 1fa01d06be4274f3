// The items' frozen time-fence values written to and read from the project database, on
// SQLite (foreign keys enforced) and PostgreSQL; the other project's values stay.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

using Keys = std::vector<std::string>;

class ZeltTimeFenceValuesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
    Run("INSERT INTO " + Name(zelt::kTimeFence) +
        " (ExportId, ItemId, Abs_Period, Time_Fence_Value) VALUES (2, 21, 24121, 7)");
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Time fence", true));
  }
  int OtherProjectRows() { return Count(zelt::kTimeFence, "ItemId = 21 AND ExportId = 2"); }

  KeyedItemsDocument doc_;
};

TEST_P(ZeltTimeFenceValuesTest, AWriteReplacesTheProjectsValuesOfItsEndItems) {
  const ZeltMaintenance::TimeFenceByPath values = {
      {Keys{"North", "Widget"}, {{24121, 10.5}, {24122, -9999.0}, {24123, std::nan("")}, {24124, 12.0}}},
      {Keys{"North", "NULL"}, {{24121, 99.0}}}, // a group: not fenced
      {Keys{"Nowhere"}, {{24121, 1.0}}}};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteTimeFenceValues(values));
  EXPECT_EQ(Count(zelt::kTimeFence, "ItemId = 11"), 2) << "no value and NaN are not written";
  EXPECT_EQ(Count(zelt::kTimeFence, "ItemId = 10"), 0);
  EXPECT_EQ(OtherProjectRows(), 1);

  ZeltMaintenance::TimeFenceByPath byKey;
  ASSERT_TRUE(ZeltDb().Maintenance().ReadAllTimeFenceValues(byKey));
  const std::map<int, double> expected = {{24121, 10.5}, {24124, 12.0}};
  ASSERT_EQ(byKey.size(), 1U) << "only the project's values";
  EXPECT_EQ(byKey.at(Keys{"North", "Widget"}), expected);
  std::map<int, std::map<int, double>> byItem;
  ZeltDb().Maintenance().ReadTimeFenceValues(byItem);
  EXPECT_EQ(byItem, (std::map<int, std::map<int, double>>{{1, expected}}));

  // An empty set empties the project's rows and commits.
  ASSERT_TRUE(ZeltDb().Maintenance().WriteTimeFenceValues({}));
  EXPECT_EQ(Count(zelt::kTimeFence, "ItemId = 11"), 0);
  EXPECT_EQ(OtherProjectRows(), 1);
}

TEST_P(ZeltTimeFenceValuesTest, AFailedInsertKeepsTheEarlierValues) {
  ASSERT_TRUE(ZeltDb().Maintenance().WriteTimeFenceValues({{Keys{"North", "Widget"}, {{24121, 10.5}}}}));
  // The item's archive id names no item row: the insert fails and the delete is undone.
  doc_.items[1].archiveItemId = 99;
  EXPECT_FALSE(ZeltDb().Maintenance().WriteTimeFenceValues({{Keys{"North", "Widget"}, {{24121, 3.0}}}}));
  EXPECT_EQ(Count(zelt::kTimeFence, "ItemId = 11 AND Time_Fence_Value = 10.5"), 1);
  EXPECT_EQ(OtherProjectRows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltTimeFenceValuesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
