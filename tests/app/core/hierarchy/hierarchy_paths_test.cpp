// Item paths, the path-to-item map with its NULL padding, merging of repeated group blocks
// and canonical paths in the input data's level order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/strings/string_table.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

using ::testing::ElementsAre;

// Builds small trees from text lines and checks the paths derived from them: lookup through the
// padded map, merging of repeated blocks, canonical order, ancestors by level, and the messages
// that name items by path. The map is a snapshot, so a test refreshes it after building and before
// any lookup. Expected indexes count _END lines too, since these occupy positions in the
// hierarchy. LineNames flattens a hierarchy to one name per line, writing _END for end lines, so
// that a merge can be checked as a plain list.
std::vector<std::string> LineNames(const CItemHierarchy& h) {
  std::vector<std::string> names;
  for (int i = 0; i < h.Count(); ++i) {
    const CItem& item = *h.GetItem(i);
    names.push_back(item.line.nKind == kLineEnd ? "_END" : item.line.szName);
  }
  return names;
}

TEST_F(HierarchyTest, PathMapKeysArePaddedWithNull) {
  Build({"_GROUP=A", "_GROUP=B", "X", "_END", "_END", "T"});
  hierarchy.RefreshPathItemMap();
  EXPECT_EQ(hierarchy.FindItemByPath({"A", "B", "X"}), IndexOf("X"));
  EXPECT_EQ(hierarchy.FindItemByPath({"A", "NULL", "NULL"}), IndexOf("A"));
  EXPECT_EQ(hierarchy.FindItemByPath({"A", "B", "NULL"}), IndexOf("B"));
  EXPECT_EQ(hierarchy.FindItemByPath({"T", "NULL", "NULL"}), IndexOf("T"));
  // The lookup does not pad its argument: the tree is three levels deep, so the bare one-key path
  // misses T.
  EXPECT_EQ(hierarchy.FindItemByPath({"T"}), -1);
  EXPECT_EQ(hierarchy.PathMap().size(), 4u); // _END lines make no key
  EXPECT_THAT(shell.log, ElementsAre("Start RefreshPathItemMap()", "Finish RefreshPathItemMap()"));
  // An item finds itself through the padded key of its level keys.
  EXPECT_EQ(hierarchy.FindIndexOfPath({"A", "B", "X"}), IndexOf("X"));
}

// A key that is the item's own path shares the item's list of keys; a padded key is a list of
// its own. Another path then given to the item leaves the key as it was.
TEST_F(HierarchyTest, PathMapKeysShareTheItemsPathWhereTheyAreTheSame) {
  Build({"_GROUP=A", "_GROUP=B", "X", "_END", "_END", "T"});
  // The items' own paths are rebuilt before the map, so that the map has lists of keys to share.
  hierarchy.RebuildItemPaths(false);
  hierarchy.RefreshPathItemMap();
  const int x = IndexOf("X");
  // Searches the map backwards, from item index to key. The static empty path gives the returned
  // reference something lasting to refer to when no key matches, as ADD_FAILURE does not end the
  // lambda.
  const auto keyOf = [this](int index) -> const SharedKeyPath& {
    for (const auto& [key, item] : hierarchy.PathMap())
      if (item == index) return key;
    ADD_FAILURE() << "no key for " << index;
    static const SharedKeyPath kNone;
    return kNone;
  };
  EXPECT_TRUE(keyOf(x).SharesKeysWith(Item(x).levelKeys));
  EXPECT_THAT(keyOf(x), ElementsAre("A", "B", "X"));
  // B lies one level above the deepest items, so its key needs a NULL that its own path lacks.
  EXPECT_FALSE(keyOf(IndexOf("B")).SharesKeysWith(Item(IndexOf("B")).levelKeys));
  EXPECT_THAT(keyOf(IndexOf("B")), ElementsAre("A", "B", "NULL"));

  // The map is not refreshed after this, so X is still found under its former path and not under
  // the new one.
  Item(x).levelKeys = std::vector<std::string>{"A", "B", "W"};
  EXPECT_EQ(hierarchy.FindItemByPath({"A", "B", "X"}), x);
  EXPECT_EQ(hierarchy.FindItemByPath({"A", "B", "W"}), -1);
}

TEST_F(HierarchyTest, PathMapLaterLineWinsAndStrayEndKeysFromTheTop) {
  hierarchy.AppendLine("_END");
  hierarchy.AppendLine("X");
  hierarchy.AppendLine("X");
  hierarchy.RefreshPathItemMap();
  EXPECT_EQ(hierarchy.FindItemByPath({"X"}), 2);
  EXPECT_EQ(hierarchy.PathMap().size(), 1u);
}

TEST_F(HierarchyTest, MergeJoinsOnlyAdjacentBlocksOfTheSameName) {
  Build({"_GROUP=R", "_GROUP=A", "X", "_END", "_GROUP=A", "Y", "_END", "_END"});
  // The result is false even though two A blocks are joined here and the tree shrinks from eight
  // lines to six.
  EXPECT_FALSE(hierarchy.MergeRepeatedGroups());
  EXPECT_THAT(LineNames(hierarchy), ElementsAre("R", "A", "X", "Y", "_END", "_END"));
  EXPECT_THAT(Item(IndexOf("A")).childIndexes, ElementsAre(2, 3)); // relinked

  CItemHierarchy apart(&doc, &shell);
  // Block B stands between the two A blocks, so all nine lines stay.
  for (const char* text : {"_GROUP=A", "X", "_END", "_GROUP=B", "Z", "_END", "_GROUP=A", "Y", "_END"}) {
    apart.AppendLine(text);
  }
  apart.MergeRepeatedGroups();
  EXPECT_EQ(apart.Count(), 9);
}

TEST_F(HierarchyTest, CanonicalPathsFollowTheInputLevelOrder) {
  Build({"_GROUP=REGION", "PRODUCT", "_END"});
  hierarchy.RebuildCanonicalPaths();
  EXPECT_THAT(Item(1).dataPath, ElementsAre("REGION", "PRODUCT"));
  doc.collaborationType = 1;
  // The order lists, for each position of the canonical path, the tree level to take: level 1
  // (PRODUCT) first, then level 0 (REGION). The item's levelKeys keep the tree's order.
  shell.order = {1, 0};
  hierarchy.RebuildCanonicalPaths();
  EXPECT_THAT(Item(1).dataPath, ElementsAre("PRODUCT", "REGION"));
  EXPECT_TRUE(Item(0).dataPath.empty()); // groups keep no canonical path
  EXPECT_THAT(Item(1).levelKeys, ElementsAre("REGION", "PRODUCT"));
}

TEST_F(HierarchyTest, GroupCountsAndAncestorsAtLevel) {
  Build({"_GROUP=A", "X", "Y", "_END", "_GROUP=B", "Z", "_END", "T"});
  EXPECT_EQ(hierarchy.CountGroupsAtLevel(0), 1);
  EXPECT_EQ(hierarchy.CountGroupsAtLevel(1), 3); // A, B and the top-level T
  EXPECT_EQ(hierarchy.CountGroupsAtLevel(2), 3); // T's path is too short
  // Level 0 is the outermost group here, whereas in CountGroupsAtLevel the top-level lines are
  // level 1. A level deeper than the item yields the item itself.
  EXPECT_EQ(hierarchy.GetAncestorAtLevel(IndexOf("Z"), 0), IndexOf("B"));
  EXPECT_EQ(hierarchy.GetAncestorAtLevel(IndexOf("Z"), 1), IndexOf("Z"));
  EXPECT_EQ(hierarchy.GetAncestorAtLevel(IndexOf("Z"), 4), IndexOf("Z"));
}

// Installs a language string table for the length of one test. The destructor takes it out again,
// since the table is set through a free function and would otherwise outlive the fixture.
class StringTableTest : public HierarchyTest {
 protected:
  StringTableTest() {
    platform::SetLanguageStringTable(std::make_shared<const platform::StringTable>(
        platform::StringTable{{kStrHelpersGroup, "_Helpers"},
                              {kStrPreviousPath, "Previous"},
                              {kStrNextPath, "Next"},
                              {kMsgPeriodsPerYearDiffer, "Periods per year of %s differ"},
                              {kMsgPeriodsPerCycleDiffer, "Periods per cycle of %s differ"}}));
  }
  ~StringTableTest() override { platform::SetLanguageStringTable(nullptr); }
};

TEST_F(StringTableTest, HelperRootPathIsPaddedToTheMainDepth) {
  ItemPath path;
  shell.databaseLevels = 3;
  EXPECT_THAT(hierarchy.GetHelperRootPath(path), ElementsAre("_Helpers", "NULL", "NULL"));
  // With no database levels the tree's own depth decides: one key while it is empty, two once A >
  // X is built.
  shell.databaseLevels = 0;
  EXPECT_THAT(hierarchy.GetHelperRootPath(path), ElementsAre("_Helpers"));
  Build({"_GROUP=A", "X", "_END"});
  EXPECT_THAT(hierarchy.GetHelperRootPath(path), ElementsAre("_Helpers", "NULL"));
}

TEST_F(StringTableTest, NearestPathsAreReportedOnlyInsideTheKeyRange) {
  Build({"_GROUP=A", "X", "Z", "_END"});
  hierarchy.RefreshPathItemMap();
  // The sorted keys are A > NULL, A > X and A > Z, so A > Y falls between items 1 and 2.
  hierarchy.ReportNearestPaths({"A", "Y"});
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[0], std::make_pair(std::string("   Previous: A > X"), 1));
  EXPECT_EQ(shell.messages[1], std::make_pair(std::string("   Next: A > Z"), 2));
  shell.messages.clear();
  // B > Q sorts after the last key, and then not even the preceding path is reported.
  hierarchy.ReportNearestPaths({"B", "Q"});
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(StringTableTest, PeriodicityChecksNameTheOddItem) {
  Build({"_GROUP=A", "X", "Y", "_END"});
  Item(IndexOf("Y")).nPpy = 4;
  // True means that a difference was found, not that the check passed.
  EXPECT_TRUE(hierarchy.CheckPeriodicity());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], std::make_pair(std::string("Periods per year of A > Y differ"), IndexOf("Y")));
  EXPECT_EQ(hierarchy.CountPeriodicities(), 2);

  // A project without periods per year takes the first end item's value as the standard.
  doc.periodsPerYear = 0;
  shell.messages.clear();
  EXPECT_TRUE(hierarchy.CheckPeriodicity());
  EXPECT_EQ(shell.messages.size(), 1u);
  // Periods per year agree again, leaving the periods per cycle as the one difference to report.
  Item(IndexOf("Y")).nPpy = 12;
  Item(IndexOf("Y")).nPpc = 4;
  shell.messages.clear();
  EXPECT_TRUE(hierarchy.CheckPeriodicity());
  EXPECT_EQ(shell.messages[0].first, "Periods per cycle of A > Y differ");
}

TEST_F(HierarchyTest, FlatProjectHasNoEndItemOffTheMaximumDepth) {
  Build({"X", "Y"});
  EXPECT_EQ(hierarchy.FindEndItemOffMaxDepth(), -1);
  CItemHierarchy uneven(&doc, &shell);
  for (const char* text : {"_GROUP=A", "X", "_END", "T"}) uneven.AppendLine(text);
  uneven.LinkGroupParents();
  uneven.RebuildChildLists();
  EXPECT_EQ(uneven.FindEndItemOffMaxDepth(), 3);
}

} // namespace
} // namespace vantrel::testing_support
