// Series aggregation: missing values, units, override-map values, discontinued members, the
// effective unit factor and the frozen-group conflicts of override mode. Values are worked
// by hand from the stored (base-unit) values and the unit factors set in each test.

#include <gtest/gtest.h>

#include "tests/app/core/hierarchy/reconcile_test_support.h"

namespace vantrel::testing_support {
namespace {

class AggregationTest : public ReconcileTest {
 protected:
  void SetUp() override { BuildWithForecasts({"_GROUP=G", "a", "b", "_END"}); }
  int G() const { return Index("G"); }
};

// A missing member value makes the stored group cell missing; the aggregate query skips it.
TEST_F(AggregationTest, MissingMemberValue) {
  Set("a", kSeriesAdjusted, kP, 10);
  Set("b", kSeriesAdjusted, kP, -9999);

  hierarchy.AggregateGroupAtPeriod(G(), kSeriesAdjusted, kP);

  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), -9999.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetAggregateValue(G(), kSeriesAdjusted, kP, 0), 10.0);
}

// Units 1: a has factor 2, b none. The stored sum never adds b's missing value as a number;
// the aggregate query leaves b out (no stored factor counts 0, a missing factor is skipped).
TEST_F(AggregationTest, MissingUnitFactorIsNeverSummed) {
  doc.unitsIndex = 1;
  Item(Index("a")).SetUnitConstant(1, 2.0);
  Set("a", kSeriesAdjusted, kP, 10);
  Set("b", kSeriesAdjusted, kP, 5);

  hierarchy.AggregateGroupAtPeriod(G(), kSeriesAdjusted, kP);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), -9999.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetAggregateValue(G(), kSeriesAdjusted, kP, 1), 20.0);

  Item(Index("b")).SetUnitConstant(1, -9999.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetAggregateValue(G(), kSeriesAdjusted, kP, 1), 20.0);

  Item(Index("b")).SetUnitConstant(1, 3.0);
  hierarchy.AggregateGroupAtPeriod(G(), kSeriesAdjusted, kP);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), 35.0); // 10 x 2 + 5 x 3
  EXPECT_DOUBLE_EQ(hierarchy.GetAggregateValue(G(), kSeriesAdjusted, kP, 1), 35.0);
}

// Override-map mode: an end item's adjusted-value map entry is in base units and converted
// like its series (10 x 2 = 20, b's series 5 x 3 = 15); with a's factor missing the group is
// missing rather than summing the entry as if the factor were 1.
TEST_F(AggregationTest, OverrideMapValuesAreConvertedOnce) {
  Options().OverrideMode83 = 1;
  doc.unitsIndex = 1;
  Item(Index("a")).SetUnitConstant(1, 2.0);
  Item(Index("b")).SetUnitConstant(1, 3.0);
  Item(Index("a")).overrideCells.Write()[kP].dValue = 10.0;
  Set("a", kSeriesAdjusted, kP, 99); // the map entry wins
  Set("b", kSeriesAdjusted, kP, 5);

  hierarchy.AggregateGroupAtPeriod(G(), kSeriesAdjusted, kP);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), 35.0);

  Item(Index("a")).SetUnitConstant(1, -9999.0);
  hierarchy.AggregateGroupAtPeriod(G(), kSeriesAdjusted, kP);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), -9999.0);
}

TEST_F(AggregationTest, DiscontinuedMemberIsLeftOutOnceDataAreRead) {
  Item(Index("b")).line.options.nDiscontAfter = 24294;
  Set("a", kSeriesStatistical, kP, 4);
  Set("b", kSeriesStatistical, kP, 6);

  doc.state = 1;
  hierarchy.AggregateGroupAtPeriod(G(), kSeriesStatistical, kP);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesStatistical, kP), 10.0);
  doc.state = 2;
  hierarchy.AggregateGroupAtPeriod(G(), kSeriesStatistical, kP);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesStatistical, kP), 4.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetAggregateValue(Index("b"), kSeriesStatistical, kP, 0), -9999.0);
}

TEST_F(AggregationTest, HistoryIsAggregatedEvenWithDeadItemsKept) {
  Item(G()).bHasInactiveDescendant = true;
  hierarchy.AggregateSeries(kSeriesHistory, false, false);
  // Both members hold 1, 2, 3, ... from 2020/1: the group holds twice that.
  EXPECT_DOUBLE_EQ(Get("G", kSeriesHistory, 24241), 2.0);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesHistory, 24294), 108.0);
}

TEST_F(AggregationTest, EffectiveUnitFactor) {
  Item(Index("a")).SetUnitConstant(1, 2.0);
  Item(Index("b")).SetUnitConstant(1, 3.0);
  Set("a", kSeriesAdjusted, kP, 10);
  Set("b", kSeriesAdjusted, kP, 10);

  for (const int i : {G(), Index("a"), Index("b")}) {
    EXPECT_DOUBLE_EQ(hierarchy.GetEffectiveUnitFactor(i, kP, 0).value, 1.0);
  }
  EXPECT_DOUBLE_EQ(hierarchy.GetEffectiveUnitFactor(Index("b"), kP, 1).value, 3.0);
  // (10 x 2 + 10 x 3) / (10 + 10)
  EXPECT_DOUBLE_EQ(hierarchy.GetEffectiveUnitFactor(G(), kP, 1).value, 2.5);
  // No adjusted forecast at the period: missing with both flags.
  const CellValue outside = hierarchy.GetEffectiveUnitFactor(G(), kP + kHorizon, 1);
  EXPECT_EQ(outside, (CellValue{-9999.0, true, true, ""}));
}

// Override mode: G holds an override of 40 while its members are frozen by their fences at
// 30 and 20. The members lock 50 > 40: G takes 50, conflict 1 for G, conflict 2 for b, which
// also holds an override.
TEST_F(AggregationTest, FrozenGroupConflictsInOverrideMode) {
  Options().UseTimeFence = 1;
  Options().TimeFence = 0;
  for (const auto& [name, frozen] : {std::pair{"a", 30.0}, std::pair{"b", 20.0}}) {
    CItem& item = Item(Index(name));
    item.line.options.bTimeFence = 1;
    item.line.options.nTimeFence = 1;
    item.timeFenceValues.Write()[kP] = frozen;
  }
  Set("G", kSeriesOverrides, kP, 40);
  Set("b", kSeriesOverrides, kP, 25);

  hierarchy.AggregateGroup(G(), {kP}, kSeriesAdjusted, true);

  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), 50.0);
  const auto& conflicts = hierarchy.GetConflicts();
  EXPECT_EQ(conflicts.size(), 2u);
  EXPECT_EQ(conflicts.at({G(), kP}), (CItemHierarchy::Conflict{1, -1}));
  EXPECT_EQ(conflicts.at({Index("b"), kP}), (CItemHierarchy::Conflict{2, G()}));
}

} // namespace
} // namespace vantrel::testing_support
