// The toolkit's own message box, in which wx would show its log's errors at the next idle
// time: whoever is there to answer it, it never keeps a case waiting, and the case it comes
// up in fails with its text; an error the toolkit logs fails the case that logs it. And the
// screenshot folder is there for a case that saves a picture itself, whatever ran before it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

// What the boxes of one statement were answered with (the statements of the failure checks
// below may only reach static storage).
std::vector<ShownBox>& Answered() {
  static std::vector<ShownBox> answered;
  return answered;
}

// The toolkit's box with the text, shown with a driver whose next answer is the one given
// (none: the driver's default answer); its result as wx gives it.
int ToolkitBoxWithDriver(const std::string& text, int queued) {
  UiDriver driver(desktop_test::Frame());
  if (queued != wxID_NONE) driver.Boxes().Queue(queued);
  const int result = wxMessageBox(wxString::FromUTF8(text), "Vantrel", wxYES_NO, &desktop_test::Frame());
  Answered() = driver.Boxes().Shown();
  return result;
}

// An error the toolkit logs, and then one of the program's own boxes, answered by a driver.
void LoggedErrorThenAProgramBox(const std::string& logged) {
  UiDriver driver(desktop_test::Frame());
  wxLogError("%s", wxString::FromUTF8(logged));
  driver.Boxes().Queue(wxID_OK);
  wxGenericMessageDialog box(&desktop_test::Frame(), "The program's own question", "Vantrel",
                             wxOK | wxCANCEL);
  box.ShowModal();
  driver.WaitIdle();
  Answered() = driver.Boxes().Shown();
}

class ToolkitBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    Answered().clear();
  }
};

TEST_F(ToolkitBoxTest, WithoutADriverTheBoxFailsTheCaseWithItsTextAndIsEnded) {
  EXPECT_NONFATAL_FAILURE(
      wxMessageBox("A box nobody is there to answer", "Vantrel", wxOK, &desktop_test::Frame()),
      "A box nobody is there to answer");
}

TEST_F(ToolkitBoxTest, ADriverAnswersTheBoxWithItsQueuedOrItsDefaultAnswer) {
  static int result = 0;
  EXPECT_NONFATAL_FAILURE(result = ToolkitBoxWithDriver("Keep the queued answer?", wxID_NO),
                          "Keep the queued answer?");
  EXPECT_EQ(result, wxNO);
  ASSERT_EQ(Answered().size(), 1u);
  EXPECT_EQ(Answered()[0].text, "Keep the queued answer?");
  EXPECT_FALSE(Answered()[0].byDefault);

  EXPECT_NONFATAL_FAILURE(result = ToolkitBoxWithDriver("Take the default answer?", wxID_NONE),
                          "Take the default answer?");
  EXPECT_EQ(result, wxYES);
  ASSERT_EQ(Answered().size(), 1u);
  EXPECT_TRUE(Answered()[0].byDefault);
}

// The order a window case met: an error the toolkit logged in one case was shown at the next
// idle time in the toolkit's box, inside the box the next case's project open answered. Now
// the case that logs it fails, and the next box's loop shows nothing else.
TEST_F(ToolkitBoxTest, AnErrorTheToolkitLogsFailsTheCaseThatLogsItAndNoBoxComesUp) {
  EXPECT_NONFATAL_FAILURE(LoggedErrorThenAProgramBox("A picture could not be saved"),
                          "A picture could not be saved");
  ASSERT_EQ(Answered().size(), 1u);
  EXPECT_EQ(Answered()[0].text, "The program's own question");
}

TEST_F(ToolkitBoxTest, APictureSavedByTheCaseFindsItsFolderWhatRanBefore) {
  const std::filesystem::path folder =
      desktop_test::ArtifactFile("ToolkitBoxTest.Folder/Picture").parent_path();
  std::filesystem::remove_all(folder);
  const std::filesystem::path file = desktop_test::ArtifactFile("ToolkitBoxTest.Folder/Picture");
  wxBitmap picture(40, 30);
  {
    wxMemoryDC paint(picture);
    paint.SetBackground(*wxWHITE_BRUSH);
    paint.Clear();
  }
  EXPECT_TRUE(picture.SaveFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace vantrel::ui
