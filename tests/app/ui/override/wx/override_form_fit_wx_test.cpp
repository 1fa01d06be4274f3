// The override window as a planner finds it in the frame at its default 1200x800 and at
// 1600x1000: every control of the form inside the form, the view window and the frame, none
// over another, the row labels and period headings not cut; a formula that cannot be
// evaluated shows ERR in red while Commit says why it is disabled, and after a commit the
// changelog lists the change; tiled with the other views, every control stays between its
// view's edges. Each size's control rectangles go to a dump beside its screenshot.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_form.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "app/ui/windows/wx/child_frame.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/ui/override/wx/override_window_fixture.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;
using override_test::OverrideWindowTest;
using override_test::TypeIntoCell;

struct ShownControl {
  std::string name;
  wxRect rect; // on screen
};

// The form's shown controls with their rectangles on screen.
std::vector<ShownControl> ShownControls(const COverrideFormView& form) {
  std::vector<ShownControl> controls;
  for (const wxWindow* child : form.GetChildren())
    if (child->IsShown()) controls.push_back({child->GetName().utf8_string(), child->GetScreenRect()});
  return controls;
}

wxRect ScreenClientRect(const wxWindow& window) {
  return {window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize()};
}

// What a planner would find wrong: a control outside the form, the view window or the frame,
// one over another, one without a size.
std::vector<std::string> PlacementFaults(const COverrideFormView& form, const wxWindow& view) {
  const wxRect formArea = ScreenClientRect(form);
  const wxRect viewArea = view.GetScreenRect();
  const wxRect frameArea = ScreenClientRect(Frame());
  const std::vector<ShownControl> controls = ShownControls(form);
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ShownControl& a = controls[i];
    if (a.rect.width <= 0 || a.rect.height <= 0) faults.push_back(a.name + " has no size");
    if (!formArea.Contains(a.rect)) faults.push_back(a.name + " passes the form's edge");
    if (!viewArea.Contains(a.rect)) faults.push_back(a.name + " passes the view window's edge");
    if (!frameArea.Contains(a.rect)) faults.push_back(a.name + " passes the frame's edge");
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      if (a.rect.Intersects(controls[j].rect)) faults.push_back(a.name + " overlaps " + controls[j].name);
  }
  return faults;
}

// The labels a grid cuts: the shown rows' labels wider than the header column, the shown
// columns' headings wider than their column.
std::vector<std::string> CutLabels(const wxGrid& grid) {
  std::vector<std::string> cut;
  const wxFont font = grid.GetLabelFont();
  const auto width = [&](const wxString& text) {
    int w = 0;
    int h = 0;
    grid.GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
    return w;
  };
  for (int row = 0; row < grid.GetNumberRows(); ++row)
    if (grid.IsRowShown(row) && width(grid.GetRowLabelValue(row)) > grid.GetRowLabelSize())
      cut.push_back(grid.GetRowLabelValue(row).utf8_string());
  for (int column = 0; grid.GetColLabelSize() > 0 && column < grid.GetNumberCols(); ++column)
    if (grid.IsColShown(column) && width(grid.GetColLabelValue(column)) > grid.GetColSize(column))
      cut.push_back(grid.GetColLabelValue(column).utf8_string());
  return cut;
}

// The form's control rectangles in the form, the dump the test compares.
void WriteRectangles(const COverrideFormView& form, const std::string& name) {
  nlohmann::json dump = nlohmann::json::array();
  for (const wxWindow* child : form.GetChildren()) {
    if (!child->IsShown()) continue;
    const wxRect rect = child->GetRect();
    dump.push_back({{"name", child->GetName().utf8_string()},
                    {"rect", {{"x", rect.x}, {"y", rect.y}, {"w", rect.width}, {"h", rect.height}}}});
  }
  std::ofstream(desktop_test::ArtifactFile(name).replace_extension(".json")) << dump.dump(2) << '\n';
}

class OverrideFormFitTest : public OverrideWindowTest {
 protected:
  // The frame at the size, the forecast report and the override window shown at their own
  // places, as a planner opens them.
  void ShowAtFrameSize(int width, int height) {
    Frame().SetSize(width, height);
    driver_->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow({{kViewKindForecastReport, ID_VIEW_FORECAST_REPORT}}));
    static_cast<wxWindow*>(Form())->Layout();
    driver_->WaitIdle();
  }
  void TearDown() override {
    Frame().SetSize(1200, 800);
    OverrideWindowTest::TearDown();
  }
  static wxButton* Commit() { return dynamic_cast<wxButton*>(Form()->FindWindow(kIdcCommit)); }
};

TEST_F(OverrideFormFitTest, EveryControlLiesInsideTheFrameAtTheDefaultAndALargerSize) {
  if (!Ready()) return;
  for (const auto& [size, sizeName] : desktop_test::kFrameSizes) {
    SCOPED_TRACE(sizeName);
    ASSERT_NO_FATAL_FAILURE(ShowAtFrameSize(size.GetWidth(), size.GetHeight()));
    EXPECT_EQ(Frame().GetSize(), size);
    const ChildFrame* view = driver_->ViewWindow(kViewKindOverride);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(PlacementFaults(*Form(), *view), std::vector<std::string>{});
    // Commit among them, the changelog grid too (row-store mode).
    const std::vector<ShownControl> shown = ShownControls(*Form());
    for (const int id : {kIdcCommit, kIdcComment, kIdcHistoryLayout, kIdcChangelogButton, kIdcChangelogGrid})
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const ShownControl& c) {
        return c.name == std::to_string(id) || c.name == "OverrideGrid" + std::to_string(id);
      })) << id;
    for (const int grid : {kGridOverride, kGridRows, kGridChangelog})
      EXPECT_EQ(CutLabels(*Form()->GridWindow(grid)), std::vector<std::string>{}) << grid;
    const std::string name = "OverrideFormFit." + sizeName;
    WriteRectangles(*Form(), name);
    const DriveResult shot = driver_->Screenshot(Frame(), desktop_test::ArtifactFile(name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }
}

TEST_F(OverrideFormFitTest, ALowViewWindowScrollsTheFormDownToItsLowerControls) {
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowAtFrameSize(1200, 800));
  // The override window made low, as a planner drags its lower edge up.
  const int id = Frame().ViewWindowId(kViewKindOverride);
  Frame().Area().Track(id, {20, 20, 20 + 900, 20 + 230});
  Frame().Area().EndMoveOrSize(id);
  driver_->WaitIdle();
  COverrideFormView& form = *Form();
  const wxSize client = form.GetClientSize();
  const wxSize whole = form.GetVirtualSize();
  ASSERT_GT(whole.GetHeight(), client.GetHeight()) << "the form is taller than the low window";
  EXPECT_LE(whole.GetWidth(), client.GetWidth()) << "and never wider";
  // Scrolled to its end, the changelog (the lowest control) is inside the window, whole.
  form.Scroll(0, whole.GetHeight());
  driver_->WaitIdle();
  const wxRect area = ScreenClientRect(form);
  EXPECT_TRUE(area.Contains(form.GridWindow(kGridChangelog)->GetScreenRect()));
  for (const ShownControl& control : ShownControls(form))
    EXPECT_LE(control.rect.GetRight(), area.GetRight()) << control.name;
  const DriveResult shot =
      driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideFormFit.LowWindowScrolled"));
  EXPECT_TRUE(shot.ok) << shot.reason;
  // Back at the top, Commit is where a planner finds it.
  form.Scroll(0, 0);
  driver_->WaitIdle();
  EXPECT_TRUE(area.Contains(Commit()->GetScreenRect()));
}

// Tiled beside the report and the graph in the 1200x800 frame, side by side or one above
// the other, the form keeps every control between its view's left and right edges (a narrow
// view scrolls the form down, never sideways), none over another; scrolled to its end, its
// lowest control, the changelog, lies inside the view.
TEST_F(OverrideFormFitTest, EveryControlLiesInsideItsViewWhenTheViewsAreTiled) {
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowAtFrameSize(1200, 800));
  if (!driver_->ViewShown(1)) {
    ASSERT_TRUE(driver_->Command(ID_VIEW_GRAPH_1).ok);
  }
  for (const auto& [command, name] :
       {std::pair{2919, "TiledHorizontally"}, std::pair{2920, "TiledVertically"}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(driver_->ClickRibbon(command).ok);
    driver_->WaitIdle();
    const ChildFrame* view = driver_->ViewWindow(kViewKindOverride);
    ASSERT_NE(view, nullptr);
    COverrideFormView& form = *Form();
    form.Scroll(0, 0);
    driver_->WaitIdle();
    const wxRect area = ScreenClientRect(form);
    EXPECT_LE(form.GetVirtualSize().GetWidth(), form.GetClientSize().GetWidth())
        << "the form never scrolls sideways";
    const std::vector<ShownControl> controls = ShownControls(form);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ShownControl& control = controls[i];
      EXPECT_GE(control.rect.GetLeft(), area.GetLeft()) << control.name << " " << control.rect.GetLeft();
      EXPECT_LE(control.rect.GetRight(), area.GetRight()) << control.name << " passes the view's right edge";
      EXPECT_LE(control.rect.GetRight(), view->GetScreenRect().GetRight()) << control.name;
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(control.rect.Intersects(controls[j].rect))
            << control.name << " overlaps " << controls[j].name;
    }
    const std::string shot = "OverrideFormFit." + std::string(name);
    WriteRectangles(form, shot);
    const DriveResult taken = driver_->Screenshot(Frame(), desktop_test::ArtifactFile(shot));
    EXPECT_TRUE(taken.ok) << taken.reason;
    form.Scroll(0, form.GetVirtualSize().GetHeight());
    driver_->WaitIdle();
    EXPECT_TRUE(ScreenClientRect(form).Contains(form.GridWindow(kGridChangelog)->GetScreenRect()))
        << "the changelog, scrolled to";
    form.Scroll(0, 0);
    driver_->WaitIdle();
  }
}

class OverrideErrCellTest : public OverrideFormFitTest {
 protected:
  void SetUp() override { OpenExampleCopy("override_err_cell"); }
  // The override row's first period column of 2025, as the planner's cell.
  static int FirstColumnOf2025() {
    const COverrideView& view = Form()->View();
    const int ppy = std::max(Doc().Calendar().periodsPerYear, 1);
    for (int column = view.GetFirstForecastColumn(); column <= view.GetLastForecastColumn(); ++column)
      if (const int period = view.GetColumnPeriod(column); period > 0 && (period - 1) / ppy == 2025)
        return column;
    return 0;
  }
};

TEST_F(OverrideErrCellTest, AnErrCellShowsRedCommitSaysWhyAndTheChangelogListsTheCommit) {
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowAtFrameSize(1200, 800));
  const int column = FirstColumnOf2025();
  ASSERT_GT(column, 0);
  const int row = Form()->View().FirstEditRow();
  wxGrid& grid = *Form()->GridWindow(kGridOverride);
  const wxString nothing = Commit()->GetToolTipText();
  EXPECT_EQ(nothing.utf8_string(), platform::GetResourceString(platform::kIdsCommitNothingToCommit));

  ASSERT_TRUE(TypeIntoCell(grid, row, column, "=1/0"));
  driver_->WaitIdle();
  EXPECT_EQ(grid.GetCellValue(row - 1, column - 1), "ERR");
  EXPECT_EQ(grid.GetCellTextColour(row - 1, column - 1), wxColour(200, 50, 50));
  EXPECT_FALSE(Commit()->IsEnabled());
  EXPECT_EQ(Commit()->GetToolTipText().utf8_string(),
            platform::GetResourceString(platform::kIdsCommitBlockedByErrors));
  const DriveResult err = driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideFormFit.ErrCell"));
  EXPECT_TRUE(err.ok) << err.reason;

  // Delete and Enter on the ERR cell, as the keys reach the form (row-store mode: Delete
  // leaves the override row's cells as they are): the cell keeps its ERR, not a blank.
  grid.SetGridCursor(row - 1, column - 1);
  grid.SelectBlock(row - 1, column - 1, row - 1, column - 1);
  driver_->WaitIdle();
  const auto key = [&](int code) {
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = code;
    hook.SetEventObject(grid.GetGridWindow());
    if (Form()->GetEventHandler()->ProcessEvent(hook)) return;
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = code;
    down.SetEventObject(&grid);
    grid.GetEventHandler()->ProcessEvent(down);
  };
  key(WXK_DELETE);
  key(WXK_RETURN);
  driver_->WaitIdle();
  EXPECT_EQ(grid.GetCellValue(row - 1, column - 1), "ERR");
  EXPECT_FALSE(Commit()->IsEnabled());

  ASSERT_TRUE(TypeIntoCell(grid, row, column, "777"));
  driver_->WaitIdle();
  ASSERT_TRUE(Commit()->IsEnabled());
  EXPECT_EQ(Commit()->GetToolTipText().utf8_string(), platform::GetResourceString(platform::kIdsTipCommit));
  // From the keyboard: Tab from Restore goes to Commit (the form's tab order), where Space
  // presses it.
  const wxWindow* restore = Form()->FindWindow(kIdcRestore);
  const wxWindow* next = nullptr;
  bool afterRestore = false;
  for (const wxWindow* child : Form()->GetChildren()) {
    if (afterRestore && next == nullptr && child->IsShown() && child->IsEnabled() &&
        child->CanAcceptFocusFromKeyboard())
      next = child;
    afterRestore = afterRestore || child == restore;
  }
  EXPECT_EQ(next, Commit());
  wxCommandEvent click(wxEVT_BUTTON, kIdcCommit);
  click.SetEventObject(Commit());
  Commit()->ProcessWindowEvent(click);
  driver_->WaitIdle();
  EXPECT_FALSE(Doc().OverrideEditing().HasUncommittedEdits())
      << ::testing::PrintToString(driver_->BoxTexts());

  // The committed cell chosen again: its period's changelog lists the change to 777.
  grid.SetGridCursor(row - 1, column - 1);
  grid.SelectBlock(row - 1, column - 1, row - 1, column - 1);
  driver_->WaitIdle();
  const wxGrid& changelog = *Form()->GridWindow(kGridChangelog);
  ASSERT_TRUE(changelog.IsShown());
  ASSERT_GE(changelog.GetNumberRows(), 1);
  bool listed = false;
  for (int line = 0; line < changelog.GetNumberRows(); ++line)
    listed = listed || changelog.GetCellValue(line, 1) == "777";
  EXPECT_TRUE(listed) << changelog.GetCellValue(0, 1);
  EXPECT_EQ(PlacementFaults(*Form(), *driver_->ViewWindow(kViewKindOverride)), std::vector<std::string>{});
  const DriveResult shot =
      driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideFormFit.Changelog"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

} // namespace
} // namespace vantrel::ui
