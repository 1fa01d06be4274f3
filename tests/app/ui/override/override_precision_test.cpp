// The override view's number precision (menu 14, 2378 to 2383) on a real project: the
// decimals of the row under the cursor stored in the project's definition of its row type
// and checked in the menu, the view's default for the year-over-year grid, for a cell
// without a row type and for the forecast row's history columns, and nothing without a
// current cell; Format (2317) on a cell without a row type plays the sound and preselects
// nothing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/override/override_view.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

// Each test puts the cursor on a cell, sends a precision or Format command to the view, then reads
// the result back from the project's stored row definition, the view settings, the menu state or
// the recording form. A row's precision exists twice, in the stored definition and in the row type
// that the row map shows, so helpers reach the first through the second. The fixture's document,
// view and form are shared by all helpers, and `Focus` has to run before a command because the
// cursor decides where the decimals go.
class OverridePrecisionTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override { OpenRefreshedView({}); }
  // Computed from the options because the number of fixed rows above depends on them.
  int ForecastRow() const { return GetFixedOverrideRowCount(doc_->Options()) + 5; }
  // Starts from the shown row type and looks up its definition in the project, so a change made
  // only to the shown one is not mistaken for a stored one. The row must have a type. EXPECT
  // stands here because ASSERT cannot be used in a function that returns a value.
  const ExtType& StoredRow(int grid, int row) {
    const ExtType* shown = FindRowType(*doc_, grid, row);
    EXPECT_NE(shown, nullptr);
    const ExtType* stored = doc_->ProjectSettings().GetRowSettings(*shown);
    EXPECT_NE(stored, nullptr);
    return *stored;
  }
  // The checked entries of 2378 to 2383.
  std::vector<int> Checked() {
    std::vector<int> checked;
    // The ids are consecutive and the upper end is included: 2378 is no decimals, 2381 three, 2383
    // five.
    for (int id = kIdPrecision0; id <= kIdPrecision0 + kMaxRowPrecision; ++id)
      if (view_->OnUpdatePrecision(id).checked) checked.push_back(id);
    return checked;
  }
  // Sets the precision behind the view's back, without a menu command, to give a test a known
  // start.
  void StoredRowToPrecision(int decimals) {
    const ExtType* shown = FindRowType(*doc_, kGridOverride, ForecastRow());
    ASSERT_NE(shown, nullptr);
    doc_->ProjectSettings().GetRowSettings(*shown)->Precision = decimals;
    // The row map has to be refreshed after the definition changes, as the view looks rows up
    // there.
    RefreshRowTypes(*doc_);
  }
  int ViewDecimals() const { return view_->GetViewSettings().decimals; }
};

TEST_F(OverridePrecisionTest, ThreeDecimalsOnAnOverrideRowAreStoredWithTheRowAndChecked) {
  if (!Ready()) return;
  const int before = ViewDecimals();
  Focus(kGridOverride, 4, view_->GetFirstForecastColumn());
  view_->OnPrecision(kIdPrecision0 + 3);
  EXPECT_EQ(StoredRow(kGridOverride, 4).Precision, 3);
  EXPECT_EQ(FindRowType(*doc_, kGridOverride, 4)->Precision, 3) << "the row map rebuilt";
  // Comparing the whole list also proves that no other entry is checked: 2378 + 3 = 2381.
  EXPECT_EQ(Checked(), std::vector<int>{2381});
  EXPECT_EQ(ViewDecimals(), before) << "the view's default stays";
  EXPECT_TRUE(doc_->IsModified());
  // The menu shows the same check in the sub-menu right under Set as Baseline.
  const MenuModel menu = view_->BuildContextMenu();
  const int at = FindMenuItemPosition(menu, kIdSetAsBaseline);
  // Needed before the index below: a position of -1 would wrap round to entry 0 and test the wrong
  // item.
  ASSERT_GE(at, 0);
  const MenuEntry& precision = menu.Entries()[static_cast<std::size_t>(at) + 1];
  ASSERT_TRUE(precision.popup);
  EXPECT_EQ(precision.text, "Number Precision");
  std::vector<int> checked;
  for (const MenuEntry& entry : precision.popup->Entries())
    if (entry.checked) checked.push_back(entry.command);
  EXPECT_EQ(checked, std::vector<int>{2381});
  EXPECT_EQ(precision.popup->Entries().size(), 6u);
}

TEST_F(OverridePrecisionTest, TheForecastRowShowsItsValuesWithTheNewDecimals) {
  if (!Ready()) return;
  const int column = view_->GetFirstForecastColumn();
  Focus(kGridOverride, ForecastRow(), column);
  view_->OnPrecision(kIdPrecision0 + 3);
  EXPECT_EQ(StoredRow(kGridOverride, ForecastRow()).Precision, 3);
  const std::string text = view_->Grid(kGridOverride).DisplayText(ForecastRow(), column);
  // The whole text must match, with exactly three digits after the point: "1,234.500" passes,
  // "1,234.5" does not.
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(-?[0-9,]*\.[0-9]{3})"))) << text;
  // With no decimals the point itself must go too, so the second pattern has none.
  view_->OnPrecision(kIdPrecision0);
  EXPECT_TRUE(std::regex_match(view_->Grid(kGridOverride).DisplayText(ForecastRow(), column),
                               std::regex(R"(-?[0-9,]+)")));
}

TEST_F(OverridePrecisionTest, TheYearOverYearGridSetsTheViewsDefault) {
  if (!Ready()) return;
  doc_->Options().DispOverrideHistory = 1;
  doc_->Options().DispOverrideYearOverYear = 1;
  // The update lays the grids out again from the options set above; the year-over-year grid needs
  // a row before a cell in it can be current.
  view_->OnUpdate(0, nullptr);
  ASSERT_GE(view_->Grid(kGridYearOverYear).RowCount(), 1);
  const int rowPrecision = StoredRow(kGridOverride, 4).Precision;
  form_.focusGrid = kGridYearOverYear;
  view_->Grid(kGridYearOverYear).SetCurrentCell(std::make_pair(1, 1));
  // Goes through the grid's focus handler, where `Focus` would call `UpdateFocusGrid`.
  view_->OnGridFocus(kGridYearOverYear);
  view_->OnPrecision(kIdPrecision0 + 4);
  EXPECT_EQ(ViewDecimals(), 4);
  EXPECT_EQ(Checked(), std::vector<int>{2382});
  EXPECT_EQ(StoredRow(kGridOverride, 4).Precision, rowPrecision) << "no row changed";
}

TEST_F(OverridePrecisionTest, HistoryColumnsOfTheForecastRowFollowTheViewForecastColumnsTheRow) {
  if (!Ready()) return;
  doc_->Options().DispOverrideHistory = 1;
  doc_->Options().DispOverrideYearOverYear = 0;
  doc_->Options().OverrideHistPeriods = 6;
  view_->OnUpdate(0, nullptr);
  const int forecastColumn = view_->GetFirstForecastColumn();
  ASSERT_GT(forecastColumn, 1) << "history columns before the forecast";
  // Column 1 must stand for a real period, or it would not be a history cell.
  ASSERT_GT(view_->GetColumnPeriod(1), 0);
  // The view starts at 0 and the row at 1, so the values chosen below show which of the two was
  // written.
  view_->GetViewSettings().decimals = 0;
  StoredRowToPrecision(1);
  // A history column: the view's default.
  Focus(kGridOverride, ForecastRow(), 1);
  view_->OnPrecision(kIdPrecision0 + 2);
  EXPECT_EQ(ViewDecimals(), 2);
  EXPECT_EQ(StoredRow(kGridOverride, ForecastRow()).Precision, 1);
  EXPECT_EQ(Checked(), std::vector<int>{2380});
  // A forecast column of the same row: the row's own.
  Focus(kGridOverride, ForecastRow(), forecastColumn);
  // Only the column changed, yet the check moves from the view's 2 decimals (2380) to the row's 1
  // (2379).
  EXPECT_EQ(Checked(), std::vector<int>{2379});
  view_->OnPrecision(kIdPrecision0 + 5);
  EXPECT_EQ(StoredRow(kGridOverride, ForecastRow()).Precision, 5);
  EXPECT_EQ(ViewDecimals(), 2);
}

TEST_F(OverridePrecisionTest, WithoutACurrentCellNothingIsCheckedOrChanged) {
  if (!Ready()) return;
  const int before = ViewDecimals();
  form_.focusGrid = kGridOverride;
  // `Focus` always sets a cell, so the steps are done by hand here with the cell cleared.
  view_->Grid(kGridOverride).SetCurrentCell(std::nullopt);
  view_->UpdateFocusGrid();
  EXPECT_TRUE(Checked().empty());
  EXPECT_FALSE(view_->OnUpdatePrecision(kIdPrecision0).enabled);
  // Called although the entry is disabled: the handler itself must ignore the command.
  view_->OnPrecision(kIdPrecision0 + 5);
  EXPECT_EQ(ViewDecimals(), before);
}

TEST_F(OverridePrecisionTest, FormatOnACellWithoutARowTypePlaysTheSoundAndPreselectsNothing) {
  if (!Ready()) return;
  // Counts from before the command, so that sounds and refreshes during set-up do not matter.
  const int sounds = frame_->asteriskSounds;
  const int refreshes = frame_->layoutSelectorRefreshes;
  Focus(kGridOverride, 0, view_->GetFirstForecastColumn());
  ASSERT_EQ(FindRowType(*doc_, kGridOverride, 0), nullptr);
  // Format stays available without a row type; only the preselection is missing.
  ASSERT_TRUE(view_->OnUpdateFormatRows().enabled);
  view_->OnFormatRows();
  EXPECT_EQ(frame_->asteriskSounds, sounds + 1);
  ASSERT_EQ(form_.formatSheets.size(), 1u);
  // An empty name with kind 0 is how the form records that nothing was preselected.
  EXPECT_EQ(form_.formatSheets[0], std::make_pair(std::string(), 0));
  EXPECT_EQ(frame_->layoutSelectorRefreshes, refreshes + 1);
  // On the forecast row: that row preselected, no sound.
  Focus(kGridOverride, ForecastRow(), view_->GetFirstForecastColumn());
  view_->OnFormatRows();
  EXPECT_EQ(frame_->asteriskSounds, sounds + 1);
  // The form keeps every sheet opened, so the second call is at index 1.
  ASSERT_EQ(form_.formatSheets.size(), 2u);
  EXPECT_EQ(form_.formatSheets[1].first, FindRowType(*doc_, kGridOverride, ForecastRow())->name);
  EXPECT_EQ(form_.formatSheets[1].second, kRowOverride);
}

} // namespace
} // namespace vantrel::ui
