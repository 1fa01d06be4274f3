// Reconcile marks and scopes (TOPDOWN subtree reach), the override-reconcile mark queries,
// outlier queries of groups, and bulk maintenance.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

using ::testing::ElementsAre;

//   R > G > H > X,  G > W,  R > Y
class ReconcileMarksTest : public HierarchyTest {
 protected:
  void SetUp() override {
    // Line indexes run R 0, G 1, H 2, X 3, _END 4, W 5, _END 6, Y 7, _END 8. The expected name
    // lists below follow this order.
    Build({"_GROUP=R", "_GROUP=G", "_GROUP=H", "X", "_END", "W", "_END", "Y", "_END"});
  }

  std::vector<std::string> Dirty() {
    std::vector<int> marked;
    // Walks every line, _END lines included, so a mark set on the wrong line would show up.
    for (int i = 0; i < hierarchy.Count(); ++i) {
      if (Item(i).bNeedsReconcile) marked.push_back(i);
    }
    return Names(marked);
  }
  std::vector<std::string> SetNames(const std::set<int>& set) {
    return Names(std::vector<int>(set.begin(), set.end()));
  }
};

TEST_F(ReconcileMarksTest, TopDownGroupSpreadsToItsWholeSubtree) {
  // Marking upwards from X meets G, whose flag pulls in everything below it, W included. R has no
  // flag, so Y stays unmarked.
  Item(IndexOf("G")).line.bTopDown = 1;
  hierarchy.MarkAncestorsDirty(IndexOf("X"));
  EXPECT_THAT(Dirty(), ElementsAre("R", "G", "H", "X", "W"));
  // Marks add up from call to call, so they are cleared before the next call is judged.
  hierarchy.ClearReconcileMarks();
  hierarchy.MarkItemDirty(IndexOf("X"));
  EXPECT_THAT(Dirty(), ElementsAre("R", "G", "H", "X", "W"));
}

TEST_F(ReconcileMarksTest, WithoutGroupFlagsOnlyAncestorsAreMarked) {
  hierarchy.MarkAncestorsDirty(IndexOf("X"));
  EXPECT_THAT(Dirty(), ElementsAre("R", "G", "H"));
  // Adds nothing new: an end item without flagged groups above it does not mark itself.
  hierarchy.MarkItemDirty(IndexOf("X"));
  EXPECT_THAT(Dirty(), ElementsAre("R", "G", "H"));
  hierarchy.ClearReconcileMarks();
  hierarchy.MarkItemDirty(IndexOf("G")); // without flags: only its ancestor
  EXPECT_THAT(Dirty(), ElementsAre("R"));
  Item(IndexOf("G")).line.bCall = 1; // a CALL group also reaches its own subtree
  hierarchy.MarkItemDirty(IndexOf("G"));
  // H, X and W come from G's subtree and R from its ancestors. G itself is not marked, nor was it
  // by the call without flags.
  EXPECT_THAT(Dirty(), ElementsAre("R", "H", "X", "W"));
}

TEST_F(ReconcileMarksTest, ItemSetsMarkOnlyForecastableItemsListsMarkAll) {
  Item(IndexOf("W")).nExclusion = 3;
  // The _END line that closes H.
  const int end = 4;
  // The exclusion keeps W out and the _END line is no item to forecast, so only Y is marked.
  hierarchy.MarkItemsDirty({IndexOf("W"), end, IndexOf("Y")});
  EXPECT_THAT(Dirty(), ElementsAre("Y"));
  // The list form makes no such choice and marks exactly what it is given.
  hierarchy.MarkListedItemsDirty({IndexOf("W"), end});
  EXPECT_TRUE(Item(IndexOf("W")).bNeedsReconcile && Item(end).bNeedsReconcile);
}

TEST_F(ReconcileMarksTest, ScopeByGroupFlagsStopsAtTheTopmostFlaggedGroup) {
  // Both G and R are flagged. The scope is taken from R, the topmost, and so spans the whole tree.
  Item(IndexOf("G")).line.bIndexes = 1;
  Item(IndexOf("R")).line.bTopDown = 1;
  std::set<int> scope{IndexOf("Y")};
  hierarchy.CollectReconcileScopeByGroupFlags(IndexOf("X"), scope, false);
  EXPECT_THAT(SetNames(scope), ElementsAre("R", "G", "H", "X", "W", "Y"));

  Item(IndexOf("R")).line.bTopDown = 0;
  Item(IndexOf("G")).line.bIndexes = 0;
  scope.clear();
  // With true as the last argument the subtree of H joins its ancestors, which brings in X. With
  // false, below, only H and its ancestors are taken.
  hierarchy.CollectReconcileScopeByGroupFlags(IndexOf("H"), scope, true);
  EXPECT_THAT(SetNames(scope), ElementsAre("R", "G", "H", "X"));
  scope.clear();
  hierarchy.CollectReconcileScopeByGroupFlags(IndexOf("H"), scope, false);
  EXPECT_THAT(SetNames(scope), ElementsAre("R", "G", "H"));
}

TEST_F(ReconcileMarksTest, ScopeByOverridesStopsAtTheFirstGroupWithOverrides) {
  // G is the first group above X with overrides, so its whole subtree is in scope, W included. R
  // joins as an ancestor, while its other child Y stays out.
  Item(IndexOf("G")).bHasOverrides = true;
  std::set<int> scope;
  hierarchy.CollectReconcileScopeByOverrides(IndexOf("X"), scope);
  EXPECT_THAT(SetNames(scope), ElementsAre("R", "G", "H", "X", "W"));
}

TEST_F(ReconcileMarksTest, OverrideReconcileMarkQueries) {
  EXPECT_FALSE(hierarchy.AnyItemMarked());
  // This field is the mark that the queries below read.
  Item(IndexOf("X")).bForecastVisited = true;
  EXPECT_FALSE(hierarchy.HasMarkedAncestor(IndexOf("X"))); // its own mark does not count
  EXPECT_TRUE(hierarchy.HasMarkedDescendant(IndexOf("R")));
  EXPECT_FALSE(hierarchy.HasMarkedDescendant(IndexOf("Y")));
  Item(IndexOf("G")).bForecastVisited = true;
  EXPECT_TRUE(hierarchy.HasMarkedAncestor(IndexOf("X"))); // the grandparent
  // An index of -1 has no ancestors and is answered with false, even though marks exist.
  EXPECT_FALSE(hierarchy.HasMarkedAncestor(-1));
  EXPECT_TRUE(hierarchy.AnyItemMarked());
}

// G > A, B with the project default DETECT and B switched OFF on its line.
class OutlierTest : public HierarchyTest {
 protected:
  // Periods count months as year x 12 + month: 2020 x 12 + 10 = 24250 is October 2020.
  static constexpr int kP = 24250;

  void SetUp() override {
    doc.options.Outliers.Logic = 1;
    Build({"_GROUP=G", "A", "B", "_END"});
    CItem& b = Item(IndexOf("B"));
    // bOutlier makes the line's own setting count; the Logic of 0 then overrides the project's 1
    // for B.
    b.line.options.bOutlier = 1;
    b.line.options.Outliers.Logic = 0;
  }
};

TEST_F(OutlierTest, GroupsAnswerThroughTheirMembers) {
  EXPECT_FALSE(hierarchy.UsesOutlierDetection(IndexOf("B")));
  EXPECT_TRUE(hierarchy.UsesOutlierDetection(IndexOf("A")));
  // One member with detection is enough for the group; A has it through the project default.
  EXPECT_TRUE(hierarchy.UsesOutlierDetection(IndexOf("G")));
  // An index of -1 asks about the hierarchy as a whole.
  EXPECT_TRUE(hierarchy.UsesOutlierDetection(-1));
  // Logic 1 only detects. Correction needs Logic 2, which A gets below.
  EXPECT_FALSE(hierarchy.UsesOutlierCorrection(IndexOf("G")));
  EXPECT_TRUE(hierarchy.HasOutlierLogic());

  CItem& a = Item(IndexOf("A"));
  a.line.options.bOutlier = 1;
  a.line.options.Outliers.Logic = 2;
  // The map holds the corrected value by period; an entry also marks that period as an outlier.
  a.outlierValues.Write()[kP] = 100.0;
  EXPECT_TRUE(hierarchy.UsesOutlierCorrection(IndexOf("G")));
  EXPECT_TRUE(hierarchy.HasOutlierAt(IndexOf("G"), kP));
  EXPECT_FALSE(hierarchy.HasOutlierAt(IndexOf("G"), kP + 1));
  // Nothing lies at the deepest level until the maximum depth is computed.
  EXPECT_EQ(hierarchy.CountOutliers(IndexOf("G")), 0);
  EXPECT_FALSE(hierarchy.IsOutlierCorrectedAt(IndexOf("G"), kP));
  // Called for its side effect: it stores the maximum depth that the next queries compare against.
  hierarchy.GetMaxDepth();
  EXPECT_EQ(hierarchy.CountOutliers(IndexOf("G")), 1);
  EXPECT_TRUE(hierarchy.IsOutlierCorrectedAt(IndexOf("G"), kP));
  EXPECT_TRUE(hierarchy.IsOutlierFlaggedAt(IndexOf("G"), kP));
  EXPECT_FALSE(hierarchy.IsOutlierFlaggedAt(IndexOf("B"), kP));
}

TEST_F(OutlierTest, GroupCorrectedHistorySkipsMissingMemberValues) {
  hierarchy.GetMaxDepth();
  Item(IndexOf("A")).outlierValues.Write()[kP] = 100.0;
  // Period index 9 (2020/10): A's history is 10; B's is made missing.
  Item(IndexOf("B")).series[0]->GetData()[kP - 24241] = kMissingValue;
  // The stored correction 100 takes the place of the history value 10.
  EXPECT_DOUBLE_EQ(hierarchy.GetCorrectedHistoryValue(IndexOf("A"), kP), 100.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetCorrectedHistoryValue(IndexOf("G"), kP), 100.0); // 100 + nothing
  // Without outliers: the members' histories 2 + 2 at 2020/2, plus A's mapped history 0.5.
  Item(IndexOf("A")).mappedHistory.Write()[24242] = 0.5;
  EXPECT_DOUBLE_EQ(hierarchy.GetCorrectedHistoryValue(IndexOf("G"), 24242), 4.5);
  EXPECT_DOUBLE_EQ(hierarchy.GetCorrectedHistoryValue(4, 24242), 0.0); // the _END line
}

TEST_F(OutlierTest, GroupHistoryStatisticsUseTheMembersCorrections) {
  hierarchy.GetMaxDepth();
  doc.realHierarchy = &hierarchy;
  CItem& a = Item(IndexOf("A"));
  a.line.options.bOutlier = 1;
  a.line.options.Outliers.Logic = 2;
  a.outlierValues.Write()[kP] = 100.0;
  CItem& g = Item(IndexOf("G"));
  // Impossible values are put in the group's own statistics, so an answer read from them instead
  // of worked out from the members would fail.
  g.stat.ymean = -1.0;
  g.stat.ysdev = -1.0;
  // G's history 1 .. 54 with 2020/10 (10) replaced by A's correction 100 plus B's 10:
  // mean (1485 + 100) / 54; sum of squares 53955 - 100 + 12100, so the sample variance is
  // (65955 - 1585^2 / 54) / 53.
  EXPECT_NEAR(g.GetHistoryMean(IndexOf("G")), 1585.0 / 54.0, 1e-12);
  EXPECT_NEAR(g.GetHistoryStdDev(IndexOf("G")), 19.148040352373624, 1e-9);
  // A member answers with its own fit statistics.
  a.stat.ymean = 3.0;
  // A's outlier would change a computed mean, so the exact 3 shows that the stored value is
  // returned.
  EXPECT_EQ(a.GetHistoryMean(IndexOf("A")), 3.0);
}

TEST_F(HierarchyTest, BulkMaintenanceAndCounts) {
  Build({"_GROUP=G", "A", "B", "_END", "T"});
  Item(IndexOf("A")).bHasOverrides = true;
  Item(IndexOf("A")).nDbItemId = 7;
  Item(IndexOf("G")).nDbItemId = 8;
  Item(IndexOf("A")).strDescription = "sku";
  Item(IndexOf("B")).strDescription = "sku";
  EXPECT_EQ(hierarchy.CountItemsWithOverrides(), 1);
  // A, B and T; the group and the _END line do not count.
  EXPECT_EQ(hierarchy.CountActiveEndItems(), 3);
  EXPECT_FALSE(hierarchy.HasIndexesGroup());
  std::map<int, std::map<std::string, int>> counts;
  hierarchy.CountDescriptionsByDepth(counts);
  EXPECT_EQ(counts[1]["sku"], 2);
  EXPECT_EQ(counts[0][""], 2); // G and T
  // The result counts the items gone through (G, A, B and T), not the overrides found, of which
  // there was one.
  EXPECT_EQ(hierarchy.ClearAllOverrides(), 4);
  EXPECT_EQ(hierarchy.CountItemsWithOverrides(), 0);
  // With true the end items keep their ids and only groups lose them; with false, below, all are
  // set to 0.
  hierarchy.ClearDatabaseIds(true);
  EXPECT_EQ(Item(IndexOf("A")).nDbItemId, 7);
  EXPECT_EQ(Item(IndexOf("G")).nDbItemId, 0);
  hierarchy.ClearDatabaseIds(false);
  EXPECT_EQ(Item(IndexOf("A")).nDbItemId, 0);
  // A and B share a description but not a name, and only names are compared.
  EXPECT_FALSE(hierarchy.HasDuplicateRowNames());
  Item(IndexOf("A")).line.nKind = 2;
  Item(IndexOf("B")).line.nKind = 9;
  Item(IndexOf("B")).line.szName = "A";
  // The two rows are of different kinds, yet the shared name "A" counts as a duplicate.
  EXPECT_TRUE(hierarchy.HasDuplicateRowNames());
}

TEST_F(HierarchyTest, GroupOverrideIsLockedWhenAllMembersAre) {
  Build({"_GROUP=G", "A", "B", "_END"});
  OverrideRecord locked;
  locked.bLock = true;
  Item(IndexOf("A")).overrideRecords[24300] = locked;
  // B has no record at this period, so one locked member is not enough to lock the group.
  EXPECT_FALSE(hierarchy.IsOverrideLockedAt(IndexOf("G"), 24300));
  Item(IndexOf("B")).overrideRecords[24300] = locked;
  EXPECT_TRUE(hierarchy.IsOverrideLockedAt(IndexOf("G"), 24300));
  // Locks hold per period: A is locked at 24300 only.
  EXPECT_FALSE(hierarchy.IsOverrideLockedAt(IndexOf("A"), 24301));
}

} // namespace
} // namespace vantrel::testing_support
