// The override view on a real project (two monthly items of 2020 and 2021 read from a CSV,
// forecast six months, its database on SQLite): the grids' rows and period columns with
// their labels, the editable, time-fence and discontinued ranges, the numbers typed into
// the form, the history years' colours, and the view state its commands ask first (the
// selected range, editable rows, locked periods, pointing texts, scrolling, pending edits).
#include "app/ui/override/override_view.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_frame.h"
#include "tests/app/core/items/formula_test_support.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using vantrel::testing::kJanuary2022;

// The tests act on one view held by the fixture: they change the project's options or items and
// the form's focus grid, then read back grid cells, column positions and the texts the form
// recorded. Row 0 of a grid holds the period labels and column 0 the row labels, so data cells
// start at row 1, column 1. Settings that change the columns are followed by RefreshView, which
// rebuilds the grids. Questions such as the editable range or a period lock read the document when
// asked and need no refresh in between. Periods are running numbers, written as offsets from
// January 2022.
class OverrideViewTest : public testing::OverrideProjectTest {
 protected:
  // Three history columns and both kinds of totals.
  void ShowTotals() {
    // Three history periods fill columns 1 to 3 (October to December 2021). With both totals on,
    // columns 4 and 5 follow them, which moves January 2022 to column 6; the tests that call this
    // rely on these positions.
    doc_->Options().OverrideHistPeriods = 3;
    doc_->Options().ShowOverrideQuarterlyTotal = doc_->Options().ShowOverrideYearlyTotal = 1;
    view_->RefreshView();
  }
};

TEST_F(OverrideViewTest, TheGridsShowThePeriodColumnsWithTheirTotalsAndTheRowLabels) {
  ShowTotals();
  // Oct Nov Dec 2021, Q4, 2021 total, Jan Feb Mar 2022, Q1, Apr May Jun, Q2, 2022 total.
  EXPECT_EQ(view_->GetColumnCount(true), 14);
  EXPECT_EQ(view_->GetFirstShownPeriod(), kJanuary2022 - 3);
  // 3 history columns and 2 totals come first, so January is column 3 + 2 + 1 = 6. The last
  // forecast column is June at 12; the totals at 13 and 14 come after it and do not count.
  EXPECT_EQ(view_->GetFirstForecastColumn(), 6);
  EXPECT_EQ(view_->GetLastForecastColumn(), 12);
  EXPECT_EQ(view_->GetColumnPeriod(4), kQuarterTotalColumn);
  EXPECT_EQ(view_->GetColumnPeriod(5), kYearTotalColumn);
  // January to March take columns 6 to 8 and the Q1 total takes 9, so April is column 10 and not
  // 9.
  EXPECT_EQ(view_->GetPeriodColumn(kJanuary2022 + 3), 10);
  // A period outside the map gets the column it would have without totals.
  EXPECT_EQ(view_->GetPeriodColumn(kJanuary2022 + 20), 24);

  const GridModel& grid = view_->Grid(kGridOverride);
  EXPECT_EQ(grid.ColumnCount(), 14);
  EXPECT_EQ(grid.ValueText(0, 6), GetPeriodLabel(*doc_, kJanuary2022));
  EXPECT_EQ(grid.ValueText(0, 1), GetPeriodLabel(*doc_, kJanuary2022 - 3));
  // Total columns have no period of their own; their label comes from the year and quarter of the
  // periods they close.
  EXPECT_EQ(grid.ValueText(0, 4), "2021 Q4");
  EXPECT_EQ(grid.ValueText(0, 5), "2021 Total");
  EXPECT_EQ(grid.ValueText(0, 13), "2022 Q2");
  EXPECT_EQ(grid.ValueText(0, 14), "2022 Total");
  EXPECT_EQ(grid.ValueText(1, 0), "Statistical Forecast");
  EXPECT_EQ(grid.ValueText(2, 0), "Baseline");
  EXPECT_EQ(grid.ValueText(3, 0), "Inherited Overrides");
  EXPECT_EQ(grid.ValueText(6, 0), "Time Fence");
  EXPECT_EQ(grid.ValueText(7, 0), "Forecast"); // the forecast row's own label
  EXPECT_GE(grid.RowCount(), 8);
  EXPECT_EQ(view_->Grid(kGridRows).ColumnCount(), 14);
  EXPECT_EQ(view_->Grid(kGridChangelog).RowCount(), 0);
  EXPECT_EQ(view_->ShownItem(), doc_->GetActiveIndex());
  EXPECT_EQ(form_.shown, 1);

  // Without history columns the first column is the first forecast period.
  doc_->Options().OverrideHistPeriods = -2;
  // A negative number of history periods works like zero: January moves to column 1 and no
  // forecast column is cut off, although both totals are still on.
  view_->RefreshView();
  EXPECT_EQ(view_->GetFirstForecastColumn(), 1);
  EXPECT_EQ(view_->Grid(kGridOverride).ValueText(0, 1), GetPeriodLabel(*doc_, kJanuary2022));
}

TEST_F(OverrideViewTest, EditableTimeFenceAndDiscontinuedRanges) {
  ShowTotals();
  // The range reads top row, left column, bottom row, right column: rows 4 and 5, columns 6 to 12.
  // The Q1 total at column 9 lies inside the range even though it is not a period.
  EXPECT_EQ(view_->GetEditableRange(), (GridRange{4, 6, 5, 12}));
  EXPECT_FALSE(view_->HasTimeFence());
  doc_->Options().OverrideMode83 = 1;
  // In this mode row 4 drops out and row 5 is left as the one override row. The answer changes
  // without a refresh.
  EXPECT_EQ(view_->GetEditableRange(), (GridRange{5, 6, 5, 12}));
  doc_->Options().OverrideMode83 = 0;

  // Discontinued after March 2022: April to June are past the item's own forecast.
  EXPECT_FALSE(view_->GetDiscontinuedRange().IsValid());
  Active().line.options.nDiscontAfter = kJanuary2022 + 2;
  // The date was written straight into the item, so the periods cached by the hierarchy are
  // dropped before the refresh works out the columns again.
  doc_->MainHierarchy().ClearPeriodCaches();
  view_->RefreshView();
  // Columns past the item's end stay in the grid and carry a marker in place of their period. The
  // column count is therefore unchanged, while the last forecast column falls from 12 to 8, which
  // is March.
  EXPECT_EQ(view_->GetColumnPeriod(10), kBeyondItemColumn);
  EXPECT_EQ(view_->GetColumnPeriod(12), kBeyondItemColumn);
  EXPECT_EQ(view_->GetLastForecastColumn(), 8);
  EXPECT_EQ(view_->GetDiscontinuedRange(), (GridRange{4, 10, 5, 12}));
  // A column beyond the item counts as locked although no override record exists for it, so
  // callers need no separate test for a discontinued item.
  EXPECT_TRUE(view_->IsPeriodLocked(10));
  EXPECT_FALSE(view_->IsPeriodFree(10));
  EXPECT_FALSE(view_->IsPeriodLocked(7));
  EXPECT_TRUE(view_->IsPeriodFree(7));
}

TEST_F(OverrideViewTest, LockedEntriesLockTheirPeriodForTheItemAndItsGroup) {
  ShowTotals();
  OverrideRecord record;
  record.nPeriod = kJanuary2022 + 1;
  record.bLock = true;
  // The record is stored under its own period. January + 1 is February, which is column 7, and the
  // lock shows without a refresh.
  Active().overrideRecords[record.nPeriod] = record;
  EXPECT_TRUE(view_->IsPeriodLocked(7));
  EXPECT_FALSE(view_->IsPeriodFree(7));
  EXPECT_FALSE(view_->IsPeriodLocked(6));

  // The group is locked only when every item below it is; one locked item makes it not free.
  const int p1 = doc_->GetActiveIndex();
  doc_->SetActiveIndex(doc_->GetItem(p1)->nParent);
  ASSERT_GE(doc_->GetActiveIndex(), 0);
  view_->RefreshView();
  // Locked and free are not opposites for a group. With one of its items locked in February both
  // answers are false, so a caller must ask the question it means and not negate the other one.
  EXPECT_FALSE(view_->IsPeriodLocked(7));
  EXPECT_FALSE(view_->IsPeriodFree(7));
  EXPECT_TRUE(view_->IsPeriodFree(6));
}

TEST_F(OverrideViewTest, TheSelectedRangeOfWholeRowsStartsAtTheFirstForecastColumn) {
  ShowTotals();
  form_.focusGrid = kGridOverride;
  // The view answers for the grid it took up here, not for the one the form reports at the moment
  // of the question.
  view_->UpdateFocusGrid();
  GridRange range;
  view_->Grid(kGridOverride).AddSelection({4, 0, 5, 0});
  ASSERT_TRUE(view_->GetSelectedRange(range));
  // A selection in the label column stands for whole rows. It runs to column 14 and so takes in
  // the closing totals, unlike the editable range, which ends at 12.
  EXPECT_EQ(range, (GridRange{4, 6, 5, 14}));

  doc_->Options().DispOverrideHistory = 1; // history in the override grid: from column 1
  ASSERT_TRUE(view_->GetSelectedRange(range));
  EXPECT_EQ(range, (GridRange{4, 1, 5, 14}));

  view_->Grid(kGridOverride).ClearSelection();
  // Without a selection the current cell alone is the range. Row 0 holds labels and cannot be
  // selected, so cell (0, 3) is raised to row 1.
  view_->Grid(kGridOverride).SetCurrentCell(std::make_pair(0, 3));
  ASSERT_TRUE(view_->GetSelectedRange(range));
  EXPECT_EQ(range, (GridRange{1, 3, 1, 3}));

  // A second view on the same document and form has not called UpdateFocusGrid, so it has no range
  // although the form does report a focused grid.
  COverrideView fresh(*doc_, form_);
  EXPECT_FALSE(fresh.GetSelectedRange(range)); // no grid had the focus yet
}

TEST_F(OverrideViewTest, RowsTakeEditsOnlyOutsideTheYearOverYearGridAndNotWhenReserved) {
  ShowTotals();
  form_.focusGrid = kGridOverride;
  EXPECT_TRUE(view_->IsRowEditable(kGridOverride, 4));
  EXPECT_FALSE(view_->IsRowEditable(kGridOverride, 1));
  // The form's focus decides here, without a call to UpdateFocusGrid: row 4 of the override grid
  // stops taking edits while the year-over-year grid has the focus.
  form_.focusGrid = kGridYearOverYear;
  EXPECT_FALSE(view_->IsRowEditable(kGridOverride, 4));
  EXPECT_TRUE(view_->HistoryFocus());
  form_.focusGrid = kGridOverride;
  // The flag is set in the row map itself, which the question looks up by grid and row.
  doc_->OverrideEditing().RowMap().rows[{kGridOverride, 4}].Reserved = true;
  EXPECT_FALSE(view_->IsRowEditable(kGridOverride, 4));

  // Calculated rows: at every level, or at the active item's only.
  const int level = doc_->MainItems().GetHierarchy()->GetLevel(doc_->GetActiveIndex());
  ExtType calculated;
  calculated.kind = 4;
  // Level -1 means every level. The active item's own level also takes edits, and a level three
  // further down stands for a row that belongs elsewhere.
  for (const auto& [hierLevel, editable] :
       {std::pair{-1, true}, std::pair{level, true}, std::pair{level + 3, false}}) {
    calculated.HierLevel = hierLevel;
    doc_->OverrideEditing().RowMap().rows[{kGridRows, 40}] = calculated;
    EXPECT_EQ(view_->IsRowEditable(kGridRows, 40), editable) << hierLevel;
  }
  calculated.kind = 3;
  doc_->OverrideEditing().RowMap().rows[{kGridRows, 40}] = calculated;
  EXPECT_FALSE(view_->IsRowEditable(kGridRows, 40));
}

TEST_F(OverrideViewTest, NumbersTypedWithTheUsersSeparatorsOrRefused) {
  struct Case {
    const char* text;
    char decimal, thousands;
    bool accepted;
    double value;
  };
  // The separators are arguments, so the same text can mean different numbers: "1,5" is 1.5 with a
  // decimal comma. A character that is neither separator nor part of a number refuses the text, as
  // the point does in "1.5" with comma and space. Overflow (1e400), "nan" and "inf" are refused
  // too, so an accepted value is finite.
  const Case cases[] = {
      {"1,234", '.', ',', true, 1234},
      {"1,234.5", '.', ',', true, 1234.5},
      {"1.234,5", ',', '.', true, 1234.5},
      {"1,5", ',', '.', true, 1.5},
      {" 12 ", '.', ',', true, 12},
      {"\t-7.25\t", '.', ',', true, -7.25},
      {"0", '.', ',', true, 0},
      {"0.0", '.', ',', true, 0},
      {"+3", '.', ',', true, 3},
      {"--5", '.', ',', false, 0},
      {"5-", '.', ',', false, 0},
      {"12abc", '.', ',', false, 0},
      {"abc", '.', ',', false, 0},
      {"", '.', ',', false, 0},
      {"   ", '.', ',', false, 0},
      {"1e400", '.', ',', false, 0},
      {"nan", '.', ',', false, 0},
      {"inf", '.', ',', false, 0},
      {"1.5", ',', ' ', false, 0},
      {"1.2.3", '.', ',', false, 0},
      {"-", '.', ',', false, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that an accepted "0" is really written and not just left over from an
    // initial zero.
    double value = -1;
    EXPECT_EQ(COverrideView::ParseNumber(c.text, c.decimal, c.thousands, value), c.accepted)
        << '"' << c.text << '"';
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
  // Only the first 30 characters count.
  double value = 0;
  // "5" and 29 blanks make exactly 30 characters, so the "x" in place 31 is not looked at.
  EXPECT_TRUE(COverrideView::ParseNumber("5" + std::string(29, ' ') + "x", '.', ',', value));
  // Cut to 30 characters, the nines come to about 1e30. The text may be refused or accepted, but
  // the result must not exceed that.
  EXPECT_FALSE(COverrideView::ParseNumber(std::string(10000, '9'), '.', ',', value) && value > 1e30);

  form_.texts[kIdcPercentEdit] = "12abc";
  // ReadNumber returns 0 for success and 1 for failure, the reverse of ParseNumber's bool, and on
  // failure it tells the user which text was wrong.
  EXPECT_EQ(view_->ReadNumber(kIdcPercentEdit, value), 1);
  ASSERT_EQ(form_.messages.size(), 1u);
  EXPECT_NE(form_.messages[0].find("\"12abc\" is not a number"), std::string::npos);
  form_.texts[kIdcPercentEdit] = "1,250.5";
  EXPECT_EQ(view_->ReadNumber(kIdcPercentEdit, value), 0);
  EXPECT_DOUBLE_EQ(value, 1250.5);

  GetOrInsertViewSlot(doc_->ProjectSettings().views, kOverrideViewKind).decimals = 2;
  doc_->Options().ShowThousands = 1;
  // The decimals come from the view's slot. Thousands are grouped in the total box but not in the
  // increment box below, although the option is on for both.
  view_->ShowNumber(kIdcTotalEdit, 1234567.891);
  EXPECT_EQ(form_.texts[kIdcTotalEdit], "1,234,567.89");
  view_->ShowNumber(kIdcIncrementEdit, 1234.5);
  EXPECT_EQ(form_.texts[kIdcIncrementEdit], "1234.50");
}

TEST_F(OverrideViewTest, HistoryYearsAlternateGreyOrTakeTheColourCycle) {
  // The years are those of the project's history, and the colour goes by a year's place among
  // them: the first is white, the second grey.
  view_->BuildYearColours();
  EXPECT_EQ(view_->YearColours(),
            (std::map<int, Colour>{{2020, MakeColour(255, 255, 255)}, {2021, MakeColour(240, 240, 240)}}));
  doc_->Options().DispOverrideYOYColors = 1;
  // The option is read while the map is built, so the map must be built again after the option
  // changes.
  view_->BuildYearColours();
  EXPECT_EQ(view_->YearColours(),
            (std::map<int, Colour>{{2020, MakeColour(185, 227, 198)}, {2021, MakeColour(168, 216, 230)}}));
}

TEST_F(OverrideViewTest, PointingTextsEndingInAnOperatorOrAFunction) {
  formula_test::UseSeparators(formula_test::kPointAndComma);
  const struct {
    const char* text;
    bool op, function;
  } cases[] = {{"", false, false},      {"=OVR1+", true, false}, {"=OVR1", false, false},
               {"=SUM(", true, true},   {"=2*sum(", true, true}, {"=SUMX(", true, false},
               {"=1+AB(", true, false}, {"=", true, false}};
  // An open bracket or a lone "=" counts as an operator, since an operand can follow. The function
  // test also needs a known name before the bracket, in upper or lower case; "SUMX" is not taken
  // for "SUM".
  for (const auto& c : cases) {
    view_->m_strPointFormula = c.text;
    EXPECT_EQ(view_->FormulaEndsWithOperator(), c.op) << c.text;
    EXPECT_EQ(view_->FormulaEndsWithFunction(), c.function) << c.text;
  }
}

TEST_F(OverrideViewTest, ScrollingKeepsTheGridsInLineAndTheColumnsAreRemembered) {
  ShowTotals();
  doc_->Options().DispOverrideHistory = doc_->Options().DispOverrideYearOverYear = 1;
  view_->RefreshView();
  form_.focusGrid = kGridOverride;
  form_.firstColumns[kGridOverride] = 8;
  // The form's map of first columns is both input and output: the view reads the focused grid's
  // entry and writes the others by scrolling them. Override column 8 is the third forecast column,
  // 8 - 6 + 1 = 3, which is where the year-over-year grid must stand.
  EXPECT_EQ(view_->OnGridScrolled(), 0);
  EXPECT_EQ(form_.firstColumns[kGridYearOverYear], 3); // the first forecast column lines up with 1
  EXPECT_EQ(form_.firstColumns[kGridRows], 8);
  form_.firstColumns[kGridOverride] = 1;
  form_.firstColumns[kGridYearOverYear] = 1;
  // Both entries were put back to 1, so the 3 can come only from the column the view remembered at
  // the last scroll.
  view_->RestoreFirstColumns(); // the override grid has the focus: the year-over-year grid follows
  EXPECT_EQ(form_.firstColumns[kGridYearOverYear], 3);
  EXPECT_EQ(form_.firstColumns[kGridRows], 8);
}

TEST_F(OverrideViewTest, PendingEditsEnableTheButtonsAndClosingHidesTheWindow) {
  doc_->Options().ManualOverride = 1;
  // One call has to reach the view's own flag, the document's editing state and the document's
  // modified mark, as well as the two buttons.
  view_->SetPendingEdits(true);
  EXPECT_TRUE(view_->HasPendingEdits());
  EXPECT_TRUE(doc_->OverrideEditing().HasUncommittedEdits());
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_TRUE(form_.enabled[kIdcRetain]);
  EXPECT_TRUE(form_.enabled[kIdcCommit]);
  // Ending the wait for a commit clears the pending state in the view and in the document
  // together; if one stayed set, the two would disagree.
  view_->SetAwaitingCommit(false);
  EXPECT_FALSE(view_->HasPendingEdits());
  EXPECT_FALSE(doc_->OverrideEditing().HasUncommittedEdits());

  CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, kOverrideViewKind);
  // The slot is marked open by hand because no real window was created; closing the frame must
  // then clear the mark in the project's settings.
  slot.open = slot.frameExists = slot.frameVisible = true;
  COverrideFrame frame(*doc_, 1);
  frame.HandleClose();
  EXPECT_FALSE(doc_->FindViewSlot(kOverrideViewKind)->open);
  int sent = 0;
  doc_->Options().SnapToGrid = 1;
  frame.OnExitSizeMove([&](int command) { sent = command; });
  EXPECT_EQ(sent, 2917);
  // Set back to 0 so that a command left from the first call cannot pass for a new one.
  sent = 0;
  doc_->Options().SnapToGrid = 0;
  frame.OnExitSizeMove([&](int command) { sent = command; });
  EXPECT_EQ(sent, 0);
}

TEST_F(OverrideViewTest, YearOverYearColumnsAndOverrideColumnsTakeTheWiderWidth) {
  ShowTotals();
  doc_->Options().DispOverrideHistory = doc_->Options().DispOverrideYearOverYear = 1;
  view_->RefreshView();
  // The override grid's first forecast column (6) lines up with year-over-year column 1.
  view_->Grid(kGridYearOverYear).SetColumnWidth(2, 111);
  view_->Grid(kGridOverride).SetColumnWidth(8, 90);
  view_->Grid(kGridYearOverYear).SetColumnWidth(0, 400);
  // Year-over-year column c pairs with override column c + 5: width 111 goes from 2 to 7, and 90
  // comes back from 8 to 3. The rows grid takes the same widths as the override grid. The label
  // columns pair 0 with 0, where 400 is cut to 300.
  view_->SyncColumnWidths();
  EXPECT_EQ(view_->Grid(kGridOverride).ColumnWidth(7), 111);
  EXPECT_EQ(view_->Grid(kGridRows).ColumnWidth(7), 111);
  EXPECT_EQ(view_->Grid(kGridYearOverYear).ColumnWidth(3), 90);
  EXPECT_EQ(view_->Grid(kGridRows).ColumnWidth(8), 90);
  EXPECT_EQ(view_->Grid(kGridOverride).ColumnWidth(0), 300); // the header column at most 300
  EXPECT_EQ(view_->Grid(kGridYearOverYear).ColumnWidth(0), 300);
}

TEST_F(OverrideViewTest, TheYearOverYearGridShowsOneRowPerHistoryYear) {
  doc_->Options().ShowOverrideQuarterlyTotal = 1;
  doc_->Options().DispOverrideHistory = doc_->Options().DispOverrideYearOverYear = 1;
  // The colours are built before the refresh, whose row styles are checked against them below.
  view_->BuildYearColours();
  view_->RefreshView();
  const GridModel& grid = view_->Grid(kGridYearOverYear);
  ASSERT_EQ(view_->GetHistoryYearCount(), 2);
  // RowCount leaves out the label row, so two years are rows 1 and 2.
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.ValueText(1, 0), "2020 History");
  EXPECT_EQ(grid.ValueText(2, 0), "2021 History");
  EXPECT_EQ(grid.Style(2, 1).interior, MakeColour(240, 240, 240));
  // January to March, the first quarter's total, April ...
  EXPECT_EQ(grid.ValueText(0, 1), "Jan");
  EXPECT_EQ(grid.ValueText(0, 4), "Q1");
  // With true as second argument the column is read as one of the year-over-year grid. The answer
  // is then the period within the year (April is 4), not a running period number.
  EXPECT_EQ(view_->GetCellPeriod(4, true), kQuarterTotalColumn);
  EXPECT_EQ(view_->GetCellPeriod(5, true), 4);
  EXPECT_EQ(view_->GetColumnCount(false), grid.ColumnCount());
}

TEST_F(OverrideViewTest, PeriodRecordsOfTheOverrideRowInRowStoreMode) {
  doc_->Options().OverrideMode83 = 1;
  ShowTotals();
  OverrideRecord record;
  record.nPeriod = kJanuary2022 + 1;
  record.dValue = 42;
  record.bLock = true;
  Active().overrideRecords[record.nPeriod] = record;
  // In this mode the content comes from the item's own records, looked up by the column's period;
  // column 7 is February.
  EXPECT_TRUE(view_->HasOverrideContent(5, 7));
  EXPECT_DOUBLE_EQ(view_->GetPeriodRecord(5, 7).dValue, 42);
  EXPECT_FALSE(view_->HasOverrideContent(4, 7)); // row 5 is the one override row
  // A period without a record gives an unlocked one with the missing value, so an empty cell can
  // be told from a typed zero.
  const OverrideRecord none = view_->GetPeriodRecord(5, 8);
  EXPECT_FALSE(none.bLock);
  EXPECT_EQ(none.dValue, kMissingValue);
}

TEST_F(OverrideViewTest, TheStoresCellsGiveContentCommentsAndHoldBackTheCommit) {
  ShowTotals();
  // The store belongs to the document and outlives the view, which is why this reference is still
  // good after the view is destroyed below.
  OverrideEditStore& store = doc_->OverrideEditing().Edits();
  // The store reads the view's columns: periods only, totals and history left out where asked.
  EXPECT_EQ(store.GetColumnPeriod(6), kJanuary2022);
  // The Q4 total has no period, and the store gets 0 for it.
  EXPECT_EQ(store.GetColumnPeriod(4), 0);
  // The 14 columns less 5 totals leave 9 periods: 3 of history and the 6 forecast ones that can be
  // edited.
  EXPECT_EQ(store.GetPeriodColumns().size(), 9u);
  const auto editable = store.GetEditableColumns();
  ASSERT_EQ(editable.size(), 6u);
  EXPECT_EQ(editable.front(), (std::pair<std::uint32_t, int>{6, kJanuary2022}));

  EXPECT_FALSE(view_->HasOverrideContent(4, 7));
  // A comment alone makes a cell count as having content, and so does a formula alone further
  // down; neither needs a value.
  store.GetOrCreateCell(kGridOverride, 4, 7).comment = "promotion";
  EXPECT_TRUE(view_->HasOverrideContent(4, 7));
  EXPECT_FALSE(view_->HasOverrideContent(1, 7)); // not an override row
  store.GetOrCreateCell(kGridOverride, 5, 8).formula = "=OVR1*2";
  EXPECT_TRUE(view_->HasOverrideContent(5, 8));

  store.SetCellComment(kGridOverride, 4, 7, "promotion", false);
  view_->ShowCellComment(kGridOverride, 4, 7);
  EXPECT_EQ(form_.texts[kIdcComment], "promotion");
  EXPECT_EQ(form_.colours[kIdcComment], MakeColour(200, 50, 50));
  view_->ShowCellComment(kGridOverride, 4, 9);
  // A cell without a comment empties the box, so the last cell's text does not appear to belong to
  // this one.
  EXPECT_EQ(form_.texts[kIdcComment], "");

  // A cell in error keeps the Commit button as it was; clearing the edits marks cells saved.
  store.GetOrCreateCell(kGridOverride, 4, 9).error = true;
  store.GetOrCreateCell(kGridOverride, 4, 9).saved = false;
  form_.enabled.erase(kIdcCommit); // the refresh set it when it enabled the form's controls
  view_->SetAwaitingCommit(true);
  // The form creates a false entry when a missing control is read, so this holds as long as the
  // view did not switch the button on.
  EXPECT_FALSE(form_.enabled[kIdcCommit]);
  view_->SetPendingEdits(false);
  EXPECT_FALSE(store.IsCellUnsaved(kGridOverride, 4, 9));

  // A view that closes takes its columns back.
  view_.reset();
  // The column lookup goes away with the view and the store answers 0; it must not call into a
  // view that has been destroyed.
  EXPECT_EQ(store.GetColumnPeriod(6), 0);
}

} // namespace
} // namespace vantrel::ui
