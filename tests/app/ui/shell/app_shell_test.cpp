// The desktop program's start-up and exit against a recording of the window side, on real
// settings files in a folder of the test's own.
#include "app/ui/shell/app_shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/registry/command_registry.h"
#include "app/core/settings/app_folders.h"
#include "app/core/settings/app_settings.h"
#include "platform/folders/known_folders.h"
#include "tests/app/ui/shell/recording_shell_seams.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;

// Read as binary so that no line end is changed. A file that cannot be opened gives an empty
// string, so a missing log fails the comparison on its text and throws nothing.
std::string ReadFileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The order of the members matters, since they are constructed from top to bottom. The folder
// comes first because both environment values are built from its path, and they are in place
// before the app is made. The shell is last because it works on the app and the seams above it.
// Tests needing a second start build their own app and shell on the same folders.
class AppShellTest : public ::testing::Test {
 protected:
  AppShellTest()
      : personalEnv_("XDG_DOCUMENTS_DIR", (dir_.path() / "personal").string()),
        commonEnv_("VANTREL_COMMON_DOCS", (dir_.path() / "common").string()) {
    // Only the two document roots are made. The product folders below them are left to each test,
    // because which of them exists helps decide where the settings file goes.
    fs::create_directories(dir_.path() / "personal");
    fs::create_directories(dir_.path() / "common");
  }

  static std::string PersonalFolder() { return GetProductFolderPath(ShellFolder::PersonalDocuments); }
  static std::string CommonFolder() { return GetProductFolderPath(ShellFolder::CommonDocuments); }

  // A UTF-8 settings file of exactly `size` bytes (a comment line fills it up).
  static void WriteSettings(const fs::path& file, const std::string& keys, std::size_t size) {
    // Opening an output stream makes no folders, so the product folder has to exist before the
    // file is written.
    fs::create_directories(file.parent_path());
    // Keys must end with their own line break, or the semicolon would join the last value instead
    // of starting the filler line.
    std::string text = "[Vsn]\r\n" + keys + ";";
    // The 2 is the closing line break. With no keys the text so far is 8 bytes, so a size of 999
    // gets 989 fillers: 8 + 989 + 2. The size must be at least the text plus 2, as the subtraction
    // is unsigned and would wrap to a huge count.
    text += std::string(size - text.size() - 2, 'x') + "\r\n";
    std::ofstream(file, std::ios::binary) << text;
  }

  // Returns a copy of the recording, so a test can clear the seams' list afterwards and still
  // compare the start. The result of the start goes into started_ for the test to assert.
  std::vector<std::string> StartCalls(const std::vector<std::string>& arguments = {}) {
    started_ = shell_.Start(arguments);
    return seams_.calls;
  }

  platform::TempDir dir_;
  platform::ScopedEnv personalEnv_;
  platform::ScopedEnv commonEnv_;
  std::ostringstream out_;
  CVntApp app_{out_};
  RecordingShellSeams seams_;
  AppShell shell_{app_, seams_};
  bool started_ = false;
};

TEST_F(AppShellTest, AFirstStartUsesTheCommonFolderStartsInTheDefaultLayoutAndCreatesTheFileAtTheExit) {
  fs::create_directories(CommonFolder());
  const std::vector<std::string> start = StartCalls();
  ASSERT_TRUE(started_);
  EXPECT_EQ(app_.SettingsFile(), CommonFolder() + "VantrelZelt.INI");
  EXPECT_EQ(start, (std::vector<std::string>{"load language module", "register 4 themes, default 25",
                                             "clear saved layout", "splash Vantrel Zelt 2000 ms",
                                             "create main frame", "open command line (0 arguments)",
                                             "report update outcome", "show main window"}));
  EXPECT_FALSE(shell_.StartingUp());

  // Emptied so that the comparison below sees the exit's calls alone, without those of the start.
  seams_.calls.clear();
  EXPECT_EQ(shell_.Exit(), 0);
  EXPECT_EQ(seams_.calls,
            (std::vector<std::string>{"stop update polling", "status: Creating configuration\u2026",
                                      "status: navigator selection", "free language module",
                                      "save recent file list", "save recent file info"}));
  EXPECT_TRUE(fs::exists(app_.SettingsFile()));
  // An interactive exit writes the batch log too, into the settings' output folder.
  EXPECT_EQ(ReadFileText(app_.RunSession().Settings().Options.OutputDirectory + "VntU.log"), "1");
  // A second exit does nothing more.
  seams_.calls.clear();
  shell_.Exit();
  EXPECT_TRUE(seams_.calls.empty());
}

// The limit is tested from both sides: 999 bytes clears the layout, 1000 bytes keeps it.
TEST_F(AppShellTest, ASettingsFileUnderAThousandBytesDropsTheSavedLayout) {
  struct Case {
    std::size_t size;
    bool layoutCleared;
  };
  for (const Case& c : {Case{999, true}, Case{1000, false}}) {
    SCOPED_TRACE(c.size);
    // The seams are shared by both cases, so the "clear saved layout" line of the first would
    // otherwise be found in the second as well.
    seams_.calls.clear();
    WriteSettings(PersonalFolder() + "VantrelZelt.INI", "", c.size);
    // Each case gets a new app and shell, so its start takes its values from the file just written
    // and not from the case before.
    CVntApp app(out_);
    AppShell shell(app, seams_);
    ASSERT_TRUE(shell.Start({}));
    EXPECT_EQ(app.SettingsFile(), PersonalFolder() + "VantrelZelt.INI");
    const auto& calls = seams_.calls;
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "clear saved layout") != calls.end(), c.layoutCleared);
    shell.Exit();
  }
}

// The time difference counts in both directions and for each library by itself: 23 hours either
// way passes, while 25 hours later for the language module or 25 hours earlier for the engine
// warns.
TEST_F(AppShellTest, LibrariesWrittenMoreThanADayFromTheProgramGiveAWarningAndTheStartGoesOn) {
  const FileTime program = std::chrono::system_clock::now();
  // The recording looks write times up by the exact path text, so this has to be spelled as the
  // shell asks for it. Otherwise the time counts as unreadable and the library is not compared.
  const std::string engine = (platform::ProgramFolder() / "libVantrel.so").string();
  struct Case {
    hours languageModule;
    hours engineLibrary;
    bool warned;
  };
  for (const Case& c : {Case{hours(23), hours(-23), false}, Case{hours(25), hours(0), true},
                        Case{hours(0), hours(-25), true}}) {
    SCOPED_TRACE(c.languageModule.count());
    SCOPED_TRACE(c.engineLibrary.count());
    RecordingShellSeams seams;
    seams.writeTimes = {{platform::ProgramPath().string(), program},
                        {seams.languageModuleFile, program + c.languageModule},
                        {engine, program + c.engineLibrary}};
    CVntApp app(out_);
    AppShell shell(app, seams);
    EXPECT_TRUE(shell.Start({}));
    const std::vector<platform::PromptMessage> boxes = seams.prompt.Messages();
    // Asserted and not just expected, because the text check below reads the first box and must
    // not run on an empty list.
    ASSERT_EQ(boxes.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(boxes[0].text,
                "Warning - the timestamps of one or more program libraries are inconsistent."
                "\r\n\r\nContact Vantrel technical support for additional information.");
    }
    shell.Exit();
  }
  // A library whose time cannot be read is not compared.
  EXPECT_FALSE(LibraryTimesInconsistent(program, std::nullopt, program + hours(24)));
  // The limit itself still passes: exactly 24 hours is consistent, and one second more is not.
  EXPECT_TRUE(LibraryTimesInconsistent(program, std::nullopt, program + hours(24) + std::chrono::seconds(1)));
}

// Three starts are stopped at successively different points: at the splash, at the command line
// and at the language module. NeedsExit tells whether the start got far enough for the exit to
// have work to do.
TEST_F(AppShellTest, AStartThatFailsRunsTheExitStepsOnceThereIsSomethingToEnd) {
  // The splash cancelled: no main frame, so the exit shows no status texts. The settings
  // file is made all the same, with its folder.
  seams_.splashGoesOn = false;
  EXPECT_FALSE(shell_.Start({}));
  ASSERT_TRUE(shell_.NeedsExit());
  // The calls of the failed start are dropped, so the list below holds the exit steps alone.
  seams_.calls.clear();
  shell_.Exit();
  EXPECT_EQ(seams_.calls, (std::vector<std::string>{"stop update polling", "free language module",
                                                    "save recent file list", "save recent file info"}));
  EXPECT_TRUE(fs::exists(app_.SettingsFile()));

  // The command line failed after the frame was made: the exit shows its status texts.
  WriteSettings(PersonalFolder() + "VantrelZelt.INI", "", 1200);
  RecordingShellSeams opened;
  opened.commandLineOpens = false;
  CVntApp app(out_);
  AppShell shell(app, opened);
  EXPECT_FALSE(shell.Start({"missing.VTZip"}));
  opened.calls.clear();
  shell.Exit();
  // The second call is the first status text, after the polling has stopped. It says "Updating"
  // because the settings file was written beforehand; a first start without a file gets
  // "Creating". Using at() makes a list that is too short fail with an exception.
  EXPECT_EQ(opened.calls.at(1), "status: Updating configuration\u2026");

  // No language module: the start ends before anything is loaded, and there is no exit.
  RecordingShellSeams noModule;
  noModule.languageLoads = false;
  CVntApp bare(out_);
  AppShell early(bare, noModule);
  EXPECT_FALSE(early.Start({}));
  EXPECT_FALSE(early.NeedsExit());
  noModule.calls.clear();
  early.Exit();
  EXPECT_TRUE(noModule.calls.empty());
}

// A width below zero falls back to 200 and one that is too large is cut to 1200, while 300 is
// kept. Themes 999 and 31 are not among the registered ones and become the default 25; 27 is kept.
TEST_F(AppShellTest, BrokenStoredValuesOpenTheFrameWithSensibleOnes) {
  struct Case {
    std::string keys;
    int navigatorWidth;
    int theme;
  };
  for (const Case& c : {Case{"NavigatorWidth=-5\r\nVisualTheme=999\r\n", 200, 25},
                        Case{"NavigatorWidth=99999\r\nVisualTheme=27\r\n", 1200, 27},
                        Case{"NavigatorWidth=300\r\nVisualTheme=31\r\n", 300, 25}}) {
    SCOPED_TRACE(c.keys);
    // At 1200 bytes the file is over the limit under which the saved layout is dropped. It is
    // written anew for each case because the exit before may have changed it.
    WriteSettings(PersonalFolder() + "VantrelZelt.INI", c.keys, 1200);
    RecordingShellSeams seams;
    CVntApp app(out_);
    AppShell shell(app, seams);
    ASSERT_TRUE(shell.Start({}));
    // The recording keeps the setup handed to CreateMainFrame, so these are the values the window
    // would really have received.
    EXPECT_EQ(seams.frame.navigatorWidth, c.navigatorWidth);
    EXPECT_EQ(seams.frame.theme, c.theme);
    EXPECT_EQ(seams.frame.title, "Vantrel Zelt");
    shell.Exit();
  }
  // Within the frame's width, the navigator takes at most half of it.
  EXPECT_EQ(NavigatorWidthToShow(700, 1000), 500);
  // A width too small but above zero is raised to 50, whereas 0 counts as not stored and gives the
  // default 200.
  EXPECT_EQ(NavigatorWidthToShow(10, 1000), 50);
  EXPECT_EQ(NavigatorWidthToShow(0, 1000), 200);
}

// The main window opens at the size it was left at, held within 640 x 480 and the display.
TEST(FrameSizeRuleTest, TheWindowOpensAtItsStoredSizeWithinTheSmallestSizeAndTheDisplay) {
  struct Case {
    const char* what;
    int width, height, displayWidth, displayHeight;
    std::pair<int, int> shown;
  };
  // One missing side discards both, so 1400 x 0 opens at 1200 x 800 and not at 1400 x 800.
  // Otherwise each side is limited by itself. A display of 0 x 0 sets no upper limit, so 2400 x
  // 1600 stays.
  const Case cases[] = {
      {"never stored", 0, 0, 1600, 1000, {1200, 800}},
      {"one side never stored", 1400, 0, 1600, 1000, {1200, 800}},
      {"as left", 1500, 950, 1600, 1000, {1500, 950}},
      {"larger than the display", 2400, 1600, 1600, 1000, {1600, 1000}},
      {"smaller than the smallest", 300, 200, 1600, 1000, {640, 480}},
      {"display unknown", 2400, 1600, 0, 0, {2400, 1600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FrameSizeToShow(c.width, c.height, c.displayWidth, c.displayHeight), c.shown);
  }
}

// The switch only has to begin with /B, in either case, so /BOOKMARK=a suppresses the splash
// though the start goes on as usual. /OUTPUT does not count.
TEST_F(AppShellTest, AStartWithSlashBOnTheLineShowsNoSplash) {
  const std::vector<std::string> calls = StartCalls({"Demand.VTZip", "/BOOKMARK=a"});
  ASSERT_TRUE(started_);
  // This matches the whole recorded line, so a change to the splash's name or time has to be made
  // here too.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "splash Vantrel Zelt 2000 ms"), 0);
  EXPECT_FALSE(LooksLikeBatchStart({"Demand.VTZip", "/OUTPUT"}));
  EXPECT_TRUE(LooksLikeBatchStart({"Demand", "/b"}));
  shell_.Exit();
}

TEST_F(AppShellTest, TheThemeCommandsChooseAThemeOfTheGroupAndKeepItInTheSettings) {
  ASSERT_TRUE(shell_.Start({}));
  CommandRegistry registry;
  shell_.RegisterCommands(registry);
  // Updates are compared as a whole, so both expected values carry the radio mark and differ only
  // in the check.
  CommandUpdate chosen = EnabledIf(true);
  chosen.checked = true;
  chosen.radio = true;
  CommandUpdate other = EnabledIf(true);
  other.radio = true;
  // Command ids run parallel to theme ids at a distance of 2861: 2886 is theme 25, the default of
  // a first start, and 2888 is theme 27.
  EXPECT_EQ(registry.Update(2886), chosen);
  EXPECT_EQ(registry.Update(2888), other);
  ASSERT_TRUE(registry.Route({2888}));
  EXPECT_EQ(shell_.Theme(), 27);
  EXPECT_EQ(app_.RunSession().Settings().Options.VisualTheme, 27);
  EXPECT_EQ(seams_.calls.back(), "apply theme 27");
  EXPECT_EQ(registry.Update(2888), chosen);
  EXPECT_EQ(registry.Update(2886), other);
  // Outside the group nothing is registered: disabled.
  EXPECT_FALSE(registry.Update(2890).enabled);
  // The last id of the group still gives a theme, 2889 - 2861 = 28. The id just before the group
  // gives 0, which stands for no theme.
  EXPECT_EQ(ThemeOfCommand(2889), 28);
  EXPECT_EQ(ThemeOfCommand(2885), 0);
  shell_.Exit();
}

TEST(ItemDataErrorMessages, KnownCodesNameTheItemAndOthersGiveTheGeneralText) {
  EXPECT_EQ(ItemDataErrorMessage(53, "North/P1"),
            "North/P1: the calendar values are missing or incomplete; the series is ignored.");
  EXPECT_EQ(ItemDataErrorMessage(31, "North/P1"),
            "Data error 31. See the Vantrel documentation for the meaning of this error number.");
  // Codes with a text of their own and the message ids they lead to. Code 31 is not among them,
  // hence the general text above.
  const std::vector<std::pair<int, int>> pairs = {{27, 2459}, {28, 2460}, {29, 2457}, {30, 2458}, {49, 2476},
                                                  {53, 2461}, {54, 2462}, {64, 2496}, {67, 2409}};
  for (const auto& [code, id] : pairs) EXPECT_EQ(ItemDataErrorMessageId(code), id) << code;
  EXPECT_EQ(ItemDataErrorMessageId(0), 0);
}

// The version appears only with the debug keys, and an empty label adds no trailing blank.
TEST(MainFrameTitles, DebugKeysAddTheVersionAndAModuleItsLabel) {
  EXPECT_EQ(GetMainFrameTitle(false, "8.3.1.0", ""), "Vantrel Zelt");
  EXPECT_EQ(GetMainFrameTitle(true, "8.3.1.0", ""), "Vantrel Zelt v8.3.1.0 DEBUG");
  EXPECT_EQ(GetMainFrameTitle(false, "8.3.1.0", "Edition R"), "Vantrel Zelt Edition R");
}

} // namespace
} // namespace vantrel
