// The forecast report window in the real main window on the project the batch example
// makes: it shows the active item's path, its history and the forecast rows of 2025, and
// refills with the next item's numbers when the navigator selects it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/strings/grid_string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;
using desktop_test::Frame;

// The batch example's input, saved as a project by a batch run of the program under the C locale
// (its comma-separated input), as the shared example project is; the C library's own locale
// allocations are no concern of this test.
fs::path MakeBatchExampleProject(std::string& failure) {
  const fs::path root = desktop_test::Scratch() / "report_grid";
  fs::create_directories(root / "input");
  fs::create_directories(root / "out");
  fs::copy_file(fs::path(VANTREL_SOURCE_DIR) / "examples/batch_project/demand.csv", root / "input/demand.csv",
                fs::copy_options::overwrite_existing);
  // The run's log is kept beside the screenshots.
  const fs::path log = desktop_test::ArtifactFile("ReportWindowTest.BatchRun").replace_extension(".log");
  fs::create_directories(log.parent_path());
  const std::string command = "cd '" + root.string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 LANG=C.UTF-8 "
                              "ASAN_OPTIONS=detect_leaks=0 '" VANTREL_ZELT_PATH
                              "' GridReport /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" +
                              (root / "input").string() + "' '/OUTPUTDIR=" + (root / "out").string() +
                              "' /B > '" + log.string() + "' 2>&1";
  if (std::system(command.c_str()) != 0) {
    failure = "the batch run failed: see " + log.string();
    return {};
  }
  const char* common = std::getenv("VANTREL_COMMON_DOCS");
  for (const auto& entry : fs::recursive_directory_iterator(common != nullptr ? fs::path(common) : root)) {
    if (entry.path().filename() == "GridReport.VTZip") return entry.path();
  }
  failure = "the batch run saved no GridReport.VTZip";
  return {};
}

class ReportWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    std::string failure;
    const fs::path project = MakeBatchExampleProject(failure);
    ASSERT_TRUE(failure.empty()) << failure;
    driver_ = std::make_unique<UiDriver>(Frame());
    if (desktop_test::StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
    const bool opened = Frame().OpenProject(project.string());
    driver_->Boxes().ClearQueue();
    ASSERT_TRUE(opened) << ::testing::PrintToString(driver_->BoxTexts());
    ASSERT_TRUE(driver_->WaitIdle());
    if (Doc().GetProjectState() < kStateForecastMade) {
      Frame().RouteCommand(ID_DATA_FORECAST);
      ASSERT_TRUE(driver_->WaitIdle());
    }
  }
  void TearDown() override {
    if (!driver_) return;
    if (CScriptDoc* doc = Frame().Document()) doc->modified = false;
    Frame().CloseProject();
    driver_->WaitIdle();
  }
  CScriptDoc& Doc() { return *Frame().Document(); }
  int ItemByPath(const std::string& path) {
    for (int i = 0; i < Doc().GetMainItemCount(); ++i) {
      if (Doc().MainHierarchy().GetItemPathText(i, -1) == path) return i;
    }
    return -1;
  }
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

  std::unique_ptr<UiDriver> driver_;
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

} // namespace
} // namespace vantrel::ui
