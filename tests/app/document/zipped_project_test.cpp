#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/utilities/string_helpers.h"
#include "app/data/digest/file_digest.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/document/zipped_project_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

bool LogHas(const std::string& text) {
  for (const std::string& line : GetKeptLogLines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(ZippedProjectTest, TheWorkFolderIsPrivateToTheUser) {
  auto doc = MakeDocument();
  EXPECT_EQ(doc->GetZipWorkFolder(), work_.string() + "/");
  EXPECT_EQ(fs::status(work_).permissions() & fs::perms::all, fs::perms::owner_all);

  // A folder of that name that is a link (planted by someone else) is refused.
  fs::remove(work_);
  fs::create_directory(dir_.path() / "elsewhere");
  fs::create_directory_symlink(dir_.path() / "elsewhere", work_);
  EXPECT_EQ(doc->GetZipWorkFolder(), "");
}

TEST_F(ZippedProjectTest, TheProjectFilesAreTwoBeforeDataAreReadAndThreeAfter) {
  auto doc = ZippedProject("Sales", false);
  const std::string folder = work_.string() + "/";
  EXPECT_EQ(doc->ListProjectFiles(false, true),
            (std::vector<std::string>{folder + "Sales.VTProj", folder + "Sales.db"}));
  EXPECT_EQ(doc->ListProjectFiles(true, false),
            (std::vector<std::string>{"Sales.VTProj", "Sales.db", "Sales.Vsn"}));
  items_->count = 1;
  doc->SetProjectState(kStateDataRead);
  EXPECT_EQ(doc->ListProjectFiles(false, false),
            (std::vector<std::string>{"Sales.VTProj", "Sales.db", "Sales.Vsn"}));
  // A server database has no file: the definition file stands in its place.
  doc->projectSettings.ZELTODBCConnect = "ODBC;DSN=Server;";
  database_->dbmsKind = 0;
  EXPECT_EQ(doc->ListProjectFiles(false, false),
            (std::vector<std::string>{"Sales.VTProj", "Sales.VTProj", "Sales.Vsn"}));
}

TEST_F(ZippedProjectTest, PackingWritesFlatEntriesAndChecksTheCopy) {
  for (const bool withData : {false, true}) {
    SCOPED_TRACE(withData ? "with data" : "without data");
    ClearKeptLogLines();
    SetBatchMode(true); // with the PLOG switch the log lines are kept for the checks
    auto doc = ZippedProject("Sales", withData);
    doc->options.BatchJob.SwitchPLog = 1;
    database_->connected = true;
    const fs::path archive = projects_ / "Sales.VTZip";
    ASSERT_TRUE(doc->PackZippedProject(archive.string()));

    const auto names = platform::ListZipEntries(archive);
    ASSERT_TRUE(names);
    const std::vector<std::string> expected =
        withData ? std::vector<std::string>{"Sales.VTProj", "Sales.db", "Sales.Vsn"}
                 : std::vector<std::string>{"Sales.VTProj", "Sales.db"};
    EXPECT_EQ(*names, expected);
    std::string digest;
    ASSERT_EQ(app::ComputeFileSha1(archive, digest), 0);
    EXPECT_TRUE(LogHas("Hash code in temp/local folder is " + digest));
    EXPECT_TRUE(LogHas("Hash code in remote/destination folder is " + digest));
    // The database was closed for packing and, with data, connected again.
    EXPECT_GE(database_->closes, 1);
    EXPECT_EQ(database_->opened.size(), withData ? 1u : 0u);
    EXPECT_EQ(FilesIn(projects_), std::vector<std::string>{"Sales.VTZip"}) << "no staged copy left";
    EXPECT_TRUE(FilesIn(system_).empty()) << "the temp archive is deleted";
    EXPECT_TRUE(prompt_->Messages().empty());
    // A new archive gets rw-r--r--; a replaced one keeps what it had (set to rw-r----- here).
    const fs::perms expectedPerms = withData ? fs::perms(0640) : fs::perms(0644);
    EXPECT_EQ(fs::status(archive).permissions() & fs::perms::all, expectedPerms);
    fs::permissions(archive, fs::perms(0640));
  }
}

TEST_F(ZippedProjectTest, AFailedOrCorruptCopyReportsFailureAndKeepsThePreviousArchive) {
  const fs::path archive = projects_ / "Sales.VTZip";
  Write(archive, "previous good copy");
  struct Case {
    const char* name;
    std::function<bool(const std::string&, const std::string&)> copy;
  };
  const Case cases[] = {
      {"the copy fails", [](const std::string&, const std::string&) { return false; }},
      {"the copy is cut off",
       [](const std::string& from, const std::string& to) {
         fs::copy_file(from, to, fs::copy_options::overwrite_existing);
         fs::resize_file(to, fs::file_size(to) - 10);
         return true;
       }},
      {"a byte of the copy differs",
       [](const std::string& from, const std::string& to) {
         std::string bytes = ReadBytes(from);
         bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
         Write(to, bytes);
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    copyFile_ = c.copy;
    auto doc = ZippedProject("Sales", true);
    EXPECT_FALSE(doc->PackZippedProject(archive.string()));
    EXPECT_EQ(Read(archive), "previous good copy");
    EXPECT_EQ(FilesIn(projects_), std::vector<std::string>{"Sales.VTZip"});
    ASSERT_FALSE(prompt_->Messages().empty());
    EXPECT_EQ(prompt_->Messages().back().text.find(app::ReplaceFirst(
                  platform::GetResourceString(platform::kIdsFileCannotBeCreated), "%s", archive.string())),
              0u);
  }
  // A copy that differs gets the digest report before the failure box.
  const auto messages = prompt_->Messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const platform::PromptMessage& m) {
    return m.text.find("does not match that of the project folder") != std::string::npos;
  }));
}

// In batch mode a failed pack shows no box: the message list names the cause, and the run
// fails. A work file that is gone is named as such; a temp folder that cannot take the
// archive is named with the system's cause (here a file stands where the folder should be).
TEST_F(ZippedProjectTest, AFailedBatchPackNamesItsCauseInTheMessageList) {
  const std::string archive = (projects_ / "Sales.VTZip").string();
  const auto cannotCreate = [](const std::string& path) {
    return app::ReplaceFirst(platform::GetResourceString(platform::kIdsFileCannotBeCreated), "%s", path);
  };
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::string message;
  };
  const Case cases[] = {
      {"a work file is gone", [this] { fs::remove(work_ / "Sales.Vsn"); },
       cannotCreate(archive) + " Its work file " + (work_ / "Sales.Vsn").string() + " is missing."},
      {"the temp folder is a file",
       [this] {
         fs::remove_all(system_);
         Write(system_, "a file");
       },
       cannotCreate((system_ / "TempXXXXXXx.VTZip").string()) + " Not a directory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBatchMode(true);
    SetBatchFailed(false);
    auto doc = ZippedProject("Sales", true);
    c.spoil();
    EXPECT_FALSE(doc->PackZippedProject(archive));
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_TRUE(prompt_->Messages().empty());
    EXPECT_TRUE(IsBatchFailed());
    ASSERT_FALSE(doc->Messages().Empty());
    EXPECT_EQ(doc->Messages().Entries().back().text, c.message);
  }
}

TEST_F(ZippedProjectTest, UnpackingFiltersAndRenamesTheEntries) {
  const fs::path archive = projects_ / "Renamed.VTZip";
  ASSERT_TRUE(platform::WriteZipArchive(archive, {{"Old.VTProj", "definition"},
                                                  {"Old.db", "database"},
                                                  {"Old.Vsn", "snapshot"},
                                                  {"notes.txt", "never written"}}));
  struct Case {
    bool withDatabase, withSnapshot;
    std::vector<std::string> files;
  };
  const Case cases[] = {{true, true, {"Renamed.VTProj", "Renamed.Vsn", "Renamed.db"}},
                        {true, false, {"Renamed.VTProj", "Renamed.db"}},
                        {false, false, {"Renamed.VTProj"}}};
  for (const Case& c : cases) {
    fs::remove_all(work_);
    auto doc = MakeDocument();
    std::string projectPath;
    std::vector<std::string> unpacked;
    ASSERT_TRUE(
        doc->UnpackZippedProject(archive.string(), projectPath, unpacked, c.withDatabase, c.withSnapshot));
    EXPECT_EQ(projectPath, (work_ / "Renamed.VTProj").string());
    EXPECT_EQ(FilesIn(work_), c.files);
    EXPECT_EQ(unpacked.size(), c.files.size());
    EXPECT_EQ(Read(work_ / "Renamed.VTProj"), "definition");
  }
  EXPECT_TRUE(FilesIn(system_).empty()) << "the temp copy is deleted";
}

TEST_F(ZippedProjectTest, HostileArchivesAreRejectedBeforeAnythingChanges) {
  for (const char* hostile : {"../x.VTProj", "/etc/x.VTProj", "a/b.VTProj", "a\\b.db", "C:x.Vsn"}) {
    SCOPED_TRACE(hostile);
    const fs::path archive = projects_ / "Hostile.VTZip";
    ASSERT_TRUE(platform::WriteZipArchive(archive, {{"Hostile.VTProj", "fine"}, {hostile, "evil"}}));
    auto doc = MakeDocument();
    fs::create_directories(work_);
    Write(work_ / "Hostile.VTProj", "kept");
    std::string projectPath;
    std::vector<std::string> unpacked;
    EXPECT_FALSE(doc->UnpackZippedProject(archive.string(), projectPath, unpacked, true, false));
    EXPECT_TRUE(unpacked.empty());
    EXPECT_EQ(Read(work_ / "Hostile.VTProj"), "kept");
    EXPECT_EQ(FilesIn(work_), std::vector<std::string>{"Hostile.VTProj"});
    EXPECT_FALSE(fs::exists(work_.parent_path() / "x.VTProj"));
    EXPECT_FALSE(fs::exists(work_ / "a"));
    ASSERT_EQ(prompt_->Messages().size(), 1u);
    EXPECT_EQ(prompt_->Messages()[0].text,
              app::ReplaceFirst(platform::GetResourceString(platform::kIdsCannotOpenForLoading), "%s",
                                archive.string()));
  }
}

TEST_F(ZippedProjectTest, AnArchiveWithoutDefinitionFailsQuietly) {
  const fs::path archive = projects_ / "Empty.VTZip";
  ASSERT_TRUE(platform::WriteZipArchive(archive, {{"Empty.db", "database"}}));
  auto doc = MakeDocument();
  std::string projectPath;
  std::vector<std::string> unpacked;
  EXPECT_FALSE(doc->UnpackZippedProject(archive.string(), projectPath, unpacked, true, true));
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_FALSE(
      doc->UnpackZippedProject((projects_ / "Missing.VTZip").string(), projectPath, unpacked, true, true));
  EXPECT_EQ(prompt_->Messages().size(), 1u);
}

TEST_F(ZippedProjectTest, LeftOverWorkFilesAreOfferedForRecoveryOutsideBatchMode) {
  const fs::path archive = projects_ / "Sales.VTZip";
  ASSERT_TRUE(
      platform::WriteZipArchive(archive, {{"Sales.VTProj", "archived"}, {"Sales.db", "archived db"}}));
  ZippedProject("Sales", false); // leaves the three work files of an earlier run
  std::string projectPath;
  std::vector<std::string> unpacked;

  auto doc = MakeDocument();
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  ASSERT_TRUE(doc->UnpackZippedProject(archive.string(), projectPath, unpacked, true, true));
  EXPECT_TRUE(doc->restored);
  EXPECT_EQ(unpacked.size(), 3u);
  EXPECT_EQ(Read(work_ / "Sales.VTProj"), "<Project/>");
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_NE(prompt_->Messages()[0].text.find("An unsaved version of 'Sales'"), std::string::npos);

  SetBatchMode(true); // never asks: the archive is read
  doc = MakeDocument();
  ASSERT_TRUE(doc->UnpackZippedProject(archive.string(), projectPath, unpacked, true, true));
  EXPECT_FALSE(doc->restored);
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_EQ(Read(work_ / "Sales.VTProj"), "archived");
}

} // namespace
} // namespace vantrel::testing
