// The hierarchy order dialog's logic: moving rows and the buttons' rules, in a project of its
// own and in one whose top levels the parent project of a collaboration holds, Default back to
// the source data's order, and OK handing back the order the rows show.
#include <gtest/gtest.h>

#include "app/ui/selection/select_hierarchy_dlg.h"

namespace vantrel::ui {
namespace {

// Four levels shown in the order 2, 0, 3, 1.
const ItemRefList kShuffled = {{"Category", 2}, {"Region", 0}, {"Product", 3}, {"Country", 1}};
const ItemRefList kInOrder = {{"Region", 0}, {"Country", 1}, {"Category", 2}, {"Product", 3}};

struct Buttons {
  bool ok, up, down;
  bool operator==(const Buttons&) const = default;
};

Buttons ButtonsOf(const CSelectHierarchyDlg& dialog) {
  return {dialog.OkEnabled(), dialog.MoveUpEnabled(), dialog.MoveDownEnabled()};
}

TEST(SelectHierarchyDlg, MovesSwapTheSelectedRowWithItsNeighbourAndTheSelectionFollows) {
  CSelectHierarchyDlg dialog(kShuffled, 1, 0);
  EXPECT_EQ(dialog.InitialLevel(), 0);
  dialog.OnMoveUp();
  EXPECT_EQ(dialog.GetOrder(), (std::vector<int>{0, 2, 3, 1}));
  EXPECT_EQ(dialog.Selected(), 0);
  dialog.OnMoveUp(); // row 0 cannot move up
  EXPECT_EQ(dialog.GetOrder(), (std::vector<int>{0, 2, 3, 1}));
  dialog.OnSelChange(1);
  dialog.OnMoveDown();
  dialog.OnMoveDown();
  EXPECT_EQ(dialog.GetOrder(), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(dialog.Selected(), 3);
  dialog.OnMoveDown(); // the last row cannot move down
  EXPECT_EQ(dialog.GetOrder(), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(dialog.Rows()[3].text, "Category") << "the name moves with its level";
}

TEST(SelectHierarchyDlg, TheButtonsOfEachRowOutsideCollaboration) {
  const Buttons expected[] = {
      {true, false, true}, {true, true, true}, {true, true, true}, {true, true, false}};
  CSelectHierarchyDlg dialog(kShuffled, -1, 0);
  EXPECT_EQ(ButtonsOf(dialog), (Buttons{false, false, false})) << "no row selected";
  for (int row = 0; row < 4; ++row) {
    dialog.OnSelChange(row);
    EXPECT_EQ(ButtonsOf(dialog), expected[row]) << "row " << row;
  }
}

TEST(SelectHierarchyDlg, TheParentsLevelsAreLockedAndTheLastOfThemMovesDownOnly) {
  // HierLevelLimit 3: rows 0 and 1 locked, row 2 down only, row 3 (the last) up only.
  const Buttons expected[] = {
      {false, false, false}, {false, false, false}, {true, false, true}, {true, true, false}};
  CSelectHierarchyDlg dialog(kShuffled, 0, 3);
  for (int row = 0; row < 4; ++row) {
    dialog.OnSelChange(row);
    EXPECT_EQ(ButtonsOf(dialog), expected[row]) << "row " << row;
  }
  dialog.OnSelChange(1);
  dialog.OnMoveDown();
  EXPECT_EQ(dialog.GetOrder(), (std::vector<int>{2, 0, 3, 1})) << "a locked row does not move";
  CSelectHierarchyDlg five({{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}}, 4, 3);
  EXPECT_EQ(ButtonsOf(five), (Buttons{true, true, false})) << "rows past the limit move freely";
  five.OnMoveUp();
  five.OnMoveUp(); // row 3 swaps with row 2, which may move down
  EXPECT_EQ(five.GetOrder(), (std::vector<int>{0, 1, 4, 2, 3}));
  EXPECT_EQ(five.Selected(), 2);
  EXPECT_EQ(ButtonsOf(five), (Buttons{true, false, true})) << "row 2 moves no further up";
}

TEST(SelectHierarchyDlg, DefaultRestoresTheLevelIndexOrderWithTheInitialLevelSelected) {
  CSelectHierarchyDlg dialog(kShuffled, 2, 0);
  EXPECT_EQ(dialog.InitialLevel(), 3);
  EXPECT_TRUE(dialog.DefaultEnabled());
  dialog.OnSelChange(0);
  dialog.OnDefault();
  EXPECT_EQ(dialog.Rows(), kInOrder);
  EXPECT_EQ(dialog.Selected(), 3) << "the row of the initial level";
  EXPECT_FALSE(dialog.DefaultEnabled());
  CSelectHierarchyDlg ordered(kInOrder, 0, 0);
  EXPECT_FALSE(ordered.DefaultEnabled()) << "already in level-index order";
  ordered.OnMoveDown();
  EXPECT_TRUE(ordered.DefaultEnabled());
}

TEST(SelectHierarchyDlg, OkWithoutChangesHandsBackTheInputOrder) {
  const CSelectHierarchyDlg dialog(kShuffled, 1, 0);
  EXPECT_EQ(dialog.GetOrder(), (std::vector<int>{2, 0, 3, 1}));
  const CSelectHierarchyDlg empty({}, 0, 0);
  EXPECT_EQ(empty.Selected(), -1);
  EXPECT_EQ(empty.InitialLevel(), -1);
  EXPECT_FALSE(empty.OkEnabled());
  EXPECT_TRUE(empty.GetOrder().empty());
}

} // namespace
} // namespace vantrel::ui
