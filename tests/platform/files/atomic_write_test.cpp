#include "platform/files/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/platform/file_size_limit.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct stat Status(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(lstat(file.c_str(), &status), 0) << file;
  return status;
}

class AtomicWrite : public ::testing::Test {
 protected:
  TempDir dir_;
  fs::path file_ = dir_.path() / "settings.ini";
};

// A replaced file keeps its permission bits; only a new file gets 0644.
TEST_F(AtomicWrite, KeepsTheModeOfTheFileItReplaces) {
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}}) {
    std::ofstream(file_) << "old";
    ASSERT_EQ(chmod(file_.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomically(file_, "new"));
    EXPECT_EQ(Read(file_), "new");
    EXPECT_EQ(Status(file_).st_mode & 07777, mode);
  }
  const fs::path fresh = dir_.path() / "fresh";
  ASSERT_TRUE(WriteFileAtomically(fresh, "x"));
  EXPECT_EQ(Status(fresh).st_mode & 07777, 0644u);
}

TEST_F(AtomicWrite, KeepsTheOwnerOfTheFileItReplaces) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
  std::ofstream(file_) << "old";
  ASSERT_EQ(chown(file_.c_str(), 4321, 4322), 0);
  ASSERT_TRUE(WriteFileAtomically(file_, "new"));
  EXPECT_EQ(Status(file_).st_uid, 4321u);
  EXPECT_EQ(Status(file_).st_gid, 4322u);
}

// A link is written through: the link stays and the file it leads to gets the bytes, also
// along a chain of relative links; a loop of links is a failure.
TEST_F(AtomicWrite, WritesThroughSymbolicLinks) {
  fs::create_directory(dir_.path() / "real");
  const fs::path target = dir_.path() / "real" / "settings.ini";
  std::ofstream(target) << "old";
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  fs::create_symlink("real/settings.ini", dir_.path() / "middle");
  fs::create_symlink("middle", file_);
  ASSERT_TRUE(WriteFileAtomically(file_, "new"));
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_TRUE(fs::is_symlink(dir_.path() / "middle"));
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(Status(target).st_mode & 07777, 0600u);

  // A link to a file not yet there creates the file.
  fs::create_symlink("real/created.ini", dir_.path() / "dangling");
  ASSERT_TRUE(WriteFileAtomically(dir_.path() / "dangling", "made"));
  EXPECT_EQ(Read(dir_.path() / "real" / "created.ini"), "made");

  fs::create_symlink("loop", dir_.path() / "loop");
  EXPECT_FALSE(WriteFileAtomically(dir_.path() / "loop", "x"));
  EXPECT_TRUE(fs::is_symlink(dir_.path() / "loop"));
}

// Content made in pieces lands whole; giving up, a refused piece or an exception leaves the
// old file and no temp file behind.
TEST_F(AtomicWrite, PiecesLandWholeOrNotAtAll) {
  ASSERT_TRUE(WriteFileAtomicallyInPieces(
      file_, [](const FilePieceWriter& write) { return write("one ") && write("") && write("two"); }));
  EXPECT_EQ(Read(file_), "one two");

  EXPECT_FALSE(WriteFileAtomicallyInPieces(file_, [](const FilePieceWriter& write) {
    write("half");
    return false;
  }));
  EXPECT_THROW(WriteFileAtomicallyInPieces(file_,
                                           [](const FilePieceWriter& write) -> bool {
                                             write("half");
                                             throw std::runtime_error("serializer failed");
                                           }),
               std::runtime_error);
  // A folder that cannot be written: the temp file cannot even be made.
  EXPECT_FALSE(WriteFileAtomicallyInPieces(dir_.path() / "missing" / "x",
                                           [](const FilePieceWriter& write) { return write("x"); }));
  EXPECT_EQ(Read(file_), "one two");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
      << "no temp file is left";
}

// Pieces that add up to several write-behind stretches (8 MiB each) land whole, in order.
TEST_F(AtomicWrite, ALargeFileInPiecesLandsWhole) {
  std::string expected;
  ASSERT_TRUE(WriteFileAtomicallyInPieces(file_, [&expected](const FilePieceWriter& write) {
    for (char c = 'a'; c < 'h'; ++c) {
      const std::string piece(3 << 20, c);
      expected += piece;
      if (!write(piece)) return false;
    }
    return true;
  }));
  EXPECT_TRUE(Read(file_) == expected);
}

// A write that fails says why: the system's error of the step that failed, or that the
// producer gave the file up. The old file stays and no temp file is left.
TEST_F(AtomicWrite, AFailedWriteReportsTheSystemsCause) {
  std::ofstream(file_) << "old";
  std::error_code error;
  EXPECT_FALSE(WriteFileAtomically(dir_.path() / "missing" / "x", "x", error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(WriteFileAtomically(file_ / "x", "x", error));
  EXPECT_EQ(error, std::errc::not_a_directory);
  EXPECT_FALSE(WriteFileAtomicallyInPieces(
      file_, [](const FilePieceWriter& write) { return write("half") && false; }, error));
  EXPECT_EQ(error, std::errc::operation_canceled);
  // Past the file size limit: EFBIG, the same code path as a full disk.
  EXPECT_EQ(RunUnderFileSizeLimit(16,
                                  [this] {
                                    std::error_code limited;
                                    WriteFileAtomically(file_, std::string(100, 'x'), limited);
                                    return limited.value();
                                  }),
            EFBIG);
  EXPECT_EQ(Read(file_), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
      << "no temp file is left";
  ASSERT_TRUE(WriteFileAtomically(file_, "new", error));
  EXPECT_FALSE(error) << "a success clears the error";
}

} // namespace
} // namespace vantrel::platform
