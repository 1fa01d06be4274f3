// Graph windows shown in turn, detail views, and closing the override and tracking views.
#include "app/document/views/view_panes.h"

#include <gtest/gtest.h>

#include "app/document/document/view_registry.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

// Puts graph and detail windows into chosen states through SetFrame, then checks which window the
// pane functions show, open or close. SetFrame writes the records directly, with the frame
// existing in either case, so open false means hidden, not absent. The functions' effects are read
// back from the same records.
class ViewPanesTest : public InputDataTest {
 protected:
  static void SetFrame(CScriptDoc& doc, int kind, bool open) {
    CViewSlot& slot = doc.ProjectSettings().views[kind];
    slot.kind = kind;
    slot.frameExists = true;
    slot.frameVisible = open;
    slot.open = open;
  }
};

TEST_F(ViewPanesTest, ShowNextGraphViewShowsTheFirstHiddenWindowAfterTheFirst) {
  auto doc = MakeProject();
  SetFrame(*doc, 1, true);
  SetFrame(*doc, 13, true);
  SetFrame(*doc, 14, false);
  // Graphs 1 and 2 (kinds 1 and 13) are already open, so the hidden 14 is the one shown, and its
  // kind is returned.
  EXPECT_EQ(ShowNextGraphView(*doc), 14);
  EXPECT_TRUE(doc->ProjectSettings().views[14].open);
  for (int kind : {15, 16}) SetFrame(*doc, kind, true);
  // With 13 to 16 all open no graph is left to show, which is answered with -1.
  EXPECT_EQ(ShowNextGraphView(*doc), -1);
}

TEST_F(ViewPanesTest, WithoutGraphWindowsTheSecondIsOpened) {
  auto doc = MakeProject();
  doc->Options().NumGraphs = 1;
  EXPECT_EQ(ShowNextGraphView(*doc), 13);
  // Opening the second graph also raises the stored graph count from 1 to 2.
  EXPECT_EQ(doc->Options().NumGraphs, 2);
  EXPECT_FALSE(doc->ProjectSettings().views[1].open) << "the first graph record is skipped";
}

TEST_F(ViewPanesTest, DetailViewsAndTheirClosing) {
  auto doc = MakeProject();
  EXPECT_FALSE(IsAnyDetailViewOpen(*doc));
  SetFrame(*doc, kViewKindOverride, false);
  EXPECT_TRUE(IsAnyDetailViewOpen(*doc)) << "a hidden override frame counts";
  SetFrame(*doc, kViewKindTrackingReport, true);
  SetFrame(*doc, kViewKindTrackingGraph, true);
  CloseOverrideAndTrackingViews(*doc);
  for (int kind : {kViewKindOverride, kViewKindTrackingGraph, kViewKindTrackingReport}) {
    EXPECT_FALSE(doc->ProjectSettings().views[kind].open) << kind;
    EXPECT_FALSE(doc->ProjectSettings().views[kind].frameExists) << kind;
  }
  EXPECT_FALSE(IsAnyDetailViewOpen(*doc));
  // Closing the detail views leaves the forecast report open, though the test never gave it a
  // frame.
  EXPECT_TRUE(doc->ProjectSettings().views[kViewKindForecastReport].open);
}

} // namespace
} // namespace vantrel::testing
