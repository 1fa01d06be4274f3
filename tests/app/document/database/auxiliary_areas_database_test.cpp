// The auxiliary areas of the document's archive export over the real project database, on
// SQLite and on the private PostgreSQL server: the event codes and an item's review status
// reach their tables and their flags clear, and a step whose write fails keeps its flag and
// leaves no export record behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/items/item.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/database/archive_export.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

class AuxiliaryAreasDatabaseTest : public BothEnginesProjectTest {
 protected:
  int Records(CScriptDoc& doc, const std::string& comment) {
    return static_cast<int>(
        Number(doc, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = '" + comment + "'"));
  }
};

TEST_P(AuxiliaryAreasDatabaseTest, EventCodesAndStatusesReachTheirTablesAndTheirFlagsClear) {
  auto doc = ReadForecastAndExport();
  ProjectDatabase& database = doc->Database();
  ASSERT_TRUE(database.IsConnected());
  doc->projectSettings.eventCodes = {{2.0, "Fair"}, {3.5, "Owner's sale"}};
  database.SetPending(PendingExport::EventCodes);
  const int p2 = FindByName(*doc, "P2");
  ASSERT_GE(p2, 0);
  doc->GetItem(p2)->status.SetStatus(3, false);
  database.SetPending(PendingExport::ItemStatuses);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_FALSE(database.IsPending(PendingExport::EventCodes));
  EXPECT_FALSE(database.IsPending(PendingExport::ItemStatuses));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Event_Codes"), 2);
  EXPECT_EQ(Number(*doc, "SELECT EventCodeId FROM ZELT_Event_Codes WHERE Event_Code = 3.5"), 2);
  EXPECT_EQ(Number(*doc, "SELECT StatusId FROM ZELT_Items_Status WHERE ItemId = " +
                             std::to_string(doc->GetItem(p2)->nDbItemId)),
            3);
  EXPECT_EQ(Records(*doc, "Exporting item statuses"), 1);
  EXPECT_EQ(Records(*doc, "Exporting event codes"), 1);
}

TEST_P(AuxiliaryAreasDatabaseTest, AFailedStepKeepsItsFlagAndLeavesNoExportRecord) {
  auto doc = ReadForecastAndExport();
  ProjectDatabase& database = doc->Database();
  ASSERT_TRUE(database.IsConnected());
  // A status table without the status columns: every write to it fails.
  // The table may not be there yet: a failed drop is no matter.
  const std::string cascade = GetParam() == Engine::PostgreSql ? " CASCADE" : "";
  static_cast<void>(data::ExecuteSql(Connection(*doc), "DROP TABLE ZELT_Items_Status" + cascade, false));
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc), "CREATE TABLE ZELT_Items_Status (ExportId INTEGER)", false));
  const int p2 = FindByName(*doc, "P2");
  ASSERT_GE(p2, 0);
  doc->GetItem(p2)->status.SetStatus(3, false);
  for (int save = 0; save < 2; ++save) {
    database.SetPending(PendingExport::ItemStatuses);
    bool changed = false;
    EXPECT_FALSE(ExportItemsToArchive(*doc, true, changed));
    EXPECT_TRUE(database.IsPending(PendingExport::ItemStatuses)) << "a failed write stays pending";
  }
  EXPECT_EQ(Records(*doc, "Exporting item statuses"), 0) << "no empty record of the failed steps";
  // The record current after the failed step is the earlier one, which exists.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportId = " +
                             std::to_string(database.CurrentExportId())),
            1);
}

INSTANTIATE_TEST_SUITE_P(Engines, AuxiliaryAreasDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
