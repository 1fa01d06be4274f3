// The override view's cell edits on a real project (two monthly items of 2020 and 2021 read
// from a CSV, forecast six months, its database on SQLite): typed texts taken over into the
// override store with the user and the time, the refused cells, the item's records in
// row-store mode, the quick adjustments and the spread of a total, each checked against
// values worked out by hand.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_form_layout.h"
#include "app/ui/override/override_spread.h"
#include "app/ui/override/override_view.h"
#include "platform/system/user_account.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using vantrel::testing::kJanuary2022;
// Without history or total columns, column 1 is January 2022; fixed rows 4 and 5 are the
// two override rows, row 7 the forecast row.
constexpr int kFirstRow = 4;
constexpr int kSecondRow = 5;

class OverrideCellEditsTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override {
    OpenProjectAndView({.historyPeriods = -1});
    if (!Ready()) return;
    PrepareFormulas();
    view_->RefreshView();
    ASSERT_EQ(view_->GetColumnPeriod(1), kJanuary2022);
  }
  // The planner types the text into the cell and ends the edit.
  bool Type(int row, int column, const std::string& text, int grid = kGridOverride) {
    const GridModel::LockReleased unlocked(view_->Grid(grid));
    view_->Grid(grid).SetValue(row, column, text);
    return view_->StoreEditedCell(grid, row, column);
  }
  const OverrideEditStore::OverrideCell* Cell(int row, int column) {
    return Store().FindCell(kGridOverride, static_cast<std::uint32_t>(row),
                            static_cast<std::uint32_t>(column));
  }
  // The override grid's cells that hold a formula the planner gave (the fills store theirs
  // as the program's).
  int FormulaCount() {
    int count = 0;
    for (const auto& [key, cell] : Store().GetCellMap(kGridOverride))
      count += cell.userEntered && !cell.formula.empty() ? 1 : 0;
    return count;
  }
  bool Unsaved(int row, int column) {
    return Store().IsCellUnsaved(kGridOverride, static_cast<std::uint32_t>(row),
                                 static_cast<std::uint32_t>(column));
  }
};

TEST_F(OverrideCellEditsTest, ATypedNumberIsStoredAsAFormulaStampedWithTheUserAndTheTime) {
  const platform::OleDate before = app::GetCurrentUtcOleDateTime();
  ASSERT_TRUE(Type(kFirstRow, 1, "100"));
  const auto* cell = Cell(kFirstRow, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->formula, "=100");
  EXPECT_EQ(cell->DisplayedText(), "100");
  EXPECT_EQ(cell->user, platform::GetCurrentUserName());
  EXPECT_TRUE(cell->stamp.IsValid());
  EXPECT_GE(cell->stamp.Value(), before.Value());
  EXPECT_FALSE(cell->saved);
  EXPECT_TRUE(cell->userEntered);
  EXPECT_TRUE(view_->HasPendingEdits());
  EXPECT_TRUE(doc_->OverrideEditing().HasUncommittedEdits());
  EXPECT_TRUE(doc_->IsModified());

  // A formula typed with its "=" is stored as written, upper-cased by the store.
  ASSERT_TRUE(Type(kSecondRow, 1, " =ovr1*1.1\t"));
  EXPECT_EQ(Cell(kSecondRow, 1)->formula, "=OVR1*1.1");
  EXPECT_EQ(Cell(kSecondRow, 1)->DisplayedText(), "110");
}

TEST_F(OverrideCellEditsTest, RetypingWhatASavedCellHoldsChangesNothingButTheShownNumberReplacesItsFormula) {
  ASSERT_TRUE(Type(kFirstRow, 2, "=50*2"));
  // On an unsaved cell the same text is stored again.
  EXPECT_TRUE(Type(kFirstRow, 2, "=50*2"));
  view_->SetAwaitingCommit(false); // committed: the cell is saved
  ASSERT_FALSE(Store().IsCellUnsaved(kGridOverride, kFirstRow, 2));
  const platform::OleDate stamp = Cell(kFirstRow, 2)->stamp;
  doc_->SetModified(false);

  EXPECT_FALSE(Type(kFirstRow, 2, "=50*2"));
  EXPECT_EQ(Cell(kFirstRow, 2)->formula, "=50*2");
  EXPECT_EQ(Cell(kFirstRow, 2)->stamp, stamp);
  EXPECT_FALSE(Store().IsCellUnsaved(kGridOverride, kFirstRow, 2));
  EXPECT_FALSE(view_->HasPendingEdits());
  EXPECT_FALSE(doc_->IsModified());

  // The number the cell shows, typed over the formula that computes it, replaces the formula.
  ASSERT_EQ(Cell(kFirstRow, 2)->DisplayedText(), "100");
  EXPECT_TRUE(Type(kFirstRow, 2, "100"));
  EXPECT_EQ(Cell(kFirstRow, 2)->formula, "=100");
  EXPECT_TRUE(Store().IsCellUnsaved(kGridOverride, kFirstRow, 2));

  // An empty cell left empty stays without a formula.
  EXPECT_FALSE(Type(kFirstRow, 3, "  "));
  EXPECT_FALSE(Unsaved(kFirstRow, 3));
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, kFirstRow, 3), "");
}

TEST_F(OverrideCellEditsTest, ClearingTheEditorMarksACellForDeletionButKeepsACommentedCellsFormula) {
  ASSERT_TRUE(Type(kFirstRow, 1, "70"));
  ASSERT_TRUE(Type(kFirstRow, 2, "80"));
  Store().SetCellComment(kGridOverride, kFirstRow, 2, "promotion", false);

  EXPECT_TRUE(Type(kFirstRow, 1, ""));
  EXPECT_TRUE(Store().IsDeletePending(kGridOverride, kFirstRow, 1));

  EXPECT_TRUE(Type(kFirstRow, 2, ""));
  EXPECT_FALSE(Store().IsDeletePending(kGridOverride, kFirstRow, 2));
  EXPECT_EQ(Cell(kFirstRow, 2)->formula, "=80");

  // Typing into a cell marked for deletion takes the mark away.
  EXPECT_TRUE(Type(kFirstRow, 1, "75"));
  EXPECT_FALSE(Store().IsDeletePending(kGridOverride, kFirstRow, 1));
  EXPECT_EQ(Cell(kFirstRow, 1)->formula, "=75");
}

TEST_F(OverrideCellEditsTest, DeleteMarksTheCellsOfOneRowForDeletionCommentedOrNot) {
  ASSERT_TRUE(Type(kFirstRow, 1, "70"));
  ASSERT_TRUE(Type(kFirstRow, 2, "80"));
  ASSERT_TRUE(Type(kSecondRow, 1, "90"));
  Store().SetCellComment(kGridOverride, kFirstRow, 2, "promotion", false);
  view_->SetAwaitingCommit(false);
  form_.focusGrid = kGridOverride;

  // Two rows, or the forecast row: nothing happens.
  view_->DeleteSelectedCells({kFirstRow, 1, kSecondRow, 2});
  view_->DeleteSelectedCells({GetFixedOverrideRowCount(doc_->Options()) + 5, 1, 7, 2});
  EXPECT_FALSE(Store().IsDeletePending(kGridOverride, kFirstRow, 1));
  EXPECT_FALSE(view_->HasPendingEdits());

  view_->DeleteSelectedCells({kFirstRow, 1, kFirstRow, 2});
  EXPECT_TRUE(Store().IsDeletePending(kGridOverride, kFirstRow, 1));
  EXPECT_TRUE(Store().IsDeletePending(kGridOverride, kFirstRow, 2)); // the comment does not keep it
  EXPECT_FALSE(Store().IsDeletePending(kGridOverride, kSecondRow, 1));
  EXPECT_EQ(view_->Grid(kGridOverride).ValueText(kFirstRow, 1), "");
  EXPECT_TRUE(view_->HasPendingEdits());

  // In row-store mode the override grid's cells are not deleted this way.
  doc_->Options().OverrideMode83 = 1;
  ASSERT_TRUE(Type(kSecondRow, 3, "5"));
  view_->DeleteSelectedCells({kSecondRow, 3, kSecondRow, 3});
  EXPECT_FALSE(Store().IsDeletePending(kGridOverride, kSecondRow, 3));
}

TEST_F(OverrideCellEditsTest, TheForecastRowRowsBelowItHeadersAndClosedPeriodsAreRefused) {
  const int forecastRow = GetFixedOverrideRowCount(doc_->Options()) + 5;
  const struct {
    int row, column;
  } refused[] = {{forecastRow, 1}, {forecastRow + 1, 1}, {0, 1}, {kFirstRow, 0}};
  for (const auto& c : refused) {
    // The refresh stored the forecast row's values: a refused edit leaves the cell as it was.
    const std::string before = Store().GetCellFormula(kGridOverride, static_cast<std::uint32_t>(c.row),
                                                      static_cast<std::uint32_t>(c.column));
    EXPECT_FALSE(Type(c.row, c.column, "5")) << c.row << "," << c.column;
    EXPECT_FALSE(Unsaved(c.row, c.column));
  }
  // A period after the item is discontinued takes no override.
  Active().line.options.nDiscontAfter = kJanuary2022 + 2;
  doc_->MainHierarchy().ClearPeriodCaches();
  EXPECT_FALSE(Type(kFirstRow, 5, "5"));
  EXPECT_TRUE(Type(kFirstRow, 3, "5"));
  EXPECT_FALSE(Unsaved(kFirstRow, 5));
  EXPECT_TRUE(Unsaved(kFirstRow, 3));
}

// Which cells the grids let the planner type into, and the text their editor opens with;
// the end of an in-place edit stores the text and recalculates the forecast row.
TEST_F(OverrideCellEditsTest, OnlyCellsThatTakeOverridesOpenAnEditorWhichStartsWithTheFormula) {
  const int forecastRow = GetFixedOverrideRowCount(doc_->Options()) + 5;
  EXPECT_TRUE(view_->CellTakesEdits(kGridOverride, kFirstRow, 1));
  EXPECT_TRUE(view_->CellTakesEdits(kGridOverride, kSecondRow, 2));
  const struct {
    int grid, row, column;
    const char* what;
  } refused[] = {
      {kGridOverride, 1, 1, "statistical forecast"},
      {kGridOverride, 2, 1, "baseline"},
      {kGridOverride, forecastRow, 1, "forecast row"},
      {kGridOverride, forecastRow + 1, 1, "below it"},
      {kGridOverride, 0, 1, "header row"},
      {kGridOverride, kFirstRow, 0, "header column"},
      {kGridYearOverYear, kFirstRow, 1, "year over year"},
      {kGridChangelog, 1, 1, "changelog"},
      {kGridOverride, kFirstRow, 999, "past the last column"},
  };
  for (const auto& c : refused) EXPECT_FALSE(view_->CellTakesEdits(c.grid, c.row, c.column)) << c.what;
  // A period after the item is discontinued takes none either.
  const auto continued = Active().line.options.nDiscontAfter;
  Active().line.options.nDiscontAfter = kJanuary2022 + 2;
  doc_->MainHierarchy().ClearPeriodCaches();
  EXPECT_FALSE(view_->CellTakesEdits(kGridOverride, kFirstRow, 5));
  Active().line.options.nDiscontAfter = continued;
  doc_->MainHierarchy().ClearPeriodCaches();
  ASSERT_TRUE(view_->CellTakesEdits(kGridOverride, kFirstRow, 3));

  // The edit's end takes the grid's text over: "=50*2" in the row that receives overrides
  // shows 100.
  form_.focusGrid = kGridOverride;
  const int row = view_->FirstEditRow();
  EXPECT_EQ(view_->CellEditText(kGridOverride, row, 3), view_->Grid(kGridOverride).ValueText(row, 3));
  view_->Grid(kGridOverride).SetValue(row, 3, "=50*2");
  EXPECT_EQ(view_->OnGridEndEdit(row, 3), 1);
  EXPECT_EQ(Cell(row, 3)->formula, "=50*2");
  EXPECT_EQ(Cell(row, 3)->DisplayedText(), "100");
  EXPECT_EQ(view_->CellEditText(kGridOverride, row, 3), "=50*2");
  // A cell marked for deletion opens empty.
  ASSERT_TRUE(Type(row, 3, ""));
  EXPECT_EQ(view_->CellEditText(kGridOverride, row, 3), "");
}

// The override rows take typed overrides only in the columns the quick adjustments and the
// spread write: not in a history period before the first forecast column, nor in a period
// inside the time fence. Neither would change a forecast.
TEST_F(OverrideCellEditsTest, HistoryAndTimeFenceColumnsOfTheOverrideRowsTakeNoTypedOverride) {
  doc_->Options().OverrideHistPeriods = 3;
  view_->RefreshView();
  const int first = view_->GetFirstForecastColumn();
  ASSERT_EQ(first, 4); // October, November and December 2021 before it
  ASSERT_EQ(view_->GetColumnPeriod(first), kJanuary2022);
  for (const int row : {kFirstRow, kSecondRow}) {
    for (int column = 1; column < first; ++column)
      EXPECT_FALSE(view_->CellTakesEdits(kGridOverride, row, column)) << row << "," << column;
    EXPECT_TRUE(view_->CellTakesEdits(kGridOverride, row, first)) << row;
  }
  // A time fence of one period holds January.
  doc_->Options().UseTimeFence = 1;
  Active().line.options.bTimeFence = 1;
  Active().line.options.nTimeFence = 1;
  doc_->MainHierarchy().ClearPeriodCaches();
  ASSERT_TRUE(view_->HasTimeFence());
  EXPECT_EQ(view_->GetEditableRange().left, first + 1);
  EXPECT_FALSE(view_->CellTakesEdits(kGridOverride, kFirstRow, first));
  EXPECT_TRUE(view_->CellTakesEdits(kGridOverride, kFirstRow, first + 1));
}

TEST_F(OverrideCellEditsTest, InRowStoreModeTheItemsRecordOfThePeriodFollowsTheCell) {
  doc_->Options().OverrideMode83 = 1;
  BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), doc_->Options());
  view_->RefreshView();
  constexpr int kRow = 5;
  ASSERT_TRUE(Type(kRow, 2, "120"));
  const auto record = Active().overrideRecords.find(kJanuary2022 + 1);
  ASSERT_NE(record, Active().overrideRecords.end());
  EXPECT_DOUBLE_EQ(record->second.dValue, 120);
  EXPECT_EQ(record->second.nState, 2); // not saved yet
  EXPECT_FALSE(Cell(kRow, 2)->locked); // row-store cells start unlocked

  ASSERT_TRUE(Type(kRow, 2, "=60*3"));
  EXPECT_DOUBLE_EQ(Active().overrideRecords.at(kJanuary2022 + 1).dValue, 180);

  // A locked period refuses the edit and keeps its record.
  Active().overrideRecords[kJanuary2022 + 1].bLock = true;
  EXPECT_FALSE(Type(kRow, 2, "5"));
  EXPECT_DOUBLE_EQ(Active().overrideRecords.at(kJanuary2022 + 1).dValue, 180);
}

// The baseline row (2) shows 200 in January to March; row 4 receives the overrides.
class QuickAdjustmentTest : public OverrideCellEditsTest {
 protected:
  void SetUp() override {
    OverrideCellEditsTest::SetUp();
    if (IsSkipped()) return;
    GridModel& grid = view_->Grid(kGridOverride);
    const GridModel::LockReleased unlocked(grid);
    for (int column = 1; column <= 3; ++column) grid.SetNumber(2, column, 200);
    SelectRow(2, 1, 3);
  }
  void SelectRow(int row, int left, int right) {
    form_.focusGrid = kGridOverride;
    view_->UpdateFocusGrid();
    view_->Grid(kGridOverride).ClearSelection();
    view_->Grid(kGridOverride).AddSelection({row, left, row, right});
  }
  void UseTargetRow(int row) {
    form_.choiceData[kIdcTargetRow] = row;
    view_->OnSelectTargetRow();
  }
  std::string Formula(int row, int column) {
    const auto* cell = Cell(row, column);
    return cell == nullptr ? std::string("(none)") : cell->formula;
  }
};

TEST_F(QuickAdjustmentTest, NumericFormWritesThePercentageOrTheIncrementForBothOverrideModes) {
  UseTargetRow(kFirstRow);
  EXPECT_EQ(Store().CurrentOverrideRow(), kFirstRow);
  // 200 x 10 % + 200 (override values) and 200 x 10 % (adjustments); 200 + 5 and 5.
  const struct {
    bool byPercent;
    int overrideMode;
    const char* amount;
    const char* expected;
  } cases[] = {{true, 0, "10", "=220"}, {true, 1, "10", "=20"},  {false, 0, "5", "=205"},
               {false, 1, "5", "=5"},   {true, 0, "-100", "=0"}, {true, 0, "12.5", "=225"}};
  for (const auto& c : cases) {
    doc_->Options().OverrideMode = c.overrideMode;
    form_.texts[c.byPercent ? kIdcPercentEdit : kIdcIncrementEdit] = c.amount;
    if (c.byPercent) {
      view_->OnPercent();
    } else {
      view_->OnIncrement();
    }
    for (int column = 1; column <= 3; ++column)
      EXPECT_EQ(Formula(kFirstRow, column), c.expected) << c.amount << " mode " << c.overrideMode;
    EXPECT_EQ(Store().GetCellFormula(kGridOverride, kFirstRow, 4), ""); // outside the selection
  }
  EXPECT_DOUBLE_EQ(doc_->Options().OverrideByPercent, 12.5);
  EXPECT_DOUBLE_EQ(doc_->Options().OverrideByIncrement, 5);
  EXPECT_TRUE(view_->HasPendingEdits());
  EXPECT_TRUE(form_.messages.empty());
  Colour text = 0;
  Colour background = 0;
  view_->GetGridWindow(kGridOverride)->GetCellColors(kFirstRow, 2, text, background);
  EXPECT_EQ(text, MakeColour(200, 50, 50));
}

TEST_F(QuickAdjustmentTest, FormulaFormRefersToTheSourceRow) {
  UseTargetRow(kSecondRow);
  doc_->Options().UseOverrideFormulas = 1;
  const struct {
    bool byPercent;
    int overrideMode;
    const char* amount;
    const char* expected;
  } cases[] = {{true, 0, "10", "=BASE*1.1"},
               {true, 1, "10", "=BASE*0.1"},
               {false, 0, "5", "=BASE+5"},
               {false, 1, "5", "=5"},
               {false, 0, "-2.5", "=BASE+-2.5"}};
  for (const auto& c : cases) {
    doc_->Options().OverrideMode = c.overrideMode;
    form_.texts[c.byPercent ? kIdcPercentEdit : kIdcIncrementEdit] = c.amount;
    view_->ApplyQuickAdjustment(c.byPercent);
    EXPECT_EQ(Formula(kSecondRow, 2), c.expected) << c.amount << " mode " << c.overrideMode;
  }

  // An override row as the source is named by its OVR name.
  ASSERT_TRUE(Type(kFirstRow, 1, "50"));
  SelectRow(kFirstRow, 1, 1);
  form_.texts[kIdcPercentEdit] = "20";
  doc_->Options().OverrideMode = 0;
  view_->ApplyQuickAdjustment(true);
  EXPECT_EQ(Formula(kSecondRow, 1), "=OVR1*1.2");
  EXPECT_EQ(Cell(kSecondRow, 1)->DisplayedText(), "60");
}

TEST_F(QuickAdjustmentTest, RowStoreModeWritesNumbersAndTheItemsRecords) {
  doc_->Options().OverrideMode83 = 1;
  doc_->Options().UseOverrideFormulas = 1; // row-store mode writes numbers all the same
  BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), doc_->Options());
  view_->RefreshView();
  GridModel& grid = view_->Grid(kGridOverride);
  {
    const GridModel::LockReleased unlocked(grid);
    for (int column = 1; column <= 3; ++column) grid.SetNumber(2, column, 200);
  }
  SelectRow(2, 1, 3);
  UseTargetRow(5);
  Active().overrideRecords[kJanuary2022 + 2].bLock = true; // March is locked
  // The refresh stored the forecast row's shown values; the locked period keeps its own.
  for (const auto& [mode, expected] : {std::pair{0, 220.0}, std::pair{1, 20.0}}) {
    doc_->Options().OverrideMode = mode;
    form_.texts[kIdcPercentEdit] = "10";
    view_->ApplyQuickAdjustment(true);
    EXPECT_EQ(Formula(5, 1), "=" + FormatNumberCompact(expected, 12));
    EXPECT_DOUBLE_EQ(Active().overrideRecords.at(kJanuary2022).dValue, expected);
    EXPECT_DOUBLE_EQ(Active().overrideRecords.at(kJanuary2022 + 1).dValue, expected);
    EXPECT_FALSE(Unsaved(5, 3)); // the locked period is left alone
  }
}

TEST_F(QuickAdjustmentTest, AmountsThatAreNoNumberOrOutsideTheSpinRangeChangeNoCell) {
  UseTargetRow(kFirstRow);
  const struct {
    int box;
    const char* text;
    const char* message;
  } cases[] = {{kIdcPercentEdit, "abc", "\"abc\" is not a number"},
               {kIdcPercentEdit, "1e9", "\"1e9\" is not a number"},
               {kIdcPercentEdit, "", "\"\" is not a number"},
               {kIdcPercentEdit, "-101", "\"-101\" is outside the range -100 to 100"},
               {kIdcPercentEdit, "100.5", "\"100.5\" is outside the range -100 to 100"},
               {kIdcIncrementEdit, "abc", "\"abc\" is not a number"},
               {kIdcIncrementEdit, "2000000", "\"2000000\" is outside the range -1000000 to 1000000"}};
  for (const auto& c : cases) {
    form_.messages.clear();
    form_.texts[c.box] = c.text;
    view_->ApplyQuickAdjustment(c.box == kIdcPercentEdit);
    ASSERT_EQ(form_.messages.size(), 1u) << c.text;
    EXPECT_NE(form_.messages[0].find(c.message), std::string::npos) << form_.messages[0];
    EXPECT_EQ(FormulaCount(), 0) << c.text;
    EXPECT_FALSE(view_->HasPendingEdits());
  }
  // The statistical forecast row is no source.
  form_.messages.clear();
  form_.texts[kIdcPercentEdit] = "10";
  SelectRow(1, 1, 3);
  view_->ApplyQuickAdjustment(true);
  EXPECT_EQ(FormulaCount(), 0);
}

// Row 4 shows the values the spread starts from; the total box holds the amount.
class SpreadTest : public QuickAdjustmentTest {
 protected:
  void Show(const std::vector<double>& values) {
    GridModel& grid = view_->Grid(kGridOverride);
    const GridModel::LockReleased unlocked(grid);
    for (std::size_t i = 0; i < values.size(); ++i)
      grid.SetNumber(kFirstRow, static_cast<int>(i) + 1, values[i]);
    SelectRow(kFirstRow, 1, static_cast<int>(values.size()));
    UseTargetRow(kFirstRow);
  }
  double Value(int column) {
    return Store().GetCellValue(kGridOverride, kFirstRow, static_cast<std::uint32_t>(column));
  }
};

TEST_F(SpreadTest, ATotalIsSpreadInProportionOrEquallyOverCellsHoldingNothing) {
  Show({10, 20, 30});
  view_->ShowSelectionTotal();
  EXPECT_DOUBLE_EQ(view_->SelectionTotal(), 60);
  form_.texts[kIdcTotalEdit] = "120";
  view_->OnSpreadTotal();
  EXPECT_EQ(Formula(kFirstRow, 1), "=20");
  EXPECT_EQ(Formula(kFirstRow, 2), "=40");
  EXPECT_EQ(Formula(kFirstRow, 3), "=60");
  EXPECT_TRUE(view_->HasPendingEdits());

  Show({0, 0, 0});
  form_.texts[kIdcTotalEdit] = "90";
  view_->OnSpreadTotal();
  for (int column = 1; column <= 3; ++column) EXPECT_DOUBLE_EQ(Value(column), 30);

  // A total of 0 empties the proportion: every cell becomes 0.
  Show({10, 20, 30});
  form_.texts[kIdcTotalEdit] = "0";
  view_->OnSpreadTotal();
  for (int column = 1; column <= 3; ++column) EXPECT_DOUBLE_EQ(Value(column), 0);

  // A total that is no number changes nothing.
  form_.texts[kIdcTotalEdit] = "abc";
  Show({10, 20, 30});
  view_->OnSpreadTotal();
  EXPECT_EQ(form_.messages.size(), 1u);
  EXPECT_DOUBLE_EQ(Value(1), 0);
}

TEST_F(SpreadTest, TheTimeFenceColumnKeepsItsValueAndTheRestMakeUpTheTotal) {
  doc_->Options().UseTimeFence = 1;
  Active().line.options.bTimeFence = 1;
  Active().line.options.nTimeFence = 1;
  doc_->MainHierarchy().ClearPeriodCaches();
  ASSERT_TRUE(view_->HasTimeFence());
  ASSERT_EQ(view_->GetTimeFenceRange().right, 1); // January is inside the fence
  Show({10, 20, 30});
  form_.texts[kIdcTotalEdit] = "120";
  view_->OnSpreadTotal();
  // (120 - 10) / (60 - 10) = 2.2: 20 -> 44, 30 -> 66; with the fenced 10 the row totals 120.
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, kFirstRow, 1), "");
  EXPECT_DOUBLE_EQ(Value(2), 44);
  EXPECT_DOUBLE_EQ(Value(3), 66);

  // Only fenced cells selected: nothing to spread over, nothing written.
  Store().Clear();
  Show({10});
  view_->OnSpreadTotal();
  EXPECT_EQ(FormulaCount(), 0);
}

TEST(SpreadArithmeticTest, ProportionalEqualAndEmptySpreads) {
  const struct {
    double typed, total, fence;
    std::vector<double> free, expected;
  } cases[] = {
      {120, 60, 0, {10, 20, 30}, {20, 40, 60}},
      {90, 0, 0, {0, 0, 0}, {30, 30, 30}},
      {120, 60, 10, {20, 30}, {44, 66}},
      {50, 10, 10, {0, 0}, {20, 20}}, // the free cells hold nothing: equal shares of 50 - 10
      {7, 3, 0, {}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<double> spread = SpreadTotal(c.typed, c.total, c.fence, c.free);
    ASSERT_EQ(spread.size(), c.expected.size());
    for (std::size_t i = 0; i < spread.size(); ++i) EXPECT_DOUBLE_EQ(spread[i], c.expected[i]) << c.typed;
  }
}

TEST_F(QuickAdjustmentTest, SelectionStatisticsCountTheNumbersAndStopAtAnError) {
  GridModel& grid = view_->Grid(kGridOverride);
  {
    const GridModel::LockReleased unlocked(grid);
    grid.SetNumber(kFirstRow, 1, 12.5);
    grid.SetNumber(kFirstRow, 2, 1000);
    grid.SetValue(kFirstRow, 3, "note");
    grid.SetStyle(kFirstRow, 3, CellStyle{}); // a plain text cell: it must look like a number
    grid.SetValue(kFirstRow, 5, "2.5E1");
  }
  SelectRow(kFirstRow, 1, 6);
  COverrideView::SelectionStatistics statistics;
  view_->CollectSelectionStatistics(statistics);
  EXPECT_EQ(statistics.periodColumns, 6);
  EXPECT_EQ(statistics.nonEmptyCells, 4);
  EXPECT_EQ(statistics.numericCells, 3); // "note" is none
  EXPECT_DOUBLE_EQ(statistics.sum, 12.5 + 1000 + 25);
  EXPECT_EQ(statistics.texts.size(), 4u);
  ASSERT_EQ(statistics.numbers.size(), 3u);
  EXPECT_DOUBLE_EQ(statistics.numbers[1].value, 1000);

  view_->ShowSelectionStatistics({kFirstRow, 1, kFirstRow, 6});
  // The sum and the average of the three numbers: 1037.5 / 3.
  EXPECT_NE(doc_->StatusProgress().Text().find("1037.5"), std::string::npos) << doc_->StatusProgress().Text();
  EXPECT_NE(doc_->StatusProgress().Text().find("345.83"), std::string::npos) << doc_->StatusProgress().Text();

  {
    const GridModel::LockReleased unlocked(grid);
    grid.SetValue(kFirstRow, 4, "err");
  }
  view_->CollectSelectionStatistics(statistics);
  EXPECT_EQ(statistics.numericCells, 0);
}

TEST_F(OverrideCellEditsTest, TheSelectorsChooseTheTargetRowTheLayoutTheChangelogAndTheTransactions) {
  form_.choiceData[kIdcTargetRow] = kSecondRow;
  view_->OnSelectTargetRow();
  EXPECT_EQ(view_->FirstEditRow(), kSecondRow);
  EXPECT_EQ(Store().CurrentOverrideRow(), kSecondRow);

  _inivalex& options = doc_->Options();
  const struct {
    int data;
    int history, yearOverYear, colours;
  } layouts[] = {{COverrideView::kLayoutYearOverYearColours, 1, 1, 1},
                 {COverrideView::kLayoutYearOverYear, 1, 1, 0},
                 {COverrideView::kLayoutTimeSeries, 1, 0, 0},
                 {-1, 0, 0, 0}};
  for (const auto& layout : layouts) {
    options.DispOverrideYOYColors = layout.colours;
    form_.choiceData[kIdcHistoryLayout] = layout.data;
    view_->OnSelectLayout();
    EXPECT_EQ(options.DispOverrideHistory, layout.history) << layout.data;
    EXPECT_EQ(options.DispOverrideYearOverYear, layout.yearOverYear) << layout.data;
    EXPECT_EQ(options.DispOverrideYOYColors, layout.colours) << layout.data;
    // The year-over-year grid holds the two history years only in its layout.
    EXPECT_EQ(view_->Grid(kGridYearOverYear).RowCount(), layout.yearOverYear != 0 ? 2 : 0) << layout.data;
    EXPECT_FALSE(view_->HasPendingEdits());
  }
  EXPECT_FALSE(view_->HistoryFocus());

  const bool shown = view_->m_bChangelogShown;
  view_->OnToggleChangelog();
  EXPECT_EQ(view_->m_bChangelogShown, !shown);
  EXPECT_EQ(view_->FormLayoutFlags().changelogShown, !shown);

  ASSERT_FALSE(doc_->IsViewOpen(kViewKindOverrideTransactions));
  view_->OnToggleTransactions(true);
  EXPECT_TRUE(view_->TransactionsShown());
  EXPECT_TRUE(doc_->IsViewOpen(kViewKindOverrideTransactions));
  view_->OnToggleTransactions(false);
  EXPECT_FALSE(doc_->IsViewOpen(kViewKindOverrideTransactions));
}

TEST(OverrideFormLayoutTest, FixedRowsStackTheGridsAndLineTheButtonsUp) {
  OverrideFormLayoutInput in;
  in.clientWidth = 1000;
  in.clientHeight = 700;
  in.overrideRowHeights = 8 * 20 + 22;
  in.overrideHeaderHeight = 22;
  in.rowGridRowHeights = 3 * 20 + 22;
  in.languageCode = 9;
  in.sizes = {{kIdcFormulaSwitch, {80, 24}},
              {kIdcPercentButton, {40, 24}},
              {kIdcPercentEdit, {60, 24}},
              {kFormPercentSpin, {16, 24}},
              {kIdcIncrementButton, {40, 24}},
              {kIdcIncrementEdit, {80, 24}},
              {kFormIncrementSpin, {16, 24}},
              {kIdcSpreadButton, {40, 24}},
              {kIdcTotalEdit, {90, 24}},
              {kIdcLock, {44, 24}},
              {kIdcRestore, {70, 24}},
              {kIdcTargetRow, {130, 24}},
              {kIdcDisaggregationLevel, {110, 24}},
              {kIdcRetain, {70, 24}},
              {kIdcCommit, {80, 24}},
              {kIdcCommentLabel, {60, 17}},
              {kIdcComment, {700, 24}},
              {kIdcHistoryLayout, {150, 24}},
              {kIdcChangelogButton, {40, 24}},
              {kFormChangelogCaption, {70, 17}}};
  OverrideFormLayout out = ArrangeOverrideForm(in);
  const auto at = [&](int id) { return out.controls.at(id); };
  EXPECT_FALSE(at(kIdcYearOverYearGrid).shown);
  // The override grid: its rows + 25; the catalogue rows + 9 below it; buttons 15 lower.
  EXPECT_EQ(at(kIdcOverrideGrid), (FormRect{0, 0, 1000, 207, true}));
  EXPECT_EQ(at(kIdcRowGrid), (FormRect{0, 207, 1000, 91, true}));
  EXPECT_EQ(at(kIdcFormulaSwitch), (FormRect{7, 313, 80, 24, true}));
  EXPECT_EQ(at(kIdcPercentButton).x, 7 + 80 + 22);
  EXPECT_EQ(at(kIdcPercentEdit).x, 109 + 40 + 7);
  EXPECT_EQ(at(kFormPercentSpin).x, 156 + 60 + 7);
  EXPECT_EQ(at(kIdcIncrementButton).x, 223 + 16 + 22);
  EXPECT_EQ(at(kIdcSpreadButton).x, 433);
  EXPECT_EQ(at(kIdcTotalEdit).x, 480);
  EXPECT_FALSE(at(kIdcLock).shown);
  EXPECT_EQ(at(kIdcTargetRow).x, 570 + 22);
  EXPECT_FALSE(at(kIdcDisaggregationLevel).shown);
  EXPECT_FALSE(at(kIdcRetain).shown);
  // The comment row 30 below the buttons; commit ends with the layout selector.
  EXPECT_EQ(at(kIdcCommentLabel), (FormRect{7, 343, 60, 17, true}));
  EXPECT_EQ(at(kIdcComment), (FormRect{74, 340, 700, 24, true}));
  EXPECT_EQ(at(kIdcHistoryLayout), (FormRect{796, 339, 150, 24, true}));
  EXPECT_EQ(at(kIdcCommit), (FormRect{946 - 80, 313, 80, 24, true}));
  EXPECT_FALSE(at(kIdcChangelogGrid).shown);
  EXPECT_FALSE(at(kIdcChangelogButton).shown);
  EXPECT_EQ(out.scrollHeight, 343 + 30);
  EXPECT_TRUE(out.overrideHeaderShown);

  // Manual overrides: retain 7 pixels before commit; the level selector with disaggregation.
  // (A window wide enough for the whole row: commit ends at 1003.)
  in.manualOverride = in.allowDisaggregate = true;
  in.clientWidth = 1020;
  out = ArrangeOverrideForm(in);
  EXPECT_EQ(at(kIdcDisaggregationLevel).x, 729);
  // The button row now reaches past the comment row: retain and commit stay after the level
  // selector (729 + 110 + 7) instead of moving back over it.
  EXPECT_EQ(at(kIdcRetain), (FormRect{846, 313, 70, 24, true}));
  EXPECT_EQ(at(kIdcCommit).x, 846 + 70 + 7);
  // The East Asian languages give the catalogue grid one pixel more.
  in.languageCode = 17;
  EXPECT_EQ(ArrangeOverrideForm(in).controls.at(kIdcRowGrid).height, 92);
}

TEST(OverrideFormLayoutTest, RowStoreWithYearOverYearPutsTheChangelogAtTheBottom) {
  OverrideFormLayoutInput in;
  in.clientWidth = 1000;
  in.clientHeight = 700;
  in.yearOverYear = in.rowStore = in.changelogShown = in.autoScaleGrid = true;
  in.overrideRowHeights = 7 * 20 + 22;
  in.overrideHeaderHeight = 22;
  in.overrideScrollBarHeight = 15;
  in.rowGridRowHeights = 82;
  in.yearOverYearVisibleRows = 3;
  in.yearOverYearVisibleFirstRows = 2;
  in.sizes = {{kIdcFormulaSwitch, {80, 24}},  {kIdcPercentButton, {40, 24}},   {kIdcPercentEdit, {60, 24}},
              {kFormPercentSpin, {16, 24}},   {kIdcIncrementButton, {40, 24}}, {kIdcIncrementEdit, {80, 24}},
              {kFormIncrementSpin, {16, 24}}, {kIdcSpreadButton, {40, 24}},    {kIdcTotalEdit, {90, 24}},
              {kIdcLock, {44, 24}},           {kIdcRestore, {70, 24}},         {kIdcTargetRow, {130, 24}},
              {kIdcCommit, {80, 24}},         {kIdcCommentLabel, {60, 17}},    {kIdcComment, {400, 24}},
              {kIdcHistoryLayout, {150, 24}}, {kIdcChangelogButton, {24, 24}}};
  OverrideFormLayout out = ArrangeOverrideForm(in);
  const auto at = [&](int id) { return out.controls.at(id); };
  // Year over year: 6 + 20 for each of its 3 rows; the override grid 5 lower, without its
  // header row: 162 + 15 + 25 - 22.
  EXPECT_EQ(at(kIdcYearOverYearGrid), (FormRect{0, 0, 1000, 66, true}));
  EXPECT_FALSE(out.overrideHeaderShown);
  EXPECT_EQ(at(kIdcOverrideGrid), (FormRect{0, 71, 1000, 180, true}));
  EXPECT_EQ(at(kIdcRowGrid), (FormRect{0, 251, 1000, 91, true}));
  EXPECT_FALSE(at(kIdcFormulaSwitch).shown);
  EXPECT_EQ(at(kIdcPercentButton), (FormRect{7, 352, 40, 24, true}));
  EXPECT_EQ(at(kIdcLock).x, 490);
  EXPECT_EQ(at(kIdcRestore).x, 556);
  EXPECT_FALSE(at(kIdcTargetRow).shown);
  // AutoScaleGrid: the rows are two default row heights apart.
  EXPECT_EQ(at(kIdcCommentLabel).y, 352 + 40);
  EXPECT_EQ(at(kIdcHistoryLayout), (FormRect{496, 388, 150, 24, true}));
  EXPECT_EQ(at(kIdcCommit).x, 626 + 22); // after restore: the comment row ends at 646 - 80 before it
  EXPECT_EQ(at(kIdcChangelogButton), (FormRect{7, 428, 24, 24, true}));
  // From x = 37 to 18 past the layout selector, down to 8 above the bottom.
  EXPECT_EQ(at(kIdcChangelogGrid), (FormRect{37, 428, 646 + 18 - 37, 700 - 8 - 428, true}));
  EXPECT_FALSE(at(kFormChangelogCaption).shown);
  EXPECT_EQ(out.changelogButtonText, "\u25BC");
  EXPECT_EQ(out.scrollHeight, 428 + 30);

  in.changelogShown = false;
  out = ArrangeOverrideForm(in);
  EXPECT_FALSE(at(kIdcChangelogGrid).shown);
  EXPECT_EQ(at(kFormChangelogCaption).x, 37);
  EXPECT_EQ(out.changelogButtonText, "\u25B6");

  // A window too low for the year-over-year grid still shows its header and first row.
  in.clientHeight = 200;
  EXPECT_EQ(ArrangeOverrideForm(in).controls.at(kIdcYearOverYearGrid).height, 6 + 2 * 20);
  // Scrolled to the right, the rows start further left.
  in.scrollX = 5;
  EXPECT_EQ(ArrangeOverrideForm(in).controls.at(kIdcPercentButton).x, 2);
}

// The rectangles of the shown controls that overlap, or pass the client area's right edge.
std::vector<std::string> LayoutFaults(const OverrideFormLayout& out, int clientWidth) {
  std::vector<std::string> faults;
  for (auto a = out.controls.begin(); a != out.controls.end(); ++a) {
    const FormRect& r = a->second;
    if (!r.shown) continue;
    if (r.x < 0 || r.Right() > clientWidth) faults.push_back(std::to_string(a->first) + " outside");
    for (auto b = std::next(a); b != out.controls.end(); ++b) {
      const FormRect& q = b->second;
      if (q.shown && r.x < q.Right() && q.x < r.Right() && r.y < q.Bottom() && q.y < r.Bottom())
        faults.push_back(std::to_string(a->first) + " overlaps " + std::to_string(b->first));
    }
  }
  return faults;
}

TEST(OverrideFormLayoutTest, ANarrowWindowWrapsTheButtonRowAndKeepsCommitInside) {
  // Row-store mode with the toolkit's own control sizes: 34 pixels high, wide spin buttons.
  OverrideFormLayoutInput in;
  in.clientWidth = 700;
  in.clientHeight = 600;
  in.rowStore = in.changelogShown = true;
  in.overrideRowHeights = 3 * 20 + 22;
  in.overrideHeaderHeight = 22;
  in.rowGridRowHeights = 0;
  in.sizes = {
      {kIdcPercentButton, {30, 34}},   {kIdcPercentEdit, {60, 34}},    {kFormPercentSpin, {70, 34}},
      {kIdcIncrementButton, {30, 34}}, {kIdcIncrementEdit, {80, 34}},  {kFormIncrementSpin, {70, 34}},
      {kIdcSpreadButton, {30, 34}},    {kIdcTotalEdit, {90, 34}},      {kIdcLock, {40, 34}},
      {kIdcRestore, {80, 34}},         {kIdcCommit, {80, 34}},         {kIdcCommentLabel, {70, 17}},
      {kIdcComment, {400, 34}},        {kIdcHistoryLayout, {150, 34}}, {kIdcChangelogButton, {34, 34}}};
  OverrideFormLayout out = ArrangeOverrideForm(in);
  const auto at = [&](int id) { return out.controls.at(id); };
  EXPECT_EQ(LayoutFaults(out, in.clientWidth), std::vector<std::string>{});
  // The grids: 82 + 25, the catalogue grid 9; the row at 107 + 9 + 15 = 131.
  // % 7..37, edit 44..104, spin 111..181; ± 203..233, edit 240..320, spin 327..397;
  // = 419..449, total 456..546; lock 568..608; restore (80) would end at 710 > 693: next line.
  EXPECT_EQ(at(kIdcPercentButton), (FormRect{7, 131, 30, 34, true}));
  EXPECT_EQ(at(kIdcLock), (FormRect{568, 131, 40, 34, true}));
  EXPECT_EQ(at(kIdcRestore), (FormRect{7, 131 + 34 + 6, 80, 34, true}));
  // Commit after restore's line: the comment row ends at 7 + 70 + 7 + 400 + 22 + 150 = 656,
  // later than restore's end (87 + 22), so commit ends there.
  EXPECT_EQ(at(kIdcCommit), (FormRect{656 - 80, 171, 80, 34, true}));
  // The comment row 34 + 6 below (not 30: the controls are 34 high).
  EXPECT_EQ(at(kIdcCommentLabel).y, 171 + 40);
  EXPECT_EQ(at(kIdcChangelogButton).y, 211 - 3 - 1 + 40);
  // The changelog starts right of its button: 7 + 34 + 4.
  EXPECT_EQ(at(kIdcChangelogGrid).x, 45);

  // Narrower: "=" and its total go to the second line, the comment box gives way, commit
  // ends at the right edge after restore (218..298).
  in.clientWidth = 420;
  out = ArrangeOverrideForm(in);
  EXPECT_EQ(LayoutFaults(out, in.clientWidth), std::vector<std::string>{});
  // 420 - 7 = 413 right edge: comment from 84 to 413 - 22 - 150 = 241 (157 wide).
  EXPECT_EQ(at(kIdcSpreadButton), (FormRect{7, 171, 30, 34, true}));
  EXPECT_EQ(at(kIdcRestore), (FormRect{218, 171, 80, 34, true}));
  EXPECT_EQ(at(kIdcComment).width, 157);
  EXPECT_EQ(at(kIdcHistoryLayout).Right(), 413);
  EXPECT_EQ(at(kIdcCommit), (FormRect{333, 171, 80, 34, true}));

  // Where commit after restore (320 + 80) would pass the edge (398), it takes a line of its
  // own, still ending with the layout selector.
  in.clientWidth = 405;
  out = ArrangeOverrideForm(in);
  EXPECT_EQ(LayoutFaults(out, in.clientWidth), std::vector<std::string>{});
  EXPECT_EQ(at(kIdcRestore), (FormRect{218, 171, 80, 34, true}));
  EXPECT_EQ(at(kIdcCommit), (FormRect{318, 211, 80, 34, true}));
  EXPECT_EQ(at(kIdcHistoryLayout).Right(), 398);
  EXPECT_EQ(at(kIdcCommentLabel).y, 251);

  // A tiled view of 330: the comment box (84..323, 239 wide) would shrink below 120 beside
  // the layout selector (323 - 84 - 22 - 150 = 67), so the selector takes a line of its own
  // below the comment and commit ends at the right edge. The rows: % 7..181; ± on line 2;
  // = 7..134, lock 156..196, restore 218..298 on line 3 (211); commit after it would end at
  // 400: line 4 (251), 243..323; the comment row 40 below it.
  in.clientWidth = 330;
  out = ArrangeOverrideForm(in);
  EXPECT_EQ(LayoutFaults(out, in.clientWidth), std::vector<std::string>{});
  EXPECT_EQ(at(kIdcRestore), (FormRect{218, 211, 80, 34, true}));
  EXPECT_EQ(at(kIdcCommit), (FormRect{243, 251, 80, 34, true}));
  EXPECT_EQ(at(kIdcCommentLabel), (FormRect{7, 291, 70, 17, true}));
  EXPECT_EQ(at(kIdcComment), (FormRect{84, 288, 239, 34, true}));
  EXPECT_EQ(at(kIdcHistoryLayout), (FormRect{7, 288 + 34 + 6, 150, 34, true}));
  // The changelog 40 below the selector, from 45 to the right edge, down to 8 above the bottom.
  EXPECT_EQ(at(kIdcChangelogButton), (FormRect{7, 368, 34, 34, true}));
  EXPECT_EQ(at(kIdcChangelogGrid), (FormRect{45, 368, 323 - 45, 600 - 8 - 368, true}));
  EXPECT_EQ(out.scrollHeight, 368 + 30);

  // Wide enough for everything: one line, commit ending with the layout selector.
  in.clientWidth = 1400;
  out = ArrangeOverrideForm(in);
  EXPECT_EQ(LayoutFaults(out, in.clientWidth), std::vector<std::string>{});
  EXPECT_EQ(at(kIdcRestore).y, 131);
  // Restore ends at 710: commit after it (past the layout selector's 656), 22 further.
  EXPECT_EQ(at(kIdcCommit), (FormRect{710 + 22, 131, 80, 34, true}));
}

} // namespace
} // namespace vantrel::ui
