// Statistical reconciliation and the disaggregation it shares with override reconciliation.
// Expected values are worked by hand: a written child gets its locked amount plus
// weight / (sum of weights) x (group value - the children's locked amount).

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/app/core/hierarchy/reconcile_test_support.h"

namespace vantrel::testing_support {
namespace {

struct SplitCase {
  const char* name;
  bool negatives;
  double group, a, b;          // engine forecasts (series 2)
  double expectedA, expectedB; // reconciled statistical forecasts (series 3)
};

class TopDownSplitTest : public ReconcileTest, public ::testing::WithParamInterface<SplitCase> {};

// G = 100 is split over a and b by their engine forecasts, then G (no TOPDOWN ancestor) is
// aggregated again from the handed-down values.
TEST_P(TopDownSplitTest, SplitsTheGroupForecastByEngineForecasts) {
  const SplitCase& c = GetParam();
  Options().NegativeForecasts = c.negatives ? 1 : 0;
  BuildWithForecasts({"_GROUP=G \\TOPDOWN", "a", "b", "_END"});
  SetHorizon("G", kSeriesOriginal, c.group);
  SetHorizon("a", kSeriesOriginal, c.a);
  SetHorizon("b", kSeriesOriginal, c.b);

  hierarchy.ReconcileStatForecasts({});

  for (const int p : {kP, kP + 11}) {
    EXPECT_DOUBLE_EQ(Get("a", kSeriesStatistical, p), c.expectedA) << p;
    EXPECT_DOUBLE_EQ(Get("b", kSeriesStatistical, p), c.expectedB) << p;
    EXPECT_DOUBLE_EQ(Get("G", kSeriesStatistical, p), c.group) << p;
    EXPECT_DOUBLE_EQ(Get("a", kSeriesOriginal, p), c.a) << "the engine forecast stays";
  }
  EXPECT_FALSE(Item(Index("a")).bNeedsReconcile);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopDownSplitTest,
    ::testing::Values(SplitCase{"ThreeToOne", false, 100, 30, 10, 75, 25}, // 30/40 x 100, 10/40 x 100
                      SplitCase{"ZeroWeightsSplitEqually", false, 100, 0, 0, 50, 50},
                      SplitCase{"NegativeCountsAsZero", false, 100, -10, 10, 0, 100},
                      // NegativeForecasts on: weights 30 and -10 sum to 20: 30/20 x 100, -10/20 x 100.
                      SplitCase{"NegativeAllowed", true, 100, 30, -10, 150, -50}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReconcileTest, CallGroupSplitsByCallValues) {
  doc.definitionNames = {"CALL"};
  BuildWithForecasts({"_GROUP=G", "a", "b", "_END"});
  Item(Index("G")).line.bCall = 1;
  Item(Index("a")).definitionValues = {3.0};
  Item(Index("b")).definitionValues = {1.0};
  SetHorizon("G", kSeriesOriginal, 100);
  SetHorizon("a", kSeriesOriginal, 10); // engine forecasts would give 50/50
  SetHorizon("b", kSeriesOriginal, 10);

  hierarchy.ReconcileStatForecasts({});

  EXPECT_DOUBLE_EQ(Get("a", kSeriesStatistical, kP), 75.0); // 3 / (3 + 1) x 100
  EXPECT_DOUBLE_EQ(Get("b", kSeriesStatistical, kP), 25.0);
}

// Decision: a time-fenced child keeps its frozen value and takes no share; the whole
// remainder goes to the free children so the TOPDOWN group still equals its forecast.
// A frozen at 40 (engine 30), B engine 10, G 100: A shows 40, B gets 100 - 40 = 60.
TEST_F(ReconcileTest, TimeFencedChildKeepsItsValueAndTheRestTakeTheRemainder) {
  Options().UseTimeFence = 1;
  Options().TimeFence = 0;
  BuildWithForecasts({"_GROUP=G \\TOPDOWN", "A", "B", "_END"});
  CItem& a = Item(Index("A"));
  a.line.options.bTimeFence = 1;
  a.line.options.nTimeFence = 1; // fenced at kP only
  a.timeFenceValues.Write()[kP] = 40.0;
  SetHorizon("G", kSeriesOriginal, 100);
  SetHorizon("A", kSeriesOriginal, 30);
  SetHorizon("B", kSeriesOriginal, 10);

  hierarchy.ReconcileStatForecasts({});

  EXPECT_DOUBLE_EQ(Get("A", kSeriesStatistical, kP), 40.0);
  EXPECT_DOUBLE_EQ(Get("B", kSeriesStatistical, kP), 60.0);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesStatistical, kP), 100.0);
  // Outside the fence the plain 3:1 split holds.
  EXPECT_DOUBLE_EQ(Get("A", kSeriesStatistical, kP + 1), 75.0);
  EXPECT_DOUBLE_EQ(Get("B", kSeriesStatistical, kP + 1), 25.0);
}

// Override mode, same values: A frozen by its fence gets no weight, B's share is 1 and B gets
// 100 - 40 = 60; the group's value is returned.
TEST_F(ReconcileTest, OverrideModeGivesTheRemainderToTheUnfrozenChild) {
  Options().UseTimeFence = 1;
  Options().TimeFence = 0;
  BuildWithForecasts({"_GROUP=G \\TOPDOWN", "A", "B", "_END"});
  CItem& a = Item(Index("A"));
  a.line.options.bTimeFence = 1;
  a.line.options.nTimeFence = 1;
  a.timeFenceValues.Write()[kP] = 40.0;
  Set("G", kSeriesAdjusted, kP, 100);
  Set("A", kSeriesStatistical, kP, 30);
  Set("B", kSeriesStatistical, kP, 10);
  Set("A", kSeriesAdjusted, kP, 40);

  const double value = hierarchy.DisaggregateGroupAtPeriod(Index("G"), Item(Index("G")).childIndexes,
                                                           kSeriesStatistical, kSeriesAdjusted, true, kP);

  EXPECT_DOUBLE_EQ(value, 100.0);
  EXPECT_DOUBLE_EQ(Get("B", kSeriesAdjusted, kP), 60.0);
  EXPECT_DOUBLE_EQ(Get("A", kSeriesAdjusted, kP), 40.0);
}

// c is discontinued after 2024/6: share 0, its value left alone, and it does not count for
// the equal split; the group aggregates without it.
TEST_F(ReconcileTest, DiscontinuedChildGetsNoShare) {
  BuildWithForecasts({"_GROUP=G \\TOPDOWN", "a", "b", "c", "_END"});
  Item(Index("c")).line.options.nDiscontAfter = 24294;
  SetHorizon("G", kSeriesOriginal, 100);
  SetHorizon("c", kSeriesOriginal, 50);
  Set("a", kSeriesOriginal, kP, 30);
  Set("b", kSeriesOriginal, kP, 10);

  hierarchy.ReconcileStatForecasts({});

  EXPECT_DOUBLE_EQ(Get("a", kSeriesStatistical, kP), 75.0);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesStatistical, kP), 25.0);
  EXPECT_DOUBLE_EQ(Get("c", kSeriesStatistical, kP), 50.0) << "left alone";
  EXPECT_DOUBLE_EQ(Get("G", kSeriesStatistical, kP), 100.0);
  // At kP + 1 a and b have no weight: the equal split is between the two live children.
  EXPECT_DOUBLE_EQ(Get("a", kSeriesStatistical, kP + 1), 50.0);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesStatistical, kP + 1), 50.0);
}

// R (TOPDOWN) over H and z; H over x and y. H is split again but, lying below a TOPDOWN
// group, is not re-aggregated; R is.
TEST_F(ReconcileTest, GroupBelowTopDownIsSplitNotReaggregated) {
  BuildWithForecasts({"_GROUP=R \\TOPDOWN", "_GROUP=H", "x", "y", "_END", "z", "_END"});
  SetHorizon("R", kSeriesOriginal, 100);
  SetHorizon("H", kSeriesOriginal, 60);
  SetHorizon("z", kSeriesOriginal, 40);
  SetHorizon("x", kSeriesOriginal, 1);
  SetHorizon("y", kSeriesOriginal, 3);

  hierarchy.ReconcileStatForecasts({});

  EXPECT_DOUBLE_EQ(Get("H", kSeriesStatistical, kP), 60.0);
  EXPECT_DOUBLE_EQ(Get("z", kSeriesStatistical, kP), 40.0);
  EXPECT_DOUBLE_EQ(Get("x", kSeriesStatistical, kP), 15.0); // 1/4 x 60
  EXPECT_DOUBLE_EQ(Get("y", kSeriesStatistical, kP), 45.0);
  EXPECT_DOUBLE_EQ(Get("R", kSeriesStatistical, kP), 100.0);

  // Aggregation in statistical mode leaves H alone; with force it is summed.
  Set("H", kSeriesStatistical, kP, 7);
  hierarchy.AggregateSeries(kSeriesStatistical, false, false);
  EXPECT_DOUBLE_EQ(Get("H", kSeriesStatistical, kP), 7.0);
  hierarchy.AggregateSeries(kSeriesStatistical, false, true);
  EXPECT_DOUBLE_EQ(Get("H", kSeriesStatistical, kP), 60.0);
}

TEST_F(ReconcileTest, BottomUpSkipsGroupsWithDeadItemsUnlessTheyAreSkipped) {
  for (const bool skipDead : {false, true}) {
    SCOPED_TRACE(skipDead);
    hierarchy.RemoveAll(true);
    Options().SkipDeadSKUs = skipDead ? 1 : 0;
    BuildWithForecasts({"_GROUP=G", "a", "b", "_END"});
    Item(Index("G")).bHasInactiveDescendant = true;
    // A group kept with dead items is limited to its fit window: use its last fitted period.
    const int p = kP - 1;
    Set("G", kSeriesOriginal, p, 999);
    Set("a", kSeriesOriginal, p, 1);
    Set("b", kSeriesOriginal, p, 2);

    hierarchy.ReconcileStatForecasts({});

    EXPECT_DOUBLE_EQ(Get("G", kSeriesStatistical, p), skipDead ? 3.0 : 999.0);
  }
}

// Property: after top-down reconciliation every group equals the sum of its members at every
// forecast period, whatever the engine forecasts and with fenced items among the members.
TEST_F(ReconcileTest, EveryGroupEqualsTheSumOfItsMembersAfterTopDown) {
  Options().UseTimeFence = 1;
  Options().TimeFence = 0;
  BuildWithForecasts({"_GROUP=R \\TOPDOWN", "_GROUP=A", "a1", "a2", "a3", "_END", "_GROUP=B", "b1", "b2",
                      "_END", "_GROUP=C", "_GROUP=D", "d1", "d2", "_END", "c1", "_END", "_END"});
  unsigned state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) % 1000) / 10.0;
  };
  for (int i = 0; i < hierarchy.Count(); ++i) {
    CItem& item = Item(i);
    if (item.line.nKind != kLineItem && item.line.nKind != kLineGroup) continue;
    for (int p = kP; p < kP + kHorizon; ++p) item.SetSeriesValue(kSeriesOriginal, p, next(), false);
  }
  for (const char* fenced : {"a2", "d1"}) {
    CItem& item = Item(Index(fenced));
    item.line.options.bTimeFence = 1;
    item.line.options.nTimeFence = 3;
    for (int p = kP; p < kP + 3; ++p) item.timeFenceValues.Write()[p] = next();
  }

  hierarchy.ReconcileStatForecasts({});

  for (int g = 0; g < hierarchy.Count(); ++g) {
    const CItem& group = Item(g);
    if (group.line.nKind != kLineGroup) continue;
    for (int p = kP; p < kP + kHorizon; ++p) {
      double sum = 0.0;
      for (const int c : group.childIndexes) sum += Item(c).GetSeriesValue(kSeriesStatistical, p, false);
      EXPECT_NEAR(group.GetSeriesValue(kSeriesStatistical, p, false), sum, 1e-9)
          << group.line.szName << " " << p;
    }
  }
  EXPECT_NEAR(Get("R", kSeriesStatistical, kP), Get("R", kSeriesOriginal, kP), 1e-9)
      << "the root keeps its forecast";
}

// A fenced item without frozen values gets them for exactly T periods from the first forecast
// period; they are kept in base units and converted once when read (units 1, factor 2).
TEST_F(ReconcileTest, SeedsFrozenValuesInBaseUnits) {
  Options().UseTimeFence = 1;
  Options().TimeFence = 2;
  doc.unitsIndex = 1;
  BuildWithForecasts({"_GROUP=G", "a", "b", "_END"});
  Item(Index("a")).SetUnitConstant(1, 2.0);
  Item(Index("b")).SetUnitConstant(1, 2.0);
  Item(Index("b")).timeFenceValues.Write()[kP] = 7.0; // already has frozen values: kept
  SetHorizon("a", kSeriesOriginal, 10);

  hierarchy.ReconcileStatForecasts({});

  const PeriodMap expected{{kP, 10.0}, {kP + 1, 10.0}};
  EXPECT_EQ(Item(Index("a")).timeFenceValues.Read(), expected);
  EXPECT_EQ(Item(Index("b")).timeFenceValues.Read(), (PeriodMap{{kP, 7.0}}));
  EXPECT_DOUBLE_EQ(hierarchy.GetTimeFenceValue(Index("a"), kP), 20.0); // 10 base x 2, once
}

// G and its members are all inside G's fence: nothing can take the 100. a is frozen at 20, b
// has no frozen value and keeps its statistical forecast 10, so the children lock 30 while
// G's own fence value (the members' frozen values) is 20: conflict 3, and G keeps 30.
TEST_F(ReconcileTest, UnsplittableFrozenGroupRecordsConflicts) {
  Options().UseTimeFence = 1;
  Options().TimeFence = 0;
  BuildWithForecasts({"_GROUP=G \\TOPDOWN", "a", "b", "_END"});
  CItem& g = Item(Index("G"));
  g.line.options.bTimeFence = 1;
  g.line.options.nTimeFence = 1;
  Item(Index("a")).timeFenceValues.Write()[kP] = 20.0;
  Set("G", kSeriesStatistical, kP, 100);
  Set("b", kSeriesStatistical, kP, 10);
  Set("a", kSeriesOriginal, kP, 5);
  Set("b", kSeriesOriginal, kP, 5);

  const double value = hierarchy.DisaggregateGroupAtPeriod(Index("G"), g.childIndexes, kSeriesOriginal,
                                                           kSeriesStatistical, false, kP);

  EXPECT_DOUBLE_EQ(value, 30.0);
  const auto& conflicts = hierarchy.GetConflicts();
  ASSERT_EQ(conflicts.size(), 1u);
  EXPECT_EQ(conflicts.at({Index("G"), kP}), (CItemHierarchy::Conflict{3, -1}));
  ASSERT_FALSE(shell.log.empty());
  EXPECT_EQ(shell.log.back(), "Conflict detected for item 0 G on P24295 type is 3");
}

// A copy of thousands of items, shared out among threads, writes every chosen item's target
// at the chosen periods where its source has a value and nothing else: the other periods and
// the items left out keep their values, and an item whose two series end up equal keeps one
// array for both.
TEST_F(ReconcileTest, ACopyOfManyItemsOnThreadsWritesEachItemAtItsPeriodsAlone) {
  Options().UseMultiThread = 1;
  constexpr int kItems = 3000;
  std::vector<std::string> names{"_GROUP=G"};
  for (int n = 0; n < kItems; ++n) names.push_back("i" + std::to_string(n));
  names.emplace_back("_END");
  std::vector<const char*> lines;
  for (const std::string& name : names) lines.push_back(name.c_str());
  BuildWithForecasts(lines);
  // Item n (index n + 1) holds 1000 n + k in its statistical forecast and -k in its baseline
  // at horizon step k; the 2,000 items whose number 3 does not divide are the ones copied.
  std::set<int> chosen;
  for (int n = 0; n < kItems; ++n) {
    CItem& item = Item(n + 1);
    for (int k = 0; k < kHorizon; ++k) {
      ASSERT_TRUE(item.SetSeriesValue(kSeriesStatistical, kP + k, 1000.0 * n + k, false));
      ASSERT_TRUE(item.SetSeriesValue(kSeriesBaseline, kP + k, -k, false));
    }
    if (n % 3 != 0) chosen.insert(n + 1);
  }
  const std::set<int> someSteps{kP, kP + 5};
  hierarchy.CopySeriesForItems(chosen, someSteps, kSeriesStatistical, kSeriesBaseline);
  for (int n = 0; n < kItems; ++n) {
    const CItem& item = Item(n + 1);
    for (int k = 0; k < kHorizon; ++k) {
      const bool copied = n % 3 != 0 && someSteps.contains(kP + k);
      ASSERT_EQ(item.GetSeriesValue(kSeriesBaseline, kP + k, false), copied ? 1000.0 * n + k : -k)
          << "item " << n << " step " << k;
    }
  }

  std::set<int> every;
  for (int p = kP - 54; p < kP + kHorizon; ++p) every.insert(p);
  hierarchy.CopySeriesForItems(chosen, every, kSeriesStatistical, kSeriesBaseline);
  for (int n = 1; n < kItems; n += 3) {
    const CItem& item = Item(n + 1);
    const CVariable& baseline = *item.series[kSeriesBaseline];
    const CVariable& statistical = *item.series[kSeriesStatistical];
    ASSERT_EQ(baseline.GetData(), statistical.GetData())
        << "item " << n << " keeps one array for its two equal series";
    ASSERT_EQ(item.GetSeriesValue(kSeriesBaseline, kP + 7, false), 1000.0 * n + 7);
  }
  EXPECT_EQ(Item(1).GetSeriesValue(kSeriesBaseline, kP + 7, false), -7.0) << "item 0 was left out";
}

} // namespace
} // namespace vantrel::testing_support
