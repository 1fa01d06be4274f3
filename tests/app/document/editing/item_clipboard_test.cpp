// The item clipboard, the rename and the item set walks on a real document read into its real
// SQLite project database: a paste in name order with the clashing name renamed, the refused
// pastes and renames, the rename reaching the stored item row, the walk's message-pump rate
// and order, and the branch kept after the planner confirmed the count.
#include "app/document/editing/item_clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/editing/item_set_navigation.h"
#include "tests/app/document/editing/editing_fixture.h"

namespace vantrel::testing {
namespace {

using ItemClipboardTest = EditingProjectTest;

// Copy and paste both work on the active item: P2 is made active for the copy and North for the
// paste, so the order of the AssignActiveIndex calls decides the source and the target.
TEST_F(ItemClipboardTest, PasteInsertsInNameOrderAndRenamesAClash) {
  auto doc = ReadSqliteProject(TwoRegionSales());
  doc->SetModified(false);
  const int north = Find(*doc, "North", kLineGroup);
  doc->AssignActiveIndex(Find(*doc, "P2", kLineItem));
  OnCopyItem(*doc);
  doc->AssignActiveIndex(north);
  // With a path on the clipboard and a group active, the update handler has to offer the paste
  // before the command itself is tried.
  ASSERT_TRUE(OnUpdatePasteItem(*doc));
  ASSERT_TRUE(OnPasteItem(*doc)) << Told(*doc);
  // P2 lands between P1 and P3 and not at the end of the group. North is looked up by name again
  // because an insert can move the indexes taken before it.
  EXPECT_EQ(ChildNames(*doc, Find(*doc, "North", kLineGroup)), (std::vector<std::string>{"P1", "P2", "P3"}));
  EXPECT_TRUE(doc->HierarchyEditing().CopiedPath().empty()) << "a paste empties the clipboard";

  // The same item pasted again into the same group clashes and is renamed.
  doc->SetModified(false);
  // The first paste emptied the clipboard, so the path is put there directly. Its keys are in
  // capitals, SOUTH for the group named South, and the source is still in place because a copy
  // does not remove it.
  doc->HierarchyEditing().CopyItem({"SOUTH", "P2"});
  doc->AssignActiveIndex(Find(*doc, "North", kLineGroup));
  ASSERT_TRUE(OnPasteItem(*doc)) << Told(*doc);
  // P2 is taken in North by now, so the second one becomes P2_1, which sorts after P2 and before
  // P3.
  EXPECT_EQ(ChildNames(*doc, Find(*doc, "North", kLineGroup)),
            (std::vector<std::string>{"P1", "P2", "P2_1", "P3"}));

  // A group with its block, pasted into itself or into its descendant, is refused.
  doc->AssignActiveIndex(Find(*doc, "North", kLineGroup));
  OnCopyItem(*doc);
  // North is still active after the copy, so it is the source and the target at once.
  EXPECT_FALSE(OnPasteItem(*doc));
  EXPECT_NE(Told(*doc).find("into itself"), std::string::npos) << Told(*doc);
}

// The clipboard holds key paths instead of item indexes, since an index can name another item once
// the hierarchy is rebuilt.
TEST_F(ItemClipboardTest, TheClipboardKeepsPathsAcrossARebuild) {
  auto doc = ReadSqliteProject(TwoRegionSales());
  doc->AssignActiveIndex(Find(*doc, "P3", kLineItem));
  OnCutItem(*doc);
  EXPECT_EQ(doc->HierarchyEditing().CutPath(), (KeyPath{"NORTH", "P3"}));
  OnCopyItem(*doc);
  // The cut left P3 in place and active, so a copy right after it finds the same path.
  EXPECT_EQ(doc->HierarchyEditing().CopiedPath(), (KeyPath{"NORTH", "P3"}));
}

TEST_F(ItemClipboardTest, RenameRefusesBadNamesAndUpdatesTheStoredKeys) {
  auto doc = ReadSqliteProject(TwoRegionSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  bool changed = false;
  // The rename has a stored key to update once the item has a row, so the export must come first.
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << Told(*doc);
  const int p1 = Find(*doc, "P1", kLineItem);
  // The refused names are an empty one, one with a bar, one with the backslash that starts a
  // modifier in a script line, and the name of P1's sibling in North. After each of them the item
  // must still be called P1.
  for (const char* bad : {"", "P|1", "P\\1", "P3"}) {
    EXPECT_FALSE(RenameItem(*doc, p1, bad)) << bad;
    EXPECT_EQ(doc->GetItem(p1)->line.szName, "P1");
  }
  EXPECT_NE(Told(*doc).find("already holds an item named \"P3\""), std::string::npos) << Told(*doc);
  ASSERT_GT(doc->GetItem(p1)->nDbItemId, 0) << "the export stored the item";
  ASSERT_TRUE(RenameItem(*doc, p1, "P9")) << Told(*doc);
  // The rename changes the last key of the path and leaves the group's key NORTH as it was.
  EXPECT_EQ(doc->GetItem(Find(*doc, "P9", kLineItem))->levelKeys, (KeyPath{"NORTH", "P9"}));
  // P1 sits one level below North, so its own key is in ItemId1. One row under P9 and none under
  // P1 together show that the row was changed in place and no second one was added.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + Db(*doc).SqlTableName(data::zelt::kItems) +
                             " WHERE ItemId1 = 'P9'"),
            1.0);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + Db(*doc).SqlTableName(data::zelt::kItems) +
                             " WHERE ItemId1 = 'P1'"),
            0.0);
}

TEST(ItemNavigationRate, PumpsEveryItemThenEveryFiveTenTwentyAndHundred) {
  // The pairs sit on both sides of each step: 9 items still pump at every item, 10 already at
  // every fifth. At 1000 items and every twentieth that makes about 50 pumps, and 250000 shows
  // that the interval stays at 100.
  const std::pair<int, int> table[] = {{0, 1},    {9, 1},     {10, 5},    {99, 5},      {100, 10},
                                       {999, 10}, {1000, 20}, {9999, 20}, {10000, 100}, {250000, 100}};
  for (const auto& [range, every] : table) EXPECT_EQ(NavigationPumpInterval(range), every) << range;
}

TEST_F(ItemClipboardTest, ItemNavigationVisitsTheSetsInOrderAndComesBack) {
  auto doc = ReadSqliteProject(TwoRegionSales());
  doc->AssignActiveIndex(Find(*doc, "P3", kLineItem));
  const std::vector<int> level = CollectNavigationSet(*doc, ID_NAVIGATE_ACTIVE_LEVEL);
  std::vector<std::string> names;
  for (const int i : level) names.push_back(doc->GetItem(i)->line.szName);
  // The level reaches across the groups and keeps script order, not name order: North's P1 and P3
  // come before South's P2.
  EXPECT_EQ(names, (std::vector<std::string>{"P1", "P3", "P2"}));
  const NavigationResult walked = NavigateToItems(*doc, level);
  // The start item P3 belongs to the set, so it is visited and counted like the other two.
  EXPECT_EQ(walked.visited, 3);
  EXPECT_FALSE(walked.cancelled);
  EXPECT_EQ(doc->GetActiveIndex(), Find(*doc, "P3", kLineItem)) << "the start item is active again";
  EXPECT_EQ(NavigateToItems(*doc, {}).visited, 0);
  EXPECT_EQ(NavigateToItems(*doc, {-5, 9999}).visited, 0) << "indexes naming no item are skipped";
}

TEST_F(ItemClipboardTest, ItemNavigationKeepBranchAsksCountsAndRemoves) {
  auto doc = ReadSqliteProject(TwoRegionSales());
  doc->AssignActiveIndex(Find(*doc, "North", kLineGroup));
  // The answer must be queued before the command runs, because OnRemoveItems asks while it is
  // running.
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  // A result of -1 means that nothing was done, which keeps a refusal apart from a count of
  // removed items.
  EXPECT_EQ(OnRemoveItems(*doc), -1) << "declined";
  EXPECT_NE(Find(*doc, "South", kLineGroup), -1);
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_NE(prompt_->Messages().back().text.find("Remove 2 items"), std::string::npos)
      << prompt_->Messages().back().text;

  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_EQ(OnRemoveItems(*doc), 2) << "South and its P2";
  EXPECT_EQ(Find(*doc, "South", kLineGroup), -1);
  EXPECT_NE(Find(*doc, "P3", kLineItem), -1);
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead);

  // The index just past the last main item lies outside the hierarchy, so there is no branch to
  // keep and the command returns -1.
  doc->AssignActiveIndex(doc->GetMainItemCount()); // a helper series, or none
  EXPECT_EQ(OnRemoveItems(*doc), -1);
}

} // namespace
} // namespace vantrel::testing
