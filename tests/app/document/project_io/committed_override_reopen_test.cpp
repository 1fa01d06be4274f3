// A project in the one-row override mode on its real project database: an override committed
// as the override window commits it (the item's record handed to the hierarchy's
// recalculation, which stores it) and saved is the item's adjusted forecast again when the
// project is opened, and a lock set on that existing record survives its commit, the read
// back from the database, the reopening, a forecast run and a change of the level order or
// the units and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/units_change.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

class CommittedOverrideReopenTest : public BothEnginesProjectTest {
 protected:
  // The flat and rising project in the one-row mode, forecast, exported and named
  // Plan.VTProj: P1 is forecast at 10 a month.
  std::unique_ptr<CScriptDoc> RowStoreProject() {
    auto doc = ReadForecastAndExport();
    doc->Options().OverrideMode83 = 1;
    doc->Location().SetPathName((projects_ / "Plan.VTProj").string());
    doc->Location().NameProjectAndTitle("Plan");
    return doc;
  }

  // What the override window's commit does with an edited record: the record is not saved
  // (status 2) and goes to the recalculation as a pending row, which applies it, stores it
  // and reads the item's rows back.
  static void Commit(CScriptDoc& doc, int item, int period, OverrideRecord record) {
    record.nItem = item;
    record.nPeriod = period;
    record.nState = 2;
    record.nKind = 2;
    doc.GetItem(item)->SetOverrideRecord(period, record);
    ASSERT_TRUE(doc.MainHierarchy().RecalculateOverrides({item}));
  }

  static OverrideRecord Typed(double value, const platform::OleDate& at) {
    OverrideRecord record;
    record.dValue = value;
    record.dBase = 10;
    record.strText1 = "=" + std::to_string(static_cast<int>(value));
    record.strUser = "planner";
    record.created = at;
    return record;
  }

  static double Adjusted(CScriptDoc& doc, int item, int period) {
    return doc.GetItem(item)->GetSeriesValue(kSeriesAdjusted, period, true);
  }

  // The end item of the input's keys, in whatever level order the tree is.
  static int EndItemOf(const CScriptDoc& doc, const std::vector<std::string>& keys) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      const CItem& item = *doc.GetItem(i);
      if (item.line.nKind == kLineItem && item.rawLevelKeys == keys) return i;
    }
    return -1;
  }

  // The item's current stored override of the period as the database's reader gives it.
  static data::OverrideEntry CurrentRow(CScriptDoc& doc, int item, int period) {
    std::map<int, data::OverrideEntry> current;
    EXPECT_TRUE(Db(doc).Overrides83().LoadItemOverrides83(item, current));
    const auto found = current.find(period);
    if (found != current.end()) return found->second;
    ADD_FAILURE() << "no current row at " << period;
    data::OverrideEntry none;
    none.bLock = false; // an empty row reads as locked
    return none;
  }
};

TEST_P(CommittedOverrideReopenTest, ACommittedOverrideIsTheItemsAdjustedForecastWhenTheProjectOpensAgain) {
  RunAsBatch();
  auto doc = RowStoreProject();
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  const int north = FindByName(*doc, "North");
  ASSERT_GE(p1, 0);
  const int first = doc->GetItem(p1)->GetFirstForecastPeriod();
  ASSERT_NEAR(Adjusted(*doc, p1, first), 10.0, 1e-9) << "P1 is forecast flat";
  Commit(*doc, p1, first, Typed(777, platform::OleDate(2026, 3, 2, 9, 15, 0)));
  ASSERT_NEAR(Adjusted(*doc, p1, first), 777.0, 1e-9);
  // What P1 inherits at the period is the committed value, in the item and in the database.
  ASSERT_EQ(doc->GetItem(p1)->inheritedOverrides.Read().count(first), 1U);
  EXPECT_DOUBLE_EQ(doc->GetItem(p1)->inheritedOverrides.Read().at(first).dValue, 777.0);
  EXPECT_DOUBLE_EQ(Number(*doc, "SELECT Override_Value FROM ZELT_Inher_Overrides WHERE Abs_Period = " +
                                    std::to_string(first) +
                                    " AND ItemId = " + std::to_string(doc->GetItem(p1)->nDbItemId)),
                   777.0);

  auto reopened = SaveAndReopen(std::move(doc));
  ASSERT_GE(reopened->GetProjectState(), kStateForecastMade);
  const CItem& item = *reopened->GetItem(p1);
  ASSERT_EQ(item.overrideRecords.count(first), 1U);
  EXPECT_DOUBLE_EQ(item.overrideRecords.at(first).dValue, 777.0);
  // The record is the adjusted forecast again; the next month keeps the flat forecast, and
  // the region adds P1's 777 to P2's forecast.
  EXPECT_NEAR(Adjusted(*reopened, p1, first), 777.0, 1e-9);
  ASSERT_EQ(item.overrideCells.Read().count(first), 1U);
  EXPECT_NEAR(item.overrideCells.Read().at(first).dValue, 777.0, 1e-9);
  EXPECT_NEAR(Adjusted(*reopened, p1, first + 1), 10.0, 1e-9);
  EXPECT_NEAR(Adjusted(*reopened, north, first), 777.0 + Adjusted(*reopened, p2, first), 1e-9);
  EXPECT_NEAR(Adjusted(*reopened, north, first + 1), 10.0 + Adjusted(*reopened, p2, first + 1), 1e-9);
  // The inherited override read back is the committed value, and only at its period.
  ASSERT_EQ(item.inheritedOverrides.Read().count(first), 1U);
  EXPECT_DOUBLE_EQ(item.inheritedOverrides.Read().at(first).dValue, 777.0);
  EXPECT_EQ(item.inheritedOverrides.Read().count(first + 1), 0U);
  EXPECT_FALSE(reopened->GetItem(p2)->inheritedOverrides.IsSet()) << "P2 inherits nothing, none is made";
}

TEST_P(CommittedOverrideReopenTest, ALockSetOnAnExistingRecordSurvivesItsCommitAndTheReopening) {
  RunAsBatch();
  auto doc = RowStoreProject();
  const int p1 = FindByName(*doc, "P1");
  ASSERT_GE(p1, 0);
  const int first = doc->GetItem(p1)->GetFirstForecastPeriod();
  // The override and its lock in the same second, as a planner's commit and the lock
  // toggle's own commit right after it are.
  const platform::OleDate second(2026, 3, 2, 9, 15, 0);
  Commit(*doc, p1, first, Typed(777, second));
  ASSERT_FALSE(doc->GetItem(p1)->overrideRecords.at(first).bLock);
  OverrideRecord locked = doc->GetItem(p1)->overrideRecords.at(first);
  locked.bLock = true;
  Commit(*doc, p1, first, locked);

  const data::OverrideEntry stored = CurrentRow(*doc, p1, first);
  EXPECT_TRUE(stored.bLock) << "the lock is the period's current row";
  EXPECT_DOUBLE_EQ(stored.dValue, 777.0);
  EXPECT_GT(stored.created.Value(), second.Value()) << "stamped after the override it locks";
  ASSERT_EQ(doc->GetItem(p1)->overrideRecords.count(first), 1U);
  EXPECT_TRUE(doc->GetItem(p1)->overrideRecords.at(first).bLock) << "read back locked after the commit";

  auto reopened = SaveAndReopen(std::move(doc));
  const CItem& item = *reopened->GetItem(p1);
  ASSERT_EQ(item.overrideRecords.count(first), 1U);
  EXPECT_TRUE(item.overrideRecords.at(first).bLock);
  ASSERT_EQ(item.overrideCells.Read().count(first), 1U);
  EXPECT_TRUE(item.overrideCells.Read().at(first).bFlag) << "the adjusted value is locked too";
  EXPECT_NEAR(Adjusted(*reopened, p1, first), 777.0, 1e-9);
}

// The planner's lock of a committed record stays with the record wherever the stored rows
// come back to the items: the forecast command's run reads them back, and so do a change of
// the level order or of the units and the change back.
TEST_P(CommittedOverrideReopenTest, ALockedRecordSurvivesAForecastRunAndAnOrderOrUnitsChangeAndBack) {
  RunAsBatch();
  struct Change {
    const char* name;
    std::function<void(CScriptDoc&)> there, back;
  };
  const Change changes[] = {
      {"level order",
       [this](CScriptDoc& doc) {
         ASSERT_TRUE(SetHierarchyOrder(doc, "2-1")) << ::testing::PrintToString(MessageTexts(doc));
       },
       [this](CScriptDoc& doc) {
         ASSERT_TRUE(SetHierarchyOrder(doc, "1-2")) << ::testing::PrintToString(MessageTexts(doc));
       }},
      {"units",
       [this](CScriptDoc& doc) {
         ASSERT_EQ(AddDefaultUnitsType(doc), 0);
         ASSERT_EQ(AddUnitsType(doc, "Cases", false), 1);
         for (int i = 0; i < doc.GetMainItemCount(); ++i)
           if (doc.GetItem(i)->IsDefinedEndItem()) doc.GetItem(i)->SetUnitConstant(1, 2.0);
         ASSERT_TRUE(SetUnitsByName(doc, "Cases")) << ::testing::PrintToString(MessageTexts(doc));
       },
       [this](CScriptDoc& doc) {
         const std::string base = doc.ProjectSettings().Rows(kRowUnits).rows.at(0).name;
         ASSERT_TRUE(SetUnitsByName(doc, base)) << ::testing::PrintToString(MessageTexts(doc));
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    auto doc = RowStoreProject();
    int p1 = FindByName(*doc, "P1");
    ASSERT_GE(p1, 0);
    const int first = doc->GetItem(p1)->GetFirstForecastPeriod();
    OverrideRecord locked = Typed(777, platform::OleDate(2026, 3, 2, 9, 15, 0));
    locked.bLock = true;
    Commit(*doc, p1, first, locked);
    const auto expectLocked = [&](const char* after) {
      p1 = EndItemOf(*doc, {"North", "P1"}); // a changed tree numbers its items anew
      ASSERT_GE(p1, 0) << after;
      const CItem& item = *doc->GetItem(p1);
      ASSERT_EQ(item.overrideRecords.count(first), 1U) << after;
      EXPECT_TRUE(item.overrideRecords.at(first).bLock) << after;
      EXPECT_DOUBLE_EQ(item.overrideRecords.at(first).dValue, 777.0) << after;
    };
    expectLocked("the commit");

    doc->RunState().RequestBulkForecast();
    OnDataForecast(*doc);
    expectLocked("the forecast run");
    EXPECT_NEAR(Adjusted(*doc, p1, first), 777.0, 1e-9);
    ASSERT_EQ(doc->GetItem(p1)->overrideCells.Read().count(first), 1U);
    EXPECT_TRUE(doc->GetItem(p1)->overrideCells.Read().at(first).bFlag) << "the adjusted value is locked too";

    change.there(*doc);
    expectLocked("the change");
    change.back(*doc);
    expectLocked("the change back");
    EXPECT_TRUE(CurrentRow(*doc, p1, first).bLock) << "the stored row is still the locked one";
  }
}

// The stamp moves only for a row of the same second as the period's latest stored row: a
// row written with an older time (an import of an earlier override) stays older and does not
// become the current override.
TEST_P(CommittedOverrideReopenTest, ARowOlderThanTheStoredOneKeepsItsTimeAndStaysOlder) {
  RunAsBatch();
  auto doc = RowStoreProject();
  const int p1 = FindByName(*doc, "P1");
  ASSERT_GE(p1, 0);
  const int first = doc->GetItem(p1)->GetFirstForecastPeriod();
  const platform::OleDate second(2026, 3, 2, 9, 15, 0);
  Commit(*doc, p1, first, Typed(777, second));
  data::OverrideEntry older(Typed(555, platform::OleDate(2026, 3, 1, 9, 15, 0)));
  older.nItem = p1;
  older.nPeriod = first;
  older.nState = 2;
  std::map<int, data::ItemOverrideRows> rows = {{p1, {{first, older}}}};
  ASSERT_TRUE(Db(*doc).Overrides83().WriteOverrides83(rows));
  EXPECT_DOUBLE_EQ(rows.at(p1).at(first).created.Value(), platform::OleDate(2026, 3, 1, 9, 15, 0).Value());
  const data::OverrideEntry current = CurrentRow(*doc, p1, first);
  EXPECT_DOUBLE_EQ(current.dValue, 777.0);
  EXPECT_NEAR(current.created.Value(), second.Value(), 0.5 / 86400) << "the committed row keeps its second";
}

INSTANTIATE_TEST_SUITE_P(Engines, CommittedOverrideReopenTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
