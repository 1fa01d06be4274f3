// What editing the hierarchy keeps: a paste takes the cut item before the copied one, and the
// groups' kept row values are given back once.
#include "app/document/document/state/hierarchy_edit_state.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(HierarchyEditStateTest, APasteTakesTheCutItemBeforeTheCopiedOne) {
  HierarchyEditState editing;
  EXPECT_TRUE(editing.ClipboardPath().empty());
  editing.CopyItem({"North", "P1"});
  EXPECT_EQ(editing.ClipboardPath(), (HierarchyEditState::KeyPath{"North", "P1"}));
  editing.CutItem({"South", "P2"});
  EXPECT_EQ(editing.ClipboardPath(), (HierarchyEditState::KeyPath{"South", "P2"}));
  EXPECT_EQ(editing.CopiedPath(), (HierarchyEditState::KeyPath{"North", "P1"})) << "the copy is kept";
  editing.ClearClipboard();
  EXPECT_TRUE(editing.CutPath().empty());
  EXPECT_TRUE(editing.ClipboardPath().empty());
}

TEST(HierarchyEditStateTest, TheKeptGroupValuesAreGivenBackOnce) {
  HierarchyEditState editing;
  HierarchyEditState::GroupRowValues north;
  north.external[0] = {{24241, 500.25}};
  editing.KeepGroupRowValues({{{"North"}, north}});
  ASSERT_TRUE(editing.HoldsGroupRowValues());
  const HierarchyEditState::GroupRowValuesByPath taken = editing.TakeGroupRowValues();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken.at({"North"}).external.at(0).at(24241), 500.25);
  EXPECT_FALSE(editing.HoldsGroupRowValues());
  EXPECT_TRUE(editing.TakeGroupRowValues().empty());
}

} // namespace
} // namespace vantrel
