#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

} // namespace
} // namespace vantrel::platform
