// Modifiers carried between parent and child projects (START/LAUNCH periods, own time fences)
// by level keys, and the removal of LOWER, UPPER and LEADTIME from all items.

#include <gtest/gtest.h>

#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

class ModifierTransferTest : public HierarchyTest {
 protected:
  void SetUp() override {
    doc.realHierarchy = &hierarchy; // level keys padded to this collection's depth
    Build({"_GROUP=G", "A", "B", "C", "_END"});
    hierarchy.RefreshPathItemMap();
  }
  optionsex& Modifiers(const char* name) { return Item(IndexOf(name)).line.options; }
  ItemPath Keys(const char* name) { return Item(IndexOf(name)).GetLevelKeys(); }
  const std::string& Text(const char* name) { return Item(IndexOf(name)).line.szText; }
};

TEST_F(ModifierTransferTest, StartAndLaunchPeriodsTravelByLevelKeys) {
  Modifiers("A").nStart = 24290;
  Modifiers("B").nLaunch = 24296;
  Modifiers("C").nStart = 0; // 0 means none
  CItemHierarchy::StartLaunchMap periods;
  hierarchy.CollectStartLaunchPeriods(periods);
  EXPECT_EQ(periods, (CItemHierarchy::StartLaunchMap{{Keys("A"), {{"START", 24290}}},
                                                     {Keys("B"), {{"LAUNCH", 24296}}}}));

  Modifiers("A").nStart = -1;
  Modifiers("B").nLaunch = -1;
  Modifiers("B").nStart = 24280;
  EXPECT_EQ(hierarchy.ApplyStartLaunchPeriods(periods), 2);
  EXPECT_EQ(Modifiers("A").nStart, 24290);
  EXPECT_EQ(Modifiers("B").nLaunch, 24296);
  EXPECT_EQ(Modifiers("B").nStart, 24280) << "an entry with LAUNCH alone leaves START";
  EXPECT_NE(Text("A").find("START"), std::string::npos) << "the line keeps it: " << Text("A");
  EXPECT_NE(Text("B").find("LAUNCH"), std::string::npos) << Text("B");
  ASSERT_EQ(shell.exported.size(), 1U);
  EXPECT_EQ(shell.exported[0], (std::vector<int>{IndexOf("A"), IndexOf("B")}));

  // Nothing to change, or paths that find no item: nothing is written.
  EXPECT_EQ(hierarchy.ApplyStartLaunchPeriods(periods), 0);
  EXPECT_EQ(hierarchy.ApplyStartLaunchPeriods({{{"NOWHERE", "X"}, {{"START", 24290}}}}), 0);
  EXPECT_EQ(shell.exported.size(), 1U);
}

// The child-project update clears the target's own time fences before it applies the map.
TEST_F(ModifierTransferTest, OwnTimeFencesTravelByLevelKeys) {
  Modifiers("A").bTimeFence = 1;
  Modifiers("A").nTimeFence = 3;
  std::map<ItemPath, int> fences;
  hierarchy.CollectTimeFences(fences);
  EXPECT_EQ(fences, (std::map<ItemPath, int>{{Keys("A"), 3}}));

  hierarchy.ClearItemTimeFences();
  ASSERT_EQ(Modifiers("A").bTimeFence, 0);
  EXPECT_EQ(hierarchy.ApplyTimeFences(fences), 1);
  EXPECT_EQ(Modifiers("A").bTimeFence, 1);
  EXPECT_EQ(Modifiers("A").nTimeFence, 3);
  EXPECT_NE(Text("A").find("TIMEFENCE"), std::string::npos) << Text("A");
  EXPECT_EQ(shell.exported.back(), std::vector<int>{IndexOf("A")});
  const std::size_t writes = shell.exported.size();
  EXPECT_EQ(hierarchy.ApplyTimeFences(fences), 0);
  EXPECT_EQ(shell.exported.size(), writes);
}

TEST_F(ModifierTransferTest, BoundModifiersAreRemovedOnceWithAWarningEach) {
  hierarchy.RemoveAll(true);
  Build({"_GROUP=G", "A", "B \\LEADTIME=2 \\EXSM", "C", "_END"});
  Modifiers("A").bLower = Modifiers("A").bUpper = 1;
  Modifiers("A").dLower = 5;
  Modifiers("A").dUpper = 95;
  Item(IndexOf("A")).line.Normalize();

  EXPECT_EQ(hierarchy.RemoveBoundModifiers(), 3);
  for (const char* name : {"A", "B"}) {
    for (const char* gone : {"LOWER", "UPPER", "LEADTIME"})
      EXPECT_EQ(Text(name).find(gone), std::string::npos) << Text(name);
  }
  EXPECT_EQ(Modifiers("B").bExSm, 1);
  EXPECT_EQ(doc.itemMessages.size(), 6U) << "a warning and a path line per modifier";
  EXPECT_EQ(shell.exported, (std::vector<std::vector<int>>{{IndexOf("A"), IndexOf("B")}}));
  EXPECT_TRUE(shell.boundModifiersRemoved);

  // Nothing left: no message and nothing written, but the flag is set again.
  shell.boundModifiersRemoved = false;
  EXPECT_EQ(hierarchy.RemoveBoundModifiers(), 0);
  EXPECT_EQ(doc.itemMessages.size(), 6U);
  EXPECT_EQ(shell.exported.size(), 1U);
  EXPECT_TRUE(shell.boundModifiersRemoved);
}

} // namespace
} // namespace vantrel::testing_support
