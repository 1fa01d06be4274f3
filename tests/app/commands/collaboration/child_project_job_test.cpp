// The nightly run of a parent project with child projects: the children are made from the
// saved parent by the program's own create step, then a batch run of the built program with
// the UPDATE switch on new data writes both child files again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/document/document/script_doc.h"
#include "app/document/document/state/message_list.h"
#include "app/document/exports/child_projects/child_project_save.h"
#include "tests/app/commands/daily_cycle_fixture.h"

namespace vantrel {
namespace {

class ChildProjectJobTest : public BatchJobTest {
 protected:
  // Opens the saved parent in this process as the batch program would find it, makes one
  // child per region in the children's folder and saves the parent, which remembers them.
  ::testing::AssertionResult CreateChildren(const std::vector<std::string>& regions) {
    return ChangeSavedProject(
        dir_.path(), SavedProject(), [&](CScriptDoc& parent) -> ::testing::AssertionResult {
          parent.Options().ProjCollabDirectory = Children().string();
          for (const std::string& region : regions) {
            ProjCollabSet set;
            set.path = "Kid" + region;
            set.UseCase = 1;
            set.HierLevel = 1;
            set.items = {{region}};
            if (SaveChildProjects(parent, set, true) != ChildSaveResult::Saved) {
              std::string texts;
              for (const MessageEntry& entry : parent.Messages().Entries()) texts += entry.text + "\n";
              return ::testing::AssertionFailure() << "child " << region << " not made: " << texts;
            }
          }
          return ::testing::AssertionSuccess();
        });
  }

  std::filesystem::path Children() const { return dir_.path() / "children"; }

  // Rewrites the System element's attribute of a child's project file inside its archive,
  // as an older program or a hand-edited file would leave it.
  ::testing::AssertionResult SetChildSystemAttribute(const std::filesystem::path& child,
                                                     const std::string& name, const std::string& value) {
    const auto utf16 = [](const std::string& ascii) {
      std::string wide;
      for (const char c : ascii) wide += {c, '\0'};
      return wide;
    };
    platform::ZipReader reader(child);
    std::vector<platform::ZipEntry> entries;
    bool placed = false;
    for (std::size_t i = 0; i < reader.EntryNames().size(); ++i) {
      const std::filesystem::path target = dir_.path() / "child-entry";
      if (!reader.ExtractEntry(i, target)) return ::testing::AssertionFailure() << "cannot read " << child;
      platform::ZipEntry entry{reader.EntryNames()[i], ReadFile(target)};
      if (std::filesystem::path(entry.name).extension() == ".VTProj") {
        const std::string written = utf16(" " + name + "=\"");
        const std::size_t at = entry.contents.find(written);
        if (at == std::string::npos) return ::testing::AssertionFailure() << "no " << name << " in " << child;
        const std::size_t start = at + written.size();
        entry.contents.replace(start, entry.contents.find(utf16("\""), start) - start, utf16(value));
        placed = true;
      }
      entries.push_back(std::move(entry));
    }
    if (!placed) return ::testing::AssertionFailure() << "no project file in " << child;
    if (!platform::WriteZipArchive(child, entries))
      return ::testing::AssertionFailure() << "cannot write " << child;
    return ::testing::AssertionSuccess();
  }

  // The latest forecast origin the saved parent's database holds.
  double SavedOrigin() { return Number("SELECT MAX(Abs_Period_Orig) FROM ZELT_Export"); }

  // Whether a log or other text file the run left holds the text.
  bool AnyFileSays(const std::string& text) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      if (entry.is_regular_file() && entry.path().extension() == ".log" &&
          ReadFile(entry.path()).find(text) != std::string::npos)
        return true;
    }
    return false;
  }
};

TEST_F(ChildProjectJobTest, TheUpdateSwitchRewritesEveryChildFromTheNewData) {
  WriteExampleDemand(Input() / "demand.csv");
  ASSERT_EQ(RunShared("demand.csv"), 0) << Output();
  std::filesystem::create_directories(Children());
  ASSERT_TRUE(CreateChildren({"North", "South"}));
  const std::filesystem::path north = Children() / "KidNorth.VTZip";
  const std::filesystem::path south = Children() / "KidSouth.VTZip";
  ASSERT_TRUE(std::filesystem::exists(north));
  ASSERT_TRUE(std::filesystem::exists(south));
  const auto northWritten = std::filesystem::last_write_time(north);
  const auto southWritten = std::filesystem::last_write_time(south);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));

  WriteExampleDemand(Input() / "demand.csv", 5);
  ASSERT_EQ(RunNightly("/UPDATE /PLOG"), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_TRUE(AnyFileSays("Updated Project Collab child projects")) << "the project log names the update";
  EXPECT_GT(std::filesystem::last_write_time(north), northWritten) << "the North child was written again";
  EXPECT_GT(std::filesystem::last_write_time(south), southWritten) << "the South child was written again";
}

// A child whose project file does not mark it as a child (ProjCollabType 0) is refused by
// name when the parent imports it, and opening it to bring it up to date must not move the
// parent: the parent's save goes back to the parent's own file, with the new origin, and
// no copy of the parent lands in the children's folder.
TEST_F(ChildProjectJobTest, AChildNotMarkedAsAChildLeavesTheParentSavedInItsOwnFile) {
  WriteExampleDemand(Input() / "demand.csv");
  ASSERT_EQ(RunShared("demand.csv"), 0) << Output();
  const std::filesystem::path parent = SavedProject();
  std::filesystem::create_directories(Children());
  ASSERT_TRUE(CreateChildren({"North"}));
  const std::filesystem::path north = Children() / "KidNorth.VTZip";
  ASSERT_TRUE(SetChildSystemAttribute(north, "ProjCollabType", "0"));
  // The program imports the children written since the parent stamped them, a stamp kept to
  // the second; the edit above may fall in the second the child was made, so it is dated as
  // a planner's later edit would be.
  std::filesystem::last_write_time(north, std::filesystem::last_write_time(north) + std::chrono::seconds(2));
  const double firstOrigin = SavedOrigin();

  WriteExampleDemand(Input() / "demand.csv", 5, 37);
  const int status = RunNightly("/UPDATE");
  EXPECT_NE(Output().find("KidNorth.VTZip is not a compatible child project"), std::string::npos) << Output();
  EXPECT_EQ(status, 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_FALSE(std::filesystem::exists(Children() / "Demand.VTZip"))
      << "the parent was saved among its children";
  ASSERT_EQ(SavedProject(), parent);
  EXPECT_EQ(SavedOrigin(), firstOrigin + 1) << "the parent's own file holds the new origin";
}

// A nightly run imports a child written since the parent stamped it once the data are read,
// so the child is matched against the parent's items and forecast origin: on a night with
// the same periods it is imported, on a night with a new period it is refused as needing an
// update, with both origins named.
TEST_F(ChildProjectJobTest, AChildWrittenSinceIsMatchedAgainstTheParentsReadData) {
  struct Night {
    int months;
    bool refused;
  };
  for (const Night night : {Night{36, false}, Night{37, true}}) {
    SCOPED_TRACE(night.months);
    // Each night starts from a project of its own.
    std::filesystem::remove_all(dir_.path() / "common");
    std::filesystem::create_directories(dir_.path() / "common");
    std::filesystem::remove_all(Children());
    WriteExampleDemand(Input() / "demand.csv");
    ASSERT_EQ(RunShared("demand.csv"), 0) << Output();
    std::filesystem::create_directories(Children());
    ASSERT_TRUE(CreateChildren({"North"}));
    const std::filesystem::path north = Children() / "KidNorth.VTZip";
    // Dated as a planner's later work in the child would be (the parent's stamp is kept to
    // the second).
    std::filesystem::last_write_time(north,
                                     std::filesystem::last_write_time(north) + std::chrono::seconds(2));

    WriteExampleDemand(Input() / "demand.csv", 5, night.months);
    ASSERT_EQ(RunNightly("/PLOG"), 0) << Output();
    EXPECT_EQ(Log(), "1");
    EXPECT_TRUE(AnyFileSays("Preparing to import from child project KidNorth.VTZip"));
    EXPECT_EQ(Output().find("KidNorth.VTZip is not a compatible child project") != std::string::npos,
              night.refused)
        << Output();
    if (night.refused) {
      EXPECT_NE(Output().find("child project has a forecast origin of (2023-Dec) and parent project has a "
                              "forecast origin of (2024-Jan)"),
                std::string::npos)
          << Output();
    }
  }
}

} // namespace
} // namespace vantrel
