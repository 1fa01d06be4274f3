// The grid window's logic as tables: localised cell texts and their braces, the zoom limits,
// the stretch column, numbers read from cells, the one-row selection rule, the keys and
// double-clicks it reports, and Ctrl+arrow to the edge of the data.
#include "app/ui/grid/grid_wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/app/ui/grid/recording_grid_owner.h"

// The key states below name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vantrel::ui {
namespace {

// Checks the grid window's rules on a real CGridWnd bound to a 6 by 4 GridModel, with a recording
// owner in place of the program's report window. Each call on the window gives its answer at once,
// while what it posts waits in the grid's notifier until DeliverPosted hands it to the owner. A
// test therefore delivers before it reads owner.received, and clears that list between cases
// because it accumulates. Column drags and selection changes differ: the owner's reply decides
// their return value, so they need no delivery.
class GridWndTest : public ::testing::Test {
 protected:
  GridWndTest() : window(grid) {
    grid.SetRowCount(6);
    grid.SetColumnCount(4);
    grid.Notifier().SetOwner(&owner);
  }
  // Returns the ids of all the owner has received since its list was last cleared, not just those
  // delivered by this call.
  std::vector<int> Delivered() {
    grid.Notifier().DeliverPosted();
    return owner.Ids();
  }
  // Declared before window because members are constructed in declaration order and window's
  // constructor takes the grid.
  GridModel grid;
  CGridWnd window;
  RecordingGridOwner owner;
};

TEST_F(GridWndTest, LocalizedCellTextReplacesPointsOutsideBracesOnly) {
  // A decimal character other than the point is needed here; with '.' a replaced text would look
  // the same as an untouched one.
  window.decimalChar = ',';
  struct Case {
    const char* text;
    const char* expected;
  };
  // In the second case the points of 1.5 and 2.5 change and the one inside {ROW 1.2} stays. Outer
  // blanks are trimmed, so a text of blanks only becomes empty. Nested or unbalanced braces return
  // the text whole, even where a point stands outside them, as in "{A.{B}}.5".
  const std::vector<Case> cases = {
      {"  1.5  ", "1,5"},
      {"=1.5+{ROW 1.2}*2.5", "=1,5+{ROW 1.2}*2,5"},
      {"{A.{B}}.5", "{A.{B}}.5"}, // nested: unchanged
      {"}1.5{", "}1.5{"},         // closed before opened: unchanged
      {"{1.5", "{1.5"},           // not closed: unchanged
      {"   ", ""},
  };
  for (const Case& c : cases) {
    grid.SetValue(1, 1, c.text);
    EXPECT_EQ(window.GetLocalizedCellText(1, 1), c.expected) << c.text;
  }
  EXPECT_EQ(window.GetLocalizedCellText(7, 1), "") << "outside the grid";
  EXPECT_EQ(window.GetLocalizedCellText(1, 5), "");
}

TEST_F(GridWndTest, CtrlWheelPostsTheZoomWithinItsLimitsAndThePlainWheelIsNotHandled) {
  struct Case {
    int zoom, delta, posted;
  };
  // A step is 5 whatever the size of the delta; only its sign counts, so -1 takes 100 to 95. The
  // result is then held to 25 through 400: 398 + 5 = 403 posts 400, and 27 - 5 = 22 posts 25. At
  // 400 a further step up still posts 400.
  for (const Case& c :
       std::vector<Case>{{398, 120, 400}, {27, -120, 25}, {100, 120, 105}, {100, -1, 95}, {400, 1, 400}}) {
    grid.SetZoom(c.zoom);
    owner.received.clear();
    EXPECT_TRUE(window.OnMouseWheel(true, c.delta));
    grid.Notifier().DeliverPosted();
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0], (GridNotification{kGridZoom, c.posted, 0})) << c.zoom << " " << c.delta;
    EXPECT_EQ(grid.Zoom(), c.zoom) << "the owner applies the zoom";
  }
  EXPECT_FALSE(window.OnMouseWheel(false, 120));
  // The model applies the upper limit itself, so a zoom set without the wheel is held to it too.
  grid.SetZoom(1000);
  EXPECT_EQ(grid.Zoom(), 400);
}

TEST_F(GridWndTest, FitStretchColumnFillsTheClientWidthAndKeepsItsMinimum) {
  grid.SetColumnCount(3);
  for (int column = 1; column <= 3; ++column) grid.SetColumnWidth(column, 100);
  window.m_nStretchCol = 4;
  window.FitStretchColumn(800, 16);
  EXPECT_EQ(grid.ColumnWidth(3), 100) << "a stretch column beyond the columns does nothing";
  window.m_nStretchCol = 2;
  window.FitStretchColumn(800, 16);
  // The client width less 16 and 2 leaves 782. The three columns take 300 together, so column 2
  // becomes 100 + 782 - 300 + 15 = 597.
  EXPECT_EQ(grid.ColumnWidth(2), 100 + (800 - 16 - 2) - 300 + 15);
  // 18 - 16 - 2 = 0, so the call returns before it changes the 597 set above.
  window.FitStretchColumn(18, 16);
  EXPECT_EQ(grid.ColumnWidth(2), 597) << "no width left: nothing";
  // 182 is available and the columns now take 100 + 597 + 100 = 797. The formula gives 597 + 182 -
  // 797 + 15 = -3, which is raised to 120.
  window.FitStretchColumn(200, 16);
  EXPECT_EQ(grid.ColumnWidth(2), 120) << "the minimum";
  // Zero means no stretch column: even 2000 of client width leaves the 120.
  window.m_nStretchCol = 0;
  window.FitStretchColumn(2000, 16);
  EXPECT_EQ(grid.ColumnWidth(2), 120);
}

TEST_F(GridWndTest, GetCellDoubleReadsTheUserDecimalAndTellsEmptyCells) {
  window.decimalChar = ',';
  // The -1 shows whether the call wrote to its output. The return value tells an empty cell from
  // one that reads as 0.
  double value = -1;
  EXPECT_FALSE(window.GetCellDouble(1, 1, value));
  EXPECT_EQ(value, -1) << "an empty cell leaves the output";
  grid.SetNumber(1, 1, 12.5);
  EXPECT_TRUE(window.GetCellDouble(1, 1, value));
  EXPECT_DOUBLE_EQ(value, 12.5);
  grid.SetValue(1, 2, "abc");
  EXPECT_TRUE(window.GetCellDouble(1, 2, value));
  EXPECT_EQ(value, 0) << "a text that is not a number reads as 0";
  // The leading number is read with the user's decimal character and the rest, " kg", is ignored.
  grid.SetValue(1, 3, "3,25 kg");
  EXPECT_TRUE(window.GetCellDouble(1, 3, value));
  EXPECT_DOUBLE_EQ(value, 3.25);
  window.decimalChar = '.';
  grid.SetValue(1, 3, "-1.5e2x");
  EXPECT_TRUE(window.GetCellDouble(1, 3, value));
  EXPECT_DOUBLE_EQ(value, -150);
}

TEST_F(GridWndTest, SelectionsSpanOneRowUnlessMultiRowSelectIsSet) {
  // Ranges are top, left, bottom, right: this one is row 2 across all four columns, the next spans
  // rows 2 and 3.
  EXPECT_TRUE(window.CanSelect({2, 1, 2, 4}));
  EXPECT_FALSE(window.CanSelect({2, 1, 3, 1}));
  window.m_bMultiRowSelect = true;
  EXPECT_TRUE(window.CanSelect({2, 1, 3, 1}));
  // These run with m_bMultiRowSelect set, so even then the keys do not extend the selection.
  EXPECT_EQ(window.OnKeyDown(GridKey::Up, {.shift = true}), GridKeyOutcome::Swallowed);
  EXPECT_EQ(window.OnKeyDown(GridKey::Down, {.shift = true}), GridKeyOutcome::Swallowed);
  EXPECT_TRUE(Delivered().empty()) << "Shift+Up and Shift+Down do nothing";
}

TEST_F(GridWndTest, TheOwnerDecidesColumnDragsAndSelectionProcessingUnlessQuiet) {
  EXPECT_FALSE(window.OnColumnWidthDragging(2, 80)) << "an owner that answers 0 refuses";
  // The result is the reverse of the owner's reply: true lets the display go on, false means the
  // owner has handled the change.
  EXPECT_TRUE(window.OnSelectionChanged()) << "0: the display's processing runs";
  RecordingGridOwner yes(1);
  grid.Notifier().SetOwner(&yes);
  EXPECT_TRUE(window.OnColumnWidthDragEnded(2, 80));
  EXPECT_FALSE(window.OnSelectionChanged());
  grid.Notifier().SetQuiet(true);
  EXPECT_TRUE(window.OnSelectionChanged()) << "quiet: the display's processing runs";
  owner.received.clear();
  // This owner answers 0, which refused the same drag above. The drag being allowed now, with
  // nothing received, proves that a quiet notifier does not ask.
  grid.Notifier().SetOwner(&owner);
  EXPECT_TRUE(window.OnColumnWidthDragging(2, 80)) << "quiet: allowed without asking";
  EXPECT_TRUE(owner.received.empty());
}

TEST_F(GridWndTest, KeysAreReportedAsTheRulesSay) {
  struct Case {
    GridKey key;
    GridKeyState state;
    GridKeyOutcome outcome;
    std::vector<int> posted;
  };
  // F2 depends on the current cell: the read-only check after the table makes this same cell
  // read-only.
  grid.SetCurrentCell(std::make_pair(1, 1));
  // Outcome and notification are separate: a key can be left to the display and still be reported
  // as kGridKeyDown. An active cell editor changes the result: Ctrl+C and Ctrl+V go to it if it
  // can take them, and "=" is then ordinary typing. F9 recalculates only with an active editor and
  // without Ctrl.
  const std::vector<Case> cases = {
      {GridKey::F2, {}, GridKeyOutcome::Swallowed, {kGridEditKey}},
      {GridKey::Insert, {.shift = true}, GridKeyOutcome::Swallowed, {kGridPaste}},
      {GridKey::Insert, {.ctrl = true}, GridKeyOutcome::Swallowed, {kGridCopy}},
      {GridKey::Insert, {}, GridKeyOutcome::Default, {}},
      {GridKey::Delete, {.shift = true}, GridKeyOutcome::Swallowed, {kGridCut}},
      {GridKey::Delete, {}, GridKeyOutcome::Swallowed, {kGridDelete}},
      {GridKey::F9, {.controlActive = true}, GridKeyOutcome::Swallowed, {kGridRecalculateKey}},
      {GridKey::F9, {}, GridKeyOutcome::Default, {}},
      {GridKey::F9, {.ctrl = true, .controlActive = true}, GridKeyOutcome::Default, {}},
      {GridKey::F9, {.shift = true, .virtualKey = 120}, GridKeyOutcome::Default, {kGridKeyDown}},
      {GridKey::Other, {.ctrl = true, .letter = 'X'}, GridKeyOutcome::Swallowed, {kGridCut}},
      {GridKey::Other, {.ctrl = true, .letter = 'C'}, GridKeyOutcome::Swallowed, {kGridCopy}},
      {GridKey::Other,
       {.ctrl = true, .controlActive = true, .controlCanCopy = true, .letter = 'C'},
       GridKeyOutcome::EditorCopies,
       {}},
      {GridKey::Other,
       {.ctrl = true, .controlActive = true, .controlCanPaste = true, .letter = 'V'},
       GridKeyOutcome::EditorPastes,
       {}},
      {GridKey::Other, {.ctrl = true, .letter = 'V'}, GridKeyOutcome::Swallowed, {kGridPaste}},
      {GridKey::Other, {.ctrl = true, .letter = 'Q'}, GridKeyOutcome::Default, {}},
      {GridKey::Other, {.virtualKey = 187, .typed = "="}, GridKeyOutcome::Swallowed, {kGridEqualsTyped}},
      {GridKey::Other,
       {.controlActive = true, .virtualKey = 187, .typed = "="},
       GridKeyOutcome::Default,
       {kGridKeyDown}},
      {GridKey::Other, {.virtualKey = 65, .typed = "a"}, GridKeyOutcome::Default, {kGridKeyDown}},
  };
  for (const Case& c : cases) {
    owner.received.clear();
    EXPECT_EQ(window.OnKeyDown(c.key, c.state), c.outcome)
        << static_cast<int>(c.key) << " " << c.state.letter;
    EXPECT_EQ(Delivered(), c.posted) << static_cast<int>(c.key) << " " << c.state.letter;
  }
  CellStyle readOnly;
  readOnly.readOnly = true;
  grid.ApplyStyle({1, 1, 1, 1}, readOnly);
  owner.received.clear();
  EXPECT_EQ(window.OnKeyDown(GridKey::F2, {}), GridKeyOutcome::Swallowed);
  EXPECT_TRUE(Delivered().empty()) << "F2 on a read-only cell is swallowed";
  EXPECT_FALSE(window.CanStartEditing(1, 1));
  EXPECT_TRUE(window.CanStartEditing(2, 1));
}

TEST_F(GridWndTest, DoubleClicksAndCharactersAreReportedAsTheRulesSay) {
  CellStyle readOnly;
  readOnly.readOnly = true;
  grid.ApplyStyle({3, 3, 3, 3}, readOnly);
  EXPECT_FALSE(window.OnDoubleClick(0, 0));
  EXPECT_TRUE(window.OnDoubleClick(2, 0)) << "the row header keeps the display's action";
  EXPECT_FALSE(window.OnDoubleClick(3, 3));
  EXPECT_FALSE(window.OnDoubleClick(2, 2));
  grid.Notifier().DeliverPosted();
  // Four double-clicks give two notifications: the row header and the read-only cell 3,3 post
  // nothing.
  ASSERT_EQ(owner.received.size(), 2u);
  EXPECT_EQ(owner.received[0], (GridNotification{kGridHeaderDoubleClick, 0, 0})) << "the corner: column 0";
  EXPECT_EQ(owner.received[1], (GridNotification{kGridCellDoubleClick, 2, 2}));
  owner.received.clear();
  EXPECT_TRUE(window.OnChar('+', ';'));
  // The second argument is a character that counts as an operator just as '+' does; a digit does
  // not.
  EXPECT_TRUE(window.OnChar(';', ';'));
  EXPECT_FALSE(window.OnChar('7', ';'));
  EXPECT_EQ(Delivered(), (std::vector<int>{kGridOperatorTyped, kGridOperatorTyped}));
}

TEST_F(GridWndTest, CtrlArrowMovesToTheEdgeOfTheData) {
  // Column 1: rows 1-3 filled, 4 empty, 5 filled, 6 empty.
  for (const int row : {1, 2, 3, 5}) grid.SetValue(row, 1, "x");
  struct Case {
    int startRow;
    GridKey arrow;
    int endRow, endColumn;
  };
  const std::vector<Case> cases = {
      {1, GridKey::Down, 3, 1},  // inside a run: its last filled cell
      {3, GridKey::Down, 5, 1},  // at the end of a run: the next filled cell
      {5, GridKey::Down, 6, 1},  // nothing more: the grid's edge
      {6, GridKey::Up, 5, 1},    // from empty: the first filled cell
      {2, GridKey::Right, 2, 4}, // nothing to the right: the edge
      {1, GridKey::Up, 1, 1},    // already at the edge
  };
  for (const Case& c : cases) {
    // Each case starts in column 1. Row 2 has nothing in columns 2 to 4, so Right runs to column
    // 4.
    grid.SetCurrentCell(std::make_pair(c.startRow, 1));
    CGridWnd::MoveToDataEdge(grid, false, c.arrow);
    EXPECT_EQ(grid.CurrentCell(), std::make_pair(c.endRow, c.endColumn)) << c.startRow;
  }
  grid.SetCurrentCell(std::make_pair(1, 1));
  // Extending needs a selection to grow: 1,1 becomes rows 1 to 3, the same edge that a plain
  // Ctrl+Down from row 1 reaches.
  grid.AddSelection({1, 1, 1, 1});
  CGridWnd::MoveToDataEdge(grid, true, GridKey::Down);
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 1)) << "extending keeps the current cell";
  ASSERT_EQ(grid.Selection().size(), 1u);
  EXPECT_EQ(grid.Selection()[0], (GridRange{1, 1, 3, 1}));
  // Without a current cell there is no starting point, and the call must not create one.
  grid.SetCurrentCell(std::nullopt);
  CGridWnd::MoveToDataEdge(grid, false, GridKey::Down);
  EXPECT_FALSE(grid.CurrentCell().has_value());
}

TEST_F(GridWndTest, HeightsCountTheHeaderAndTheShownRows) {
  grid.SetRowHidden(2, true);
  // The argument counts rows from the header, so 3 covers rows 0 to 2, and 0 stands for all of
  // them. The 6 is added once, whatever the number of rows.
  EXPECT_EQ(window.CalcHeightForRows(3), 6 + 2 * GridModel::kDefaultRowHeight) << "rows 0 and 1 (2 hidden)";
  EXPECT_EQ(window.CalcHeightForRows(0), 6 + 6 * GridModel::kDefaultRowHeight) << "rows 0 to 6, one hidden";
  grid.SetRowHeight(0, 30);
  EXPECT_EQ(window.GetRowHeightSum(), 30 + 5 * GridModel::kDefaultRowHeight) << "every row but the last";
}

TEST_F(GridWndTest, CoveredAndStaticTextsAreReadOnlyWithoutBordersAndAddARowWhenNeeded) {
  window.SetCoveredText({8, 1, 8, 3}, "banner");
  EXPECT_EQ(grid.RowCount(), 7) << "one row inserted at the range's top";
  EXPECT_EQ(grid.ValueText(7, 1), "");
  window.SetCoveredText({2, 1, 2, 3}, "banner");
  ASSERT_EQ(grid.CoveredRanges().size(), 1u) << "earlier covered blocks are removed";
  EXPECT_EQ(grid.ValueText(2, 1), "banner");
  EXPECT_TRUE(window.IsCellReadOnly(2, 1));
  // The text is checked in the range's second column, which shows that it is not written to the
  // top left cell alone.
  window.SetStaticRangeText({4, 1, 4, 2}, "s");
  EXPECT_EQ(grid.ValueText(4, 2), "s");
  EXPECT_TRUE(window.IsCellReadOnly(4, 2));
  GridRange range;
  EXPECT_FALSE(window.GetFirstSelectedRange(range));
  // With no selection and no current cell the result is false although range holds cell 1,1, so a
  // caller must go by the result and not by the range.
  EXPECT_FALSE(window.GetSelectedOrCurrentRange(range));
  EXPECT_EQ(range, (GridRange{1, 1, 1, 1}));
  // A selection of all zeros stands for the whole table and is expanded to real row and column
  // numbers, without the headers.
  grid.AddSelection({0, 0, 0, 0});
  EXPECT_TRUE(window.GetSelectedOrCurrentRange(range));
  EXPECT_EQ(range, (GridRange{1, 1, grid.RowCount(), grid.ColumnCount()}));
}

} // namespace
} // namespace vantrel::ui
