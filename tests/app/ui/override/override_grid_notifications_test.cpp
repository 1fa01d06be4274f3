// The override view's key and column-width notifications and its "Formulas" switch on a real
// project: a digit, "+", ",", "-" or "." typed into an editable override cell marks the edits
// pending at once, a letter or a key on a read-only row does not; a widened column keeps its
// width and the grids sharing it follow, and so does a fitted one; the changelog's stretch
// column fills the grid while the changelog has the focus; the row heights are applied again
// on request unless the year-over-year grid has the focus; the form's background and static
// texts are white in the themes that ask for it; and the switch turns the project's and the
// application settings' formula option and saves the settings.
#include <gtest/gtest.h>

#include "app/core/settings/app_settings.h"
#include "app/ui/override/override_keys.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

// Drives the view's notification handlers directly, the way the form would, and reads the results
// back from the grid models, the document and the form and frame doubles. The inputs a handler
// depends on, such as focus grid, client width and fitted widths, are plain fields on the form
// double. A changed focus reaches the view only through UpdateFocusGrid, so a test that sets
// form_.focusGrid must call that before the handler.
class OverrideGridNotificationsTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override { OpenRefreshedView({}); }
  // Selects one row's columns left to right, with the current cell at the left end. The range is
  // given as top, left, bottom, right, so the row appears twice. The focus is passed on last, once
  // the selection is in place.
  void Select(int grid, int row, int left, int right) {
    form_.focusGrid = grid;
    GridModel& model = view_->Grid(grid);
    model.ClearSelection();
    model.AddSelection({row, left, row, right});
    model.SetCurrentCell(std::make_pair(row, left));
    view_->UpdateFocusGrid();
  }
  // Clears the view's pending flag and the document's uncommitted state together. Without this the
  // first accepted key in a loop would leave both set, and the later cases that expect false would
  // fail.
  void Reset() {
    view_->SetPendingEdits(false);
    doc_->OverrideEditing().MarkEditsSettled();
  }
};

TEST_F(OverrideGridNotificationsTest, ANumberTypedIntoAnEditableCellMarksTheEditsPending) {
  const int jan = view_->GetFirstForecastColumn();
  const struct {
    int key;
    // Expected state of both flags after the key. The plus key of the main keyboard counts as
    // typing a number, while the plus of the numeric pad does not.
    bool pending;
  } keys[] = {{kVkDigit0, true},   {kVkDigit9, true},    {kVkPad0, true},     {kVkPad9, true},
              {kVkPlusKey, true},  {kVkCommaKey, true},  {kVkMinusKey, true}, {kVkPeriodKey, true},
              {kVkLetterC, false}, {kVkSlashKey, false}, {kVkPadPlus, false}, {kVkReturn, false}};
  for (const auto& k : keys) {
    Reset();
    Select(kGridOverride, 4, jan, jan);
    // The handler returns 1 for the refused keys too, so the return value does not tell whether
    // the edits became pending.
    EXPECT_EQ(view_->OnGridKeyDown(k.key), 1);
    EXPECT_EQ(view_->HasPendingEdits(), k.pending) << "key " << k.key;
    EXPECT_EQ(doc_->OverrideEditing().HasUncommittedEdits(), k.pending) << "key " << k.key;
  }
}

TEST_F(OverrideGridNotificationsTest, KeysOutsideAnEditableOneColumnSelectionChangeNothing) {
  const int jan = view_->GetFirstForecastColumn();
  // Each place breaks one condition: a read-only row, a selection wider than one column, or a grid
  // other than the override grid.
  const struct {
    const char* what;
    int grid;
    int row;
    int left;
    int right;
  } places[] = {{"the statistical forecast row", kGridOverride, 1, jan, jan},
                {"two columns", kGridOverride, 4, jan, jan + 1},
                {"the year-over-year grid", kGridYearOverYear, 1, 1, 1}};
  for (const auto& place : places) {
    Reset();
    Select(place.grid, place.row, place.left, place.right);
    // This is the 5 key, between the digits 0 and 9 that the editable cell accepts, so a refusal
    // here comes from the place and not from the key.
    view_->OnGridKeyDown(kVkDigit0 + 5);
    EXPECT_FALSE(view_->HasPendingEdits()) << place.what;
  }
}

TEST_F(OverrideGridNotificationsTest, AWidenedColumnKeepsItsWidthAndTheGridsSharingItFollow) {
  const int jan = view_->GetFirstForecastColumn();
  GridModel& overrides = view_->Grid(kGridOverride);
  GridModel& rows = view_->Grid(kGridRows);
  EXPECT_EQ(view_->OnGridColumnWidth(kGridOverride, jan, 111), 1);
  EXPECT_EQ(overrides.ColumnWidth(jan), 111);
  EXPECT_EQ(rows.ColumnWidth(jan), 111) << "the catalogue row grid shares the override grid's columns";
  // Sharing runs one way: a width set on the override grid reaches the row grid, but 95 set on the
  // row grid leaves the override grid at 111.
  view_->OnGridColumnWidth(kGridRows, jan, 95);
  EXPECT_EQ(rows.ColumnWidth(jan), 95);
  EXPECT_EQ(overrides.ColumnWidth(jan), 111) << "the catalogue row grid's own width stays its own";
}

TEST_F(OverrideGridNotificationsTest, YearOverYearAColumnOfTheHistoryGridWidensTheMatchingForecastColumns) {
  doc_->Options().DispOverrideHistory = 1;
  doc_->Options().DispOverrideYearOverYear = 1;
  // The options only take effect on the grids through an update, so the column counts must be read
  // after it.
  view_->OnUpdate(0, nullptr);
  GridModel& history = view_->Grid(kGridYearOverYear);
  GridModel& overrides = view_->Grid(kGridOverride);
  // Column 0 is the header and is not counted, so the count is also the last column's number. With
  // a count of 0 the test would widen the header instead.
  ASSERT_GT(history.ColumnCount(), 0);
  // The year-over-year grid's last columns are the override grid's last ones.
  const int last = history.ColumnCount();
  const int matching = overrides.ColumnCount();
  view_->OnGridColumnWidth(kGridYearOverYear, last, 123);
  EXPECT_EQ(history.ColumnWidth(last), 123);
  EXPECT_EQ(overrides.ColumnWidth(matching), 123);
  EXPECT_EQ(view_->Grid(kGridRows).ColumnWidth(matching), 123);
  // The header is matched by number, not from the right end as the last column is: column 0 maps
  // to column 0 even where the two grids' column counts differ.
  view_->OnGridColumnWidth(kGridYearOverYear, 0, 140);
  EXPECT_EQ(overrides.ColumnWidth(0), 140) << "the header column is the header column";
}

TEST_F(OverrideGridNotificationsTest, AFittedColumnTakesItsTextsWidthInEveryGridSharingIt) {
  const int jan = view_->GetFirstForecastColumn();
  GridModel& overrides = view_->Grid(kGridOverride);
  GridModel& rows = view_->Grid(kGridRows);
  // Keyed by grid and column, this is the text width the form reports. A column without an entry
  // counts as one it cannot measure.
  form_.fittedWidths[{kGridOverride, jan}] = 150;
  form_.fittedWidths[{kGridYearOverYear, jan}] = 40; // not the grid that is fitted here
  EXPECT_EQ(view_->OnGridColumnFitted(jan), 1);
  EXPECT_EQ(overrides.ColumnWidth(jan), 150);
  EXPECT_EQ(rows.ColumnWidth(jan), 150);
  const int before = overrides.ColumnWidth(jan + 1);
  // A column the form cannot measure (not shown) keeps its width.
  EXPECT_EQ(view_->OnGridColumnFitted(jan + 1), 1);
  EXPECT_EQ(overrides.ColumnWidth(jan + 1), before);
  EXPECT_EQ(rows.ColumnWidth(jan + 1), before);
}

TEST_F(OverrideGridNotificationsTest, YearOverYearAFittedHistoryColumnWidensTheMatchingForecastColumns) {
  doc_->Options().DispOverrideHistory = 1;
  doc_->Options().DispOverrideYearOverYear = 1;
  view_->OnUpdate(0, nullptr);
  GridModel& history = view_->Grid(kGridYearOverYear);
  GridModel& overrides = view_->Grid(kGridOverride);
  ASSERT_GT(history.ColumnCount(), 0);
  const int last = history.ColumnCount();
  const int matching = overrides.ColumnCount();
  form_.fittedWidths[{kGridYearOverYear, last}] = 133;
  form_.fittedWidths[{kGridOverride, matching}] = 999; // year over year the history grid decides
  // The call names no grid. In this display the column number is counted in the history grid, so
  // the override grid's column may have another number.
  EXPECT_EQ(view_->OnGridColumnFitted(last), 1);
  EXPECT_EQ(history.ColumnWidth(last), 133);
  EXPECT_EQ(overrides.ColumnWidth(matching), 133);
  EXPECT_EQ(view_->Grid(kGridRows).ColumnWidth(matching), 133);
  form_.fittedWidths[{kGridYearOverYear, 0}] = 170;
  view_->OnGridColumnFitted(0);
  EXPECT_EQ(overrides.ColumnWidth(0), 170) << "the header column is the header column";
}

// The stretch column's own width is both added and part of the 400 subtracted, so it cancels out.
// What remains is the client width plus 13 less the other three columns' 300: 900 + 13 - 300 =
// 613.
TEST_F(OverrideGridNotificationsTest, TheChangelogsStretchColumnFillsItsWidthOnlyWhileItHasTheFocus) {
  GridModel& changelog = view_->Grid(kGridChangelog);
  CGridWnd& window = *view_->GetGridWindow(kGridChangelog);
  changelog.SetColumnCount(4);
  for (int column = 1; column <= 4; ++column) changelog.SetColumnWidth(column, 100);
  window.m_nStretchCol = 3;
  window.m_nStretchMinWidth = 120;
  form_.clientWidth = 900;
  const struct {
    const char* what;
    int focus;
    int clientWidth;
    int width;
  } cases[] = {
      {"another grid has the focus", kGridOverride, 900, 100},
      // 100 + (900 - 2) - 400 + 15
      {"the changelog has the focus", kGridChangelog, 900, 613},
      // 100 + (300 - 2) - 400 + 15 = 13, below the least width
      {"a narrow changelog", kGridChangelog, 300, 120},
  };
  for (const auto& c : cases) {
    // Equal widths before each case keep a width stretched in one case from passing as the result
    // of the next.
    for (int column = 1; column <= 4; ++column) changelog.SetColumnWidth(column, 100);
    form_.focusGrid = c.focus;
    form_.clientWidth = c.clientWidth;
    view_->UpdateFocusGrid();
    // The result is 1 even when another grid has the focus and nothing is stretched.
    EXPECT_EQ(view_->OnChangelogResize(), 1) << c.what;
    EXPECT_EQ(changelog.ColumnWidth(3), c.width) << c.what;
    EXPECT_EQ(changelog.ColumnWidth(2), 100) << c.what;
  }
}

TEST_F(OverrideGridNotificationsTest, TheRowHeightsAreAppliedAgainUnlessTheYearOverYearGridHasTheFocus) {
  GridModel& overrides = view_->Grid(kGridOverride);
  const int standard = overrides.RowHeight(2);
  ASSERT_GT(standard, 0) << "the forecast row shows";
  // Held until the test ends, because the test itself changes row heights on this grid.
  const GridModel::LockReleased unlocked(overrides);
  const int layouts = form_.layouts;

  form_.focusGrid = kGridYearOverYear;
  view_->UpdateFocusGrid();
  // Height 0 hides the row, so a return to the standard height shows that the heights were applied
  // again.
  overrides.SetRowHeight(2, 0);
  // Both outcomes return 0; only the row height and the form's layout count tell them apart.
  EXPECT_EQ(view_->OnApplyRowVisibility(), 0);
  EXPECT_EQ(overrides.RowHeight(2), 0);
  EXPECT_EQ(form_.layouts, layouts);

  form_.focusGrid = kGridOverride;
  view_->UpdateFocusGrid();
  EXPECT_EQ(view_->OnApplyRowVisibility(), 0);
  EXPECT_EQ(overrides.RowHeight(2), standard);
  EXPECT_EQ(form_.layouts, layouts + 1);
}

TEST_F(OverrideGridNotificationsTest, TheFormsBackgroundAndStaticTextsAreWhiteInThemes25And32) {
  using Kind = COverrideView::ControlColourKind;
  constexpr Colour kWhiteRgb = MakeColour(255, 255, 255);
  CAppSettings settings;
  doc_->UseSettings(&settings);
  const struct {
    int storedTheme;
    Kind kind;
    // An empty value means the view gives no colour of its own for that control.
    std::optional<Colour> colour;
  } cases[] = {
      {25, Kind::DialogBackground, kWhiteRgb},
      {25, Kind::StaticText, kWhiteRgb},
      {25, Kind::Other, std::nullopt},
      {26, Kind::DialogBackground, std::nullopt},
      {28, Kind::StaticText, std::nullopt},
      // A theme the program does not offer falls back to 25.
      {0, Kind::StaticText, kWhiteRgb},
      {32, Kind::DialogBackground, kWhiteRgb},
  };
  for (const auto& c : cases) {
    // The theme changes after the settings were handed over, so this also checks that the view
    // reads the current theme at each call.
    settings.Options.VisualTheme = c.storedTheme;
    EXPECT_EQ(view_->OnCtlColor(c.kind), c.colour) << "theme " << c.storedTheme;
  }
  // The document holds a pointer to the local settings and outlives them, so it must be detached
  // before the test returns.
  doc_->UseSettings(nullptr);
  EXPECT_EQ(view_->OnCtlColor(Kind::DialogBackground), kWhiteRgb) << "without settings, the fallback theme";
}

TEST_F(OverrideGridNotificationsTest, TheFormulasSwitchTurnsTheProjectsAndTheSettingsOption) {
  CAppSettings settings;
  doc_->UseSettings(&settings);
  // Both options start equal, so one switch must bring both to 1 and the next both back to 0.
  doc_->Options().UseOverrideFormulas = 0;
  settings.Options.UseOverrideFormulas = 0;
  const int saves = frame_->settingsSaves;
  view_->OnToggleFormulas();
  EXPECT_EQ(doc_->Options().UseOverrideFormulas, 1);
  EXPECT_EQ(settings.Options.UseOverrideFormulas, 1);
  // One switch saves the application settings exactly once; the project is only marked modified.
  EXPECT_EQ(frame_->settingsSaves, saves + 1);
  EXPECT_TRUE(doc_->IsModified());
  view_->OnToggleFormulas();
  EXPECT_EQ(doc_->Options().UseOverrideFormulas, 0);
  EXPECT_EQ(settings.Options.UseOverrideFormulas, 0);
  doc_->UseSettings(nullptr);
}

} // namespace
} // namespace vantrel::ui
