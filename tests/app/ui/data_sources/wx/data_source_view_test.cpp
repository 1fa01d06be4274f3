// The data-source manager in the real main window, driven by steps as a planner works: a new
// project, Data Sources from the ribbon, the example CSV added as historical data through the
// file dialog, Read & Forecast, the graph and override views, Save As and the project opened
// again; a source that vanished shows its status and its message and changes nothing; a fake
// workbook before the example is named though the example completes the read. Every
// control of the manager lies inside it, none over another, at the frame's default size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/step_script.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "app/ui/testing/wx/ui_script_runner.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;
using desktop_test::Frame;

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return nlohmann::json::parse(text.str());
}

struct Box {
  int x, y, w, h;
};
Box BoxOf(const nlohmann::json& rect) {
  return {rect["x"].get<int>(), rect["y"].get<int>(), rect["w"].get<int>(), rect["h"].get<int>()};
}

// The shown controls of the dumped dialog lie inside its client area and none overlaps
// another; the dialog fits into the frame's default size.
void ExpectControlsInsideAndApart(const nlohmann::json& dialog) {
  ASSERT_TRUE(dialog.is_object());
  const Box outer = BoxOf(dialog["rect"]);
  EXPECT_LE(outer.w, 1200);
  EXPECT_LE(outer.h, 800);
  std::vector<std::pair<std::string, Box>> shown;
  for (const nlohmann::json& child : dialog["children"]) {
    if (!child["shown"].get<bool>()) continue;
    const Box box = BoxOf(child["rect"]);
    const std::string name = child["name"].get<std::string>();
    EXPECT_GE(box.x, 0) << name;
    EXPECT_GE(box.y, 0) << name;
    EXPECT_LE(box.x + box.w, outer.w) << name;
    EXPECT_LE(box.y + box.h, outer.h) << name;
    for (const auto& [other, at] : shown) {
      const bool apart =
          box.x >= at.x + at.w || at.x >= box.x + box.w || box.y >= at.y + at.h || at.y >= box.y + box.h;
      EXPECT_TRUE(apart) << name << " overlaps " << other;
    }
    shown.emplace_back(name, box);
  }
  EXPECT_GE(shown.size(), 60U); // ten rows of six or seven controls and the buttons
}

// The kind of the view on top; -1 when none is.
int ActiveViewKind(const nlohmann::json& state) {
  for (const nlohmann::json& view : state["views"])
    if (view["active"] == true) return view["kind"].get<int>();
  return -1;
}

class DataSourceViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    folder_ = desktop_test::Scratch() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder_);
    // The example as a planner's spreadsheet program saves it: under a German user locale
    // its fields are separated by the list separator ";".
    csv_ = folder_ / "demand.csv";
    std::ifstream example(fs::path(VANTREL_SOURCE_DIR) / "examples/batch_project/demand.csv");
    std::stringstream text;
    text << example.rdbuf();
    std::string content = text.str();
    if (desktop_test::StartedUnderGermanLocale()) std::replace(content.begin(), content.end(), ',', ';');
    std::ofstream(csv_) << content;
    artifacts_ = desktop_test::ArtifactFile("data_sources").parent_path();
    fs::create_directories(artifacts_);
    driver_ = std::make_unique<UiDriver>(Frame());
    ASSERT_TRUE(Frame().OnFileNew(false));
    ASSERT_TRUE(driver_->WaitIdle());
  }
  void TearDown() override {
    if (!driver_) return;
    if (CScriptDoc* doc = Frame().Document()) doc->SetModified(false);
    Frame().CloseProject();
    driver_->WaitIdle();
  }
  // Runs the steps in the window; the status of the run (0 when every step passed).
  int Run(const std::string& steps) {
    log_.str({});
    UiScriptRunner runner(*driver_, log_, artifacts_);
    return runner.Run(ParseStepScript(steps));
  }
  // The steps that make the project from the example CSV and leave the manager.
  std::string ReadExampleSteps(const std::string& prefix) const {
    return "ribbon 2539\n"
           "dump " +
           prefix +
           "_new.json\n"
           "screenshot " +
           prefix +
           "_new_1200x800.png\n"
           "choose-file \"" +
           csv_.string() +
           "\"\n"
           "set 1329 Excel\n"
           "expect-control 1339 value=demand\\.csv\n"
           "expect-control 1392 value=Pending\n"
           "expect-control 1086 enabled\n"
           "screenshot " +
           prefix +
           "_added_1200x800.png\n"
           "press 1086\n"
           "expect-control 1392 \"value=Up to date\"\n"
           "dump " +
           prefix +
           "_read.json\n"
           "screenshot " +
           prefix +
           "_read_1200x800.png\n"
           "press 1\n";
  }
  static CScriptDoc& Doc() { return *Frame().Document(); }

  fs::path folder_, csv_, artifacts_;
  std::unique_ptr<UiDriver> driver_;
  std::ostringstream log_;
};

TEST_F(DataSourceViewTest, ANewProjectIsReadAndForecastFromTheExampleCsvSavedAndOpenedAgain) {
  const fs::path saved = folder_ / "FromCsv.VTZip";
  const int status = Run(ReadExampleSteps("data_sources") +
                         "expect-view 1\nexpect-view 3\n"
                         "ribbon-tab 1\n" // the window area, whichever page the start left shown
                         "screenshot data_sources_forecast_frame_1200x800.png\n"
                         "dump data_sources_forecast_frame.json\n"
                         "choose-file \"" +
                         saved.string() + "\"\ncommand 57604\n");
  ASSERT_EQ(status, 0) << log_.str();
  EXPECT_NE(log_.str().find("dialog: \"Data Sources\" (124)"), std::string::npos) << log_.str();
  EXPECT_NE(log_.str().find("file dialog: "), std::string::npos) << log_.str();
  ExpectControlsInsideAndApart(ReadJson(artifacts_ / "data_sources_new.json")["dialog"]);
  ExpectControlsInsideAndApart(ReadJson(artifacts_ / "data_sources_read.json")["dialog"]);
  // The override view the first forecast opened is in front of the graph.
  EXPECT_EQ(ActiveViewKind(ReadJson(artifacts_ / "data_sources_forecast_frame.json")), kViewKindOverride);

  // 300 monthly series under region, category and product: the items and a forecast.
  EXPECT_GE(Doc().GetProjectState(), kStateForecastMade);
  const int items = Doc().GetMainItemCount();
  EXPECT_GT(items, 300);
  ASSERT_EQ(Doc().ProjectSettings().dataSources.size(), 1U);
  EXPECT_EQ(Doc().ProjectSettings().dataSources.sources[0].Path, csv_.string());
  EXPECT_TRUE(Doc().ProjectSettings().dataSources.sources[0].LastAccessed.IsValid());
  ASSERT_TRUE(fs::exists(saved)) << log_.str();

  // Opened again: the same items from the saved project.
  Doc().SetModified(false);
  ASSERT_TRUE(Frame().OpenProject(saved.string())) << ::testing::PrintToString(driver_->BoxTexts());
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(Doc().GetMainItemCount(), items);
  ASSERT_EQ(Doc().ProjectSettings().dataSources.size(), 1U);
  EXPECT_EQ(Doc().ProjectSettings().dataSources.sources[0].Path, csv_.string());
}

TEST_F(DataSourceViewTest, AVanishedSourceShowsNotFoundAndReadAndForecastStopsWithItsMessage) {
  ASSERT_EQ(Run(ReadExampleSteps("data_sources_vanish")), 0) << log_.str();
  const int items = Doc().GetMainItemCount();
  ASSERT_GT(items, 0);
  const int state = Doc().GetProjectState();
  fs::remove(csv_);

  const int status =
      Run("ribbon 2539\n"
          "expect-control 1392 \"value=Not found\"\n"
          "screenshot data_sources_vanished_1200x800.png\n"
          "answer ok\n"
          "press 1086\n"
          "expect-message \"a data source of the project is missing\"\n"
          "expect-control 1339 value=demand\\.csv\n"
          "press 1\n");
  ASSERT_EQ(status, 0) << log_.str();
  EXPECT_EQ(Doc().GetMainItemCount(), items);
  EXPECT_EQ(Doc().GetProjectState(), state);
  ASSERT_EQ(Doc().ProjectSettings().dataSources.size(), 1U);
  EXPECT_EQ(Doc().ProjectSettings().dataSources.sources[0].Path, csv_.string());
}

// A text file named as a workbook, listed (by name) before the example: the example completes
// the read and the forecast, and the box names the fake, as the list of the read's messages
// does; the fake stays listed.
TEST_F(DataSourceViewTest, AFakeWorkbookBeforeTheExampleIsNamedAndTheExampleIsForecast) {
  const fs::path fake = folder_ / "archive.xlsx";
  std::ofstream(fake) << "not a workbook\n";
  const int status =
      Run("ribbon 2539\n"
          "choose-file \"" +
          fake.string() +
          "\"\n"
          "set 1329 Excel\n"
          "choose-file \"" +
          csv_.string() +
          "\"\n"
          "set 1329 Excel\n"
          "answer ok\n"
          "press 1086\n"
          "expect-message \"read without a data source that could not be read:[\\s\\S]*archive\\.xlsx\"\n"
          "screenshot data_sources_fake_workbook_1200x800.png\n"
          // The list of the read's messages is on top; the manager closes after it.
          "press 1\n"
          "screenshot data_sources_fake_workbook_manager_1200x800.png\n"
          "press 1\n");
  ASSERT_EQ(status, 0) << log_.str();
  EXPECT_GE(Doc().GetProjectState(), kStateForecastMade);
  EXPECT_GT(Doc().GetMainItemCount(), 0);
  ASSERT_EQ(Doc().ProjectSettings().dataSources.size(), 2U);
  EXPECT_EQ(Doc().ProjectSettings().dataSources.sources[0].Path, fake.string());
}

} // namespace
} // namespace vantrel::ui
