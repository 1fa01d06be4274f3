// The override window in the real main window on the project the bundled batch example
// makes: the Overrides command opens it on the active item with its grids and controls, the
// override grid's period columns labelled, and choosing another item in the navigator
// switches the window to it; closing hides it and the command brings the same window back.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/eventfilter.h>
#include <wx/grid.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/script_characters.h"
#include "app/core/items/series_numbers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/override/override_form.h"
#include "app/ui/override/wx/multi_line_tips.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/override/wx/override_window_fixture.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;
using override_test::OpenEditorBox;
using override_test::OverrideWindowTest;
using override_test::TypeIntoCell;

TEST_F(OverrideWindowTest, TheOverridesCommandOpensTheActiveItemAndFollowsTheNavigator) {
  if (!Ready()) return;
  const int first = ItemByPath("R1 > C1 > P0001");
  const int second = ItemByPath("R1 > C1 > P0002");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  Frame().SelectItem(first);
  ASSERT_TRUE(driver_->WaitIdle());
  const DriveResult opened = driver_->Command(ID_VIEW_OVERRIDE);
  ASSERT_TRUE(opened.ok) << opened.reason;
  driver_->WaitIdle();
  ASSERT_TRUE(driver_->ViewShown(kViewKindOverride));
  COverrideFormView* form = Form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->View().ShownItem(), first);

  // The grids and buttons the form holds, by their control ids.
  for (const int id : {kIdcOverrideGrid, kIdcRowGrid})
    EXPECT_NE(dynamic_cast<wxGrid*>(form->FindWindow(id)), nullptr) << id;
  for (const int id : {kIdcCommit, kIdcRetain, kIdcLock, kIdcRestore, kIdcPercentButton, kIdcIncrementButton,
                       kIdcSpreadButton})
    EXPECT_NE(dynamic_cast<wxButton*>(form->FindWindow(id)), nullptr) << id;
  for (const int id : {kIdcFormulaSwitch, kIdcPercentEdit, kIdcIncrementEdit, kIdcTotalEdit, kIdcTargetRow,
                       kIdcDisaggregationLevel, kIdcHistoryLayout, kIdcComment, kIdcChangelogButton})
    EXPECT_NE(form->FindWindow(id), nullptr) << id;
  // The changelog shows in row-store mode only, until its button hides it.
  EXPECT_EQ(form->GridWindow(kGridChangelog)->IsShown(),
            Doc().Options().OverrideMode83 != 0 && form->View().m_bChangelogShown);

  // A year of forecast (and whatever totals the project shows) over the period columns, the
  // first forecast period's label over its column, the fixed rows labelled.
  wxGrid* grid = form->GridWindow(kGridOverride);
  ASSERT_GE(grid->GetNumberCols(), 12);
  const COverrideView& view = form->View();
  const int firstForecast = GetForecastOriginPeriod(Doc()) + 1;
  EXPECT_EQ(grid->GetColLabelValue(view.GetFirstForecastColumn() - 1).utf8_string(),
            GetPeriodLabel(Doc(), firstForecast));
  EXPECT_EQ(grid->GetRowLabelValue(0).utf8_string(), "Statistical Forecast");
  EXPECT_EQ(grid->GetRowLabelValue(1).utf8_string(), "Baseline");
  EXPECT_EQ(form->GridWindow(kGridRows)->GetNumberCols(), grid->GetNumberCols());
  form->Update();
  driver_->WaitIdle();
  const DriveResult shot =
      driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideWindowTest.OverrideWindowOnP0001"));
  EXPECT_TRUE(shot.ok) << shot.reason;

  // A three-line cell tip: three line heights plus 4 pixels tall, 16 pixels below the pointer.
  CMultiLineTooltipsPlugin* tips = form->Tips(kGridOverride);
  ASSERT_NE(tips, nullptr);
  EXPECT_FALSE(tips->ShowTip(1, 2, 400, 300));
  form->View().SetCellTip(kGridOverride, 1, 2, "Source: test\r\n=OVR1*2\r\nUser: planner");
  ASSERT_TRUE(tips->ShowTip(1, 2, 400, 300));
  ASSERT_NE(tips->TipWindow(), nullptr);
  wxClientDC dc(grid);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const int lineHeight = dc.GetTextExtent("A").GetHeight();
  const wxRect tip = tips->TipWindow()->GetScreenRect();
  EXPECT_EQ(tip.GetTop(), 316);
  EXPECT_EQ(tip.GetLeft(), 398);
  EXPECT_EQ(tip.GetHeight(), 3 * lineHeight + 4);
  tips->HideTip();
  EXPECT_EQ(tips->TipWindow(), nullptr);

  // Another item in the navigator: the same window shows it.
  const DriveResult selected = driver_->SelectItem({"R1", "C1", "P0002"});
  ASSERT_TRUE(selected.ok) << selected.reason;
  driver_->WaitIdle();
  EXPECT_EQ(Doc().GetActiveIndex(), second);
  EXPECT_EQ(Form(), form);
  EXPECT_EQ(form->View().ShownItem(), second);
  EXPECT_NE(form->GridWindow(kGridOverride)->GetCornerLabelValue().utf8_string().find("P0002"),
            std::string::npos);

  // Closing hides the window; the command shows the same one again.
  ASSERT_TRUE(driver_->CloseView(kViewKindOverride).ok);
  driver_->WaitIdle();
  EXPECT_FALSE(driver_->ViewShown(kViewKindOverride));
  ASSERT_TRUE(driver_->Command(ID_VIEW_OVERRIDE).ok);
  driver_->WaitIdle();
  EXPECT_TRUE(driver_->ViewShown(kViewKindOverride));
  EXPECT_EQ(Form(), form);
}

TEST_F(OverrideWindowTest, ThePercentButtonWritesTheAdjustedSourceRowIntoTheTargetRow) {
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow());
  COverrideFormView* form = Form();
  COverrideView& view = form->View();
  Doc().Options().UseOverrideFormulas = 0;
  Doc().Options().OverrideMode = 0;

  // The baseline row shows 200 in the first two editable columns.
  const int column = view.GetEditableRange().left;
  {
    GridModel& model = view.Grid(kGridOverride);
    const GridModel::LockReleased unlocked(model);
    model.SetNumber(2, column, 200);
    model.SetNumber(2, column + 1, 200);
  }
  wxGrid* grid = form->GridWindow(kGridOverride);
  grid->GetGridWindow()->SetFocus();
  driver_->WaitIdle();
  grid->SelectBlock(1, column - 1, 1, column);
  driver_->WaitIdle();
  ASSERT_EQ(view.FocusGrid(), kGridOverride);
  ASSERT_TRUE(driver_->SetControl(std::to_string(kIdcPercentEdit), "10", form).ok);

  wxWindow* percent = form->FindWindow(kIdcPercentButton);
  ASSERT_NE(percent, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, percent->GetId());
  click.SetEventObject(percent);
  percent->GetEventHandler()->ProcessEvent(click);
  driver_->WaitIdle();

  // 200 + 10 % in both columns of the row that receives overrides, shown in the grid.
  const int target = view.FirstEditRow();
  const OverrideEditStore& store = Doc().OverrideEditing().Edits();
  for (const int c : {column, column + 1}) {
    const auto* cell =
        store.FindCell(kGridOverride, static_cast<std::uint32_t>(target), static_cast<std::uint32_t>(c));
    ASSERT_NE(cell, nullptr) << c;
    EXPECT_EQ(cell->formula, "=220");
    EXPECT_NE(grid->GetCellValue(target - 1, c - 1).utf8_string().find("220"), std::string::npos);
  }
  EXPECT_TRUE(view.HasPendingEdits());
  EXPECT_TRUE(form->FindWindow(kIdcCommit)->IsEnabled());
  const DriveResult shot =
      driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideWindowTest.PercentAdjustment"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

// The override grid draws what the view's styles say: the statistical forecast row hidden,
// every cell in the grids' 9-point font, an unsaved negative override in red with the row's
// number format, and the corner mark of a commented cell.
TEST_F(OverrideWindowTest, TheOverrideGridDrawsTheStylesOfItsRowsAndOfAnEditedCell) {
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow());
  COverrideFormView* form = Form();
  COverrideView& view = form->View();
  wxGrid* grid = form->GridWindow(kGridOverride);
  EXPECT_EQ(grid->GetRowSize(0), 0); // the statistical forecast
  EXPECT_GT(grid->GetRowSize(1), 0); // the baseline
  // The catalogue row grid shows no column headers once it has rows.
  if (view.Grid(kGridRows).RowCount() > 0) {
    EXPECT_EQ(form->GridWindow(kGridRows)->GetColLabelSize(), 0);
  }
  EXPECT_GT(grid->GetColLabelSize(), 0);

  const int row = view.IsOverrideRow(kGridOverride, 5) && Doc().Options().OverrideMode83 != 0 ? 5 : 4;
  const int column = view.GetFirstForecastColumn();
  const int period = view.GetColumnPeriod(column);
  OverrideEditStore& store = Doc().OverrideEditing().Edits();
  ASSERT_TRUE(store.SetCellFormula(kGridOverride, static_cast<std::uint32_t>(row),
                                   static_cast<std::uint32_t>(column), period, "-1234.5", false, false,
                                   true));
  view.RecalculateCells();
  {
    const GridModel::LockReleased unlocked(view.Grid(kGridOverride));
    CellStyle mark;
    mark.control = CellControl::CommentMark;
    view.Grid(kGridOverride).ApplyStyle({row, column + 1, row, column + 1}, mark);
  }
  grid->ForceRefresh();
  driver_->WaitIdle();
  wxGridCellAttr* attr = grid->GetTable()->GetAttr(row - 1, column - 1, wxGridCellAttr::Any);
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(attr->GetTextColour(), wxColour(200, 50, 50));
  EXPECT_EQ(attr->GetFont().GetPointSize(), 9);
  attr->DecRef();
  const std::string shown = grid->GetCellValue(row - 1, column - 1).utf8_string();
  // Negative: in parentheses with the thousands grouped (in the user's characters), else with
  // a minus sign.
  ASSERT_GE(shown.size(), 5u);
  if (Doc().Options().ShowThousands != 0) {
    EXPECT_TRUE(shown.front() == '(' && shown.back() == ')' && shown.substr(3, 3) == "234") << shown;
  } else {
    EXPECT_TRUE(shown.starts_with("-1234")) << shown;
  }
  EXPECT_EQ(view.Grid(kGridOverride).Style(row, column + 1).control, CellControl::CommentMark);
  // A row colour in the system-colour encoding draws in that system colour (254 - 0xF9 = 5, the
  // window colour).
  {
    const GridModel::LockReleased unlocked(view.Grid(kGridOverride));
    CellStyle system;
    system.interior = 0xF9000000u;
    view.Grid(kGridOverride).ApplyStyle({2, column, 2, column}, system);
  }
  wxGridCellAttr* systemAttr = grid->GetTable()->GetAttr(1, column - 1, wxGridCellAttr::Any);
  EXPECT_EQ(systemAttr->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  systemAttr->DecRef();
  form->Update();
  driver_->WaitIdle();
  const DriveResult shot =
      driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideWindowTest.StyledOverrideCells"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

// The filled window on P0001 of the example project: the item's last history value in its
// history column, the statistical forecast, baseline and forecast as numbers over the
// forecast periods, the override grid's rows labelled, and the catalogue row grid beside it.
TEST_F(OverrideWindowTest, TheOverrideWindowShowsTheItemsHistoryForecastsAndCatalogueRows) {
  if (!Ready()) return;
  Doc().Options().DispOverrideHistory = 1;
  Doc().Options().DispOverrideYearOverYear = 0;
  if (Doc().Options().OverrideHistPeriods <= 0) Doc().Options().OverrideHistPeriods = 6;
  ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow());
  COverrideFormView* form = Form();
  const COverrideView& view = form->View();
  ASSERT_EQ(view.ShownItem(), item_);
  wxGrid* grid = form->GridWindow(kGridOverride);

  const CItem* shown = Doc().GetItem(item_);
  ASSERT_NE(shown, nullptr);
  const int lastHistory = GetForecastOriginPeriod(Doc());
  ASSERT_TRUE(shown->HasSeriesValue(kSeriesHistory, lastHistory));
  const double last = shown->GetSeriesValue(kSeriesHistory, lastHistory, true);
  const int historyColumn = view.GetPeriodColumn(lastHistory);
  ASSERT_LT(historyColumn, view.GetFirstForecastColumn());
  bool lastShown = false;
  int numbers = 0;
  int labelled = 0;
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    if (!grid->GetRowLabelValue(row).empty()) ++labelled;
    double value = 0;
    if (grid->GetCellValue(row, historyColumn - 1).ToCDouble(&value) && std::abs(value - last) < 1e-6)
      lastShown = true;
    for (int column = view.GetFirstForecastColumn(); column <= view.GetLastForecastColumn(); ++column)
      if (view.GetColumnPeriod(column) > 0 && grid->GetCellValue(row, column - 1).ToCDouble(&value))
        ++numbers;
  }
  EXPECT_TRUE(lastShown) << "the last history value " << last << " in column " << historyColumn;
  EXPECT_GE(numbers, 36);
  EXPECT_GE(labelled, 4);
  wxGrid* rows = form->GridWindow(kGridRows);
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(rows->IsShown());
  EXPECT_EQ(rows->GetNumberCols(), grid->GetNumberCols());
  form->Update();
  driver_->WaitIdle();
  const DriveResult shot = driver_->Screenshot(
      Frame(), desktop_test::ArtifactFile("OverrideWindowTest.FilledOverrideWindowOnP0001"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

// The first vertical slice on a copy of the example project: P0001 chosen in the navigator,
// its forecast report and Graph 1 shown, 777 typed into the override row's first 2025 cell,
// committed (1359): the item's forecast, the forecast report and the database hold 777; the
// project saved (57603) and opened again, the database and the item hold the override.
class OverrideSliceTest : public OverrideWindowTest {
 protected:
  void SetUp() override { OpenExampleCopy("override_slice"); }
  void OpenOnP0001() {
    ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow(
        {{kViewKindForecastReport, ID_VIEW_FORECAST_REPORT}, {kViewKindGraph1, ID_VIEW_GRAPH_1}}));
    // The first period column of 2025 after the forecast origin.
    const COverrideView& view = Frame().OverrideForm()->View();
    const int ppy = std::max(Doc().Calendar().periodsPerYear, 1);
    for (int column = view.GetFirstForecastColumn(); column <= view.GetLastForecastColumn(); ++column) {
      const int period = view.GetColumnPeriod(column);
      if (period > 0 && (period - 1) / ppy == 2025) {
        column_ = column;
        period_ = period;
        break;
      }
    }
    ASSERT_GT(column_, 0) << "the forecast reaches 2025";
  }
  // A grid text that reads as the number (thousands separators left out).
  static bool ReadsAs(std::string text, double number) {
    std::erase(text, ',');
    double value = 0;
    return !text.empty() && wxString::FromUTF8(text).ToCDouble(&value) && std::abs(value - number) < 1e-9;
  }
  // The forecast report's cells that read as the number.
  static int ReportCellsShowing(double number) {
    CVTGridWindow* report = Frame().ReportWindow(kViewKindForecastReport);
    if (report == nullptr) return 0;
    const GridModel& model = report->Model();
    int found = 0;
    for (int row = 1; row <= model.RowCount(); ++row)
      for (int column = 1; column <= model.ColumnCount(); ++column)
        if (ReadsAs(model.ValueText(row, column), number)) ++found;
    return found;
  }
  // The item's stored override at the period: its per-period row in row-store mode, else its
  // in-process row.
  double StoredOverride() {
    const std::string table = Doc().Options().OverrideMode83 != 0 ? "ZELT_Overrides83" : "ZELT_IPOverrides";
    auto& database = static_cast<ZeltProjectDatabase&>(Doc().Database());
    data::DbValue value;
    const std::string sql = "SELECT Override_Value FROM " + table +
                            " WHERE Abs_Period = " + std::to_string(period_) +
                            " AND ItemId = " + std::to_string(Doc().GetItem(item_)->nDbItemId);
    return data::QueryScalar(database.Db().Connection(), sql, value) ? data::DBVariantToDouble(value) : -1.0;
  }

  int column_ = 0;
  int period_ = 0;
};

TEST_F(OverrideSliceTest, AnOverrideTypedCommittedAndSavedIsStoredAndComesBackWithTheProject) {
  if (!Ready()) return;
  OpenOnP0001();
  if (HasFatalFailure()) return;
  COverrideFormView* form = Frame().OverrideForm();
  COverrideView& view = form->View();
  const int row = view.FirstEditRow();
  ASSERT_TRUE(TypeIntoCell(*form->GridWindow(kGridOverride), row, column_, "777"));
  EXPECT_EQ(Doc().OverrideEditing().Edits().GetCellFormula(kGridOverride, static_cast<std::uint32_t>(row),
                                                           static_cast<std::uint32_t>(column_)),
            "=777");
  EXPECT_TRUE(Doc().OverrideEditing().HasUncommittedEdits());
  auto* commit = dynamic_cast<wxButton*>(form->FindWindow(kIdcCommit));
  ASSERT_NE(commit, nullptr);
  ASSERT_TRUE(commit->IsEnabled());
  wxCommandEvent click(wxEVT_BUTTON, kIdcCommit);
  click.SetEventObject(commit);
  commit->ProcessWindowEvent(click);
  driver_->WaitIdle();
  EXPECT_FALSE(Doc().OverrideEditing().HasUncommittedEdits())
      << ::testing::PrintToString(driver_->BoxTexts());
  EXPECT_FALSE(commit->IsEnabled());
  EXPECT_DOUBLE_EQ(StoredOverride(), 777);
  EXPECT_DOUBLE_EQ(Doc().GetItem(item_)->GetSeriesValue(kSeriesAdjusted, period_, false), 777);
  EXPECT_GE(ReportCellsShowing(777), 1) << "the forecast report shows the new forecast";
  form->Update();
  driver_->WaitIdle();
  EXPECT_TRUE(driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideSliceTest.Committed777")).ok);

  const DriveResult saved = driver_->Command(ID_FILE_SAVE);
  ASSERT_TRUE(saved.ok) << saved.reason;
  driver_->WaitIdle();
  EXPECT_FALSE(Doc().IsModified());
  ASSERT_TRUE(Frame().CloseProject());
  driver_->WaitIdle();

  OpenProject(copy_);
  if (!Ready()) return;
  OpenOnP0001();
  if (HasFatalFailure()) return;
  EXPECT_DOUBLE_EQ(StoredOverride(), 777);
  // The item holds the stored override again, and it is the item's forecast: in the item's
  // adjusted forecast and the forecast report.
  const CItem* reopenedItem = Doc().GetItem(item_);
  const auto record = reopenedItem->overrideRecords.find(period_);
  ASSERT_NE(record, reopenedItem->overrideRecords.end());
  EXPECT_DOUBLE_EQ(record->second.dValue, 777);
  EXPECT_DOUBLE_EQ(reopenedItem->GetSeriesValue(kSeriesAdjusted, period_, false), 777);
  Frame().OverrideForm()->Update();
  driver_->WaitIdle();
  // The reopened override grid's forecast row shows the override, in the view and on screen.
  COverrideFormView* reopenedForm = Frame().OverrideForm();
  COverrideView& reopenedView = reopenedForm->View();
  ASSERT_EQ(reopenedView.GetColumnPeriod(column_), period_);
  EXPECT_DOUBLE_EQ(reopenedView.Grid(kGridOverride).Number(row, column_), 777);
  const std::string shown =
      reopenedForm->GridWindow(kGridOverride)->GetCellValue(row - 1, column_ - 1).utf8_string();
  EXPECT_TRUE(ReadsAs(shown, 777)) << shown;
  EXPECT_GE(ReportCellsShowing(777), 1) << "the reopened forecast report shows the override";
  EXPECT_TRUE(driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideSliceTest.Reopened777")).ok);
}

// A key reaches the view's keyboard filter through the form's char hook: Escape on a grid
// drops the formula being pointed and is consumed; Escape in the comment box and Enter on a
// grid without pointing go on. The events are dispatched to the form directly, since the
// shared display gives its keyboard focus to one test's window at a time.
TEST_F(OverrideWindowTest, KeysThroughTheFormsCharHookReachTheKeyboardFilter) {
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow());
  COverrideFormView* form = Form();
  COverrideView& view = form->View();
  const auto key = [&](wxWindow* target, int code) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    event.SetEventObject(target);
    return form->GetEventHandler()->ProcessEvent(event);
  };
  wxWindow* cells = form->GridWindow(kGridOverride)->GetGridWindow();

  view.m_strPointFormula = "=SUM(";
  view.m_nPointGrid = kGridOverride;
  view.m_nPointRow = view.FirstEditRow();
  view.m_nPointCol = view.GetFirstForecastColumn();
  EXPECT_TRUE(key(cells, WXK_ESCAPE));
  EXPECT_TRUE(view.m_strPointFormula.empty());
  EXPECT_EQ(view.m_nPointGrid, 0);

  EXPECT_TRUE(key(form->GridWindow(kGridRows), WXK_ESCAPE)); // consumed without pointing too
  EXPECT_FALSE(key(cells, WXK_RETURN));
  view.m_strPointFormula = "=1+";
  EXPECT_FALSE(key(form->FindWindow(kIdcComment), WXK_ESCAPE));
  EXPECT_EQ(view.m_strPointFormula, "=1+"); // the comment box's keys leave the pointing alone
  view.m_strPointFormula.clear();

  // Typing into the comment box puts the comment on the override grid's current cell.
  wxGrid* grid = form->GridWindow(kGridOverride);
  grid->GetGridWindow()->SetFocus();
  driver_->WaitIdle();
  if (view.FocusGrid() != kGridOverride)
    GTEST_SKIP() << "the shared display kept the keyboard focus elsewhere";
  const int row = view.FirstEditRow();
  const int column = view.GetEditableRange().left;
  view.Grid(kGridOverride).ClearSelection();
  view.Grid(kGridOverride).SetCurrentCell(std::make_pair(row, column));
  auto* comment = dynamic_cast<wxTextCtrl*>(form->FindWindow(kIdcComment));
  ASSERT_NE(comment, nullptr);
  comment->SetValue("promotion week");
  driver_->WaitIdle();
  EXPECT_EQ(Doc().OverrideEditing().Edits().GetComment(kGridOverride, static_cast<std::uint32_t>(row),
                                                       static_cast<std::uint32_t>(column)),
            "promotion week");
  EXPECT_TRUE(view.HasPendingEdits());
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

class OverrideCellEditorTest : public OverrideWindowTest {
 protected:
  // The override window on P0001 with its override grid; null when it did not open.
  wxGrid* OpenOnP0001() {
    ShowOverrideWindow();
    return !HasFatalFailure() && Form() != nullptr ? Form()->GridWindow(kGridOverride) : nullptr;
  }
  static std::string Formula(int row, int column) {
    return Doc().OverrideEditing().Edits().GetCellFormula(kGridOverride, static_cast<std::uint32_t>(row),
                                                          static_cast<std::uint32_t>(column));
  }
  // Escape as the form's char hook gets it from the window.
  static bool Escape(wxWindow* target) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_ESCAPE;
    event.SetEventObject(target);
    return Form()->GetEventHandler()->ProcessEvent(event);
  }
  static int ForecastRow() { return GetFixedOverrideRowCount(Doc().Options()) + 5; }
};

// 777 typed into the first editable cell of the row that receives overrides is stored as
// "=777", the forecast row follows it and Commit can be pressed. The editor opens again with
// the formula, not the shown number, and Escape drops a changed text and the formula being
// pointed, leaving the stored cell as it was.
TEST_F(OverrideCellEditorTest, ANumberTypedIntoTheGridIsStoredAsAFormulaAndEscapeDropsAChange) {
  if (!Ready()) return;
  wxGrid* grid = OpenOnP0001();
  ASSERT_NE(grid, nullptr);
  COverrideView& view = Form()->View();
  ASSERT_TRUE(grid->IsEditable());
  const int row = view.FirstEditRow();
  const int column = view.GetEditableRange().left;
  ASSERT_TRUE(view.CellTakesEdits(kGridOverride, row, column));

  ASSERT_TRUE(TypeIntoCell(*grid, row, column, "777"));
  driver_->WaitIdle();
  EXPECT_EQ(Formula(row, column), "=777");
  EXPECT_TRUE(view.HasPendingEdits());
  EXPECT_TRUE(Form()->FindWindow(kIdcCommit)->IsEnabled());
  const std::string forecast = grid->GetCellValue(ForecastRow() - 1, column - 1).utf8_string();
  EXPECT_NE(forecast.find("777"), std::string::npos) << forecast;
  EXPECT_NE(grid->GetCellValue(row - 1, column - 1).utf8_string().find("777"), std::string::npos);

  // The editor of a cell with a formula starts with it; Escape in the editor restores.
  grid->SetGridCursor(row - 1, column - 1);
  ASSERT_TRUE(view.BeginFormulaEdit(row, column, kGridOverride));
  wxTextCtrl* box = OpenEditorBox(*grid);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetValue().utf8_string(), "=777");
  EXPECT_EQ(view.m_strPointFormula, "=777");
  box->ChangeValue("5");
  EXPECT_TRUE(Escape(box));
  driver_->WaitIdle();
  EXPECT_FALSE(grid->IsCellEditControlEnabled());
  EXPECT_TRUE(view.m_strPointFormula.empty());
  EXPECT_EQ(view.m_nPointGrid, 0);
  EXPECT_EQ(Formula(row, column), "=777");
  EXPECT_NE(grid->GetCellValue(row - 1, column - 1).utf8_string().find("777"), std::string::npos);
  const DriveResult shot =
      driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideCellEditorTest.Typed777"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

// A formula that cannot be evaluated shows "ERR" and the edits cannot be committed.
TEST_F(OverrideCellEditorTest, AFormulaWithAnErrorShowsErrAndKeepsCommitDisabled) {
  if (!Ready()) return;
  wxGrid* grid = OpenOnP0001();
  ASSERT_NE(grid, nullptr);
  COverrideView& view = Form()->View();
  const int row = view.FirstEditRow();
  const int column = view.GetEditableRange().left;
  ASSERT_TRUE(TypeIntoCell(*grid, row, column, "=1/0"));
  driver_->WaitIdle();
  EXPECT_EQ(Formula(row, column), "=1/0");
  EXPECT_EQ(grid->GetCellValue(row - 1, column - 1).utf8_string(), "ERR");
  EXPECT_FALSE(Form()->FindWindow(kIdcCommit)->IsEnabled());
  const DriveResult shot =
      driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideCellEditorTest.TypedErr"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

// Cells that take no override refuse the editor: the statistical forecast and baseline rows,
// the forecast row in fixed-row mode and a quarter total; nothing typed reaches the store.
TEST_F(OverrideCellEditorTest, CellsThatTakeNoOverrideRefuseTheEditor) {
  if (!Ready()) return;
  Doc().Options().ShowOverrideQuarterlyTotal = 1;
  wxGrid* grid = OpenOnP0001();
  ASSERT_NE(grid, nullptr);
  COverrideView& view = Form()->View();
  const GridRange editable = view.GetEditableRange();
  int total = 0;
  for (int column = editable.left; column <= editable.right && total == 0; ++column)
    if (view.GetColumnPeriod(column) < 0) total = column;
  ASSERT_GT(total, 0) << "the forecast columns hold a quarter total";
  const int row = view.FirstEditRow();
  struct Refused {
    int row;
    int column;
    const char* what;
  };
  std::vector<Refused> refused = {{1, editable.left, "statistical forecast"},
                                  {2, editable.left, "baseline"},
                                  {row, total, "quarter total"}};
  if (Doc().Options().OverrideMode83 == 0) refused.push_back({ForecastRow(), editable.left, "forecast row"});
  for (const Refused& cell : refused) {
    EXPECT_FALSE(view.CellTakesEdits(kGridOverride, cell.row, cell.column)) << cell.what;
    EXPECT_FALSE(TypeIntoCell(*grid, cell.row, cell.column, "5")) << cell.what;
    EXPECT_FALSE(grid->IsCellEditControlEnabled()) << cell.what;
    EXPECT_NE(Formula(cell.row, cell.column), "=5") << cell.what;
  }
  EXPECT_FALSE(view.HasPendingEdits());
  // The cell beside the total still takes one.
  EXPECT_TRUE(TypeIntoCell(*grid, row, editable.left, "5"));
  EXPECT_EQ(Formula(row, editable.left), "=5");
}

// With Graph 1 and the override window open, selecting override-grid cells selects the same
// periods in the graph.
class OverridePeriodSelectionTest : public OverrideWindowTest {};

TEST_F(OverridePeriodSelectionTest, SelectingOverrideCellsSelectsTheirPeriodsInGraphOne) {
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow({{kViewKindGraph1, ID_VIEW_GRAPH_1}}));
  CGraphView* graph = Frame().GraphView(kViewKindGraph1);
  COverrideFormView* form = Frame().OverrideForm();
  ASSERT_NE(graph, nullptr);
  ASSERT_NE(form, nullptr);
  const COverrideView& view = form->View();

  // Three forecast period columns side by side in the row that receives overrides.
  int left = 0;
  for (int column = view.GetFirstForecastColumn(); column + 2 <= view.GetLastForecastColumn(); ++column)
    if (view.GetColumnPeriod(column) > 0 && view.GetColumnPeriod(column + 1) > 0 &&
        view.GetColumnPeriod(column + 2) > 0) {
      left = column;
      break;
    }
  ASSERT_GT(left, 0);
  const int first = view.GetColumnPeriod(left);
  const int last = view.GetColumnPeriod(left + 2);
  ASSERT_GT(first, 0);
  ASSERT_GT(last, first);
  EXPECT_NE(graph->Model().Selection(), std::make_pair(first, last));

  wxGrid* grid = form->GridWindow(kGridOverride);
  grid->GetGridWindow()->SetFocus();
  driver_->WaitIdle();
  const int row = view.FirstEditRow();
  grid->SelectBlock(row - 1, left - 1, row - 1, left + 1);
  driver_->WaitIdle();
  ASSERT_EQ(view.FocusGrid(), kGridOverride);
  EXPECT_EQ(graph->Model().Selection(), std::make_pair(first, last));
  const DriveResult shot = driver_->Screenshot(
      Frame(), desktop_test::ArtifactFile("OverridePeriodSelectionTest.GraphFollowsTheGrid"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

// Swallows the focus losses of the override grid's windows and of the editor's text box,
// which another test's window on the shared display would cause at any moment and which
// would close the open editor.
class KeepOverrideGridFocus final : public wxEventFilter {
 public:
  explicit KeepOverrideGridFocus(wxWindow& grid) : grid_(grid) { wxEvtHandler::AddFilter(this); }
  ~KeepOverrideGridFocus() override { wxEvtHandler::RemoveFilter(this); }
  KeepOverrideGridFocus(const KeepOverrideGridFocus&) = delete;
  KeepOverrideGridFocus& operator=(const KeepOverrideGridFocus&) = delete;
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_KILL_FOCUS) return Event_Skip;
    for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window != nullptr;
         window = window->GetParent())
      if (window == &grid_) return Event_Ignore;
    return Event_Skip;
  }

 private:
  wxWindow& grid_;
};

// The number in a text written with the view's decimal and thousands characters.
double NumberOf(const COverrideView& view, std::string text) {
  std::erase(text, view.ThousandsChar());
  std::replace(text.begin(), text.end(), view.DecimalChar(), '.');
  return std::stod(text);
}

// The number a cell of the override grid shows.
double ShownNumber(const COverrideView& view, wxGrid& grid, int row, int column) {
  return NumberOf(view, grid.GetCellValue(row - 1, column - 1).utf8_string());
}

// A left button press on the cell, dispatched to the grid's cell window as the pointer
// would send it, and the release after it.
void ClickCell(wxGrid& grid, int row, int column) {
  const wxRect rect = grid.CellToRect(row - 1, column - 1);
  const wxPoint at = grid.CalcScrolledPosition(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
  for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = type == wxEVT_LEFT_DOWN;
    event.SetEventObject(grid.GetGridWindow());
    grid.GetGridWindow()->GetEventHandler()->ProcessEvent(event);
  }
}

// A key as the form's char hook gets it from the window.
bool KeyInto(COverrideFormView& form, wxWindow* target, int code) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = code;
  event.SetEventObject(target);
  return form.GetEventHandler()->ProcessEvent(event);
}

// "=SUM(" typed into the open editor of the override row's first forecast cell, clicks on
// two baseline cells with the list separator typed between them, and Enter: the stored
// formula holds both references and the cell shows their sum. F9 in the editor opened
// again shows the computed value there and keeps the formula.
TEST_F(OverrideCellEditorTest, ClicksFromAnOpenEditorInsertReferencesAndF9ShowsTheValue) {
  if (!Ready()) return;
  wxGrid* grid = OpenOnP0001();
  ASSERT_NE(grid, nullptr);
  const KeepOverrideGridFocus keepFocus(*grid);
  COverrideView& view = Form()->View();
  const int row = view.FirstEditRow();
  const int column = view.GetEditableRange().left;
  ASSERT_TRUE(view.CellTakesEdits(kGridOverride, row, column));
  const std::string separator(1, GetListSeparatorChar()); // what the "," key types
  const std::string formula = "=SUM(BASE[1]" + separator + "BASE[2])";
  grid->SetGridCursor(row - 1, column - 1);
  grid->EnableCellEditControl();
  wxTextCtrl* box = OpenEditorBox(*grid);
  ASSERT_NE(box, nullptr);
  box->ChangeValue("=SUM(");

  ClickCell(*grid, 2, column + 1);
  ASSERT_TRUE(grid->IsCellEditControlShown()) << "the click ended the edit";
  EXPECT_EQ(box->GetValue().utf8_string(), "=SUM(BASE[1]");
  EXPECT_EQ(box->GetForegroundColour(), wxColour(206, 22, 32));
  EXPECT_TRUE(KeyInto(*Form(), box, ','));
  EXPECT_EQ(box->GetValue().utf8_string(), "=SUM(BASE[1]" + separator);
  EXPECT_FALSE(KeyInto(*Form(), box, '7')); // typing stays the editor's
  ClickCell(*grid, 2, column + 2);
  ASSERT_TRUE(grid->IsCellEditControlShown());
  EXPECT_EQ(box->GetValue().utf8_string(), "=SUM(BASE[1]" + separator + "BASE[2]");
  EXPECT_TRUE(KeyInto(*Form(), box, WXK_RETURN));
  driver_->WaitIdle();
  EXPECT_FALSE(grid->IsCellEditControlShown());
  EXPECT_EQ(Formula(row, column), formula);
  const GridModel& model = view.Grid(kGridOverride);
  const double sum = model.Number(2, column + 1) + model.Number(2, column + 2);
  EXPECT_NEAR(model.Number(row, column), sum, 1e-9);
  EXPECT_NEAR(ShownNumber(view, *grid, row, column), sum, 0.5); // shown as a whole number
  EXPECT_TRUE(view.HasPendingEdits());
  const DriveResult shot =
      driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideCellEditorTest.PointedSum"));
  EXPECT_TRUE(shot.ok) << shot.reason;

  grid->SetGridCursor(row - 1, column - 1);
  grid->EnableCellEditControl();
  box = OpenEditorBox(*grid);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetValue().utf8_string(), formula);
  EXPECT_TRUE(KeyInto(*Form(), box, WXK_F9));
  ASSERT_TRUE(grid->IsCellEditControlShown());
  const std::string computed = box->GetValue().utf8_string();
  ASSERT_EQ(computed.rfind('=', 0), 0u) << computed;
  EXPECT_NEAR(NumberOf(view, computed.substr(1)), sum, 1e-6) << computed;
  EXPECT_EQ(Formula(row, column), formula);
  EXPECT_TRUE(Escape(box));
  driver_->WaitIdle();
  EXPECT_FALSE(grid->IsCellEditControlShown());
  EXPECT_EQ(Formula(row, column), formula);
}

} // namespace
} // namespace vantrel::ui
