// The override view's catalogue row grid and its refresh on a real project (two monthly
// items of 2020 and 2021 read from a CSV, forecast six months, its database on SQLite): the
// catalogue rows' values, grey empty periods that count as 0 in formulas, "NA" and "ERR",
// the quarter and year totals seeded by the earlier periods of a quarter or year the grid
// starts inside, rows without totals; the quarter ends per periods a year, the update hints
// and the pending edits a refresh keeps or drops, and the enabling of the form's controls.
#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/override/override_view.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

constexpr int kOctober2021 = 2021 * 12 + 10;
using vantrel::testing::kJanuary2022;
constexpr Colour kGrey = MakeColour(224, 224, 224);

class OverrideRefreshTest : public testing::OverrideProjectTest {
 protected:
  void Activate(const std::string& name) {
    doc_->SetActiveIndex(FindByName(*doc_, name));
    ASSERT_GE(doc_->GetActiveIndex(), 0);
  }
  ExtType& AddRow(int kind, const std::string& name, int order) {
    ExtType row = MakeRowType(kind);
    row.SetName(name);
    row.Order = order;
    doc_->ProjectSettings().Rows(kind).Add(row);
    GetOrInsertViewSlot(doc_->ProjectSettings().views, kOverrideViewKind).rowNames.insert(name);
    return doc_->ProjectSettings().Rows(kind).rows.back();
  }
  // Weather: P1's own data with Dec 2021, Feb 2022 and Apr, May 2022 missing and a failed value
  // in Jun 2022. Twice: the weather doubled, a formula of every level for Nov 2021 on.
  void AddWeatherRows() {
    ExtType& weather = AddRow(kRowExternal, "Weather", 1);
    weather.HierLevel = -1;
    ExtType& twice = AddRow(kRowCalculated, "Twice", 2);
    twice.HierLevel = -1;
    ExtTypeCell formula;
    formula.text = "={WEATHER}*2";
    for (int p = kOctober2021 + 1; p <= kJanuary2022 + 5; ++p) twice.SetPeriodFormula(p, formula);
    const PeriodMap values = {{kOctober2021, 5},
                              {kOctober2021 + 1, 6},
                              {kJanuary2022, 7},
                              {kJanuary2022 + 2, 8},
                              {kJanuary2022 + 5, kMissingValue}};
    doc_->GetItem(FindByName(*doc_, "P1"))->SetExternalRowData(0, values, false);
  }
  // Two history columns, so the grid starts in the middle of 2021's last quarter, and both
  // kinds of totals: Nov Dec Q4 2021 | Jan Feb Mar Q1 Apr May Jun Q2 2022.
  void ShowTotalsFromNovember() {
    doc_->Options().OverrideHistPeriods = 2;
    doc_->Options().ShowOverrideQuarterlyTotal = doc_->Options().ShowOverrideYearlyTotal = 1;
  }
  int RowOf(const std::string& name) const {
    for (const auto& [key, type] : doc_->OverrideEditing().RowMap().rows)
      if (key.first == kGridRows && type.name == name) return key.second;
    return 0;
  }
  std::string Text(int row, int column) { return view_->Grid(kGridRows).ValueText(row, column); }
  CellStyle Style(int row, int column) { return view_->Grid(kGridRows).Style(row, column); }
};

TEST_F(OverrideRefreshTest, CatalogueRowsShowTheirValuesGreyGapsAndTotalsOfWholeQuarters) {
  AddWeatherRows();
  ShowTotalsFromNovember();
  view_->OnInitialUpdate();
  view_->OnUpdate(0, nullptr);
  const int weather = RowOf("Weather");
  const int twice = RowOf("Twice");
  ASSERT_GT(weather, 0);
  ASSERT_GT(twice, 0);
  ASSERT_EQ(view_->GetColumnPeriod(3), kQuarterTotalColumn);
  ASSERT_EQ(view_->GetColumnPeriod(4), kYearTotalColumn);
  ASSERT_EQ(view_->GetColumnPeriod(5), kJanuary2022);

  // Columns: 1 Nov, 2 Dec, 3 Q4, 4 2021, 5 Jan, 6 Feb, 7 Mar, 8 Q1, 9 Apr, 10 May, 11 Jun, 12 Q2, 13 2022.
  struct Cell {
    int column;
    const char* weather;
    const char* twice;
  };
  const Cell cells[] = {
      {1, "6", "12"},  {2, "", "0"},    {3, "11", "12"}, // Q4 weather: Oct 5 (seed) + 6 + 0
      {4, "11", "12"},                                   // 2021: Oct's 5 is the year's only earlier value
      {5, "7", "14"},  {6, "", "0"},    {7, "8", "16"},  {8, "15", "30"},  {9, "", "0"},
      {10, "", "0"},   {11, "ERR", ""}, {12, "0", "0"},  {13, "15", "30"},
  };
  for (const Cell& cell : cells) {
    EXPECT_EQ(Text(weather, cell.column), cell.weather) << "weather, column " << cell.column;
    if (!std::string(cell.twice).empty()) {
      EXPECT_EQ(Text(twice, cell.column), cell.twice) << "twice, column " << cell.column;
    }
  }
  // A missing period is grey and holds 0 for the formulas; the present ones take the row colour.
  EXPECT_EQ(Style(weather, 2).interior, kGrey);
  EXPECT_EQ(Style(weather, 1).interior, FindRowType(*doc_, kGridRows, weather)->GetBackColor());
  const OverrideEditStore& store = doc_->OverrideEditing().Edits();
  EXPECT_EQ(store.GetCellFormula(kGridRows, weather, 2), "=0");
  EXPECT_EQ(store.GetCellFormula(kGridRows, weather, 5), "=7");
  EXPECT_EQ(store.GetCellFormula(kGridRows, twice, 5), "={WEATHER}*2");
  // Totals: bold, read-only, darker than the row.
  for (const int column : {3, 4, 8}) {
    EXPECT_EQ(Style(weather, column).weight, 700) << column;
    EXPECT_TRUE(*Style(weather, column).readOnly) << column;
    EXPECT_NE(Style(weather, column).interior, FindRowType(*doc_, kGridRows, weather)->GetBackColor());
  }
}

TEST_F(OverrideRefreshTest, RowsThatDoNotApplyShowNaAndRowsWithoutTotalsLeaveThemEmpty) {
  // At the products' level and not summed up: the region shows "NA".
  const int productLevel = doc_->MainItems().GetHierarchy()->GetPathLevel(FindByName(*doc_, "P1"));
  AddWeatherRows();
  doc_->ProjectSettings().Rows(kRowExternal).rows.back().HierLevel = productLevel;
  doc_->ProjectSettings().Rows(kRowExternal).rows.back().Aggregable = 0;
  ExtType& noTotal = AddRow(kRowExternal, "Rain", 3);
  noTotal.ShowRowTotal = 0;
  doc_->GetItem(FindByName(*doc_, "P1"))
      ->SetExternalRowData(1, {{kJanuary2022, 3}, {kJanuary2022 + 1, 4}}, false);
  ShowTotalsFromNovember();
  view_->OnInitialUpdate();

  Activate("North");
  view_->OnUpdate(0, nullptr);
  const int weather = RowOf("Weather");
  for (const int column : {1, 2, 5, 6, 7, 9, 10, 11}) EXPECT_EQ(Text(weather, column), "NA") << column;
  for (const int column : {3, 4, 8, 12, 13}) {
    EXPECT_EQ(Text(weather, column), "") << column;
    EXPECT_EQ(Style(weather, column).weight, 700) << column;
    EXPECT_TRUE(*Style(weather, column).readOnly) << column;
  }

  Activate("P1");
  view_->OnUpdate(1, nullptr);
  const int rain = RowOf("Rain");
  EXPECT_EQ(Text(rain, 5), "3");
  EXPECT_EQ(Text(rain, 6), "4");
  const Colour row = FindRowType(*doc_, kGridRows, rain)->GetBackColor();
  for (const int column : {8, 13}) {
    EXPECT_EQ(Text(rain, column), "") << "no total shown, column " << column;
    EXPECT_EQ(Style(rain, column).weight, 700);
    EXPECT_TRUE(*Style(rain, column).readOnly);
    EXPECT_NE(Style(rain, column).interior, row) << "darkened";
  }
}

TEST_F(OverrideRefreshTest, TheQuarterEndsFollowThePeriodsAYear) {
  const std::pair<int, std::set<int>> cases[] = {
      {12, {3, 6, 9, 12}},
      {52, {13, 26, 39, 52}},
      {53, {13, 26, 39, 53}},
      {13, {3, 6, 9, 12}},
      {6, {1, 2, 3, 4, 5, 6}},
      {2, {}},
      {1, {}},
  };
  for (const auto& [ppy, ends] : cases) {
    doc_->Calendar().periodsPerYear = ppy;
    view_->OnInitialUpdate();
    EXPECT_EQ(view_->QuarterEnds(), ends) << ppy << " periods a year";
  }
}

TEST_F(OverrideRefreshTest, ARefreshKeepsPendingEditsUnlessTheUnitsChanged) {
  view_->OnInitialUpdate();
  view_->OnUpdate(0, nullptr);
  const int column = view_->GetFirstForecastColumn();
  OverrideEditStore& store = doc_->OverrideEditing().Edits();
  // A typed override not yet committed.
  ASSERT_TRUE(store.SetCellFormula(kGridOverride, 4, column, kJanuary2022, "=5", true, false, true));

  view_->OnUpdate(0, nullptr);
  ASSERT_TRUE(store.HasCell(kGridOverride, 4, column)) << "nothing changed: the edit stays";
  EXPECT_EQ(store.GetCellFormula(kGridOverride, 4, column), "=5");
  EXPECT_EQ(view_->Grid(kGridOverride).ValueText(4, column), "5");
  EXPECT_EQ(view_->Grid(kGridOverride).Style(4, column).textColour, MakeColour(200, 50, 50));

  doc_->ProjectSettings().information.ProjectTermDefault = "Cases";
  view_->OnUpdate(0, nullptr);
  // The refresh gives every override cell an empty store cell again (the recalculation does).
  EXPECT_EQ(store.GetCellFormula(kGridOverride, 4, column), "") << "other units: the edit was dropped";
  EXPECT_EQ(view_->LastUnits(), "Cases");
}

TEST_F(OverrideRefreshTest, HintOneRefreshesOnlyForAnotherItem) {
  view_->OnInitialUpdate();
  view_->OnUpdate(0, nullptr);
  const int shown = form_.shown;
  GridModel& grid = view_->Grid(kGridOverride);
  {
    const GridModel::LockReleased unlocked(grid);
    grid.SetValue(1, 1, "kept");
  }
  view_->m_strPointFormula = "=OVR1+";
  view_->OnUpdate(1, nullptr);
  EXPECT_EQ(form_.shown, shown) << "the item on show with its forecast";
  EXPECT_EQ(grid.ValueText(1, 1), "kept");
  EXPECT_TRUE(view_->m_strPointFormula.empty()) << "the pointing ends either way";

  Activate("P2");
  view_->OnUpdate(1, nullptr);
  EXPECT_GT(form_.shown, shown);
  EXPECT_EQ(view_->ShownItem(), doc_->GetActiveIndex());
  EXPECT_NE(grid.ValueText(1, 1), "kept");
}

TEST_F(OverrideRefreshTest, GraphHintsPutTheDraggedValueInAndSelectThePeriods) {
  view_->OnInitialUpdate();
  view_->OnUpdate(0, nullptr);
  CViewData dragged;
  dragged.period = kJanuary2022 + 1;
  dragged.value = 42.5;
  view_->OnUpdate(2, &dragged);
  const int column = view_->GetPeriodColumn(kJanuary2022 + 1);
  EXPECT_EQ(view_->Grid(kGridOverride).ValueText(view_->FirstEditRow(), column), "42.5");
  EXPECT_TRUE(view_->HasPendingEdits());
  // The dragged value is the cell's override, as a typed one: the commit writes it.
  const OverrideEditStore& store = doc_->OverrideEditing().Edits();
  const auto editRow = static_cast<std::uint32_t>(view_->FirstEditRow());
  EXPECT_EQ(store.GetCellFormula(kGridOverride, editRow, static_cast<std::uint32_t>(column)), "=42.5");
  EXPECT_TRUE(store.IsCellUnsaved(kGridOverride, editRow, static_cast<std::uint32_t>(column)));
  // A period the item cannot take is refused: nothing written.
  Active().line.options.nDiscontAfter = kJanuary2022 + 2;
  ASSERT_TRUE(doc_->MainHierarchy().CacheDiscontinuePeriods());
  CViewData late;
  late.period = kJanuary2022 + 4;
  late.value = 7.0;
  view_->OnUpdate(2, &late);
  const auto lateColumn = static_cast<std::uint32_t>(view_->GetPeriodColumn(kJanuary2022 + 4));
  EXPECT_EQ(store.GetCellFormula(kGridOverride, editRow, lateColumn), "") << "after the discontinue period";
  Active().line.options.nDiscontAfter = kNoPeriod;
  ASSERT_TRUE(doc_->MainHierarchy().CacheDiscontinuePeriods());

  CViewData range;
  range.upper = kJanuary2022 + 3;
  range.lower = kJanuary2022 + 1;
  view_->OnUpdate(4, &range);
  const std::vector<GridRange>& selection = view_->Grid(kGridOverride).Selection();
  ASSERT_EQ(selection.size(), 1U);
  const int row = GetFixedOverrideRowCount(doc_->Options()) + 5;
  EXPECT_EQ(selection[0], (GridRange{row, column, row, view_->GetPeriodColumn(kJanuary2022 + 3)}));
}

TEST_F(OverrideRefreshTest, TheEditingControlsFollowTheItemAndTheSelection) {
  doc_->Options().OverrideHistPeriods = 2;
  view_->OnInitialUpdate();
  view_->OnUpdate(0, nullptr);
  form_.focusGrid = kGridOverride;
  view_->UpdateFocusGrid();
  GridModel& grid = view_->Grid(kGridOverride);
  const int first = view_->GetFirstForecastColumn();
  struct Case {
    int row, left, right;
    bool quickAdjust;
  };
  const Case cases[] = {
      {4, first, first + 2, true},  // an override row inside the forecast
      {5, first, first, true},      // the second override row
      {4, first - 1, first, false}, // reaching into the history
  };
  for (const Case& c : cases) {
    grid.ClearSelection();
    grid.AddSelection({c.row, c.left, c.row, c.right});
    view_->UpdateEditControls();
    EXPECT_EQ(form_.enabled[kIdcPercentButton], c.quickAdjust) << c.row << "," << c.left;
    EXPECT_EQ(form_.enabled[kIdcIncrementEdit], c.quickAdjust) << c.row << "," << c.left;
    EXPECT_EQ(form_.enabled[kIdcSpreadButton], c.quickAdjust) << "override mode 0";
  }
  EXPECT_TRUE(form_.enabled[kIdcTargetRow]);
  EXPECT_FALSE(form_.enabled[kIdcRetain]) << "nothing pending";

  // Above the level limit the item takes no overrides at all.
  doc_->ProjectSettings().HierLevelLimit = 9;
  view_->UpdateEditControls();
  EXPECT_FALSE(form_.enabled[kIdcTargetRow]);
  EXPECT_FALSE(form_.enabled[kIdcPercentButton]);
}

TEST_F(OverrideRefreshTest, TheHistorySelectorShowsTheHistoryDisplay) {
  const std::pair<std::pair<int, int>, int> cases[] = {
      {{0, 1}, 34225}, // no history
      {{1, 1}, 34476}, // year over year
      {{1, 0}, 33792}, // time series
  };
  for (const auto& [options, chosen] : cases) {
    doc_->Options().DispOverrideHistory = options.first;
    doc_->Options().DispOverrideYearOverYear = options.second;
    view_->FillHistoryDisplaySelector();
    EXPECT_EQ(form_.selected[kIdcHistoryLayout], chosen);
    ASSERT_EQ(form_.selectors[kIdcHistoryLayout].size(), 3U);
    EXPECT_EQ(form_.selectors[kIdcHistoryLayout][1].first, "Time series history");
  }
}

TEST_F(OverrideRefreshTest, EndingAnEditStoresTheCellOrGoesOnPointing) {
  view_->OnInitialUpdate();
  view_->OnUpdate(0, nullptr);
  form_.focusGrid = kGridOverride;
  view_->UpdateFocusGrid();
  GridModel& grid = view_->Grid(kGridOverride);
  const int column = view_->GetFirstForecastColumn();
  OverrideEditStore& store = doc_->OverrideEditing().Edits();
  const auto type = [&](const std::string& text) {
    const GridModel::LockReleased unlocked(grid);
    grid.SetValue(4, column, text);
    return view_->OnGridEndEdit(4, column);
  };

  // A text ending with an operator: the pointing goes on and nothing is stored.
  EXPECT_EQ(type("=OVR2+"), 1);
  EXPECT_EQ(view_->m_strPointFormula, "=OVR2+");
  EXPECT_EQ(view_->m_nPointGrid, kGridOverride);
  EXPECT_EQ(store.GetCellFormula(kGridOverride, 4, column), "");

  // "+5" is "=5": stored, pending, the pointing over.
  EXPECT_EQ(type("+5"), 1);
  EXPECT_EQ(store.GetCellFormula(kGridOverride, 4, column), "=5");
  EXPECT_TRUE(view_->HasPendingEdits());
  EXPECT_TRUE(view_->m_strPointFormula.empty());
  EXPECT_EQ(view_->m_nPointGrid, 0);

  // A history column is no period to edit.
  EXPECT_EQ(view_->OnGridEndEdit(4, 0), 1);

  // "=" typed on the current cell starts the pointing there.
  grid.SetCurrentCell(std::make_pair(5, column + 1));
  EXPECT_EQ(view_->OnGridFormulaKey(), 1);
  EXPECT_EQ(view_->m_strPointFormula, "=");
  EXPECT_EQ(view_->m_nPointRow, 5);
  EXPECT_EQ(view_->m_nPointCol, column + 1);
}

} // namespace
} // namespace vantrel::ui
