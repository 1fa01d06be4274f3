// The override view's value fills on a real project (two monthly items of 2020 and 2021,
// forecast six months by the items' own forecaster, P1 flat at 10, its database on SQLite and
// on the private PostgreSQL server): the fixed rows with quarter and year totals seeded by
// the history before a first forecast period in mid-quarter, the forecast row's bold italic
// changes, the history in its columns and year over year with gaps, the override rows read
// from the database (hostile rows left out, nothing written back), the forecast marking, and
// the changelog of the current cell's period.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/ui/override/override_view.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/ui/override/recording_override_form.h"

namespace vantrel::ui {
namespace {

using testing::RecordingOverrideForm;
using vantrel::testing::BothEnginesProjectTest;
using vantrel::testing::Engine;

using vantrel::testing::kJanuary2022;
// Periods count months as year * 12 + month, so plain addition crosses year ends: January 2022
// minus 2 is 2021 * 12 + 11, November 2021.
constexpr int kFebruary2022 = kJanuary2022 + 1;
constexpr int kMarch2022 = kJanuary2022 + 2;
constexpr int kNovember2021 = kJanuary2022 - 2;
constexpr int kBlue = MakeColour(20, 20, 220);

// The entry carries a formula and no value, so a number seen later in the grid was worked out from
// the formula. The fixed creation time lets a test compare the stamp exactly. The item is not set
// here; the insert calls take its index separately.
data::OverrideEntry Row(int period, int row, const std::string& formula) {
  data::OverrideEntry entry;
  entry.nPeriod = period;
  entry.nRow = row;
  entry.strText1 = formula;
  entry.dValue = data::kMissingOverrideValue;
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  return entry;
}

// Each TEST_P of this fixture runs once per engine named in the instantiation at the end. Open
// must come first in a test, since the helpers dereference doc_ and view_, which are null until
// then.
class OverrideValueFillsTest : public BothEnginesProjectTest {
 protected:
  // The project with three override rows forecast from `holdout` months before December
  // 2021, exported, P1 active.
  void Open(int holdout, bool rowStore) {
    // Holdout 0 puts the first forecast month at January 2022; 2 moves it back to November 2021. A
    // failed ASSERT in here only leaves this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    doc_ = ReadForecastAndExport(holdout);
    ASSERT_TRUE(doc_->Database().Connection().IsConnected());
    // The mode is chosen before the row types are built from the options. It also decides where
    // the forecast row lies: grid row 8 in place, grid row 5 with the row store.
    doc_->Options().OverrideMode83 = rowStore ? 1 : 0;
    BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), doc_->Options());
    doc_->SetActiveIndex(FindByName(*doc_, "P1"));
    ASSERT_GE(doc_->GetActiveIndex(), 0);
    // The view is made last, over a document that already has its forecast, its row types and an
    // active item. It draws nothing yet; each test calls RefreshView once its own data is in
    // place.
    view_ = std::make_unique<COverrideView>(*doc_, form_);
    view_->SetSeparators('.', ',');
  }
  // Changes the options only; the total columns appear with the next RefreshView. They shift the
  // columns after them, so column numbers have to be looked up after that refresh.
  void ShowTotals() {
    doc_->Options().ShowOverrideQuarterlyTotal = doc_->Options().ShowOverrideYearlyTotal = 1;
  }
  CItem& Active() { return *doc_->GetActiveItem(); }
  const GridModel& Override() { return view_->Grid(kGridOverride); }
  int Column(int period) const { return view_->GetPeriodColumn(period); }
  // Every stored in-place row as one text, to see that a refresh writes nothing back.
  std::string StoredRows() {
    // The query reads the table itself and not the view's store, so a write made behind the view's
    // back would show. The ordering makes two readings comparable as plain text.
    data::SqlQuery query(Connection(*doc_));
    EXPECT_TRUE(
        query.Execute("SELECT Abs_Period, Override_Row, Override_Formula, Override_Comment, "
                      "Override_User, Override_Value FROM ZELT_IPOverrides ORDER BY Abs_Period, "
                      "Override_Row, Override_User",
                      true, {}));
    std::string text;
    // The bar after each field keeps neighbours apart: without it "1" and "23" would read the same
    // as "12" and "3". The 6 matches the number of columns selected.
    for (std::size_t r = 0; r < query.RowCount(); ++r)
      for (std::size_t c = 0; c < 6; ++c) text += query.GetText(r, c) + "|";
    return text;
  }

  // The order of these members matters: the view is built on references to the document and the
  // form, and members are destroyed in reverse order, so the view goes first.
  std::unique_ptr<CScriptDoc> doc_;
  RecordingOverrideForm form_;
  std::unique_ptr<COverrideView> view_;
};

TEST_P(OverrideValueFillsTest, AMidQuarterFirstForecastPeriodSeedsTheTotalsWithTheHistoryBeforeIt) {
  ASSERT_NO_FATAL_FAILURE(Open(2, false)); // the forecast starts in November 2021
  ShowTotals();
  // 25 differs from the flat 10 of the other rows, so a history month wrongly added to the
  // inherited row's totals would show as 35 or more.
  Active().SetSeriesValue(kSeriesInheritedOverrides, kNovember2021, 25.0, false);
  view_->RefreshView();
  // With both totals on, the columns run November, December, fourth quarter, year 2021, then
  // January 2022. Hence nov + 2 and nov + 3 are totals, and the two asserts confirm it before any
  // sum is read.
  const int nov = Column(kNovember2021);
  ASSERT_EQ(view_->GetColumnPeriod(nov + 2), kQuarterTotalColumn);
  ASSERT_EQ(view_->GetColumnPeriod(nov + 3), kYearTotalColumn);
  // With three override rows in the in-place mode, row 3 is the inherited override, rows 4 to 6
  // are the override rows, and the forecast stands in row 8.
  const int forecastRow = 3 + 5;
  for (const int row : {1, 2, forecastRow}) {
    EXPECT_DOUBLE_EQ(Override().Number(row, nov), 10.0) << row;
    // October's history 10, then November's and December's forecasts.
    EXPECT_DOUBLE_EQ(Override().Number(row, nov + 2), 30.0) << row;
    // January to October's history 100, then the two forecasts.
    EXPECT_DOUBLE_EQ(Override().Number(row, nov + 3), 120.0) << row;
    // The next quarter starts from nothing: January to March.
    EXPECT_DOUBLE_EQ(Override().Number(row, Column(kMarch2022) + 1), 30.0) << row;
  }
  // The inherited override counts alone: no history before it.
  EXPECT_DOUBLE_EQ(Override().Number(3, nov), 25.0);
  EXPECT_DOUBLE_EQ(Override().Number(3, nov + 2), 25.0);
  EXPECT_DOUBLE_EQ(Override().Number(3, nov + 3), 25.0);
  EXPECT_TRUE(Override().Style(1, nov + 2).weight == 700);
  // The forecast row as shown, and the store holds what the rows show.
  EXPECT_EQ(view_->m_shownForecast, std::vector<double>(6, 10.0));
  // The edit store is addressed by the same row and column numbers as the grid, so the grid
  // position of the November column serves for both.
  EXPECT_DOUBLE_EQ(
      doc_->OverrideEditing().Edits().GetCellValue(kGridOverride, 2, static_cast<std::uint32_t>(nov)), 10.0);
  EXPECT_DOUBLE_EQ(
      doc_->OverrideEditing().Edits().GetCellValue(kGridOverride, 8, static_cast<std::uint32_t>(nov)), 10.0);
}

TEST_P(OverrideValueFillsTest, TheForecastIsBoldItalicOnlyWhereItLeavesTheBaselineByMoreThanAMillionth) {
  ASSERT_NO_FATAL_FAILURE(Open(0, true));
  // 10.0000005 is 0.0000005 away from the baseline of 10, under a millionth, and 10.5 is 0.5 away.
  // The two values lie on either side of the limit, and both must be set before the refresh that
  // styles the row.
  Active().SetSeriesValue(kSeriesAdjusted, kJanuary2022, 10.0000005, false);
  Active().SetSeriesValue(kSeriesAdjusted, kFebruary2022, 10.5, false);
  view_->RefreshView();
  const int row = 5; // the forecast row of the row-store mode
  const CellStyle near = Override().Style(row, Column(kJanuary2022));
  const CellStyle changed = Override().Style(row, Column(kFebruary2022));
  EXPECT_NE(near.weight, 700);
  // Italic is optional in a style; an unset value counts as not italic, so the test accepts both
  // an absent and a false flag.
  EXPECT_FALSE(near.italic.value_or(false));
  EXPECT_EQ(changed.weight, 700);
  EXPECT_TRUE(changed.italic.value_or(false));
  EXPECT_DOUBLE_EQ(Override().Number(row, Column(kFebruary2022)), 10.5);
  // The tip must agree with the style: the cell that left the baseline names an indirect override,
  // the one within the limit still names the base forecast.
  EXPECT_NE(view_->CellTip(kGridOverride, row, Column(kFebruary2022)).find("Indirect Override"),
            std::string::npos);
  EXPECT_NE(view_->CellTip(kGridOverride, row, Column(kJanuary2022)).find("Base Forecast"),
            std::string::npos);
}

TEST_P(OverrideValueFillsTest, HistoryShowsInItsColumnsOrYearOverYearWithGapsAsNA) {
  ASSERT_NO_FATAL_FAILURE(Open(0, false));
  ShowTotals();
  doc_->Options().DispOverrideHistory = 1;
  // Three history periods ending in December 2021 fill columns 1 to 3; the quarter total follows
  // in column 4 and the year total in column 5.
  doc_->Options().OverrideHistPeriods = 3;
  view_->RefreshView();
  // October to December 2021, their quarter and the year, in the forecast row.
  const int forecastRow = 8;
  EXPECT_DOUBLE_EQ(Override().Number(forecastRow, 1), 10.0);
  EXPECT_DOUBLE_EQ(Override().Number(forecastRow, 3), 10.0);
  EXPECT_DOUBLE_EQ(Override().Number(forecastRow, 4), 30.0);
  // The year total is 120 although only three of its months are shown: it adds all twelve months
  // of 2021 at 10 each, not just the visible 30.
  EXPECT_DOUBLE_EQ(Override().Number(forecastRow, 5), 120.0);
  // Three shades are at stake: history months use 240 in each channel, totals the darker 224, and
  // the totals are bold as well.
  EXPECT_EQ(Override().Style(forecastRow, 1).interior, MakeColour(240, 240, 240));
  EXPECT_EQ(Override().Style(forecastRow, 4).interior, MakeColour(224, 224, 224));
  EXPECT_EQ(Override().Style(forecastRow, 4).weight, 700);
  EXPECT_EQ(Override().Style(2, 1).interior, MakeColour(240, 240, 240));

  // May 2021 missing: its cell, its quarter and its year show "NA"; 2020 and the first
  // quarter of 2021 add up.
  constexpr int kMay2021 = 2021 * 12 + 5;
  Active().SetSeriesValue(kSeriesHistory, kMay2021, kMissingValue, false);
  doc_->Options().DispOverrideYearOverYear = 1;
  // The year colours are built before the refresh, which paints the month cells with them; the
  // last check of this test looks up the colour of 2020.
  view_->BuildYearColours();
  view_->RefreshView();
  const GridModel& years = view_->Grid(kGridYearOverYear);
  // Maps a period to its month column. A quarter total stands right after the quarter's last
  // month, and the year total after the fourth quarter's, so it is December's column + 2.
  const std::map<int, int>& columns = view_->Columns().yoyPeriods;
  ASSERT_EQ(years.RowCount(), 2);
  EXPECT_EQ(years.ValueText(2, columns.at(kMay2021)), "NA");
  // June closes the quarter that May belongs to, so June's column + 1 is the second quarter's
  // total.
  EXPECT_EQ(years.ValueText(2, columns.at(kMay2021 + 1) + 1), "NA");
  EXPECT_EQ(years.ValueText(2, columns.at(2021 * 12 + 12) + 2), "NA");
  // One gap spoils only the sums that contain it: April 2021 still shows 10, and January to March
  // still add up to 30.
  EXPECT_DOUBLE_EQ(years.Number(2, columns.at(2021 * 12 + 4)), 10.0);
  EXPECT_DOUBLE_EQ(years.Number(2, columns.at(2021 * 12 + 3) + 1), 30.0);
  // Row 1 is 2020 and row 2 is 2021. The same quarter that reads "NA" in 2021 is complete in 2020,
  // so the gap does not spread to the other year.
  EXPECT_DOUBLE_EQ(years.Number(1, columns.at(2020 * 12 + 6) + 1), 30.0);
  EXPECT_DOUBLE_EQ(years.Number(1, columns.at(2020 * 12 + 12) + 2), 120.0);
  EXPECT_EQ(years.Style(1, columns.at(2020 * 12 + 4)).interior, view_->YearColours().at(2020));
}

TEST_P(OverrideValueFillsTest, OverrideRowsComeFromTheDatabaseHostileRowsLeftOutAndNothingWrittenBack) {
  ASSERT_NO_FATAL_FAILURE(Open(0, false));
  ShowTotals();
  // Turns on the totals of the override rows themselves, whose quarter sums are checked further
  // down.
  for (ExtType& type : doc_->ProjectSettings().Rows(kRowOverride).rows) type.ShowRowTotal = 1;
  const int p1 = doc_->GetActiveIndex();
  // The rows go straight into the table, past the view's own checks, so the refresh has to cope
  // with content that typing into the grid might not produce.
  data::ZeltInPlaceOverrides& rows = Db(*doc_).InPlaceOverrides();
  data::OverrideEntry checked = Row(kJanuary2022, 1, "=25");
  checked.strComment = "checked";
  checked.strUser = "anna";
  ASSERT_TRUE(rows.InsertIPOverride(p1, checked, false, true));
  ASSERT_TRUE(rows.InsertIPOverride(p1, Row(kFebruary2022, 2, "=12"), false, true));
  // Written by another program: far outside the horizon, past the override rows, a formula of
  // 100,000 characters, control characters, a user of 500 characters, years 1 and 9999.
  ASSERT_TRUE(rows.InsertIPOverride(p1, Row(kJanuary2022 + 40, 1, "=99"), false, true));
  // Only three override rows exist. Override row k is shown in grid row k + 3, so row 7 would land
  // in grid row 10, where the store must later hold nothing.
  ASSERT_TRUE(rows.InsertIPOverride(p1, Row(kMarch2022, 7, "=77"), false, true));
  data::OverrideEntry huge = Row(kMarch2022, 1, "=" + std::string(99'999, 'A'));
  // The explicit length counts the two control characters, "odd", the line break's two characters
  // and the escape character, 8 in all, and leaves out the literal's closing zero.
  huge.strComment = std::string("\x01\x07odd\r\n\x1b", 8);
  ASSERT_TRUE(rows.InsertIPOverride(p1, huge, false, true));
  // A database whose user column is shorter refuses the long name (PostgreSQL does).
  data::OverrideEntry longUser = Row(kJanuary2022, 3, "=2");
  longUser.strUser = std::string(500, 'u');
  // The result is kept and not asserted, because the engines may differ here; the check of the
  // user name further down runs only if the row went in.
  const bool longUserStored = rows.InsertIPOverride(p1, longUser, false, true);
  data::OverrideEntry early = Row(kFebruary2022, 3, "=1");
  early.created = platform::OleDate(1, 1, 1);
  EXPECT_TRUE(rows.InsertIPOverride(p1, early, false, true));
  // This row counts in the sums: with February's 12 in the same override row, its 3 makes a
  // quarter of 15.
  data::OverrideEntry late = Row(kMarch2022, 2, "=3");
  late.created = platform::OleDate(9999, 12, 31, 23, 59, 59);
  ASSERT_TRUE(rows.InsertIPOverride(p1, late, false, true));
  // NULLs in every column that takes one.
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc_),
                               "INSERT INTO ZELT_IPOverrides (ItemId, ProjectId, Abs_Period, Override_Row) "
                               "SELECT ItemId, ProjectId, " +
                                   std::to_string(kMarch2022) +
                                   ", 3 FROM ZELT_IPOverrides WHERE Override_Row = 2 AND Abs_Period = " +
                                   std::to_string(kFebruary2022),
                               true, {}));
  // Taken after the last insert and before the refresh, so a difference at the end can only come
  // from the view.
  const std::string before = StoredRows();

  view_->RefreshView();
  const OverrideEditStore& store = doc_->OverrideEditing().Edits();
  // Looks up by grid row, not override row: 4, 5 and 6 stand for override rows 1, 2 and 3. The
  // result is null where the store has no cell, so each use is guarded by an ASSERT first.
  const auto cell = [&](int row, int period) {
    return store.FindCell(kGridOverride, static_cast<std::uint32_t>(row),
                          static_cast<std::uint32_t>(Column(period)));
  };
  ASSERT_NE(cell(4, kJanuary2022), nullptr);
  EXPECT_EQ(cell(4, kJanuary2022)->formula, "=25");
  EXPECT_EQ(cell(4, kJanuary2022)->comment, "checked");
  EXPECT_EQ(cell(4, kJanuary2022)->user, "anna");
  EXPECT_EQ(cell(4, kJanuary2022)->stamp, platform::OleDate(2024, 1, 5, 10, 30, 0));
  EXPECT_DOUBLE_EQ(Override().Number(4, Column(kJanuary2022)), 25.0);
  // The comment mark comes from the comment "checked" stored with the row.
  EXPECT_EQ(Override().Style(4, Column(kJanuary2022)).control, CellControl::CommentMark);
  ASSERT_NE(cell(5, kFebruary2022), nullptr);
  EXPECT_EQ(cell(5, kFebruary2022)->formula, "=12");
  EXPECT_EQ(store.FindCell(kGridOverride, 10, static_cast<std::uint32_t>(Column(kMarch2022))), nullptr);
  // The long formula names nothing: "ERR", which counts 0 in the quarter's total.
  ASSERT_NE(cell(4, kMarch2022), nullptr);
  EXPECT_TRUE(cell(4, kMarch2022)->error);
  if (longUserStored) {
    ASSERT_NE(cell(6, kJanuary2022), nullptr);
    // Where the name was accepted, it must come back at its full 500 characters, not cut short.
    EXPECT_EQ(cell(6, kJanuary2022)->user, std::string(500, 'u'));
  }
  // March is the last month of its quarter, so the next column is the first quarter's total; the
  // assert guards the sums against a shifted layout.
  const int quarter = Column(kMarch2022) + 1;
  ASSERT_EQ(view_->GetColumnPeriod(quarter), kQuarterTotalColumn);
  // January gives 25, February has no override in this row, and March's error counts 0, so the
  // total is 25 and not an error itself.
  EXPECT_DOUBLE_EQ(Override().Number(4, quarter), 25.0);
  EXPECT_DOUBLE_EQ(Override().Number(5, quarter), 15.0);
  EXPECT_FALSE(view_->CellTip(kGridOverride, 4, Column(kMarch2022)).empty());
  EXPECT_EQ(StoredRows(), before) << "a refresh writes nothing back";
  // Odd rows are left out or shown as an error in their cell; the user gets no message about them.
  EXPECT_TRUE(form_.messages.empty());
}

TEST_P(OverrideValueFillsTest, ForecastCellsTurnBlueWhereTheOverridesLeaveThemByATenThousandthOfTheBaseline) {
  ASSERT_NO_FATAL_FAILURE(Open(0, false));
  const int p1 = doc_->GetActiveIndex();
  // Against the forecast and baseline of 10: 0.0005 / 10 = 0.00005 stays, 0.2 / 10 = 0.02 not.
  ASSERT_TRUE(
      Db(*doc_).InPlaceOverrides().InsertIPOverride(p1, Row(kJanuary2022, 1, "=100005/10000"), false, true));
  ASSERT_TRUE(
      Db(*doc_).InPlaceOverrides().InsertIPOverride(p1, Row(kFebruary2022, 1, "=102/10"), false, true));
  view_->RefreshView();
  const int forecastRow = 8;
  // Reading overrides does not change the forecast row: it still shows 10 in February, although
  // the override there is 102 / 10 = 10.2. The marking compares these two numbers.
  ASSERT_DOUBLE_EQ(Override().Number(forecastRow, Column(kFebruary2022)), 10.0);
  // False marks only. The colour changes, and the formulas stay, which the check on February's
  // text confirms.
  view_->MarkForecastDifferences(false);
  EXPECT_NE(Override().Style(forecastRow, Column(kJanuary2022)).textColour, kBlue);
  EXPECT_EQ(Override().Style(forecastRow, Column(kFebruary2022)).textColour, kBlue);
  const OverrideEditStore& store = doc_->OverrideEditing().Edits();
  const auto formula = [&](int period) {
    return store.GetCellFormula(kGridOverride, 4, static_cast<std::uint32_t>(Column(period)));
  };
  EXPECT_EQ(formula(kFebruary2022), "=102/10") << "kept without clearStale";
  // True also empties the override formulas that differ by more than the limit: 10.2 against 10
  // goes, 10.0005 against 10 stays.
  view_->MarkForecastDifferences(true);
  EXPECT_EQ(formula(kFebruary2022), "");
  EXPECT_EQ(formula(kJanuary2022), "=100005/10000");
}

TEST_P(OverrideValueFillsTest, TheChangelogListsTheChangesOfTheCurrentCellsPeriodNewestFirst) {
  ASSERT_NO_FATAL_FAILURE(Open(0, true));
  ShowTotals();
  const int p1 = doc_->GetActiveIndex();
  // The parent's index gives the test a change made on the group above P1, which P1's changelog
  // lists as indirect.
  const int north = Active().nParent;
  ASSERT_GE(north, 0);
  data::OverrideEntry own;
  own.nItem = p1;
  own.nPeriod = kJanuary2022;
  own.dValue = 12.5;
  own.strText1 = "=12.5";
  own.strComment = "promo";
  own.strUser = "anna";
  own.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  own.nState = 2;
  own.bLock = false;
  // Copied from the item's own entry, then changed in each field the log must tell apart. Only
  // this copy gets a previous value; the item's own entry keeps the default, which the log shows
  // as an empty cell.
  data::OverrideEntry group = own;
  group.nItem = north;
  group.dValue = 30;
  group.dPrevious = 20;
  group.strText1 = "=30";
  group.strComment.clear();
  group.strUser = "ben";
  group.created = platform::OleDate(2024, 1, 6, 9, 0, 0);
  group.bLock = true;
  std::map<int, data::ItemOverrideRows> written{{p1, {{kJanuary2022, own}}},
                                                {north, {{kJanuary2022, group}}}};
  // Writes through the row-store table, matching the mode opened above. The changes are loaded
  // into the view by LoadChangeHistory, which must run before FillChangelog can list them.
  ASSERT_TRUE(Db(*doc_).Overrides83().WriteOverrides83(written));
  view_->RefreshView();
  EXPECT_EQ(view_->LoadChangeHistory(), 2);
  // Entries are kept by period: both changes belong to January, so February has none.
  EXPECT_TRUE(view_->GetChangeHistory(kFebruary2022).empty());

  // No current cell: the header alone.
  view_->FillChangelog();
  // The reference is taken once and read again after every later fill, so it always shows the
  // grid's latest content.
  const GridModel& log = view_->Grid(kGridChangelog);
  EXPECT_EQ(log.RowCount(), 0);
  EXPECT_EQ(log.ValueText(0, 1), "Type");
  EXPECT_EQ(log.ValueText(0, 4), "Comment");
  EXPECT_TRUE(form_.changelogShown);
  EXPECT_EQ(form_.texts[kIdcChangelogButton], "\u25BC");

  // A total column has no period and no entries.
  GridModel& grid = view_->Grid(kGridOverride);
  // The column of the current cell picks the period; here it is the first quarter's total, right
  // after March, so no entry can match.
  grid.SetCurrentCell(std::make_pair(5, Column(kMarch2022) + 1));
  view_->FillChangelog();
  EXPECT_EQ(log.RowCount(), 0);

  grid.SetCurrentCell(std::make_pair(5, Column(kJanuary2022)));
  view_->FillChangelog();
  ASSERT_EQ(log.RowCount(), 2);
  // The group's change is of 6 January and the item's own of 5 January, so the indirect one comes
  // first.
  EXPECT_EQ(log.ValueText(1, 1), "Indirect");
  EXPECT_EQ(log.ValueText(1, 2), "30");
  EXPECT_EQ(log.ValueText(1, 3), "20");
  EXPECT_EQ(log.ValueText(1, 5), "ben");
  EXPECT_EQ(log.ValueText(1, 7), "Yes");
  // Weight also tells the kinds apart: indirect changes are normal (400), direct ones bold (700).
  EXPECT_EQ(log.Style(1, 1).weight, 400);
  EXPECT_EQ(log.ValueText(2, 1), "Direct");
  EXPECT_EQ(log.ValueText(2, 2), "12.5");
  EXPECT_EQ(log.ValueText(2, 3), "") << "no previous value";
  EXPECT_EQ(log.ValueText(2, 4), "promo");
  EXPECT_EQ(log.ValueText(2, 7), "No");
  EXPECT_EQ(log.ValueText(2, 8), OverrideStatusText(1));
  EXPECT_EQ(log.Style(2, 1).weight, 700);
  // Filling the log places its current cell on the first entry, below the header in row 0.
  EXPECT_EQ(log.CurrentCell(), std::make_optional(std::make_pair(1, 1)));

  // Hiding goes through the same call: FillChangelog reads the flag, tells the form, and turns the
  // button's arrow from down to right.
  view_->m_bChangelogShown = false;
  view_->FillChangelog();
  EXPECT_FALSE(form_.changelogShown);
  EXPECT_EQ(form_.texts[kIdcChangelogButton], "\u25B6");
}

// The override rows as another version stored them, through the database seam of a document
// whose database is the test's own: origins, statuses and records that share their cell.
class OverrideStoredRowsTest : public vantrel::testing::SqliteProjectTest {
 protected:
  void SetUp() override {
    doc_ = MakeRealDocument();
    // The horizon has to be set before the forecast runs below, as the stored rows of this test
    // lie in its first three months.
    doc_->Options().Horizon = 6;
    doc_->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("sales.csv", FlatAndRisingSales())}).sources;
    doc_->SetProjectState(kStateScriptDefined);
    OnDataRead(*doc_);
    // The forecast steps are installed before the bulk forecast is requested and run; the assert
    // after the run stops the test here if the project did not reach the forecast state.
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    RunForecast(*doc_);
    ASSERT_GE(doc_->GetProjectState(), kStateForecastMade);
    // Three override rows in the in-place mode. The row types are built from these options, so
    // both are set first.
    doc_->Options().OverrideRows = 3;
    doc_->Options().OverrideMode83 = 0;
    BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), doc_->Options());
    doc_->SetActiveIndex(FindByName(*doc_, "P1"));
    ASSERT_GE(doc_->GetActiveIndex(), 0);
    view_ = std::make_unique<COverrideView>(*doc_, form_);
    view_->SetSeparators('.', ',');
  }
  // The record belongs to the active item and to override row 1, which Cell below finds in grid
  // row 4. The tests vary the period, formula, origin and creation time, and adjust the state
  // where they need another.
  OverrideRecord Record(int period, const std::string& formula, int origin, platform::OleDate created) const {
    OverrideRecord record;
    record.nItem = doc_->GetActiveIndex();
    record.nPeriod = period;
    record.nRow = 1;
    record.strText1 = formula;
    record.originPeriod = origin;
    record.created = created;
    record.nState = 2;
    return record;
  }
  // Finds the cell anew on each call, as a refresh may rebuild the store; a pointer from before it
  // should not be reused. Null means the store has no cell for that period.
  const OverrideEditStore::OverrideCell* Cell(int period) const {
    return doc_->OverrideEditing().Edits().FindCell(
        kGridOverride, 4, static_cast<std::uint32_t>(view_->GetPeriodColumn(period)));
  }

  std::unique_ptr<CScriptDoc> doc_;
  RecordingOverrideForm form_;
  std::unique_ptr<COverrideView> view_;
};

TEST_F(OverrideStoredRowsTest, EarlierOriginsKeepTheirNoteRestoredBaselinesAreClearedAndTheNewestRowWins) {
  // Stored rows are measured against the project's current forecast origin: origin - 1 stands for
  // a row made one month earlier, whose formula is dropped while its comment, user and stamp
  // remain.
  const int origin = GetForecastOriginPeriod(*doc_);
  const platform::OleDate monday(2024, 1, 8, 9, 0, 0);
  const platform::OleDate tuesday(2024, 1, 9, 9, 0, 0);
  OverrideRecord earlier = Record(kJanuary2022, "=30", origin - 1, monday);
  earlier.strComment = "from last month";
  earlier.strUser = "bo";
  OverrideRecord restored = Record(kFebruary2022, "=40", origin, monday);
  // State 5 marks the February row as restored to the baseline. The cell keeps its formula text,
  // but the store reports it cleared and its background is white.
  restored.nState = 5;
  // Two rows of one cell, the newer listed first.
  const OverrideRecord newer = Record(kMarch2022, "=60", origin, tuesday);
  const OverrideRecord older = Record(kMarch2022, "=50", origin, monday);
  // Listing the newer row first matters: a reader that let the last row win would show "=50". The
  // creation time has to decide, not the order.
  database_->storedOverrideRows[doc_->GetActiveIndex()] = {earlier, restored, newer, older};
  view_->RefreshView();

  ASSERT_NE(Cell(kJanuary2022), nullptr);
  EXPECT_EQ(Cell(kJanuary2022)->formula, "") << "no formula of an earlier origin";
  EXPECT_EQ(Cell(kJanuary2022)->comment, "from last month");
  EXPECT_EQ(Cell(kJanuary2022)->user, "bo");
  EXPECT_EQ(Cell(kJanuary2022)->stamp, monday);
  ASSERT_NE(Cell(kFebruary2022), nullptr);
  EXPECT_EQ(Cell(kFebruary2022)->formula, "=40");
  EXPECT_TRUE(doc_->OverrideEditing().Edits().IsCleared(
      4, static_cast<std::uint32_t>(view_->GetPeriodColumn(kFebruary2022))));
  EXPECT_EQ(view_->Grid(kGridOverride).Style(4, view_->GetPeriodColumn(kFebruary2022)).interior,
            MakeColour(255, 255, 255));
  ASSERT_NE(Cell(kMarch2022), nullptr);
  EXPECT_EQ(Cell(kMarch2022)->formula, "=60");

  // The database gone: one message, and the window keeps the rows it showed.
  database_->storedOverrideRows.clear();
  view_->RefreshView();
  // The second refresh fails in the same way and must stay silent, so the count of messages
  // remains 1.
  view_->RefreshView();
  ASSERT_EQ(form_.messages.size(), 1U);
  EXPECT_NE(form_.messages[0].find("could not be read"), std::string::npos);
  ASSERT_NE(Cell(kMarch2022), nullptr);
  EXPECT_EQ(Cell(kMarch2022)->formula, "=60");
  // Readable again: a later failure is reported again.
  database_->storedOverrideRows[doc_->GetActiveIndex()] = {newer};
  view_->RefreshView();
  // The January row is no longer stored, so after a successful read its old comment and user must
  // be gone; only a failed read keeps what was shown.
  ASSERT_NE(Cell(kJanuary2022), nullptr);
  EXPECT_EQ(Cell(kJanuary2022)->comment, "");
  EXPECT_EQ(Cell(kJanuary2022)->user, "");
  EXPECT_EQ(form_.messages.size(), 1U);
}

// Runs every TEST_P above on both engines and names each run by its engine. The stored-rows test
// is a TEST_F and runs once, outside this list.
INSTANTIATE_TEST_SUITE_P(Engines, OverrideValueFillsTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::ui
