/*
 * Checks how view frames get their context menus, captions and zoomed places, using a document
 * from the fixture and recorded placements instead of real windows. The caption and zoom tests
 * reach a view through its slot, which is looked up by view kind. The zoom functions take a frame
 * id instead, and Bind ties the two together, so frame 1 is kind 0 and frame 2 is kind 1. A zoom
 * changes both the slot flags and the placements in frame_, and it may post a command, which is
 * collected in posted. Tests that count posted commands therefore depend on the order of their
 * calls.
 */
#include "app/ui/frames/frame_util.h"

#include <gtest/gtest.h>

#include "app/core/utilities/view_placement.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_slot_rules.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

TEST(FrameContextMenu, TheMenuFollowsTheViewKind) {
  // Pairs of view kind and expected menu number. Many kinds share one menu, and -1, which is no
  // view kind, ends up with the same number 9 as kind 12.
  const std::pair<int, int> kinds[] = {{0, 15}, {4, 15}, {6, 15}, {21, 15}, {7, 15},  {31, 15}, {1, 6},
                                       {13, 6}, {16, 6}, {2, 7},  {3, 14},  {11, 34}, {12, 9},  {-1, 9}};
  for (const auto& [kind, menu] : kinds) EXPECT_EQ(FrameMenuResource(kind), menu) << kind;
  EXPECT_TRUE(IsTableReportKind(25));
  EXPECT_FALSE(IsTableReportKind(0));
  EXPECT_FALSE(IsTableReportKind(6));

  // The graph menu with its event-code sub-menu after the event window's entry (the period
  // line, the choice and ten codes); its forecast history entry stays.
  const std::optional<MenuModel> graph = BuildFrameContextMenu(13, {});
  ASSERT_TRUE(graph.has_value());
  EXPECT_EQ(FindMenuItemPosition(*graph, 3277), 9);
  EXPECT_EQ(FindMenuItemPosition(*graph, 2166), 14);
  // Gives the position of the popup that holds the command, not of the command itself. It is
  // asserted because the next line uses it as an index.
  ASSERT_EQ(FindPopupContainingCommand(*graph, 2118), 15);
  const MenuEntry& codes = graph->Entries()[15];
  EXPECT_EQ(codes.text, "Event Code");
  ASSERT_TRUE(codes.popup);
  EXPECT_EQ(codes.popup->Entries().size(), 14u);
  EXPECT_EQ(codes.popup->Entries()[2].command, 2119);
  EXPECT_EQ(codes.popup->Entries().back().command, 2117);
  EXPECT_EQ(graph->Entries().back().command, 2167);
  // The language module's text replaces the English one.
  const std::optional<MenuModel> diagnostics = BuildFrameContextMenu(11, [](int menu, int command) {
    // The callback is asked with the menu number and the command. Returning nullopt keeps the
    // built-in text, which is why the first entry still reads Format... below.
    return menu == 34 && command == 2782 ? std::optional<std::string>("Autokorrelation") : std::nullopt;
  });
  ASSERT_TRUE(diagnostics.has_value());
  EXPECT_EQ(diagnostics->Entries()[FindMenuItemPosition(*diagnostics, 2782)].text, "Autokorrelation");
  EXPECT_EQ(diagnostics->Entries()[0].text, "Format...");
  // The plan-versus-actual menu ends with a separator and the waterfall choices.
  const std::optional<MenuModel> planActual = BuildFrameContextMenu(2, {});
  ASSERT_TRUE(planActual.has_value());
  EXPECT_EQ(FindMenuItemPosition(*planActual, 2371), 3);
  EXPECT_EQ(FindMenuItemPosition(*planActual, 2372), 5); // after the separator at 4
  EXPECT_EQ(planActual->Entries().back().command, 2697);
  // No menu of its own: kind 12, and the grid and override views that fill theirs.
  EXPECT_FALSE(BuildFrameContextMenu(12, {}).has_value());
  EXPECT_FALSE(BuildFrameContextMenu(0, {}).has_value());
}

class FrameBehaviourTest : public vantrel::testing::DocumentTest {
 protected:
  void SetUp() override { doc_ = MakeDocument(); }
  // Inserts the slot if the document has none for this kind, so tests can name any kind without
  // preparing it.
  CViewSlot& Slot(int kind) { return GetOrInsertViewSlot(doc_->ProjectSettings().views, kind); }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(FrameBehaviourTest, ACaptionEqualToTheDefaultStoresNothing) {
  CViewSlot& report = Slot(0);
  const std::string defaultTitle = GetViewTitle(*doc_, 0);
  ASSERT_FALSE(defaultTitle.empty());
  CaptionEdit edit = BeginCaptionEdit(*doc_, report);
  // No title is stored yet, so the edit starts with the default as its value.
  EXPECT_EQ(edit.value, defaultTitle);
  EXPECT_EQ(edit.defaultTitle, defaultTitle);
  EXPECT_FALSE(ApplyCaptionEdit(*doc_, report, "Mine")) << "no graph: the ribbon stays";
  EXPECT_EQ(report.title, "Mine");
  EXPECT_EQ(BeginCaptionEdit(*doc_, report).value, "Mine");
  ApplyCaptionEdit(*doc_, report, defaultTitle);
  // An empty title stands for the default. Entering the default text clears the stored title
  // rather than saving a copy of it.
  EXPECT_TRUE(report.title.empty());
  // A different case is a title of its own.
  std::string upper = defaultTitle;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // byte outside ASCII can have in a plain char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ApplyCaptionEdit(*doc_, report, upper);
  EXPECT_EQ(report.title, upper);
  // A graph's title changes the graph menus of the ribbon.
  EXPECT_TRUE(ApplyCaptionEdit(*doc_, Slot(14), "Regions"));
}

TEST_F(FrameBehaviourTest, TheCaptionIsCutTo255Characters) {
  CViewSlot& report = Slot(0);
  report.title = std::string(300, 'x');
  EXPECT_EQ(FrameTitle(*doc_, report, false), std::string(255, 'x'));
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "\xC3\xA4"; // two bytes each
  report.title = umlauts;
  // The limit counts characters, not bytes: 255 characters of two bytes each are 510 bytes. A cut
  // at 255 bytes would split the 128th character.
  EXPECT_EQ(FrameTitle(*doc_, report, false), umlauts.substr(0, 510));
}

// Three views with frames 1, 2 and 3 (the forecast report, graph 1 and the item report); the
// item report's frame is hidden. The window area is 800 x 600.
class FrameZoomTest : public FrameBehaviourTest {
 protected:
  // The base SetUp comes first because it creates doc_, which the options and Bind need.
  // Snap-to-grid is switched on so that a zoom posts its arranging command.
  void SetUp() override {
    FrameBehaviourTest::SetUp();
    frame_->mdiClientSize = std::make_pair(800, 600);
    doc_->Options().SnapToGrid = 1;
    Bind(0, 1, true, {10, 20, 410, 320});
    Bind(1, 2, true, {50, 60, 350, 260});
    Bind(9, 3, false, {0, 0, 100, 100});
  }
  // Connects a view kind with a frame id. A hidden view gets no placement at all, so a zoom finds
  // no place to remember for it.
  void Bind(int kind, int frameId, bool visible, const app::Rect& rect) {
    CViewSlot& slot = Slot(kind);
    slot.open = visible;
    slot.frameExists = true;
    slot.frameVisible = visible;
    slot.frameId = frameId;
    if (visible) frame_->placements[kind] = Place(rect);
  }
  static WindowPlacement Place(const app::Rect& rect) {
    WindowPlacement placement;
    placement.showCmd = 1;
    placement.left = rect.left;
    placement.top = rect.top;
    placement.right = rect.right;
    placement.bottom = rect.bottom;
    return placement;
  }
  // The lookup uses at, which throws for a kind without a placement, so this suits just the views
  // bound as visible.
  app::Rect Where(int kind) const {
    const WindowPlacement& p = frame_->placements.at(kind);
    return {p.left, p.top, p.right, p.bottom};
  }
  std::vector<int> posted;
  // Records commands instead of sending them, so a test can check what a zoom or move asked for;
  // nothing carries the command out.
  std::function<void(int)> post = [this](int command) { posted.push_back(command); };
};

TEST_F(FrameZoomTest, ZoomingOneViewFillsTheAreaAndTheNextZoomPutsEveryViewBack) {
  ToggleZoom(*doc_, 1, post);
  EXPECT_TRUE(Slot(0).zoomed);
  // The two flags split the roles: zoomed marks the view that fills the area, and restoredByZoom
  // marks the other visible views that the next toggle will put back.
  EXPECT_FALSE(Slot(0).restoredByZoom);
  EXPECT_EQ(Where(0), (app::Rect{0, 0, 800, 600}));
  EXPECT_FALSE(Slot(1).zoomed) << "only the one view is zoomed";
  EXPECT_TRUE(Slot(1).restoredByZoom);
  EXPECT_EQ(Where(1), (app::Rect{50, 60, 350, 260})) << "the other view keeps its place";
  EXPECT_FALSE(Slot(9).zoomReturn.has_value()) << "a hidden view has no place to go back to";
  EXPECT_FALSE(Slot(9).restoredByZoom);
  EXPECT_EQ(posted, std::vector<int>{ID_SNAP_VIEWS_TO_GRID});

  // The user moved graph 1 while the report was zoomed; the restore puts it back too.
  frame_->placements[1] = Place({70, 80, 370, 280});
  ToggleZoom(*doc_, 1, post);
  EXPECT_FALSE(Slot(0).zoomed);
  EXPECT_FALSE(Slot(0).restoredByZoom || Slot(1).restoredByZoom);
  EXPECT_EQ(Where(0), (app::Rect{10, 20, 410, 320}));
  // Graph 1 returns to the place saved when the zoom began, not to 70, 80 where it was moved in
  // between.
  EXPECT_EQ(Where(1), (app::Rect{50, 60, 350, 260}));
  // The restore posts the arranging command as well, so two toggles give two commands.
  EXPECT_EQ(posted.size(), 2U);
  // Without snap-to-grid the windows are not arranged after a zoom.
  doc_->Options().SnapToGrid = 0;
  ToggleZoom(*doc_, 2, post);
  EXPECT_TRUE(Slot(1).zoomed);
  EXPECT_EQ(posted.size(), 2U);
}

TEST_F(FrameZoomTest, TheArrangementAfterAZoomLeavesTheZoomedViewFillingTheArea) {
  // Graph 1 has its left edge at 50 and its right at 350, neither a multiple of 20, so snapping
  // has to shift it. The arrangement is called directly because the posted command is merely
  // recorded.
  doc_->Options().GridSpacing = 20;
  ToggleZoom(*doc_, 1, post);
  ArrangeViews(*doc_);
  EXPECT_EQ(Where(0), (app::Rect{0, 0, 800, 600}));
  EXPECT_NE(Where(1), (app::Rect{50, 60, 350, 260})) << "the other view is snapped to the grid";
}

TEST_F(FrameZoomTest, ZoomingAnotherViewPutsTheZoomedOneBackAtItsOwnPlace) {
  ToggleZoom(*doc_, 1, post);
  ToggleZoom(*doc_, 2, post); // graph 1 while the report is zoomed
  EXPECT_TRUE(Slot(1).zoomed);
  EXPECT_FALSE(Slot(0).zoomed);
  EXPECT_TRUE(Slot(0).restoredByZoom);
  // The switch has to use the report's saved place. Taking its current one would save the full 800
  // x 600 as the place to return to.
  EXPECT_EQ(Where(0), (app::Rect{10, 20, 410, 320})) << "not the whole area it filled";
  EXPECT_EQ(Where(1), (app::Rect{0, 0, 800, 600}));
  // Ending the second zoom brings both views back to where they were before the first, so no saved
  // place was lost in the switch.
  ToggleZoom(*doc_, 2, post);
  EXPECT_EQ(Where(0), (app::Rect{10, 20, 410, 320}));
  EXPECT_EQ(Where(1), (app::Rect{50, 60, 350, 260}));
}

TEST_F(FrameZoomTest, AnUnknownFrameOrNoWindowAreaZoomsNothing) {
  // Neither 7 nor 0 is the id of a bound frame. The third call names a real frame, but without a
  // window area there is no size to fill.
  ToggleZoom(*doc_, 7, post);
  ToggleZoom(*doc_, 0, post);
  frame_->mdiClientSize.reset();
  ToggleZoom(*doc_, 1, post);
  EXPECT_FALSE(Slot(0).zoomed || Slot(1).zoomed);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(Where(0), (app::Rect{10, 20, 410, 320}));
}

TEST_F(FrameZoomTest, AMoveEndsTheZoomOfThatViewOnlyMarksTheProjectModifiedAndSnapsWithTheSetting) {
  ToggleZoom(*doc_, 1, post);
  // Drops the command posted by the zoom itself, so that what follows counts only those from the
  // moves.
  posted.clear();
  doc_->Options().SnapToGrid = 0;
  doc_->SetModified(false);
  OnExitSizeMove(*doc_, 2, post); // graph 1 moved: the report stays zoomed
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(Slot(0).zoomed);
  doc_->Options().SnapToGrid = 1;
  // The first move already marked the project, so the flag is reset to show that the second one
  // marks it too.
  doc_->SetModified(false);
  OnExitSizeMove(*doc_, 1, post);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(posted, std::vector<int>{ID_SNAP_VIEWS_TO_GRID});
  EXPECT_FALSE(Slot(0).zoomed) << "the moved view's zoom ends";
  EXPECT_TRUE(Slot(1).restoredByZoom) << "the others are not restored";
  // Ending a zoom by a move leaves the window where it is; the saved place isn't applied as it
  // would be by a toggle.
  EXPECT_EQ(Where(0), (app::Rect{0, 0, 800, 600}));
}

} // namespace
} // namespace vantrel::ui
