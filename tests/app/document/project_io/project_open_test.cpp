// Opening a project: the lock file, the checks before an open, and what a failed open
// leaves behind (no lock, the log line, the batch failure flag and the posted commands).
#include "app/document/project_io/project_open.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/document/document/seams/document_commands.h"
#include "app/document/document/state/project_lock_file.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/user_account.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/platform/process/ended_process.h"

namespace vantrel::testing {
namespace {

// Fixture for opening projects through OnOpenDocument and its pre-check CheckProjectFileCanOpen.
// Since WriteProject makes files that no loader takes, every OnOpenDocument call here returns
// false. The tests therefore look at the traces: the lock file beside the project, the prompt
// texts, the pending commands and the run's failure flag.
class ProjectOpenTest : public ReadDataTest {
 protected:
  // A project file that no load procedure accepts (not a definition file).
  std::string WriteProject(const std::string& name) {
    const std::string path = (projects_ / name).string();
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned. An existing file of the same name is overwritten.
    std::ofstream(path) << "not a project definition";
    return path;
  }
  // Compares the command id alone, and only among commands still pending in the dispatcher.
  bool Posted(int id) const {
    for (const CommandMessage& m : dispatcher_->Pending()) {
      if (m.id == id) return true;
    }
    return false;
  }
};

TEST_F(ProjectOpenTest, LockFileIsWrittenReadAndRemoved) {
  const std::string project = WriteProject("Sales.VTZip");
  ProjectLockFile lock(project);
  // The lock name swaps the project's extension, so Sales.VTZip and Sales.VTProj in one folder
  // share the lock Sales.~TProj.
  EXPECT_EQ(std::filesystem::path(lock.path), projects_ / "Sales.~TProj");
  ASSERT_TRUE(lock.Write());
  ProjectLockFile read(project);
  // Cleared so that the user name expected below can only have come from the file.
  read.Author.clear();
  ASSERT_TRUE(read.Read());
  EXPECT_EQ(read.Author, platform::GetCurrentUserName());
  EXPECT_FALSE(read.Version.empty());
  EXPECT_TRUE(read.Delete());
  EXPECT_FALSE(std::filesystem::exists(projects_ / "Sales.~TProj"));
  EXPECT_EQ(std::filesystem::path(MakeProjectLockPath("/P/Sales.VTZip")).filename(), "Sales.~TProj");
}

TEST_F(ProjectOpenTest, AReadableLockBlocksAndAnUnparsableOneDoesNot) {
  const std::string project = WriteProject("Plan.VTProj");
  auto doc = MakeRealDocument();
  // The escape ends at \x01 because g is no hex digit; text starting with a to f would be drawn
  // into it.
  std::ofstream(projects_ / "Plan.~TProj") << "\x01garbage<<";
  // The third argument makes a read-only file count as an error, the fourth keeps the check quiet.
  EXPECT_TRUE(CheckProjectFileCanOpen(*doc, project, false, false)) << "a stale lock that does not parse";

  ProjectLockFile lock(project);
  ASSERT_TRUE(lock.Write());
  lock.Author = "planner7"; // another user's lock
  // Removing returns false when nothing is there, so this also proves that Write made the file at
  // lock.path. The other user's lock is then written by hand at the same path.
  ASSERT_TRUE(std::filesystem::remove(lock.path));
  std::ofstream(lock.path) << "<?xml version=\"1.0\"?><Project Author=\"planner7\" Machine=\"elsewhere\"/>";
  EXPECT_FALSE(CheckProjectFileCanOpen(*doc, project, false, false));
  // A count of one also shows that the unparsable lock above raised no prompt.
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_NE(prompt_->Messages()[0].text.find("in use by planner7"), std::string::npos);
  EXPECT_FALSE(CheckProjectFileCanOpen(*doc, project, false, true));
  EXPECT_EQ(prompt_->Messages().size(), 1u) << "a quiet check shows nothing";
  // The current user's own lock of a process that ended (a crash) is taken over.
  ProjectLockFile own(project);
  // A process id can be given out again, so the lock records the start ticks as well. With both
  // taken from a reaped process, the lock's owner is known to be gone.
  const platform::EndedProcess ended = platform::StartAndReapProcess();
  own.ProcessId = ended.pid;
  own.ProcessStart = ended.startTicks;
  ASSERT_TRUE(own.Write());
  EXPECT_TRUE(CheckProjectFileCanOpen(*doc, project, false, true));
}

TEST_F(ProjectOpenTest, AProjectAnotherProcessHasOpenIsRefusedAndItsLockKept) {
  RunAsBatch(true);
  const std::string project = WriteProject("Sales.VTZip");
  // Another run of this user holds the project (here: another lock of this process).
  ProjectLock other;
  // The holder is this running process, so the lock is not stale and cannot be taken over,
  // although the user is the same.
  ASSERT_EQ(other.Acquire(project, {}), ProjectLock::Result::Acquired);
  auto doc = MakeRealDocument();
  EXPECT_FALSE(OnOpenDocument(*doc, project));
  const std::string refusal = "The project Sales cannot be opened because it is in use by " +
                              platform::GetCurrentUserName() + " (process " + std::to_string(getpid()) +
                              " on " + platform::GetShortHostName() + ").";
  ASSERT_EQ(doc->Messages().Size(), 1u) << "the batch message list names the holder";
  EXPECT_EQ(doc->Messages().Entries()[0].text, refusal);
  ASSERT_EQ(prompt_->Messages().size(), 1u) << "and so does the box (standard error in a batch run)";
  EXPECT_EQ(prompt_->Messages()[0].text, refusal);
  EXPECT_TRUE(other.Covers(project)) << "the holder's lock stays";
  const std::filesystem::path temp = dir_.path() / "Temp";
  // The existence test must come first, because is_empty throws for a path that does not exist.
  EXPECT_TRUE(!std::filesystem::exists(temp) || std::filesystem::is_empty(temp)) << "no work folder is left";
}

TEST_F(ProjectOpenTest, WindowTitleRule) {
  const std::string app = "VantrelZelt";
  EXPECT_TRUE(IsProjectTitleShown({"Sales - VantrelZelt"}, "Sales", app));
  // The whole project name must match: a title that merely begins with Sales belongs to another
  // project.
  EXPECT_FALSE(IsProjectTitleShown({"Sales Plan - VantrelZelt"}, "Sales", app));
  EXPECT_FALSE(IsProjectTitleShown({"sales - VantrelZelt"}, "Sales", app)) << "names compare exactly";
  // In "Sales - VantrelZelt" the program name starts at index 8, in the bare title at index 0, so
  // an empty project name does not match a window without a project.
  EXPECT_FALSE(IsProjectTitleShown({"VantrelZelt"}, "", app)) << "the title must start after position 3";
  EXPECT_FALSE(IsProjectTitleShown({"Sales - Editor"}, "Sales", app));

  const std::string project = WriteProject("Sales.VTProj");
  auto doc = MakeRealDocument();
  frame_->windowTitles = {"Sales - VantrelZelt"};
  EXPECT_FALSE(OnOpenDocument(*doc, project));
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, "The project Sales is already open.");
  // Unlike an open that fails while loading, a refusal posts no ID_FILE_NEW, so the current
  // document stays as it was.
  EXPECT_TRUE(dispatcher_->Pending().empty()) << "a refused open changes nothing";
}

TEST_F(ProjectOpenTest, MissingAndReadOnlyFiles) {
  auto doc = MakeRealDocument();
  EXPECT_FALSE(CheckProjectFileCanOpen(*doc, (projects_ / "Gone.VTProj").string(), false, false));
  // The at call throws when there is no message, which fails the test instead of reading past the
  // end.
  EXPECT_NE(prompt_->Messages().at(0).text.find("Gone.VTProj"), std::string::npos);

  const std::string project = WriteProject("Frozen.VTProj");
  std::filesystem::permissions(project,
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_TRUE(CheckProjectFileCanOpen(*doc, project, false, false))
      << "interactive: warned, the open goes on";
  // Running total: one message for the missing file and one for the read-only warning. The strict
  // check below adds the third, and the batch check adds none.
  EXPECT_EQ(prompt_->Messages().size(), 2u);
  EXPECT_FALSE(CheckProjectFileCanOpen(*doc, project, true, false)) << "read-only counted as an error";
  RunAsBatch(true);
  EXPECT_TRUE(CheckProjectFileCanOpen(*doc, project, true, false));
  EXPECT_EQ(prompt_->Messages().size(), 3u) << "batch mode shows no read-only warning";
}

TEST_F(ProjectOpenTest, AFailedInteractiveOpenLeavesNoLockAndAsksForANewProject) {
  const std::string project = WriteProject("Broken.VTProj");
  auto doc = MakeRealDocument();
  EXPECT_FALSE(OnOpenDocument(*doc, project));
  EXPECT_FALSE(std::filesystem::exists(projects_ / "Broken.~TProj"));
  // The failed load leaves the window without a project, so a new one is requested through the
  // dispatcher; the program itself is not told to exit.
  EXPECT_TRUE(Posted(ID_FILE_NEW));
  EXPECT_FALSE(Posted(ID_APP_EXIT));
  EXPECT_FALSE(RunStopped());
}

TEST_F(ProjectOpenTest, AFailedOpenInAWindowWithAStartPageAsksForNoNewProject) {
  const std::string project = WriteProject("Broken.VTProj");
  auto doc = MakeRealDocument();
  frame_->startPage = true;
  EXPECT_FALSE(OnOpenDocument(*doc, project));
  EXPECT_FALSE(std::filesystem::exists(projects_ / "Broken.~TProj"));
  EXPECT_FALSE(Posted(ID_FILE_NEW)) << "the planner goes on from the start page";
  EXPECT_FALSE(RunStopped());
}

TEST_F(ProjectOpenTest, AFailedBatchOpenFailsTheRunAndShowsTheErrorOnlyWithShowError) {
  RunAsBatch(true);
  const std::string project = WriteProject("Broken.VTProj");
  {
    auto doc = MakeRealDocument();
    doc->Options().ShowError = 0;
    EXPECT_FALSE(OnOpenDocument(*doc, project));
    EXPECT_TRUE(RunStopped());
    EXPECT_TRUE(dispatcher_->Pending().empty()) << "the batch run ends at the failed open";
    for (const auto& message : prompt_->Messages())
      EXPECT_EQ(message.text.find("stopped by a fatal error"), std::string::npos) << message.text;
  }
  // Resets the flag set by the first open, so that the second RunStopped check proves the second
  // failure by itself.
  ClearRunFailure();
  auto doc = MakeRealDocument();
  doc->Options().ShowError = 1;
  EXPECT_FALSE(OnOpenDocument(*doc, project));
  EXPECT_TRUE(RunStopped());
  EXPECT_TRUE(dispatcher_->Pending().empty());
  // Must be an ASSERT, since calling back on an empty list is undefined.
  ASSERT_FALSE(prompt_->Messages().empty());
  // The fatal error names the project that did not open.
  const std::string aborted = AutomaticRunAbortedText("the project " + project + " could not be opened.");
  EXPECT_EQ(prompt_->Messages().back().text, aborted);
  // A copy, so that begin and end below come from the same container.
  const auto messages = prompt_->Messages();
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [&aborted](const auto& message) { return message.text == aborted; }),
            1);
  EXPECT_FALSE(std::filesystem::exists(projects_ / "Broken.~TProj"));
}

TEST_F(ProjectOpenTest, AZippedProjectThatCannotBeUnpackedFails) {
  const std::string archive = WriteProject("Packed.VTZip");
  auto doc = MakeRealDocument();
  EXPECT_FALSE(OnOpenDocument(*doc, archive));
  // The location keeps describing the archive after the failed unpacking: it is still zipped, and
  // the project folder is the archive's own folder, not a work folder.
  EXPECT_TRUE(doc->Location().IsZipped());
  // The slash is needed, as paths with and without a trailing separator compare unequal.
  EXPECT_EQ(std::filesystem::path(doc->Location().ProjectFolder()), projects_.string() + "/");
  EXPECT_FALSE(std::filesystem::exists(projects_ / "Packed.~TProj"));
  EXPECT_TRUE(Posted(ID_FILE_NEW));
}

} // namespace
} // namespace vantrel::testing
