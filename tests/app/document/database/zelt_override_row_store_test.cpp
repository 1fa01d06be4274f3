// The main hierarchy's override rows through the real document and its SQLite project
// database: a recalculation stores an edited override as a saved override row and reads it
// back, a refused write keeps the override pending, inheriting the overrides (command 2582)
// moves them into the inherited overrides, and the load's cross-check compares the document
// with the database.
#include "app/document/database/zelt_override_row_store.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/database_forecast_steps.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/project_io/inherited_overrides.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// Builds a forecast project in a real SQLite database and gives the tests a way to put an override
// on an item. An override starts as a pending record in the item's memory. RecalculateOverrides
// then writes it to ZELT_Overrides83 and reads it back as saved, so the tests compare three
// things: the item's record, the stored row and the pending export flag.
class ZeltOverrideRowStoreTest : public SqliteProjectTest {
 protected:
  // The case option is set before the read, because the tests look the items up by their exact
  // names, such as North and P2. The export at the end puts the item rows and an export record in
  // the database before any override is entered. It is checked with EXPECT_TRUE because a fatal
  // ASSERT cannot be used in a function that returns a value.
  std::unique_ptr<CScriptDoc> ReadAndForecast(const std::string& sales = FlatAndRisingSales()) {
    AppSettings().Options.CaseSensitive = 1;
    auto doc = ReadSqliteProject(sales);
    doc->Options().OverrideMode83 = 1;
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    RunForecast(*doc);
    bool changed = false;
    EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed));
    return doc;
  }
  // An override entered on the item: a pending row the recalculation applies.
  static void Enter(CScriptDoc& doc, int item, int period, double value, const std::string& comment) {
    // Nothing reaches the database here. The record stays in memory until the test calls
    // RecalculateOverrides for the item. Kind 2 is the pending mark that the refused-write test
    // looks for again afterwards.
    OverrideRecord row;
    row.nItem = item;
    row.nPeriod = period;
    row.nKind = 2;
    row.dValue = value;
    // The value is also given as formula text, so the number and the formula of the record agree.
    row.strText1 = FormatOverrideFormula(value);
    row.strComment = comment;
    row.strUser = "planner";
    row.created = platform::OleDate(2022, 1, 5, 10, 30, 0);
    doc.GetItem(item)->SetOverrideRecord(period, row);
  }
};

TEST_F(ZeltOverrideRowStoreTest, ARecalculatedOverrideIsStoredSavedAndReadBack) {
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p2, 0);
  // The first forecast month. The history ends in December 2021, absolute period 2021 x 12 + 12 =
  // 24264, so this is 24265, January 2022.
  const int period = GetOriginPeriodIndex(*doc) + 1;
  // The apostrophe is deliberate: the comment must survive being written as SQL text, and the
  // query below doubles it for the same reason.
  Enter(*doc, p2, period, 40, "it's promo");
  ASSERT_TRUE(doc->MainHierarchy().RecalculateOverrides({p2}));
  const std::string row =
      "SELECT COUNT(*) FROM ZELT_Overrides83 WHERE Abs_Period = " + std::to_string(period) +
      " AND Override_Status = 1 AND Override_Value = 40 AND Override_Comment = 'it''s promo'";
  EXPECT_EQ(Number(*doc, row), 1) << ::testing::PrintToString(MessageTexts(*doc));
  const CItem& item = *doc->GetItem(p2);
  ASSERT_TRUE(item.overrideRecords.contains(period));
  EXPECT_EQ(item.overrideRecords.at(period).nState, 1) << "read back as saved";
  EXPECT_DOUBLE_EQ(item.GetSeriesValue(kSeriesAdjusted, period, false), 40.0);
  // Runs again with the record already saved. A second insert would make the count below 2.
  ASSERT_TRUE(doc->MainHierarchy().RecalculateOverrides({p2}));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Overrides83"), 1) << "a saved row is not written again";
  EXPECT_TRUE(CrossCheckOverrides(*doc)) << "the document and the database agree";
  // A document without the override disagrees and marks its overrides for export; the load
  // path reads the current override back from the database.
  doc->GetItem(p2)->overrideRecords.clear();
  // The flag is cleared first, so that finding it set below can come only from the failed
  // cross-check.
  doc->Database().Exports().ClearPending(PendingExport::Overrides);
  EXPECT_FALSE(CrossCheckOverrides(*doc));
  EXPECT_TRUE(doc->Database().Exports().IsPending(PendingExport::Overrides));
  DatabaseForecastSteps steps(doc->MainHierarchy(), &doc->Database());
  // The return value is the number of records set into items, here the single row of P2.
  EXPECT_EQ(steps.LoadOverrideRecords(), 1);
  EXPECT_DOUBLE_EQ(doc->GetItem(p2)->overrideRecords.at(period).dValue, 40.0);
  EXPECT_TRUE(CrossCheckOverrides(*doc));
}

TEST_F(ZeltOverrideRowStoreTest, ARefusedWriteKeepsTheOverridePendingInMemory) {
  auto doc = ReadAndForecast();
  const int p2 = doc->FindItemIndex({"North", "P2"});
  const int period = GetOriginPeriodIndex(*doc) + 1;
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc), "DROP TABLE ZELT_Overrides83", false));
  // The table is made again without the value, status and comment columns. An override row no
  // longer fits, yet COUNT(*) still answers, so the 0 below means no row was written and not that
  // the query failed.
  ASSERT_TRUE(data::ExecuteSql(
      Connection(*doc),
      "CREATE TABLE ZELT_Overrides83 (ExportId INTEGER, ItemId INTEGER, Abs_Period INTEGER)", false));
  doc->Database().Exports().ClearPending(PendingExport::Overrides);
  Enter(*doc, p2, period, 40, "plan");
  // True even though the write fails: the failure shows in the message, the pending flag and the
  // record's kind, not in this result.
  ASSERT_TRUE(doc->MainHierarchy().RecalculateOverrides({p2}));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Overrides83"), 0);
  const CItem& item = *doc->GetItem(p2);
  ASSERT_TRUE(item.overrideRecords.contains(period)) << "the override is not lost";
  EXPECT_EQ(item.overrideRecords.at(period).nKind, 2) << "still pending";
  EXPECT_TRUE(doc->Database().Exports().IsPending(PendingExport::Overrides));
  const auto messages = MessageTexts(*doc);
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Warning - Database writing failure"), messages.end())
      << ::testing::PrintToString(messages);
}

TEST_F(ZeltOverrideRowStoreTest, InheritingMovesTheOverridesIntoTheInheritedOverrides) {
  auto doc = ReadAndForecast();
  const int p2 = doc->FindItemIndex({"North", "P2"});
  const int period = GetOriginPeriodIndex(*doc) + 1;
  Enter(*doc, p2, period, 40, "plan");
  ASSERT_TRUE(doc->MainHierarchy().RecalculateOverrides({p2}));
  ASSERT_TRUE(OnUpdateInheritOverrides(*doc));
  doc->SetModified(false);
  OnInheritOverrides(*doc);
  const CItem& item = *doc->GetItem(p2);
  EXPECT_TRUE(item.overrideRecords.empty());
  EXPECT_DOUBLE_EQ(item.GetSeriesValue(kSeriesInheritedOverrides, period, false), 40.0);
  // The database's ItemId is looked up by name, since p2 is the item's index in the document and
  // not its id in the table.
  const std::string p2Id = "(SELECT ItemId FROM ZELT_Items WHERE ItemId1 = 'P2')";
  EXPECT_EQ(Number(*doc, "SELECT Override_Value FROM ZELT_Inher_Overrides WHERE ItemId = " + p2Id +
                             " AND Abs_Period = " + std::to_string(period)),
            40);
  // The row is kept with status 5 instead of being deleted, so a reader of this table has to leave
  // such rows out. The reload further down checks that.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Overrides83 WHERE Override_Status = 5"), 1)
      << "the override is stored as removed";
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Roadmap WHERE Step_Type = 8"), 1);
  EXPECT_FALSE(doc->HierarchyEditing().ForecastsLocked())
      << "in the default state the forecasts stay unlocked";
  EXPECT_TRUE(CrossCheckOverrides(*doc)) << "no overrides on either side";
  // Reads straight from the database, so the empty result does not depend on the item's records
  // having been cleared in memory.
  std::map<int, std::map<int, OverrideRecord>> reloaded =
      doc->Database().OverrideModes().ReadOverrideRecords();
  EXPECT_TRUE(reloaded.empty()) << "a reopened project gets no removed override back";
  // The forecasts were found unlocked above, so they are locked here to give the unlock command
  // something to undo.
  doc->HierarchyEditing().LockForecasts();
  OnUnlockStatForecasts(*doc);
  EXPECT_FALSE(doc->HierarchyEditing().ForecastsLocked());
}

TEST_F(ZeltOverrideRowStoreTest, ManyItemsReadTheirOwnRowsBackTogether) {
  // More items than are read one query each: North Q1 .. Q40, 10 every month of 2020 and 2021.
  std::string sales = std::string(kTwoLevelHeader);
  for (int m = 1; m <= 24; ++m) sales += ",M" + std::to_string(m);
  for (int q = 1; q <= 40; ++q) {
    sales += "\nNorth,Q" + std::to_string(q) + ",item,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) sales += ",10";
  }
  auto doc = ReadAndForecast(sales + "\n");
  const int period = GetOriginPeriodIndex(*doc) + 1;
  std::set<int> items;
  for (int q = 1; q <= 40; ++q) {
    const int index = doc->FindItemIndex({"North", "Q" + std::to_string(q)});
    ASSERT_GE(index, 0);
    // Each item gets a value of its own, 101 for Q1 up to 140 for Q40, so a row read back into the
    // wrong item shows up as a wrong number.
    Enter(*doc, index, period, 100 + q, "");
    items.insert(index);
  }
  ASSERT_TRUE(doc->MainHierarchy().RecalculateOverrides(items));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Overrides83 WHERE Override_Status = 1"), 40);
  // A row changed behind the document: each item takes what the database holds for it.
  ASSERT_TRUE(data::ExecuteSql(
      Connection(*doc), "UPDATE ZELT_Overrides83 SET Override_Value = 7 WHERE Override_Value = 105", false));
  // The records are already saved, so this run must not write 105 over the changed row. It reads
  // the rows back instead, and Q5 takes the 7.
  ASSERT_TRUE(doc->MainHierarchy().RecalculateOverrides(items));
  for (int q = 1; q <= 40; ++q) {
    SCOPED_TRACE(q);
    const CItem& item = *doc->GetItem(doc->FindItemIndex({"North", "Q" + std::to_string(q)}));
    ASSERT_TRUE(item.overrideRecords.contains(period));
    EXPECT_EQ(item.overrideRecords.at(period).nState, 1) << "read back as saved";
    // Q5 held 100 + 5 = 105, the one value the update matched. Its neighbours Q4 and Q6 must still
    // read 104 and 106.
    EXPECT_DOUBLE_EQ(item.overrideRecords.at(period).dValue, q == 5 ? 7.0 : 100.0 + q);
  }
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Overrides83"), 40) << "saved rows are not written again";
}

} // namespace
} // namespace vantrel::testing
