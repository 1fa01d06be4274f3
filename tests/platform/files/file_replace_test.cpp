/*
 * Tests replacing and deleting files that other programs may be running or holding. Each test
 * builds a source and a target in its own temp folder, calls the function and then checks two
 * things: the returned errno value, where 0 means success, and what the target holds afterwards. A
 * refused or failed copy must leave the old target as it was.
 */
#include "platform/files/file_replace.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/process/process.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next step reads it.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileReplace : public ::testing::Test {
 protected:
  // Must stay the first member: the two paths below are initialised from it.
  TempDir dir_;
  fs::path source_ = dir_.path() / "new";
  // The running-program test compares this whole name, which is longer than the 15 characters
  // Linux keeps as a process's short name.
  fs::path target_ = dir_.path() / "vantrel-test-sleeper";
};

TEST_F(FileReplace, CopyKeepsModeAndTimeAndLeavesNoTempFile) {
  Write(source_, "new content");
  chmod(source_.c_str(), 0750);
  // Two days back, so that a copy merely stamped with the current time would not pass the
  // comparison below.
  fs::last_write_time(source_, fs::file_time_type::clock::now() - std::chrono::hours(48));
  Write(target_, "old content that is longer");

  ASSERT_EQ(CopyFileReplacing(source_, target_), 0);
  EXPECT_EQ(Read(target_), "new content");
  EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0750));
  EXPECT_EQ(fs::last_write_time(target_), fs::last_write_time(source_));
  // Source and target are the two entries; a temp file left behind would make it three.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

// A copy of several write-behind stretches (8 MiB each, the disk asked to start each as it
// is done) arrives whole, byte for byte.
TEST_F(FileReplace, ALargeCopyArrivesWhole) {
  // 20 MiB makes two full stretches of 8 MiB and a partial one of 4 MiB.
  std::string content(20 << 20, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 131) >> 7);
  Write(source_, content);
  ASSERT_EQ(CopyFileReplacing(source_, target_), 0);
  // Compared inside EXPECT_TRUE so that a failure does not print 20 MiB of content.
  EXPECT_TRUE(Read(target_) == content);
}

TEST_F(FileReplace, ARunningProgramFileIsReplacedWithoutDisturbingIt) {
  fs::copy_file("/bin/sleep", target_);
  StartedProcess running = StartProcess(target_, {"60"}, {});
  ASSERT_EQ(running.error, 0);
  // Waits up to about two seconds (2000 times 1 ms) for the process to show the copied program's
  // name, so that the file is replaced while its own image is running.
  for (int i = 0; i < 2000 && ProcessImageName(running.pid) != "vantrel-test-sleeper"; ++i) usleep(1000);
  Write(source_, "new program");

  EXPECT_EQ(CopyFileReplacing(source_, target_), 0);
  EXPECT_EQ(Read(target_), "new program");
  // Signal 0 delivers nothing and only asks whether the pid exists. A child that has ended but was
  // not waited for still answers, so the wait status below is needed as well.
  EXPECT_EQ(kill(running.pid, 0), 0) << "the old program still runs";
  kill(running.pid, SIGKILL);
  int status = 0;
  waitpid(running.pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "it ended by our signal, not by the replacement";
}

TEST_F(FileReplace, AFileInUseIsNeitherReplacedNorDeletedUntilReleased) {
  Write(source_, "new");
  Write(target_, "old");
  {
    // The block bounds the lock's life: the refusals are checked while it is held, and the same
    // calls succeed once it is gone.
    ProgramLock lock({target_});
    ASSERT_TRUE(lock.held());
    EXPECT_TRUE(IsFileInUse(target_));
    EXPECT_EQ(CopyFileReplacing(source_, target_), ETXTBSY);
    EXPECT_EQ(DeleteFileUnlessInUse(target_), ETXTBSY);
    EXPECT_EQ(Read(target_), "old");
  }
  EXPECT_FALSE(IsFileInUse(target_));
  EXPECT_EQ(CopyFileReplacing(source_, target_), 0);
  EXPECT_EQ(Read(target_), "new");
  EXPECT_EQ(DeleteFileUnlessInUse(target_), 0);
  EXPECT_FALSE(fs::exists(target_));
  // Deleting a file that is already gone is reported as ENOENT, not as success.
  EXPECT_EQ(DeleteFileUnlessInUse(target_), ENOENT);
}

TEST_F(FileReplace, AMissingSourceLeavesTheDestinationAlone) {
  Write(target_, "old");
  EXPECT_EQ(CopyFileReplacing(dir_.path() / "missing", target_), ENOENT);
  // A folder as the source gets its own error, and the target survives that too.
  EXPECT_EQ(CopyFileReplacing(dir_.path(), target_), EISDIR);
  EXPECT_EQ(Read(target_), "old");
  EXPECT_EQ(CopyFileReplacing(target_, dir_.path() / "no folder" / "x"), ENOENT);
}

// Refusing links: a symbolic link, a file with a second hard link and a FIFO are not
// copied, and the destination stays; followed, the links are copied through.
TEST_F(FileReplace, RefusedLinksAndSpecialFilesLeaveTheDestinationAlone) {
  Write(target_, "old");
  Write(dir_.path() / "elsewhere", "outside content");
  fs::create_symlink(dir_.path() / "elsewhere", dir_.path() / "symbolic");
  fs::create_hard_link(dir_.path() / "elsewhere", dir_.path() / "hard");
  // Opening a FIFO for reading normally waits for a writer. There is none here, so a copy that did
  // so would hang instead of returning an error.
  ASSERT_EQ(mkfifo((dir_.path() / "fifo").c_str(), 0600), 0);
  const struct {
    const char* name;
    int refused;
  } cases[] = {{"symbolic", ELOOP}, {"hard", EMLINK}, {"fifo", EISDIR}};
  for (const auto& [name, refused] : cases) {
    EXPECT_EQ(CopyFileReplacing(dir_.path() / name, target_, SourceLinks::kRefuse), refused) << name;
    EXPECT_EQ(Read(target_), "old") << name;
  }
  for (const char* name : {"symbolic", "hard"}) {
    // The target still holds "old" on the first round, so its new content proves the copy through
    // the symbolic link.
    ASSERT_EQ(CopyFileReplacing(dir_.path() / name, target_, SourceLinks::kFollow), 0) << name;
    EXPECT_EQ(Read(target_), "outside content") << name;
  }
}

TEST_F(FileReplace, MakeWritableClearsOnlyTheReadOnlyState) {
  Write(target_, "x");
  chmod(target_.c_str(), 0444);
  EXPECT_TRUE(IsReadOnly(target_));
  EXPECT_TRUE(MakeWritable(target_));
  EXPECT_FALSE(IsReadOnly(target_));
  // From 0444 to 0644: the owner's write bit is added, while group and others stay read-only.
  EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0644));
  EXPECT_FALSE(MakeWritable(dir_.path() / "missing"));
  // A missing file does not count as read-only, though making it writable fails.
  EXPECT_FALSE(IsReadOnly(dir_.path() / "missing"));
}

} // namespace
} // namespace vantrel::platform
