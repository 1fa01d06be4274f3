#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/commands/batch_job_fixture.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

// The built program started on the example project with a step file, on the tests' display.
class UiScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    folder_ = desktop_test::Scratch() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder_);
  }
  int RunScript(const std::string& steps, const std::string& project) {
    std::ofstream(folder_ / "steps.txt") << steps;
    // The user locale of the C library: the project was saved under it. The leak checker is
    // off: the toolkit's caches outlive the program.
    const std::string command =
        "env -u LC_ALL -u LANG -u LOCPATH ASAN_OPTIONS=detect_leaks=0 VANTREL_UI_SCRIPT='" +
        (folder_ / "steps.txt").string() + "' VANTREL_UI_LOG='" + (folder_ / "ui.log").string() +
        "' VANTREL_UI_ARTIFACTS='" + (folder_ / "artifacts").string() +
        "' timeout 120 '" VANTREL_ZELT_PATH "' '" + project + "'";
    run_ = RunCommand(command, std::nullopt);
    return run_.exitStatus;
  }
  std::string Log() const { return ReadFile(folder_ / "ui.log"); }

  std::filesystem::path folder_;
  ProgramRun run_;
};

TEST_F(UiScriptTest, AStepFileDrivesTheProgramOnTheProjectAndQuitsWithZero) {
  const int status = RunScript(
      "expect-window \"^Demand - Vantrel Zelt$\"\nselect-item South/P3\nshow-view 0\nzoom 0\nclose-view 0\n"
      "expect-no-view 0\nshow-view 0\nexpect-view 0\ndump state.json\nquit discard\n",
      desktop_test::ExampleProject().string());
  EXPECT_EQ(status, 0) << Log() << run_.errors;
  EXPECT_NE(Log().find("ok 10: quit discard\nscript done\n"), std::string::npos) << Log();
  const nlohmann::json state = nlohmann::json::parse(ReadFile(folder_ / "artifacts" / "state.json"));
  EXPECT_EQ(state["document"]["activeItem"], "South > P3");
  ASSERT_EQ(state["views"].size(), 1u);
  EXPECT_EQ(state["views"][0]["kind"], 0);
  EXPECT_EQ(state["views"][0]["shown"], true);
  EXPECT_EQ(state["views"][0]["zoomed"], false);
}

TEST_F(UiScriptTest, RibbonStepsClickElementsAndTurnToTheBackstage) {
  // The example project opens with its forecast report shown: the button hides it and shows
  // it again.
  const int status = RunScript(
      "ribbon-tab 0\nribbon-tab 1\nexpect-view 0\nribbon 2611\nexpect-no-view 0\nribbon 2611\nexpect-view 0\n"
      "dump state.json\nribbon 2592\n",
      desktop_test::ExampleProject().string());
  EXPECT_EQ(status, 3) << Log() << run_.errors;
  EXPECT_NE(Log().find("ok 7: expect-view 0\n"), std::string::npos) << Log();
  EXPECT_NE(Log().find("FAIL 9: ribbon 2592: ribbon element 2592 is hidden"), std::string::npos) << Log();
  const nlohmann::json state = nlohmann::json::parse(ReadFile(folder_ / "artifacts" / "state.json"));
  ASSERT_EQ(state["ribbon"]["categories"].size(), 8u);
  EXPECT_EQ(state["ribbon"]["elements"]["2531"]["shown"], true);
  EXPECT_EQ(state["statusbar"].size(), 7u);
}

TEST_F(UiScriptTest, AMissingProjectShowsItsBoxAndAFailedStepEndsWithThreeAndItsFiles) {
  const int status =
      RunScript("expect-message \"cannot be opened\"\nexpect-window \"^Vantrel Zelt$\"\nshow-view 0\n",
                (folder_ / "Missing.VTZip").string());
  EXPECT_EQ(status, 3) << Log() << run_.errors;
  EXPECT_NE(Log().find("box: The project file " + (folder_ / "Missing.VTZip").string() +
                       " cannot be opened. (default)"),
            std::string::npos)
      << Log();
  EXPECT_NE(Log().find("ok 2: expect-window"), std::string::npos) << Log();
  EXPECT_NE(Log().find("FAIL 3: show-view 0: "), std::string::npos) << Log();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "artifacts" / "failure.png"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "artifacts" / "failure.json"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Missing.VTZip"));
}

TEST_F(UiScriptTest, AStepFileWithALineThatDoesNotParseRunsNoStep) {
  const int status = RunScript("dump state.json\nzoom-everything 0\nquit discard\n",
                               desktop_test::ExampleProject().string());
  EXPECT_EQ(status, 3) << Log() << run_.errors;
  EXPECT_NE(Log().find("FAIL 2: "), std::string::npos) << Log();
  EXPECT_EQ(Log().find("ok 1:"), std::string::npos) << Log();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "artifacts" / "state.json"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "artifacts" / "failure.png"));
}

} // namespace
} // namespace vantrel::ui
