// The helper-series collection, child-project helpers and the mapped-history roll-up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/series/variable.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

using ::testing::ElementsAre;

InputItemRecord HelperRecord(double value) {
  InputItemRecord record;
  record.nYear = 2020;
  record.nPeriod = 1;
  record.nPpy = 12;
  record.nPpc = 12;
  record.nKind = 2;
  record.values = {{Period(2020, 1), value}, {Period(2020, 2), value + 1}};
  return record;
}

class HelperSeriesTest : public HierarchyTest {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < hierarchy.Count(); ++i) names.push_back(hierarchy.GetItem(i)->line.szName);
    return names;
  }
};

TEST_F(HelperSeriesTest, AddingKeepsTheRootShape) {
  EXPECT_EQ(hierarchy.AddHelperItem(HelperRecord(1), "P", true), 1);
  EXPECT_THAT(Names(), ElementsAre("_HELPERS", "P", ""));
  EXPECT_EQ(Item(0).strDescription, "Contains the available helper variables (1)");
  ItemPath root;
  EXPECT_EQ(hierarchy.FindItemByPath(hierarchy.GetHelperRootPath(root)), 0);
  EXPECT_EQ(hierarchy.AddHelperItem(HelperRecord(2), "Q", true), 2);
  EXPECT_EQ(hierarchy.AddHelperItem(HelperRecord(3), "R", true), 3);
  EXPECT_THAT(Names(), ElementsAre("_HELPERS", "P", "Q", "R", ""));
  EXPECT_EQ(Item(4).nParent, 0);
  EXPECT_THAT(Item(0).childIndexes, ElementsAre(1, 2, 3));
  // A helper of a known name takes the new data and no line is added.
  EXPECT_EQ(hierarchy.AddHelperItem(HelperRecord(7), "Q", true), -1);
  EXPECT_EQ(hierarchy.Count(), 5);
  EXPECT_EQ(Item(2).series[kSeriesHistory]->GetData()[0], 7.0);
  EXPECT_FALSE(hierarchy.HasIndex(-1));
  EXPECT_FALSE(hierarchy.HasIndex(5));
  EXPECT_TRUE(hierarchy.HasIndex(4));
}

TEST_F(HelperSeriesTest, ReplaceHelperDataRefreshesByName) {
  hierarchy.AddHelperItem(HelperRecord(1), "P", true);
  CItem* replaced = hierarchy.ReplaceHelperData(HelperRecord(5), "p");
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->series[kSeriesHistory]->GetData()[1], 6.0);
  EXPECT_EQ(hierarchy.ReplaceHelperData(HelperRecord(5), "nobody"), nullptr);
}

TEST_F(HelperSeriesTest, DeletingTheOnlyHelperRemovesTheRootBlock) {
  hierarchy.AddHelperItem(HelperRecord(1), "P", true);
  hierarchy.AddHelperItem(HelperRecord(2), "Q", true);
  Item(1).nDbItemId = 11;
  std::vector<int> ids;
  EXPECT_EQ(hierarchy.DeleteHelper(1, ids), 1);
  EXPECT_THAT(ids, ElementsAre(11));
  hierarchy.LinkGroupParents();
  hierarchy.RebuildChildLists();
  Item(0).nDbItemId = 10;
  Item(1).nDbItemId = 12;
  Item(2).nDbItemId = 13;
  EXPECT_EQ(hierarchy.DeleteHelper(1, ids), 3);
  EXPECT_THAT(ids, ElementsAre(13, 12, 10)) << "last line first";
  EXPECT_EQ(hierarchy.Count(), 0);
}

TEST_F(HelperSeriesTest, DeletionRootIsTheHighestGroupLeftEmpty) {
  Build({"_GROUP=A", "_GROUP=B", "X", "_END", "_END", "_GROUP=C", "Y", "Z", "_END"});
  EXPECT_EQ(hierarchy.GetDeletionRoot(IndexOf("X")), IndexOf("A"));
  EXPECT_EQ(hierarchy.GetDeletionRoot(IndexOf("Y")), IndexOf("C"));
  std::vector<int> ids;
  EXPECT_EQ(hierarchy.DeleteHelper(IndexOf("X"), ids), 5);
  EXPECT_THAT(Names(), ElementsAre("C", "Y", "Z", ""));
}

TEST_F(HelperSeriesTest, InsertedCopyOfAForecastItemMustBeForecastAgain) {
  doc.state = 3;
  Build({"X"}, 24);
  Item(0).nFitLength = 24;
  Item(0).bForecastPending = false;
  Item(0).nDbItemId = 5;
  hierarchy.InsertItemCopy(Item(0), 0, "COPY");
  ASSERT_EQ(hierarchy.Count(), 2);
  EXPECT_EQ(Item(0).line.szName, "COPY");
  EXPECT_TRUE(Item(0).bForecastPending);
  EXPECT_TRUE(Item(0).bNeedsReconcile);
  EXPECT_EQ(Item(0).nDbItemId, 0);
  EXPECT_EQ(Item(1).line.szName, "X");
}

struct BracketCase {
  const char* name;
  std::vector<std::vector<std::string>> paths;
  bool result;
  std::vector<std::pair<int, std::vector<std::string>>> records; // (tag, path)
};

TEST(BracketedPaths, OpenAndCloseGroupsAroundItems) {
  const BracketCase cases[] = {
      {"Example",
       {{"A", "B", "x"}, {"A", "C", "y"}},
       true,
       {{1, {"A"}},
        {1, {"A", "B"}},
        {0, {"x"}},
        {2, {"B"}},
        {1, {"A", "C"}},
        {0, {"y"}},
        {2, {"C"}},
        {2, {"A"}}}},
      {"OneItem", {{"A", "x"}}, true, {{1, {"A"}}, {0, {"x"}}, {2, {"A"}}}},
      {"SameGroup", {{"A", "x"}, {"A", "y"}}, true, {{1, {"A"}}, {0, {"x"}}, {0, {"y"}}, {2, {"A"}}}},
      {"Empty", {}, true, {}},
      {"EmptyPath", {{}, {"A", "x"}}, false, {}},
  };
  for (const BracketCase& c : cases) {
    std::map<std::vector<std::string>, const CItem*> map;
    for (const auto& path : c.paths) map[path] = nullptr;
    std::vector<BracketRecord> out;
    EXPECT_EQ(BuildBracketedPaths(map, out), c.result) << c.name;
    std::vector<std::pair<int, std::vector<std::string>>> got;
    for (const BracketRecord& record : out) got.emplace_back(record.tag, record.path);
    EXPECT_EQ(got, c.records) << c.name;
  }
}

TEST_F(HierarchyTest, CorrectPeriodicityCountsItemsThatLackedACalendar) {
  Build({"X", "Y"});
  for (const int i : {0, 1}) {
    Item(i).line.nPpy = 12;
    Item(i).line.nPpc = 12;
  }
  Item(1).nPpc = 0;
  Item(1).line.nPpc = 0;
  EXPECT_EQ(hierarchy.CorrectPeriodicity(4, 4), 1);
  EXPECT_EQ(Item(0).nPpy, 4) << "overwritten all the same";
  EXPECT_EQ(Item(0).line.nPpc, 12) << "a line's cycle is only filled in when missing";
  EXPECT_EQ(Item(1).line.nPpc, 4);
  EXPECT_EQ(hierarchy.CorrectPeriodicity(4, 4), 0);
}

TEST_F(HierarchyTest, EndItemAndDescendantPaths) {
  Build({"_GROUP=A", "X", "Y", "_END", "_GROUP=B", "Z", "_END"});
  hierarchy.RefreshPathItemMap();
  std::vector<ItemPath> out;
  // Before the maximum depth is known a group contributes nothing.
  hierarchy.ResetMaxDepth();
  const ItemPath groupA = {"A", "NULL"};
  hierarchy.CollectEndItemPaths({groupA, {"B", "Z"}}, out);
  ASSERT_EQ(out.size(), 1U);
  EXPECT_EQ(out[0], Item(5).GetLevelKeys());
  hierarchy.GetMaxDepth();
  hierarchy.CollectEndItemPaths({groupA, {"A", "X"}}, out);
  EXPECT_EQ(out.size(), 2U) << "X once although named twice";
  std::set<ItemPath> below;
  hierarchy.CollectDescendantPathsOf(groupA, below);
  EXPECT_EQ(below.size(), 2U);
  hierarchy.CollectDescendantPaths(-1, below);
  EXPECT_TRUE(below.empty());
}

TEST_F(HierarchyTest, OverrideEntriesOfItems) {
  Build({"X", "Y", "Z"});
  auto& cache = hierarchy.OverrideRowCache();
  const auto at = [](int period) {
    OverrideRecord row;
    row.nPeriod = period;
    return row;
  };
  cache[0] = {at(24290), at(24291)};
  cache[2] = {at(24295)};
  std::vector<int> with = {99};
  EXPECT_EQ(hierarchy.CountOverrideEntries({0, 1, 2}, &with, nullptr), 3);
  EXPECT_THAT(with, ElementsAre(99, 0, 2));
  const std::set<int> none = {24300};
  with.clear();
  EXPECT_EQ(hierarchy.CountOverrideEntries({0, 1, 2}, &with, &none), 0);
  EXPECT_TRUE(with.empty());
  const std::set<int> one = {24291};
  EXPECT_EQ(hierarchy.CountOverrideEntries({0, 2}, nullptr, &one), 1);
  hierarchy.RemoveAll(true);
  EXPECT_TRUE(hierarchy.OverrideRowCache().empty());
}

TEST_F(HierarchyTest, MachineLearningBelowAnItem) {
  Build({"_GROUP=A", "X", "_END"});
  EXPECT_FALSE(hierarchy.UsesMachineLearning(0, true)) << "off in the project";
  doc.options.ExpTryMachLearn = 1;
  EXPECT_TRUE(hierarchy.UsesMachineLearning(0, true));
  EXPECT_FALSE(hierarchy.UsesMachineLearning(0, false));
}

class MappedHistoryTest : public HierarchyTest {
 protected:
  void SetUp() override {
    Build({"_GROUP=R", "_GROUP=G", "A", "B", "_END", "_END"});
    Item(2).mappedHistory.Set({{24290, 5.0}, {24291, 7.0}});
    Item(3).mappedHistory.Set({{24291, 3.0}});
    for (int i = 0; i < hierarchy.Count(); ++i) Item(i).bForecastPending = false;
  }
};

TEST_F(MappedHistoryTest, RollUpReachesTheTop) {
  EXPECT_EQ(hierarchy.RollUpMappedHistory(false), 3); // A, B into G, then G into R
  const PeriodMap expected = {{24290, 5.0}, {24291, 10.0}};
  EXPECT_EQ(Item(1).mappedHistory.Read(), expected);
  EXPECT_EQ(Item(0).mappedHistory.Read(), expected);
  EXPECT_FALSE(Item(1).bForecastPending) << "no marks without mark";
  EXPECT_EQ(hierarchy.CountItemsWithMappedHistory(true), 2);
  EXPECT_EQ(hierarchy.CountItemsWithMappedHistory(false), 4);
}

TEST_F(MappedHistoryTest, RollUpWithMarkMarksTheReceivers) {
  hierarchy.RollUpMappedHistory(true);
  EXPECT_TRUE(Item(1).bForecastPending);
  EXPECT_TRUE(Item(1).bNeedsReconcile);
  EXPECT_TRUE(Item(0).bForecastPending);
  EXPECT_FALSE(Item(2).bForecastPending);
}

TEST_F(MappedHistoryTest, OldMappedHistoryIsNotRolledUp) {
  Item(2).mappedHistory.Set({{Period(2019, 12), 5.0}}); // before the project's first period
  Item(3).mappedHistory.Reset();
  EXPECT_EQ(hierarchy.RollUpMappedHistory(true), 0);
  EXPECT_FALSE(Item(1).bForecastPending);
}

TEST_F(MappedHistoryTest, ClearGroupsOnlyLeavesEndItems) {
  hierarchy.RollUpMappedHistory(false);
  EXPECT_EQ(hierarchy.ClearMappedHistory(true), 2);
  EXPECT_TRUE(Item(1).mappedHistory.Read().empty());
  EXPECT_FALSE(Item(2).mappedHistory.Read().empty());
  EXPECT_EQ(hierarchy.ClearMappedHistory(false), 2);
}

} // namespace
} // namespace vantrel::testing_support
