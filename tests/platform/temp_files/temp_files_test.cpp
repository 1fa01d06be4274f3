#include "platform/temp_files/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;

TEST(TempFilesTest, CreatesPrivateUniqueFilesAndFolders) {
  const auto folder = CreateTempFolder(fs::temp_directory_path(), "vnt-test-");
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(fs::is_directory(*folder));

  const auto a = CreateTempFile(*folder, "Temp0041x", ".csv");
  const auto b = CreateTempFile(*folder, "Temp0041x", ".csv");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(a->filename().string().starts_with("Temp0041x"));
  EXPECT_EQ(a->extension(), ".csv");
  EXPECT_EQ(fs::file_size(*a), 0u);
  struct stat info {};
  ASSERT_EQ(stat(a->c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_FALSE(CreateTempFile(*folder / "missing", "x").has_value());
  EXPECT_FALSE(CreateTempFolder(*folder / "missing", "x").has_value());
  fs::remove_all(*folder);
}

} // namespace
} // namespace vantrel::platform
