// What the real main window does with the views of a project it opens: the places a project
// saved win over the tiling, which comes only where no saved views came back and the project
// asks for it (AutoArrange); the navigator's refresh after the opening selects no item and
// hides no view.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/core/session/session.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/document_services.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/views/view_command_ids.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_script_runner.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui::desktop_test {
namespace {

namespace fs = std::filesystem;

constexpr int kGraph1 = 1;

class OpenedProjectTilingTest : public OpenProjectTest {
 protected:
  OpenedProjectTilingTest() : OpenProjectTest(SetUpOpens::kNothing) {}
  void TearDown() override {
    OpenProjectTest::TearDown();
    if (autoArrange_) Frame().RunSession().Settings().Options.AutoArrange = *autoArrange_;
  }
  // The application's AutoArrange option, which a project takes when it opens.
  void SetAutoArrange(int value) {
    if (!autoArrange_) autoArrange_ = Frame().RunSession().Settings().Options.AutoArrange;
    Frame().RunSession().Settings().Options.AutoArrange = value;
  }
  void Show(int command) {
    if (!driver_->ViewShown(GetViewKindOfCommand(command))) {
      ASSERT_TRUE(driver_->Command(command).ok) << command;
    }
  }
  void SaveAndClose() {
    Doc().SetModified(true);
    ASSERT_TRUE(driver_->Command(ID_FILE_SAVE).ok);
    ASSERT_FALSE(Doc().IsModified()) << "the project was saved";
    ASSERT_TRUE(Frame().CloseProject());
    ASSERT_TRUE(driver_->WaitIdle());
  }
  void Screenshot(const std::string& name) {
    const DriveResult shot = driver_->Screenshot(Frame(), ArtifactFile(name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }
  static WindowPlacement Place(int left, int top, int right, int bottom) {
    return {.showCmd = kShowNormalWindow, .left = left, .top = top, .right = right, .bottom = bottom};
  }
  static void ExpectPlacedAt(int kind, const WindowPlacement& expected) {
    const CViewSlot* slot = Doc().FindViewSlot(kind);
    ASSERT_TRUE(slot != nullptr && slot->placement) << kind;
    EXPECT_EQ(slot->placement->left, expected.left) << kind;
    EXPECT_EQ(slot->placement->top, expected.top) << kind;
    EXPECT_EQ(slot->placement->right, expected.right) << kind;
    EXPECT_EQ(slot->placement->bottom, expected.bottom) << kind;
  }

  std::optional<int> autoArrange_;
};

// Saved with the report and the graph side by side and AutoArrange on, the project opens
// with both where they were saved, not tiled; a (1, -1) refresh through the frame keeps
// the active item and the report.
TEST_F(OpenedProjectTilingTest, SavedPlacesWinOverTheTilingAndTheRefreshSelectsNothing) {
  const fs::path project = SavableExampleCopy("tiling_saved_places");
  if (!NotReadyReason().empty()) GTEST_SKIP() << NotReadyReason();
  SetAutoArrange(1);
  ASSERT_NO_FATAL_FAILURE(OpenProject(project));
  if (!Ready()) return;
  Doc().Options().SnapToGrid = 0; // the places are the test's, not the grid's
  ASSERT_NO_FATAL_FAILURE(Show(ID_VIEW_FORECAST_REPORT));
  ASSERT_NO_FATAL_FAILURE(Show(ID_VIEW_GRAPH_1));
  const WindowPlacement report = Place(10, 10, 480, 330);
  const WindowPlacement graph = Place(500, 200, 970, 520);
  Frame().SetViewPlacement(kViewKindForecastReport, report);
  Frame().SetViewPlacement(kGraph1, graph);
  SaveViewPlacements(Doc());
  ASSERT_NO_FATAL_FAILURE(SaveAndClose());

  ASSERT_NO_FATAL_FAILURE(OpenProject(project));
  if (!Ready()) return;
  ASSERT_EQ(Doc().Options().AutoArrange, 1) << "the project keeps its option";
  Screenshot("OpenedProjectTilingTest.SavedPlacesWin_1200x800");
  EXPECT_TRUE(driver_->ViewShown(kViewKindForecastReport)) << "saved open, it stays";
  EXPECT_TRUE(driver_->ViewShown(kGraph1));
  ExpectPlacedAt(kViewKindForecastReport, report);
  ExpectPlacedAt(kGraph1, graph);

  const int active = Doc().GetMainItemCount() > 5 ? 5 : 0;
  Doc().SetActiveIndex(active);
  Doc().Dispatcher().Post({kMsgSelectItem, 1, -1});
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(Doc().GetActiveIndex(), active) << "a negative index selects nothing";
  EXPECT_TRUE(driver_->ViewShown(kViewKindForecastReport));
  EXPECT_TRUE(driver_->ViewShown(kGraph1));
  ExpectPlacedAt(kViewKindForecastReport, report);
}

// Saved with no view open, the project restores no views: with AutoArrange on the window
// is tiled (the report, which every load brings up, takes the whole area), without it the
// report keeps its place; either way the report stays shown.
TEST_F(OpenedProjectTilingTest, WithoutSavedViewsTheOpeningTilesOnlyWithAutoArrange) {
  for (const int autoArrange : {1, 0}) {
    SCOPED_TRACE("AutoArrange " + std::to_string(autoArrange));
    const fs::path project = SavableExampleCopy("tiling_no_saved_views_" + std::to_string(autoArrange));
    if (!NotReadyReason().empty()) GTEST_SKIP() << NotReadyReason();
    SetAutoArrange(autoArrange);
    ASSERT_NO_FATAL_FAILURE(OpenProject(project));
    if (!Ready()) return;
    Doc().Options().SnapToGrid = 0;
    ASSERT_NO_FATAL_FAILURE(Show(ID_VIEW_FORECAST_REPORT));
    const WindowPlacement report = Place(40, 30, 560, 350);
    Frame().SetViewPlacement(kViewKindForecastReport, report);
    SaveViewPlacements(Doc());
    for (const int kind : Doc().GetVisibleViewKinds()) {
      ASSERT_TRUE(driver_->CloseView(kind).ok) << kind;
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndClose());

    ASSERT_NO_FATAL_FAILURE(OpenProject(project));
    if (!Ready()) return;
    ASSERT_TRUE(Doc().Views().SavedViews().empty());
    if (autoArrange != 0) Screenshot("OpenedProjectTilingTest.NoSavedViews_1200x800");
    EXPECT_TRUE(driver_->ViewShown(kViewKindForecastReport)) << "the refresh hides no view";
    const app::Rect area = Frame().Area().Model().ZoomedRect();
    const CViewSlot* slot = Doc().FindViewSlot(kViewKindForecastReport);
    ASSERT_TRUE(slot != nullptr && slot->placement);
    const WindowPlacement& place = *slot->placement;
    const bool wholeArea = place.left == area.left && place.top == area.top && place.right == area.right &&
                           place.bottom == area.bottom;
    EXPECT_EQ(wholeArea, autoArrange != 0)
        << place.left << "," << place.top << "," << place.right << "," << place.bottom << " in " << area.left
        << "," << area.top << "," << area.right << "," << area.bottom;
    Doc().SetModified(false);
    ASSERT_TRUE(Frame().CloseProject());
    ASSERT_TRUE(driver_->WaitIdle());
  }
}

} // namespace
} // namespace vantrel::ui::desktop_test
