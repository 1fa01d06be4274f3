// The stored machine-learning models of the items on SQLite and PostgreSQL: which items get
// a row, the table replaced by each write, dump text kept intact, the read back by item
// index, and the pending area written and cleared by the export step.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

class ZeltMLModelDescriptionsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting ML Model Descriptions", true));
    ZeltDb().ItemRows().BuildItemIndexMap();
  }

  std::map<int, MLModelDescription> ReadBack() {
    std::map<int, MLModelDescription> read;
    EXPECT_TRUE(ZeltDb().Maintenance().ReadMLModelDescriptions(read));
    return read;
  }

  FakeZeltDbDocument doc_;
};

TEST_P(ZeltMLModelDescriptionsTest, OnlyItemsWithAModelAndAnArchiveIdGetARow) {
  // Item 0 has no model; item 1 has one with quotes and a backslash in its dump.
  const MLModelDescription widget{12.5, 0.25, R"({"learner":{"name":"it's \ tree"}})"};
  doc_.mlModels[1] = widget;
  ASSERT_TRUE(ZeltDb().Maintenance().WriteMLModelDescriptions({0, 1, 5, -1}));
  EXPECT_EQ(Count(zelt::kMLModelSpecification), 1);
  EXPECT_EQ(
      Count(zelt::kMLModelSpecification, "ItemId = 11 AND ExportId = " + std::to_string(ZeltDb().ExportId())),
      1);
  EXPECT_EQ(ReadBack(), (std::map<int, MLModelDescription>{{1, widget}}));

  // Without an archive id an item gets no row.
  doc_.mlModels[0] = widget;
  doc_.items[0].archiveItemId = 0;
  ASSERT_TRUE(ZeltDb().Maintenance().WriteMLModelDescriptions({0, 1}));
  EXPECT_EQ(Count(zelt::kMLModelSpecification), 1);
}

TEST_P(ZeltMLModelDescriptionsTest, EachWriteReplacesTheWholeSet) {
  doc_.mlModels[0] = {1.0, 0.1, "first"};
  doc_.mlModels[1] = {2.0, 0.2, "second"};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteMLModelDescriptions({0, 1}));
  EXPECT_EQ(Count(zelt::kMLModelSpecification), 2);
  doc_.mlModels.erase(0);
  doc_.mlModels[1] = {3.0, 0.3, "retrained"};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteMLModelDescriptions({0, 1}));
  EXPECT_EQ(ReadBack(), (std::map<int, MLModelDescription>{{1, {3.0, 0.3, "retrained"}}}));
  // With no model left the table is empty, which is a successful write.
  doc_.mlModels.clear();
  ASSERT_TRUE(ZeltDb().Maintenance().WriteMLModelDescriptions({0, 1}));
  EXPECT_EQ(Count(zelt::kMLModelSpecification), 0);
  EXPECT_TRUE(ReadBack().empty());
}

TEST_P(ZeltMLModelDescriptionsTest, TheExportStepWritesEveryItemAndClearsItsFlag) {
  doc_.mlModels[0] = {4.0, 0.5, "group model"};
  doc_.mlModels[1] = {6.0, 0.75, "item model"};
  ZeltDb().Pending().Set(PendingArea::MLModelDescriptions);
  ASSERT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::MLModelDescriptions, 24120, 2010, 1));
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::MLModelDescriptions));
  EXPECT_EQ(ReadBack(), doc_.mlModels);
}

TEST_P(ZeltMLModelDescriptionsTest, EachProjectKeepsItsOwnRows) {
  // The other project's model of its North > Widget, under its own export.
  Run("INSERT INTO " + Name(zelt::kMLModelSpecification) +
      " (ExportId, ItemId, ML_Sigma, ML_SigmaBeta, ML_sModelDump) VALUES (2, 21, 9, 0.9, 'other')");
  doc_.mlModels[1] = {2.0, 0.2, "mine"};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteMLModelDescriptions({0, 1}));
  ASSERT_TRUE(ZeltDb().Maintenance().WriteMLModelDescriptions({0, 1}));
  EXPECT_EQ(Count(zelt::kMLModelSpecification, "ItemId = 21 AND ExportId = 2"), 1);
  EXPECT_EQ(Count(zelt::kMLModelSpecification), 2);
  EXPECT_EQ(ReadBack(), (std::map<int, MLModelDescription>{{1, {2.0, 0.2, "mine"}}}));
}

TEST_P(ZeltMLModelDescriptionsTest, AFailedInsertKeepsTheStoredSet) {
  doc_.mlModels[1] = {2.0, 0.2, "kept"};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteMLModelDescriptions({0, 1}));
  // An archive id without an item row breaks the foreign key: the write is rolled back.
  doc_.mlModels[0] = {1.0, 0.1, "orphan"};
  doc_.items[0].archiveItemId = 999;
  doc_.mlModels[1] = {3.0, 0.3, "lost"};
  EXPECT_FALSE(ZeltDb().Maintenance().WriteMLModelDescriptions({0, 1}));
  doc_.items[0].archiveItemId = 10;
  EXPECT_EQ(ReadBack(), (std::map<int, MLModelDescription>{{1, {2.0, 0.2, "kept"}}}));
}

TEST_P(ZeltMLModelDescriptionsTest, ABigDumpWithEveryKindOfByteRoundTrips) {
  // Over 50 MB, as the dump of a large booster may be.
  std::string dump = "{\"tree\": 'it''s' \\ \r\n \xF0\x9F\x93\x88 ";
  while (dump.size() < 50U * 1024U * 1024U) dump += dump;
  doc_.mlModels[1] = {1.5, 0.5, dump};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteMLModelDescriptions({1}));
  const std::map<int, MLModelDescription> read = ReadBack();
  ASSERT_EQ(read.count(1), 1U);
  EXPECT_EQ(read.at(1).modelDump.size(), dump.size());
  EXPECT_TRUE(read.at(1).modelDump == dump);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltMLModelDescriptionsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
