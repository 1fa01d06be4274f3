// The add-comment window on a display, opened the way the planner opens it: the item menu's
// command over the example project in the real main window. A comment typed and posted
// reaches the item and the project database; Cancel closes the window.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "app/commands/items/item_commands.h"
#include "app/core/items/item.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/script_doc.h"
#include "app/ui/comments/wx/add_comment_window.h"
#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class AddCommentWindowWx : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override {
    OpenProjectTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(driver_->SelectItem({"South", "P3"}).ok);
  }
  static void Click(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }
};

TEST_F(AddCommentWindowWx, TheItemMenuOpensTheWindowWhichPostsToTheItemAndCloses) {
  CScriptDoc& doc = *Frame().Document();
  ASSERT_GE(doc.GetActiveIndex(), 0);
  const int item = doc.GetActiveIndex();
  const std::size_t before = doc.GetItem(item)->comments.size();
  ASSERT_TRUE(driver_->Command(ID_ADD_COMMENT).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  wxWindow* window = wxWindow::FindWindowByName("301");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(doc.Views().IsCommentWindowShown());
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
  EXPECT_FALSE(doc.Database().Exports().IsPending(PendingExport::ItemComments)) << "written at once";
  auto* list = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("3590", window));
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->GetValue().utf8_string().find("Checked with sales"), std::string::npos);

  Click(wxWindow::FindWindowByName("1059", window));
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_FALSE(doc.Views().IsCommentWindowShown());
  EXPECT_EQ(wxWindow::FindWindowByName("301"), nullptr);
}

// A left click on the pencil of the planner's own comment, delivered to the list as the
// toolkit delivers it (press, release, at the sign's pixels), puts the comment's text into the
// entry once the double-click time has passed; posting then changes that comment.
TEST_F(AddCommentWindowWx, AClickOnThePencilPutsTheCommentIntoTheEntryForEditing) {
  CScriptDoc& doc = *Frame().Document();
  const int item = doc.GetActiveIndex();
  ASSERT_TRUE(driver_->Command(ID_ADD_COMMENT).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  wxWindow* window = wxWindow::FindWindowByName("301");
  ASSERT_NE(window, nullptr);
  auto* entry = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("1358", window));
  auto* list = dynamic_cast<CVTRichEditCtrl*>(wxWindow::FindWindowByName("3590", window));
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(list, nullptr) << "the list is the comments' rich edit";
  entry->SetValue("First count was short");
  Click(wxWindow::FindWindowByName("1025", window));
  ASSERT_TRUE(driver_->WaitIdle());
  ASSERT_EQ(entry->GetValue(), "") << "posting empties the entry";
  const std::size_t comments = doc.GetItem(item)->comments.size();

  const wxString pencil = wxString::FromUTF8(platform::GetResourceString(platform::kIdsEditCommentMarker));
  const int pencilAt = list->GetValue().Find(pencil);
  ASSERT_NE(pencilAt, wxNOT_FOUND) << list->GetValue().utf8_string();
  // The middle of the sign, in the list's own coordinates.
  const wxPoint left = list->PositionToCoords(pencilAt);
  const wxPoint right = list->PositionToCoords(pencilAt + 1);
  ASSERT_NE(left, wxDefaultPosition);
  const wxPoint at((left.x + right.x) / 2, left.y + list->GetCharHeight() / 2);
  for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent mouse(type);
    mouse.SetPosition(at);
    mouse.SetEventObject(list);
    mouse.m_leftDown = type == wxEVT_LEFT_DOWN;
    list->GetEventHandler()->ProcessEvent(mouse);
  }
  const int wait = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) > 0
                       ? wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)
                       : 500;
  driver_->Pump(std::chrono::milliseconds(wait + 300));
  // Where the keyboard focus lands is not checked: the window tests share one display side by
  // side, and the display gives its focus to one test's window at a time.
  EXPECT_EQ(entry->GetValue().utf8_string(), "First count was short");
  driver_->Screenshot(*window, desktop_test::ArtifactFile("AddCommentWindowWx.EditFromPencil"));

  entry->SetValue("First count was short by two");
  Click(wxWindow::FindWindowByName("1025", window));
  ASSERT_EQ(doc.GetItem(item)->comments.size(), comments) << "the edit changes the comment, adds none";
  bool changed = false;
  for (const ItemComment& comment : doc.GetItem(item)->comments)
    changed = changed || comment.strText == "First count was short by two";
  EXPECT_TRUE(changed);
  Click(wxWindow::FindWindowByName("1059", window));
  ASSERT_TRUE(driver_->WaitIdle());
}

TEST_F(AddCommentWindowWx, TheSearchShortcutSaysTheNavigatorHasNoSearchBox) {
  CScriptDoc& doc = *Frame().Document();
  const std::size_t before = doc.Messages().Size();
  driver_->Command(ID_FOCUS_SEARCH_BOX);
  EXPECT_GT(doc.Messages().Size(), before);
}

} // namespace
} // namespace vantrel::ui
