// Batch runs of the built program whose files cannot grow: a full projects folder when the
// project is saved, a full temp folder and a small file size limit (`ulimit -f`) while the
// project database in the run's work folder is written. Each fails with log "0" and exit 1,
// and names on standard error the file that could not be written and the system's reason,
// not the SQL statement or the driver's "disk I/O error". A full folder is a small tmpfs,
// mounted where the tests may (as root on CI); elsewhere those tests are skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "tests/app/commands/batch_job_fixture.h"
#include "tests/platform/small_file_system.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class FullDiskJobTest : public BatchJobTest {
 protected:
  // Mounts a tmpfs of the size ("64k") on the folder for the rest of the test; false (and
  // why in skipReason_) when this process may not.
  bool MountSmallFolder(const fs::path& folder, const std::string& size) {
    small_ = std::make_unique<platform::SmallFileSystem>(folder, size);
    skipReason_ = small_->SkipReason();
    return small_->Mounted();
  }
  // The projects folder of the program's common documents.
  fs::path ProjectsFolder() const {
    const auto version = platform::ReadFileVersion(VANTREL_ZELT_PATH);
    EXPECT_TRUE(version && !version->parts.empty());
    const int major = version && !version->parts.empty() ? version->parts[0] : 0;
    return dir_.path() / "common" / "Vantrel" / ("Vantrel Zelt v" + std::to_string(major)) / "Projects";
  }
  // Fills the folder's file system until less than `left` bytes are free.
  static void FillLeaving(const fs::path& folder, std::uintmax_t left) {
    const fs::space_info space = fs::space(folder);
    ASSERT_GT(space.available, left);
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    for (std::uintmax_t written = 0; written + left < space.available; written += block.size())
      filler.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  // What standard error must never show the planner after a write the disk could not take.
  void ExpectNoTechnicalText() const {
    for (const char* text :
         {"[SQLite]", "disk I/O error", "Input/output error", "CREATE ", "INSERT ", "UPDATE "})
      EXPECT_EQ(Stderr().find(text), std::string::npos) << text << "\n" << Output();
  }

  std::string skipReason_;

 private:
  std::unique_ptr<platform::SmallFileSystem> small_; // unmounted before the test's folders go
};

// The nightly save into a full projects folder: the archive cannot be copied there.
TEST_F(FullDiskJobTest, AFullProjectsFolderFailsTheSaveWithNoSpaceLeftAndKeepsTheProject) {
  if (!MountSmallFolder(ProjectsFolder(), "256k")) GTEST_SKIP() << skipReason_;
  WriteExampleDemand(Input() / "demand.csv");
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  savedFirst_ = ReadFile(SavedProject());
  ASSERT_FALSE(savedFirst_.empty());
  FillLeaving(ProjectsFolder(), 8 * 1024);
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ExpectFailedKeepingProject(RunNightly(), (ProjectsFolder() / "Demand.VTZip").string() +
                                               " cannot be created. No space left on device.");
  ExpectNoTechnicalText();
}

// The project database in the run's work folder under a full temp folder.
TEST_F(FullDiskJobTest, AFullTempFolderNamesTheDatabaseFileAndNoSpaceLeft) {
  const fs::path temp = dir_.path() / "small-tmp";
  if (!MountSmallFolder(temp, "128k")) GTEST_SKIP() << skipReason_;
  WriteExampleDemand(Input() / "demand.csv");
  ProgramStart start;
  start.tempFolder = temp.string();
  EXPECT_EQ(Run(start), 1) << Output();
  EXPECT_EQ(Log(), "0");
  EXPECT_FALSE(fs::exists(Out() / "OUTPUT.RDY"));
  EXPECT_NE(Stderr().find("Error - the database file " + temp.string() + "/"), std::string::npos) << Output();
  EXPECT_NE(Stderr().find(".db cannot be written: No space left on device."), std::string::npos) << Output();
  ExpectNoTechnicalText();
}

// The same database past the file size limit the program was started under.
TEST_F(FullDiskJobTest, AFileSizeLimitNamesTheDatabaseFileAndFileTooLarge) {
  WriteExampleDemand(Input() / "demand.csv");
  ProgramStart start;
  start.fileSizeLimit = 64 * 1024;
  EXPECT_EQ(Run(start), 1) << Output();
  EXPECT_EQ(Log(), "0");
  EXPECT_NE(Stderr().find("Error - the database file " + (dir_.path() / "tmp").string() + "/"),
            std::string::npos)
      << Output();
  EXPECT_NE(Stderr().find(".db cannot be written: File too large."), std::string::npos) << Output();
  ExpectNoTechnicalText();
}

} // namespace
} // namespace vantrel
