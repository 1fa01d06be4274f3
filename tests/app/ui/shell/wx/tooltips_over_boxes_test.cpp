// Tooltips in the real main window never stay on screen over a modal box: a cell tip of a
// grid and the toolkit's tooltip of a ribbon control are hidden as soon as a box opens, the
// box then asked through the program's own prompt.
#include <gtest/gtest.h>
#include <wx/popupwin.h>
#include <wx/uiaction.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/ui/dialogs/wx/modal_tooltips.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/override/wx/multi_line_tips.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// What was on screen while the box was up.
struct WhileTheBoxWasUp {
  bool cellTipShown = false;
  int toolkitTooltips = -1;
};

class TooltipsOverBoxesTest : public desktop_test::OpenProjectTest {
 protected:
  // Asks a question through the program's prompt, answered OK from inside the box; what the
  // screen showed then.
  WhileTheBoxWasUp AskAQuestion(const CMultiLineTooltipsPlugin* tips) {
    WhileTheBoxWasUp seen;
    driver_->Boxes().SetListener([&seen, tips](const ShownBox&) {
      seen.cellTipShown = tips != nullptr && tips->TipWindow() != nullptr && tips->TipWindow()->IsShown();
      seen.toolkitTooltips = CountShownToolkitTooltips();
    });
    driver_->Boxes().Queue(wxID_OK);
    Frame().RunSession().Prompt().Ask({"Tooltips over a box?", platform::PromptButtons::OkCancel,
                                       platform::PromptIcon::Question, platform::PromptAnswer::Ok});
    driver_->Boxes().SetListener({});
    driver_->WaitIdle();
    return seen;
  }
};

TEST_F(TooltipsOverBoxesTest, AShownCellTipIsHiddenOnceABoxOpens) {
  if (!Ready()) return;
  if (!driver_->ViewShown(kViewKindForecastReport)) {
    ASSERT_TRUE(driver_->Command(ID_VIEW_FORECAST_REPORT).ok);
  }
  CVTGridWindow* grid = Frame().ReportWindow(kViewKindForecastReport);
  ASSERT_NE(grid, nullptr);
  // The multi-line tips of the override grids, over the report's grid.
  CMultiLineTooltipsPlugin tips(
      *grid, [](int, int) { return std::string("first line\nsecond line"); }, 500);
  const wxPoint at = grid->GetScreenPosition() + wxPoint(40, 40);
  ASSERT_TRUE(tips.ShowTip(1, 1, at.x, at.y));
  driver_->WaitIdle();
  ASSERT_NE(tips.TipWindow(), nullptr);
  ASSERT_TRUE(tips.TipWindow()->IsShown());

  const WhileTheBoxWasUp seen = AskAQuestion(&tips);
  EXPECT_FALSE(seen.cellTipShown) << "the cell tip stayed over the box";
  EXPECT_EQ(seen.toolkitTooltips, 0);
  EXPECT_EQ(tips.TipWindow(), nullptr) << "and does not come back by itself";
}

TEST_F(TooltipsOverBoxesTest, TheToolkitsTooltipOfARibbonControlIsHiddenOnceABoxOpens) {
  if (!Ready()) return;
  wxWindow* selector = driver_->FindControl("3008", &Frame());
  ASSERT_NE(selector, nullptr) << "the ribbon's layout selector";
  ASSERT_FALSE(selector->GetToolTipText().empty());
  // The pointer rests on the selector until the toolkit shows its tooltip.
  wxUIActionSimulator mouse;
  const wxRect rect = selector->GetScreenRect();
  mouse.MouseMove(rect.GetLeft() + rect.width / 2 - 3, rect.GetTop() + rect.height / 2);
  driver_->Pump(std::chrono::milliseconds(50));
  mouse.MouseMove(rect.GetLeft() + rect.width / 2, rect.GetTop() + rect.height / 2);
  for (int turn = 0; turn < 60 && CountShownToolkitTooltips() == 0; ++turn)
    driver_->Pump(std::chrono::milliseconds(100));
  if (CountShownToolkitTooltips() == 0)
    GTEST_SKIP() << "the toolkit showed no tooltip under the pointer on this display (another program's "
                    "window or pointer may be there)";

  const WhileTheBoxWasUp seen = AskAQuestion(nullptr);
  EXPECT_EQ(seen.toolkitTooltips, 0) << "the tooltip stayed over the box";
  mouse.MouseMove(Frame().GetScreenRect().GetRight() + 50, Frame().GetScreenRect().GetBottom() + 50);
  driver_->Pump(std::chrono::milliseconds(50));
}

} // namespace
} // namespace vantrel::ui
