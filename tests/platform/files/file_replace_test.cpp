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

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileReplace : public ::testing::Test {
 protected:
  TempDir dir_;
  fs::path source_ = dir_.path() / "new";
  fs::path target_ = dir_.path() / "vantrel-test-sleeper";
};

TEST_F(FileReplace, CopyKeepsModeAndTimeAndLeavesNoTempFile) {
  Write(source_, "new content");
  chmod(source_.c_str(), 0750);
  fs::last_write_time(source_, fs::file_time_type::clock::now() - std::chrono::hours(48));
  Write(target_, "old content that is longer");

  ASSERT_EQ(CopyFileReplacing(source_, target_), 0);
  EXPECT_EQ(Read(target_), "new content");
  EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0750));
  EXPECT_EQ(fs::last_write_time(target_), fs::last_write_time(source_));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

TEST_F(FileReplace, ARunningProgramFileIsReplacedWithoutDisturbingIt) {
  fs::copy_file("/bin/sleep", target_);
  StartedProcess running = StartProcess(target_, {"60"}, {});
  ASSERT_EQ(running.error, 0);
  for (int i = 0; i < 2000 && ProcessImageName(running.pid) != "vantrel-test-sleeper"; ++i) usleep(1000);
  Write(source_, "new program");

  EXPECT_EQ(CopyFileReplacing(source_, target_), 0);
  EXPECT_EQ(Read(target_), "new program");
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
  EXPECT_EQ(DeleteFileUnlessInUse(target_), ENOENT);
}

TEST_F(FileReplace, AMissingSourceLeavesTheDestinationAlone) {
  Write(target_, "old");
  EXPECT_EQ(CopyFileReplacing(dir_.path() / "missing", target_), ENOENT);
  EXPECT_EQ(CopyFileReplacing(dir_.path(), target_), EISDIR);
  EXPECT_EQ(Read(target_), "old");
  EXPECT_EQ(CopyFileReplacing(target_, dir_.path() / "no folder" / "x"), ENOENT);
}

TEST_F(FileReplace, MakeWritableClearsOnlyTheReadOnlyState) {
  Write(target_, "x");
  chmod(target_.c_str(), 0444);
  EXPECT_TRUE(IsReadOnly(target_));
  EXPECT_TRUE(MakeWritable(target_));
  EXPECT_FALSE(IsReadOnly(target_));
  EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0644));
  EXPECT_FALSE(MakeWritable(dir_.path() / "missing"));
  EXPECT_FALSE(IsReadOnly(dir_.path() / "missing"));
}

} // namespace
} // namespace vantrel::platform
