// A window test on the real main window with a project open: the set-up opens the project
// (answering the German-locale start's question), the tear-down closes it without asking
// to save. Tests that need more set-up call `OpenProject` from their own `SetUp` and stop
// when it failed or skipped.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui::desktop_test {

// The project the bundled batch example makes (demand.csv: 300 monthly items under region,
// category and product), saved by a batch run of the built program once per test program.
// Empty, with the reason in `failure`, when the run failed.
const std::filesystem::path& BatchExampleProject(std::string& failure);
// The same project opened once under the desktop's locale (converted), forecast and saved, so
// that a test opening it pays for neither; made the first time it is asked for, with the frame
// free of a project.
const std::filesystem::path& ForecastBatchExampleProject(std::string& failure);

// What a fixture's set-up opens: its project, or nothing for a test that opens its own.
enum class SetUpOpens { kProject, kNothing };

class OpenProjectTest : public ::testing::Test {
 protected:
  explicit OpenProjectTest(SetUpOpens opens = SetUpOpens::kProject) : opens_(opens) {}
  // Opens the shared example project.
  void SetUp() override {
    if (OpensAtSetUp()) OpenProject(desktop_test::ExampleProject());
  }
  bool OpensAtSetUp() const { return opens_ == SetUpOpens::kProject; }
  void TearDown() override;
  // Skips without a display; fails when the project does not open.
  void OpenProject(const std::filesystem::path& project);
  // Opens the project the bundled batch example makes; when asked for a forecast, the one
  // converted and forecast already (ForecastBatchExampleProject); with a name, a copy of it in a folder of
  // the test's own (below the scratch folder, by that name), which the test may save without changing what
  // later tests open.
  void OpenBatchExample(bool forecast, const std::string& savableCopy = {});
  // A copy of the shared example project in a folder of the test's own (below the scratch
  // folder, by name), which the test may save.
  static std::filesystem::path SavableExampleCopy(const std::string& name);
  // Whether the set-up so far let the test go on.
  bool Ready() const { return driver_ != nullptr && !HasFatalFailure() && !IsSkipped(); }
  static CScriptDoc& Doc();
  // The main item whose path text (as "R1 > C1 > P0001") is the one given, -1 for none.
  static int ItemByPath(const std::string& path);

  std::unique_ptr<UiDriver> driver_;

 private:
  SetUpOpens opens_;
};

} // namespace vantrel::ui::desktop_test
