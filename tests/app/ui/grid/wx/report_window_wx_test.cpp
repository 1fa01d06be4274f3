// The forecast report window in the real main window on the project the batch example
// makes: it shows the active item's path, its history and the forecast rows of 2025, and
// refills with the next item's numbers when the navigator selects it; what it shows is the
// document's forecast report sheet of the item, cell by cell; a report wider than its window
// shows its horizontal scroll bar.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <filesystem>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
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
  Doc().Options().ReportSettings.Style = 4;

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
  Doc().Options().ReportSettings.Style = 4; // every section: header, history, forecast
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
  int numbers = 0;
  int differing = 0;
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

// With the debug keys the report's analysis block tells where the item's data came from and
// what the project database holds of it: the example's input file, the export that first
// stored the item and the exports that archived it. (The example's items were sorted from
// their input, so none names a source line.)
TEST_F(ReportWindowTest, TheDebugKeysAnalysisBlockShowsTheSourcesAndTheDatabasesRecords) {
  Frame().ShowView(0);
  ASSERT_TRUE(driver_->WaitIdle());
  CVTGridWindow* window = Frame().ReportWindow(0);
  ASSERT_NE(window, nullptr);
  const int p1 = ItemByPath("R1 > C1 > P0001");
  ASSERT_GE(p1, 0);
  struct DebugKeys {
    Session& run;
    ~DebugKeys() { run.SetDebugKeys(false); }
  } restore{Doc().RunSession()};
  Doc().RunSession().SetDebugKeys(true);
  Frame().SelectItem(p1);
  ASSERT_TRUE(driver_->WaitIdle());
  Frame().UpdateReportViews(0, 0);
  ASSERT_TRUE(driver_->WaitIdle());
  const GridModel& grid = window->Model();
  EXPECT_TRUE(HasText(grid, "Forecast History values(", 2));
  EXPECT_TRUE(HasText(grid, "Data Sources", 2));
  EXPECT_TRUE(HasText(grid, "Type 1", 5));
  EXPECT_TRUE(HasText(grid, "Database Information", 2));
  EXPECT_TRUE(HasText(grid, "Created on: ", 3));
  EXPECT_TRUE(HasText(grid, "Forecasts Tracking Database Information", 2));
  const int top = [&] {
    for (int row = 1; row <= grid.RowCount(); ++row)
      if (grid.ValueText(row, 2) == "Data Sources") return row;
    return 1;
  }();
  window->MakeCellVisible(std::min(grid.RowCount() - 1, top + 20), 0);
  window->MakeCellVisible(top - 1, 0);
  ASSERT_TRUE(driver_->WaitIdle());
  const DriveResult shot =
      driver_->Screenshot(*window, desktop_test::ArtifactFile("ReportWindowTest.AnalysisBlock"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

// The rightmost column of the rectangle that holds a dark (text) pixel; -1 for none.
int RightmostDarkColumn(const wxImage& image, const wxRect& rect) {
  const wxRect inside = rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  for (int x = inside.GetRight(); x >= inside.x; --x)
    for (int y = inside.y; y <= inside.GetBottom(); ++y)
      if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 300) return x;
  return -1;
}

// At the frame's default size and a larger one, the report's grid lies inside its window
// and scrolls to what lies beyond it, and a column heading of the forecast section ends over
// its numbers (it stands one column left of them): drawn, it ends where they end.
TEST_F(ReportWindowTest, HeadingsEndOverTheirNumbersAndTheGridScrollsAtBothFrameSizes) {
  Frame().ShowView(0);
  ASSERT_TRUE(driver_->WaitIdle());
  CVTGridWindow* window = Frame().ReportWindow(0);
  ASSERT_NE(window, nullptr);
  Doc().Options().ReportSettings.Style = 3;
  const int p1 = ItemByPath("R1 > C1 > P0001");
  ASSERT_GE(p1, 0);
  Frame().SelectItem(p1);
  ASSERT_TRUE(driver_->WaitIdle());
  Frame().UpdateReportViews(0, 0);
  ASSERT_TRUE(driver_->WaitIdle());
  const GridModel& grid = window->Model();
  const std::string forecast = platform::GetResourceString(platform::kIdsForecastHeading);
  int headingRow = 0;
  int headingColumn = 0;
  for (int row = 1; row <= grid.RowCount() && headingRow == 0; ++row)
    for (int column = 4; column <= grid.ColumnCount(); ++column)
      if (grid.ValueText(row, column) == forecast) headingRow = row, headingColumn = column;
  ASSERT_GT(headingRow, 0) << "the forecast section's heading row";
  EXPECT_TRUE(grid.Style(headingRow, headingColumn).ofNextColumn.value_or(false));
  ASSERT_TRUE(grid.IsNumeric(headingRow + 1, headingColumn + 1)) << "the first forecast under its heading";

  const desktop_test::DefaultFrameSizeAtEnd restore;
  for (const auto& [size, name] : desktop_test::kFrameSizes) {
    Frame().SetSize(size);
    ASSERT_TRUE(driver_->WaitIdle());
    window->MakeCellVisible(headingRow - 1, headingColumn);
    ASSERT_TRUE(driver_->WaitIdle());
    const wxRect client(window->GetParent()->GetClientSize());
    EXPECT_TRUE(client.Contains(window->GetRect())) << name << ": the grid lies inside its window";
    int columns = 0;
    for (int column = 0; column < window->GetNumberCols(); ++column) columns += window->GetColSize(column);
    if (columns > window->GetGridWindow()->GetClientSize().x) {
      EXPECT_TRUE(window->IsScrollbarShown(wxHORIZONTAL)) << name << ": columns beyond the window scroll";
      // The bar is drawn always, beside the cells, not only while the pointer is over it.
      EXPECT_GE(window->GetSize().y - window->GetClientSize().y, 5)
          << name << ": the scroll bar takes its room";
    }
    const DriveResult bars = driver_->Screenshot(
        *window->GetParent(), desktop_test::ArtifactFile("ReportWindowTest.ScrollBars." + name));
    EXPECT_TRUE(bars.ok) << bars.reason;
    const std::filesystem::path file = desktop_test::ArtifactFile("ReportWindowTest.Drawing." + name);
    const DriveResult shot = driver_->Screenshot(*window, file);
    ASSERT_TRUE(shot.ok) << shot.reason;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
    const wxPoint origin = window->GetGridWindow()->GetPosition();
    const auto onScreen = [&](int row, int column, int columnsWide) {
      wxRect rect = window->CellToRect(row - 1, column - 1);
      for (int more = 1; more < columnsWide; ++more) rect.width += window->GetColSize(column - 1 + more);
      rect.SetPosition(window->CalcScrolledPosition(rect.GetPosition()) + origin);
      return rect;
    };
    const int headingRight = RightmostDarkColumn(image, onScreen(headingRow, headingColumn, 2));
    const int numberRight = RightmostDarkColumn(image, onScreen(headingRow + 1, headingColumn + 1, 1));
    ASSERT_GT(headingRight, 0) << name;
    ASSERT_GT(numberRight, 0) << name;
    EXPECT_NEAR(headingRight, numberRight, 3) << name << ": the heading ends over its numbers";
  }
}

} // namespace
} // namespace vantrel::ui
