// The collection's tree: linking of the group brackets, child and descendant lists, walks,
// depths, path texts, inherited group flags, forecast-pending marks and structural removals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

using ::testing::ElementsAre;

// One script with the code LinkGroupParents must return and the nParent expected at each item
// index; -1 means the item is a root.
struct LinkCase {
  const char* name;
  std::vector<const char*> lines;
  int result;
  std::vector<int> parents;
};

class LinkGroupParentsTest : public HierarchyTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkGroupParentsTest, ResultAndParents) {
  const LinkCase& c = GetParam();
  // None of the scripts reaches index 99, so an expected -1 or group index can only have been
  // written by the linking pass.
  for (const char* text : c.lines) hierarchy.AppendLine(text).nParent = 99; // stale links
  EXPECT_EQ(hierarchy.LinkGroupParents(), c.result);
  for (std::size_t i = 0; i < c.parents.size(); ++i) {
    EXPECT_EQ(Item(static_cast<int>(i)).nParent, c.parents[i]) << "item " << i;
  }
}

// Nested numbers its items 0 to 6. The _END at 3 gets parent 1, the group it closes; Y at 4 then
// belongs to A at 0, and Z is a root. A group left open still links its members: X gets parent 0
// although the result is 2407.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LinkGroupParentsTest,
    ::testing::Values(
        LinkCase{"Empty", {}, 0, {}},
        LinkCase{
            "Nested", {"_GROUP=A", "_GROUP=B", "X", "_END", "Y", "_END", "Z"}, 0, {-1, 0, 1, 1, 0, 0, -1}},
        // The second _END closes nothing: the pass stops there and Y keeps its stale link.
        LinkCase{"EndWithoutGroup", {"_GROUP=A", "X", "_END", "_END", "Y"}, 2406, {-1, 0, 0, -1, 99}},
        LinkCase{"GroupNotClosed", {"_GROUP=A", "X"}, 2407, {-1, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// Indexes run A 0, B 1, X 2, Y 3, _END 4, Z 5, _END 6, W 7. The bracket lines take up indexes but
// appear in none of the lists, and roots are level 0.
TEST_F(HierarchyTest, ChildAndDescendantListsFollowTheBrackets) {
  Build({"_GROUP=A", "_GROUP=B", "X", "Y", "_END", "Z", "_END", "W"});
  EXPECT_THAT(Item(IndexOf("A")).childIndexes, ElementsAre(1, 5));
  EXPECT_THAT(Item(IndexOf("B")).childIndexes, ElementsAre(2, 3));
  EXPECT_THAT(hierarchy.GetDescendantIndexes(0), ElementsAre(1, 2, 3, 5));
  EXPECT_TRUE(hierarchy.GetDescendantIndexes(IndexOf("W")).empty());
  std::vector<int> siblings;
  hierarchy.GetSiblingIndexes(IndexOf("W"), siblings, true);
  EXPECT_THAT(siblings, ElementsAre(0, 7));
  hierarchy.GetSiblingIndexes(IndexOf("X"), siblings, false);
  EXPECT_THAT(siblings, ElementsAre(2, 3));
  EXPECT_EQ(hierarchy.GetMaxDepth(), 2);
  EXPECT_EQ(hierarchy.GetDepth(IndexOf("X")), 2);
  EXPECT_EQ(hierarchy.GetLevel(IndexOf("Z")), 1);
}

TEST_F(HierarchyTest, EmptyGroupIsExcludedUnlessAlreadyExcluded) {
  hierarchy.AppendLine("_GROUP=E");
  hierarchy.AppendLine("_END");
  // Must be set before linking and the child lists, during which E gets its exclusion and K keeps
  // the 5. Build would run those steps before the value could be set.
  hierarchy.AppendLine("_GROUP=K").nExclusion = 5;
  hierarchy.AppendLine("_END");
  ASSERT_EQ(hierarchy.LinkGroupParents(), 0);
  hierarchy.RebuildChildLists();
  EXPECT_EQ(Item(0).nExclusion, kExclusionEmptyGroup);
  EXPECT_EQ(Item(2).nExclusion, 5);
  EXPECT_TRUE(hierarchy.GetDescendantIndexes(0).empty());
  // No forecastable item: the maximum depth stays uncomputed.
  EXPECT_EQ(hierarchy.GetMaxDepth(), -1);
}

TEST_F(HierarchyTest, WalksStopAtInactiveItems) {
  Build({"_GROUP=R \\TOPDOWN", "_GROUP=G", "X", "_END", "Y", "_END"});
  // An item without a line inside R ends the descendant walk of R.
  CItem& inactiveItem = Item(IndexOf("Y"));
  inactiveItem.bDefined = false;
  std::vector<int> below;
  hierarchy.CollectDescendants(0, below, false);
  // The empty third name is the _END of G, since this walk visits bracket lines too. Y still has
  // its name, so it would show as "Y" had the walk gone on.
  EXPECT_THAT(Names(below), ElementsAre("G", "X", ""));
  EXPECT_TRUE(hierarchy.InheritsTopDown(IndexOf("X")));
  // With G inactive the upward walk from X stops at G: R's TOPDOWN no longer reaches X.
  Item(IndexOf("G")).bDefined = false;
  EXPECT_FALSE(hierarchy.InheritsTopDown(IndexOf("X")));
  EXPECT_FALSE(hierarchy.IsDescendantOf(IndexOf("X"), 0));
}

TEST_F(HierarchyTest, GetItemNeverCreatesOnlyGetOrCreateItemAppends) {
  Build({"A", "B"});
  EXPECT_EQ(hierarchy.GetItem(-1), nullptr);
  EXPECT_EQ(hierarchy.GetItem(2), nullptr);
  EXPECT_EQ(hierarchy.Count(), 2);
  CItem& first = hierarchy.GetOrCreateItem(-1);
  EXPECT_EQ(hierarchy.Count(), 3);
  EXPECT_EQ(&first, hierarchy.GetItem(2));
  // Index 8 is asked for, yet the count grows by one: an index out of range appends a single item
  // and does not fill the gap.
  hierarchy.GetOrCreateItem(hierarchy.Count() + 5);
  EXPECT_EQ(hierarchy.Count(), 4);
  EXPECT_EQ(&hierarchy.GetOrCreateItem(0), hierarchy.GetItem(0));
}

TEST_F(HierarchyTest, PathTextsAndLevelNames) {
  Build({"_GROUP=A", "_GROUP=B", "X", "_END", "_END", "T"});
  const int x = IndexOf("X");
  // The second argument is the number of ancestors put before the name. Both -1 and a number above
  // the item's depth, such as 7 for X at depth 2, give the whole path.
  EXPECT_EQ(hierarchy.GetItemPathText(x, 0), "X");
  EXPECT_EQ(hierarchy.GetItemPathText(x, 1), "B > X");
  EXPECT_EQ(hierarchy.GetItemPathText(x, -1), "A > B > X");
  EXPECT_EQ(hierarchy.GetItemPathText(x, 7), "A > B > X");
  std::vector<std::string> names;
  // The deepest level is 2, so there are three columns; those below the root item T are padded
  // with the text NULL.
  EXPECT_EQ(hierarchy.GetLevelNames(IndexOf("T"), names), 3);
  EXPECT_THAT(names, ElementsAre("T", "NULL", "NULL"));
  EXPECT_EQ(JoinStrings({}, " > "), "");
}

// TOPDOWN turns the direction round: X is derived from G, and G is not derived. Outside it, H is
// derived from its member Y.
TEST_F(HierarchyTest, TopDownGroupMembersInheritAndGroupIsNotDerived) {
  Build({"_GROUP=R", "_GROUP=G \\TOPDOWN", "X", "_END", "_GROUP=H", "Y", "_END", "_END"});
  EXPECT_TRUE(hierarchy.InheritsTopDown(IndexOf("X")));
  EXPECT_FALSE(hierarchy.InheritsTopDown(IndexOf("Y")));
  EXPECT_FALSE(hierarchy.IsForecastDerived(IndexOf("G")));
  EXPECT_TRUE(hierarchy.IsForecastDerived(IndexOf("X")));
  EXPECT_TRUE(hierarchy.IsForecastDerived(IndexOf("H"))); // a plain group is the sum of its members
  EXPECT_FALSE(hierarchy.IsForecastDerived(IndexOf("Y")));
  EXPECT_EQ(hierarchy.FindTopDownAncestor(IndexOf("X")), IndexOf("G"));
  EXPECT_FALSE(hierarchy.InheritsTopDown(-1));
}

TEST_F(HierarchyTest, ForecastPendingMarksReachTheirRelatives) {
  Build({"_GROUP=A", "_GROUP=B", "X", "Y", "_END", "_END", "Z"});
  hierarchy.SetAllForecastsPending(false);
  EXPECT_FALSE(hierarchy.AnyForecastPending());
  // The result counts the two members, though B itself is marked as well. The walk up from X below
  // likewise returns 2 for its ancestors and marks X too.
  EXPECT_EQ(hierarchy.MarkDescendantsForecastPending(IndexOf("B")), 2);
  EXPECT_TRUE(Item(IndexOf("B")).bForecastPending && Item(IndexOf("Y")).bNeedsReconcile);
  EXPECT_FALSE(Item(IndexOf("A")).bForecastPending);
  hierarchy.SetAllForecastsPending(false);
  EXPECT_EQ(hierarchy.MarkAncestorsForecastPending(IndexOf("X")), 2);
  EXPECT_TRUE(Item(IndexOf("A")).bForecastPending && Item(IndexOf("X")).bForecastPending);
  EXPECT_FALSE(Item(IndexOf("Y")).bForecastPending);
  EXPECT_EQ(Item(IndexOf("X")).GetFitLength(), 0);
  // A bracket line has an empty name, so IndexOf("_END") gives -1. That and 99 match no item and
  // are skipped, which leaves Z alone in the count.
  EXPECT_EQ(hierarchy.MarkItemSetForecastPending({IndexOf("Z"), IndexOf("_END"), 99}), 1);
  EXPECT_EQ(hierarchy.SetAllForecastsPending(true), 5);
  EXPECT_TRUE(hierarchy.AnyForecastPending());
}

TEST_F(HierarchyTest, IndexCollectionsInScriptOrder) {
  Build({"_GROUP=A", "_GROUP=B", "X", "_END", "_GROUP=C", "Y", "_END", "_END", "Z"});
  std::vector<int> out;
  hierarchy.CollectItemsUpToLevel(IndexOf("B"), out);
  // Order is by level first and by script within a level: Z is the last line but comes before B
  // because it is a root.
  EXPECT_THAT(Names(out), ElementsAre("A", "Z", "B", "C"));
  out.clear();
  hierarchy.CollectItemsAtSameLevel(IndexOf("X"), out, false);
  EXPECT_THAT(Names(out), ElementsAre("X", "Y"));
  // out still holds X and Y here. The call replaces them; if it appended, the names would be X, Y,
  // X, Y.
  hierarchy.CollectDescendantsAtLevel(0, 2, out);
  EXPECT_THAT(Names(out), ElementsAre("X", "Y"));
  std::set<int> lineage;
  hierarchy.CollectLineage(IndexOf("B"), lineage, true);
  EXPECT_THAT(lineage, ElementsAre(0, 1, 2));
}

// A becomes empty only once B has gone, so a single pass would leave it behind. The 2 counts
// groups; their _END lines go with them, and one line of five remains.
TEST_F(HierarchyTest, RemoveEmptyGroupsRepeatsUntilNothingGoes) {
  Build({"_GROUP=A", "_GROUP=B", "_END", "_END", "X"});
  EXPECT_EQ(hierarchy.RemoveEmptyGroups(), 2);
  ASSERT_EQ(hierarchy.Count(), 1);
  EXPECT_EQ(Item(0).line.szName, "X");
}

TEST_F(HierarchyTest, RemoveAllHandsItemsBackWhenNotDestroying) {
  Build({"_GROUP=A", "X", "_END"});
  hierarchy.RefreshPathItemMap();
  auto released = hierarchy.RemoveAll(false);
  EXPECT_EQ(released.size(), 3u);
  EXPECT_EQ(hierarchy.Count(), 0);
  EXPECT_TRUE(hierarchy.PathMap().empty());
  EXPECT_EQ(hierarchy.GetMaxDepth(), -1);
  EXPECT_TRUE(hierarchy.RemoveAll(true).empty());
}

TEST_F(HierarchyTest, BelowTopDownLevelForTheForecastDriver) {
  Build({"_GROUP=R", "_GROUP=G \\TOPDOWN", "X", "_END", "_GROUP=H \\CALL", "Y", "_END", "Z", "_END"});
  const ItemHierarchyQueries& queries = hierarchy;
  EXPECT_TRUE(queries.IsBelowTopDownLevel(IndexOf("X")));
  EXPECT_FALSE(queries.IsBelowTopDownLevel(IndexOf("G")));
  EXPECT_TRUE(queries.IsBelowTopDownLevel(IndexOf("H"))); // CALL without a value
  EXPECT_FALSE(queries.IsBelowTopDownLevel(IndexOf("Z")));
  EXPECT_FALSE(queries.IsBelowTopDownLevel(-1));
  EXPECT_TRUE(queries.InheritsTopDown(IndexOf("X")));
  // The query interface uses other names for the same answers: GetLaunchPeriod must match the
  // collection's GetForecastStartPeriod, and GetFitStartPeriod its GetStartPeriod.
  EXPECT_EQ(queries.GetLaunchPeriod(IndexOf("X")), hierarchy.GetForecastStartPeriod(IndexOf("X")));
  EXPECT_EQ(queries.GetFitStartPeriod(IndexOf("Z")), hierarchy.GetStartPeriod(IndexOf("Z")));
}

} // namespace
} // namespace vantrel::testing_support
