/*
 * Starts real child processes to check how they are listed, named, timed and reported when they
 * cannot start. Tests that need a child to stay alive run a copy of /bin/sleep under a name of
 * their own, poll until that name shows, and finish with StopAndReap. An ended child keeps its pid
 * until it is reaped, so the checks for absence come after that call.
 */
#include "platform/process/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>

#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

// A listing that fails counts as not listed, and pid and name must match in the same entry.
bool Lists(pid_t pid, const std::string& name) {
  auto processes = ListProcesses();
  return processes && std::any_of(processes->begin(), processes->end(), [&](const ProcessEntry& entry) {
           return entry.pid == pid && entry.name == name;
         });
}

void StopAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

TEST(Processes, ListsThisProgramByItsFileName) { EXPECT_TRUE(Lists(getpid(), "platform_tests")); }

TEST(Processes, NameSurvivesTheProgramFileBeingRemovedAndEndsWithTheProcess) {
  TempDir dir;
  std::filesystem::path program = dir.path() / "vantrel-test-sleeper";
  std::filesystem::copy_file("/bin/sleep", program);
  StartedProcess child = StartProcess(program, {"60"}, {});
  ASSERT_EQ(child.error, 0);
  ASSERT_GT(child.pid, 0);
  // The exec happens in the child; wait until its image is the copy.
  for (int i = 0; i < 2000 && ProcessImageName(child.pid) != "vantrel-test-sleeper"; ++i) usleep(1000);
  // The wait gives up after 2000 sleeps of 1 ms, about two seconds, so a child that never becomes
  // the copy fails here instead of hanging the test.
  EXPECT_TRUE(Lists(child.pid, "vantrel-test-sleeper"));

  std::filesystem::remove(program); // the link now ends in " (deleted)"
  EXPECT_EQ(ProcessImageName(child.pid), "vantrel-test-sleeper");

  StopAndReap(child.pid);
  EXPECT_EQ(ProcessImageName(child.pid), "<unknown>");
}

TEST(Processes, StartsInTheGivenWorkingDirectoryWithoutAShell) {
  TempDir dir;
  std::filesystem::path work = dir.path() / "install folder";
  std::filesystem::create_directory(work);
  // The argument reaches the program as one word, blanks and quote included.
  StartedProcess child = StartProcess("/bin/sh", {"-c", "pwd > \"$0\"", "out 'file'.txt"}, work);
  ASSERT_EQ(child.error, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  // The shell takes the word after its script as $0, so the redirection creates this file relative
  // to the directory it was started in.
  std::ifstream out(work / "out 'file'.txt");
  std::string line;
  std::getline(out, line);
  EXPECT_EQ(line, work.string());
}

TEST(Processes, AProcessExistsUntilReapedAndKeepsItsStartTime) {
  const std::uint64_t mine = ProcessStartTicks(getpid()).value_or(0);
  ASSERT_GT(mine, 0u);
  EXPECT_TRUE(ProcessExists(getpid()));
  EXPECT_TRUE(ProcessExists(1)) << "init, whoever runs it";

  // A program name with blanks and ")" does not shift the fields counted after it.
  TempDir dir;
  // The stat line in /proc shows this name as "(a) b c)", so a parser must look for the last ")"
  // before it counts fields.
  const std::filesystem::path program = dir.path() / "a) b c";
  std::filesystem::copy_file("/bin/sleep", program);
  const StartedProcess child = StartProcess(program, {"60"}, {});
  ASSERT_GT(child.pid, 0);
  for (int i = 0; i < 2000 && ProcessImageName(child.pid) != "a) b c"; ++i) usleep(1000);
  const std::optional<std::uint64_t> started = ProcessStartTicks(child.pid);
  ASSERT_TRUE(started.has_value());
  // Started after this process, and not after now (the seconds since the boot, in ticks).
  std::ifstream uptime("/proc/uptime");
  double seconds = 0;
  uptime >> seconds;
  EXPECT_GE(*started, mine);
  // The extra second leaves room for rounding: at 100 ticks a second and an uptime of 50.25, the
  // limit is 5125.
  EXPECT_LE(*started, static_cast<std::uint64_t>((seconds + 1) * static_cast<double>(sysconf(_SC_CLK_TCK))));
  EXPECT_EQ(ProcessStartTicks(child.pid), started) << "the same on every read";

  StopAndReap(child.pid);
  EXPECT_FALSE(ProcessExists(child.pid));
  EXPECT_FALSE(ProcessStartTicks(child.pid).has_value());
  // A bare kill(0, 0) would succeed, as pid 0 there means the caller's own process group.
  EXPECT_FALSE(ProcessExists(0));
}

TEST(Processes, StartFailuresGiveTheirErrorNumber) {
  TempDir dir;
  EXPECT_EQ(StartProcess(dir.path() / "missing", {}, {}).error, ENOENT);
  // The program exists here, so ENOENT can only come from the working directory.
  EXPECT_EQ(StartProcess("/bin/true", {}, dir.path() / "no such folder").error, ENOENT);
  EXPECT_EQ(StartProcess("/bin/true", {}, {}).pid > 0, true);
  int status = 0;
  while (waitpid(-1, &status, WNOHANG) > 0) {
  }
}

} // namespace
} // namespace vantrel::platform
