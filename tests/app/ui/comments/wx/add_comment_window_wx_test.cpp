// The add-comment window on a display, opened the way the planner opens it: the item menu's
// command over the example project in the real main window. A comment typed and posted
// reaches the item and the project database; Cancel closes the window.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/commands/items/item_commands.h"
#include "app/core/items/item.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/script_doc.h"
#include "app/ui/comments/wx/add_comment_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class AddCommentWindowWx : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    driver_ = std::make_unique<UiDriver>(Frame());
    if (desktop_test::StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
    const bool opened = Frame().OpenProject(desktop_test::ExampleProject().string());
    driver_->Boxes().ClearQueue();
    ASSERT_TRUE(opened) << ::testing::PrintToString(driver_->BoxTexts());
    ASSERT_TRUE(driver_->WaitIdle());
    ASSERT_TRUE(driver_->SelectItem({"South", "P3"}).ok);
  }
  void TearDown() override {
    if (!driver_) return;
    if (CScriptDoc* doc = Frame().Document()) doc->modified = false;
    Frame().CloseProject();
    driver_->WaitIdle();
  }
  static void Click(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }
  std::unique_ptr<UiDriver> driver_;
};

TEST_F(AddCommentWindowWx, TheItemMenuOpensTheWindowWhichPostsToTheItemAndCloses) {
  CScriptDoc& doc = *Frame().Document();
  ASSERT_GE(doc.ActiveItem, 0);
  const int item = doc.ActiveItem;
  const std::size_t before = doc.GetItem(item)->comments.size();
  ASSERT_TRUE(driver_->Command(ID_ADD_COMMENT).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  wxWindow* window = wxWindow::FindWindowByName("301");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsCommentWindowShown(doc));
  auto* entry = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("1358", window));
  wxWindow* post = wxWindow::FindWindowByName("1025", window);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(post, nullptr);
  EXPECT_FALSE(post->IsEnabled()) << "nothing typed yet";
  entry->SetValue("Checked with sales");
  EXPECT_TRUE(post->IsEnabled());
  Click(post);
  ASSERT_EQ(doc.GetItem(item)->comments.size(), before + 1);
  EXPECT_EQ(doc.GetItem(item)->comments.back().strText, "Checked with sales");
  EXPECT_FALSE(doc.Database().IsPending(PendingExport::ItemComments)) << "written at once";
  auto* list = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("3590", window));
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->GetValue().utf8_string().find("Checked with sales"), std::string::npos);

  Click(wxWindow::FindWindowByName("1059", window));
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_FALSE(IsCommentWindowShown(doc));
  EXPECT_EQ(wxWindow::FindWindowByName("301"), nullptr);
}

TEST_F(AddCommentWindowWx, TheSearchShortcutSaysTheNavigatorHasNoSearchBox) {
  CScriptDoc& doc = *Frame().Document();
  const std::size_t before = doc.Messages().Size();
  driver_->Command(ID_FOCUS_SEARCH_BOX);
  EXPECT_GT(doc.Messages().Size(), before);
}

} // namespace
} // namespace vantrel::ui
