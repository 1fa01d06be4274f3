// The start page of the File tab on the real main window: a saved project listed and opened
// again from it, File New with the save question, and a second program refused a project
// this one holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "app/document/document/script_doc.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/start_page/wx/backstage_page.h"
#include "app/ui/start_page/wx/start_project_list.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui::desktop_test {
namespace {

namespace fs = std::filesystem;

class StartPageFrameTest : public OpenProjectTest {
 protected:
  // Opened in the test itself.
  StartPageFrameTest() : OpenProjectTest(SetUpOpens::kNothing) {}

  void Screenshot(const std::string& name) {
    const DriveResult shot = driver_->Screenshot(Frame(), ArtifactFile(name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }
  // Every shown control of the start page lies inside the main window.
  static void ExpectPageInsideFrame() {
    const wxRect frame = Frame().GetScreenRect();
    const std::function<void(const wxWindow&)> check = [&](const wxWindow& window) {
      for (const wxWindow* child : window.GetChildren()) {
        if (!child->IsShown()) continue;
        EXPECT_TRUE(frame.Contains(child->GetScreenRect())) << child->GetName().utf8_string();
        check(*child);
      }
    };
    check(Frame().Backstage());
  }
  // The page shows the window's thumbnail (2937): the picture the frame painted of itself
  // before the page covered it, with the frame's proportions, holding more than one colour
  // (the ribbon, the views) and the page's background with the shadow around it.
  void ExpectThumbnailOfTheWindow() {
    wxWindow* holder = driver_->FindControl("2937", &Frame().Backstage());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->IsShownOnScreen());
    const wxBitmap thumbnail = Frame().Backstage().Thumbnail();
    ASSERT_TRUE(thumbnail.IsOk());
    const wxSize frame = Frame().GetSize();
    const double frameRatio = static_cast<double>(frame.GetWidth()) / frame.GetHeight();
    EXPECT_NEAR(static_cast<double>(thumbnail.GetWidth()) / thumbnail.GetHeight(), frameRatio, 0.02);
    EXPECT_LE(thumbnail.GetWidth(), holder->GetSize().GetWidth());
    const wxImage image = thumbnail.ConvertToImage();
    std::set<unsigned long> colours;
    for (int y = 5; y < image.GetHeight() - 5; y += 3)
      for (int x = 5; x < image.GetWidth() - 5; x += 3)
        colours.insert((image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y));
    EXPECT_GT(colours.size(), 20u) << "a picture of the window, not a blank area";
    // The shadow's inner band is darker than the background in the corner outside it.
    const int right = image.GetWidth() - 5;
    EXPECT_LT(image.GetRed(right, image.GetHeight() / 2), image.GetRed(image.GetWidth() - 1, 0));
  }
  // The built program started on the step file (and the project when given) under the same
  // display, folders and registry; its step log.
  static std::string RunSecondProgram(const std::string& name, const std::string& steps,
                                      const std::string& project) {
    const fs::path folder = Scratch() / name;
    fs::create_directories(folder);
    std::ofstream(folder / "run.steps") << steps;
    const std::string command =
        "cd '" + folder.string() + "' && ASAN_OPTIONS=detect_leaks=0 VANTREL_UI_SCRIPT='" +
        (folder / "run.steps").string() + "' VANTREL_UI_LOG='" + (folder / "run.log").string() +
        "' VANTREL_UI_ARTIFACTS='" + folder.string() + "' '" VANTREL_ZELT_PATH "' " +
        (project.empty() ? std::string() : "'" + project + "'") + " > '" + (folder / "run.out").string() +
        "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
    std::ifstream log(folder / "run.log");
    return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  }
  static nlohmann::json ReadDump(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
  }

  // The copy of the example project the test opens and finds again.
  static fs::path SavedProject(const std::string& name) {
    const fs::path saved = Scratch() / "StartPage" / (name + ".VTZip");
    fs::create_directories(saved.parent_path());
    fs::copy_file(ExampleProject(), saved, fs::copy_options::overwrite_existing);
    return saved;
  }
};

TEST_F(StartPageFrameTest, ASavedProjectIsListedOnTheStartPageAndOpensFromIt) {
  const fs::path saved = SavedProject("Saved");
  OpenProject(saved);
  if (!Ready()) return;
  ASSERT_FALSE(Frame().RecentFiles().Paths().empty());
  EXPECT_EQ(Frame().RecentFiles().Paths().front(), saved.string());
  const RecentFileInfo* access = Frame().RecentFiles().Info(saved.string());
  ASSERT_NE(access, nullptr);
  EXPECT_TRUE(access->dtLastAccessed.IsValid());
  Doc().SetModified(false);
  ASSERT_TRUE(Frame().CloseProject());

  ASSERT_TRUE(driver_->SelectRibbonCategory(0).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  ASSERT_TRUE(Frame().Ribbon().BackstageShown());
  const nlohmann::json dump = driver_->Dump();
  ASSERT_TRUE(dump.contains("startPage"));
  ASSERT_FALSE(dump["startPage"].empty());
  EXPECT_EQ(dump["startPage"][0]["text"], "Saved.VTZip\n" + saved.parent_path().string() + "/");
  EXPECT_EQ(dump["startPage"][0]["tooltip"].get<std::string>().rfind("Available off-line\n", 0), 0u);
  const std::string listed = Frame().Backstage().ProjectList().DumpText();
  EXPECT_EQ(listed.rfind("Saved.VTZip\t", 0), 0u) << listed;
  EXPECT_NE(dump.dump().find("\"2941\""), std::string::npos); // the list among the windows
  EXPECT_TRUE(Frame().Backstage().ProjectList().IsShownOnScreen());
  ExpectPageInsideFrame();
  Screenshot("StartPageFrameTest.SavedProjectListed");

  // A click on the entry opens it (the German start's conversion question answered).
  if (StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
  Frame().Backstage().Presenter()->ChooseEntry(0);
  ASSERT_TRUE(driver_->WaitIdle());
  driver_->Boxes().ClearQueue();
  ASSERT_NE(Frame().Document(), nullptr) << ::testing::PrintToString(driver_->BoxTexts());
  EXPECT_EQ(Doc().Location().PathName(), saved.string());
  EXPECT_FALSE(Frame().Ribbon().BackstageShown());
  EXPECT_TRUE(fs::exists(saved.parent_path() / "Saved.~TProj"));
  Screenshot("StartPageFrameTest.SavedProjectReopened");
  // With the project open the page shows its title, path and properties beside the list.
  ASSERT_TRUE(driver_->SelectRibbonCategory(0).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  wxWindow* title = driver_->FindControl("2931", &Frame().Backstage());
  wxWindow* facts = driver_->FindControl("2952", &Frame().Backstage());
  ASSERT_NE(title, nullptr);
  ASSERT_NE(facts, nullptr);
  EXPECT_TRUE(title->IsShownOnScreen());
  EXPECT_EQ(title->GetLabel().utf8_string(), "Saved");
  const std::string shownFacts = facts->GetLabel().utf8_string();
  EXPECT_EQ(shownFacts.rfind(saved.string() + "\nProperties\n\nSize\t", 0), 0u) << shownFacts;
  // The project database's export records give when it was created, last updated and by whom.
  for (const std::string label : {"\nOrigin\t", "\nCreated\t", "\nLast Update\t", "\nAuthor\t"}) {
    const std::size_t at = shownFacts.find(label);
    ASSERT_NE(at, std::string::npos) << label << " in " << shownFacts;
    const std::size_t value = at + label.size();
    EXPECT_GT(shownFacts.find('\n', value), value) << "a value for " << label << " in " << shownFacts;
  }
  ExpectThumbnailOfTheWindow();
  ExpectPageInsideFrame();
  Screenshot("StartPageFrameTest.StartPageWithTheOpenProject");
  ASSERT_TRUE(driver_->SelectRibbonCategory(1).ok);
  Doc().SetModified(false);
  ASSERT_TRUE(Frame().CloseProject());
  EXPECT_FALSE(fs::exists(saved.parent_path() / "Saved.~TProj")); // the lock goes with the project
}

TEST_F(StartPageFrameTest, FileNewAsksToSaveTheOpenProjectThenMakesANewOne) {
  OpenProject(ExampleProject());
  if (!Ready()) return;
  Doc().SetModified(true);
  driver_->Boxes().Queue(wxID_NO);
  ASSERT_TRUE(driver_->SelectRibbonCategory(0).ok);
  Frame().Backstage().Presenter()->OnNewProject();
  ASSERT_TRUE(driver_->WaitIdle());
  driver_->Boxes().ClearQueue();
  bool asked = false;
  for (const std::string& text : driver_->BoxTexts()) asked = asked || text == "Save changes to Demand?";
  EXPECT_TRUE(asked) << ::testing::PrintToString(driver_->BoxTexts());
  ASSERT_NE(Frame().Document(), nullptr);
  EXPECT_TRUE(Doc().Location().IsUntitled());
  EXPECT_TRUE(std::regex_match(Doc().Location().Title(), std::regex("Project[0-9][0-9]")))
      << Doc().Location().Title();
  EXPECT_FALSE(Frame().Ribbon().BackstageShown());
  EXPECT_FALSE(fs::exists(ExampleProject().parent_path() / "Demand.~TProj"));
  Screenshot("StartPageFrameTest.NewProject");
}

TEST_F(StartPageFrameTest, ASecondProgramIsRefusedTheProjectThisOneHolds) {
  OpenProject(ExampleProject());
  if (!Ready()) return;
  const std::string log =
      RunSecondProgram("SecondProgram", "dump second.json\nquit discard\n", ExampleProject().string());
  EXPECT_NE(log.find("cannot be opened because it is in use by"), std::string::npos) << log;
  EXPECT_NE(log.find("script done"), std::string::npos) << log;
  const nlohmann::json second = ReadDump(Scratch() / "SecondProgram" / "second.json");
  ASSERT_FALSE(second.is_discarded());
  EXPECT_TRUE(second["document"].is_null());
  // This program still holds the project, its lock untouched.
  ASSERT_NE(Frame().Document(), nullptr);
  EXPECT_TRUE(fs::exists(ExampleProject().parent_path() / "Demand.~TProj"));
}

TEST_F(StartPageFrameTest, TheRecentProjectsSurviveARestart) {
  const fs::path saved = SavedProject("Restarted");
  OpenProject(saved);
  if (!Ready()) return;
  // What the program writes at its exit.
  ASSERT_TRUE(Frame().RecentFiles().SaveList());
  ASSERT_TRUE(Frame().RecentFiles().SaveRecentFileInfo());
  const std::string log = RunSecondProgram("Restart", "dump restart.json\nquit discard\n", {});
  EXPECT_NE(log.find("script done"), std::string::npos) << log;
  const nlohmann::json restart = ReadDump(Scratch() / "Restart" / "restart.json");
  ASSERT_FALSE(restart.is_discarded());
  ASSERT_FALSE(restart["startPage"].empty()) << restart["startPage"].dump();
  EXPECT_EQ(restart["startPage"][0]["path"], saved.string());
  EXPECT_NE(restart["startPage"][0]["tooltip"].get<std::string>().find("Last accessed by "),
            std::string::npos);
  EXPECT_TRUE(restart["document"].is_null()); // the start page, no project
}

} // namespace
} // namespace vantrel::ui::desktop_test
