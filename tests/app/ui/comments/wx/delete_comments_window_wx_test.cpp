// The delete-comments dialog on a display over the example project in the real main window:
// what it shows when it opens, each control handed to the logic and the enabling that follows,
// a date the logic refuses said with nothing deleted, and Apply deleting from the item and
// the project database.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "app/commands/items/item_commands.h"
#include "app/core/items/item.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/script_doc.h"
#include "app/ui/comments/delete_comments_dlg.h"
#include "app/ui/comments/wx/comment_pane.h"
#include "app/ui/comments/wx/delete_comments_window.h"
#include "app/ui/navigator/wx/vt_controls_container.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/dialog_window_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class DeleteCommentsWindowWx : public desktop_test::DialogWindowTest {
 protected:
  void SetUp() override {
    DialogWindowTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(driver_->SelectItem({"South", "P3"}).ok);
    CScriptDoc& doc = *Frame().Document();
    item_ = doc.GetActiveIndex();
    ASSERT_GE(item_, 0);
    saved_ = doc.GetItem(item_)->comments;
    // Two comments of the item, one of 2020 and one of 2024 (UTC).
    const platform::OleDate old(2020, 3, 1, 12, 0, 0);
    const platform::OleDate recent(2024, 3, 1, 12, 0, 0);
    doc.GetItem(item_)->comments = {{1, 0, "ann", old, old, "old count", false},
                                    {1, 0, "ann", recent, recent, "recent count", false}};
  }
  void TearDown() override {
    if (item_ >= 0) Frame().Document()->GetItem(item_)->comments = saved_;
    DialogWindowTest::TearDown();
  }

  int item_ = -1;
  std::vector<ItemComment> saved_;
};

TEST_F(DeleteCommentsWindowWx, OpensOnTheItemWithEveryCommentCountedAndTheDateWaiting) {
  CDeleteCommentsDlg logic(*Frame().Document());
  DeleteCommentsWindow window(&Frame(), logic);
  window.Show();
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(window.GetTitle(), "Delete Comments");
  EXPECT_TRUE(Find<wxRadioButton>(window, 3465).GetValue());
  EXPECT_FALSE(Find<wxRadioButton>(window, 3466).GetValue());
  EXPECT_FALSE(Find<wxRadioButton>(window, 3467).GetValue());
  EXPECT_FALSE(Find<wxCheckBox>(window, 3133).GetValue());
  EXPECT_FALSE(Find<wxTextCtrl>(window, 2653).IsEnabled());
  EXPECT_EQ(Find<wxTextCtrl>(window, 2653).GetValue().utf8_string(), logic.DateText());
  EXPECT_EQ(Find<wxStaticText>(window, 3449).GetLabel(), "Comments affected: 2");
  EXPECT_TRUE(Find<wxButton>(window, 1009).IsEnabled());
  EXPECT_TRUE(Find<wxButton>(window, 1).IsEnabled());
  EXPECT_TRUE(Find<wxButton>(window, 2).IsEnabled());
  EXPECT_LE(window.GetSize().GetWidth(), 1200);
  EXPECT_LE(window.GetSize().GetHeight(), 800);
  Screenshot(window, "DeleteCommentsWindowWx.Opened");
}

// Each change reaches the logic; the date box, the count and Apply follow it.
TEST_F(DeleteCommentsWindowWx, EachChangeReachesTheLogicAndTheControlsFollow) {
  CDeleteCommentsDlg logic(*Frame().Document());
  DeleteCommentsWindow window(&Frame(), logic);
  window.Show();
  struct Step {
    const char* control;
    const char* value;
    const char* count;
    bool dateEnabled;
    bool applyEnabled;
  };
  const std::vector<Step> steps = {
      {"3133", "1", "Comments affected: 2", true, true}, // a year back: both are older
      {"2653", "2022-Jan-01", "Comments affected: 1", true, true},
      {"2653", "2025-Jan-01", "Comments affected: 2", true, true},
      {"2653", "someday", "Comments affected: 2", true, false}, // refused: the last good date stays
      {"2653", "2022-Jan-01", "Comments affected: 1", true, true},
      {"3133", "0", "Comments affected: 2", false, true},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(driver_->SetControl(step.control, step.value, &window).ok) << step.control;
    EXPECT_EQ(Find<wxStaticText>(window, 3449).GetLabel().utf8_string(), step.count) << step.value;
    EXPECT_EQ(Find<wxTextCtrl>(window, 2653).IsEnabled(), step.dateEnabled) << step.value;
    EXPECT_EQ(Find<wxButton>(window, 1009).IsEnabled(), step.applyEnabled) << step.value;
  }
  // The scopes: the item's parent and its descendants, then all items, count at least these.
  ASSERT_TRUE(driver_->SetControl("3467", "1", &window).ok);
  EXPECT_GE(logic.EligibleItems().size(), 2U);
  EXPECT_EQ(logic.Count(), 2);
}

TEST_F(DeleteCommentsWindowWx, ApplyDeletesTheOlderCommentAndARefusedDateDeletesNothing) {
  CScriptDoc& doc = *Frame().Document();
  CDeleteCommentsDlg logic(doc);
  DeleteCommentsWindow window(&Frame(), logic);
  window.Show();
  ASSERT_TRUE(driver_->SetControl("3133", "1", &window).ok);
  ASSERT_TRUE(driver_->SetControl("2653", "2100-Jan-01", &window).ok);
  driver_->Boxes().ClearQueue();
  const std::size_t boxes = driver_->Boxes().Shown().size();
  Click(Find<wxButton>(window, 1009));
  ASSERT_TRUE(driver_->WaitIdle());
  ASSERT_EQ(driver_->Boxes().Shown().size(), boxes + 1);
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "The date must lie between 1900-Jan-01 and today.");
  EXPECT_EQ(doc.GetItem(item_)->comments.size(), 2U);

  ASSERT_TRUE(driver_->SetControl("2653", "2022-Jan-01", &window).ok);
  driver_->Boxes().Queue(wxID_OK); // "1 comments will be deleted"
  Click(Find<wxButton>(window, 1009));
  ASSERT_TRUE(driver_->WaitIdle());
  ASSERT_EQ(doc.GetItem(item_)->comments.size(), 1U);
  EXPECT_EQ(doc.GetItem(item_)->comments[0].strText, "recent count");
  EXPECT_EQ(Find<wxStaticText>(window, 3449).GetLabel(), "Comments affected: 0");
  EXPECT_FALSE(Find<wxButton>(window, 1009).IsEnabled());
}

// A comment posted in the add-comment window goes with Apply: from the item, the comments pane
// and the project database.
TEST_F(DeleteCommentsWindowWx, APostedCommentGoesFromTheItemThePaneAndTheDatabase) {
  CScriptDoc& doc = *Frame().Document();
  doc.GetItem(item_)->comments.clear();
  ASSERT_TRUE(driver_->Command(ID_ADD_COMMENT).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  wxWindow* comments = wxWindow::FindWindowByName("301");
  ASSERT_NE(comments, nullptr);
  Find<wxTextCtrl>(*comments, 1358).SetValue("Checked with sales");
  Click(Find<wxButton>(*comments, 1025));
  Click(Find<wxButton>(*comments, 1059));
  ASSERT_TRUE(driver_->WaitIdle());
  const auto stored = [&doc, this] {
    std::map<int, std::vector<ItemComment>> rows;
    EXPECT_GE(
        static_cast<ZeltProjectDatabase&>(doc.Database()).Db().Maintenance().ReadItemComments(rows, true), 0);
    return rows[item_].size();
  };
  ASSERT_EQ(stored(), 1U);
  ASSERT_NE(Frame().NavigatorControls().Comments().List().GetValue().Find("Checked with sales"), wxNOT_FOUND)
      << "the pane shows the posted comment";
  // A comment counts once its last update lies before the count's second.
  driver_->Pump(std::chrono::milliseconds(1100));

  CDeleteCommentsDlg logic(doc);
  DeleteCommentsWindow window(&Frame(), logic);
  window.Show();
  ASSERT_EQ(Find<wxStaticText>(window, 3449).GetLabel(), "Comments affected: 1");
  driver_->Boxes().Queue(wxID_OK);
  Click(Find<wxButton>(window, 1009));
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_TRUE(doc.GetItem(item_)->comments.empty());
  EXPECT_EQ(stored(), 0U);
  const wxTextCtrl& pane = Frame().NavigatorControls().Comments().List();
  EXPECT_EQ(pane.GetValue().Find("Checked with sales"), wxNOT_FOUND) << pane.GetValue().utf8_string();
}

} // namespace
} // namespace vantrel::ui
