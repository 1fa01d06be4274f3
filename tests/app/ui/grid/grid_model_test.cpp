// The grid model: the read-only lock, style merging, hidden rows in selections, and which
// notifications are sent, posted or stopped by the quiet switch.
#include "app/ui/grid/grid_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/app/ui/grid/recording_grid_owner.h"

namespace vantrel::ui {
namespace {

// A new grid has its lock on, and a write fails only where the lock and a read-only style meet. A
// refused write returns false and leaves the cell as it was.
TEST(GridModelTest, ReadOnlyCellsRefuseWritesUnderTheLockAndTakeThemWhenItIsLifted) {
  GridModel grid;
  grid.SetRowCount(3);
  grid.SetColumnCount(3);
  CellStyle readOnly;
  readOnly.readOnly = true;
  // This succeeds under the lock because the cell is not yet read-only when the style arrives.
  ASSERT_TRUE(grid.ApplyStyle({1, 1, 1, 1}, readOnly));
  ASSERT_TRUE(grid.SetValue(2, 2, "free"));

  EXPECT_FALSE(grid.SetValue(1, 1, "locked"));
  EXPECT_EQ(grid.ValueText(1, 1), "");
  CellStyle colour;
  colour.interior = MakeColour(1, 2, 3);
  // False here does not mean that nothing changed: the range is styled cell by cell and only the
  // read-only one is skipped. A caller can't take the result as all or nothing.
  EXPECT_FALSE(grid.ApplyStyle({1, 1, 2, 2}, colour)) << "one cell of the range is read-only";
  EXPECT_EQ(grid.Style(2, 2).interior, MakeColour(1, 2, 3)) << "the other cells take the style";
  // The cell's own style holds just the attributes set on it, so an empty interior proves the cell
  // was skipped. The merged style could not show this, since it fills in defaults.
  EXPECT_FALSE(grid.OwnStyle(1, 1).interior.has_value());
  {
    // The guard lifts the lock for its scope and puts it back when destroyed, hence the braces.
    GridModel::LockReleased unlocked(grid);
    EXPECT_TRUE(grid.SetValue(1, 1, "written"));
  }
  EXPECT_TRUE(grid.ReadOnlyLocked()) << "the lock comes back";
  EXPECT_EQ(grid.ValueText(1, 1), "written");
  // Row 4 lies outside the 3 by 3 grid: writing there is refused, and reading outside gives an
  // empty text.
  EXPECT_FALSE(grid.SetValue(4, 1, "outside"));
  EXPECT_EQ(grid.ValueText(9, 9), "");
}

// The attributes are optional, so applying a style merges it: the second style sets interior and
// bottom border, while weight and decimals from the first stay.
TEST(GridModelTest, AStyleOverridesOnlyTheAttributesItCarries) {
  GridModel grid;
  grid.SetRowCount(1);
  grid.SetColumnCount(1);
  CellStyle bold;
  bold.weight = 700;
  bold.format = CellNumberFormat::Fixed;
  bold.decimals = 2;
  grid.ApplyStyle({1, 1, 1, 1}, bold);
  CellStyle band;
  band.interior = MakeColour(224, 224, 224);
  band.borders[kBorderBottom] = CellBorder{BorderPen::Null, 0, 1};
  grid.ApplyStyle({1, 1, 1, 1}, band);
  const CellStyle style = grid.Style(1, 1);
  EXPECT_EQ(style.weight, 700);
  EXPECT_EQ(style.decimals, 2);
  EXPECT_EQ(style.interior, MakeColour(224, 224, 224));
  EXPECT_EQ(style.borders[kBorderBottom]->pen, BorderPen::Null);
  EXPECT_EQ(style.borders[kBorderLeft]->pen, BorderPen::None) << "the complete style fills the rest";
  // Rounded to two decimals, -0.004 would read "-0.00"; the display drops the minus sign of a
  // zero.
  grid.SetNumber(1, 1, -0.004);
  EXPECT_EQ(grid.DisplayText(1, 1), "0.00");
}

TEST(GridModelTest, SelectedCellsLeaveHiddenRowsAndColumnsOutAndCountEachCellOnce) {
  GridModel grid;
  grid.SetRowCount(5);
  grid.SetColumnCount(3);
  grid.SetRowHidden(2, true);
  grid.SetColumnHidden(3, true);
  grid.AddSelection({1, 1, 3, 3});
  grid.AddSelection({3, 1, 3, 2}); // overlaps the first
  // The two ranges cover rows 1 to 3 and columns 1 to 3. Without hidden row 2 and column 3 four
  // cells are left, listed row by row, with the shared cells of row 3 given once.
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {3, 1}, {3, 2}};
  EXPECT_EQ(grid.SelectedCells(), expected);
  grid.ClearSelection();
  // A zero bottom or right means up to the last one. From row 5, column 2 that reaches columns 2
  // and 3, and hidden column 3 drops out.
  grid.AddSelection({5, 2, 0, 0}); // open bottom and right: to the last row and column
  const std::vector<std::pair<int, int>> open = {{5, 2}};
  EXPECT_EQ(grid.SelectedCells(), open);
}

TEST(GridModelTest, RowsInsertedBeforeHiddenRowsMoveThemDown) {
  GridModel grid;
  grid.SetRowCount(3);
  grid.SetColumnCount(1);
  grid.SetValue(2, 1, "two");
  grid.SetRowHidden(2, true);
  // Two rows go in before row 1, so old row 2 becomes row 4 and takes its text and hidden flag
  // along. The row now numbered 2 is a new one and must be visible.
  grid.InsertRows(1, 2);
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.ValueText(4, 1), "two");
  EXPECT_TRUE(grid.IsRowHidden(4));
  EXPECT_FALSE(grid.IsRowHidden(2));
}

TEST(GridNotifierTest, SentNotificationsAnswerAtOncePostedOnesWaitAndQuietStopsOnlyTheMarkedOnes) {
  struct Case {
    int id;
    bool sent;
    bool quietStops;
  };
  // Four ids are sent at once: selection changed, focus received, column dragging and column drag
  // ended. Quiet stops all four, but among the posted ids it stops only some, so the two flags are
  // listed separately.
  const std::vector<Case> cases = {
      {kGridKeyDown, false, false},
      {kGridRightClick, false, true},
      {kGridLeftClick, false, true},
      {kGridSelectionChanged, true, true},
      {kGridFocusReceived, true, true},
      {kGridCellLeft, false, true},
      {kGridDelete, false, false},
      {kGridCellMoved, false, true},
      {kGridHeaderDoubleClick, false, true},
      {kGridCellDoubleClick, false, true},
      {kGridHorizontalScroll, false, true},
      {kGridLeftColumnChanged, false, true},
      {kGridColumnDragging, true, true},
      {kGridColumnDragEnded, true, true},
      {kGridEditKey, false, false},
      {kGridCut, false, false},
      {kGridCopy, false, false},
      {kGridPaste, false, false},
      {kGridFocusLost, false, false},
      {kGridEqualsTyped, false, false},
      {kGridEditEnded, false, false},
      {kGridRowHeightDragEnded, false, false},
      {kGridOperatorTyped, false, false},
      {kGridRecalculateKey, false, false},
      {kGridZoom, false, false},
  };
  for (const Case& c : cases) {
    for (const bool quiet : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.id << (quiet ? " quiet" : ""));
      // Each combination gets a fresh notifier and owner, so the pending and received lists start
      // empty.
      GridNotifier notifier;
      // The owner answers 7, which tells a sent notification's answer from the 0 returned for
      // posted and stopped ones.
      RecordingGridOwner owner(7);
      notifier.SetOwner(&owner);
      notifier.SetQuiet(quiet);
      int hooked = 0;
      notifier.SetPostedHook([&hooked] { ++hooked; });
      const int answer = notifier.Notify(c.id, 1, 2);
      const bool stopped = quiet && c.quietStops;
      // A stopped notification is dropped, not kept for later: it is neither received nor pending.
      if (stopped) {
        EXPECT_EQ(answer, 0);
        EXPECT_TRUE(owner.received.empty());
        EXPECT_TRUE(notifier.Pending().empty());
        continue;
      }
      if (c.sent) {
        EXPECT_EQ(answer, 7) << "the owner's answer comes back";
        ASSERT_EQ(owner.received.size(), 1u);
        EXPECT_TRUE(notifier.Pending().empty());
      } else {
        EXPECT_EQ(answer, 0);
        EXPECT_TRUE(owner.received.empty()) << "a posted notification waits";
        // The hook runs once when a notification is posted, and the owner receives nothing until
        // DeliverPosted is called.
        EXPECT_EQ(hooked, 1);
        notifier.DeliverPosted();
        ASSERT_EQ(owner.received.size(), 1u);
      }
      // Sent or posted, the owner gets the same id and both arguments unchanged.
      EXPECT_EQ(owner.received.front(), (GridNotification{c.id, 1, 2}));
    }
  }
}

} // namespace
} // namespace vantrel::ui
