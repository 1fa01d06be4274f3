// The main window's navigator messages on a project read into a real SQLite project
// database: the navigate-and-refresh table (no view hidden, update only, helper index,
// index past both collections, hidden inactive item), the arranged views and comments
// report conditions, and the add-comment messages and button by project state.
#include "app/ui/navigator/navigator_messages.h"

#include <gtest/gtest.h>

#include <set>

#include "app/core/items/item.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/view_registry.h"
#include "tests/app/document/editing/event_schedule_fixture.h"
#include "tests/app/ui/comments/comments_fixture.h"

namespace vantrel::ui {
namespace {

class RecordingMessageWindow : public NavigatorMessageWindow {
 public:
  bool SelectActiveItemInNavigator() override {
    ++selections;
    return hasEntry;
  }
  void FocusNavigatorTree() override { ++focused; }
  void EnableCommentControls(bool enabled) override { commentsEnabled = enabled; }
  void RefreshQuickAccessCommands() override { ++quickAccessRefreshes; }

  bool hasEntry = true;
  int selections = 0;
  int focused = 0;
  int quickAccessRefreshes = 0;
  std::optional<bool> commentsEnabled;
};

class NavigatorMessagesTest : public testing::CommentsProjectTest {
 protected:
  void SetUp() override {
    CommentsProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    ASSERT_GE(doc_->GetMainItemCount(), 3);
    CViewSlot& first = GetOrInsertViewSlot(doc_->ProjectSettings().views, 0);
    first.open = first.frameExists = first.frameVisible = true;
  }
  int IndexOf(const std::string& name) const {
    for (int i = 0; i < doc_->GetMainItemCount(); ++i)
      if (doc_->GetItem(i)->line.szName == name) return i;
    return -1;
  }
  bool FirstViewOpen() { return doc_->FindViewSlot(0)->open; }

  std::unique_ptr<CScriptDoc> doc_;
  RecordingMessageWindow window_;
};

TEST_F(NavigatorMessagesTest, NavigateAndRefreshFollowsItsTable) {
  const int p2 = IndexOf("P2");
  // (1, -1) with no views waiting to be restored: no view is hidden; the open ones are
  // updated.
  EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 1, -1, window_), 1);
  EXPECT_TRUE(FirstViewOpen());
  EXPECT_EQ(frame_->viewUpdates, (std::vector<std::pair<int, int>>{{0, 1}}));
  frame_->viewUpdates.clear();
  EXPECT_EQ(window_.selections, 1);
  EXPECT_EQ(window_.focused, 1) << "the tree takes the focus after a selection";

  // (1, -1) with views waiting: the list is emptied and the views updated instead.
  GetOrInsertViewSlot(doc_->ProjectSettings().views, 0).open = true;
  doc_->SaveState().AddViewToReopen(OpenViewEntry{});
  EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 1, -1, window_), 1);
  EXPECT_TRUE(doc_->SaveState().ViewsToReopen().empty());
  EXPECT_TRUE(FirstViewOpen());
  EXPECT_EQ(frame_->viewUpdates, (std::vector<std::pair<int, int>>{{0, 1}}));

  // (0, 0) only updates: the active item stays.
  doc_->SetActiveIndex(p2);
  frame_->viewUpdates.clear();
  EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 0, 0, window_), 1);
  EXPECT_EQ(doc_->GetActiveIndex(), p2);
  EXPECT_EQ(frame_->viewUpdates, (std::vector<std::pair<int, int>>{{0, 1}}));

  // An item index makes it active; one past both collections changes nothing.
  EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 1, IndexOf("P1"), window_), 1);
  EXPECT_EQ(doc_->GetActiveIndex(), IndexOf("P1"));
  const int past = doc_->GetMainItemCount() + doc_->GetHelperItemCount();
  EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 1, past, window_), 1);
  EXPECT_EQ(doc_->GetActiveIndex(), IndexOf("P1"));

  // Without an entry to select the tree does not take the focus.
  window_.hasEntry = false;
  const int focused = window_.focused;
  OnNavigateAndRefresh(doc_.get(), 0, 0, window_);
  EXPECT_EQ(window_.focused, focused);
  EXPECT_EQ(window_.quickAccessRefreshes, 6) << "every message refreshes the quick-access bar";
}

// (1, -1) after an opening, whether or not the project saved views: no item becomes active
// and the report stays open.
TEST_F(NavigatorMessagesTest, ANegativeIndexSelectsNothingAndHidesNoView) {
  const int p2 = IndexOf("P2");
  for (const std::set<int>& saved : {std::set<int>{0, 1}, std::set<int>{1}, std::set<int>{}}) {
    doc_->SetActiveIndex(p2);
    doc_->Views().SetSavedViews(saved);
    EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 1, -1, window_), 1);
    EXPECT_TRUE(FirstViewOpen()) << saved.size();
    EXPECT_EQ(doc_->GetActiveIndex(), p2) << "a negative index selects nothing";
  }
}

TEST_F(NavigatorMessagesTest, AHelperBecomesActiveAndAHiddenInactiveItemIsRefused) {
  testing::AddMonthlyHelper(*doc_, "_H", {1, 2, 3});
  ASSERT_GE(doc_->GetHelperItemCount(), 1);
  const int helper = doc_->GetMainItemCount();
  EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 1, helper, window_), 1);
  EXPECT_EQ(doc_->GetActiveIndex(), helper) << "helpers are valid active items";

  const int p1 = IndexOf("P1");
  doc_->GetItem(p1)->bInactive = true;
  doc_->Options().InclDiscItemsNav = 0;
  const int selections = window_.selections;
  EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 1, p1, window_), 0);
  EXPECT_EQ(doc_->GetActiveIndex(), helper) << "refused: nothing changes";
  EXPECT_EQ(window_.selections, selections);
  doc_->Options().InclDiscItemsNav = 1;
  EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 1, p1, window_), 1);
  EXPECT_EQ(doc_->GetActiveIndex(), p1) << "shown while inactive items are in the navigator";

  // Without data only the quick-access bar is refreshed.
  doc_->AssignProjectState(kStateScriptDefined);
  const int updates = static_cast<int>(frame_->viewUpdates.size());
  EXPECT_EQ(OnNavigateAndRefresh(doc_.get(), 1, IndexOf("P2"), window_), 1);
  EXPECT_EQ(doc_->GetActiveIndex(), p1);
  EXPECT_EQ(static_cast<int>(frame_->viewUpdates.size()), updates);
  EXPECT_EQ(OnNavigateAndRefresh(nullptr, 1, 0, window_), 1) << "no project";
}

TEST_F(NavigatorMessagesTest, ArrangedViewsCommentsReportAndCommentsNeedTheirProjectState) {
  EXPECT_TRUE(MayShowArrangedViews(doc_.get()));
  EXPECT_FALSE(MayShowArrangedViews(nullptr));
  EXPECT_TRUE(ShouldOpenCommentsReport(doc_.get())) << "the report is not shown";
  CViewSlot& report = GetOrInsertViewSlot(doc_->ProjectSettings().views, kViewKindItemComments);
  report.open = report.frameExists = report.frameVisible = true;
  EXPECT_FALSE(ShouldOpenCommentsReport(doc_.get())) << "already visible";

  // Data read but no forecasts: no comments, the button stays off.
  ASSERT_EQ(doc_->GetProjectState(), kStateDataRead);
  EXPECT_FALSE(CommentButtonEnabled(doc_.get()));
  EXPECT_FALSE(OnAddCommentMessage(*doc_, kMsgAddActiveItemComment, -1));
  EXPECT_FALSE(OnAddCommentMessage(*doc_, kMsgAddItemComment, IndexOf("P2")));
  EXPECT_TRUE(frame_->commentWindowOpenings.empty());
  EXPECT_FALSE(CommentButtonEnabled(nullptr));

  doc_->SetProjectState(kStateForecastMade);
  EXPECT_TRUE(CommentButtonEnabled(doc_.get()));
  // 32844 needs an active main item; a helper is not one.
  testing::AddMonthlyHelper(*doc_, "_H", {1, 2, 3});
  doc_->SetActiveIndex(doc_->GetMainItemCount());
  EXPECT_FALSE(OnAddCommentMessage(*doc_, kMsgAddActiveItemComment, -1));
  doc_->SetActiveIndex(IndexOf("P2"));
  CScriptDoc& doc = *doc_;
  frame_->makeCommentWindow = [this, &doc](int index) {
    auto window = std::make_shared<CAddCommentDlg>(doc, index);
    window->Attach(view_);
    window->OnInitDialog();
    return window;
  };
  EXPECT_TRUE(OnAddCommentMessage(*doc_, kMsgAddActiveItemComment, -1));
  ASSERT_TRUE(doc_->Views().IsCommentWindowShown());
  EXPECT_EQ(doc_->Views().GetCommentWindow()->ItemIndex(), IndexOf("P2")) << "-1 is the active item";
  EXPECT_FALSE(CommentButtonEnabled(doc_.get())) << "off while the add-comment window shows";
  CloseCommentDialog(*doc_, false);
  EXPECT_TRUE(CommentButtonEnabled(doc_.get()));
  EXPECT_TRUE(OnAddCommentMessage(*doc_, kMsgAddItemComment, IndexOf("P1"))) << "32845 names its item";
  EXPECT_EQ(doc_->Views().GetCommentWindow()->ItemIndex(), IndexOf("P1"));
  CloseCommentDialog(*doc_, false);
}

} // namespace
} // namespace vantrel::ui
