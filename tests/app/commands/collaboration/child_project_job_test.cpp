// The nightly run of a parent project with child projects: the children are made from the
// saved parent by the program's own create step, then a batch run of the built program with
// the UPDATE switch on new data writes both child files again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/settings/app_folders.h"
#include "app/core/settings/app_settings.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/script_doc.h"
#include "app/document/exports/child_projects/child_project_save.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/project_file/system_info.h"
#include "app/document/project_io/close_project.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "platform/ui_services/user_prompt.h"
#include "platform/version/file_version.h"
#include "tests/app/commands/daily_cycle_fixture.h"

namespace vantrel {
namespace {

class ChildProjectJobTest : public BatchJobTest {
 protected:
  // Opens the saved parent in this process with the settings and folders the batch program
  // uses, makes one child per region in `children` and saves the parent, which remembers them.
  ::testing::AssertionResult CreateChildren(const std::vector<std::string>& regions) {
    const ScopedEnvironment environment({{"XDG_DOCUMENTS_DIR", (dir_.path() / "docs").string()},
                                         {"VANTREL_COMMON_DOCS", (dir_.path() / "common").string()},
                                         {"TMPDIR", (dir_.path() / "tmp").string()}});
    DestroyAppSettings();
    const std::filesystem::path settingsFile =
        std::filesystem::path(GetProductFolderPath(ShellFolder::PersonalDocuments)) / "VantrelZelt.INI";
    platform::RecordingUserPrompt settingsPrompt;
    GetAppSettings().Load(settingsFile.string(), settingsPrompt);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    {
      DocumentServices services;
      services.makeOverrideSources = MakeDocumentOverrideSources;
      services.makeDatabase = MakeZeltProjectDatabase;
      services.programInformation = [] {
        ProjectInformation information = project_file::CurrentProgramInformation();
        if (const auto version = platform::ReadFileVersion(VANTREL_ZELT_PATH))
          information.Version = version->ToString();
        return information;
      };
      const std::unique_ptr<CScriptDoc> parent = CScriptDoc::CreateObject(std::move(services));
      const std::filesystem::path project = SavedProject();
      if (!OnOpenDocument(*parent, project.string())) {
        result = ::testing::AssertionFailure() << "cannot open " << project;
      } else {
        parent->options.ProjCollabDirectory = Children().string();
        for (const std::string& region : regions) {
          ProjCollabSet set;
          set.path = "Kid" + region;
          set.UseCase = 1;
          set.HierLevel = 1;
          set.items = {{region}};
          if (SaveChildProjects(*parent, set, true) != ChildSaveResult::Saved) {
            std::string texts;
            for (const MessageEntry& entry : parent->Messages().Entries()) texts += entry.text + "\n";
            result = ::testing::AssertionFailure() << "child " << region << " not made: " << texts;
          }
        }
        const std::string target = parent->GetZipWorkFolder() + project.stem().string() + ".VTProj";
        if (result && !SaveProject(*parent, target))
          result = ::testing::AssertionFailure() << "cannot save " << project;
        OnCloseDocument(*parent);
      }
    }
    DestroyAppSettings();
    return result;
  }

  std::filesystem::path Children() const { return dir_.path() / "children"; }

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
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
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

} // namespace
} // namespace vantrel
