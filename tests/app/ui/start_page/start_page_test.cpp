/*
 * Drives the start page from the building of its list to the commands that its entries and buttons
 * trigger. OnInitDialog fills the list with the recent files, a separator and the projects found
 * in a temporary folder; searching, choosing and the context menu work on that list, so it has to
 * run before them. What the page asks of the program lands in a fake host as text, in call order,
 * and questions are answered from a queue filled beforehand. File times are set explicitly, so the
 * newest-first order does not depend on how fast a test runs.
 */
#include "app/ui/start_page/start_page.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;
using platform::OleDate;
using platform::PromptAnswer;

// The recorded calls share one vector, which is what lets a test see that "close" comes before
// "post 57601". The recent-file list is the real class, held to four entries.
class FakeStartHost : public StartPageHost {
 public:
  RecentFileList& RecentFiles() override { return recent; }
  platform::UserPrompt& Prompt() override { return prompt; }
  void CloseStartPage() override { calls.push_back("close"); }
  void SendCommand(int command) override { calls.push_back("send " + std::to_string(command)); }
  void PostCommand(int command) override { calls.push_back("post " + std::to_string(command)); }
  void OpenProjectFile(const std::string& path) override { calls.push_back("open " + path); }
  void OpenFolder(const std::string& folder) override { calls.push_back("folder " + folder); }
  void OpenGettingStarted() override { calls.push_back("getting started"); }

  RecentFileList recent{"VantrelZelt", 4};
  platform::RecordingUserPrompt prompt;
  std::vector<std::string> calls;
};

class StartPageTest : public ::testing::Test {
 protected:
  StartPageTest() { fs::create_directories(folder_); }

  // A zipped project written `age` seconds before a fixed time, so the order is known.
  std::string Project(const std::string& relative, long age) {
    const fs::path path = folder_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "zip";
    // The temporary stream is closed at the end of its statement, so no late write can disturb the
    // times set here. A larger age means an older file: 300 sorts behind 100.
    SetTimes(path.string(), 1700000000 - age, 1700000000 - age);
    return path.string();
  }
  static void SetTimes(const std::string& path, long access, long write) {
    const timespec times[2] = {{access, 0}, {write, 0}};
    // ASSERT_EQ compiles only in a function returning void, so Project(), which returns a path,
    // could not hold it. A failure leaves this helper, not the test that called it.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  static std::vector<std::string> Names(const CRecentFileListBox& list) {
    std::vector<std::string> names;
    for (const StartListEntry& entry : list.Entries())
      names.push_back(entry.separator ? "-" : entry.fileName);
    return names;
  }

  // The order of these members matters: the registry variable and folder_ both take their path
  // from dir_, and the constructor body then needs folder_.
  platform::TempDir dir_;
  platform::ScopedEnv registryDir_{"VANTREL_REGISTRY_DIR", dir_.path().string()};
  fs::path folder_ = dir_.path() / "Projects";
  FakeStartHost host_;
};

TEST_F(StartPageTest, TheGreetingFollowsTheTimeOfDay) {
  // The id changes at 12:00 and 17:00 sharp. Hours outside the day, such as -1 and 25, get the id
  // of 0:00.
  const struct {
    int hour, minute, id;
  } cases[] = {{0, 0, 34479},  {11, 59, 34479}, {12, 0, 34480},  {16, 59, 34480},
               {17, 0, 34481}, {23, 59, 34481}, {-1, -1, 34479}, {25, 0, 34479}};
  for (const auto& c : cases)
    EXPECT_EQ(GreetingStringId(c.hour, c.minute), c.id) << c.hour << ":" << c.minute;
}

TEST_F(StartPageTest, AboutRunsAndTheStartPageStaysWhileOtherCommandsCloseItFirst) {
  CStartPage page(host_, folder_.string(), 10);
  page.OnCommandChosen(ID_APP_ABOUT);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"send 57664"}));
  host_.calls.clear();
  page.OnCommandChosen(57601);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"close", "post 57601"}));
  host_.calls.clear();
  page.OnCommandChosen(0);
  page.OnNewProject();
  page.OnTutorials();
  page.OnProgramReference();
  page.OnGettingStarted();
  // There is one close, ahead of post 57600. The tutorials, the reference and the getting-started
  // page add none of their own, and command 0 posts nothing.
  EXPECT_EQ(host_.calls,
            (std::vector<std::string>{"close", "post 57600", "post 3294", "post 3296", "getting started"}));
}

TEST_F(StartPageTest, RecentFilesComeFirstThenTheProjectFolderNewestFirst) {
  const std::string old = Project("Old.VTZip", 300);
  Project("sub/Mid.vtzip", 200);
  const std::string fresh = Project("New.VTZIP", 100);
  // This file and the next are the newest, so they would head the folder part if the extension
  // were not checked. Its case does not matter: .vtzip and .VTZIP are both listed.
  Project("notes.txt", 10);
  Project("Other.VTProj", 10);
  host_.recent.AddToRecentFileList(old, OleDate(2024, 1, 1), "anna");
  host_.recent.AddToRecentFileList("/gone/Deleted.VTZip", OleDate(2024, 1, 2), "anna");
  CStartPage page(host_, folder_.string(), 10);
  page.OnInitDialog();
  // Deleted.VTZip leads because it was added last; a recent file is listed even when it is gone
  // from the disk. Old.VTZip lies in the folder too but is shown once, as a recent file, and
  // Mid.vtzip is found in a subfolder.
  EXPECT_EQ(Names(page.List()),
            (std::vector<std::string>{"Deleted.VTZip", "Old.VTZip", "-", "New.VTZIP", "Mid.vtzip"}));
  // This reference, like tip below, points into the page's own entries, so it is good only until
  // the list is built again.
  const StartListEntry& recent = page.List().Entries()[0];
  EXPECT_EQ(recent.command, ID_FILE_MRU_FILE1);
  EXPECT_EQ(recent.folder, "/gone/");
  EXPECT_EQ(recent.description, ""); // a file that no longer exists has none
  // A file from the project folder has no recent-file command; it is opened by its path.
  EXPECT_EQ(page.List().Entries()[3].command, 0);
  EXPECT_EQ(page.List().Entries()[3].path, fresh);
  const std::string& tip = page.List().Entries()[1].description;
  EXPECT_EQ(tip.rfind("Available off-line\n", 0), 0u) << tip;
  EXPECT_NE(tip.find("Last Update: "), std::string::npos) << tip;
  // The three bytes are the "zip" that Project() writes.
  EXPECT_NE(tip.find("Size 3.00 Bytes"), std::string::npos) << tip;
  EXPECT_NE(tip.find("Last accessed by anna"), std::string::npos) << tip;
  EXPECT_NE(tip.find("Last accessed on "), std::string::npos) << tip;
  // Choosing an entry opens it; the separator opens nothing.
  page.ChooseEntry(2);
  page.ChooseEntry(3);
  page.ChooseEntry(1);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"open " + fresh, "open " + old}));
}

TEST_F(StartPageTest, MaxStartProjectsBoundsTheProjectFolderFiles) {
  // The age grows with i, so P0 is the newest file and P5 the oldest.
  for (int i = 0; i < 6; ++i) Project("P" + std::to_string(i) + ".VTZip", 100L * (i + 1));
  // A positive maximum lists two files more than its value: 1 gives three and 2 gives four. Zero
  // drops the separator along with the files.
  const struct {
    int max;
    std::vector<std::string> names;
  } cases[] = {
      {0, {}},
      {1, {"-", "P0.VTZip", "P1.VTZip", "P2.VTZip"}},
      {2, {"-", "P0.VTZip", "P1.VTZip", "P2.VTZip", "P3.VTZip"}},
  };
  for (const auto& c : cases) {
    CStartPage page(host_, folder_.string(), c.max);
    page.OnInitDialog();
    EXPECT_EQ(Names(page.List()), c.names) << c.max;
  }
}

TEST_F(StartPageTest, FilesWithATimeBefore1970AreNeverListed) {
  Project("Fine.VTZip", 10);
  const std::string early = Project("Early.VTZip", 20);
  // Here only the access time is too early, by a day; for Written.VTZip only the write time is, by
  // one second. Either one is enough to leave the file out.
  SetTimes(early, -86400, 1700000000);
  const std::string written = Project("Written.VTZip", 30);
  SetTimes(written, 1700000000, -1);
  EXPECT_TRUE(ClampFileTimeTo1970(-1));
  // Zero is the first second of 1970 and still counts as a valid time.
  EXPECT_FALSE(ClampFileTimeTo1970(0));
  const std::vector<ProjectFolderFile> files = ListProjectFolderFiles(folder_.string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(fs::path(files[0].path).filename(), "Fine.VTZip");
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(ListProjectFolderFiles((folder_ / "missing").string()).empty());
}

TEST_F(StartPageTest, TheSearchFiltersTheProjectFolderFromThreeCharactersWithOrWithoutAsterisks) {
  Project("Abcde.VTZip", 100);
  Project("xABCy/Plan.VTZip", 200);
  Project("Other.VTZip", 300);
  host_.recent.AddToRecentFileList("/recent/abc.VTZip", OleDate(2024, 1, 1), "anna");
  CStartPage page(host_, folder_.string(), 10);
  page.OnInitDialog();
  const std::vector<std::string> all = Names(page.List());
  // One recent file, the separator and three projects.
  EXPECT_EQ(all.size(), 5u);
  page.OnSearchChange("ab");
  EXPECT_EQ(Names(page.List()), all);
  EXPECT_EQ(page.List().Filter(), "");
  // Plan.VTZip is found through its folder xABCy, so the search looks beyond the file name. While
  // a filter is active the separator is gone too.
  const std::vector<std::string> found{"Abcde.VTZip", "Plan.VTZip"};
  for (const char* filter : {"abc", "*abc", "abc*", "*abc*", "ABC"}) {
    page.OnSearchChange(filter);
    EXPECT_EQ(Names(page.List()), found) << filter; // recent files are not searched
  }
  // The pattern is in upper case with one asterisk at each end, whether or not the planner typed
  // any.
  EXPECT_EQ(MakeSearchPattern("abc"), "*ABC*");
  EXPECT_EQ(MakeSearchPattern("*abc*"), "*ABC*");
  EXPECT_EQ(MakeSearchPattern("ab"), "");
  // Hostile filters: no crash, the same rule.
  for (const std::string& filter : {std::string("*"), std::string("***"), std::string("["),
                                    std::string(5000, 'x'), std::string(5000, '*')}) {
    page.OnSearchChange(filter);
    const std::size_t count = page.List().Entries().size();
    // Asterisks count towards the three characters. "*" and "[" are too short and leave all 5
    // entries, "***" matches the 3 projects, and 5000 times x matches none.
    EXPECT_EQ(count, filter.size() < 3 ? 5u : (filter[0] == '*' ? 3u : 0u)) << filter.substr(0, 8);
  }
}

TEST_F(StartPageTest, TheSearchFiltersTheDescriptionsOfItsListingWithoutDescribingTheFilesAgain) {
  const std::string path = Project("Growing.VTZip", 100);
  CStartPage page(host_, folder_.string(), 10);
  page.OnInitDialog();
  ASSERT_EQ(Names(page.List()), (std::vector<std::string>{"-", "Growing.VTZip"}));
  // Kept as a copy, because the entries change with each search below.
  const std::string listed = page.List().Entries()[1].description;
  // The file grows while the planner types: the listing keeps the description it made.
  std::ofstream(path, std::ios::app) << std::string(2000, 'z');
  // The empty filter in the middle brings back the full listing, where the file sits behind the
  // separator; back() finds it there as well as in a filtered list of one.
  for (const char* filter : {"gro", "grow", "growi", "", "grow"}) {
    page.OnSearchChange(filter);
    ASSERT_EQ(page.List().Entries().back().fileName, "Growing.VTZip") << filter;
    EXPECT_EQ(page.List().Entries().back().description, listed) << filter;
  }
  // The page opened again lists and describes the file as it is now.
  CStartPage again(host_, folder_.string(), 10);
  again.OnInitDialog();
  ASSERT_EQ(again.List().Entries().size(), 2u);
  // The file went from 3 bytes to 2003, so a description made now cannot equal the first one.
  EXPECT_NE(again.List().Entries()[1].description, listed);
}

TEST_F(StartPageTest, WhatIsNoReadableFileIsShownWithItsStatusUnknown) {
  // The folder carries the extension of a project, so only its kind gives it away.
  const fs::path folder = dir_.path() / "Folder.VTZip";
  fs::create_directories(folder);
  const std::string locked = Project("Locked.VTZip", 10);
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  // /dev/zero can be read but never ends, so being readable is not enough: a description that read
  // it to the end would not return.
  for (const std::string& path : {folder.string(), std::string("/dev/zero"), locked}) {
    if (path == locked && ::access(locked.c_str(), R_OK) == 0) continue; // root reads it all the same
    EXPECT_EQ(DescribeStartFile(path, nullptr), "Status unknown\n") << path;
  }
  // A missing file has an empty description, which keeps it apart from one that exists but cannot
  // be read.
  EXPECT_EQ(DescribeStartFile((dir_.path() / "none.VTZip").string(), nullptr), "");
  chmod(locked.c_str(), 0600);
}

TEST_F(StartPageTest, TheContextMenuActsOnItsEntryAndAFileThatCannotBeDeletedStays) {
  const std::string kept = Project("Keep.VTZip", 100);
  const std::string gone = Project("Gone.VTZip", 200);
  host_.recent.AddToRecentFileList(gone, OleDate(2024, 1, 1), "anna");
  CStartPage page(host_, folder_.string(), 10);
  page.OnInitDialog();
  ASSERT_EQ(Names(page.List()), (std::vector<std::string>{"Gone.VTZip", "-", "Keep.VTZip"}));
  EXPECT_FALSE(page.OnContextMenu(1).has_value()); // the separator
  EXPECT_FALSE(page.OnContextMenu(7).has_value());
  // OnContextMenu remembers its entry and OnMenuCommand acts on it, so the commands up to the
  // second delete all concern Keep.VTZip.
  std::optional<MenuModel> menu = page.OnContextMenu(2);
  ASSERT_TRUE(menu.has_value());
  ASSERT_EQ(menu->Entries().size(), 6u);
  EXPECT_EQ(menu->Entries()[0].text, "Open");
  EXPECT_EQ(menu->Entries()[3].command, kCmdRemoveFromStartList);
  EXPECT_FALSE(menu->Entries()[3].enabled); // not a recent file
  page.OnMenuCommand(kCmdOpenStartFileLocation);
  page.OnMenuCommand(kCmdOpenStartEntry);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"folder " + folder_.string() + "/", "open " + kept}));

  // No keeps the file; Yes on what cannot be deleted (here a folder that took the file's
  // place, which the page never deletes, even for root) keeps the entry and says why.
  host_.prompt.QueueAnswer(PromptAnswer::No);
  page.OnMenuCommand(kCmdDeleteStartFile);
  EXPECT_TRUE(fs::exists(kept));
  fs::remove(kept);
  fs::create_directory(kept);
  host_.prompt.QueueAnswer(PromptAnswer::Yes);
  page.OnMenuCommand(kCmdDeleteStartFile);
  EXPECT_TRUE(fs::is_directory(kept));
  EXPECT_EQ(Names(page.List()), (std::vector<std::string>{"Gone.VTZip", "-", "Keep.VTZip"}));
  // The question answered No, the question answered Yes, then the report of the failure at index
  // 2.
  ASSERT_EQ(host_.prompt.Messages().size(), 3u);
  EXPECT_EQ(host_.prompt.Messages()[0].text, "Do you want to delete Keep.VTZip?");
  EXPECT_EQ(host_.prompt.Messages()[2].text, "The file " + kept + " could not be deleted: it is not a file");

  // A recent file: deleted, it leaves the list and the recent files.
  ASSERT_TRUE(page.OnContextMenu(0)->Entries()[3].enabled);
  // Opening the menu on entry 0 also moves the remembered entry to Gone.VTZip, which the delete
  // below then acts on.
  host_.prompt.QueueAnswer(PromptAnswer::Yes);
  page.OnMenuCommand(kCmdDeleteStartFile);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_FALSE(host_.recent.IsInRecentFileList(gone));
  // The separator stays even with no entry on either side of it.
  EXPECT_EQ(Names(page.List()), (std::vector<std::string>{"-"})); // the folder is no project file
  // The entry remembered is no longer a file of the list: nothing happens.
  host_.calls.clear();
  page.OnMenuCommand(kCmdOpenStartEntry);
  page.OnMenuCommand(kCmdOpenStartFileLocation);
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(StartPageTest, RemoveFromListForgetsTheRecentFileOnly) {
  const std::string path = Project("Recent.VTZip", 100);
  host_.recent.AddToRecentFileList(path, OleDate(2024, 1, 1), "anna");
  CStartPage page(host_, folder_.string(), 10);
  page.OnInitDialog();
  // The file is both recent and in the project folder, yet it is listed once, before the
  // separator.
  ASSERT_EQ(Names(page.List()), (std::vector<std::string>{"Recent.VTZip", "-"}));
  ASSERT_TRUE(page.OnContextMenu(0).has_value());
  // The list is built again after the removal. No longer held back as a recent file, the project
  // then shows up behind the separator.
  page.OnMenuCommand(kCmdRemoveFromStartList);
  EXPECT_FALSE(host_.recent.IsInRecentFileList(path));
  EXPECT_TRUE(fs::exists(path));
  // The file is still in the project folder, now listed there.
  EXPECT_EQ(Names(page.List()), (std::vector<std::string>{"-", "Recent.VTZip"}));
}

} // namespace
} // namespace vantrel::ui
