// The project lock file: what an open decides about the lock it finds, whether a lock's
// process still runs, and taking, refusing and taking over locks on real files, also by
// several takers at the same instant.
#include "app/document/document/state/project_lock_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/process.h"
#include "platform/system/system_info.h"
#include "platform/system/user_account.h"
#include "tests/platform/process/ended_process.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// A lock record of this user on this machine, changed as a case needs.
ProjectLockFile Record(const std::string& author, const std::string& machine, long long pid) {
  ProjectLockFile lock("/projects/Sales.VTZip");
  lock.Author = author;
  lock.Machine = machine;
  lock.ProcessId = pid;
  return lock;
}

TEST(ProjectLockDecisionTest, TheLockFoundDecidesBetweenOpenRefuseAndTakeOver) {
  const std::string me = platform::GetCurrentUserName();
  const std::string here = platform::GetShortHostName();
  struct Case {
    const char* name;
    LockState state;
    ProjectLockFile lock;
    bool running; // what the probe says
    LockDecision expected;
  };
  const Case cases[] = {
      {"no lock", LockState::Missing, {}, false, LockDecision::Open},
      {"a running process of this user here", LockState::Read, Record(me, here, 4242), true,
       LockDecision::Refuse},
      {"a running process of another user here", LockState::Read, Record("planner7", here, 4242), true,
       LockDecision::Refuse},
      {"an ended process of this user here", LockState::Read, Record(me, here, 4242), false,
       LockDecision::TakeOver},
      {"an ended process of another user here", LockState::Read, Record("planner7", here, 4242), false,
       LockDecision::TakeOver},
      {"a process on another machine", LockState::Read, Record(me, "other-host", 4242), false,
       LockDecision::Refuse},
      {"an unreadable lock", LockState::Unreadable, {}, false, LockDecision::TakeOver},
      {"an older program's lock of this user here", LockState::Read, Record(me, here, 0), true,
       LockDecision::TakeOver},
      {"an older program's lock of another user here", LockState::Read, Record("planner7", here, 0), false,
       LockDecision::Refuse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    const auto probe = [&](const ProjectLockFile& lock) {
      ++asked;
      EXPECT_EQ(lock.ProcessId, c.lock.ProcessId);
      return c.running;
    };
    EXPECT_EQ(DecideProjectLock(c.state, c.lock, probe), c.expected);
    // Only a process of this machine can be asked after.
    const bool askable = c.state == LockState::Read && c.lock.ProcessId > 0 && c.lock.Machine == here;
    EXPECT_EQ(asked, askable ? 1 : 0);
  }
}

TEST(ProjectLockDecisionTest, TheHolderRunsOnlyWithItsPidStartTimeAndBoot) {
  const ProjectLockFile self("/projects/Sales.VTZip");
  ASSERT_EQ(self.ProcessId, getpid());
  ASSERT_GT(self.ProcessStart, 0u);
  const platform::EndedProcess ended = platform::StartAndReapProcess();
  struct Case {
    const char* name;
    long long pid;
    std::uint64_t start;
    std::string boot;
    bool running;
  };
  const Case cases[] = {
      {"this process", self.ProcessId, self.ProcessStart, self.BootId, true},
      {"this process, start not recorded", self.ProcessId, 0, "", true},
      {"an ended process", ended.pid, ended.startTicks, self.BootId, false},
      {"a recycled pid: this pid, started earlier", self.ProcessId, self.ProcessStart - 1, self.BootId,
       false},
      {"this process before a reboot", self.ProcessId, self.ProcessStart, "another-boot", false},
      {"no process", 0, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectLockFile lock = self;
    lock.ProcessId = c.pid;
    lock.ProcessStart = c.start;
    lock.BootId = c.boot;
    EXPECT_EQ(IsLockHolderRunning(lock), c.running);
  }
}

class ProjectLockTest : public ::testing::Test {
 protected:
  std::string Project() const { return (dir_.path() / "Sales.VTZip").string(); }
  fs::path LockPath() const { return dir_.path() / "Sales.~TProj"; }
  // Plants the lock of another process (not held by this test).
  void Plant(ProjectLockFile lock) {
    lock.path = LockPath().string();
    ASSERT_TRUE(lock.Write());
  }
  ProjectLockFile EndedHoldersLock() const {
    const platform::EndedProcess ended = platform::StartAndReapProcess();
    ProjectLockFile lock(Project());
    lock.ProcessId = ended.pid;
    lock.ProcessStart = ended.startTicks;
    lock.WorkFolder = "/tmp/VantrelZelt-Ab12Cd";
    return lock;
  }
  platform::TempDir dir_;
};

TEST_F(ProjectLockTest, ALockRecordsItsProcessAndGoesWhenReleased) {
  ProjectLock lock;
  ASSERT_EQ(lock.Acquire(Project(), "/tmp/VantrelZelt-Xy34Zw"), ProjectLock::Result::Acquired);
  EXPECT_TRUE(lock.IsHeld());
  EXPECT_TRUE(lock.Covers((dir_.path() / "." / "Sales.VTZip").string())) << "however the path is spelt";
  EXPECT_FALSE(lock.Covers((dir_.path() / "Other.VTZip").string()));

  std::ifstream file(LockPath(), std::ios::binary);
  std::string bytes(2, '\0');
  file.read(bytes.data(), 2);
  EXPECT_EQ(bytes, "\xFF\xFE") << "UTF-16 with its byte-order mark";
  ProjectLockFile read;
  read.path = LockPath().string();
  ASSERT_TRUE(read.Read());
  EXPECT_EQ(read.Author, platform::GetCurrentUserName());
  EXPECT_EQ(read.Machine, platform::GetShortHostName());
  EXPECT_EQ(read.ProcessId, getpid());
  EXPECT_EQ(read.ProcessStart, platform::ProcessStartTicks(getpid()).value_or(0));
  EXPECT_EQ(read.BootId, platform::GetBootId());
  EXPECT_EQ(read.WorkFolder, "/tmp/VantrelZelt-Xy34Zw");

  lock.Release();
  EXPECT_FALSE(lock.IsHeld());
  EXPECT_FALSE(fs::exists(LockPath()));
}

TEST_F(ProjectLockTest, ALiveHoldersLockRefusesEveryOtherTaker) {
  ProjectLock holder;
  ASSERT_EQ(holder.Acquire(Project(), {}), ProjectLock::Result::Acquired);
  ProjectLock second;
  EXPECT_EQ(second.Acquire(Project(), {}), ProjectLock::Result::Refused);
  EXPECT_FALSE(second.IsHeld());
  EXPECT_EQ(second.Found().ProcessId, getpid());
  std::string described;
  EXPECT_TRUE(IsProjectLockedByOther(Project(), &described));
  EXPECT_EQ(described, platform::GetCurrentUserName() + " (process " + std::to_string(getpid()) + " on " +
                           platform::GetShortHostName() + ")");
  second.Release();
  EXPECT_TRUE(holder.Covers(Project())) << "a refused taker leaves the holder's lock alone";
}

TEST_F(ProjectLockTest, StaleLocksAreTakenOverAndOtherMachinesLocksRefuse) {
  ProjectLockFile elsewhere(Project());
  elsewhere.Machine = "other-host";
  struct Case {
    const char* name;
    std::string bytes; // the lock file's content
    ProjectLock::Result expected;
  };
  const Case cases[] = {
      {"an ended process's lock", EndedHoldersLock().ToBytes(), ProjectLock::Result::TakenOver},
      {"an unreadable lock", "\x01garbage<<", ProjectLock::Result::TakenOver},
      {"an empty lock", "", ProjectLock::Result::TakenOver},
      {"another machine's lock", elsewhere.ToBytes(), ProjectLock::Result::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(LockPath(), std::ios::binary) << c.bytes;
    EXPECT_EQ(IsProjectLockedByOther(Project()), c.expected == ProjectLock::Result::Refused);
    ProjectLock lock;
    EXPECT_EQ(lock.Acquire(Project(), {}), c.expected);
    EXPECT_EQ(lock.IsHeld(), c.expected == ProjectLock::Result::TakenOver);
    lock.Release();
    fs::remove(LockPath());
  }
  // The stale record taken over tells whose work folder was left.
  Plant(EndedHoldersLock());
  ProjectLock lock;
  ASSERT_EQ(lock.Acquire(Project(), {}), ProjectLock::Result::TakenOver);
  EXPECT_EQ(lock.Found().WorkFolder, "/tmp/VantrelZelt-Ab12Cd");
  ProjectLockFile now;
  now.path = LockPath().string();
  ASSERT_TRUE(now.Read());
  EXPECT_EQ(now.ProcessId, getpid()) << "the lock is this process's now";
}

TEST_F(ProjectLockTest, OfManyTakersAtTheSameInstantExactlyOneWins) {
  constexpr int kTakers = 8;
  for (const bool stale : {false, true}) {
    SCOPED_TRACE(stale ? "a stale lock to take over" : "no lock");
    if (stale) Plant(EndedHoldersLock());
    std::vector<ProjectLock> locks(kTakers);
    std::vector<ProjectLock::Result> results(kTakers);
    std::latch start(kTakers);
    std::vector<std::thread> takers;
    for (int i = 0; i < kTakers; ++i) {
      takers.emplace_back([&, i] {
        start.arrive_and_wait();
        results[static_cast<std::size_t>(i)] = locks[static_cast<std::size_t>(i)].Acquire(Project(), {});
      });
    }
    for (std::thread& taker : takers) taker.join();
    int winners = 0;
    for (const ProjectLock::Result result : results) {
      if (result == ProjectLock::Result::Acquired || result == ProjectLock::Result::TakenOver) {
        ++winners;
      } else {
        EXPECT_EQ(result, ProjectLock::Result::Refused);
      }
    }
    EXPECT_EQ(winners, 1);
    locks.clear();
    EXPECT_FALSE(fs::exists(LockPath())) << "the winner's lock goes with it";
  }
}

} // namespace
} // namespace vantrel
