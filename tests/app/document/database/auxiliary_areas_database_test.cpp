// The auxiliary areas of the document's archive export over the real project database, on
// SQLite and on the private PostgreSQL server: the event codes and an item's review status
// reach their tables and their flags clear, and a step whose write fails keeps its flag and
// leaves no export record behind.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "app/core/items/item.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/document/database/archive_export.h"
#include "app/document/project_io/project_load_restore.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

// Each test starts from a project already read, forecast and exported, changes one area in memory,
// marks it pending and exports again. Results are read back with SQL over the document's own
// connection.
class AuxiliaryAreasDatabaseTest : public BothEnginesProjectTest {
 protected:
  // Counts export records by their comment text. The text goes between single quotes as it stands,
  // so it must not contain an apostrophe.
  static int Records(CScriptDoc& doc, const std::string& comment) {
    return static_cast<int>(
        Number(doc, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = '" + comment + "'"));
  }
};

TEST_P(AuxiliaryAreasDatabaseTest, EventCodesAndStatusesReachTheirTablesAndTheirFlagsClear) {
  auto doc = ReadForecastAndExport();
  ProjectDatabase& database = doc->Database();
  ASSERT_TRUE(database.Connection().IsConnected());
  // The apostrophe in "Owner's sale" has to survive being written to the database. The ids follow
  // the list order from 1, so 3.5 is expected under id 2.
  doc->ProjectSettings().eventCodes = {{2.0, "Fair"}, {3.5, "Owner's sale"}};
  // The settings are changed directly here, so the test raises the flag itself to have the export
  // write this area.
  database.Exports().SetPending(PendingExport::EventCodes);
  const int p2 = FindByName(*doc, "P2");
  ASSERT_GE(p2, 0);
  doc->GetItem(p2)->status.SetStatus(3, false);
  database.Exports().SetPending(PendingExport::ItemStatuses);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_FALSE(database.Exports().IsPending(PendingExport::EventCodes));
  EXPECT_FALSE(database.Exports().IsPending(PendingExport::ItemStatuses));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Event_Codes"), 2);
  EXPECT_EQ(Number(*doc, "SELECT EventCodeId FROM ZELT_Event_Codes WHERE Event_Code = 3.5"), 2);
  // The row is found by the item's database id; p2 is just its index in the document.
  EXPECT_EQ(Number(*doc, "SELECT StatusId FROM ZELT_Items_Status WHERE ItemId = " +
                             std::to_string(doc->GetItem(p2)->nDbItemId)),
            3);
  EXPECT_EQ(Records(*doc, "Exporting item statuses"), 1);
  EXPECT_EQ(Records(*doc, "Exporting event codes"), 1);
}

TEST_P(AuxiliaryAreasDatabaseTest, AFailedStepKeepsItsFlagAndLeavesNoExportRecord) {
  auto doc = ReadForecastAndExport();
  ProjectDatabase& database = doc->Database();
  ASSERT_TRUE(database.Connection().IsConnected());
  // A status table without the status columns: every write to it fails.
  // The table may not be there yet: a failed drop is no matter.
  const std::string cascade = GetParam() == Engine::PostgreSql ? " CASCADE" : "";
  // PostgreSQL refuses to drop a table that other objects depend on unless CASCADE is given, while
  // SQLite does not accept that word in DROP TABLE.
  static_cast<void>(data::ExecuteSql(Connection(*doc), "DROP TABLE ZELT_Items_Status" + cascade, false));
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc), "CREATE TABLE ZELT_Items_Status (ExportId INTEGER)", false));
  const int p2 = FindByName(*doc, "P2");
  ASSERT_GE(p2, 0);
  doc->GetItem(p2)->status.SetStatus(3, false);
  // The second save runs on what the first failure left behind, so a leftover from one failed step
  // would show in the checks below.
  for (int save = 0; save < 2; ++save) {
    database.Exports().SetPending(PendingExport::ItemStatuses);
    bool changed = false;
    EXPECT_FALSE(ExportItemsToArchive(*doc, true, changed));
    EXPECT_TRUE(database.Exports().IsPending(PendingExport::ItemStatuses)) << "a failed write stays pending";
  }
  EXPECT_EQ(Records(*doc, "Exporting item statuses"), 0) << "no empty record of the failed steps";
  // The record current after the failed step is the earlier one, which exists.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportId = " +
                             std::to_string(database.Exports().CurrentExportId())),
            1);
}

TEST_P(AuxiliaryAreasDatabaseTest, SigmaRecordsAreSavedAndALoadRestoresThemIntoTheItems) {
  auto doc = ReadForecastAndExport();
  ProjectDatabase& database = doc->Database();
  ASSERT_TRUE(database.Connection().IsConnected());
  const int p1 = FindByName(*doc, "P1");
  ASSERT_GE(p1, 0);
  CItem& item = *doc->GetItem(p1);
  // Known values, exact in binary, so that both engines give them back unchanged.
  PeriodOutputRecord& record = item.WriteSafetyStockData();
  // Clears whatever the forecast left in the record, so the comparison at the end covers known
  // values.
  record.Clear();
  record.nCount = 2;
  record.nKind = 2;
  record.nAux = 1;
  // nValueB is an integer field that carries the bits of a double. A plain conversion of 0.125
  // would store 0; the bit cast keeps the value, and the query below reads 0.125 from
  // Sigma_Param2.
  record.nValueB = std::bit_cast<std::int64_t>(0.125);
  record.strName = "Croston's";
  // The last number, -9999.0, marks a missing weight and is stored as NULL. The next period has
  // weight 0.5, so exactly one of the two series rows has a NULL weight.
  record.values[24025] = {1.5, 2.5, 10.0, -9999.0};
  record.values[24026] = {1.75, 4.25, 11.0, 0.5};
  // This must be a copy: record refers to the item's own data, which is cleared before the
  // restore.
  const PeriodOutputRecord saved = record;
  database.Exports().SetPending(PendingExport::SigmaValues);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_FALSE(database.Exports().IsPending(PendingExport::SigmaValues));
  EXPECT_EQ(Records(*doc, "Exporting sigma values"), 1);
  // Also used as a subquery below to reach the series rows, which are keyed by Sigma_Id and not by
  // item.
  const std::string point =
      "SELECT Sigma_Id FROM ZELT_Sigma_Point WHERE ItemId = " + std::to_string(item.nDbItemId);
  EXPECT_EQ(Number(*doc, "SELECT Sigma_Param2 FROM ZELT_Sigma_Point WHERE ItemId = " +
                             std::to_string(item.nDbItemId)),
            0.125);
  EXPECT_EQ(
      Number(*doc, "SELECT COUNT(*) FROM ZELT_Sigma_Series WHERE Sigma_Weight IS NULL AND Sigma_Id = (" +
                       point + ")"),
      1)
      << "no weight is NULL";

  // Without this clear the comparison would pass even if the restore did nothing.
  item.WriteSafetyStockData().Clear();
  RestoreSigmaRecords(*doc);
  // The whole record is compared, so the NULL weight has to come back as -9999.0 and the 0.125
  // with the same bits.
  EXPECT_EQ(item.SafetyStockData(), saved) << "the load restores the stored record";
}

TEST_P(AuxiliaryAreasDatabaseTest, WholeNumberOptionAndStoredTimeFenceValues) {
  auto doc = ReadForecastAndExport();
  ProjectDatabase& database = doc->Database();
  ASSERT_TRUE(database.Connection().IsConnected());
  // With this option on, 1.5 is left out and 2.0 is written. Ids count the codes written, not list
  // positions, so 2.0 gets id 1 although it is second in the list.
  doc->Options().EventCodeIntOnly = 1;
  doc->ProjectSettings().eventCodes = {{1.5, "half"}, {2.0, "Fair"}};
  database.Exports().SetPending(PendingExport::EventCodes);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Event_Codes"), 1);
  EXPECT_EQ(Number(*doc, "SELECT EventCodeId FROM ZELT_Event_Codes WHERE Event_Code = 2"), 1);

  // Frozen values stored for P2 come back into its frozen values on a load.
  const int p2 = FindByName(*doc, "P2");
  ASSERT_GE(p2, 0);
  // The values are keyed by the item's level keys rather than its database id, and inside that by
  // period: period 24026 holds 42.
  data::ZeltMaintenance::TimeFenceByPath values = {{doc->GetItem(p2)->levelKeys, {{24026, 42.0}}}};
  ASSERT_TRUE(Db(*doc).Maintenance().WriteTimeFenceValues(values));
  // Empties the values in memory, so the 42 checked below can only come from the database.
  doc->GetItem(p2)->timeFenceValues.Reset();
  RestoreTimeFenceValues(*doc);
  // at() throws when the period is missing, which fails the test instead of reading a default
  // value.
  EXPECT_EQ(doc->GetItem(p2)->timeFenceValues.Read().at(24026), 42.0);
}

// Runs each test once per engine; GetParam() gives the engine inside a test, and EngineName
// supplies the test name suffix.
INSTANTIATE_TEST_SUITE_P(Engines, AuxiliaryAreasDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
