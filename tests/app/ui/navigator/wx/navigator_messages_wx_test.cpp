// The main window's navigator messages in the real program on the example project: navigate
// and refresh selects the item in the tree and shows its comments in the Comments tab, the
// tab's button opens the add-comment window and waits while it shows, and the comments
// report message opens the report once.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "app/core/items/item.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/comments/wx/comment_pane.h"
#include "app/ui/navigator/navigator_messages.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/navigator/wx/vt_controls_container.h"
#include "app/ui/shell/window_area_views.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class NavigatorMessagesFrameTest : public desktop_test::OpenProjectTest {
 protected:
  void TearDown() override {
    if (CScriptDoc* doc = driver_ ? Frame().Document() : nullptr) CloseCommentDialog(*doc, false);
    OpenProjectTest::TearDown();
  }
  static CommentPane& Comments() { return Frame().NavigatorControls().Comments(); }
  bool Send(int message, long wParam, long lParam) {
    const bool routed = Frame().Registry().Route({message, wParam, lParam});
    driver_->WaitIdle();
    return routed;
  }
  // The last end item of the project (not the one active after opening).
  static int LastEndItem() {
    for (int i = Doc().GetMainItemCount() - 1; i >= 0; --i)
      if (Doc().Views().Navigator().Children(Doc().GetItem(i)->hNavigatorItem).empty()) return i;
    return -1;
  }
};

TEST_F(NavigatorMessagesFrameTest, NavigateAndRefreshShowsTheItemAndItsCommentsInTheCommentsTab) {
  ASSERT_GE(Doc().GetProjectState(), kStateForecastMade) << "the example project has forecasts";
  const int item = LastEndItem();
  ASSERT_GT(item, 0);
  ASSERT_TRUE(Send(kMsgNavigateAndRefresh, 1, item));
  EXPECT_EQ(Doc().GetActiveIndex(), item);
  NavigatorPane& tree = Frame().Navigator();
  EXPECT_EQ(tree.HandleOf(tree.GetSelection()), Doc().GetItem(item)->hNavigatorItem);
  // That the tree is asked for the focus is checked without a display; where the focus lands
  // is not, since the window tests share one display, which focuses one test's window at a time.

  wxNotebook& tabs = Frame().NavigatorControls().Tabs();
  EXPECT_TRUE(tabs.GetPage(1)->IsEnabled());
  tabs.SetSelection(1);
  driver_->WaitIdle();
  EXPECT_FALSE(Comments().List().GetValue().empty()) << "the item's comments or the prompt to add one";
  EXPECT_TRUE(Comments().Button().IsEnabled());
  driver_->Screenshot(Frame(), desktop_test::ArtifactFile("NavigatorMessagesFrameTest.CommentsTab"));

  // The button asks the main window, which opens the add-comment window for the active item.
  Comments().OnManage();
  driver_->WaitIdle();
  ASSERT_TRUE(Doc().Views().IsCommentWindowShown());
  EXPECT_EQ(Doc().Views().GetCommentWindow()->ItemIndex(), item);
  EXPECT_FALSE(Comments().Button().IsEnabled()) << "the button waits while the window shows";
  Frame().UpdateCommentButton();
  EXPECT_FALSE(Comments().Button().IsEnabled());
  CloseCommentDialog(Doc(), false);
  Frame().UpdateCommentButton();
  EXPECT_TRUE(Comments().Button().IsEnabled());

  // An index past both collections leaves the active item.
  ASSERT_TRUE(Send(kMsgNavigateAndRefresh, 1, Doc().GetMainItemCount() + Doc().GetHelperItemCount()));
  EXPECT_EQ(Doc().GetActiveIndex(), item);
}

// The comments report message opens the comments report's window, which shows its table;
// sent again while it shows, it leaves it shown.
TEST_F(NavigatorMessagesFrameTest, TheCommentsReportMessageOpensTheCommentsReport) {
  const CViewSlot* before = Doc().FindViewSlot(kViewKindItemComments);
  ASSERT_TRUE(before == nullptr || !IsViewVisible(*before));
  ASSERT_TRUE(WindowAreaShowsViewKind(kViewKindItemComments));
  for (int time = 0; time < 2; ++time) {
    ASSERT_TRUE(Send(kMsgShowCommentsReport, 0, 0));
    driver_->WaitIdle();
    const CViewSlot* report = Doc().FindViewSlot(kViewKindItemComments);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(IsViewVisible(*report));
    EXPECT_NE(Frame().ViewWindowId(kViewKindItemComments), 0);
    EXPECT_NE(Frame().ReportWindow(kViewKindItemComments), nullptr);
  }
}

} // namespace
} // namespace vantrel::ui
