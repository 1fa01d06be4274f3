// The push-button cell: a press dragged out pops the face out and back in pushes it again, a
// release inside posts the add-comment message once for the row's item; a release outside,
// or a row without an item, posts nothing; the space bar held pushes the button and its
// release clicks it once; the text moves with the pushed face.
#include "app/ui/grid/simple_button.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace vantrel::ui {
namespace {

class SimpleButtonTest : public ::testing::Test {
 protected:
  CSimpleButton button_{[this] { ++refreshes_; },
                        [this](int id, long long w, long long l) { posted_.emplace_back(id, w, l); }};
  std::map<int, int> rowItems_{{3, 41}, {4, 7}};
  int refreshes_ = 0;
  std::vector<std::tuple<int, long long, long long>> posted_;
};

TEST_F(SimpleButtonTest, DraggedOutAndBackInAndReleasedInsidePostsOnce) {
  button_.SetCell(3, 2);
  EXPECT_TRUE(button_.LButtonDown());
  EXPECT_TRUE(button_.Pressed());
  EXPECT_TRUE(button_.MouseMove(false));
  EXPECT_FALSE(button_.Pressed());
  EXPECT_TRUE(button_.MouseMove(false)); // no change: no redraw
  EXPECT_TRUE(button_.MouseMove(true));
  EXPECT_TRUE(button_.Pressed());
  EXPECT_EQ(refreshes_, 3);
  EXPECT_TRUE(button_.LButtonUp(true, rowItems_));
  EXPECT_FALSE(button_.Pressed());
  EXPECT_FALSE(button_.MouseDown());
  ASSERT_EQ(posted_.size(), 1U);
  EXPECT_EQ(posted_.front(), std::make_tuple(32845, 41LL, 0LL));
  // The pointer moving afterwards, the button up, changes nothing.
  EXPECT_TRUE(button_.MouseMove(true));
  EXPECT_FALSE(button_.Pressed());
}

TEST_F(SimpleButtonTest, AReleaseOutsideOrARowWithoutItemPostsNothing) {
  button_.SetCell(3, 2);
  button_.LButtonDown();
  button_.MouseMove(false);
  EXPECT_TRUE(button_.LButtonUp(false, rowItems_));
  button_.LButtonDown();
  EXPECT_TRUE(button_.LButtonUp(false, rowItems_)); // pressed, but let go outside
  button_.SetCell(9, 2);
  button_.LButtonDown();
  EXPECT_TRUE(button_.LButtonUp(true, rowItems_));
  // A release that had no press.
  EXPECT_TRUE(button_.LButtonUp(true, rowItems_));
  // The right button presses alike but never clicks.
  button_.SetCell(4, 2);
  EXPECT_TRUE(button_.RButtonDown());
  EXPECT_TRUE(button_.Pressed());
  EXPECT_TRUE(button_.RButtonUp());
  EXPECT_FALSE(button_.Pressed());
  EXPECT_TRUE(posted_.empty());
}

TEST_F(SimpleButtonTest, TheSpaceBarHeldPushesAndItsReleaseClicksOnce) {
  button_.SetCell(4, 1);
  EXPECT_TRUE(button_.KeyPressed(true, ' ', rowItems_));
  EXPECT_TRUE(button_.KeyPressed(true, ' ', rowItems_)); // the key repeats while held
  EXPECT_TRUE(button_.Pressed());
  EXPECT_TRUE(posted_.empty());
  EXPECT_TRUE(button_.KeyPressed(false, ' ', rowItems_));
  EXPECT_FALSE(button_.Pressed());
  ASSERT_EQ(posted_.size(), 1U);
  EXPECT_EQ(posted_.front(), std::make_tuple(32845, 7LL, 0LL));
  EXPECT_FALSE(button_.KeyPressed(false, ' ', rowItems_)); // released already
  EXPECT_FALSE(button_.KeyPressed(true, 'a', rowItems_));
  EXPECT_EQ(posted_.size(), 1U);
}

TEST_F(SimpleButtonTest, TheTextSitsInsideTheFaceAndMovesWhenPushed) {
  const GridRange inner{10, 20, 30, 120};
  EXPECT_EQ(CSimpleButton::TextRect(inner, false), (GridRange{11, 21, 28, 118}));
  EXPECT_EQ(CSimpleButton::TextRect(inner, true), (GridRange{12, 22, 29, 119}));
  button_.LButtonDown();
  EXPECT_TRUE(button_.LooksPushed(true));
  EXPECT_FALSE(button_.LooksPushed(false));
}

} // namespace
} // namespace vantrel::ui
