// The rows an update of external data writes back, on SQLite (foreign keys enforced) and
// PostgreSQL beside two other projects: the project's row types replaced by name, the
// items' baseline sources written and read back, and a failed write rolled back whole.
#include <gtest/gtest.h>

#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

struct TypesDocument : FakeZeltDbDocument {
  std::map<std::string, int> externalRows;
  int FindExternalRowIndex(std::string_view name) const override {
    const auto found = externalRows.find(std::string(name));
    return found == externalRows.end() ? -1 : found->second;
  }
};

class ZeltExternalTypesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting external types", true));
    // Project A keeps a type of the same name as ours, with a value: it must stay.
    Run("INSERT INTO " + Name(zelt::kExtDataTypes) +
        " (ExtDataId, ExportId, ExtDisplay, FCEquiv, Aggregable, Description) VALUES (1, 1, 1, 0, 0, 'OLD')");
    Run("INSERT INTO " + Name(zelt::kExtDataVal) +
        " (ExtDataId, ExportId, ItemId, Abs_Period, ExtDataValue) VALUES (1, 1, 11, 24200, 1.0)");
  }
  // One type of this project with one value on the item row `itemId`.
  int StoreOwnType(const std::string& name, int itemId) {
    const int id = QueryIntValue(Db(), "SELECT MAX(ExtDataId) FROM " + Name(zelt::kExtDataTypes)) + 1;
    Run("INSERT INTO " + Name(zelt::kExtDataTypes) +
            " (ExtDataId, ExportId, ExtDisplay, FCEquiv, Aggregable, Description) VALUES (?, ?, 0, 0, 0, ?)",
        {std::int64_t{id}, std::int64_t{ZeltDb().ExportId()}, name});
    Run("INSERT INTO " + Name(zelt::kExtDataVal) +
            " (ExtDataId, ExportId, ItemId, Abs_Period, ExtDataValue) VALUES (?, ?, ?, 24200, 2.0)",
        {std::int64_t{id}, std::int64_t{ZeltDb().ExportId()}, std::int64_t{itemId}});
    return id;
  }
  int OwnItemRow(const std::string& key, int extType, int extTypeId) {
    const int id = QueryIntValue(Db(), "SELECT MAX(ItemId) FROM " + Name(zelt::kItems)) + 1;
    Run("INSERT INTO " + Name(zelt::kItems) +
            " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active, ExtType, ExtTypeId) "
            "VALUES (?, ?, 'North', ?, 'd', 1, 'Y', ?, ?)",
        {std::int64_t{id}, std::int64_t{ZeltDb().ExportId()}, key, std::int64_t{extType},
         std::int64_t{extTypeId}});
    return id;
  }
  int Count(int tableId, const std::string& where) {
    return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(tableId) + " WHERE " + where);
  }
  TypesDocument doc_;
};

TEST_P(ZeltExternalTypesTest, TheProjectsTypesAreReplacedByNameAndOthersStay) {
  const int item = OwnItemRow("Widget", 0, 0);
  const int old = StoreOwnType("OLD", item);
  const int kept = StoreOwnType("KEEP", item);
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(4, {{"KEEP", 1, 1, 0}, {"NEW", 0, 0, 1}}));
  // OLD of this project went with its value; project A's OLD and its value stayed.
  EXPECT_EQ(Count(zelt::kExtDataTypes, "ExtDataId = " + std::to_string(old)), 0);
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = " + std::to_string(old)), 0);
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = 1"), 1);
  // KEEP kept its id and value and took the new flags; NEW was added under the export.
  EXPECT_EQ(Count(zelt::kExtDataTypes,
                  "ExtDataId = " + std::to_string(kept) + " AND ExtDisplay = 1 AND FCEquiv = 1"),
            1);
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = " + std::to_string(kept)), 1);
  EXPECT_EQ(Count(zelt::kExtDataTypes, "Description = 'NEW' AND Aggregable = 1 AND ExportId = " +
                                           std::to_string(ZeltDb().ExportId())),
            1);

  // Explanatory variables go to their own table.
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(11, {{"Rain", 1, 0, 0}}));
  EXPECT_EQ(Count(zelt::kExplVarsTypes, "Description = 'Rain'"), 1);
  EXPECT_EQ(Count(zelt::kExtDataTypes, "Description = 'NEW'"), 1);
}

TEST_P(ZeltExternalTypesTest, AFailedWriteRollsBackEveryChange) {
  const int item = OwnItemRow("Widget", 0, 0);
  const int old = StoreOwnType("OLD", item);
  // A row elsewhere that still refers to OLD makes its delete fail.
  Run("CREATE TABLE ext_ref (ExtDataId INTEGER REFERENCES " + Name(zelt::kExtDataTypes) + " (ExtDataId))");
  Run("INSERT INTO ext_ref (ExtDataId) VALUES (?)", {std::int64_t{old}});
  EXPECT_FALSE(ZeltDb().InputReads().ExportExternalTypes(4, {{"NEW", 1, 0, 0}}));
  EXPECT_EQ(Count(zelt::kExtDataTypes, "ExtDataId = " + std::to_string(old)), 1);
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = " + std::to_string(old)), 1);
  EXPECT_EQ(Count(zelt::kExtDataTypes, "Description = 'NEW'"), 0);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltExternalTypesTest, BaselineSourcesAreWrittenAndReadBackForTheProjectOnly) {
  const int price = StoreOwnType("PRICE", OwnItemRow("Gadget", 0, 0));
  Run("INSERT INTO " + Name(zelt::kCalcGlobTypes) +
          " (CalcGlobId, ExportId, ExtDisplay, FCEquiv, Aggregable, CalcScope, Description) "
          "VALUES (5, ?, 1, 0, 0, 0, 'PLAN')",
      {std::int64_t{ZeltDb().ExportId()}});
  OwnItemRow("Sprocket", 4, 5);
  // Project A's item with the same keys points at project A's type: not ours.
  Run("UPDATE " + Name(zelt::kItems) + " SET ExtType = 3, ExtTypeId = 1 WHERE ItemId = 11");
  ZeltItemRecord widget;
  widget.levelKeys = {"North", "Widget"};
  widget.description = "Blue widget";
  widget.rowTypeCode = 3;
  widget.rowTypeIndex = 0;
  widget.archiveItemId = OwnItemRow("Widget", 0, 0);
  doc_.items = {widget};
  doc_.itemCount = 1;
  doc_.externalRows = {{"PRICE", 0}};
  ASSERT_TRUE(ZeltDb().InputReads().UpdateItemAttributes({0}));
  EXPECT_EQ(Count(zelt::kItems, "ItemId = " + std::to_string(widget.archiveItemId) +
                                    " AND ExtType = 3 AND ExtTypeId = " + std::to_string(price) +
                                    " AND Description = 'Blue widget'"),
            1);

  std::map<std::vector<std::string>, std::string> read;
  ASSERT_TRUE(ZeltDb().InputReads().ReadExternalItems(read));
  const std::map<std::vector<std::string>, std::string> expected{{{"North", "Widget"}, "PRICE"},
                                                                 {{"North", "Sprocket"}, "PLAN"}};
  EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltExternalTypesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
