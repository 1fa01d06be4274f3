// Series aggregation: missing values, units, override-map values, discontinued members, the
// effective unit factor and the frozen-group conflicts of override mode. Values are worked
// by hand from the stored (base-unit) values and the unit factors set in each test.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

// A tree of thousands of members, its groups summed on threads: G holds two end items and
// twenty groups of 150, and the first of those holds a group T of ten more, so the groups sit
// at three depths. End item n holds n + 1000 k at horizon step k; every group gets the sum of
// its end items, through the aggregation pass and through the statistical reconciliation.
TEST_F(ReconcileTest, ThreadedSumsOfAWideTreeAreThoseOfItsEndItems) {
  Options().UseMultiThread = 1;
  std::vector<std::string> lines{"_GROUP=G", "e0", "e1"};
  // Group name -> the numbers of the end items below it.
  std::map<std::string, std::vector<int>> below{{"G", {0, 1}}};
  int next = 2;
  for (int g = 0; g < 20; ++g) {
    const std::string group = "S" + std::to_string(g);
    lines.push_back("_GROUP=" + group);
    for (int n = 0; n < 150; ++n, ++next) {
      lines.push_back("e" + std::to_string(next));
      below[group].push_back(next);
      below["G"].push_back(next);
    }
    if (g == 0) {
      lines.emplace_back("_GROUP=T");
      for (int n = 0; n < 10; ++n, ++next) {
        lines.push_back("e" + std::to_string(next));
        for (const char* holder : {"T", "S0", "G"}) below[holder].push_back(next);
      }
      lines.emplace_back("_END");
    }
    lines.emplace_back("_END");
  }
  lines.emplace_back("_END");
  std::vector<const char*> texts;
  for (const std::string& line : lines) texts.push_back(line.c_str());
  BuildWithForecasts(texts);
  const auto endValue = [](int n, int k) { return n + 1000.0 * k; };
  for (int i = 0; i < hierarchy.Count(); ++i) {
    CItem& item = Item(i);
    if (item.line.nKind != kLineItem) continue;
    const int n = std::stoi(item.line.szName.substr(1));
    for (int k = 0; k < kHorizon; ++k) {
      ASSERT_TRUE(item.SetSeriesValue(kSeriesAdjusted, kP + k, endValue(n, k), false));
      ASSERT_TRUE(item.SetSeriesValue(kSeriesOriginal, kP + k, endValue(n, k), false));
    }
  }
  const auto expectSums = [&](int series, const char* pass) {
    for (const auto& [group, members] : below) {
      for (int k = 0; k < kHorizon; ++k) {
        double sum = 0.0;
        for (const int n : members) sum += endValue(n, k);
        ASSERT_EQ(Get(group.c_str(), series, kP + k), sum) << pass << ": " << group << " at step " << k;
      }
    }
  };

  hierarchy.AggregateSeries(kSeriesAdjusted, false, true);
  expectSums(kSeriesAdjusted, "aggregation pass");
  hierarchy.ReconcileStatForecasts({});
  expectSums(kSeriesStatistical, "statistical reconciliation");
}

} // namespace
} // namespace vantrel::testing_support
