/*
 * Runs RunOpener against a throwaway installation and checks its exit code, its log and the pauses
 * it asked for. The fixture points the registry, the common documents folder and the child's
 * working-directory file into one temporary folder, and the sleeper records seconds instead of
 * waiting. The recorded list tells how far a run got: 5 for the snooze, 2 per waiting pass, 15 for
 * the grace period, then 1 per version try. Some tests change the disk or stop processes from the
 * sleeper's onSleep hook, so the change lands at an exact point of the run. The ListFilesRecursive
 * tests call that function directly.
 */
#include "tools/opener/relauncher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/registry/registry.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"
#include "tests/tools/tool_test_support.h"

namespace vantrel::update::testing {
namespace {

using Lines = std::vector<std::string>;

class Relauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parents come before children because create_directory makes one level only. The log does not
    // create its folder, so without docs/Vantrel the runs would leave nothing to check.
    for (const char* folder : {"registry", "docs", "docs/Vantrel", "elsewhere"})
      fs::create_directory(root() / folder);
    fs::create_directory(installed());
    VersionedChild(program(), {8, 2, 0, 1});
    // The record's key says "V8"; the relauncher asks for "v8".
    platform::RegistryKey::Create(platform::RegistryHive::kLocalMachine,
                                  "SOFTWARE\\WOW6432Node\\Vantrel\\Vantrel Zelt V8")
        ->SetString("InstallFolder", installed().string());
  }

  void TearDown() override {
    // StopChild kills and reaps the sleeping instances; the loop below then collects other
    // children that have already ended. WNOHANG keeps it from blocking on one that still runs.
    for (pid_t pid : instances_) StopChild(pid);
    int status = 0;
    while (waitpid(-1, &status, WNOHANG) > 0) {
    }
  }

  fs::path root() const { return dir_.path(); }
  // The empty last part gives the path a trailing separator, so a test can append "Temp" to its
  // string form directly.
  fs::path installed() const { return root() / "Vantrel Zelt V8" / ""; }
  fs::path program() const { return installed() / "VantrelZelt"; }
  fs::path logPath() const { return root() / "docs" / "Vantrel" / "VTOpener.log"; }
  fs::path cwdFile() const { return root() / "cwd.txt"; }

  void Stage(const std::string& folder, std::array<uint16_t, 4> version) {
    fs::create_directories(installed() / "Temp" / folder);
    VersionedChild(installed() / "Temp" / folder / "VantrelZelt", version);
  }

  // A running process whose program file is named like the desktop program.
  void StartInstance() {
    fs::path copy = root() / "elsewhere" / "VantrelZelt";
    // A second instance reuses the copy, as copy_file fails by default when the destination
    // exists.
    if (!fs::exists(copy)) fs::copy_file(VANTREL_TOOLS_TEST_CHILD, copy);
    instances_.push_back(StartChild(copy, {"sleep"}));
  }
  void StopInstances() {
    for (pid_t pid : instances_) StopChild(pid);
    // Emptied so that TearDown does not signal these pids again; the system may have given them to
    // other processes by then.
    instances_.clear();
  }

  // The machine's processes narrowed to the instances this test started. Runs of these
  // tests elsewhere on the machine, and a program that an earlier test started and that is
  // still ending, do not count as instances of the program.
  int Run(const std::vector<std::string>& arguments) {
    // The lambda reads instances_ at each call, so instances stopped from onSleep drop out of the
    // very next pass. An empty optional is passed on as it is and still means that the list could
    // not be read.
    return RunOpener(arguments, {sleeper_, box_, [this] {
                                   auto processes = platform::ListProcesses();
                                   if (processes)
                                     std::erase_if(*processes, [this](const platform::ProcessEntry& entry) {
                                       return std::find(instances_.begin(), instances_.end(), entry.pid) ==
                                              instances_.end();
                                     });
                                   return processes;
                                 }});
  }
  // A run that sees the given process list at every pass, whatever runs on the machine.
  int RunSeeing(const std::vector<std::string>& arguments, std::vector<platform::ProcessEntry> processes) {
    return RunOpener(arguments, {sleeper_, box_, [processes] { return std::optional(processes); }});
  }

  // The working directory the started program found, once it has written it.
  std::string StartedIn() {
    // Polls once a millisecond, 5000 times at most, because the started program runs on its own
    // after RunOpener returns. The result is empty if nothing was written by then.
    for (int i = 0; i < 5000 && ReadText(cwdFile()).empty(); ++i) usleep(1000);
    return ReadText(cwdFile());
  }

  // A successful start logs these lines, in this order, as the last of the run.
  Lines StartLines(const std::string& path) {
    return {"CreateProcess launched: " + path, "ShellExecute calls: " + path,
            "ShellExecute returns: Success"};
  }

  // Must stay the first member: the initializers below use its path, and members are destroyed in
  // reverse order, so the folder outlives the environment settings that point into it.
  platform::TempDir dir_;
  platform::ScopedEnv registry_{"VANTREL_REGISTRY_DIR", (dir_.path() / "registry").string()};
  platform::ScopedEnv docs_{"VANTREL_COMMON_DOCS", (dir_.path() / "docs").string()};
  platform::ScopedEnv cwd_{"VANTREL_TEST_CWD_FILE", (dir_.path() / "cwd.txt").string()};
  RecordingSleeper sleeper_;
  RecordingMessageBox box_;
  std::vector<pid_t> instances_;
};

TEST_F(Relauncher, ArgumentsAreCheckedInOrder) {
  struct Case {
    std::vector<std::string> arguments;
    int exit;
    const char* line;
  };
  // The logged argc counts the program name, so no arguments give argc=1. {"3", "100"} ends with 5
  // and not 6 because both numbers are parsed before the edition is checked; {"3", "8"} gets past
  // the parsing and ends with 6.
  const Case cases[] = {
      {{}, 3, "Incorrect usage: argc=1"},
      {{"5"}, 3, "Incorrect usage: argc=2"},
      {{"5", "8", "x"}, 3, "Incorrect usage: argc=4"},
      {{"+5", "8"}, 4, "Invalid product type argument: +5"},
      {{"10", "8"}, 4, "Invalid product type argument: 10"},
      {{"5", "100"}, 5, "Invalid major version argument: 100"},
      {{"5", " 8"}, 5, "Invalid major version argument:  8"},
      {{"3", "8"}, 6, "Invalid product type argument: 3"},
      {{"3", "100"}, 5, "Invalid major version argument: 100"},
      {{"5", "7"}, 7, "Invalid major version argument: 7"},
      {{"6", "15"}, 7, "Invalid major version argument: 15"},
  };
  size_t logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    EXPECT_EQ(Run(c.arguments), c.exit);
    Lines lines = LogMessages(logPath());
    ASSERT_EQ(lines.size(), logged + 1) << "the log is appended, one line per refused run";
    EXPECT_EQ(lines.back(), c.line);
    logged = lines.size();
  }
  // A refused run ends before the first pause.
  EXPECT_TRUE(sleeper_.sleeps.empty());
}

TEST_F(Relauncher, StartsTheProgramInItsFolderOnceTheNewestStagedVersionIsInstalled) {
  Stage("8.1.0.5", {8, 1, 0, 5});
  Stage("8.2.0.1", {8, 2, 0, 1});
  // This line must still come first after the run, which shows that the opener appends to its log.
  WriteText(logPath(), "[01:02:03] an earlier run\n");

  EXPECT_EQ(Run({"5", "8"}), 0);
  // Compares the folders on disk and not their text, so a trailing separator or a link in the
  // temporary path makes no difference.
  EXPECT_TRUE(fs::equivalent(StartedIn(), installed()));
  Lines expected = {"an earlier run",
                    "Product name is: Vantrel Zelt v8",
                    "Program path should be: " + installed().string(),
                    "Program file path should be: " + program().string(),
                    "Found program at: " + program().string(),
                    "Begin 5-second snooze...",
                    "Waiting for program to close...",
                    "VantrelZelt was NOT found in running processes so can stop waiting!",
                    "Preparing to sleep for 15 seconds to allow VTOmaha to update the files...",
                    "Finished sleeping."};
  Lines start = StartLines(program().string());
  expected.insert(expected.end(), start.begin(), start.end());
  EXPECT_EQ(LogMessages(logPath()), expected);
  EXPECT_EQ(sleeper_.sleeps, (std::vector<int>{5, 2, 15})) << "no version tries: 8.2.0.1 is in place";
}

TEST_F(Relauncher, WaitsWhileInstancesOfTheProgramRun) {
  StartInstance();
  StartInstance();
  // Pause 1 is the snooze, pause 2 the first pass and pause 3 the second. The hook runs inside
  // Sleep, before the process list is read, so the second pass already finds no instance.
  sleeper_.onSleep = [this](size_t count, int) {
    if (count == 3) StopInstances(); // during the second pass
  };
  EXPECT_EQ(Run({"5", "8"}), 0);
  EXPECT_EQ(sleeper_.sleeps, (std::vector<int>{5, 2, 2, 15, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  Lines lines = LogMessages(logPath());
  auto first = std::find(lines.begin(), lines.end(), "Waiting for program to close...");
  ASSERT_LE(first + 5, lines.end());
  // The first pass logs one "keep waiting" line for each of the two instances.
  EXPECT_EQ(
      Lines(first, first + 5),
      (Lines{"Waiting for program to close...", "VantrelZelt was found in running processes so keep waiting.",
             "VantrelZelt was found in running processes so keep waiting.", "Waiting for program to close...",
             "VantrelZelt was NOT found in running processes so can stop waiting!"}));
  EXPECT_TRUE(box_.shown.empty());
}

// One instance that never ends: one "keep waiting" line per pass, 16 passes.
TEST_F(Relauncher, AfterSixteenPassesTheUserIsAskedAndTheRunGoesOn) {
  Stage("8.2.0.1", {8, 2, 0, 1});
  // Only the first entry counts as an instance: the name of 4243 is longer than the program's, and
  // pid 0 is skipped. If another one matched, each pass would log more than one line and the total
  // would exceed 16.
  EXPECT_EQ(RunSeeing({"5", "8"}, {{4242, "VantrelZelt"}, {4243, "VantrelZelt.bin"}, {0, "VantrelZelt"}}), 0);
  Lines lines = LogMessages(logPath());
  EXPECT_EQ(
      std::count(lines.begin(), lines.end(), "VantrelZelt was found in running processes so keep waiting."),
      16);
  auto warning =
      std::find(lines.begin(), lines.end(), "Warning - one or more instances of the program were detected.");
  ASSERT_NE(warning, lines.end());
  // The run goes straight from the warning to the grace period, with no "NOT found" line between
  // them.
  EXPECT_EQ(*(warning + 1), "Preparing to sleep for 15 seconds to allow VTOmaha to update the files...");
  ASSERT_EQ(box_.shown.size(), 1u);
  EXPECT_EQ(box_.shown[0].text, "Please close all instances of Vantrel");
  std::vector<int> expected{5};
  // The limit constant is 15, but the run gives up only when the pass counter exceeds it, which
  // takes 16 passes.
  expected.insert(expected.end(), 16, 2);
  expected.push_back(15);
  EXPECT_EQ(sleeper_.sleeps, expected);
  EXPECT_TRUE(fs::equivalent(StartedIn(), installed())) << "started although an instance still runs";
}

TEST_F(Relauncher, WithoutAStagedCopyItTriesTenTimesThenStartsTheInstalledProgram) {
  EXPECT_EQ(Run({"5", "8"}), 0);
  Lines lines = LogMessages(logPath());
  // The trailing separator of installed() makes this the same text as the logged staging path.
  const std::string root = installed().string() + "Temp";
  auto advisory = std::find(lines.begin(), lines.end(), "Advisory - couldn't find: " + root);
  ASSERT_NE(advisory, lines.end());
  EXPECT_EQ(*(advisory + 1), "This is OK for first time execution.");
  // The tries log nothing for a readable but different version, so the final warning directly
  // follows the advisory.
  EXPECT_EQ(*(advisory + 2), "Warning - unable to update. Starting existing version of Vantrel.");
  std::vector<int> expected{5, 2, 15};
  expected.insert(expected.end(), 10, 1);
  EXPECT_EQ(sleeper_.sleeps, expected);
  EXPECT_TRUE(fs::equivalent(StartedIn(), installed()));
}

TEST_F(Relauncher, AnUnreadableStagedCopyIsReported) {
  fs::create_directories(installed() / "Temp" / "8.3.0.0");
  WriteText(installed() / "Temp" / "8.3.0.0" / "VantrelZelt", "not a program");
  WriteText(installed() / "Temp" / "8.3.0.0" / "VantrelZelt.lock", ""); // not the program file
  EXPECT_EQ(Run({"5", "8"}), 0);
  Lines lines = LogMessages(logPath());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Warning - couldn't read version from new version: " +
                          (installed() / "Temp" / "8.3.0.0" / "VantrelZelt").string()),
            lines.end());
  // Three pauses of 5, 2 and 15 seconds, then the ten tries.
  EXPECT_EQ(sleeper_.sleeps.size(), 13u) << "ten tries against 8.0.0.0";
}

TEST_F(Relauncher, AProgramReplacedDuringTheTriesIsWaitedFor) {
  Stage("8.3.0.0", {8, 3, 0, 0});
  sleeper_.onSleep = [this](size_t, int seconds) {
    // Static so that the count survives from one call to the next. The 15-second pause resets it,
    // so a repeated run of the test in the same process starts from zero.
    static int ones = 0;
    if (seconds == 15) {
      // Removed only now because RunOpener requires the program file to exist before its first
      // pause.
      fs::remove(program()); // the installer has deleted it
      ones = 0;
    } else if (seconds == 1 && ++ones == 1) {
      WriteText(program(), "being written");
    } else if (seconds == 1 && ones == 2) {
      // On the second 1-second pause the condition above has already raised the counter to 2
      // before failing, so this branch is taken.
      VersionedChild(program(), {8, 3, 0, 0});
    }
  };
  EXPECT_EQ(Run({"5", "8"}), 0);
  Lines lines = LogMessages(logPath());
  auto finished = std::find(lines.begin(), lines.end(), "Finished sleeping.");
  ASSERT_LE(finished + 3, lines.end());
  EXPECT_EQ(*(finished + 1), "Error - couldn't find installed executable: " + program().string());
  EXPECT_EQ(*(finished + 2),
            "Warning - couldn't read version from installed executable: " + program().string());
  EXPECT_EQ(*(finished + 3), "CreateProcess launched: " + program().string());
  EXPECT_EQ(sleeper_.sleeps, (std::vector<int>{5, 2, 15, 1, 1}));
  // Waits for the started program to write its file, so it does not do so while the fixture's
  // folder is being removed.
  StartedIn();
}

TEST_F(Relauncher, MissingProgramOrFolderEndsTheRun) {
  fs::remove(program());
  EXPECT_EQ(Run({"5", "8"}), 9);
  EXPECT_EQ(LogMessages(logPath()).back(), "Error - target exe missing or not a file: " + program().string());
  // A folder of the same name exists but is not a regular file, so it is refused in the same way.
  fs::create_directory(program());
  EXPECT_EQ(Run({"5", "8"}), 9);
  // The program file is checked before the snooze.
  EXPECT_TRUE(sleeper_.sleeps.empty());
}

TEST_F(Relauncher, WithoutTheFolderRecordTheProgramIsLookedForInTheCurrentFolder) {
  // Overwrites the folder that SetUp recorded. Without a folder the program path is the bare file
  // name, which is resolved against the current folder.
  platform::RegistryKey::Create(platform::RegistryHive::kLocalMachine,
                                "SOFTWARE\\WOW6432Node\\Vantrel\\Vantrel Zelt V8")
      ->SetString("InstallFolder", "");
  fs::path previous = fs::current_path();
  fs::current_path(installed());
  int exit = Run({"5", "8"});
  // The current folder belongs to the whole process, so it is put back before any check can fail.
  fs::current_path(previous);
  EXPECT_EQ(exit, 0);
  Lines lines = LogMessages(logPath());
  // Starts at the second line, after the product name; no "Program path should be" line is logged
  // in this case.
  EXPECT_EQ(Lines(lines.begin() + 1, lines.begin() + 4),
            (Lines{"Error - unable to retrieve Omaha-created install folder",
                   "Program file path should be: VantrelZelt", "Found program at: VantrelZelt"}));
  EXPECT_TRUE(fs::equivalent(StartedIn(), installed()));
}

TEST_F(Relauncher, AProgramThatCannotStartGivesExit11) {
  Stage("8.2.0.1", {8, 2, 0, 1});
  // Without execute permission the file is still a regular, readable one, so the run passes every
  // earlier check and fails only at the start.
  fs::permissions(program(), fs::perms(0644));
  EXPECT_EQ(Run({"5", "8"}), 11);
  // 13 is EACCES, the system's "permission denied".
  EXPECT_EQ(LogMessages(logPath()).back(), "CreateProcess failed, GLE=13");
}

TEST(ListFilesRecursive, FilesOfAFolderComeBeforeThoseOfItsSubfolders) {
  platform::TempDir dir;
  fs::create_directories(dir.path() / "s1" / "deep");
  for (const char* file : {"a", "b", "s1/c", "s1/deep/d"}) WriteText(dir.path() / file, "");
  std::vector<fs::path> files;
  ASSERT_TRUE(ListFilesRecursive(dir.path(), files));
  ASSERT_EQ(files.size(), 4u);
  // The order of entries within one folder is unspecified, so the two files of the root are
  // compared as a set. The later positions are fixed because those folders hold one file each.
  EXPECT_EQ((std::set<fs::path>{files[0], files[1]}),
            (std::set<fs::path>{dir.path() / "a", dir.path() / "b"}));
  EXPECT_EQ(files[2], dir.path() / "s1" / "c");
  EXPECT_EQ(files[3], dir.path() / "s1" / "deep" / "d");

  std::vector<fs::path> none;
  // A root that cannot be opened is a failure, not an empty list.
  EXPECT_FALSE(ListFilesRecursive(dir.path() / "missing", none));
}

// Links are entries of their folder and are never entered: a loop of links ends, and a link
// to a folder outside the root does not bring in that folder's files.
TEST(ListFilesRecursive, LinksAreListedButNeverFollowed) {
  platform::TempDir dir;
  fs::create_directories(dir.path() / "root" / "s1");
  fs::create_directories(dir.path() / "outside");
  WriteText(dir.path() / "outside" / "secret", "");
  WriteText(dir.path() / "root" / "s1" / "c", "");
  // Points back to the root from one level below; entering it would walk the same folders again.
  fs::create_directory_symlink(dir.path() / "root", dir.path() / "root" / "s1" / "up");
  // The relative target is resolved in the link's own folder, so this link points to itself.
  fs::create_directory_symlink("loop", dir.path() / "root" / "loop");
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "root" / "out");
  std::vector<fs::path> files;
  ASSERT_TRUE(ListFilesRecursive(dir.path() / "root", files));
  // The links themselves are listed, but "secret" is not, as it can be reached only through "out".
  EXPECT_EQ(std::set<fs::path>(files.begin(), files.end()),
            (std::set<fs::path>{dir.path() / "root" / "loop", dir.path() / "root" / "out",
                                dir.path() / "root" / "s1" / "c", dir.path() / "root" / "s1" / "up"}));
}

// Loops of links in the staging folder do not hold the relauncher up (two links back to
// the root would double the folders to walk at every level).
TEST_F(Relauncher, ALinkLoopInTheStagingFolderIsNotFollowed) {
  Stage("8.2.0.1", {8, 2, 0, 1});
  // Both links lead back to "Temp", one by its full path and one by "..".
  fs::create_directory_symlink(installed() / "Temp", installed() / "Temp" / "8.2.0.1" / "again");
  fs::create_directory_symlink("..", installed() / "Temp" / "8.2.0.1" / "up");
  EXPECT_EQ(Run({"5", "8"}), 0);
  EXPECT_EQ(sleeper_.sleeps, (std::vector<int>{5, 2, 15})) << "8.2.0.1 is staged and installed";
}

} // namespace
} // namespace vantrel::update::testing
