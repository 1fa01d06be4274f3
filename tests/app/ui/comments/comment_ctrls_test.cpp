// The comments pane's logic: its layout as a function of its size, its contents and button
// over the real document and SQLite project, and the add-comment window it opens.
#include "app/ui/comments/comment_ctrls.h"

#include <gtest/gtest.h>

#include "app/core/utilities/date_helpers.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/navigation/item_navigation.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/comments/comments_fixture.h"

namespace vantrel::testing {
namespace {

struct LayoutCase {
  int width;
  int height;
  int lineHeight;
  CommentCtrlsLayout expected;
};

TEST(ItemCommentsPaneLayout, TheListAndButtonFollowThePaneSize) {
  // 5 pixels of margin; the button line height + 5 high and half the inner width less 2
  // wide at the bottom left; the list down to 10 pixels above the line height.
  const std::vector<LayoutCase> cases = {
      {300, 400, 18, {true, {5, 5, 295, 367}, {5, 372, 148, 395}}},
      {300, 400, 30, {true, {5, 5, 295, 355}, {5, 360, 148, 395}}},
      {1920, 1080, 18, {true, {5, 5, 1915, 1047}, {5, 1052, 958, 1075}}},
      // Just large enough: the list keeps no height rather than a negative one.
      {20, 20, 18, {true, {5, 5, 15, 5}, {5, -8, 8, 15}}},
      {19, 400, 18, {}}, // too narrow: nothing shows
      {300, 19, 18, {}}, // too low
      {0, 0, 18, {}},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(LayoutCommentCtrls(c.width, c.height, c.lineHeight), c.expected)
        << c.width << " x " << c.height;
  }
}

TEST(ItemCommentsPaneLayout, TheLineHeightIsAtLeastEighteen) {
  EXPECT_EQ(CCommentCtrls(12).LineHeight(), 18);
  EXPECT_EQ(CCommentCtrls(0).LineHeight(), 18);
  EXPECT_EQ(CCommentCtrls(25).LineHeight(), 25);
  EXPECT_EQ(CCommentCtrls(12).Layout(300, 400), LayoutCommentCtrls(300, 400, 18));
  EXPECT_EQ(CCommentCtrls::ButtonCaption(),
            platform::GetResourceString(platform::kIdsManageComments) + " \u270F");
}

class ItemCommentsPaneTest : public CommentsProjectTest {};

TEST_F(ItemCommentsPaneTest, ThePaneShowsTheActiveItemsCommentsNewestFirstAndOpensTheWindow) {
  auto doc = ReadAndForecastSqliteProject();
  p1_ = doc->MainHierarchy().FindItemByPath({"NORTH", "P1"});
  doc->AssignActiveIndex(p1_);
  ASSERT_TRUE(AddItemComment(*doc, p1_, "older"));
  doc->GetItem(p1_)->comments.front().created = platform::OleDate(2020, 1, 1, 0, 0, 0);
  ASSERT_TRUE(AddItemComment(*doc, p1_, "newer"));
  CCommentCtrls pane(14);
  EXPECT_EQ(ShowActiveItemComments(*doc), 2);
  pane.Show(frame_->lastCommentsPane);
  ASSERT_EQ(pane.Content().paragraphs.size(), 4U);
  EXPECT_EQ(pane.Content().paragraphs[1].text, "newer\n");
  EXPECT_EQ(pane.Content().paragraphs[3].text, "older\n");
  EXPECT_TRUE(pane.Content().paragraphs[0].bold);
  // The header names the author and the last change, not the creation.
  const ItemComment& older = doc->GetItem(p1_)->comments.front();
  EXPECT_EQ(
      pane.Content().paragraphs[2].text,
      older.strUser + "   " + app::FormatDateTimeLocale(app::OleDateUtcToLocal(older.lastUpdated)) + "\n");
  EXPECT_TRUE(pane.ButtonEnabled());

  // The button opens the window for the active item; the button waits while it shows.
  frame_->makeCommentWindow = [this, &doc](int index) {
    auto window = std::make_shared<CAddCommentDlg>(*doc, index);
    window->Attach(view_);
    window->OnInitDialog();
    return window;
  };
  pane.OnManage(*doc);
  ASSERT_TRUE(doc->Views().IsCommentWindowShown());
  EXPECT_EQ(doc->Views().GetCommentWindow()->ItemIndex(), p1_);
  EXPECT_FALSE(pane.ButtonEnabled());
  pane.Show(frame_->lastCommentsPane);
  EXPECT_FALSE(pane.ButtonEnabled()) << "the document keeps it disabled while the window shows";
  EXPECT_FALSE(OnUpdateDeleteCommentsItem(*doc)) << "the menu's deletes wait for the window";
  CloseCommentDialog(*doc, false);
  EXPECT_FALSE(doc->Views().IsCommentWindowShown());
  pane.Show(frame_->lastCommentsPane);
  EXPECT_TRUE(pane.ButtonEnabled());
  EXPECT_TRUE(OnUpdateDeleteCommentsItem(*doc));
}

TEST_F(ItemCommentsPaneTest, ProtectedLevelsAndProjectsWithoutForecastsGetNoWindow) {
  auto doc = ReadCommentsProject();
  frame_->makeCommentWindow = [this, &doc](int index) {
    auto window = std::make_shared<CAddCommentDlg>(*doc, index);
    window->Attach(view_);
    return window;
  };
  EXPECT_FALSE(OpenCommentWindowFromPane(*doc)) << "no forecast made yet";
  EXPECT_TRUE(frame_->commentWindowOpenings.empty());

  // A child project protects the levels above its limit: the region takes no comments.
  doc->ProjectSettings().ProjCollabType = 1;
  doc->ProjectSettings().HierLevelLimit = 2;
  doc->AssignActiveIndex(north_);
  EXPECT_FALSE(CanItemHaveComments(*doc, north_));
  EXPECT_TRUE(CanItemHaveComments(*doc, p1_));
  ShowActiveItemComments(*doc);
  EXPECT_FALSE(frame_->lastCommentsPane.enabled);
  ASSERT_EQ(frame_->lastCommentsPane.paragraphs.size(), 1U);
  EXPECT_EQ(frame_->lastCommentsPane.paragraphs[0].text,
            platform::GetResourceString(platform::kIdsCommentsNotAvailable));
  EXPECT_TRUE(frame_->lastCommentsPane.paragraphs[0].italic);
  // Helpers and indices beyond the project take none either.
  EXPECT_FALSE(CanItemHaveComments(*doc, doc->GetMainItemCount()));
  EXPECT_FALSE(CanItemHaveComments(*doc, -1));
  EXPECT_FALSE(AddItemComment(*doc, doc->GetMainItemCount(), "helper"));
}

} // namespace
} // namespace vantrel::testing
