// The multi-line cell tip's lines and window: three lines give a window three line heights
// plus 4 pixels tall and the widest line plus 4 wide, its top 16 pixels below the pointer.
#include "app/ui/override/multi_line_tips.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

TEST(MultiLineTipsTest, TheTipIsSizedToItsLinesBelowThePointer) {
  EXPECT_EQ(SplitTipLines("Source: ERP\r\n=OVR1*2\r\nUser: ann"),
            (std::vector<std::string>{"Source: ERP", "=OVR1*2", "User: ann"}));
  EXPECT_EQ(SplitTipLines("one"), (std::vector<std::string>{"one"}));
  EXPECT_EQ(SplitTipLines("a\n\nb").size(), 3u);

  const TipPlacement tip = PlaceMultiLineTip(300, 200, 90, 3, 14);
  EXPECT_EQ(tip.window, (app::Rect{298, 216, 392, 262}));
  EXPECT_EQ(tip.window.Height(), 3 * 14 + 4);
  EXPECT_EQ(tip.window.Width(), 90 + 4);
  EXPECT_EQ(tip.text, (app::Rect{2, 2, 92, 44}));
}

} // namespace
} // namespace vantrel::ui
