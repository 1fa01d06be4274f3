/*
 * Drives a document's view records and the view commands, then checks two things: the flags left
 * in the records and the window requests noted by the recording frame. That frame creates no
 * windows, so the tests set frameExists and frameVisible by hand wherever a rule depends on them.
 * Shown kinds land in shownViews, while hides, destructions and updates share one ordered list,
 * calls. The two ViewRegistryRules tests need no document and call the registry functions
 * directly.
 */
#include "app/document/document/view_registry.h"

#include <gtest/gtest.h>

#include "app/document/views/view_commands.h"
#include "app/document/views/view_reload.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

using ViewRegistryTest = ItemDocumentTest;

TEST_F(ViewRegistryTest, LookupOfAMissingKindInsertsAClosedRecordWithoutKind) {
  auto doc = MakeItemDocument(0, 0);
  for (int kind : {12, 40, -3}) {
    EXPECT_EQ(doc->FindViewSlot(kind), nullptr) << kind;
    EXPECT_FALSE(doc->IsViewOpen(kind)) << kind;
    // The order of the three calls matters: the first lookup must come back null, and by this one
    // a record exists under the key. Its own kind field stays -1, so the key 12 or 40 can't be
    // read back from the record.
    const CViewSlot* slot = doc->FindViewSlot(kind);
    ASSERT_NE(slot, nullptr) << kind;
    EXPECT_EQ(slot->kind, -1);
    EXPECT_FALSE(slot->open);
    EXPECT_EQ(slot->contentVariant, 2);
  }
  // Existing records are found, not replaced.
  CViewSlot* report = doc->FindViewSlot(kViewKindForecastReport);
  ASSERT_NE(report, nullptr);
  report->title = "kept";
  // Goes through the same record; a replaced record would have lost the title.
  doc->UpdateView(kViewKindForecastReport, 1);
  EXPECT_EQ(doc->FindViewSlot(kViewKindForecastReport)->title, "kept");
}

TEST_F(ViewRegistryTest, ToggleTwiceRestoresTheOpenFlagAndHidesTheFrame) {
  auto doc = MakeItemDocument(0, 0);
  CViewSlot& slot = doc->ToggleView(kViewKindOutlierReport);
  EXPECT_TRUE(slot.open);
  EXPECT_EQ(viewFrame_->shownViews, std::vector<int>{kViewKindOutlierReport});
  slot.frameExists = slot.frameVisible = true; // the GUI created the frame
  // Set so that the check after the second toggle proves closing clears it.
  slot.fixed = true;
  doc->ToggleView(kViewKindOutlierReport);
  EXPECT_FALSE(slot.open);
  EXPECT_FALSE(slot.fixed);
  // Comparing the whole list also proves that the first toggle sent no hide, destroy or update.
  EXPECT_EQ(viewFrame_->calls, std::vector<std::string>{"hide 5"});
}

TEST_F(ViewRegistryTest, BatchModeAnswersFromTheSavedViewsOnly) {
  auto doc = MakeItemDocument(0, 0);
  // The open flag and the saved list name different kinds, so the two modes must give opposite
  // answers for both. The flag survives the batch spell and counts again afterwards.
  doc->FindViewSlot(kViewKindGraph1)->open = true;
  doc->Views().SetSavedViews({kViewKindTrackingGraph});
  RunAsBatch(true);
  EXPECT_TRUE(doc->IsViewOpen(kViewKindTrackingGraph));
  EXPECT_FALSE(doc->IsViewOpen(kViewKindGraph1));
  RunAsBatch(false);
  EXPECT_TRUE(doc->IsViewOpen(kViewKindGraph1));
  EXPECT_FALSE(doc->IsViewOpen(kViewKindTrackingGraph));
}

TEST(ViewRegistryRules, NeedsArchiveCacheTruthTable) {
  struct Case {
    const char* name;
    bool dataRead;
    int visibleKind; // -1: none
    int exceptionsType;
    int deferLoad;
    bool want;
  };
  // Rows two and eight show the two ways to true once data is read: a visible tracking graph
  // although loading is deferred, or no deferral at all. Exception views pass the deferral here
  // with types 3 and 5, not with 2 or 6.
  const Case cases[] = {
      {"no data, nothing deferred", false, 2, 0, 0, false},
      {"tracking graph, deferred", true, 2, 0, 1, true},
      {"tracking report, deferred", true, 6, 0, 1, true},
      {"exception view type 3, deferred", true, 17, 3, 1, true},
      {"exception view type 5, deferred", true, 20, 5, 1, true},
      {"exception view type 2, deferred", true, 22, 2, 1, false},
      {"exception view type 6, deferred", true, 18, 6, 1, false},
      {"exception view type 2, not deferred", true, 18, 2, 0, true},
      {"exception 19 does not count, type 4, deferred", true, 19, 4, 1, false},
      {"no view, not deferred", true, -1, 0, 0, true},
      {"no view, deferred", true, -1, 4, 1, false},
  };
  for (const Case& c : cases) {
    // A fresh registry for each row, so a view opened for one case can't decide the next.
    ViewRegistry views = BuildDefaultViewRegistry(2, 1);
    if (c.visibleKind >= 0) {
      CViewSlot& slot = GetOrInsertViewSlot(views, c.visibleKind);
      slot.open = slot.frameExists = slot.frameVisible = true;
    }
    EXPECT_EQ(NeedsArchiveCache(views, {c.dataRead, c.exceptionsType, c.deferLoad}), c.want) << c.name;
  }
  // Open but hidden tracking graph: the deferred rule decides.
  ViewRegistry views = BuildDefaultViewRegistry(2, 1);
  // frameVisible is left out on purpose: the same facts with a visible kind 2 give true in the
  // table.
  views[2].open = views[2].frameExists = true;
  EXPECT_FALSE(NeedsArchiveCache(views, {true, 0, 1}));
}

TEST(ViewRegistryRules, KindTablesAndCommands) {
  // Runs one past the kinds at both ends, so -1 and 32 are checked as non-reports, as are the gaps
  // at 6, 11 to 16 and 21.
  for (int kind = -1; kind <= 32; ++kind) {
    const bool report = kind == 4 || kind == 5 || (kind >= 7 && kind <= 10) || (kind >= 17 && kind <= 20) ||
                        (kind >= 22 && kind <= 31);
    EXPECT_EQ(IsReportViewKind(kind), report) << kind;
  }
  EXPECT_EQ(GraphViewKindOfCommand(2906), 1);
  EXPECT_EQ(GraphViewKindOfCommand(2910), 16);
  // A second command for graph 1, next to 2906.
  EXPECT_EQ(GraphViewKindOfCommand(3028), 1);
  EXPECT_EQ(GraphViewKindOfCommand(2911), -1);
  EXPECT_EQ(ExceptionViewKindOfCommand(2893), 22);
  EXPECT_EQ(ExceptionViewKindOfCommand(3284), 19);
  EXPECT_EQ(ExceptionViewKindOfCommand(3286), -1);
}

TEST_F(ViewRegistryTest, AddGraphOpensTheNextGraphUpToFive) {
  auto doc = MakeItemDocument(0, 0);
  doc->Options().NumGraphs = 1;
  OnViewAddGraph(*doc);
  EXPECT_EQ(doc->Options().NumGraphs, 2);
  doc->Options().NumGraphs = 5;
  EXPECT_FALSE(CanAddGraph(*doc));
  // Called although CanAddGraph said no: the command has to hold the limit itself.
  OnViewAddGraph(*doc);
  EXPECT_EQ(doc->Options().NumGraphs, 5);
}

TEST_F(ViewRegistryTest, OverrideReportTogglesTheKindOfTheOverrideMode) {
  auto doc = MakeItemDocument(0, 0);
  doc->Options().OverrideMode83 = 1;
  OnViewOverrideReport(*doc);
  EXPECT_TRUE(doc->FindViewSlot(kViewKindOverrideRecords)->open);
  EXPECT_FALSE(doc->FindViewSlot(kViewKindOverrideReport)->open);
  // The mode is read at each command, so the same command now opens the other kind.
  doc->Options().OverrideMode83 = 0;
  OnViewOverrideReport(*doc);
  EXPECT_TRUE(doc->FindViewSlot(kViewKindOverrideReport)->open);
}

TEST_F(ViewRegistryTest, GraphCommandWithoutDataClosesTheGraph) {
  auto doc = MakeItemDocument(1, 0);
  CViewSlot* graph = doc->FindViewSlot(14);
  // frameVisible stays unset, yet a hide is expected: an existing frame is enough.
  graph->open = graph->frameExists = true;
  EXPECT_FALSE(OnViewGraph(*doc, 2908));
  EXPECT_FALSE(graph->open);
  EXPECT_EQ(viewFrame_->calls, std::vector<std::string>{"hide 14"});
  doc->AssignProjectState(kStateDataRead);
  EXPECT_TRUE(OnViewGraph(*doc, 2908));
  EXPECT_TRUE(graph->open);
}

TEST_F(ViewRegistryTest, ClosingTrackingAndExceptionViewsDestroysFramesAndTilesOnce) {
  auto doc = MakeItemDocument(0, 0);
  for (int kind : {2, 6, 17, 22}) {
    CViewSlot* slot = doc->FindViewSlot(kind);
    slot->open = true;
    // Kind 22 is open without a frame, so it must be closed but must not appear among the
    // destructions.
    slot->frameExists = kind != 22;
  }
  CloseTrackingAndExceptionViews(*doc);
  // The order is part of the check: 6 comes before 2, unlike the order in which they were opened.
  EXPECT_EQ(viewFrame_->calls, (std::vector<std::string>{"destroy 6", "destroy 2", "destroy 17"}));
  for (int kind : {2, 6, 7, 17, 18, 19, 20, 22}) EXPECT_FALSE(doc->FindViewSlot(kind)->open) << kind;
}

TEST_F(ViewRegistryTest, UpdatesReachOnlyVisibleViewsOfTheAskedGroup) {
  auto doc = MakeItemDocument(0, 0);
  for (int kind : {0, 1, 4, 9}) {
    CViewSlot* slot = doc->FindViewSlot(kind);
    slot->open = slot->frameExists = true;
    // Kind 9 is a report like 4, but hidden, so only 4 is updated. Kinds 0 and 1 come from the
    // second call, which must not send 4 again.
    slot->frameVisible = kind != 9;
  }
  doc->UpdateOpenReportViews();
  doc->UpdateOpenViews();
  EXPECT_EQ(viewFrame_->calls, (std::vector<std::string>{"update 4/0", "update 0/0", "update 1/0"}));
}

} // namespace
} // namespace vantrel::testing

namespace vantrel::testing {
namespace {

TEST_F(ViewRegistryTest, GraphOptionsFollowMappedHistory) {
  auto doc = MakeItemDocument(2, 0);
  for (std::size_t pane = 1; pane <= 5; ++pane) {
    doc->Options().GraphPanes[pane].InclHistory = 0;
    doc->Options().GraphPanes[pane].InclFCHist = pane == 1 ? 1 : 0;
  }
  RefreshGraphViews(*doc);
  EXPECT_EQ(doc->Options().GraphPanes[1].InclHistory, 1) << "fitted-history graphs show history again";
  EXPECT_EQ(doc->Options().GraphPanes[2].InclHistory, 0) << "left alone without InclFCHist";

  // One mapped value in one item is enough to switch all five panes from history to fitted
  // history, including those that had InclFCHist off.
  main_->items[1]->mappedHistory.Write()[itemDoc_.lastHistoric] = 5.0;
  // Turned on so that the loop below sees it being cleared.
  doc->Options().GraphPanes[3].InclFitted = 1;
  RefreshGraphViews(*doc);
  for (std::size_t pane = 1; pane <= 5; ++pane) {
    EXPECT_EQ(doc->Options().GraphPanes[pane].InclHistory, 0) << pane;
    EXPECT_EQ(doc->Options().GraphPanes[pane].InclFitted, 0) << pane;
    EXPECT_EQ(doc->Options().GraphPanes[pane].InclFCHist, 1) << pane;
  }
}

TEST_F(ViewRegistryTest, ReloadClosesEveryDataViewAndOpensTheForecastReport) {
  auto doc = MakeItemDocument(0, 0);
  for (int kind : {1, 3, 4, 6, 9}) {
    CViewSlot* slot = doc->FindViewSlot(kind);
    slot->open = slot->frameExists = slot->frameVisible = true;
  }
  doc->FindViewSlot(5)->open = true; // no frame yet: stays as it is
  CloseViewsForReload(*doc);
  EXPECT_TRUE(doc->Views().ViewsReset());
  EXPECT_TRUE(doc->FindViewSlot(kViewKindForecastReport)->open);
  EXPECT_TRUE(doc->FindViewSlot(kViewKindForecastReport)->fixed);
  for (int kind : {1, 3, 4, 6, 9}) EXPECT_FALSE(doc->FindViewSlot(kind)->open) << kind;
  EXPECT_TRUE(doc->FindViewSlot(5)->open);
  // Only the last request is fixed: an update with kind -1 and hint 0, after the closing is done.
  EXPECT_EQ(viewFrame_->calls.back(), "update -1/0");
}

} // namespace
} // namespace vantrel::testing
