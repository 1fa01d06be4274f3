// Where the view windows are: rectangles collected in kind order, placements saved into the
// records and taken back from a project file, the frame's record, multi-item graphs, and the
// arrangement on the snap grid, checked against rectangles worked out by hand.
#include "app/document/document/view_placements.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/document/document/view_registry.h"
#include "tests/app/document/item_document_fixture.h"
#include "tests/app/document/view_placement_support.h"

namespace vantrel::testing {
namespace {

app::Rect Normal(const WindowPlacement& placement) {
  return {placement.left, placement.top, placement.right, placement.bottom};
}

class ViewPlacementsTest : public ItemDocumentTest {
 protected:
  // The kind's window is open and visible at the rectangle.
  void Show(CScriptDoc& doc, int kind, const WindowPlacement& placement) {
    CViewSlot& slot = *doc.FindViewSlot(kind);
    slot.open = slot.frameExists = slot.frameVisible = true;
    viewFrame_->placements[kind] = placement;
  }
};

TEST_F(ViewPlacementsTest, OpenVisibleRectanglesAreCollectedInAscendingKindAndSavedWithTheValidFlag) {
  auto doc = MakeItemDocument(1, 0);
  Show(*doc, 9, PlacementAt(30, 30, 90, 90));
  Show(*doc, 1, PlacementAt(10, 10, 50, 50));
  Show(*doc, 4, PlacementAt(20, 20, 70, 70));
  doc->FindViewSlot(4)->frameVisible = false; // hidden: neither collected nor saved
  CViewSlot& report = *doc->FindViewSlot(4);
  report.placement = PlacementAt(1, 2, 3, 4);
  report.placementValid = true;
  EXPECT_EQ(CollectOpenViewRects(*doc), (std::vector<app::Rect>{{10, 10, 50, 50}, {30, 30, 90, 90}}));
  SaveViewPlacements(*doc);
  EXPECT_TRUE(doc->FindViewSlot(1)->placementValid);
  EXPECT_EQ(doc->FindViewSlot(9)->placement, PlacementAt(30, 30, 90, 90));
  EXPECT_FALSE(report.placementValid);
  EXPECT_EQ(report.placement, PlacementAt(1, 2, 3, 4)) << "the last placement read is kept, flagged invalid";
  EXPECT_FALSE(doc->FindViewSlot(0)->placementValid);
}

// A view the project lists open whose kind has no window keeps the place the project was read
// with, so a save lists it as it was; a closed one without a window keeps none.
TEST_F(ViewPlacementsTest, AnOpenViewWithoutAWindowKeepsThePlaceItWasReadWith) {
  auto doc = MakeItemDocument(1, 0);
  CViewSlot& open = GetOrInsertViewSlot(doc->ProjectSettings().views, 5);
  open.open = true;
  open.placement = PlacementAt(5, 6, 300, 200);
  open.placementValid = true;
  CViewSlot& closed = GetOrInsertViewSlot(doc->ProjectSettings().views, 6);
  closed.placement = PlacementAt(7, 8, 90, 90);
  closed.placementValid = true;
  SaveViewPlacements(*doc);
  EXPECT_TRUE(open.placementValid);
  EXPECT_EQ(open.placement, PlacementAt(5, 6, 300, 200));
  EXPECT_FALSE(closed.placementValid);
}

TEST_F(ViewPlacementsTest, PlacementsFromAProjectFileRefuseKindsWithoutRecordsDuplicatesAndEmptyRectangles) {
  auto doc = MakeItemDocument(1, 0);
  const std::vector<OpenViewEntry> read = {
      {1, PlacementAt(-1200, -40, -300, 500)}, // a monitor left of the main one: kept as it is
      {12, PlacementAt(0, 0, 10, 10)},         // no window is ever made for kind 12
      {32, PlacementAt(0, 0, 10, 10)},
      {1, PlacementAt(0, 0, 400, 300)},  // named twice: the first entry counts
      {8, PlacementAt(50, 50, 50, 200)}, // zero width
      {9, std::nullopt},
  };
  const std::vector<OpenViewEntry> kept = RestoreViewPlacements(*doc, read);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0], (OpenViewEntry{1, PlacementAt(-1200, -40, -300, 500)}));
  EXPECT_EQ(kept[1], (OpenViewEntry{8, std::nullopt}));
  EXPECT_EQ(kept[2], (OpenViewEntry{9, std::nullopt}));
  EXPECT_TRUE(doc->FindViewSlot(1)->placementValid);
  EXPECT_EQ(doc->FindViewSlot(1)->placement, PlacementAt(-1200, -40, -300, 500));
  EXPECT_FALSE(doc->FindViewSlot(8)->placementValid);
  EXPECT_EQ(doc->FindViewSlot(12), nullptr) << "a refused kind gets no record";
  EXPECT_EQ(doc->FindViewSlot(32), nullptr);
}

TEST_F(ViewPlacementsTest, TheRecordOfAFrameAndMultiItemGraphs) {
  auto doc = MakeItemDocument(1, 0);
  Show(*doc, 13, PlacementAt(0, 0, 100, 100));
  doc->FindViewSlot(13)->frameId = 7;
  EXPECT_EQ(FindViewState(*doc, 7), doc->FindViewSlot(13));
  EXPECT_EQ(FindViewState(*doc, 0), nullptr);
  EXPECT_EQ(FindViewState(*doc, 8), nullptr);
  EXPECT_FALSE(IsMultiItemGraph(*doc, 13)) << "a graph of the active item";
  doc->FindViewSlot(13)->itemSet = {0};
  EXPECT_TRUE(IsMultiItemGraph(*doc, 13));
  doc->FindViewSlot(13)->frameVisible = false;
  EXPECT_FALSE(IsMultiItemGraph(*doc, 13)) << "only a visible graph counts";
  Show(*doc, 9, PlacementAt(0, 0, 100, 100));
  doc->FindViewSlot(9)->itemSet = {0};
  EXPECT_FALSE(IsMultiItemGraph(*doc, 9)) << "a report is no graph";
}

TEST(ViewPlacementsRules, SnapToGridLineRoundsToTheNearestCellBorder) {
  // 1,200 pixels in 28 cells of 42.857: 100 is 2.33 cells (-> 2 -> 85.7), 700 is 16.33.
  EXPECT_EQ(SnapToSteps(0, 1200, 100, 28), 85);
  EXPECT_EQ(SnapToSteps(0, 1200, 700, 28), 685);
  EXPECT_EQ(SnapToSteps(0, 600, 350, 14), 342);
  EXPECT_EQ(SnapToSteps(0, 600, -80, 14), 0) << "kept inside the area";
  EXPECT_EQ(SnapToSteps(0, 600, 900, 14), 600);
}

// A graph with its event window open takes no period selections: the flag holds only for a
// visible graph whose frame says so.
TEST_F(ViewPlacementsTest, TheViewKindFlagIsAVisibleGraphsOpenEventWindow) {
  auto doc = MakeItemDocument(1, 0);
  EXPECT_FALSE(doc->IsViewKindFlagSet(1)) << "graph 1 not open";
  Show(*doc, 1, PlacementAt(0, 0, 100, 100));
  EXPECT_FALSE(doc->IsViewKindFlagSet(1)) << "no event window";
  viewFrame_->eventWindows.insert(1);
  EXPECT_TRUE(doc->IsViewKindFlagSet(1));
  doc->FindViewSlot(1)->frameVisible = false;
  EXPECT_FALSE(doc->IsViewKindFlagSet(1)) << "a hidden graph";
  Show(*doc, 9, PlacementAt(0, 0, 100, 100));
  viewFrame_->eventWindows.insert(9);
  EXPECT_FALSE(doc->IsViewKindFlagSet(9)) << "a report has no event window";
}

TEST_F(ViewPlacementsTest, ArrangingSnapsToTheGridWithTheSpacingAndMovesCoincidingWindowsApart) {
  auto doc = MakeItemDocument(1, 0);
  viewFrame_->mdiClientSize = std::make_pair(1200, 600);
  doc->Options().GridBlocks = 15;  // 28 cells across, 14 down
  doc->Options().GridSpacing = 10; // 5 pixels at the border, 2 between windows
  Show(*doc, 1, PlacementAt(100, 50, 700, 350, 3));
  Show(*doc, 8, PlacementAt(0, 0, 1200, 600));
  Show(*doc, 9, PlacementAt(105, 55, 702, 352)); // snaps where kind 1 does
  Show(*doc, 0, PlacementAt(3, 3, 33, 33));
  doc->FindViewSlot(0)->fixed = true; // the forecast report keeps its place
  doc->Views().SetLastPlacedKind(1);
  ArrangeViews(*doc);
  // Kind 8 first: (0, 0, 1200, 600) snaps to itself and moves in by 5 on every side.
  EXPECT_EQ(Normal(viewFrame_->placements[8]), (app::Rect{5, 5, 1195, 595}));
  // Kind 9: 105 -> 85 (+2), 702 -> 685 (-2), 55 -> 42 (+2), 352 -> 342 (-2).
  EXPECT_EQ(Normal(viewFrame_->placements[9]), (app::Rect{87, 44, 683, 340}));
  // Kind 1 comes last, lands on kind 9's rectangle and moves by (56, 28); no longer
  // maximised, since more than one window is arranged.
  EXPECT_EQ(Normal(viewFrame_->placements[1]), (app::Rect{143, 72, 739, 368}));
  EXPECT_EQ(viewFrame_->placements[1].showCmd, 1);
  EXPECT_EQ(Normal(viewFrame_->placements[0]), (app::Rect{3, 3, 33, 33}));
  EXPECT_EQ(viewFrame_->paneCalls, (std::vector<std::string>{"place 8", "place 9", "place 1"}));
  EXPECT_EQ(doc->Views().LastPlacedKind(), -1) << "forgotten once arranged";
  EXPECT_TRUE(doc->FindViewSlot(1)->placementValid) << "the records keep the new places";
  EXPECT_EQ(doc->FindViewSlot(1)->placement->left, 143);
}

// The places of the shown views are taken with the window area's size and given back scaled
// to the area as it is then (1,000 x 600 to 2,000 x 1,200 doubles every edge); a view closed
// in between is shown again, and a hidden one is neither taken nor placed.
TEST_F(ViewPlacementsTest, TakenPlacesComeBackScaledToTheAreaAsItIsNow) {
  auto doc = MakeItemDocument(1, 0);
  doc->RunSession().SetMode(RunMode::Interactive);
  viewFrame_->mdiClientSize = std::make_pair(1000, 600);
  Show(*doc, 0, PlacementAt(0, 0, 500, 300));
  Show(*doc, 1, PlacementAt(333, 100, 1000, 600));
  Show(*doc, 3, PlacementAt(1, 1, 2, 2));
  doc->FindViewSlot(3)->frameVisible = false;
  const CapturedViewPlacements taken = CaptureViewPlacements(*doc);
  EXPECT_EQ(taken.area, std::make_pair(1000, 600));
  ASSERT_EQ(taken.views.size(), 2u);

  viewFrame_->placements[0] = PlacementAt(10, 10, 20, 20); // arranged meanwhile
  doc->FindViewSlot(1)->open = false;                      // closed meanwhile
  viewFrame_->mdiClientSize = std::make_pair(2000, 1200);
  viewFrame_->paneCalls.clear();
  ApplyScaledPlacements(*doc, taken);
  EXPECT_EQ(Normal(viewFrame_->placements[0]), (app::Rect{0, 0, 1000, 600}));
  EXPECT_EQ(Normal(viewFrame_->placements[1]), (app::Rect{666, 200, 2000, 1200}));
  EXPECT_TRUE(doc->FindViewSlot(1)->open);
  EXPECT_EQ(Normal(viewFrame_->placements[3]), (app::Rect{1, 1, 2, 2}));
  EXPECT_EQ(viewFrame_->paneCalls, (std::vector<std::string>{"place 0", "place 1"}));
}

TEST_F(ViewPlacementsTest, ASmallClientAreaOrNoMainWindowIsLeftAlone) {
  auto doc = MakeItemDocument(1, 0);
  Show(*doc, 1, PlacementAt(100, 50, 700, 350));
  ArrangeViews(*doc); // no main window
  viewFrame_->mdiClientSize = std::make_pair(1200, 199);
  ArrangeViews(*doc);
  EXPECT_TRUE(viewFrame_->paneCalls.empty());
}

TEST_F(ViewPlacementsTest, AViewShownWithSnapToGridTakesTheUpperHalfWhenAloneElseFreeSpace) {
  auto doc = MakeItemDocument(1, 0);
  viewFrame_->mdiClientSize = std::make_pair(1000, 600);
  doc->Options().SnapToGrid = 1;
  doc->Options().GridBlocks = 11; // 16 cells across, 10 down
  doc->Options().GridSpacing = 0;
  // The GUI made the frames before; a frame shows while its record is open.
  for (int kind : {8, 9, 10})
    doc->FindViewSlot(kind)->frameExists = doc->FindViewSlot(kind)->frameVisible = true;
  doc->ToggleView(8);
  // Alone: the upper half, (0, 0, 1000, 300), on cell borders already.
  EXPECT_EQ(Normal(viewFrame_->placements[8]), (app::Rect{0, 0, 1000, 300}));
  doc->ToggleView(9);
  // The free space below the first window starts at 301; the grid moves it to 300.
  EXPECT_EQ(Normal(viewFrame_->placements[9]), (app::Rect{0, 300, 1000, 600}));
  doc->FindViewSlot(10)->fillsClientArea = true;
  doc->ToggleView(10);
  EXPECT_EQ(Normal(viewFrame_->placements[10]), (app::Rect{0, 0, 1000, 600}));
}

} // namespace
} // namespace vantrel::testing
