// The report windows' cells in the real main window on the project the batch example makes:
// a right click on a cell of the item report opens the grid's menu for that row, with the
// window's entries enabled as its rules say; with the filter row shown a click on the button
// at the right end of a caption opens the column's filter dialog, and a click on the
// caption's text does not; a status chosen in the item
// report's status column becomes the row's item's status, saved to the project database with
// the project; Apply
// status to..., Select... on a status cell opens the item selection in its status mode.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/grid.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/core/items/item.h"
#include "app/document/document/database_session/archive_reads.h"
#include "app/document/document/database_session/export_pass.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

constexpr int kItemReport = 9;
constexpr int kStatusCaptionId = 33774;

class ReportCellMenuTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override { OpenBatchExample(true); }
  CVTGridWindow& ItemReport() {
    Frame().ShowView(kItemReport);
    EXPECT_TRUE(driver_->WaitIdle());
    CVTGridWindow* window = Frame().ReportWindow(kItemReport);
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // The item report with its status column shown.
  CVTGridWindow& ItemReportWithStatus() {
    Doc().Options().ItemReportSettings.ItemStatus = 0;
    CVTGridWindow& window = ItemReport();
    window.View().RefillReport();
    return window;
  }
  // The grid column (from 1) whose caption is the text; 0 when none.
  static int ColumnOf(const GridModel& grid, const std::string& caption) {
    for (int column = 1; column <= grid.ColumnCount(); ++column)
      if (grid.ValueText(1, column).rfind(caption, 0) == 0) return column;
    return 0;
  }
  static int RowOf(const GridModel& grid, int column, const std::string& text) {
    for (int row = 2; row <= grid.RowCount(); ++row)
      if (grid.ValueText(row, column) == text) return row;
    return 0;
  }
  static void Click(wxGrid& grid, wxEventType type, int row, int column, int x) {
    const wxRect rect = grid.CellToRect(row - 1, column - 1);
    wxGridEvent event(grid.GetId(), type, &grid, row - 1, column - 1, rect.GetX() + x, rect.GetY() + 2);
    grid.GetEventHandler()->ProcessEvent(event);
  }
};

TEST_F(ReportCellMenuTest, ARightClickOpensTheGridsMenuForTheRow) {
  if (!Ready()) return;
  CVTGridWindow& window = ItemReport();
  const int keys = ColumnOf(window.Model(), "Product");
  ASSERT_GT(keys, 0);
  const int row = RowOf(window.Model(), keys, "P0042");
  ASSERT_GT(row, 0);
  std::vector<std::string> shown;
  Frame().SetPopupMenuChooser([&shown](const MenuModel& menu) {
    shown = MenuOutline(menu);
    return 0;
  });
  Click(window, wxEVT_GRID_CELL_RIGHT_CLICK, row, keys, 2);
  Frame().SetPopupMenuChooser({});
  ASSERT_FALSE(shown.empty());
  const auto has = [&shown](const std::string& line) {
    return std::find(shown.begin(), shown.end(), line) != shown.end();
  };
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [](const std::string& line) { return line.rfind("Design #2576", 0) == 0; }));
  EXPECT_TRUE(has("Add to Hot List #2092 (gray)")) << "the filter row is not shown";
  EXPECT_TRUE(has("Filters #2525"));
  EXPECT_FALSE(std::any_of(shown.begin(), shown.end(), [](const std::string& line) {
    return line.find("#2837") != std::string::npos || line.find("#3628") != std::string::npos;
  }));
  // The clicked cell is the current one: the row's item is the selected one.
  EXPECT_EQ(window.View().GetSelectedItemIndex(), ItemByPath("R1 > C2 > P0042"));
  EXPECT_EQ(window.View().ClickRow(), row);
}

TEST_F(ReportCellMenuTest, TheFilterButtonOfACaptionOpensTheColumnsFilterDialog) {
  if (!Ready()) return;
  CVTGridWindow& window = ItemReport();
  ASSERT_TRUE(Frame().RouteCommand(2525));
  ASSERT_TRUE(driver_->WaitIdle());
  ASSERT_TRUE(window.View().HasFilterButton(1, 1));
  const int width = window.GetColSize(0);
  const std::size_t shownBefore = driver_->Boxes().Shown().size();
  Click(window, wxEVT_GRID_CELL_LEFT_CLICK, 1, 1, 3); // the caption's text
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(driver_->Boxes().Shown().size(), shownBefore) << "a click on the caption's text opens nothing";
  Click(window, wxEVT_GRID_CELL_LEFT_CLICK, 1, 1, width - 4); // the button
  ASSERT_TRUE(driver_->WaitIdle());
  ASSERT_EQ(driver_->Boxes().Shown().size(), shownBefore + 1) << "the button opens the column's filter";
  EXPECT_EQ(driver_->Boxes().Shown().back().text, window.View().ColumnCaption(1));
  // Its OK, unchanged, applies nothing.
  for (const auto& [column, settings] : window.View().SlotRecord().columns)
    EXPECT_TRUE(settings.IsAtDefaults()) << "column " << column;
  // Without the filter row the captions carry no button.
  ASSERT_TRUE(Frame().RouteCommand(2525));
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_FALSE(window.View().HasFilterButton(1, 1));
  const DriveResult shot =
      driver_->Screenshot(window, desktop_test::ArtifactFile("ReportCellMenuTest.NoFilterRow"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

// The status test saves the project: on a copy of its own, so the tests after it open the
// example as the batch run made it.
class ReportCellMenuSaveTest : public ReportCellMenuTest {
 protected:
  void SetUp() override { OpenBatchExample(true, "status_saved"); }
};

TEST_F(ReportCellMenuSaveTest, AStatusChosenInTheStatusColumnBecomesTheItemsStatus) {
  if (!Ready()) return;
  CVTGridWindow& window = ItemReportWithStatus();
  const int statusColumn = ColumnOf(window.Model(), platform::GetResourceString(kStatusCaptionId));
  ASSERT_GT(statusColumn, 0) << "the item report has a status column";
  const int keys = ColumnOf(window.Model(), "Product");
  const int row = RowOf(window.Model(), keys, "P0007");
  ASSERT_GT(row, 0);
  const auto& types = Doc().ProjectSettings().StatusTypes.types;
  ASSERT_GE(types.size(), 2U);
  const StatusType& chosen = types.back();
  const int index = ItemByPath("R1 > C1 > P0007");
  ASSERT_NE(Doc().GetItem(index)->status.nStatus, chosen.id);

  window.SetFocus();
  window.SetGridCursor(row - 1, statusColumn - 1);
  window.EnableCellEditControl();
  ASSERT_TRUE(window.IsCellEditControlShown()) << "the status cell opens its choice";
  wxGridCellEditor* editor = window.GetCellEditor(row - 1, statusColumn - 1);
  auto* box = dynamic_cast<wxComboBox*>(editor->GetControl());
  editor->DecRef();
  ASSERT_NE(box, nullptr);
  box->SetStringSelection(wxString::FromUTF8(chosen.name));
  window.DisableCellEditControl();
  ASSERT_TRUE(driver_->WaitIdle());

  EXPECT_EQ(Doc().GetItem(index)->status.nStatus, chosen.id);
  EXPECT_TRUE(Doc().IsModified());
  const int shown = RowOf(window.Model(), keys, "P0007");
  EXPECT_EQ(window.Model().ValueText(shown, statusColumn), chosen.name);
  const DriveResult shot =
      driver_->Screenshot(window, desktop_test::ArtifactFile("ReportCellMenuTest.StatusChosen"));
  EXPECT_TRUE(shot.ok) << shot.reason;

  // Saved as the planner saves, the status is the item's row in the project database.
  ASSERT_TRUE(driver_->Command(ID_FILE_SAVE).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_FALSE(Doc().Database().Exports().IsPending(PendingExport::ItemStatuses));
  std::map<int, ItemStatusRecord> stored;
  ASSERT_TRUE(Doc().Database().Archive().ReadItemStatuses(stored));
  ASSERT_TRUE(stored.contains(index)) << "the saved database holds a status row for P0007";
  EXPECT_EQ(stored.at(index).nStatus, chosen.id);
}

TEST_F(ReportCellMenuTest, ApplyStatusToSelectionOpensTheItemSelectionInItsStatusMode) {
  if (!Ready()) return;
  CVTGridWindow& window = ItemReportWithStatus();
  const int statusColumn = ColumnOf(window.Model(), platform::GetResourceString(kStatusCaptionId));
  ASSERT_GT(statusColumn, 0) << "the item report has a status column";
  const int row = RowOf(window.Model(), ColumnOf(window.Model(), "Product"), "P0007");
  ASSERT_GT(row, 0);
  // The dialog the command opens, as it comes up: its title and whether it offers the
  // hot-list switch 1158, which only the status mode does; pictured, then closed unused.
  std::string title;
  bool hotListSwitch = false;
  DriveResult shot{false, "the dialog was not shown"};
  driver_->Boxes().SetDialogTaker([this, &title, &hotListSwitch, &shot](wxDialog& dialog) {
    title = dialog.GetTitle().utf8_string();
    const wxWindow* hotList = FindControlById(dialog, 1158);
    hotListSwitch = hotList != nullptr && hotList->IsEnabled();
    dialog.CallAfter([this, &dialog, &shot] {
      shot = driver_->Screenshot(dialog, desktop_test::ArtifactFile("ReportCellMenuTest.ApplyStatusDialog"));
      dialog.EndModal(wxID_CANCEL);
    });
    return true;
  });
  Frame().SetPopupMenuChooser([](const MenuModel&) { return 3629; });
  Click(window, wxEVT_GRID_CELL_RIGHT_CLICK, row, statusColumn, 2);
  Frame().SetPopupMenuChooser({});
  driver_->Boxes().SetDialogTaker({});
  EXPECT_EQ(title, "Select Items");
  EXPECT_TRUE(hotListSwitch) << "the dialog opened in its status mode";
  EXPECT_TRUE(shot.ok) << shot.reason;
  EXPECT_EQ(window.View().GetSelectedItemIndex(), ItemByPath("R1 > C1 > P0007")) << "the source row";
}

TEST_F(ReportCellMenuTest, ControlArrowsMoveToTheEdgeOfTheFilledCells) {
  if (!Ready()) return;
  CVTGridWindow& window = ItemReport();
  const int rows = window.GetNumberRows();
  ASSERT_GT(rows, 3);
  window.SetGridCursor(1, 0);
  const auto press = [&window](int code, bool shift) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetControlDown(true);
    key.SetShiftDown(shift);
    key.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(key);
  };
  // The first column's run of filled cells from row 2 on ends at `last`: Ctrl+Down goes
  // there, Ctrl+Up back to the captions' row.
  int last = 2;
  while (last < rows && !window.Model().DisplayText(last + 1, 1).empty()) ++last;
  ASSERT_GT(last, 3);
  press(WXK_DOWN, false);
  EXPECT_EQ(window.GetGridCursorRow(), last - 1);
  EXPECT_EQ(window.GetGridCursorCol(), 0);
  press(WXK_UP, false);
  EXPECT_EQ(window.GetGridCursorRow(), 0);
  // With Shift the selection grows to the edge and the current cell stays.
  window.SetGridCursor(1, 0);
  press(WXK_DOWN, true);
  EXPECT_EQ(window.GetGridCursorRow(), 1);
  ASSERT_FALSE(window.Model().Selection().empty());
  EXPECT_EQ(window.Model().Selection().back(), (GridRange{2, 1, last, 1}));
}

} // namespace
} // namespace vantrel::ui
