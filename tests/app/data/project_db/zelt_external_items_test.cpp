// The export header of an item and the date descriptions written all or not at all, on
// SQLite (foreign keys enforced) and PostgreSQL beside two other projects.
#include <gtest/gtest.h>

#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Periods 190 .. 280 with one period per year: first year 189, origin 267 (the last period
// less a year) and a horizon of 1, so the range ends at 267 + 1 + 1 x 12 = 280.
struct ExternalItemsDocument : FakeZeltDbDocument {
  std::vector<ZeltHelperRecord> helpers;
  int PeriodsPerYear() const override { return 1; }
  int FirstHistoricYear() const override { return 189; }
  int FirstHistoricPeriod() const override { return 1; }
  int ForecastOrigin() const override { return 268 - 1; }
  int ForecastHorizon() const override { return 12; }
  std::string PeriodLabel(int absPeriod) const override { return "P" + std::to_string(absPeriod); }
  int HelperCount() const override { return static_cast<int>(helpers.size()); }
  ZeltHelperRecord HelperRecord(int index) const override {
    return helpers.at(static_cast<std::size_t>(index));
  }
};

class ZeltExternalItemsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
  }
  int Dates(const std::string& where = "1 = 1") {
    return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(zelt::kDates) + " WHERE " + where);
  }
  ExternalItemsDocument doc_;
};

TEST_P(ZeltExternalItemsTest, TheExportHeaderOfAnItemOrHelperNamesItsExport) {
  Run("INSERT INTO " + Name(zelt::kHelpers) +
      " (HelperId, ExportId, HelperName, Description, Ppy, Ppc) VALUES (4, 2, 'Rain', 'r', 12, 12)");
  ZeltHelperRecord rain;
  rain.name = "Rain";
  rain.archiveId = 4;
  doc_.helpers = {rain};
  ZeltExportHeader header;
  ASSERT_TRUE(ZeltDb().ItemRows().ReadItemExportHeader(1, false, header));
  EXPECT_EQ(header.comment, "Init");
  EXPECT_EQ(header.origin, 24120);
  EXPECT_EQ(header.user, "planner");
  // The helper's row lies in the helpers table, under project B's export record.
  Run("UPDATE " + Name(zelt::kExport) + " SET ExportComment = 'Helpers' WHERE ExportId = 2");
  ASSERT_TRUE(ZeltDb().ItemRows().ReadItemExportHeader(0, true, header));
  EXPECT_EQ(header.comment, "Helpers");
  // No archive row: no header.
  doc_.items[0].archiveItemId = 0;
  EXPECT_FALSE(ZeltDb().ItemRows().ReadItemExportHeader(0, false, header));
  EXPECT_FALSE(ZeltDb().ItemRows().ReadItemExportHeader(5, true, header));
}

TEST_P(ZeltExternalItemsTest, DateDescriptionsAreAddedOutsideTheStoredRangeAllOrNone) {
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kDates, {}, false));
  for (int period = 200; period <= 260; ++period)
    Run("INSERT INTO " + Name(zelt::kDates) + " (Abs_Period, Description) VALUES (?, 'x')",
        {std::int64_t{period}});
  ASSERT_TRUE(ZeltDb().Exports().RefreshDateDescriptions(false));
  EXPECT_EQ(Dates("Abs_Period BETWEEN 190 AND 199 AND Description LIKE 'P%'"), 10);
  EXPECT_EQ(Dates("Abs_Period BETWEEN 261 AND 280 AND Description LIKE 'P%'"), 20);
  EXPECT_EQ(Dates(), 91);

  // A table that refuses period 275: the refresh after a purge writes nothing at all.
  const std::string table = Name(zelt::kDates);
  Run("DROP TABLE " + table + (GetParam() == TestBackend::PostgreSql ? " CASCADE" : ""));
  Run("CREATE TABLE " + table + " (Abs_Period INTEGER CHECK (Abs_Period <> 275), Description VARCHAR(240))");
  EXPECT_FALSE(ZeltDb().Exports().RefreshDateDescriptions(false));
  EXPECT_EQ(Dates(), 0);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltExternalItemsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
