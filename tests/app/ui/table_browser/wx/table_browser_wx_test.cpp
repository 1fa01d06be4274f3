// The table browser's window and the table design view on a display, over an SQLite file and
// the real main window's example project: the browser's list menu follows its logic's rules,
// and the design view shows the logic's tables, columns and, with Explore, each column's
// distinct values, NULLs and widest text, with the distinct values as the row's tooltip.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/presenters/columns_dlg.h"
#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/table_browser/table_browser_presenter.h"
#include "app/ui/table_browser/wx/columns_view.h"
#include "app/ui/table_browser/wx/table_browser_view.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/dialog_window_test.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class TableBrowserWxTest : public desktop_test::DialogWindowTest {
 protected:
  void SetUp() override {
    DialogWindowTest::SetUp();
    if (!Ready()) return;
    const std::string connect = data::BuildSqliteConnectString((dir_.path() / "Browse.db").string(), "", 2);
    if (connect.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    data::OpenDatabaseConnection(connection_, connect);
    ASSERT_TRUE(connection_.IsOpen());
    for (const char* sql : {"CREATE TABLE sales (item VARCHAR(20), qty INTEGER)",
                            "INSERT INTO sales VALUES ('P1', 4)", "INSERT INTO sales VALUES ('P22', 5)",
                            "INSERT INTO sales VALUES (NULL, 5)", "CREATE TABLE Work_ (a INTEGER)"})
      ASSERT_TRUE(data::ExecuteSql(connection_, sql, true)) << sql;
  }
  void TearDown() override {
    SetPopupCommandChooser({});
    DialogWindowTest::TearDown();
  }
  template <typename Control>
  static Control& Find(const wxWindow& dialog, int id) {
    auto* control = dynamic_cast<Control*>(FindControlById(dialog, id));
    if (control == nullptr) throw std::runtime_error("no control " + std::to_string(id));
    return *control;
  }
  static std::vector<std::string> Row(wxGrid& grid, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < grid.GetNumberCols(); ++column)
      cells.push_back(grid.GetCellValue(row, column).utf8_string());
    return cells;
  }
  platform::TempDir dir_;
  platform::OdbcConnection connection_;
};

// The list's right click offers menu 20; the column designer and the workbook save wait for a
// selected table, the open command for a workbook saved from this window.
TEST_F(TableBrowserWxTest, TheListMenuFollowsTheSelection) {
  CTableDlg logic(Doc(), connection_);
  ASSERT_TRUE(logic.OnInitDialog());
  auto* view = new CTableView(&Frame(), Doc(), logic, connection_);
  view->Show();
  auto& list = Find<wxListBox>(*view, 1517);
  ASSERT_EQ(list.GetCount(), 1u) << "Work_ is internal";
  std::vector<std::vector<bool>> shown;
  SetPopupCommandChooser([&shown](const MenuModel& menu) {
    std::vector<bool> enabled;
    for (const MenuEntry& entry : menu.Entries()) enabled.push_back(entry.enabled);
    shown.push_back(enabled);
    return 0;
  });
  const auto rightClick = [&list] {
    wxContextMenuEvent request(wxEVT_CONTEXT_MENU, list.GetId(), list.ClientToScreen(wxPoint(5, 5)));
    request.SetEventObject(&list);
    list.HandleWindowEvent(request);
  };
  rightClick();
  list.SetSelection(0);
  wxCommandEvent selected(wxEVT_LISTBOX, list.GetId());
  selected.SetEventObject(&list);
  selected.SetInt(0);
  list.HandleWindowEvent(selected);
  EXPECT_TRUE(FindControlById(*view, 1)->IsEnabled());
  rightClick();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(shown[1], (std::vector<bool>{true, true, false, true}));
  Screenshot(*view, "TableBrowserWx.Select");
  ExpectControlsInside(*view);
  view->Destroy();
}

// The design view lists every table of the file, describes the chosen one's columns and,
// with Explore, adds its statistics: item has 2 distinct texts, 1 NULL and 3 characters at
// most; qty 2 distinct numbers and no text.
TEST_F(TableBrowserWxTest, TheDesignViewShowsColumnsAndTheirDistinctValues) {
  data::CColumnsDlg logic(connection_, "sales", false, false, Doc().LabelStyle());
  logic.OnInitDialog();
  ColumnsDesignCommands commands(Doc(), logic);
  auto* view = new WxColumnsDlg(&Frame(), logic, commands);
  view->Show();
  auto& tables = Find<wxListBox>(*view, 2038);
  ASSERT_EQ(tables.GetCount(), 2u);
  EXPECT_EQ(tables.GetString(0), "sales");
  EXPECT_EQ(tables.GetSelection(), 0);
  EXPECT_EQ(Find<wxStaticText>(*view, 2020).GetLabel(), "TABLE sales: 3 records");
  auto& grid = Find<wxGrid>(*view, 1459);
  ASSERT_EQ(grid.GetNumberRows(), 2);
  ASSERT_EQ(grid.GetNumberCols(), 3);
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"qty", "INTEGER", "Yes"}));
  auto& explore = Find<wxCheckBox>(*view, 1120);
  EXPECT_FALSE(explore.GetValue());
  explore.SetValue(true);
  wxCommandEvent ticked(wxEVT_CHECKBOX, explore.GetId());
  ticked.SetEventObject(&explore);
  ticked.SetInt(1);
  explore.HandleWindowEvent(ticked);
  EXPECT_TRUE(logic.Explore());
  ASSERT_EQ(grid.GetNumberCols(), 6);
  EXPECT_EQ(grid.GetColLabelValue(3), "Unique");
  EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"item", "VARCHAR(20)", "Yes", "2", "1", "3"}));
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"qty", "INTEGER", "Yes", "2", "0", "NA"}));
  ASSERT_EQ(logic.Grid().tooltips.size(), 2u);
  EXPECT_EQ(logic.Grid().tooltips[0], "P1\nP22");
  EXPECT_EQ(logic.Grid().tooltips[1], "4\n5");
  Screenshot(*view, "TableBrowserWx.DesignView");
  ExpectControlsInside(*view);
  // Another table of the list: its own columns.
  tables.SetSelection(1);
  wxCommandEvent chosen(wxEVT_LISTBOX, tables.GetId());
  chosen.SetEventObject(&tables);
  chosen.SetInt(1);
  tables.HandleWindowEvent(chosen);
  EXPECT_EQ(logic.GetSelectedTableName(), "Work_");
  ASSERT_EQ(grid.GetNumberRows(), 1);
  EXPECT_EQ(grid.GetCellValue(0, 0), "a");
  view->Destroy();
}

// The design view's list menu 13: Save as Workbook (with a table chosen), a separator, Save
// to SQLite. The workbook goes where the save dialog says, and holds the table's rows; the
// SQLite copy makes a file with the table.
TEST_F(TableBrowserWxTest, TheDesignViewsMenuSavesItsTableAsAWorkbookAndIntoAnSqliteFile) {
  data::CColumnsDlg logic(connection_, "sales", false, false, Doc().LabelStyle());
  logic.OnInitDialog();
  ColumnsDesignCommands commands(Doc(), logic);
  auto* view = new WxColumnsDlg(&Frame(), logic, commands);
  view->Show();
  auto& tables = Find<wxListBox>(*view, 2038);
  int choice = 0;
  std::vector<MenuEntry> shown;
  SetPopupCommandChooser([&](const MenuModel& menu) {
    shown = menu.Entries();
    return choice;
  });
  const auto rightClick = [&tables] {
    wxContextMenuEvent request(wxEVT_CONTEXT_MENU, tables.GetId(), tables.ClientToScreen(wxPoint(5, 5)));
    request.SetEventObject(&tables);
    tables.HandleWindowEvent(request);
  };
  rightClick();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].command, 2340);
  EXPECT_TRUE(shown[0].enabled) << "sales is chosen";
  EXPECT_EQ(shown[1].command, 0) << "a separator";
  EXPECT_EQ(shown[2].command, 2342);
  EXPECT_TRUE(shown[2].enabled);

  const std::filesystem::path book = dir_.path() / "sales-design.xlsx";
  {
    QueuedFileAnswers answers;
    answers.Queue(book.string());
    choice = 2340;
    rightClick();
  }
  ASSERT_TRUE(std::filesystem::exists(book)) << "the workbook where the save dialog said";
  std::ifstream in(book, std::ios::binary);
  std::string start(2, '\0');
  in.read(start.data(), 2);
  EXPECT_EQ(start, "PK") << "an xlsx package";

  const std::filesystem::path copy = dir_.path() / "Copy.db";
  {
    QueuedFileAnswers answers;
    answers.Queue(copy.string());
    choice = 2342;
    rightClick();
  }
  platform::OdbcConnection target;
  data::OpenDatabaseConnection(target, data::BuildSqliteConnectString(copy.string(), "", 2));
  ASSERT_TRUE(target.IsOpen());
  EXPECT_EQ(data::QueryIntValue(target, "SELECT COUNT(*) FROM sales"), 3);
  view->Destroy();
}

} // namespace
} // namespace vantrel::ui
