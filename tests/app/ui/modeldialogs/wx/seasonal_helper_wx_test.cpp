// The component model's seasonal indexes from a helper series, in the real frame on the
// example project with a helper series that holds a seasonal profile from the first forecast
// period on: the seasonal list's helper entry opens the helper list, the helper is chosen,
// and its cycle becomes the custom indexes the list shows. Screenshots go to the artifacts.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item_records.h"
#include "app/document/document/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/step_script.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "app/ui/testing/wx/ui_script_runner.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;
using desktop_test::Frame;

class SeasonalHelperWxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    artifacts_ = desktop_test::ArtifactFile("seasonal_helper").parent_path();
    fs::create_directories(artifacts_);
    driver_ = std::make_unique<UiDriver>(Frame());
    if (desktop_test::StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
    const bool opened = Frame().OpenProject(desktop_test::ExampleProject().string());
    driver_->Boxes().ClearQueue();
    ASSERT_TRUE(opened) << ::testing::PrintToString(driver_->BoxTexts());
    ASSERT_TRUE(driver_->WaitIdle());
  }
  void TearDown() override {
    if (!driver_) return;
    if (CScriptDoc* doc = Frame().Document()) doc->modified = false;
    Frame().CloseProject();
    driver_->WaitIdle();
  }
  int Run(const std::string& steps) {
    log_.str({});
    UiScriptRunner runner(*driver_, log_, artifacts_);
    return runner.Run(ParseStepScript(steps));
  }
  // A monthly helper series from the first forecast period on: 0.5, 0.6, .. 1.6.
  static void AddSeasonalHelper(CScriptDoc& doc, const std::string& name) {
    const int first = doc.calendar.LastHistoricPeriod() - doc.calendar.Holdout + 1;
    InputItemRecord record;
    record.nYear = (first - 1) / 12;
    record.nPeriod = (first - 1) % 12 + 1;
    record.nPpy = 12;
    record.nPpc = 12;
    record.nKind = 2;
    record.strDescription = "Seasonal profile";
    for (int k = 0; k < 12; ++k) record.values[first + k] = 0.5 + k / 10.0;
    doc.HelperHierarchy().AddHelperItem(record, name, true);
    RebuildHelperIndex(doc);
  }

  std::unique_ptr<UiDriver> driver_;
  std::ostringstream log_;
  fs::path artifacts_;
};

TEST_F(SeasonalHelperWxTest, TheChosenHelpersCycleBecomesTheCustomSeasonalIndexes) {
  AddSeasonalHelper(*Frame().Document(), "_SEASON");
  const int status =
      Run("select-item North/P1\n"
          "ribbon-tab 2\n"
          "ribbon 2269\n"
          "expect-control 1353 value=automatic\n"
          "set 1353 \"Helper variables\"\n"
          "expect-window \"^Select Helper Variable$\"\n"
          "expect-control 1465 value=_SEASON\n"
          "expect-control 1 disabled\n"
          "set 1465 _SEASON\n"
          "expect-control 1 enabled\n"
          "screenshot SeasonalHelper.Chosen.png \"^Select Helper Variable$\"\n"
          "press 1\n"
          "expect-no-window \"^Select Helper Variable$\"\n"
          "expect-control 1353 value=User-defined\n"
          "expect-control 1516 \"value=Jan\\t0[.,]5\"\n"
          "expect-control 1516 \"value=Jun\\t1[.,]\"\n"
          "expect-control 1516 \"value=Dec\\t1[.,]6\"\n"
          "screenshot SeasonalHelper.Indexes.png\n"
          "press 2\n");
  EXPECT_EQ(status, 0) << log_.str();
}

} // namespace
} // namespace vantrel::ui
