// The items' safety-stock sigma records written to and read from the project database, on
// SQLite (foreign keys enforced) and PostgreSQL; the other project's records of items with
// the same keys are never touched.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

using Keys = std::vector<std::string>;

class ZeltSigmaValuesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
    // A third item of the project, South, with its archive row.
    Run("INSERT INTO " + Name(zelt::kItems) +
        " (ItemId, ExportId, ItemId0, Description, ItemType, Active) VALUES (12, 1, 'South', 'Region', 3, "
        "'Y')");
    ZeltItemRecord south;
    south.kind = 3;
    south.levelKeys = {"South"};
    south.archiveItemId = 12;
    doc_.items.push_back(south);
    doc_.itemCount = 3;
    // The other project's record 1 of its North > Widget.
    Run("INSERT INTO " + Name(zelt::kSigmaPoint) +
        " (Sigma_Id, ExportId, ItemId, Sigma_Pow, Sigma_Horizon, Sigma_Declined, Sigma_ModelType, Name) "
        "VALUES (1, 2, 21, 1, 12, 0, 2, 'other')");
    Run("INSERT INTO " + Name(zelt::kSigmaSeries) +
        " (Sigma_Id, Abs_Period, Sigma_Value, Sigma_Cum, Sigma_Original) VALUES (1, 24121, 9, 9, 9)");
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting sigma values", true));
  }

  static SigmaRecord Record(int modelType, double first) {
    SigmaRecord record;
    record.horizon = 2;
    record.modelType = modelType;
    record.power = 0.5;
    record.declined = true;
    record.param1 = 1.25;
    record.param2 = -3.5;
    record.param3 = 1e-7;
    record.name = "it's \"normal\"";
    record.series[24121] = {first, first * 2, 100.0, 0.75};
    record.series[24122] = {first + 1, first * 3, 101.0, SigmaSeriesPoint::kNoWeight};
    return record;
  }
  ZeltMaintenance::SigmaRecordsByPath AllKeys() const {
    return {{Keys{"North", "NULL"}, {}}, {Keys{"North", "Widget"}, {}}, {Keys{"South", "NULL"}, {}}};
  }
  int IdOf(int itemId) {
    return QueryIntValue(Db(), "SELECT Sigma_Id FROM " + Name(zelt::kSigmaPoint) +
                                   " WHERE ItemId = " + std::to_string(itemId));
  }
  int OtherProjectRows() {
    return Count(zelt::kSigmaPoint, "ItemId = 21") + Count(zelt::kSigmaSeries, "Sigma_Id = 1");
  }

  KeyedItemsDocument doc_;
};

TEST_P(ZeltSigmaValuesTest, ReplaceAllNumbersTheRecordsAfterTheLargestIdAndReadsThemBack) {
  doc_.sigmaRecords = {{0, Record(1, 2.0)}, {1, Record(0, 3.0)}, {2, Record(4, 5.0)}};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteSigmaValues(AllKeys(), true));
  // Key order: North, North > Widget, South; after the other project's id 1.
  EXPECT_EQ(IdOf(10), 2);
  EXPECT_EQ(IdOf(11), 3);
  EXPECT_EQ(IdOf(12), 4);
  EXPECT_EQ(Count(zelt::kSigmaSeries, "Sigma_Weight IS NULL AND Sigma_Id > 1"), 3) << "no weight is NULL";
  EXPECT_EQ(OtherProjectRows(), 2);

  ZeltMaintenance::SigmaRecordsByPath read;
  ASSERT_TRUE(ZeltDb().Maintenance().ReadSigmaValues(read));
  ASSERT_EQ(read.size(), 3U) << "only the project's records";
  EXPECT_EQ(read.at(Keys{"North", "Widget"}), Record(0, 3.0));
  EXPECT_EQ(read.at(Keys{"South", "NULL"}).series.at(24122).weight, SigmaSeriesPoint::kNoWeight);

  // Written again: the project's rows are replaced, not added to.
  ASSERT_TRUE(ZeltDb().Maintenance().WriteSigmaValues(AllKeys(), true));
  EXPECT_EQ(Count(zelt::kSigmaPoint), 4);
  EXPECT_EQ(Count(zelt::kSigmaSeries), 7);
}

TEST_P(ZeltSigmaValuesTest, WithoutReplaceAllAnItemKeepsItsIdAndANewOneTakesTheLargestPlusOne) {
  doc_.sigmaRecords = {{1, Record(1, 2.0)}, {2, Record(1, 4.0)}};
  // North > Widget holds id 5; ids 2 to 4 are a gap.
  Run("INSERT INTO " + Name(zelt::kSigmaPoint) +
      " (Sigma_Id, ExportId, ItemId, Sigma_Pow, Sigma_Horizon, Sigma_Declined, Sigma_ModelType, Name) "
      "VALUES (5, 1, 11, 1, 12, 0, 2, 'old')");
  Run("INSERT INTO " + Name(zelt::kSigmaSeries) +
      " (Sigma_Id, Abs_Period, Sigma_Value, Sigma_Cum, Sigma_Original) VALUES (5, 24100, 1, 1, 1)");
  ASSERT_TRUE(ZeltDb().Maintenance().WriteSigmaValues(
      {{Keys{"North", "Widget"}, {}}, {Keys{"South", "NULL"}, {}}, {Keys{"Nowhere"}, {}}}, false));
  EXPECT_EQ(IdOf(11), 5);
  EXPECT_EQ(Count(zelt::kSigmaSeries, "Sigma_Id = 5 AND Abs_Period = 24100"), 0) << "old series replaced";
  EXPECT_EQ(Count(zelt::kSigmaSeries, "Sigma_Id = 5"), 2);
  EXPECT_EQ(IdOf(12), 6) << "largest + 1, not row count + 1";
  EXPECT_EQ(OtherProjectRows(), 2);
}

TEST_P(ZeltSigmaValuesTest, HostileValuesAndFailuresKeepTheStoredRows) {
  // NaN values are stored as NULL and read back as NaN; an empty map is nothing to do.
  SigmaRecord odd = Record(1, std::nan(""));
  doc_.sigmaRecords = {{1, odd}};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteSigmaValues({{Keys{"North", "Widget"}, {}}}, true));
  ZeltMaintenance::SigmaRecordsByPath read;
  ASSERT_TRUE(ZeltDb().Maintenance().ReadSigmaValues(read));
  EXPECT_TRUE(std::isnan(read.at(Keys{"North", "Widget"}).series.at(24121).value));
  EXPECT_EQ(read.at(Keys{"North", "Widget"}).name, odd.name);
  EXPECT_TRUE(ZeltDb().Maintenance().WriteSigmaValues({}, true));
  EXPECT_EQ(Count(zelt::kSigmaPoint, "ItemId = 11"), 1) << "the empty map removed nothing";

  // A failing insert (South's archive id names no item row) rolls back the removal and the
  // rows written before it.
  doc_.sigmaRecords[2] = Record(1, 1.0);
  doc_.items[2].archiveItemId = 99;
  EXPECT_FALSE(ZeltDb().Maintenance().WriteSigmaValues(AllKeys(), true));
  EXPECT_EQ(Count(zelt::kSigmaPoint, "ItemId = 11"), 1);
  EXPECT_EQ(Count(zelt::kSigmaSeries), 3);
  EXPECT_EQ(OtherProjectRows(), 2);
}

TEST_P(ZeltSigmaValuesTest, TheExportStepWritesTheItemsWithValuesAndClearsItsFlag) {
  doc_.sigmaRecords = {{0, SigmaRecord{}}, {1, Record(0, 3.0)}};
  ZeltDb().Pending().Set(PendingArea::SigmaValues);
  ASSERT_TRUE(ZeltDb().Exports().CanWriteArea(PendingArea::SigmaValues));
  ASSERT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::SigmaValues, 24120, 2010, 1));
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::SigmaValues));
  EXPECT_EQ(Count(zelt::kSigmaPoint, "ItemId = 10"), 0) << "a record without values is not stored";
  EXPECT_EQ(Count(zelt::kSigmaPoint, "ItemId = 11 AND ExportId = " + std::to_string(db_->ExportId())), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltSigmaValuesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
