// The override view's looks on a real project (two monthly items of 2020 and 2021 read from
// a CSV, forecast six months, its database on SQLite): the number formats and styles of the
// row values as the grids show them, which cells take edits, the rows shown and their
// heights, the row headers and the selector of the row that receives overrides; then the
// cell services: tips, redraw from the override store and the recalculation of the store.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <tuple>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_view.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using vantrel::testing::kJanuary2022;
constexpr Colour kRed = MakeColour(200, 50, 50);
constexpr Colour kBlack = MakeColour(0, 0, 0);

// The main window with its compare-forecasts bar shown or not; nothing else of it is open.
class CompareBarUi final : public HeadlessDataSourcesUi {
 public:
  bool shown = false;
  bool IsCompareForecastsBarShown() const override { return shown; }
};

class OverrideViewStylesTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override {
    OpenProjectAndView({.historyPeriods = 3});
    if (!Ready()) return;
    UseDataSourcesUi(*doc_, compareBar_);
    view_->RefreshView();
  }
  // The text the cell shows with the row value style of the row type for the value.
  std::string Shown(const ExtType& type, double value) {
    GridModel& grid = view_->Grid(kGridRows);
    const GridModel::LockReleased unlocked(grid);
    grid.SetStyle(1, 1, view_->GetRowValueStyle(type, value));
    grid.SetNumber(1, 1, value);
    return grid.DisplayText(1, 1);
  }

  std::shared_ptr<CompareBarUi> compareBar_ = std::make_shared<CompareBarUi>();
};

TEST_F(OverrideViewStylesTest, RowValuesShowInTheirFormatsFontsAndColours) {
  struct Case {
    int format, precision, showThousands;
    double value;
    const char* shown;
  } const cases[] = {
      {0, 1, 1, -1234.5, "(1,234.5)"},
      {0, 1, 0, -1234.5, "-1234.5"},
      {0, 2, 1, 1234567.126, "1,234,567.13"},
      {0, 0, 1, -0.4, "0"},
      {1, 1, 0, 0.125, "12.5%"},
      {1, 0, 1, -0.5, "-50%"},
      {0, 3, 0, 2.5, "2.500"},
      {0, 1, 1, 999.94, "999.9"},
  };
  view_->Grid(kGridRows).SetRowCount(std::max(view_->Grid(kGridRows).RowCount(), 1));
  view_->Grid(kGridRows).SetColumnCount(std::max(view_->Grid(kGridRows).ColumnCount(), 1));
  for (const Case& c : cases) {
    ExtType type;
    type.kind = 3;
    type.Format = c.format;
    type.Precision = c.precision;
    doc_->Options().ShowThousands = c.showThousands;
    EXPECT_EQ(Shown(type, c.value), c.shown) << c.value << " format " << c.format;
  }

  // Red negatives, fonts and the row's own background.
  ExtType type;
  type.kind = 3;
  type.RedNegative = true;
  type.Bold = true;
  type.Italic = true;
  type.ColorType = 1;
  type.backgroundColour = MakeColour(1, 2, 3);
  EXPECT_EQ(view_->GetRowValueStyle(type, -0.01).textColour, kRed);
  EXPECT_EQ(view_->GetRowValueStyle(type, 0).textColour, kBlack);
  EXPECT_EQ(view_->GetRowValueStyle(type, 7).textColour, kBlack);
  const CellStyle style = view_->GetRowValueStyle(type, 7);
  EXPECT_EQ(style.weight, 700);
  EXPECT_EQ(style.italic, true);
  EXPECT_EQ(style.fontSize, 9);
  EXPECT_EQ(style.interior, MakeColour(1, 2, 3));
  EXPECT_EQ(style.align, CellAlign::Centre);
  type.ColorType = 0; // the kind's own background: light grey for external data
  EXPECT_EQ(view_->GetRowValueStyle(type, 7).interior, type.DefaultBackColor());
  type.RedNegative = false;
  EXPECT_EQ(view_->GetRowValueStyle(type, -5).textColour, kBlack);

  // Currency rows: the integer digits of the value, those of 1 for a value that rounds to 0.
  ExtType money;
  money.kind = 3;
  money.Format = 2;
  money.Precision = 2;
  money.CurrencySymbol = "$";
  for (const auto& [value, digits] :
       {std::pair{0.0, 1}, std::pair{0.0000001, 1}, std::pair{0.000001, 7}, std::pair{12345.0, 5},
        std::pair{-999.0, 3}, std::pair{1000.0, 4}, std::pair{0.001, 4},
        std::pair{std::numeric_limits<double>::quiet_NaN(), 1},
        std::pair{-std::numeric_limits<double>::infinity(), 1}}) {
    const CellStyle currency = view_->GetRowValueStyle(money, value);
    EXPECT_EQ(currency.currencyIntegerDigits, digits) << value;
    EXPECT_EQ(currency.currencyDecimals, 2);
    EXPECT_EQ(currency.currencySymbol, "$");
    EXPECT_EQ(currency.control, CellControl::Currency);
  }

  // The forecast row of an item that waits for its forecast again shows in blue.
  ExtType forecast = *FindRowType(*doc_, kGridOverride, 7);
  ASSERT_EQ(forecast.kind, 9);
  Active().bForecastPending = false;
  EXPECT_EQ(view_->GetRowValueStyle(forecast, 5).textColour, kBlack);
  Active().bForecastPending = true;
  EXPECT_EQ(view_->GetRowValueStyle(forecast, 5).textColour, MakeColour(20, 20, 220));
  EXPECT_EQ(view_->GetRowValueStyle(*FindRowType(*doc_, kGridOverride, 2), 5).textColour, kBlack);

  // The default cell style: the view's decimals, grouped with ShowThousands.
  GetOrInsertViewSlot(doc_->ProjectSettings().views, kOverrideViewKind).decimals = 3;
  doc_->Options().ShowThousands = 1;
  const CellStyle base = view_->GetDefaultCellStyle();
  EXPECT_EQ(base.decimals, 3);
  EXPECT_EQ(base.format, CellNumberFormat::Comma);
  EXPECT_EQ(base.interior, MakeColour(255, 255, 255));
  doc_->Options().ShowThousands = 0;
  EXPECT_EQ(view_->GetDefaultCellStyle().format, CellNumberFormat::Fixed);
}

TEST_F(OverrideViewStylesTest, OverrideRowsTakeEditsOnlyWhereTheItemCanBeForecast) {
  const GridModel& grid = view_->Grid(kGridOverride);
  // Oct Nov Dec 2021 history, Jan .. Jun 2022 forecast (columns 4 to 9).
  ASSERT_EQ(view_->GetFirstForecastColumn(), 4);
  for (int column = 1; column <= grid.ColumnCount(); ++column)
    for (int row : {1, 2, 3, 7}) EXPECT_TRUE(grid.IsReadOnly(row, column)) << row << "," << column;
  for (int row : {4, 5}) {
    EXPECT_FALSE(grid.IsReadOnly(row, 4));
    EXPECT_FALSE(grid.IsReadOnly(row, 9));
  }

  // An item that cannot be forecast (dead while dead items are skipped): no override row edits.
  doc_->Options().SkipDeadSKUs = 1;
  Active().bInactive = true;
  view_->RefreshView();
  EXPECT_TRUE(grid.IsReadOnly(4, 4));
  EXPECT_TRUE(grid.IsReadOnly(5, 9));
  Active().bInactive = false;

  // While the compare-forecasts bar shows no item takes edits.
  compareBar_->shown = true;
  view_->RefreshView();
  EXPECT_TRUE(grid.IsReadOnly(4, 4));
  compareBar_->shown = false;
  view_->RefreshView();
  EXPECT_FALSE(grid.IsReadOnly(4, 4));

  // The history shown in the override grid: its columns take no edits.
  doc_->Options().DispOverrideHistory = 1;
  view_->RefreshView();
  EXPECT_TRUE(grid.IsReadOnly(4, 3));
  EXPECT_FALSE(grid.IsReadOnly(4, 4));

  // Total columns take no edits in any row.
  doc_->Options().DispOverrideHistory = 0;
  doc_->Options().ShowOverrideQuarterlyTotal = 1;
  view_->RefreshView();
  const int q1 = view_->GetPeriodColumn(kJanuary2022 + 2) + 1;
  ASSERT_EQ(view_->GetColumnPeriod(q1), kQuarterTotalColumn);
  EXPECT_TRUE(grid.IsReadOnly(4, q1));
  EXPECT_FALSE(grid.IsReadOnly(4, q1 - 1));

  // Row-store mode: the one override row takes edits, the grid's lock stays lifted.
  doc_->Options().OverrideMode83 = 1;
  BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), doc_->Options());
  view_->RefreshView();
  EXPECT_FALSE(grid.IsReadOnly(5, q1 + 1));
  EXPECT_TRUE(grid.IsReadOnly(5, q1));
  view_->Grid(kGridOverride).SetReadOnlyLock(true);
  view_->ApplyReadOnlyRules();
  EXPECT_FALSE(grid.ReadOnlyLocked());
}

TEST_F(OverrideViewStylesTest, TheQuickAdjustmentBoxesShowTheStoredAmounts) {
  GetOrInsertViewSlot(doc_->ProjectSettings().views, kOverrideViewKind).decimals = 1;
  for (const auto& [percent, increment, percentAt, incrementAt] :
       {std::tuple{12.75, -3.5, 12, -3}, std::tuple{-250.0, 5e9, -100, 1000000},
        std::tuple{0.0, 0.0, 0, 0}}) {
    doc_->Options().OverrideByPercent = percent;
    doc_->Options().OverrideByIncrement = increment;
    view_->SetupOverrideGrid();
    EXPECT_EQ(form_.spins[kIdcPercentEdit], (std::array<int, 3>{-100, 100, percentAt})) << percent;
    EXPECT_EQ(form_.spins[kIdcIncrementEdit], (std::array<int, 3>{-1000000, 1000000, incrementAt}))
        << increment;
  }
  EXPECT_EQ(form_.texts[kIdcPercentEdit], "0.0");
  doc_->Options().OverrideByPercent = 12.75;
  view_->SetupOverrideGrid();
  EXPECT_EQ(form_.texts[kIdcPercentEdit], "12.8");
}

TEST_F(OverrideViewStylesTest, CalculatedCatalogueRowsTakeEditsUnlessTheCompareBarShows) {
  ExtType calculated;
  calculated.kind = 4;
  calculated.name = "Promo";
  calculated.Display = 1;
  ExtType external;
  external.kind = 3;
  external.name = "Orders";
  external.Display = 1;
  doc_->OverrideEditing().RowMap().rows[{kGridRows, 1}] = calculated;
  doc_->OverrideEditing().RowMap().rows[{kGridRows, 2}] = external;
  view_->SetupCatalogueGrid();
  const GridModel& rows = view_->Grid(kGridRows);
  ASSERT_GE(rows.RowCount(), 3);
  EXPECT_FALSE(rows.IsReadOnly(1, 5));
  EXPECT_TRUE(rows.IsReadOnly(2, 5));
  EXPECT_EQ(rows.RowHeight(rows.RowCount()), 0); // the closing row
  EXPECT_EQ(rows.RowHeight(0), 0);               // no column headers
  view_->SetupCatalogueGrid();
  EXPECT_EQ(rows.CoveredRanges().size(), 1u); // the closing row's cells, once
  compareBar_->shown = true;
  view_->ApplyReadOnlyRules();
  EXPECT_TRUE(rows.IsReadOnly(1, 5));
}

TEST_F(OverrideViewStylesTest, RowsShownAndTheirHeights) {
  const GridModel& grid = view_->Grid(kGridOverride);
  // Statistical forecast hidden, baseline shown, no inherited overrides, no time fence.
  EXPECT_EQ(grid.RowHeight(1), 0);
  EXPECT_EQ(grid.RowHeight(2), 18);
  EXPECT_EQ(grid.RowHeight(3), 0);
  EXPECT_EQ(grid.RowHeight(4), 18);
  EXPECT_EQ(grid.RowHeight(6), 0);
  EXPECT_EQ(grid.RowHeight(7), 18);
  EXPECT_EQ(grid.RowHeight(8), 0); // the separator shows only with a note

  doc_->Options().UseTimeFence = 1;
  doc_->HierarchyEditing().LockForecasts();
  view_->ApplyRowVisibility();
  EXPECT_EQ(grid.RowHeight(6), 18);
  EXPECT_EQ(grid.RowHeight(3), 18);

  doc_->OverrideEditing().RowMap().rows[{kGridOverride, 5}].Display = 0;
  doc_->Options().AutoScaleGrid = 1;
  view_->ApplyRowVisibility();
  EXPECT_EQ(grid.RowHeight(5), 0);
  EXPECT_EQ(grid.RowHeight(4), GridModel::kDefaultRowHeight);

  // Catalogue rows: hidden without Display; forecast history only with the history shown.
  ExtType history;
  history.kind = 14;
  history.Display = 1;
  ExtType hidden;
  hidden.kind = 3;
  hidden.Display = 0;
  doc_->OverrideEditing().RowMap().rows[{kGridRows, 1}] = history;
  doc_->OverrideEditing().RowMap().rows[{kGridRows, 2}] = hidden;
  view_->SetupCatalogueGrid();
  view_->ApplyRowVisibility();
  const GridModel& rows = view_->Grid(kGridRows);
  EXPECT_EQ(rows.RowHeight(1), 0);
  EXPECT_EQ(rows.RowHeight(2), 0);
  doc_->Options().DispOverrideHistory = 1;
  view_->ApplyRowVisibility();
  EXPECT_EQ(rows.RowHeight(1), GridModel::kDefaultRowHeight);
}

TEST_F(OverrideViewStylesTest, RowHeadersAndTheTargetRowSelector) {
  const GridModel& grid = view_->Grid(kGridOverride);
  EXPECT_EQ(grid.ValueText(1, 0), "Statistical Forecast");
  EXPECT_EQ(grid.ValueText(2, 0), "Baseline");
  EXPECT_EQ(grid.ValueText(3, 0), "Inherited Overrides");
  EXPECT_EQ(grid.ValueText(7, 0), "Forecast");
  EXPECT_EQ(grid.Style(0, 4).interior, MakeColour(126, 161, 201));
  EXPECT_EQ(grid.Style(2, 0).interior, MakeColour(243, 244, 246));
  EXPECT_TRUE(grid.Style(0, 4).readOnly.value_or(false));
  // An item that takes its baseline from a calculated row names that row.
  ExtType promo;
  promo.kind = 4;
  promo.name = "Promo plan";
  doc_->ProjectSettings().Rows(promo.kind).rows.push_back(promo);
  Active().nBaselineRowKind = 4;
  Active().nBaselineRowIndex = static_cast<int>(doc_->ProjectSettings().Rows(4).rows.size()) - 1;
  view_->SetRowHeaders();
  EXPECT_EQ(grid.ValueText(2, 0), "Promo plan");
  // Its group: the one source all its items take, else the plain label.
  doc_->SetActiveIndex(Active().nParent);
  view_->RefreshView();
  EXPECT_EQ(grid.ValueText(2, 0), "Baseline"); // P1 and P2 take different rows
  doc_->SetActiveIndex(FindByName(*doc_, "P1"));
  view_->RefreshView();

  // The selector lists the override rows with their row numbers; the first row is chosen.
  const auto& entries = form_.selectors[kIdcTargetRow];
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (std::pair<std::string, int>{grid.ValueText(4, 0), 4}));
  EXPECT_EQ(entries[1].second, 5);
  EXPECT_EQ(form_.selected[kIdcTargetRow], 4);
  EXPECT_EQ(view_->FirstEditRow(), 4);
  view_->SetFirstEditRow(5);
  view_->FillTargetRowSelector();
  EXPECT_EQ(form_.selected[kIdcTargetRow], 5);
  view_->SetFirstEditRow(40); // past the last override row: the last one
  view_->FillTargetRowSelector();
  EXPECT_EQ(view_->FirstEditRow(), 5);

  // A reserved first override row is left out.
  doc_->OverrideEditing().RowMap().rows[{kGridOverride, 4}].Reserved = true;
  view_->SetFirstEditRow(2);
  view_->FillTargetRowSelector();
  ASSERT_EQ(form_.selectors[kIdcTargetRow].size(), 1u);
  EXPECT_EQ(view_->FirstEditRow(), 5);
  view_->ApplyReadOnlyRules();
  EXPECT_TRUE(grid.IsReadOnly(4, 4));
}

TEST_F(OverrideViewStylesTest, TipsListTheirPartsAndAnEmptyTipIsRemoved) {
  view_->SetCellTip(kGridOverride, 4, 5, "old");
  view_->SetCellTooltip(kGridOverride, 4, 5, kJanuary2022 + 1, "", "", platform::OleDate::Null(), "", "", 1,
                        0);
  EXPECT_EQ(view_->CellTip(kGridOverride, 4, 5), ""); // fixed-row mode: no committed or locked lines
  view_->SetCellTooltip(kGridOverride, 4, 5, kJanuary2022 + 1, "=OVR2*2", "promotion",
                        platform::OleDate::Null(), "anna", "orders.xlsx", -1, -1);
  EXPECT_EQ(view_->CellTip(kGridOverride, 4, 5), "Source: orders.xlsx\r\n=OVR2*2\r\npromotion\r\nUser: anna");
  view_->SetCellTooltip(7, 4, 5, 0, "=1", "", platform::OleDate::Null(), "", "", -1, -1);
  EXPECT_EQ(view_->CellTip(7, 4, 5), "");

  doc_->Options().OverrideMode83 = 1;
  view_->SetCellTooltip(kGridRows, 1, 5, kJanuary2022 + 1, "", "", platform::OleDate::Null(), "", "", 0, 1);
  EXPECT_EQ(view_->CellTip(kGridRows, 1, 5), "Not committed\r\nLocked");

  // The override row's cell in row-store mode tells its distance from the baseline.
  GridModel& grid = view_->Grid(kGridOverride);
  {
    const GridModel::LockReleased unlocked(grid);
    grid.SetNumber(5, 5, Active().GetSeriesValue(11, kJanuary2022 + 1, true) + 2.5);
  }
  GetOrInsertViewSlot(doc_->ProjectSettings().views, kOverrideViewKind).decimals = 1;
  view_->SetCellTooltip(kGridOverride, 5, 5, kJanuary2022 + 1, "", "", platform::OleDate::Null(), "", "", 1,
                        0);
  EXPECT_EQ(view_->CellTip(kGridOverride, 5, 5), "Committed\r\nUnlocked\r\nBaseline + 2.5");
}

TEST_F(OverrideViewStylesTest, RecalculationShowsTheStoresCellsAndRedrawFollowsIt) {
  OverrideEditStore& store = doc_->OverrideEditing().Edits();
  GridModel& grid = view_->Grid(kGridOverride);
  const int c = view_->GetPeriodColumn(kJanuary2022 + 1);
  ASSERT_TRUE(store.SetCellFormula(kGridOverride, 4, c, kJanuary2022 + 1, "12", false, false, true));
  ASSERT_TRUE(store.SetCellFormula(kGridOverride, 5, c, kJanuary2022 + 1, "=OVR1*-2", false, true, true));
  ASSERT_TRUE(
      store.SetCellFormula(kGridOverride, 4, c + 1, kJanuary2022 + 2, "=NOSUCHROW+1", false, true, true));
  ASSERT_TRUE(store.SetCellFormula(kGridOverride, 5, c + 1, kJanuary2022 + 2, "7", false, true, true));
  store.SetDeletePending(kGridOverride, 5, c + 1, true);
  view_->RecalculateCells();
  EXPECT_TRUE(grid.ReadOnlyLocked());
  EXPECT_DOUBLE_EQ(grid.Number(4, c), 12);
  EXPECT_EQ(grid.Style(4, c).textColour, kRed); // not yet saved
  EXPECT_DOUBLE_EQ(grid.Number(5, c), -24);
  EXPECT_EQ(grid.Style(5, c).textColour, kBlack);
  EXPECT_EQ(grid.ValueText(4, c + 1), "ERR");
  EXPECT_EQ(grid.ValueText(5, c + 1), "");
  EXPECT_EQ(grid.ValueText(4, c + 2), ""); // no formula: nothing shown

  // Redraw from the store: a row without a row type is left alone.
  {
    const GridModel::LockReleased unlocked(grid);
    grid.SetValue(8, c, "kept");
  }
  doc_->OverrideEditing().RowMap().rows.erase({kGridOverride, 8});
  view_->RedrawCell(kGridOverride, 8, c);
  EXPECT_EQ(grid.ValueText(8, c), "kept");
  // A negative value of a row that shows negatives in red.
  doc_->OverrideEditing().RowMap().rows[{kGridOverride, 5}].RedNegative = true;
  view_->RedrawCell(kGridOverride, 5, c);
  EXPECT_EQ(grid.Style(5, c).textColour, kRed);
  EXPECT_EQ(grid.DisplayText(5, c), "-24.00"); // the override rows' two decimals
  view_->RedrawCell(kGridOverride, 4, c + 1);
  EXPECT_EQ(grid.ValueText(4, c + 1), "ERR");
  view_->RedrawCell(kGridOverride, 4, c + 3); // no store cell
  EXPECT_EQ(grid.ValueText(4, c + 3), "");

  // A precision change formats the values again.
  doc_->OverrideEditing().RowMap().rows[{kGridOverride, 5}].Precision = 1;
  doc_->Options().ShowThousands = 1;
  view_->ReformatGrid(kGridOverride, true);
  EXPECT_EQ(grid.DisplayText(5, c), "(24.0)");
  EXPECT_EQ(grid.Style(4, c).textColour, kRed); // the unsaved cell keeps its colour
}

TEST_F(OverrideViewStylesTest, TheYearOverYearGridIsReadOnlyInItsOwnColoursAndKeepsTheYearColours) {
  doc_->Options().DispOverrideHistory = doc_->Options().DispOverrideYearOverYear = 1;
  view_->BuildYearColours();
  view_->RefreshView();
  const GridModel& grid = view_->Grid(kGridYearOverYear);
  ASSERT_EQ(grid.RowCount(), 2);
  for (int row = 1; row <= 2; ++row) {
    const CellStyle style = grid.Style(row, 3);
    EXPECT_TRUE(style.readOnly.value_or(false));
    // The history values are written over the set-up's look in black with the edit control.
    EXPECT_EQ(style.control, CellControl::Edit);
    EXPECT_EQ(style.textColour, MakeColour(0, 0, 0));
    EXPECT_EQ(style.fontSize, 9);
  }
  EXPECT_EQ(grid.Style(1, 3).interior, MakeColour(255, 255, 255)); // 2020
  EXPECT_EQ(grid.Style(2, 3).interior, MakeColour(240, 240, 240)); // 2021
  // The override grid's history columns hide while the history shows year over year.
  EXPECT_TRUE(view_->Grid(kGridOverride).IsColumnHidden(1));
  EXPECT_FALSE(view_->Grid(kGridOverride).IsColumnHidden(view_->GetFirstForecastColumn()));
}

TEST_F(OverrideViewStylesTest, TheSeparatorRowTellsTheLockAndTheLastChangeOfTheCurrentCell) {
  doc_->Options().OverrideMode83 = 1;
  BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), doc_->Options());
  view_->RefreshView();
  GridModel& grid = view_->Grid(kGridOverride);
  const int c = view_->GetPeriodColumn(kJanuary2022 + 1);
  EXPECT_EQ(view_->GetCellStatusNote(), ""); // no current cell
  grid.SetCurrentCell(std::make_pair(5, c));
  EXPECT_EQ(view_->GetCellStatusNote(), "");
  OverrideRecord record;
  record.nPeriod = kJanuary2022 + 1;
  record.strUser = std::string(500, 'u');
  record.strComment = "promo\x01\x7f";
  record.created = platform::OleDate::Null();
  record.bLock = true;
  Active().overrideRecords[record.nPeriod] = record;
  const std::string note = view_->GetCellStatusNote();
  EXPECT_TRUE(note.starts_with("[Locked] Last changed by " + std::string(500, 'u') + " on ")) << note;
  EXPECT_TRUE(note.ends_with(" with comment \"promo\x01\x7f\"")) << note;
  view_->FinishOverrideGrid();
  EXPECT_EQ(grid.ValueText(6, c > 1 ? view_->GetFirstForecastColumn() : 1), note);
  EXPECT_EQ(grid.RowHeight(6), 18);          // the separator shows the note
  grid.SetCurrentCell(std::make_pair(2, c)); // not the override row
  view_->FinishOverrideGrid();
  EXPECT_EQ(grid.RowHeight(6), 0);
}

TEST_F(OverrideViewStylesTest, RecalculationDrawsCalculatedRowsAndTheirUnsavedCells) {
  ExtType calculated;
  calculated.kind = 4;
  calculated.name = "Promo";
  calculated.Display = 1;
  calculated.Precision = 1;
  doc_->OverrideEditing().RowMap().rows[{kGridRows, 1}] = calculated;
  view_->SetupCatalogueGrid();
  OverrideEditStore& store = doc_->OverrideEditing().Edits();
  const int c = view_->GetPeriodColumn(kJanuary2022);
  ASSERT_TRUE(store.SetCellFormula(kGridRows, 1, c, kJanuary2022, "9/2", false, false, false));
  ASSERT_TRUE(store.SetCellFormula(kGridRows, 1, c + 1, kJanuary2022 + 1, "3", false, true, false));
  view_->RecalculateCells();
  const GridModel& rows = view_->Grid(kGridRows);
  EXPECT_EQ(rows.DisplayText(1, c), "4.5");
  EXPECT_EQ(rows.Style(1, c).textColour, kRed);
  EXPECT_EQ(rows.DisplayText(1, c + 1), "3.0");
  EXPECT_EQ(rows.Style(1, c + 1).textColour, kBlack);
  view_->RefreshCalcCellTooltip(kGridRows, 1, c);
  EXPECT_TRUE(view_->CellTip(kGridRows, 1, c).starts_with("=9/2\r\nLast Update: "))
      << view_->CellTip(kGridRows, 1, c);
  // A formula that fails shows "ERR" in the plain cell style.
  ASSERT_TRUE(
      store.SetCellFormula(kGridRows, 1, c + 2, kJanuary2022 + 2, "=NOSUCHROW*2", false, true, false));
  view_->RecalculateCells();
  EXPECT_EQ(rows.ValueText(1, c + 2), "ERR");
}

} // namespace
} // namespace vantrel::ui
