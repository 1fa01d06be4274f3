// Per-period override records on the document's real project database, on SQLite and on the
// private PostgreSQL server: the records the database keeps stay in the items' adjusted
// forecasts when the data is read and forecast again, and the database's delete of an item's
// records leaves the item without them in memory too.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

// January and February 2022: the first forecast periods of the flat project, where P1's
// statistical forecast is 10 a month.
constexpr int kFebruary2022 = kJanuary2022 + 1;

class OverrideRecordsDatabaseTest : public BothEnginesProjectTest {
 protected:
  // The forecast project in record mode, its forecast steps on its database, with a stored
  // record of `value` at January 2022 for P1 and of 40 for P2, given to the items as a
  // project's records are when it opens.
  std::unique_ptr<CScriptDoc> ProjectWithRecords(double value) {
    auto doc = ReadForecastAndExport();
    EXPECT_TRUE(doc->Database().Connection().IsConnected());
    doc->Options().OverrideMode83 = 1;
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(
        doc->MainHierarchy(), ItemForecaster{}, nullptr, HierarchyForecastSteps::Pump{}, &doc->Database()));
    p1_ = FindByName(*doc, "P1");
    p2_ = FindByName(*doc, "P2");
    north_ = FindByName(*doc, "North");
    std::map<int, data::ItemOverrideRows> rows;
    rows[p1_][kJanuary2022] = Record(value);
    rows[p2_][kJanuary2022] = Record(40.0);
    EXPECT_TRUE(Db(*doc).Overrides83().WriteOverrides83(rows));
    data::InheritedOverride inherited;
    inherited.dValue = value;
    inherited.strUser = "planner";
    EXPECT_TRUE(Db(*doc).Overrides83().WriteInheritedOverrides({{p1_, {{kJanuary2022, inherited}}}}, {}));
    RefreshOverrideRows(*doc, kScopeAllItems, true);
    ApplyLoadedOverrideRecords(*doc);
    return doc;
  }
  static data::OverrideEntry Record(double value) {
    data::OverrideEntry record;
    record.nPeriod = kJanuary2022;
    record.nRow = -1;
    record.dValue = value;
    record.strText1 = "=" + std::to_string(static_cast<int>(value));
    record.nState = data::kOverrideNotSaved;
    record.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
    return record;
  }
  static double Adjusted(CScriptDoc& doc, int index, int period) {
    return doc.GetItem(index)->GetSeriesValue(kSeriesAdjusted, period, true);
  }

  int p1_ = -1;
  int p2_ = -1;
  int north_ = -1;
};

// Read Data builds the items again without their records, and the forecast puts the
// baselines into their adjusted forecasts; the records the database keeps come back on top
// of them, on the items and in their group.
TEST_P(OverrideRecordsDatabaseTest, ReadingAndForecastingAgainKeepsTheStoredRecordsInTheForecast) {
  auto doc = ProjectWithRecords(25.0);
  ASSERT_GE(north_, 0);
  ASSERT_DOUBLE_EQ(Adjusted(*doc, p1_, kJanuary2022), 25.0);
  OnDataRead(*doc);
  doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(
      doc->MainHierarchy(), ItemForecaster{}, nullptr, HierarchyForecastSteps::Pump{}, &doc->Database()));
  doc->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*doc)) << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_EQ(FindByName(*doc, "P1"), p1_);
  ASSERT_EQ(FindByName(*doc, "North"), north_);
  EXPECT_DOUBLE_EQ(Adjusted(*doc, p1_, kJanuary2022), 25.0);
  EXPECT_DOUBLE_EQ(Adjusted(*doc, p2_, kJanuary2022), 40.0);
  EXPECT_DOUBLE_EQ(Adjusted(*doc, north_, kJanuary2022), 65.0) << "the group sums its items' overrides";
  EXPECT_DOUBLE_EQ(Adjusted(*doc, p1_, kFebruary2022), 10.0)
      << "a period without a record keeps its forecast";
}

// The database's delete of P1's records clears P1 in memory, also when P1 has been read
// again since the project was opened (it knows its database row by its keys only); P2 keeps
// its own.
TEST_P(OverrideRecordsDatabaseTest, TheDatabasesDeleteOfAnItemsRecordsClearsTheItem) {
  auto doc = ProjectWithRecords(25.0);
  ASSERT_TRUE(doc->GetItem(p1_)->overrideRecords.contains(kJanuary2022));
  ASSERT_DOUBLE_EQ(Adjusted(*doc, p1_, kJanuary2022), 25.0);
  doc->GetItem(p1_)->nDbItemId = 0;
  EXPECT_EQ(Db(*doc).InPlaceOverrides().DeleteOverrides83({p1_}), 1);
  const CItem& p1 = *doc->GetItem(p1_);
  EXPECT_TRUE(p1.overrideRecords.empty());
  EXPECT_TRUE(p1.overrideCells.Read().empty());
  EXPECT_TRUE(p1.inheritedOverrides.Read().empty());
  EXPECT_FALSE(p1.bHasOverrides);
  EXPECT_DOUBLE_EQ(Adjusted(*doc, p1_, kJanuary2022), 10.0) << "back to the statistical forecast";
  EXPECT_TRUE(doc->GetItem(p2_)->overrideRecords.contains(kJanuary2022)) << "another item keeps its own";
  // The stored row is marked deleted: the database gives P1 no record any more.
  const auto stored = doc->Database().OverrideModes().ReadOverrideRecords();
  EXPECT_FALSE(stored.contains(p1_));
  EXPECT_TRUE(stored.contains(p2_));
}

INSTANTIATE_TEST_SUITE_P(Engines, OverrideRecordsDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
