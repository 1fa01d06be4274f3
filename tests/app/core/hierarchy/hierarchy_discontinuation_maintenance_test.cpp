// Discontinuation maintenance: modifiers saved and cleared, overrides deleted beyond an item's
// life, stale has-overrides flags and the zero-demand count. F = 24294 (2024/6), horizon 12.

#include <gtest/gtest.h>

#include "app/core/hierarchy/hierarchy_override_store.h"
#include "tests/app/core/hierarchy/row_services_test_support.h"

namespace vantrel::testing_support {
namespace {

class StatusStore : public OverrideStatusStore {
 public:
  bool UpdateOverridesStatus(int from, int to) override {
    updates.emplace_back(from, to);
    return true;
  }
  void DeleteOverridesWithStatus(int status) override { deletedStatuses.push_back(status); }

  std::vector<std::pair<int, int>> updates;
  std::vector<int> deletedStatuses;
};

class DiscontinuationMaintenanceTest : public RowServicesTest {
 protected:
  void SetUp() override {
    BuildWithForecasts({"_GROUP=G", "A", "B", "_END"});
    hierarchy.SetOverrideStores(nullptr, &store);
  }
  optionsex& Modifiers(const char* name) { return Item(Index(name)).line.options; }
  void Override(const char* name, int period) {
    Set(name, kSeriesOverrides, period, 5);
    Item(Index(name)).bHasOverrides = true;
  }

  StatusStore store;
};

TEST_F(DiscontinuationMaintenanceTest, ClearDiscontinuationsClearsAndExportsOnlyWhatChanged) {
  EXPECT_EQ(hierarchy.ClearDiscontinuations(), 0);
  EXPECT_TRUE(shell.exported.empty());

  Modifiers("A").nDiscontAfter = 24302;
  Modifiers("G").bDiscont = 1;
  EXPECT_EQ(hierarchy.ClearDiscontinuations(), 2);
  EXPECT_EQ(Modifiers("A").nDiscontAfter, -1);
  EXPECT_EQ(Modifiers("G").bDiscont, 0);
  EXPECT_FALSE(hierarchy.IsDiscontinued(Index("A"), false));
  ASSERT_EQ(shell.exported.size(), 1U);
  EXPECT_EQ(shell.exported[0], (std::vector<int>{Index("G"), Index("A")}));
}

TEST_F(DiscontinuationMaintenanceTest, InheritedAndOwnDiscontinuations) {
  Modifiers("G").nDiscontAfter = 24302; // DISCONTAFT(2025,2)
  std::map<ItemPath, CItemHierarchy::InheritedDiscontinuation> inherited;
  hierarchy.CollectInheritedDiscontinuations(inherited);
  ASSERT_EQ(inherited.size(), 2U);
  for (const char* name : {"A", "B"})
    EXPECT_EQ(inherited.at(Item(Index(name)).dataPath),
              (CItemHierarchy::InheritedDiscontinuation{false, 24302}));

  Modifiers("B").bDiscont = 1;
  hierarchy.CollectInheritedDiscontinuations(inherited);
  EXPECT_EQ(inherited.at(Item(Index("B")).dataPath), (CItemHierarchy::InheritedDiscontinuation{true, -1}));

  // A is discontinued through its group only: it carries nothing of its own.
  const std::map<ItemPath, int> own = hierarchy.CollectDiscontinuations();
  EXPECT_EQ(own, (std::map<ItemPath, int>{{Item(Index("G")).GetLevelKeys(), 24302},
                                          {Item(Index("B")).GetLevelKeys(), -1}}));
}

// L = F = 24294: a period up to L sets DISCONT as well, a later one DISCONTAFT alone; G's own
// DISCONT, not named again, is cleared and written too.
TEST_F(DiscontinuationMaintenanceTest, ApplyDiscontinuationsReplacesEveryOwnDiscontinuation) {
  hierarchy.RefreshPathItemMap();
  std::map<int, ItemPath> paths;
  for (const auto& [path, index] : hierarchy.PathMap()) paths[index] = path;
  Modifiers("G").bDiscont = 1;

  const std::map<ItemPath, int> map{
      {paths.at(Index("A")), 24294}, {paths.at(Index("B")), 24300}, {ItemPath{"NOWHERE"}, -1}};
  EXPECT_EQ(hierarchy.ApplyDiscontinuations(map), 2);

  EXPECT_EQ(Modifiers("G").bDiscont, 0);
  EXPECT_EQ(Modifiers("A").bDiscont, 1);
  EXPECT_EQ(Modifiers("A").nDiscontAfter, 24294);
  EXPECT_EQ(Modifiers("B").bDiscont, 0);
  EXPECT_EQ(Modifiers("B").nDiscontAfter, 24300);
  EXPECT_EQ(hierarchy.GetDiscontinuePeriod(Index("B"), false), 24300);
  ASSERT_EQ(shell.exported.size(), 1U);
  EXPECT_EQ(shell.exported[0], (std::vector<int>{Index("G"), Index("A"), Index("B")}));

  shell.exported.clear();
  EXPECT_EQ(hierarchy.ApplyDiscontinuations({}), 0);
  EXPECT_EQ(Modifiers("A").nDiscontAfter, -1) << "an empty map clears everything";
  EXPECT_EQ(shell.exported.size(), 1U);
}

// Discontinued after 24297: the override at 24298 goes; after 24296, the one at 24296 stays
// (the discontinue period is live) and 24298 goes.
TEST_F(DiscontinuationMaintenanceTest, OverridesBeyondTheDiscontinuePeriodAreDeleted) {
  for (const int stop : {24297, 24296}) {
    database.deleted.clear();
    shell.messages.clear();
    Modifiers("A").nDiscontAfter = stop;
    Override("A", 24296);
    Override("A", 24298);
    Override("B", 24298);

    EXPECT_EQ(hierarchy.DeleteOverridesOfDiscontinuedItems(), 1) << stop;
    EXPECT_EQ(database.deleted, (std::vector<std::pair<int, int>>{{Index("A"), 24298}})) << stop;
    ASSERT_EQ(shell.messages.size(), 1U);
    EXPECT_EQ(shell.messages[0].second, Index("A"));
    EXPECT_EQ(shell.messages[0].first.rfind("Warning - deleting override(s) for discontinued item A on ", 0),
              0U);
  }
  EXPECT_EQ(store.updates, (std::vector<std::pair<int, int>>{{4, 5}, {4, 5}}));
  EXPECT_EQ(store.deletedStatuses, (std::vector<int>{3, 3}));
}

TEST_F(DiscontinuationMaintenanceTest, StaleOverrideFlagsAreCleared) {
  Override("A", kP);                     // live (before its group stops): kept
  Item(Index("B")).bHasOverrides = true; // no override left in the horizon
  Item(Index("G")).bHasOverrides = true;
  Override("G", 24298);
  Modifiers("G").nDiscontAfter = 24296; // its only override lies beyond its life

  EXPECT_EQ(hierarchy.ClearStaleOverrideFlags(), 2);
  EXPECT_TRUE(Item(Index("A")).bHasOverrides);
  EXPECT_FALSE(Item(Index("B")).bHasOverrides);
  EXPECT_FALSE(Item(Index("G")).bHasOverrides);
}

// N = 3 tests 24291 .. 24294 (history indexes 50 .. 53); overrides count from 24292 to 24306.
TEST_F(DiscontinuationMaintenanceTest, ZeroDemandCount) {
  for (int p = 24291; p <= 24294; ++p) Set("A", kSeriesHistory, p, 0);
  Set("B", kSeriesHistory, 24290, 0); // outside the window: B still has demand
  Override("A", kP);
  Override("A", kP + 2);
  int items = -1;
  int overrides = -1;
  hierarchy.CountZeroDemandItems(3, items, overrides);
  EXPECT_EQ(items, 1);
  EXPECT_EQ(overrides, 2);

  Set("B", kSeriesHistory, 24290, 7);
  hierarchy.CountZeroDemandItems(-1, items, overrides);
  EXPECT_EQ(items, 2) << "N < 0: every end item";
}

} // namespace
} // namespace vantrel::testing_support
