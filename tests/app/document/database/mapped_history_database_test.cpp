// Mapped history imported into a project whose database is a SQLite file: product mappings
// from a workbook and mapped-history rows from a table of the project database reach the
// supersession tables and come back into the items when the project reads them again.
#include <gtest/gtest.h>

#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/mapped_history.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/product_mappings/mapped_history_import.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kJanuary2020 = 2020 * 12 + 1;

class MappedHistoryDatabaseTest : public SqliteProjectTest {
 protected:
  std::unique_ptr<CScriptDoc> ReadProject() {
    AppSettings().Options.CaseSensitive = 1; // names keep their case, as the sources write them
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    p1_ = doc->FindItemIndex({"North", "P1"});
    p2_ = doc->FindItemIndex({"North", "P2"});
    return doc;
  }
  static DataSourceDef Source(const std::string& path, bool odbc) {
    DataSourceDef source;
    source.Slot = 15;
    source.IsODBC = odbc;
    source.Path = path;
    return source;
  }
  static double Mapped(CScriptDoc& doc, int item, int period) {
    const auto& values = doc.GetItem(item)->mappedHistory.Read();
    const auto found = values.find(period);
    return found == values.end() ? kMissingValue : found->second;
  }

  int p1_ = -1, p2_ = -1;
};

// Half of P1 (10 a month) mapped onto P2 over all 24 months: 24 history rows of 5, a total
// of 120, one source row with the share 0.5.
TEST_F(MappedHistoryDatabaseTest, WorkbookMappingIsStoredAndReadBack) {
  auto doc = ReadProject();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const std::string path =
      WriteCsv("mapping.csv", "Region,Product,Region,Product,ALLOC\nNorth,P2,North,P1,0.5\n");
  EXPECT_EQ(ImportMappedHistory(*doc, {Source(path, false)}), 1);
  EXPECT_EQ(Mapped(*doc, p2_, kJanuary2020), 5.0);

  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Supersession"), 1);
  EXPECT_EQ(Number(*doc, "SELECT Supersession_Vol FROM ZELT_Supersession"), 120.0);
  EXPECT_EQ(Number(*doc, "SELECT Supersession_Frac FROM ZELT_Supersession_Source"), 0.5);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Supersession_History"), 24);
  EXPECT_EQ(Number(*doc, "SELECT SUM(Hist_Value) FROM ZELT_Supersession_History"), 120.0);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = 'Bulk export mapping'"), 1);

  // The archive step of the mapped history writes the items' history into that mapping:
  // its number, share and text stay.
  doc->Database().Exports().SetPending(PendingExport::MappedHistory);
  bool changed = false;
  EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_FALSE(doc->Database().Exports().IsPending(PendingExport::MappedHistory)) << "the step succeeded";
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Supersession"), 1);
  EXPECT_EQ(Number(*doc, "SELECT Supersession_Frac FROM ZELT_Supersession_Source"), 0.5);
  EXPECT_EQ(Number(*doc, "SELECT SUM(Hist_Value) FROM ZELT_Supersession_History"), 120.0);

  // The items lose it; the stored mapping brings it back, and the region sums it.
  doc->MainHierarchy().ClearMappedHistory(false);
  EXPECT_EQ(ReloadMappedHistory(*doc), 1);
  EXPECT_EQ(Mapped(*doc, p2_, kJanuary2020 + 23), 5.0);
  EXPECT_EQ(Mapped(*doc, FindItemOfStoredPath(*doc, {"North", "NULL"}), kJanuary2020), 5.0);
}

// Rows of a table in the project database (two rows for P2 in 2020-01 and 2020-02) replace,
// at the planner's choice, what a former import left.
TEST_F(MappedHistoryDatabaseTest, TableRowsReplaceTheStoredMappedHistory) {
  auto doc = ReadProject();
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc),
                               "CREATE TABLE mh_rows (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), "
                               "Description VARCHAR(240), Hist_Year INTEGER, Hist_Period INTEGER, "
                               "Hist_Value DOUBLE PRECISION)",
                               false));
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc),
                               "INSERT INTO mh_rows VALUES ('North', 'P2', 'MAPPED HISTORY', 2020, 1, 7), "
                               "('North', 'P2', 'MAPPED HISTORY', 2020, 2, 8)",
                               false));
  const std::string path = WriteCsv("mapping.csv", "Region,Product,Region,Product\nNorth,P2,North,P1\n");
  ImportMappedHistory(*doc, {Source(path, false)});
  ASSERT_EQ(Mapped(*doc, p2_, kJanuary2020), 10.0);

  prompt_->QueueAnswer(platform::PromptAnswer::Yes); // retain what the items have
  prompt_->QueueAnswer(platform::PromptAnswer::No);  // and replace it by the rows
  EXPECT_EQ(ImportMappedHistory(*doc, {Source("mh_rows", true)}), 0);
  EXPECT_EQ(Mapped(*doc, p2_, kJanuary2020), 7.0);
  EXPECT_EQ(Mapped(*doc, p2_, kJanuary2020 + 1), 8.0);

  doc->MainHierarchy().ClearMappedHistory(false);
  ReloadMappedHistory(*doc);
  EXPECT_EQ(Mapped(*doc, p2_, kJanuary2020), 7.0);
  EXPECT_EQ(Mapped(*doc, p2_, kJanuary2020 + 2), kMissingValue);
}

} // namespace
} // namespace vantrel::testing
