// Time fences over the hierarchy (fence lengths, frozen cells and values, applying frozen
// values) and the CALL totals of reconcile anchors. The project's first forecast period is
// 2024/7 (24295); items' history ends 2024/6 unless a test shortens it.

#include <gtest/gtest.h>

#include "app/core/series/variable.h"
#include "tests/app/core/hierarchy/reconcile_test_support.h"

namespace vantrel::testing_support {
namespace {

class TimeFenceTest : public ReconcileTest {
 protected:
  TimeFenceTest() {
    Options().UseTimeFence = 1;
    Options().TimeFence = 2;
  }
  void OwnFence(const char* name, int length) {
    Item(Index(name)).line.options.bTimeFence = 1;
    Item(Index(name)).line.options.nTimeFence = length;
  }
  int Fence(const char* name) { return hierarchy.GetTimeFence(Index(name)); }
};

TEST_F(TimeFenceTest, OffMeansNoFenceWhateverTheModifiers) {
  Options().UseTimeFence = 0;
  BuildWithForecasts({"_GROUP=G", "a", "_END"});
  OwnFence("a", 4);
  EXPECT_EQ(Fence("a"), 0);
  EXPECT_EQ(Fence("G"), 0);
  EXPECT_FALSE(hierarchy.IsInTimeFence(Index("a"), kP));
}

// Project fence 2 plus the frozen next period: 3 periods from the first forecast period.
TEST_F(TimeFenceTest, NextPeriodFrozenLengthensTheProjectFence) {
  Options().TimeFenceNextPeriodFrozen = 1;
  BuildWithForecasts({"a"});
  EXPECT_EQ(Fence("a"), 3);
  EXPECT_FALSE(hierarchy.IsInTimeFence(Index("a"), kP - 1));
  for (const int p : {kP, kP + 1, kP + 2}) EXPECT_TRUE(hierarchy.IsInTimeFence(Index("a"), p)) << p;
  EXPECT_FALSE(hierarchy.IsInTimeFence(Index("a"), kP + 3));
}

TEST_F(TimeFenceTest, OwnFenceThenNearestAncestorThenShortestDescendant) {
  BuildWithForecasts({"_GROUP=R", "_GROUP=G", "a", "b", "_END", "_GROUP=H", "c", "d", "_END", "_END"});
  OwnFence("G", 4);
  OwnFence("a", 1);
  OwnFence("c", 1);
  OwnFence("d", 5);
  EXPECT_EQ(Fence("a"), 1); // its own
  EXPECT_EQ(Fence("b"), 4); // G's, the nearest ancestor with one
  EXPECT_EQ(Fence("H"), 1); // lowered to its shortest descendant (project 2)
  EXPECT_EQ(Fence("R"), 1);
}

// History ending two periods early: the fence ends two periods earlier and never reaches
// back before the project's first forecast period.
TEST_F(TimeFenceTest, ShortHistoryEndsTheFenceEarlier) {
  Options().TimeFence = 3;
  BuildWithForecasts({"a"});
  Item(Index("a")).series[kSeriesHistory]->m_nCount = 52;
  EXPECT_EQ(hierarchy.GetTimeFenceEnd(Index("a")), kP);
  EXPECT_TRUE(hierarchy.IsInTimeFence(Index("a"), kP));
  EXPECT_FALSE(hierarchy.IsInTimeFence(Index("a"), kP - 1));
  EXPECT_FALSE(hierarchy.IsInTimeFence(Index("a"), kP + 1));
}

// A holdout of 2 moves the origin back from 2024/6 to 2024/4: the fence of 2 is then 2024/5
// and 2024/6, not two periods more.
TEST_F(TimeFenceTest, AHoldoutMovesTheFenceBackWithTheOrigin) {
  doc.holdout = 2;
  BuildWithForecasts({"a"});
  EXPECT_EQ(hierarchy.GetTimeFenceEnd(Index("a")), kP - 1);
  for (const int p : {kP - 3, kP}) EXPECT_FALSE(hierarchy.IsInTimeFence(Index("a"), p)) << p;
  for (const int p : {kP - 2, kP - 1}) EXPECT_TRUE(hierarchy.IsInTimeFence(Index("a"), p)) << p;
}

TEST_F(TimeFenceTest, FrozenCellsAndTheirValues) {
  doc.unitsIndex = 1;
  BuildWithForecasts({"_GROUP=G", "a", "b", "_END", "_GROUP=E", "x", "_END"});
  CItem& a = Item(Index("a"));
  a.SetUnitConstant(1, 2.0);
  a.timeFenceValues.Write()[kP] = 40.0;
  Item(Index("b")).SetUnitConstant(1, 3.0);
  Set("b", kSeriesStatistical, kP, 5);
  Set("a", kSeriesOverrides, kP + 5, 12);

  // a: its frozen value converted once; b without frozen values: its statistical forecast.
  EXPECT_DOUBLE_EQ(hierarchy.GetTimeFenceValue(Index("a"), kP), 80.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetTimeFenceValue(Index("b"), kP), 15.0);
  // G sums its members' frozen values only (b has none).
  EXPECT_DOUBLE_EQ(hierarchy.GetTimeFenceValue(Index("G"), kP), 80.0);
  EXPECT_TRUE(hierarchy.IsFrozen(Index("a"), kP, false));
  EXPECT_DOUBLE_EQ(hierarchy.GetFrozenValue(Index("a"), kP, false), 80.0);

  // Outside the fence only an override freezes, and only when overrides are asked for.
  EXPECT_FALSE(hierarchy.IsFrozen(Index("a"), kP + 5, false));
  EXPECT_TRUE(hierarchy.IsFrozen(Index("a"), kP + 5, true));
  EXPECT_DOUBLE_EQ(hierarchy.GetFrozenValue(Index("a"), kP + 5, true), 12.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetFrozenValue(Index("a"), kP + 5, false), 0.0);

  // A group whose members are all discontinued before the period: present, nothing added.
  Item(Index("x")).line.options.nDiscontAfter = 24294;
  EXPECT_DOUBLE_EQ(hierarchy.GetTimeFenceValue(Index("E"), kP), 0.0);
  // A missing unit factor leaves the frozen value missing.
  a.SetUnitConstant(1, -9999.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetTimeFenceValue(Index("a"), kP), -9999.0);
}

TEST_F(TimeFenceTest, GroupWithoutDescendantsHasNoFenceValue) {
  BuildWithForecasts({"_GROUP=G", "_END"});
  EXPECT_DOUBLE_EQ(hierarchy.GetTimeFenceValue(Index("G"), kP), -9999.0);
}

TEST_F(TimeFenceTest, ApplyFrozenValuesWritesTheFencedPeriods) {
  BuildWithForecasts({"a", "b"});
  Set("a", kSeriesAdjusted, kP, 1);
  EXPECT_EQ(hierarchy.ApplyFrozenValues(Index("a")), 0);
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP), 1.0);

  CItem& b = Item(Index("b"));
  b.timeFenceValues.Set({{kP, 7.0}, {kP + 1, 8.0}, {kP + 2, 9.0}}); // the third lies past the fence
  EXPECT_EQ(hierarchy.ApplyFrozenValues(Index("b")), 2);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP), 7.0);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP + 1), 8.0);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP + 2), 0.0);
}

TEST_F(TimeFenceTest, ClearItemTimeFencesRemovesTheModifier) {
  BuildWithForecasts({"_GROUP=G", "a \\TIMEFENCE=3", "b", "_END"});
  ASSERT_EQ(Item(Index("a")).line.options.bTimeFence, 1);
  ASSERT_NE(Item(Index("a")).line.szText.find("TIMEFENCE"), std::string::npos);
  OwnFence("G", 1);
  EXPECT_EQ(hierarchy.ClearItemTimeFences(), 2);
  EXPECT_EQ(Item(Index("a")).line.options.bTimeFence, 0);
  EXPECT_EQ(Item(Index("a")).line.szText.find("TIMEFENCE"), std::string::npos);
  EXPECT_EQ(doc.modifierMarks, 1);
  EXPECT_EQ(hierarchy.ClearItemTimeFences(), 0);
}

// --- CALL totals ---------------------------------------------------------------------------

struct CallCase {
  const char* name;
  std::vector<double> values; // CALL values of c1, c2, c3 (-9999: none)
  double expected;
  bool error;
};

class CallTotalTest : public ReconcileTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallTotalTest, FormsTheTotalFromTheChildren) {
  const CallCase& c = GetParam();
  doc.definitionNames = {"CALL"};
  BuildWithForecasts({"_GROUP=G", "c1", "c2", "c3", "_END"});
  for (int k = 0; k < 3; ++k) {
    Item(Index(("c" + std::to_string(k + 1)).c_str())).definitionValues = {
        c.values[static_cast<std::size_t>(k)]};
  }
  EXPECT_EQ(hierarchy.UpdateReconcileAnchors(), 4);
  const CellValue total = hierarchy.GetCallTotal(Index("G"));
  EXPECT_DOUBLE_EQ(total.value, c.expected);
  EXPECT_EQ(total.bError, c.error);
  EXPECT_FALSE(total.bNotAvailable);
}

INSTANTIATE_TEST_SUITE_P(Cases, CallTotalTest,
                         ::testing::Values(CallCase{"AllValid", {2, 3, 5}, 10, false},
                                           // The walk ends at c2; the sum reached so far stays.
                                           CallCase{"OneMissing", {2, -9999, 5}, 2, true},
                                           CallCase{"OneNegative", {2, 3, -1}, 5, true},
                                           CallCase{"AllZero", {0, 0, 0}, 0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReconcileTest, CallTotalSkipsChildrenDiscontinuedBeforeTheForecast) {
  doc.definitionNames = {"CALL"};
  BuildWithForecasts({"_GROUP=G", "a", "b", "_END"});
  Item(Index("a")).definitionValues = {4.0};
  Item(Index("b")).line.options.nDiscontAfter = 24290; // no CALL value, but gone before 24295
  hierarchy.UpdateReconcileAnchors();
  EXPECT_EQ(hierarchy.GetCallTotal(Index("G")), (CellValue{4.0, false, false, ""}));
  EXPECT_EQ(hierarchy.GetCallTotal(Index("a")), (CellValue{-9999.0, true, true, ""})) << "no children";
}

// A CALL group with a valid total splits by CALL values, so it is not derived from its
// members, and its members inherit the total; without a valid total it is a plain sum.
TEST_F(ReconcileTest, ValidCallTotalDecidesWhetherACallGroupIsDerived) {
  doc.definitionNames = {"CALL"};
  BuildWithForecasts({"_GROUP=G", "a", "b", "_END"});
  Item(Index("G")).line.bCall = 1;
  Item(Index("a")).definitionValues = {2.0};
  Item(Index("b")).definitionValues = {3.0};
  hierarchy.UpdateReconcileAnchors();
  EXPECT_FALSE(hierarchy.IsForecastDerived(Index("G")));
  EXPECT_TRUE(hierarchy.InheritsCallTotal(Index("a")));

  Item(Index("b")).definitionValues = {-9999.0};
  hierarchy.UpdateReconcileAnchors();
  EXPECT_TRUE(hierarchy.IsForecastDerived(Index("G")));
  EXPECT_FALSE(hierarchy.InheritsCallTotal(Index("a")));
}

TEST_F(ReconcileTest, AnchorsNameTheNearestFlaggedAncestors) {
  BuildWithForecasts({"_GROUP=R \\TOPDOWN", "_GROUP=G", "a", "_END", "_END"});
  Item(Index("G")).line.bIndexes = 1;
  hierarchy.UpdateReconcileAnchors();
  EXPECT_EQ(Item(Index("a")).nWeightSource, Index("R"));
  EXPECT_EQ(Item(Index("a")).nWeightAux, Index("G"));
  EXPECT_EQ(Item(Index("R")).nWeightSource, -1);
  // Without a "CALL" type every item's CALL value is missing with both flags.
  EXPECT_TRUE(Item(Index("a")).bWeightFlagA);
  EXPECT_TRUE(Item(Index("a")).bWeightFlagB);
}

} // namespace
} // namespace vantrel::testing_support
