/*
 * Makes temporary files and folders on the real file system and checks their names, permissions
 * and lifetime. Each test works in a parent folder of its own and removes it last. An
 * OwnedTempFolder is followed from Create or Adopt, where empty() tells that no folder was
 * obtained, to its removal by Remove or the destructor.
 */
#include "platform/temp_files/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;

TEST(TempFilesTest, CreatesPrivateUniqueFilesAndFolders) {
  const auto folder = CreateTempFolder(fs::temp_directory_path(), "vnt-test-");
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(fs::is_directory(*folder));

  // Both calls get the same prefix and suffix, so only what is put between them can tell the names
  // apart.
  const auto a = CreateTempFile(*folder, "Temp0041x", ".csv");
  const auto b = CreateTempFile(*folder, "Temp0041x", ".csv");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(a->filename().string().starts_with("Temp0041x"));
  EXPECT_EQ(a->extension(), ".csv");
  EXPECT_EQ(fs::file_size(*a), 0u);
  struct stat info {};
  ASSERT_EQ(stat(a->c_str(), &info), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_FALSE(CreateTempFile(*folder / "missing", "x").has_value());
  EXPECT_FALSE(CreateTempFolder(*folder / "missing", "x").has_value());
  fs::remove_all(*folder);
}

TEST(TempFilesTest, AnOwnedFolderIsPrivateHeldAndRemovedWithItsFiles) {
  const auto parent = CreateTempFolder(fs::temp_directory_path(), "vnt-test-");
  ASSERT_TRUE(parent.has_value());
  OwnedTempFolder first = OwnedTempFolder::Create(*parent, "Work-");
  OwnedTempFolder second = OwnedTempFolder::Create(*parent, "Work-");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first.path(), second.path());
  EXPECT_EQ(first.path().parent_path(), *parent);
  EXPECT_TRUE(first.path().filename().string().starts_with("Work-"));
  EXPECT_EQ(fs::status(first.path()).permissions() & fs::perms::all, fs::perms::owner_all);

  // Held: nobody else takes it over while its owner lives.
  EXPECT_TRUE(OwnedTempFolder::Adopt(first.path()).empty());
  // Copied before the move, because first no longer names the folder afterwards.
  const fs::path kept = first.path();
  // With a file and a subfolder inside, removing the folder has to be recursive.
  std::ofstream(kept / "file.db") << "work";
  fs::create_directory(kept / "sub");
  OwnedTempFolder moved = std::move(first);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(moved.path(), kept);
  EXPECT_TRUE(moved.Remove());
  EXPECT_FALSE(fs::exists(kept));
  { const OwnedTempFolder scoped = std::move(second); }
  EXPECT_TRUE(fs::is_empty(*parent)) << "the destructor removes the folder too";

  EXPECT_TRUE(OwnedTempFolder::Create(*parent / "missing", "Work-").empty());
  fs::remove_all(*parent);
}

TEST(TempFilesTest, OnlyAFolderLeftBehindByItsOwnerIsAdopted) {
  const auto parent = CreateTempFolder(fs::temp_directory_path(), "vnt-test-");
  ASSERT_TRUE(parent.has_value());
  const fs::path left = *parent / "left";
  fs::create_directory(left);
  // Set explicitly, since create_directory leaves the mode to the umask, often 0755, which is
  // refused below for the folder open.
  fs::permissions(left, fs::perms::owner_all);
  std::ofstream(left / "file.db") << "left";
  const fs::path open = *parent / "open";
  fs::create_directory(open);
  fs::permissions(open, fs::perms(0755));
  const fs::path link = *parent / "link";
  // The link leads to the very folder that is adopted later, so its refusal comes from being a
  // link. It is tried first, while nobody holds left.
  fs::create_directory_symlink(left, link);

  EXPECT_TRUE(OwnedTempFolder::Adopt(open).empty()) << "open to others";
  EXPECT_TRUE(OwnedTempFolder::Adopt(link).empty()) << "a link";
  EXPECT_TRUE(OwnedTempFolder::Adopt(*parent / "missing").empty());
  OwnedTempFolder adopted = OwnedTempFolder::Adopt(left);
  ASSERT_FALSE(adopted.empty());
  EXPECT_TRUE(OwnedTempFolder::Adopt(left).empty()) << "held by its new owner";
  adopted.Remove();
  EXPECT_FALSE(fs::exists(left));
  // A refused folder stays on disk.
  EXPECT_TRUE(fs::exists(open));
  fs::remove_all(*parent);
}

} // namespace
} // namespace vantrel::platform
