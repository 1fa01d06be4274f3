// The forecast report window in the real main window on the project the batch example
// makes: it shows the active item's path, its history and the forecast rows of 2025, and
// refills with the next item's numbers when the navigator selects it; what it shows is the
// document's forecast report sheet of the item, cell by cell.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/strings/grid_string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;
using desktop_test::Frame;

class ReportWindowTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override { OpenBatchExample(true); }
  // The first value of the history section: the row under the section's heading.
  static double FirstHistoryValue(const GridModel& grid) {
    const std::string title = platform::GetResourceString(platform::kIdsHistoryDataTitle);
    for (int row = 1; row <= grid.RowCount(); ++row) {
      if (grid.ValueText(row, 1) == title) return grid.Number(row + 3, 5);
    }
    return -1;
  }
  static bool HasText(const GridModel& grid, const std::string& part, int column) {
    for (int row = 1; row <= grid.RowCount(); ++row) {
      if (grid.ValueText(row, column).find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(ReportWindowTest, TheForecastReportShowsTheActiveItemAndFollowsTheNavigator) {
  Frame().ShowView(0);
  ASSERT_TRUE(driver_->WaitIdle());
  CVTGridWindow* window = Frame().ReportWindow(0);
  ASSERT_NE(window, nullptr) << "the forecast report's window holds its grid";
  Doc().options.ReportSettings.Style = 4;

  const int p1 = ItemByPath("R1 > C1 > P0001");
  ASSERT_GE(p1, 0);
  Frame().SelectItem(p1);
  ASSERT_TRUE(driver_->WaitIdle());
  const GridModel& grid = window->Model();
  EXPECT_TRUE(HasText(grid, "R1 > C1 > P0001", 2)) << "the item's path";
  EXPECT_DOUBLE_EQ(FirstHistoryValue(grid), 443);
  EXPECT_TRUE(HasText(grid, "2025", 3)) << "forecast rows for 2025";
  EXPECT_EQ(window->GetNumberRows(), grid.RowCount()) << "the display follows the model";
  EXPECT_EQ(window->GetCellValue(0, 0).utf8_string(), grid.DisplayText(1, 1));

  const DriveResult shot =
      driver_->Screenshot(*window, desktop_test::ArtifactFile("ReportWindowTest.ForecastReport"));
  EXPECT_TRUE(shot.ok) << shot.reason;
  EXPECT_GT(fs::file_size(desktop_test::ArtifactFile("ReportWindowTest.ForecastReport")), 100u);

  const int p2 = ItemByPath("R1 > C1 > P0002");
  ASSERT_GE(p2, 0);
  Frame().SelectItem(p2);
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_TRUE(HasText(grid, "R1 > C1 > P0002", 2));
  EXPECT_DOUBLE_EQ(FirstHistoryValue(grid), 236) << "refilled with the next item's numbers";
}

// The report window's grid is the document's sheet of the active item: every cell's text or
// number, its look (weight, alignment, decimals, band colour) and the columns' widths, and
// nothing beside it.
TEST_F(ReportWindowTest, TheWindowShowsTheDocumentsForecastReportSheet) {
  Frame().ShowView(0);
  ASSERT_TRUE(driver_->WaitIdle());
  CVTGridWindow* window = Frame().ReportWindow(0);
  ASSERT_NE(window, nullptr);
  Doc().options.ReportSettings.Style = 4; // every section: header, history, forecast
  const int p1 = ItemByPath("R1 > C1 > P0001");
  ASSERT_GE(p1, 0);
  Frame().SelectItem(p1);
  ASSERT_TRUE(driver_->WaitIdle());
  Frame().UpdateReportViews(0, 0);
  ASSERT_TRUE(driver_->WaitIdle());

  const GridModel& grid = window->Model();
  const ReportSheet sheet = BuildForecastReportSheet(Doc());
  ASSERT_EQ(grid.RowCount(), sheet.RowCount());
  ASSERT_EQ(grid.ColumnCount(), sheet.ColumnCount());
  ASSERT_GT(sheet.RowCount(), 40) << "the history and forecast rows";
  int numbers = 0, differing = 0;
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    for (int column = 1; column <= sheet.ColumnCount(); ++column) {
      const SheetEntry* entry = sheet.Find(row, column);
      const std::string where = std::to_string(row) + "," + std::to_string(column);
      if (entry != nullptr && entry->written && entry->number) {
        ++numbers;
        EXPECT_TRUE(grid.IsNumeric(row, column)) << where;
        EXPECT_DOUBLE_EQ(grid.Number(row, column), *entry->number) << where;
      } else {
        const std::string text = entry != nullptr && entry->written ? entry->text : std::string();
        if (grid.ValueText(row, column) != text) ++differing;
        EXPECT_EQ(grid.ValueText(row, column), text) << where;
      }
      const SheetLook look = entry != nullptr ? entry->look : SheetLook{};
      const CellStyle style = grid.Style(row, column);
      // The attributes the sheet gives the cell; the others are the grid's defaults.
      const CellAlign align = look.align == SheetAlign::Right ? CellAlign::Right : CellAlign::Left;
      EXPECT_TRUE(!look.weight || style.weight == look.weight) << where;
      EXPECT_TRUE(!look.decimals || style.decimals == look.decimals) << where;
      EXPECT_TRUE(!look.interior || style.interior == look.interior) << where;
      EXPECT_TRUE(!look.align || style.align == align) << where;
      EXPECT_TRUE(grid.IsReadOnly(row, column)) << where;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(numbers, 36) << "the history of 3 years and the forecast";
  for (int column = 1; column < sheet.ColumnCount(); ++column)
    EXPECT_EQ(grid.ColumnWidth(column), sheet.ColumnWidth(column)) << column;
}

// The hidden debug keys add the end item's input path to the header of the report the
// window shows; without them it is not there.
TEST_F(ReportWindowTest, TheDebugKeysAddTheInputPathToTheHeader) {
  Frame().ShowView(0);
  ASSERT_TRUE(driver_->WaitIdle());
  CVTGridWindow* window = Frame().ReportWindow(0);
  ASSERT_NE(window, nullptr);
  const int p1 = ItemByPath("R1 > C1 > P0001");
  ASSERT_GE(p1, 0);
  const std::string original = platform::GetResourceString(platform::kIdsOriginalHierarchy);
  const std::string heading = original.substr(0, original.find("%s"));
  struct DebugKeys {
    Session& run;
    ~DebugKeys() { run.SetDebugKeys(false); }
  } restore{Doc().RunSession()};
  for (const bool on : {false, true}) {
    Doc().RunSession().SetDebugKeys(on);
    Frame().SelectItem(p1);
    ASSERT_TRUE(driver_->WaitIdle());
    Frame().UpdateReportViews(0, 0);
    ASSERT_TRUE(driver_->WaitIdle());
    const GridModel& grid = window->Model();
    EXPECT_EQ(HasText(grid, heading, 2), on) << "debug keys " << on;
    if (on) {
      EXPECT_TRUE(HasText(grid, heading + "R1 > C1 > P0001", 2));
    }
  }
}

} // namespace
} // namespace vantrel::ui
