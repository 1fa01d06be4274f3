// The services the main frame and the commands ask of the document before something else
// happens: event windows confirmed and closed, the override view's edits settled or
// committed, the comparison bar hidden, the forecast report's window found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/document/document/view_registry.h"
#include "app/document/views/view_panes.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

// Sets up view slots and window answers by hand, calls one pane service, then checks what the
// service left in the document and what it asked of the window side. The slots and the override
// editing's uncommitted flag are the document's state; viewFrame_ supplies the user's answers and
// logs each question in paneCalls and each view update in calls. A test therefore prepares project
// state, frames and answers before the call, and clears paneCalls wherever an earlier round would
// blur the next comparison.
class PaneServicesTest : public ItemDocumentTest {
 protected:
  // With visible false the slot gets a window that exists but is hidden, the case
  // FindForecastReportView must still find. The result of FindViewSlot is dereferenced unchecked,
  // so the kind must already have a record.
  static void GiveFrame(CScriptDoc& doc, int kind, bool visible = true) {
    CViewSlot& slot = *doc.FindViewSlot(kind);
    slot.frameExists = true;
    slot.open = slot.frameVisible = visible;
  }
};

TEST_F(PaneServicesTest, EventWindowsAreConfirmedInGraphOrderAndOnlyTheFirstCloses) {
  auto doc = MakeItemDocument(2, 0);
  EXPECT_FALSE(HasOpenEventWindow(*doc));
  EXPECT_TRUE(CloseEventWindows(*doc)) << "nothing to close";
  // The frames are given in descending kind order, so the log below, 13 before 16, cannot come
  // from the order in which they were given.
  for (int kind : {16, 13, 1}) GiveFrame(*doc, kind);
  viewFrame_->eventWindows = {16, 13};
  viewFrame_->eventWindows.insert(2); // the tracking graph has no event window to ask
  EXPECT_TRUE(HasOpenEventWindow(*doc));
  viewFrame_->cancelEvents = {13};
  ConfirmEventChanges(*doc);
  // Cancel on graph 2 (kind 13) goes on to the next; graph 5 answers and ends the round.
  EXPECT_EQ(viewFrame_->paneCalls, (std::vector<std::string>{"confirm 13", "confirm 16"}));
  // The log keeps growing across calls; without this the two confirmations above would be counted
  // as CloseEventWindows' own.
  viewFrame_->paneCalls.clear();
  // Unlike ConfirmEventChanges, which went on to 16 after the Cancel on 13, closing stops at the
  // first Cancel: 16 is not asked and false is returned.
  EXPECT_FALSE(CloseEventWindows(*doc)) << "Cancel stops the calling command";
  EXPECT_EQ(viewFrame_->paneCalls, std::vector<std::string>{"confirm 13"});
  viewFrame_->cancelEvents.clear();
  EXPECT_TRUE(CloseEventWindows(*doc));
  EXPECT_EQ(viewFrame_->eventWindows, (std::set<int>{2, 16})) << "the other window stays open";
}

TEST_F(PaneServicesTest, OverrideEditsAreSettledByTheOverrideMode) {
  struct Case {
    const char* name;
    int state;
    bool view;
    int mode83;
    int manual;
    // The document's own flag, separate from pending, which is what the override window reports
    // about edits still in it.
    bool uncommitted;
    bool pending;
    std::vector<std::string> calls;
    // The value SettleOverrideViewEdits must return; it is true only in the row without manual
    // mode, where the window still has pending edits after the commit question.
    bool stillPending;
  };
  // Which question is asked depends on the mode. Record mode (mode83 1) goes by the uncommitted
  // flag even when manual is 1. With mode83 0 and manual 1 only the window's pending edits count,
  // so the last row, uncommitted but not pending, resets without a question. The first two rows
  // have edits of both sorts, yet without the view or the forecast nothing is called.
  const std::vector<Case> cases = {
      {"no override view", kStateForecastMade, false, 0, 1, true, true, {}, false},
      {"no forecast", kStateDataRead, true, 0, 1, true, true, {}, false},
      {"record mode asks to commit",
       kStateForecastMade,
       true,
       1,
       1,
       true,
       false,
       {"commit question", "reset edits"},
       false},
      {"without manual mode",
       kStateForecastMade,
       true,
       0,
       0,
       true,
       true,
       {"commit question", "reset edits"},
       true},
      {"nothing uncommitted", kStateForecastMade, true, 1, 0, false, false, {"reset edits"}, false},
      {"manual mode keeps pending edits",
       kStateForecastMade,
       true,
       0,
       1,
       false,
       true,
       {"keep question", "reset edits"},
       false},
      {"manual mode without edits", kStateForecastMade, true, 0, 1, true, false, {"reset edits"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = MakeItemDocument(2, 0);
    doc->SetProjectState(c.state);
    if (c.view) GiveFrame(*doc, kViewKindOverride);
    doc->Options().OverrideMode83 = c.mode83;
    doc->Options().ManualOverride = c.manual;
    if (c.uncommitted) doc->OverrideEditing().MarkEditsUncommitted();
    viewFrame_->overridePendingEdits = c.pending;
    EXPECT_EQ(SettleOverrideViewEdits(*doc), c.stillPending);
    EXPECT_EQ(viewFrame_->paneCalls, c.calls);
    // The flag is checked only where the service acted outside plain manual mode. The last row
    // goes in with the flag set in manual mode, and what becomes of it there is left open.
    if (!c.calls.empty() && (c.mode83 != 0 || c.manual == 0)) {
      EXPECT_FALSE(doc->OverrideEditing().HasUncommittedEdits());
    }
  }
}

TEST_F(PaneServicesTest, UncommittedEditsAreCommittedOrStayAndTheViewsFollowOnlyOnceCommitted) {
  auto doc = MakeItemDocument(2, 0);
  doc->OverrideEditing().MarkEditsUncommitted();
  EXPECT_FALSE(CommitPendingOverrides(*doc)) << "no override view: nothing to ask";
  doc->SetProjectState(kStateForecastMade);
  GiveFrame(*doc, kViewKindOverride);
  GiveFrame(*doc, kViewKindGraph1);
  // Marked again so that the next call starts with uncommitted edits, whatever the call without a
  // view did to the flag.
  doc->OverrideEditing().MarkEditsUncommitted();
  // The user answers No to nothing: the edits stay uncommitted, the views keep what they show.
  EXPECT_TRUE(CommitPendingOverrides(*doc));
  EXPECT_EQ(viewFrame_->calls, std::vector<std::string>{});
  // Stands for the user agreeing to commit: the edits become settled while the question is being
  // asked, so the service has to read the flag again after the question to return false.
  viewFrame_->onCommitQuestion = [&doc] { doc->OverrideEditing().MarkEditsSettled(); };
  EXPECT_FALSE(CommitPendingOverrides(*doc));
  // The open views that are not reports (graph 1, the override view) are updated.
  EXPECT_EQ(viewFrame_->calls, (std::vector<std::string>{"update 1/0", "update 3/0"}));
  // Two entries for three calls: the first call had no override view and never got as far as the
  // question.
  EXPECT_EQ(viewFrame_->paneCalls, (std::vector<std::string>{"commit question", "commit question"}));
}

TEST_F(PaneServicesTest, ResettingTheItemViewsOpensTheReportAndClosesTheOverrideViewWithoutItsEdits) {
  auto doc = MakeItemDocument(2, 0);
  EXPECT_FALSE(HasOpenItemViews(*doc));
  GiveFrame(*doc, kViewKindGraph1);
  EXPECT_FALSE(HasOpenItemViews(*doc)) << "graph 1 follows the item but is not an item view here";
  // Kind 17 is here as the counterexample: it counts as an open item view, but the reset must
  // leave it open while it closes the other three.
  for (const int kind : {kViewKindOverride, 2, 6, 17}) GiveFrame(*doc, kind);
  EXPECT_TRUE(HasOpenItemViews(*doc));
  doc->OverrideEditing().MarkEditsUncommitted();
  ResetItemViews(*doc);
  EXPECT_FALSE(doc->OverrideEditing().HasUncommittedEdits()) << "the pending edits are dropped";
  for (const int kind : {kViewKindOverride, 2, 6}) EXPECT_FALSE(doc->FindViewSlot(kind)->open) << kind;
  EXPECT_TRUE(doc->FindViewSlot(17)->open) << "other item views stay";
  // The test gave this kind no frame, so the reset has to do more than show an existing window.
  EXPECT_TRUE(doc->FindViewSlot(kViewKindForecastReport)->open) << "the forecast report opens";
}

TEST_F(PaneServicesTest, TheForecastReportIsFoundOnlyWithItsWindowAndTheBarHiddenOnlyWhenShown) {
  auto doc = MakeItemDocument(1, 0);
  EXPECT_EQ(FindForecastReportView(*doc), nullptr);
  GiveFrame(*doc, kViewKindForecastReport, false);
  EXPECT_EQ(FindForecastReportView(*doc), doc->FindViewSlot(kViewKindForecastReport))
      << "hidden still exists";
  // A record made by lookup (kind -1) is never a view.
  doc->IsViewOpen(kViewKindWithoutRecord);
  // Gives the record a window, so that the null result below is due to the kind and not to a
  // missing frame.
  doc->FindViewSlot(kViewKindWithoutRecord)->frameExists = true;
  EXPECT_EQ(FindView(doc->ProjectSettings().views, kViewKindWithoutRecord), nullptr);
  // Grid windows of the query and FVA reports are not looked up.
  GiveFrame(*doc, 10);
  EXPECT_EQ(FindView(doc->ProjectSettings().views, 10), nullptr);
  EXPECT_FALSE(IsCompForecastsBarVisible(*doc));
  // Nothing is checked after this call; it passes by returning normally when no bar is shown.
  HideCompForecastsBar(*doc); // the headless window side shows no bar: nothing to hide
}

TEST_F(PaneServicesTest, ClosingForAReloadDropsTheOverrideViewsEditsWithoutAsking) {
  auto doc = MakeItemDocument(2, 0);
  doc->SetProjectState(kStateForecastMade);
  GiveFrame(*doc, kViewKindOverride);
  doc->OverrideEditing().MarkEditsUncommitted();
  // Both sorts of edits are present, in the document's flag and in the window, so a question would
  // have something to ask about if closing went through the usual settling.
  viewFrame_->overridePendingEdits = true;
  CloseOverrideAndTrackingViews(*doc);
  EXPECT_FALSE(doc->OverrideEditing().HasUncommittedEdits());
  EXPECT_FALSE(doc->FindViewSlot(kViewKindOverride)->open);
  EXPECT_FALSE(doc->FindViewSlot(kViewKindOverride)->frameExists);
  // Only the first entry matters: the reset comes before anything else, so no question can have
  // preceded it.
  EXPECT_EQ(viewFrame_->paneCalls.front(), "reset edits");
}

} // namespace
} // namespace vantrel::testing
