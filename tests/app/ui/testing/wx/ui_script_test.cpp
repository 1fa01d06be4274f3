#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/commands/batch_job_fixture.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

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
  nlohmann::json Dumped(const std::string& name) const {
    return nlohmann::json::parse(ReadFile(folder_ / "artifacts" / name));
  }
  // A copy of the project the bundled batch example makes (R1/C1/P0001, forecasts from
  // 2025-Jan), in the test's folder; empty when it could not be made.
  std::string BatchExampleCopy() {
    std::string failure;
    const std::filesystem::path& example = desktop_test::BatchExampleProject(failure);
    EXPECT_TRUE(failure.empty()) << failure;
    if (!failure.empty()) return {};
    const std::filesystem::path copy = folder_ / example.filename();
    std::filesystem::copy_file(example, copy, std::filesystem::copy_options::overwrite_existing);
    return copy.string();
  }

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

// A command expected enabled and found disabled: the failure gives the command's own reason
// and the view that is active, which most commands act on. The example project opens with its
// forecast report active, where the graph settings sheet (2911) has no graph to act on.
TEST_F(UiScriptTest, ADisabledCommandSaysWhyAndWhichViewIsActive) {
  const int status =
      RunScript("expect-view 0\nexpect-command 2911 enabled\n", desktop_test::ExampleProject().string());
  EXPECT_EQ(status, 3) << Log() << run_.errors;
  const std::string failure = "FAIL 2: expect-command 2911 enabled: the command is not enabled (";
  const std::size_t at = Log().find(failure);
  ASSERT_NE(at, std::string::npos) << Log();
  const std::size_t end = Log().find('\n', at);
  const std::string line = Log().substr(at, end - at);
  EXPECT_GT(line.size(), failure.size() + std::string("); the active view is 0").size()) << line;
  EXPECT_TRUE(line.ends_with("); the active view is 0")) << line;
}

// A view already shown but behind another is brought to the front by show-view, so the steps
// after it act on it: the graph settings sheet (2911) follows the active view.
TEST_F(UiScriptTest, ShowingAViewThatIsAlreadyShownMakesItTheActiveOne) {
  const int status = RunScript(
      "expect-view 0\nshow-view 1\nexpect-command 2911 enabled\nshow-view 0\nexpect-command 2911 disabled\n"
      "show-view 1\nexpect-command 2911 enabled\nquit discard\n",
      desktop_test::ExampleProject().string());
  EXPECT_EQ(status, 0) << Log() << run_.errors;
  EXPECT_NE(Log().find("ok 7: expect-command 2911 enabled\n"), std::string::npos) << Log();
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

// The view of the kind in a dump; null when the dump lists none.
nlohmann::json ViewOf(const nlohmann::json& state, int kind) {
  for (const nlohmann::json& view : state["views"])
    if (view["kind"] == kind) return view;
  return nullptr;
}

// The index of the first entry that equals the text; -1 for none.
int IndexOf(const nlohmann::json& entries, const std::string& text) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  return -1;
}

// The report window's grid read by its texts, the override form's grids typed into by their
// row and column labels (the view's own command shows it), and both dumped; a report cell
// takes no typing.
TEST_F(UiScriptTest, GridStepsReadTheReportAndTypeIntoTheOverrideFormByItsLabels) {
  const std::string project = BatchExampleCopy();
  ASSERT_FALSE(project.empty());
  const int status = RunScript(
      "select-item R1/C1/P0001\nexpect-text 0 \"^Forecast Report for P0001$\"\nexpect-text 0 \"^2025-Feb$\"\n"
      "show-view 3\ncell 3 \"^Override$\" \"^2025-Feb$\" 600\nexpect-text 3 \"^600$\"\n"
      "expect-control 1359 enabled\ndump grids.json\nscreenshot typed.png view:3\ncell 0 \"\" \"\" 5\n",
      project);
  EXPECT_EQ(status, 3) << Log() << run_.errors;
  EXPECT_NE(Log().find("ok 9: screenshot typed.png view:3\nFAIL 10: cell 0 \"\" \"\" 5: the cell at row 1, "
                       "column 1 is read-only\n"),
            std::string::npos)
      << Log();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "artifacts" / "typed.png"));
  const nlohmann::json state = Dumped("grids.json");

  const nlohmann::json report = ViewOf(state, 0);
  ASSERT_TRUE(report.contains("grid")) << report.dump();
  EXPECT_FALSE(report.contains("grids"));
  const nlohmann::json& grid = report["grid"];
  EXPECT_EQ(grid["cols"], 15);
  EXPECT_GT(grid["rows"].get<int>(), 20);
  ASSERT_EQ(grid["cells"].size(), grid["rows"].get<std::size_t>());
  EXPECT_EQ(grid["cells"][0][0], "Forecast Report for P0001");
  EXPECT_EQ(grid["rowHeaders"].size(), grid["cells"].size());
  EXPECT_EQ(grid["colHeaders"].size(), 15u);

  const nlohmann::json form = ViewOf(state, 3);
  ASSERT_TRUE(form.contains("grids")) << form.dump();
  for (const char* id : {"1460", "1461", "1462", "1463"}) EXPECT_TRUE(form["grids"].contains(id)) << id;
  const nlohmann::json& overrides = form["grids"]["1460"];
  const int row = IndexOf(overrides["rowHeaders"], "Override");
  const int column = IndexOf(overrides["colHeaders"], "2025-Feb");
  ASSERT_GE(row, 0) << overrides["rowHeaders"].dump();
  ASSERT_GE(column, 0) << overrides["colHeaders"].dump();
  EXPECT_EQ(overrides["cells"][static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], "600");
  const int baseline = IndexOf(overrides["rowHeaders"], "Baseline");
  ASSERT_GE(baseline, 0) << overrides["rowHeaders"].dump();
  EXPECT_EQ(overrides["cells"][static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)],
            overrides["cells"][static_cast<std::size_t>(baseline)][static_cast<std::size_t>(column - 1)])
      << "the period before keeps the baseline's forecast";
}

// A dialog the steps open takes the steps that follow until one ends it: the name and
// description typed into the Add Layout dialog make the project's new layout, which the
// layout selector shows (its names indented); the Remove Layout dialog's list chooses it and
// removes it.
TEST_F(UiScriptTest, StepsAfterADialogOpensActInsideItUntilOneEndsIt) {
  const int status = RunScript(
      "command 2687\nexpect-window \"^Add Layout\"\nexpect-control 1419 enabled\nset 1419 \"Weekly review\"\n"
      "set 1388 \"from the steps\"\nscreenshot add-layout.png\ndump dialog.json\npress 1\n"
      "expect-no-window \"^Add Layout\"\nexpect-control 3008 \"value=^ *Weekly review$\"\n"
      "command 2689\nexpect-control 2731 \"value=^Weekly review$\"\nset 2731 \"^Weekly review$\"\npress 1\n"
      "expect-no-window \"^Remove Layout$\"\nexpect-control 3008 \"value=^(?!.*Weekly review)\"\nquit "
      "discard\n",
      desktop_test::ExampleProject().string());
  EXPECT_EQ(status, 0) << Log() << run_.errors;
  EXPECT_NE(Log().find("ok 1: command 2687\ndialog: \"Add Layout...\" (210)\nok 2: expect-window"),
            std::string::npos)
      << Log();
  EXPECT_NE(Log().find("ok 8: press 1\nok 9: expect-no-window"), std::string::npos) << Log();
  EXPECT_NE(Log().find("ok 11: command 2689\ndialog: \"Remove Layout\" (211)\nok 12:"), std::string::npos)
      << Log();
  EXPECT_NE(Log().find("ok 17: quit discard\nscript done\n"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("(default)"), std::string::npos) << "no dialog was answered by default: " << Log();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "artifacts" / "add-layout.png"));
  const nlohmann::json state = Dumped("dialog.json");
  EXPECT_EQ(state["dialogs"], nlohmann::json({"Add Layout..."}));
  ASSERT_TRUE(state["dialog"].is_object());
  EXPECT_EQ(state["dialog"]["name"], "210");
  std::map<std::string, std::string> values;
  for (const nlohmann::json& control : state["dialog"]["children"])
    values[control["name"].get<std::string>()] = control["value"].get<std::string>();
  EXPECT_EQ(values["1419"], "Weekly review");
  EXPECT_EQ(values["1388"], "from the steps");
}

// The last step leaves a dialog open: the script fails naming it, its failure files show
// the dialog, and the program ends (the dialog cancelled, nothing saved).
TEST_F(UiScriptTest, AScriptThatEndsWithADialogOpenFailsNamingIt) {
  const auto written = std::filesystem::last_write_time(desktop_test::ExampleProject());
  const int status =
      RunScript("command 2687\nset 1419 \"left open\"\n", desktop_test::ExampleProject().string());
  EXPECT_EQ(status, 3) << Log() << run_.errors;
  EXPECT_NE(
      Log().find("ok 2: set 1419 \"left open\"\nFAIL 2: set 1419 \"left open\": the script ended with the "
                 "dialog \"Add Layout...\" (210) open\n"),
      std::string::npos)
      << Log();
  EXPECT_EQ(Log().find("script done"), std::string::npos) << Log();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "artifacts" / "failure.png"));
  EXPECT_EQ(Dumped("failure.json")["dialogs"], nlohmann::json({"Add Layout..."}));
  EXPECT_EQ(std::filesystem::last_write_time(desktop_test::ExampleProject()), written);
}

} // namespace
} // namespace vantrel::ui
