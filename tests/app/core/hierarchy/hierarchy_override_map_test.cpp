// Override recalculation in override-map mode against an in-memory project database. Expected
// values are worked by hand: a group row's value less the locked entries below it is spread
// over the other end items in proportion to their adjusted forecasts.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/hierarchy/hierarchy_override_store.h"
#include "tests/app/core/hierarchy/reconcile_test_support.h"

namespace vantrel::testing_support {
namespace {

// Keeps the rows written per item and hands them back on reading.
class FakeOverrideStore : public OverrideMapStore {
 public:
  bool WriteOverrideRows(const CItemHierarchy& items, const std::set<int>& indexes) override {
    writes.push_back(indexes);
    if (failWrite) return false;
    for (const int i : indexes) stored[i] = items.GetItem(i)->overrideRecords;
    return true;
  }
  std::map<int, std::map<int, OverrideRecord>> ReadItemsOverrideRows(const std::set<int>& indexes) override {
    reads.push_back(indexes);
    std::map<int, std::map<int, OverrideRecord>> out;
    for (const int i : indexes) {
      if (!failRead.contains(i)) out[i] = stored[i];
    }
    return out;
  }
  void WriteInheritedOverrides(const CItemHierarchy& items, const std::set<int>& indexes,
                               const std::set<int>& periods) override {
    inherited.emplace_back(indexes, periods);
    for (const int i : indexes) inheritedWritten[i] = items.GetItem(i)->inheritedOverrides.Read();
  }
  void SetArchivePending() override { ++archiveMarks; }

  bool failWrite = false;
  std::set<int> failRead;
  std::vector<std::set<int>> writes;
  std::vector<std::set<int>> reads; // one read per recalculation, of every item written
  std::map<int, std::map<int, OverrideRecord>> stored;
  std::vector<std::pair<std::set<int>, std::set<int>>> inherited;
  std::map<int, std::map<int, OverrideSnapshot>> inheritedWritten; // the maps as handed over
  int archiveMarks = 0;
};

class OverrideMapTest : public ReconcileTest {
 protected:
  void SetUp() override {
    Options().OverrideMode83 = 1;
    BuildWithForecasts({"_GROUP=G", "a", "b", "_END"});
    hierarchy.SetOverrideStores(&store, nullptr);
    SetHorizon("a", kSeriesBaseline, 3);
    SetHorizon("b", kSeriesBaseline, 1);
    SetHorizon("a", kSeriesAdjusted, 30);
    SetHorizon("b", kSeriesAdjusted, 10);
  }
  // An override row of the kind entered as the value's text.
  void Row(const char* name, int period, double value, int kind = 2) {
    OverrideRecord row;
    row.nRow = 0;
    row.nPeriod = period;
    row.nKind = kind;
    row.dValue = value;
    row.strText1 = std::to_string(value);
    Item(Index(name)).overrideRecords[period] = row;
  }
  void Lock(const char* name, int period, double baseValue) {
    OverrideCell& cell = Item(Index(name)).overrideCells.Write()[period];
    cell.nPeriod = period;
    cell.dValue = baseValue;
    cell.bFlag = true;
  }
  bool Recalculate(const char* name) { return hierarchy.RecalculateItemOverrides(Index(name)); }
  int Warnings(const std::string& text) const {
    return static_cast<int>(std::count_if(shell.messages.begin(), shell.messages.end(),
                                          [&](const auto& m) { return m.first == text; }));
  }

  FakeOverrideStore store;
};

TEST_F(OverrideMapTest, GroupRowIsSpreadByAdjustedForecastsAndStored) {
  Row("G", kP, 100);

  EXPECT_TRUE(Recalculate("G"));

  // 100 x 30/40 and 100 x 10/40; the next period keeps its forecasts.
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP), 75);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP), 25);
  EXPECT_DOUBLE_EQ(Item(Index("a")).overrideCells.Read().at(kP).dValue, 75);
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP + 1), 30);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), 100);
  // The group's row and the rows of the items below were written and read back.
  ASSERT_EQ(store.writes.size(), 1U);
  EXPECT_EQ(store.writes[0], (std::set<int>{Index("G"), Index("a"), Index("b")}));
  ASSERT_EQ(store.reads.size(), 1U) << "the items are read back together";
  EXPECT_EQ(store.reads[0], store.writes[0]);
  EXPECT_EQ(Item(Index("G")).overrideRecords.size(), 1U);
  ASSERT_EQ(store.inherited.size(), 1U);
  EXPECT_EQ(store.inherited[0].first, (std::set<int>{Index("a"), Index("b")}));
  EXPECT_EQ(store.inherited[0].second, (std::set<int>{kP}));
  EXPECT_EQ(store.archiveMarks, 1);
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(OverrideMapTest, LockedEntryKeepsItsAmountAndTheRestTakesTheRemainder) {
  Lock("a", kP, 40);
  Set("a", kSeriesAdjusted, kP, 40);
  Row("G", kP, 100);

  Recalculate("G");

  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP), 40);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP), 60); // 100 - 40, b's share is 1
  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), 100);
}

TEST_F(OverrideMapTest, GroupRowBelowTheLockedAmountIsRemovedWithOneWarning) {
  Lock("a", kP, 40);
  Row("G", kP, 30);

  Recalculate("G");

  EXPECT_FALSE(Item(Index("G")).overrideRecords.contains(kP)) << "removed and not read back";
  EXPECT_FALSE(store.stored[Index("G")].contains(kP));
  EXPECT_EQ(Warnings("Warning - Conflict detected"), 1);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP), 10);
}

// With negative forecasts allowed a negative remainder is spread rather than removed:
// 20 - 40 = -20 goes to b whole.
TEST_F(OverrideMapTest, NegativeForecastsSpreadANegativeRemainder) {
  Options().NegativeForecasts = 1;
  Lock("a", kP, 40);
  Row("G", kP, 20);

  Recalculate("G");

  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP), -20);
  EXPECT_EQ(Warnings("Warning - Conflict detected"), 0);
}

TEST_F(OverrideMapTest, ResetRowOnGroupPutsTheBaselineBackBelowIt) {
  for (const char* name : {"a", "b"}) {
    Row(name, kP, 50);
    Item(Index(name)).overrideCells.Write()[kP].dValue = 50;
  }
  Row("G", kP, 0, 3);

  Recalculate("G");

  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP), 3);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP), 1);
  for (const char* name : {"a", "b"}) {
    EXPECT_FALSE(Item(Index(name)).overrideCells.Read().contains(kP)) << name;
    EXPECT_FALSE(store.stored[Index(name)].contains(kP)) << name << ": the removal reached the database";
  }
}

TEST_F(OverrideMapTest, EndItemRowsTakeEffectOnceInBaseUnitsAndResetRowsClear) {
  doc.unitsIndex = 1;
  Item(Index("a")).SetUnitConstant(1, 2.0);
  Item(Index("b")).SetUnitConstant(1, 4.0);
  Row("a", kP, 50);
  Row("a", kP + 1, 0, 3);
  Item(Index("a")).overrideCells.Write()[kP + 1].dValue = 8;

  Recalculate("a");

  EXPECT_DOUBLE_EQ(Item(Index("a")).overrideCells.Read().at(kP).dValue, 25); // 50 / 2
  EXPECT_DOUBLE_EQ(Item(Index("a")).GetSeriesValue(kSeriesAdjusted, kP, true), 50);
  EXPECT_FALSE(Item(Index("a")).overrideCells.Read().contains(kP + 1));
  EXPECT_DOUBLE_EQ(Item(Index("a")).GetSeriesValue(kSeriesAdjusted, kP + 1, true), 6); // baseline 3 x 2
  EXPECT_TRUE(Item(Index("a")).bExportPending);
}

// The inherited overrides the database is handed are the changed end items' adjusted values at
// the changed periods, in base units, stamped by the document's user: 50 typed at factor 2 is
// 25, a reset row's period loses its entry, a period outside the recalculation keeps its own.
TEST_F(OverrideMapTest, InheritedOverridesFollowTheAdjustedValuesInBaseUnits) {
  doc.unitsIndex = 1;
  Item(Index("a")).SetUnitConstant(1, 2.0);
  Item(Index("b")).SetUnitConstant(1, 4.0);
  const OverrideSnapshot stale{Index("a"), kP + 1, 9, false, platform::OleDate(40000.0), "earlier"};
  const OverrideSnapshot kept{Index("a"), kP + 2, 7, true, platform::OleDate(40000.0), "earlier"};
  Item(Index("a")).inheritedOverrides.Set({{kP + 1, stale}, {kP + 2, kept}});
  Row("a", kP, 50);
  Item(Index("a")).overrideRecords[kP].bLock = true;
  Row("a", kP + 1, 0, 3);

  Recalculate("a");

  const auto& inherited = Item(Index("a")).inheritedOverrides.Read();
  ASSERT_TRUE(inherited.contains(kP));
  EXPECT_DOUBLE_EQ(inherited.at(kP).dValue, 25);
  EXPECT_TRUE(inherited.at(kP).bLock) << "the period's record is locked";
  EXPECT_EQ(inherited.at(kP).strUser, "planner");
  EXPECT_EQ(inherited.at(kP).created, platform::OleDate(45000.5));
  EXPECT_FALSE(inherited.contains(kP + 1)) << "the reset period inherits nothing";
  ASSERT_TRUE(inherited.contains(kP + 2));
  EXPECT_EQ(inherited.at(kP + 2), kept);
  ASSERT_TRUE(store.inheritedWritten.contains(Index("a")));
  EXPECT_EQ(store.inheritedWritten.at(Index("a")), inherited) << "written as the item holds them";

  // A group's spread: each end item below inherits its share, in base units.
  Row("G", kP + 3, 100);
  Recalculate("G");
  // Current values 60 (30 x 2) and 40 (10 x 4): 60 and 40 of 100, in base units 30 and 10.
  EXPECT_DOUBLE_EQ(Item(Index("a")).inheritedOverrides.Read().at(kP + 3).dValue, 30);
  EXPECT_DOUBLE_EQ(Item(Index("b")).inheritedOverrides.Read().at(kP + 3).dValue, 10);
  EXPECT_FALSE(Item(Index("b")).inheritedOverrides.Read().at(kP + 3).bLock);
  EXPECT_FALSE(Item(Index("G")).inheritedOverrides.Read().contains(kP + 3)) << "a group inherits nothing";
  EXPECT_DOUBLE_EQ(Item(Index("a")).inheritedOverrides.Read().at(kP).dValue, 25) << "other periods stay";
}

// Rows given back as stored (kind 0) after the tree or the units changed become adjusted
// values, each from the units it was made in, and nothing is written: a row of 55 in base
// units shows as 110 in units of factor 2; a row made in the shown units (none named) is taken
// as shown, 12 at factor 4 is 3 in base units. A row without a value is none.
TEST_F(OverrideMapTest, StoredRowsGivenBackTakeEffectFromTheirOwnUnitsAndAreNotStoredAgain) {
  doc.unitsIndex = 1;
  Item(Index("a")).SetUnitConstant(1, 2.0);
  Item(Index("b")).SetUnitConstant(1, 4.0);
  Row("a", kP, 55, 0);
  Item(Index("a")).overrideRecords[kP].nUnitsIndex = 0;
  Row("b", kP, 12, 0);
  Row("b", kP + 1, kMissingValue, 0);

  hierarchy.ApplyStoredOverrideRows({Index("a"), Index("b")});

  EXPECT_DOUBLE_EQ(Item(Index("a")).overrideCells.Read().at(kP).dValue, 55);
  EXPECT_DOUBLE_EQ(Item(Index("a")).GetSeriesValue(kSeriesAdjusted, kP, true), 110);
  EXPECT_DOUBLE_EQ(Item(Index("b")).overrideCells.Read().at(kP).dValue, 3);
  EXPECT_DOUBLE_EQ(Item(Index("b")).GetSeriesValue(kSeriesAdjusted, kP, true), 12);
  EXPECT_FALSE(Item(Index("b")).overrideCells.Read().contains(kP + 1));
  EXPECT_TRUE(store.writes.empty());
  EXPECT_TRUE(store.inherited.empty());

  // An ordinary recalculation passes over rows as stored.
  Item(Index("a")).overrideCells.Reset();
  Recalculate("a");
  EXPECT_FALSE(Item(Index("a")).overrideCells.Read().contains(kP));
}

// UnitsIndex 0 takes values as they are; in units, a missing factor below a group leaves the
// period untouched instead of dividing by it.
TEST_F(OverrideMapTest, GroupSpreadInUnitsAndMissingFactor) {
  doc.unitsIndex = 1;
  Item(Index("a")).SetUnitConstant(1, 2.0);
  Item(Index("b")).SetUnitConstant(1, 2.0);
  Row("G", kP, 100);
  Recalculate("G");
  // Current values 60 and 20 (x 2): shares 3/4 and 1/4 of 100, stored as 37.5 and 12.5.
  EXPECT_DOUBLE_EQ(Item(Index("a")).overrideCells.Read().at(kP).dValue, 37.5);
  EXPECT_DOUBLE_EQ(Item(Index("b")).overrideCells.Read().at(kP).dValue, 12.5);

  Item(Index("b")).SetUnitConstant(1, -9999.0);
  Row("G", kP, 200);
  Recalculate("G");
  EXPECT_DOUBLE_EQ(Item(Index("a")).overrideCells.Read().at(kP).dValue, 37.5);
}

TEST_F(OverrideMapTest, RowsInsideTheTimeFenceAreIgnored) {
  Options().UseTimeFence = 1;
  Options().TimeFence = 2;
  Row("G", kP, 100);
  Row("G", kP + 2, 100);

  Recalculate("G");

  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP), 30);
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP + 2), 75);
}

TEST_F(OverrideMapTest, DatabaseFailuresAreReportedAndDoNotStopTheCall) {
  store.failWrite = true;
  store.failRead = {Index("b")};
  Row("G", kP, 100);

  EXPECT_TRUE(Recalculate("G"));

  const auto& m = shell.messages;
  EXPECT_NE(
      std::find(m.begin(), m.end(), std::pair<std::string, int>{"Warning - Database writing failure", -1}),
      m.end());
  EXPECT_NE(std::find(m.begin(), m.end(),
                      std::pair<std::string, int>{"Warning - Database reading failure", Index("b")}),
            m.end());
  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), 100) << "still aggregated";
}

} // namespace
} // namespace vantrel::testing_support
