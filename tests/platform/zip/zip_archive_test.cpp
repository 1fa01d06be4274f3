#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tests/platform/file_size_limit.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;

class ZipArchiveTest : public testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return dir_.path() / name; }
  TempDir dir_;
};

TEST_F(ZipArchiveTest, WrittenEntriesAreListedInOrder) {
  const std::vector<ZipEntry> entries = {
      {"p.VTProj", "<Project/>"}, {"data/p.db", std::string(100000, 'x')}, {"empty.txt", ""}};
  ASSERT_TRUE(WriteZipArchive(Path("p.zip"), entries));
  EXPECT_EQ(ListZipEntries(Path("p.zip")), (std::vector<std::string>{"p.VTProj", "data/p.db", "empty.txt"}));
  EXPECT_LT(fs::file_size(Path("p.zip")), 10000u) << "entries are compressed";

  ASSERT_TRUE(WriteZipArchive(Path("empty.zip"), {}));
  EXPECT_EQ(ListZipEntries(Path("empty.zip")), std::vector<std::string>{});
}

TEST_F(ZipArchiveTest, UnreadableArchivesListNothing) {
  ASSERT_TRUE(WriteZipArchive(Path("p.zip"), {{"a", std::string(5000, 'a')}, {"b", "b"}, {"c", "c"}}));
  // Cut off in the middle: the central directory is gone.
  fs::copy_file(Path("p.zip"), Path("cut.zip"));
  fs::resize_file(Path("cut.zip"), fs::file_size(Path("p.zip")) / 2);
  std::ofstream(Path("text.zip")) << "not a zip archive";
  // Only an end record, but one that declares two entries.
  std::string claims = "PK\x05\x06";
  claims.append(18, '\0');
  claims[8] = claims[10] = 2;
  std::ofstream(Path("claims.zip"), std::ios::binary) << claims;

  EXPECT_EQ(ListZipEntries(Path("cut.zip")), std::nullopt);
  EXPECT_EQ(ListZipEntries(Path("text.zip")), std::nullopt);
  EXPECT_EQ(ListZipEntries(Path("claims.zip")), std::nullopt);
  EXPECT_EQ(ListZipEntries(Path("missing.zip")), std::nullopt);
}

TEST_F(ZipArchiveTest, AnArchiveThatCannotBeCreatedIsReported) {
  EXPECT_FALSE(WriteZipArchive(Path("no-such-folder") / "p.zip", {{"a", "a"}}));
  EXPECT_FALSE(fs::exists(Path("no-such-folder")));
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(ZipArchiveTest, FilesGoInAndComeOutWhole) {
  const std::string big(3'000'000, 'q'); // more than one read piece
  std::ofstream(Path("p.db"), std::ios::binary) << big;
  std::ofstream(Path("p.VTProj"), std::ios::binary) << "<Project/>";
  size_t written = 0;
  ASSERT_TRUE(WriteZipArchiveFromFiles(Path("p.zip"),
                                       {{Path("p.VTProj"), "p.VTProj"}, {Path("p.db"), "p.db"}}, &written));
  EXPECT_EQ(written, 2u);

  ZipReader reader(Path("p.zip"));
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.EntryNames(), (std::vector<std::string>{"p.VTProj", "p.db"}));
  fs::create_directory(Path("out"));
  std::ofstream(Path("out") / "x.db") << "old";
  ASSERT_TRUE(reader.ExtractEntry(1, Path("out") / "x.db"));
  ASSERT_TRUE(reader.ExtractEntry(0, Path("out") / "x.VTProj"));
  EXPECT_EQ(ReadAll(Path("out") / "x.db"), big);
  EXPECT_EQ(ReadAll(Path("out") / "x.VTProj"), "<Project/>");
  EXPECT_FALSE(reader.ExtractEntry(2, Path("out") / "none"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("out")), fs::directory_iterator()), 2)
      << "no temp file left";
}

TEST_F(ZipArchiveTest, AMissingSourceFileFailsTheWholeArchive) {
  std::ofstream(Path("a")) << "a";
  size_t written = 9;
  std::error_code error;
  EXPECT_FALSE(
      WriteZipArchiveFromFiles(Path("p.zip"), {{Path("a"), "a"}, {Path("missing"), "b"}}, &written, error));
  EXPECT_EQ(written, 1u);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(fs::exists(Path("p.zip")));
}

// An archive the system refuses to hold says why: a file in the folder's place, or the file
// size limit (EFBIG, the code path of a full disk); the partly written archive goes.
TEST_F(ZipArchiveTest, AnArchiveTheSystemRefusesReportsTheCause) {
  // Bytes that do not compress, so the archive grows past the limit.
  std::string noise(200'000, '\0');
  std::uint32_t state = 1;
  for (char& byte : noise) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  std::ofstream(Path("p.db"), std::ios::binary) << noise;
  const std::vector<ZipFileSource> files = {{Path("p.db"), "p.db"}};
  std::error_code error;
  EXPECT_FALSE(WriteZipArchiveFromFiles(Path("p.db") / "p.zip", files, nullptr, error));
  EXPECT_EQ(error, std::errc::not_a_directory);
  EXPECT_EQ(RunUnderFileSizeLimit(1024,
                                  [&] {
                                    std::error_code limited;
                                    WriteZipArchiveFromFiles(Path("p.zip"), files, nullptr, limited);
                                    return limited.value();
                                  }),
            EFBIG);
  EXPECT_FALSE(fs::exists(Path("p.zip")));
  ASSERT_TRUE(WriteZipArchiveFromFiles(Path("p.zip"), files, nullptr, error));
  EXPECT_FALSE(error);
}

TEST_F(ZipArchiveTest, OnlyBareEntryNamesAreWrittenOut) {
  const struct {
    const char* name;
    bool bare;
  } cases[] = {{"p.VTProj", true}, {"a b.db", true}, {"../x", false},   {"/etc/x", false},
               {"a/b", false},     {"a\\b", false},  {"C:x.db", false}, {"..", false},
               {".", false},       {"", false},      {"x\ny", false}};
  for (const auto& c : cases) EXPECT_EQ(IsBareZipEntryName(c.name), c.bare) << c.name;

  ASSERT_TRUE(WriteZipArchive(Path("evil.zip"), {{"../escaped", "x"}, {"sub/inner", "y"}}));
  ZipReader reader(Path("evil.zip"));
  ASSERT_TRUE(reader.IsOpen());
  fs::create_directory(Path("out"));
  EXPECT_FALSE(reader.ExtractEntry(0, Path("out") / "escaped"));
  EXPECT_FALSE(reader.ExtractEntry(1, Path("out") / "inner"));
  EXPECT_TRUE(fs::is_empty(Path("out")));
}

TEST_F(ZipArchiveTest, ADamagedEntryLeavesTheTargetAsItWas) {
  ASSERT_TRUE(WriteZipArchive(Path("p.zip"), {{"p.db", std::string(200000, 'z')}}));
  // Flip bytes inside the compressed data (after the 30-byte local header and the name).
  std::string bytes = ReadAll(Path("p.zip"));
  for (size_t at = 40; at < 60; ++at) bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
  std::ofstream(Path("bad.zip"), std::ios::binary) << bytes;
  std::ofstream(Path("keep.db")) << "good copy";
  ZipReader reader(Path("bad.zip"));
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_FALSE(reader.ExtractEntry(0, Path("keep.db")));
  EXPECT_EQ(ReadAll(Path("keep.db")), "good copy");
}

} // namespace
} // namespace vantrel::platform
