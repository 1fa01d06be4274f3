// The document's view state: the add-comment window's bookkeeping, the active layout, the
// active item's comparison caches and the navigator's first display.
#include "app/document/document/document_views.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantrel {
namespace {

// A window of item 0 with nothing to post; it hides once closed.
class ShownWindow : public CommentWindow {
 public:
  // The starting state is a parameter, so a test can attach a window that exists but is already
  // hidden.
  explicit ShownWindow(bool shown) : shown_(shown) {}
  bool IsShown() const override { return shown_; }
  int ItemIndex() const override { return 0; }
  bool HasUnpostedText() const override { return false; }
  void PostComment() override {}
  void FollowActiveItem() override {}
  void Close() override { shown_ = false; }

 private:
  bool shown_;
};

TEST(DocumentViews, AWindowOpenedOnceIsPlacedAndAMissingOneIsNot) {
  DocumentViews views;
  // Attaching null has to leave the placed flag unset, because that flag records that a real
  // window was opened and not that the method was called.
  views.AttachCommentWindow(nullptr);
  EXPECT_FALSE(views.CommentWindowPlaced()) << "no window was opened";
  EXPECT_FALSE(views.IsCommentWindowShown());
  views.AttachCommentWindow(std::make_shared<ShownWindow>(true));
  EXPECT_TRUE(views.CommentWindowPlaced());
  EXPECT_TRUE(views.IsCommentWindowShown());
  // Forgetting drops the window but not the placed flag, so the two must be kept as separate
  // state.
  views.ForgetCommentWindow();
  EXPECT_EQ(views.GetCommentWindow(), nullptr);
  EXPECT_TRUE(views.CommentWindowPlaced()) << "later windows keep the user's placement";
}

TEST(DocumentViews, AHiddenWindowIsNotShown) {
  DocumentViews views;
  views.AttachCommentWindow(std::make_shared<ShownWindow>(false));
  EXPECT_NE(views.GetCommentWindow(), nullptr);
  EXPECT_FALSE(views.IsCommentWindowShown());
}

TEST(DocumentViews, AWindowClosingOnItsOwnForgetsOnlyItself) {
  DocumentViews views;
  const auto held = std::make_shared<ShownWindow>(true);
  // This window reports the same state and item index as the held one, so only object identity can
  // tell them apart.
  const ShownWindow other(true);
  views.AttachCommentWindow(held);
  views.ForgetCommentWindow(other);
  EXPECT_EQ(views.GetCommentWindow(), held.get()) << "another window is not the document's";
  // The reference is taken before the forgetting, as the document has none to give afterwards. A
  // caller can thus go on using a window that closes itself.
  const std::shared_ptr<CommentWindow> kept = views.HoldCommentWindow();
  views.ForgetCommentWindow(*held);
  EXPECT_EQ(views.GetCommentWindow(), nullptr);
  EXPECT_EQ(kept.get(), held.get()) << "a held reference outlives the forgetting";
}

TEST(DocumentViews, ClearingTheActiveLayoutClearsItsMatch) {
  DocumentViews views;
  views.SetActiveBookmark("Weekly");
  // The match flag is set on purpose before the clearing; left standing, it would claim a match
  // for a layout that is no longer active.
  views.SetActiveBookmarkMatches(true);
  views.ClearActiveBookmark();
  EXPECT_TRUE(views.ActiveBookmark().empty());
  EXPECT_FALSE(views.ActiveBookmarkMatches());
}

TEST(DocumentViews, BothComparisonCachesEmptyTogether) {
  DocumentViews views;
  // Each cache gets its own entry, so clearing just one of them would fail the test.
  views.ActiveHistoryCache()[1] = 2.0;
  views.ActiveHistoryAndForecastCache()[3] = 4.0;
  views.ClearActiveItemCaches();
  EXPECT_TRUE(views.ActiveHistoryCache().empty());
  EXPECT_TRUE(views.ActiveHistoryAndForecastCache().empty());
}

TEST(DocumentViews, TheNavigatorFirstShowsNamesAndDescriptions) {
  const DocumentViews views;
  EXPECT_TRUE(views.Navigator().display.name);
  EXPECT_TRUE(views.Navigator().display.description);
  // A kind of -1 means that none has been placed yet, which keeps it apart from kind 0.
  EXPECT_EQ(views.LastPlacedKind(), -1);
  EXPECT_FALSE(views.NavigatorRebuilding());
}

} // namespace
} // namespace vantrel
