/*
 * Exercises the file helpers against real files in a temporary folder: listing, creating,
 * deleting, write checks, owners, zip archives, version strings and temporary names. Each fixture
 * test gets its own folder and a prompt that records messages, so a test can check both the
 * returned value and whether the user would have been told. The uninstall key search also uses
 * that folder, as its registry store. Failing input is covered beside the normal case, mostly with
 * paths that do not exist.
 */
#include "app/core/utilities/file_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "generated/build_version.h"
#include "platform/registry/registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/user_account.h"
#include "platform/temp_files/temp_files.h"
#include "platform/ui_services/user_prompt.h"
#include "platform/zip/zip_archive.h"

namespace vantrel::app {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and a fresh message record, so neither files nor prompts carry
// over between tests.
class FileHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = *platform::CreateTempFolder(fs::temp_directory_path(), "vnt-files-");
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
  }
  void TearDown() override { fs::remove_all(root_); }
  // The stream is a temporary, closed at the end of the statement, so the size is on disk when
  // Touch returns. The parent folder must already exist.
  void Touch(const fs::path& path, const std::string& text = "x") { std::ofstream(path) << text; }

  fs::path root_;
  std::shared_ptr<platform::RecordingUserPrompt> prompt_;
};

TEST_F(FileHelpersTest, RecursiveListingWithExtensionFilter) {
  fs::create_directories(root_ / "sub" / "deeper");
  // A folder whose name matches the filter: it belongs in the folder list, not among the files,
  // and its inner.txt must be filtered out.
  fs::create_directory(root_ / "d.csv");
  Touch(root_ / "a.CSV");
  Touch(root_ / "sub" / "b.csv", "12345");
  Touch(root_ / "sub" / "deeper" / "e.csv");
  Touch(root_ / "c.csv.bak");
  Touch(root_ / "d.csv" / "inner.txt");
  fs::create_directory_symlink(root_, root_ / "sub" / "loop"); // must not recurse forever

  std::vector<std::string> folders;
  std::vector<FoundFile> files;
  // The extension is given without a dot and compared without regard to case, so a.CSV matches;
  // c.csv.bak does not, as only the last extension counts.
  CollectFilesRecursive(folders, files, root_.string(), "csv");
  std::vector<std::string> names;
  for (const FoundFile& file : files) names.push_back(file.path.substr(root_.string().size()));
  // Directory iteration has no fixed order, so both lists are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"/a.CSV", "/sub/b.csv", "/sub/deeper/e.csv"}));
  std::sort(folders.begin(), folders.end());
  const std::string r = root_.string();
  EXPECT_EQ(folders,
            (std::vector<std::string>{r + "/d.csv", r + "/sub", r + "/sub/deeper", r + "/sub/loop"}));
  // Depth first: a folder's contents come right after the folder itself.
  std::vector<std::string> order;
  // The root now ends in "/", yet the paths searched for below contain no doubled slash. A new
  // vector is used for the folders because their sequence in this one call matters.
  CollectFilesRecursive(order, files, root_.string() + "/", "");
  const auto sub = std::find(order.begin(), order.end(), r + "/sub");
  ASSERT_NE(sub, order.end());
  EXPECT_TRUE(std::find(sub, order.end(), r + "/sub/deeper") != order.end());
  const auto b =
      std::find_if(files.begin(), files.end(), [](const FoundFile& f) { return f.name == "b.csv"; });
  ASSERT_NE(b, files.end());
  EXPECT_EQ(b->size, 5u);
}

TEST_F(FileHelpersTest, FoldersAndDeletion) {
  // A folder that already exists counts as success. Only the last level is created, so a missing
  // parent fails, as does a plain file of the same name.
  EXPECT_TRUE(CreateDirectoryIfMissing(root_));
  EXPECT_TRUE(CreateDirectoryIfMissing(root_ / "new"));
  EXPECT_TRUE(fs::is_directory(root_ / "new"));
  EXPECT_FALSE(CreateDirectoryIfMissing(root_ / "missing" / "child"));
  Touch(root_ / "file");
  EXPECT_FALSE(CreateDirectoryIfMissing(root_ / "file"));

  Touch(root_ / "1");
  Touch(root_ / "2");
  // The missing middle entry makes the result false but does not stop the loop: the file listed
  // after it is deleted too.
  EXPECT_FALSE(DeleteFileList({(root_ / "1").string(), (root_ / "gone").string(), (root_ / "2").string()}));
  EXPECT_FALSE(fs::exists(root_ / "1"));
  EXPECT_FALSE(fs::exists(root_ / "2"));
  EXPECT_TRUE(DeleteFileList({}));
}

TEST_F(FileHelpersTest, WritableCheckKeepsContents) {
  const fs::path file = root_ / "keep.txt";
  Touch(file, "precious");
  // The check must not truncate: the 8 bytes of "precious" remain. A file that did not exist is
  // created and stays behind.
  EXPECT_TRUE(CheckFileWritable(file, platform::kIdsPathTooLong, *prompt_));
  EXPECT_EQ(fs::file_size(file), 8u);
  EXPECT_TRUE(CheckFileWritable(root_ / "created.txt", 0, *prompt_));
  EXPECT_TRUE(fs::exists(root_ / "created.txt"));
  EXPECT_TRUE(prompt_->Messages().empty());

  // Message id 0 keeps the failure silent; the same path with a real id records one error prompt.
  EXPECT_FALSE(CheckFileWritable(root_ / "missing" / "x.txt", 0, *prompt_));
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_FALSE(CheckFileWritable(root_ / "missing" / "x.txt", platform::kIdsPasswordIncorrect, *prompt_));
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].icon, platform::PromptIcon::Error);
}

TEST_F(FileHelpersTest, PathLength260And261) {
  EXPECT_TRUE(CheckPathLength(std::string(260, 'a'), *prompt_));
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_FALSE(CheckPathLength(std::string(261, 'a'), *prompt_));
  // Characters, not bytes: 260 two-byte characters still fit.
  std::string accented;
  for (int i = 0; i < 260; ++i) accented += "\xC3\xA9";
  // 260 characters of two bytes each are 520 bytes, so a limit counted in bytes would reject this
  // text.
  EXPECT_TRUE(CheckPathLength(accented, *prompt_));
  // The single message comes from the 261-character path; neither accepted path added one.
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, platform::GetResourceString(platform::kIdsPathTooLong));
}

TEST_F(FileHelpersTest, FileFacts) {
  const fs::path file = root_ / "f.txt";
  Touch(file, "12345678");
  EXPECT_EQ(GetFileSize64(file), 8u);
  // A missing file reports size 0 instead of an error.
  EXPECT_EQ(GetFileSize64(root_ / "missing"), 0u);

  // Takes the write permission away first, so that the call below has something to restore.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_TRUE(ClearReadOnlyAttribute(file));
  EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(ClearReadOnlyAttribute(root_ / "missing"));
}

TEST_F(FileHelpersTest, OwnerLookup) {
  const fs::path file = root_ / "owned.txt";
  Touch(file);
  const FileOwner owner = GetFileOwner(file.string());
  EXPECT_EQ(owner.error, 0);
  // The file was just created by this process, so its owner is the current user, prefixed by the
  // short host name and a backslash.
  EXPECT_EQ(owner.owner, platform::GetShortHostName() + "\\" + platform::GetCurrentUserName());
  EXPECT_EQ(GetFileOwner("").error, kErrorInvalidParameter);
  // Domain and account together may have 48 characters, not 49.
  EXPECT_EQ(FormatFileOwner(std::string(30, 'd'), std::string(18, 'a')).owner,
            std::string(30, 'd') + "\\" + std::string(18, 'a'));
  // 30 + 19 = 49 is one too many. The separator is not counted, since 30 + 18 passes above with
  // it. On failure the owner text is empty.
  const FileOwner tooLong = FormatFileOwner(std::string(30, 'd'), std::string(19, 'a'));
  EXPECT_EQ(tooLong.error, kErrorInsufficientBuffer);
  EXPECT_EQ(tooLong.owner, "");
  EXPECT_EQ(GetFileOwner((root_ / "missing").string()).error, kErrorInvalidParameter);
  // Passing -1 as the group leaves the group unchanged. Under other accounts this part is skipped.
  if (geteuid() == 0) {
    // Only root can give a file to an id without an account.
    ASSERT_EQ(chown(file.c_str(), 3999999999u, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(GetFileOwner(file.string()).error, kErrorNoneMapped);
  }
}

// Writes a zip archive with the given entry names, each holding its name.
void WriteZip(const fs::path& path, const std::vector<std::string>& names) {
  std::vector<platform::ZipEntry> entries;
  for (const std::string& name : names) entries.push_back({name, name});
  // A failing ASSERT returns only from this helper; the calling test carries on.
  ASSERT_TRUE(platform::WriteZipArchive(path, entries));
}

TEST_F(FileHelpersTest, ZipCheck) {
  const fs::path zip = root_ / "p.VTZip";
  WriteZip(zip, {"p.VTProj", "p.Vsn", "p.db"});
  EXPECT_TRUE(CheckZipArchive(zip, 3));
  EXPECT_FALSE(CheckZipArchive(zip, 2)); // sound archive, wrong count
  // An expected count of 0 does not make a missing file pass, nor the plain text file below.
  EXPECT_FALSE(CheckZipArchive(root_ / "missing.zip", 0));

  // Cut off in the middle: the central directory is gone.
  const fs::path cut = root_ / "cut.VTZip";
  fs::copy_file(zip, cut);
  fs::resize_file(cut, fs::file_size(zip) / 2);
  EXPECT_FALSE(CheckZipArchive(cut, 3));
  Touch(root_ / "text.VTZip", "not a zip archive");
  EXPECT_FALSE(CheckZipArchive(root_ / "text.VTZip", 0));
}

TEST_F(FileHelpersTest, VersionOfARealBuiltBinary) {
  const auto strings = GetFileVersionStrings(VANTREL_LIBRARY_PATH);
  // Compares the whole map, so an additional version string would fail as well.
  EXPECT_EQ(strings, (std::map<std::string, std::string>{{"FileVersion", VANTREL_VERSION_TEXT},
                                                         {"ProductVersion", VANTREL_VERSION_TEXT}}));
  Touch(root_ / "plain.txt");
  EXPECT_TRUE(GetFileVersionStrings(root_ / "plain.txt").empty());
}

TEST_F(FileHelpersTest, TempNamesAndSystemFacts) {
  const std::regex pattern("Temp[0-9]{4,5}x");
  // The name varies from call to call, so one sample would prove little.
  for (int i = 0; i < 50; ++i) {
    const std::string name = MakeTempName();
    ASSERT_TRUE(std::regex_match(name, pattern)) << name;
    // substr(4) drops "Temp" and stoi stops at the final x. The pattern alone would allow numbers
    // up to 99999.
    ASSERT_LE(std::stoi(name.substr(4)), 32767);
  }
  EXPECT_EQ(GetTempFolder().back(), '/');
  EXPECT_FALSE(GetCurrentUserName().empty());
  // An unknown folder id gives an empty path.
  EXPECT_EQ(GetShellFolderPath(12345), "");
  EXPECT_FALSE(GetShellFolderPath(kCsidlPersonal).empty());
}

TEST_F(FileHelpersTest, UninstallKeySearch) {
  const char* saved = std::getenv("VANTREL_REGISTRY_DIR");
  // Copied before setenv, which may invalidate the pointer returned by getenv.
  const std::string previous = saved ? saved : "";
  setenv("VANTREL_REGISTRY_DIR", root_.c_str(), 1);
  EXPECT_EQ(FindUninstallKeyByDisplayName("Vantrel Zelt V8 64 bit"), "");
  const std::string base = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  using platform::RegistryHive;
  using platform::RegistryKey;
  ASSERT_TRUE(
      RegistryKey::Create(RegistryHive::kLocalMachine, base + "Other")->SetString("DisplayName", "Other"));
  // Also matches, as case is ignored, and is created before {A-ID}. The result therefore depends
  // on key order, not on creation order.
  ASSERT_TRUE(RegistryKey::Create(RegistryHive::kLocalMachine, base + "{B-ID}")
                  ->SetString("DisplayName", "vantrel zelt v8 64 BIT"));
  ASSERT_TRUE(RegistryKey::Create(RegistryHive::kLocalMachine, base + "{A-ID}")
                  ->SetString("DisplayName", "Vantrel Zelt V8 64 bit"));
  // A key without a DisplayName must be passed over without ending the search.
  ASSERT_TRUE(RegistryKey::Create(RegistryHive::kLocalMachine, base + "NoName"));
  EXPECT_EQ(FindUninstallKeyByDisplayName("Vantrel Zelt V8 64 bit"), "{A-ID}"); // first in name order
  EXPECT_EQ(FindUninstallKeyByDisplayName("Missing"), "");
  // Tells a variable that was unset from one that was empty, so the environment returns to its
  // exact earlier state.
  if (saved) {
    setenv("VANTREL_REGISTRY_DIR", previous.c_str(), 1);
  } else {
    unsetenv("VANTREL_REGISTRY_DIR");
  }
}

} // namespace
} // namespace vantrel::app
