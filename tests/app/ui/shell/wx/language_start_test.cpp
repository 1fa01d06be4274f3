// The language module at the desktop program's start: a configured language without its
// module warns and runs in English, the locale's choice shows no box, and a program without
// any module ends after the error box. The built program runs each start with a step file;
// the warning box itself is shown by the loader in the running program and photographed.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/commands/vnt_app.h"
#include "app/core/locale/language_loader.h"
#include "app/core/settings/app_folders.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/shell/wx/wx_user_prompt.h"
#include "app/ui/testing/wx/box_answers.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/folders/known_folders.h"
#include "platform/ini/private_profile.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/commands/batch_job_fixture.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;

// The folder matters as much as the file: the first test builds the module path it expects in the
// warning from parent_path().
const fs::path kProgram = VANTREL_ZELT_PATH;

// Each test starts the built program as a process of its own with Start() and then judges it by
// its exit status and by the log it left in folder_; only the last test loads the language inside
// the test process.
class LanguageStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    folder_ = desktop_test::Scratch() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Each run starts from an empty folder: a repeated case meets nothing its last run left.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The started program finds the same settings file by itself, as the command in Start() names
    // none, so what a test writes here before Start() decides the language of that start.
    settings_ = ChooseSettingsFilePath(GetProductFolderPath(ShellFolder::PersonalDocuments),
                                       GetProductFolderPath(ShellFolder::CommonDocuments));
    fs::create_directories(fs::path(settings_).parent_path());
  }
  // The settings file lies outside the folder that SetUp empties, so a DEU left in it would reach
  // the next start. googletest runs TearDown after a skipped SetUp too; settings_ is still empty
  // then and nothing is written.
  void TearDown() override {
    if (!settings_.empty()) platform::WritePrivateProfileString("Vsn", "Language", "", settings_);
  }
  // Starts `program` without a project, with the step file, under LANG=C.UTF-8.
  int Start(const fs::path& program, const std::string& steps) {
    std::ofstream(folder_ / "steps.txt") << steps;
    // LC_ALL and LC_MESSAGES would override LANG, and LOCPATH would pass on the test process's own
    // locale folder, so all three are removed. Leak detection is off because a leak report would
    // change the exit status. A start that hangs is ended after 120 seconds with status 124
    // instead of blocking the tests.
    const std::string command =
        "env -u LC_ALL -u LC_MESSAGES -u LOCPATH LANG=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 "
        "VANTREL_UI_SCRIPT='" +
        (folder_ / "steps.txt").string() + "' VANTREL_UI_LOG='" + (folder_ / "ui.log").string() +
        "' VANTREL_UI_ARTIFACTS='" + (folder_ / "artifacts").string() + "' timeout 120 '" + program.string() +
        "'";
    run_ = RunCommand(command, std::nullopt);
    return run_.exitStatus;
  }
  std::string Log() const { return ReadFile(folder_ / "ui.log"); }

  fs::path folder_;
  std::string settings_;
  ProgramRun run_;
};

// The log numbers the steps from 1, so "ok 1" is the main window found and "ok 3" the quit; adding
// or moving a step changes the numbers the tests look for.
constexpr const char* kMainWindowSteps =
    "expect-window \"^Vantrel Zelt$\"\nscreenshot main.png \"^Vantrel Zelt$\"\nquit discard\n";

TEST_F(LanguageStartTest, AConfiguredLanguageWithoutItsModuleWarnsWithItsPathAndTheProgramRunsInEnglish) {
  ASSERT_TRUE(platform::WritePrivateProfileString("Vsn", "Language", "DEU", settings_));
  EXPECT_EQ(Start(kProgram, kMainWindowSteps), 0) << Log() << run_.errors;
  // One string covers the box and the start of the next line, so it also checks the order: the
  // warning is answered before the first step succeeds, with nothing logged between them.
  EXPECT_NE(Log().find("box: Warning - Unable to load local language DLL (" +
                       (kProgram.parent_path() / "libVantrelDEU.so").string() +
                       ") English language DLL will be substituted. (default)\nok 1: "),
            std::string::npos)
      << Log();
  EXPECT_NE(Log().find("ok 3: quit discard"), std::string::npos) << Log();
  EXPECT_TRUE(fs::exists(folder_ / "artifacts" / "main.png"));
  const fs::path kept = desktop_test::ArtifactFile("LanguageStartTest.MainWindowAfterTheWarning");
  fs::create_directories(kept.parent_path());
  // The scratch folder goes at the end of the test program, so the picture is copied to the
  // artifacts, replacing that of an earlier run.
  fs::copy_file(folder_ / "artifacts" / "main.png", kept, fs::copy_options::overwrite_existing);
}

TEST_F(LanguageStartTest, WithoutALanguageSettingTheLocaleDecidesAndNoBoxIsShown) {
  EXPECT_EQ(Start(kProgram, kMainWindowSteps), 0) << Log() << run_.errors;
  EXPECT_EQ(Log().find("box:"), std::string::npos) << Log();
}

TEST_F(LanguageStartTest, AProgramWithoutAnyModuleShowsTheErrorBoxAndEnds) {
  const fs::path alone = folder_ / "alone";
  fs::create_directories(alone);
  // Only the executable is copied, so its new folder holds neither the configured nor the English
  // module.
  fs::copy_file(kProgram, alone / "VantrelZelt");
  fs::permissions(alone / "VantrelZelt", fs::perms::owner_all, fs::perm_options::add);
  EXPECT_NE(Start(alone / "VantrelZelt", kMainWindowSteps), 0) << Log();
  EXPECT_NE(Log().find("box: Error - Cannot load local language or English DLL.  Cannot start application."),
            std::string::npos)
      << Log();
  // The first step waits for the main window, so its missing success shows that the program ended
  // before that window was found.
  EXPECT_EQ(Log().find("ok 1:"), std::string::npos) << Log();
}

// Photographs each box once it is up, then answers it with OK.
class BoxPhotographer : public wxModalDialogHook {
 public:
  explicit BoxPhotographer(fs::path file) : file_(std::move(file)) { Register(); }
  ~BoxPhotographer() override { Unregister(); }
  // Called before the box is shown. Returning wxID_NONE lets it open as usual; another value would
  // become the result of ShowModal without a box on screen.
  int Enter(wxDialog* dialog) override {
    // The generic box passes here twice (its own modal loop and its base's).
    if (std::find(seen_.begin(), seen_.end(), dialog) != seen_.end()) return wxID_NONE;
    seen_.push_back(dialog);
    texts.push_back(DialogText(*dialog));
    // The picture has to wait for the box's own modal loop, which starts only after Enter returns,
    // so a timer owned by the dialog takes it half a second later. EndModal comes after the
    // screenshot, since it closes the box and lets the blocked caller go on.
    auto* timer = new wxTimer(dialog);
    dialog->Bind(wxEVT_TIMER, [this, dialog, timer](wxTimerEvent&) {
      timer->Stop();
      dialog->Update();
      shot = UiDriver(desktop_test::Frame()).Screenshot(*dialog, file_);
      dialog->EndModal(wxID_OK);
    });
    dialog->Bind(wxEVT_DESTROY, [timer](wxWindowDestroyEvent& event) {
      delete timer;
      event.Skip();
    });
    timer->StartOnce(500);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

  std::vector<std::string> texts;
  // Starts as a failure, so a run in which no box appears fails the check of shot.ok with this
  // reason.
  DriveResult shot = DriveResult::Failed("no box was shown");

 private:
  fs::path file_;
  std::vector<wxDialog*> seen_;
};

TEST_F(LanguageStartTest, TheWarningBoxIsShownOverTheRunningProgramAndItsTextsStayEnglish) {
  const fs::path ini = folder_ / "VantrelZelt.INI";
  // An INI file in the test's own folder is handed to the loader directly, so the settings file of
  // the other tests stays untouched.
  ASSERT_TRUE(platform::WritePrivateProfileString("Vsn", "Language", "DEU", ini));
  // Must exist before the load: the warning is modal, and the loader returns only once this hook
  // has ended the box.
  BoxPhotographer photographer(desktop_test::ArtifactFile("LanguageStartTest.WarningBox"));
  WxUserPrompt prompt([] { return &desktop_test::Frame(); });
  CLocaleInfo locale;
  const auto module = LoadLanguageResourceDll(locale, kLanguageModuleBaseName, ini.string(),
                                              platform::ProgramFolder(), prompt);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->Path().filename(), "libVantrelEnU.so");
  // Exactly one text means one warning, as the second pass of the same dialog through Enter is not
  // recorded.
  ASSERT_EQ(photographer.texts.size(), 1u) << ::testing::PrintToString(photographer.texts);
  EXPECT_NE(photographer.texts[0].find("libVantrelDEU.so"), std::string::npos) << photographer.texts[0];
  EXPECT_TRUE(photographer.shot.ok) << photographer.shot.reason;
  EXPECT_EQ(locale.nUiLanguage, 9);
  EXPECT_EQ(desktop_test::Frame().GetTitle().utf8_string(), "Vantrel Zelt");
  // Read after the load, so the text comes from the substituted English module although the INI
  // file asks for DEU.
  EXPECT_EQ(platform::GetResourceString(platform::kIdsCannotOpenForLoading),
            "The file %s cannot be opened for loading.");
}

} // namespace
} // namespace vantrel::ui
