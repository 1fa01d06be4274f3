// A project whose input file changed since it was saved asks, while it opens in the real main
// window, whether to rebuild the forecast with the updated data: left to its default (nobody
// answers, the driver presses the button Enter presses) it opens keeping the saved forecast;
// Cancel gives the opening up.
#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/ui/dialogs/wx/modal_tooltips.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui::desktop_test {
namespace {

namespace fs = std::filesystem;

constexpr int kRebuildQuestion = 169;

// The project's input file written an hour later than the project last read it, as the next
// export of the planning system writes it (a copy of the example's input where the data
// folder holds none yet), until the guard goes: the tests after share the folder.
class NewerInputFile {
 public:
  NewerInputFile(fs::path file, const fs::path& example) : file_(std::move(file)), made_(!fs::exists(file_)) {
    if (made_) {
      fs::create_directories(file_.parent_path());
      fs::copy_file(example, file_);
    }
    before_ = fs::last_write_time(file_);
    fs::last_write_time(file_, fs::file_time_type::clock::now() + std::chrono::hours(1));
  }
  ~NewerInputFile() {
    std::error_code ignored; // a guard that cannot put the file back has nobody to tell
    if (made_)
      fs::remove(file_, ignored);
    else
      fs::last_write_time(file_, before_, ignored);
  }
  NewerInputFile(const NewerInputFile&) = delete;
  NewerInputFile& operator=(const NewerInputFile&) = delete;

 private:
  fs::path file_;
  bool made_;
  fs::file_time_type before_;
};

class RebuildQuestionTest : public OpenProjectTest {
 protected:
  void SetUp() override {
    // A copy of the example, which was saved under other regional settings than the user's
    // German ones. Converting a project to the user's settings makes a new forecast due, and
    // then nothing is asked; the copy and the program are set not to convert.
    const fs::path folder = Scratch() / "rebuild_question";
    fs::create_directories(folder);
    copy_ = folder / ExampleProject().filename();
    fs::copy_file(ExampleProject(), copy_, fs::copy_options::overwrite_existing);
    OpenProject(copy_);
    if (!Ready()) return;
    crossLocale_ = Frame().RunSession().Settings().Options.EnableCrossLocaleProj;
    Frame().RunSession().Settings().Options.EnableCrossLocaleProj = 0;
    Doc().Options().EnableCrossLocaleProj = 0;
    // The input file the project reads.
    for (const DataSourceDef& source : Doc().ProjectSettings().dataSources.sources)
      if (source.Active && !source.IsODBC && input_.empty()) input_ = source.Path;
    ASSERT_FALSE(input_.empty());
    Doc().SetModified(true);
    ASSERT_TRUE(driver_->Command(ID_FILE_SAVE).ok);
    ASSERT_FALSE(Doc().IsModified()) << "the project was saved";
    ASSERT_TRUE(Frame().CloseProject());
    ASSERT_TRUE(driver_->WaitIdle());
  }
  void TearDown() override {
    OpenProjectTest::TearDown();
    if (crossLocale_) Frame().RunSession().Settings().Options.EnableCrossLocaleProj = *crossLocale_;
  }
  // Opens the copy as a planner does, nothing queued; the names of the dialogs it showed.
  bool OpenCopy(std::vector<std::string>& dialogs) {
    BeforeModalDialog seen(
        [&dialogs](wxDialog& dialog) { dialogs.push_back(dialog.GetName().utf8_string()); });
    const bool opened = Frame().OpenProject(copy_.string());
    driver_->WaitIdle();
    return opened;
  }

  fs::path copy_;
  fs::path input_;
  std::optional<std::int32_t> crossLocale_;
};

TEST_F(RebuildQuestionTest, LeftToItsDefaultTheQuestionOpensTheProjectWithItsSavedForecast) {
  if (!Ready()) return;
  const NewerInputFile newer(input_, Scratch() / "input" / "demand.csv");
  std::vector<std::string> dialogs;
  const std::size_t shownBefore = driver_->Boxes().Shown().size();
  const bool opened = OpenCopy(dialogs);
  // The question, and the box that says the project's separators are not the user's.
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs.front(), std::to_string(kRebuildQuestion)) << "the question was asked";
  ASSERT_TRUE(opened) << ::testing::PrintToString(driver_->BoxTexts());
  ASSERT_NE(Frame().Document(), nullptr);
  EXPECT_GE(Doc().GetProjectState(), kStateForecastMade) << "the saved forecast was kept";
  EXPECT_EQ(Frame().GetTitle().utf8_string(), "Demand - Vantrel Zelt");
  ASSERT_GT(driver_->Boxes().Shown().size(), shownBefore);
  const ShownBox& question = driver_->Boxes().Shown()[shownBefore];
  EXPECT_EQ(question.buttons, (std::vector<std::string>{"OK", "Cancel"})) << "the question's own buttons";
  EXPECT_TRUE(question.byDefault);
  EXPECT_EQ(question.answer, wxID_OK) << "the button Enter presses";
  const DriveResult shot = driver_->Screenshot(Frame(), ArtifactFile("RebuildQuestionTest.OpenedByDefault"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

TEST_F(RebuildQuestionTest, CancelGivesTheOpeningUp) {
  if (!Ready()) return;
  const NewerInputFile newer(input_, Scratch() / "input" / "demand.csv");
  driver_->Boxes().Queue(wxID_CANCEL);
  std::vector<std::string> dialogs;
  EXPECT_FALSE(OpenCopy(dialogs));

  driver_->Boxes().ClearQueue();
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs.front(), std::to_string(kRebuildQuestion))
      << ::testing::PrintToString(dialogs) << ::testing::PrintToString(driver_->BoxTexts());
  EXPECT_EQ(Frame().Document(), nullptr) << "nothing of the project stays open";
}

} // namespace
} // namespace vantrel::ui::desktop_test
