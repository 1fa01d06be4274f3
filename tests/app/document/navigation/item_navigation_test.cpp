// Navigation to an item: what follows the active item (views, status, comments pane,
// caches), and the view rules it relies on.

#include "app/document/navigation/item_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/series/variable.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_item_rows.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

using testing_support::Period;

// Navigates between items of a small document and compares what the recording frame and mapping
// window noted with what should follow the active item. ShowView opens a view slot, a test adjusts
// its content, and NavigateToItem or a narrower function then acts on the document. The frame's
// call list grows over a whole test, so its expected values cover each earlier step too and also
// fix the order of updates.
class NavigationTest : public ItemDocumentTest {
 protected:
  // The slot is dereferenced unchecked, so the kind must exist in the document. The reference
  // returned lets a caller set further fields in the same statement.
  static CViewSlot& ShowView(CScriptDoc& doc, int kind) {
    CViewSlot& slot = *doc.FindViewSlot(kind);
    slot.open = slot.frameExists = slot.frameVisible = true;
    return slot;
  }
};

TEST_F(NavigationTest, ViewsThatFollowTheActiveItem) {
  struct Case {
    int kind;
    int scope;
    std::set<int> items;
    bool checkContent;
    bool follows;
  };
  // Own items alone do not decide: kind 2 follows with item 5 in its set, kind 13 does not with
  // item 4. Kind 4 with scope 0 follows only when the content is checked, and with scopes 1 and 2
  // it does not follow even then.
  const std::vector<Case> cases = {
      {0, 2, {}, false, true}, {2, 2, {5}, false, true},  {3, 2, {}, false, true},
      {6, 2, {}, false, true}, {11, 2, {}, false, true},  {21, 2, {}, false, true},
      {1, 2, {}, false, true}, {13, 0, {4}, true, false}, // a graph with its own items
      {4, 0, {}, true, true},  {4, 13, {}, true, true},   {8, 14, {}, true, true},
      {9, 16, {}, true, true}, {30, 19, {}, true, true},  {4, 2, {}, true, false},
      {4, 1, {}, true, false}, {4, 0, {}, false, false},
  };
  for (const Case& c : cases) {
    CViewSlot slot;
    slot.contentVariant = c.scope;
    slot.itemSet = c.items;
    EXPECT_EQ(FollowsActiveItem(c.kind, slot, c.checkContent), c.follows)
        << "kind " << c.kind << " scope " << c.scope;
  }
}

// The product-mapping window maps onto each new active item; a navigation to the active item
// changes nothing.
TEST_F(NavigationTest, TheProductMappingWindowFollowsEachNewActiveItem) {
  auto doc = MakeItemDocument(3, 0);
  doc->AssignProjectState(kStateDataRead);
  // No item has been navigated to yet, so this first call already counts as a change and takes the
  // counter from 0 to 1.
  NavigateToItem(*doc, 1);
  EXPECT_EQ(mapping_->follows, 1);
  NavigateToItem(*doc, 1);
  EXPECT_EQ(mapping_->follows, 1) << "the active item did not change";
  NavigateToItem(*doc, 2);
  EXPECT_EQ(mapping_->follows, 2);
  EXPECT_EQ(mapping_->openings, 0) << "following opens no window";
}

TEST_F(NavigationTest, NavigationMarksTheItemViewedAndUpdatesTheFollowingViews) {
  auto doc = MakeItemDocument(3, 1);
  doc->AssignProjectState(kStateDataRead);
  doc->Options().ItemReportSettings.ItemStatus = 0; // the item report shows the status column
  // The status must be 1 before the navigation, because the test expects the step from 1 to 2 and
  // the column refresh that goes with it.
  main_->items[1]->status.nStatus = 1;
  ShowView(*doc, 1);                // graph 1: follows (no own items)
  ShowView(*doc, 2);                // tracking graph: follows
  ShowView(*doc, 4).inclStatus = 1; // status column, lists every item
  ShowView(*doc, 5).itemSet = {1};  // lists item 1, no status column
  ShowView(*doc, 9).itemSet = {1};  // status column from the options
  CViewSlot& outlier = *doc->FindViewSlot(5);
  outlier.contentVariant = 13; // shows the end items below the active item: follows
  // Narrows view 4 to item 2. It has a status column, yet navigating to item 1 must leave it out
  // of the calls below.
  doc->FindViewSlot(4)->itemSet = {2};

  // The counter is read after the setup, so that only the mark made by the navigation itself is
  // measured.
  const int marks = itemDoc_.statusMarks;
  NavigateToItem(*doc, 1);

  EXPECT_EQ(main_->items[1]->status.nStatus, 2);
  EXPECT_EQ(itemDoc_.statusMarks, marks + 1);
  // The comparison fixes the order as well: the status column of view 9 is refreshed first with
  // 27, then the following views 1, 2 and 5 are updated with 1. View 5 appears although it has its
  // own item, because its content variant is 13.
  EXPECT_EQ(viewFrame_->calls,
            (std::vector<std::string>{"update 9/27", "update 1/1", "update 2/1", "update 5/1"}));
  EXPECT_EQ(viewFrame_->graphInvalidations, 1);
  EXPECT_TRUE(doc->Views().GraphRefreshPending());
  EXPECT_EQ(viewFrame_->activeItems, std::vector<int>{1});
  // The size is asserted, not just expected, because the next lines index the first element.
  ASSERT_EQ(viewFrame_->commentPanes.size(), 1u);
  EXPECT_TRUE(viewFrame_->commentPanes[0].enabled);
  ASSERT_EQ(viewFrame_->commentPanes[0].paragraphs.size(), 1u);
  EXPECT_TRUE(viewFrame_->commentPanes[0].paragraphs[0].italic) << "the prompt to enter a comment";
}

TEST_F(NavigationTest, DebugKeysUpdateEveryViewAndHelpersGetNoCommentsOrStatus) {
  auto doc = MakeItemDocument(2, 1);
  doc->AssignProjectState(kStateDataRead);
  helper_->items[0]->status.nStatus = 1;
  SetDebugKeys(true);
  // Indexes run on from the main items into the helpers: with two main items, index 2 is helper 0.
  NavigateToItem(*doc, 2);
  // One call with kind -1 takes the place of the separate calls for each view.
  EXPECT_EQ(viewFrame_->calls, std::vector<std::string>{"update -1/1"});
  // The helper keeps status 1, where a main item would have moved on to 2.
  EXPECT_EQ(helper_->items[0]->status.nStatus, 1);
  ASSERT_EQ(viewFrame_->commentPanes.size(), 1u);
  EXPECT_FALSE(viewFrame_->commentPanes[0].enabled);
  EXPECT_EQ(ShowActiveItemComments(*doc), 0);
}

// Comments are sorted by creation and shown newest first, each header in its user's colour.
TEST_F(NavigationTest, CommentsPaneShowsTheNewestCommentFirst) {
  auto doc = MakeItemDocument(1, 0);
  doc->AssignProjectState(kStateDataRead);
  ItemComment older;
  older.strUser = "ann";
  older.created = platform::OleDate(2024, 1, 5, 9, 0, 0);
  older.strText = "first";
  ItemComment newer = older;
  newer.strUser = "bob";
  newer.created = platform::OleDate(2024, 2, 5, 9, 0, 0);
  newer.strText = "second";
  // Stored newest first, so the sort by creation has to reorder them before they are shown.
  main_->items[0]->comments = {newer, older};
  doc->AssignActiveIndex(0);

  // The result counts comments, not paragraphs: two comments give 2 here but four paragraphs in
  // the pane, a header and a text for each.
  EXPECT_EQ(ShowActiveItemComments(*doc), 2);
  const std::vector<CommentParagraph>& shown = viewFrame_->commentPanes.back().paragraphs;
  ASSERT_EQ(shown.size(), 4u);
  // Six characters are compared, the three letters of the name and three blanks, which leaves the
  // rest of the header open.
  EXPECT_EQ(shown[0].text.substr(0, 6), "bob   ");
  EXPECT_TRUE(shown[0].bold);
  EXPECT_EQ(shown[1].text, "second\n");
  EXPECT_EQ(shown[2].text.substr(0, 6), "ann   ");
  EXPECT_EQ(shown[3].text, "first\n");
  EXPECT_EQ(shown[0].colour, doc->ProjectSettings().GetAuthorColour("bob"));
  EXPECT_EQ(shown[2].colour, doc->ProjectSettings().GetAuthorColour("ann"));
  EXPECT_NE(shown[0].colour, shown[2].colour);
}

// The history map is filled on first use and kept until the next navigation.
TEST_F(NavigationTest, HistoryMapIsCachedUntilTheNextNavigation) {
  auto doc = MakeItemDocument(2, 0);
  for (auto& item : main_->items) {
    item->nY1 = 2022;
    item->nP1 = 10;
    item->nPpy = item->nPpc = 12;
    CVariable& history = *item->series[kSeriesHistory];
    // The storage is sized before the count is set and the values are written through GetData.
    history.EnsureSize(3);
    history.m_nCount = 3;
    for (int i = 0; i < 3; ++i) history.GetData()[i] = 10.0 * (i + 1);
  }
  NavigateToItem(*doc, 0);
  // The three values start at year 2022, period 10, one period apart: value i belongs to period 10
  // + i.
  const std::map<int, double> expected = {
      {Period(2022, 10), 10.0}, {Period(2022, 11), 20.0}, {Period(2022, 12), 30.0}};
  EXPECT_EQ(GetActiveItemHistoryMap(*doc), expected);
  // Writes past the cache straight into the series, so a map built anew would show 99 and a cached
  // one still shows 10.
  main_->items[0]->series[kSeriesHistory]->GetData()[0] = 99.0;
  EXPECT_EQ(GetActiveItemHistoryMap(*doc), expected) << "cached";
  // Item 1 is visited in between because navigating to the item that is already active changes
  // nothing.
  NavigateToItem(*doc, 1);
  NavigateToItem(*doc, 0);
  EXPECT_EQ(GetActiveItemHistoryMap(*doc).at(Period(2022, 10)), 99.0);
}

TEST_F(NavigationTest, StatusColumnsOfTheNumericOutputFollowTheOptions) {
  auto doc = MakeItemDocument(2, 0);
  ShowView(*doc, kViewKindNumericOutput);
  ShowView(*doc, 7).inclStatus = 1;
  // With the option at -1 only view 7 is refreshed, through its own inclStatus; at 0 the numeric
  // output joins it and the result rises from 1 to 2.
  doc->Options().NumericOutputSettings.ItemStatus = -1; // hidden
  EXPECT_EQ(RefreshStatusColumns(*doc, -1), 1);
  doc->Options().NumericOutputSettings.ItemStatus = 0;
  EXPECT_EQ(RefreshStatusColumns(*doc, -1), 2);
  // An item index in place of -1 restricts the refresh to views that list this item. Neither set
  // was filled, so nothing is updated.
  EXPECT_EQ(RefreshStatusColumns(*doc, 1), 0) << "no view lists item 1";
  // The list spans all three refreshes: one call from the first, two from the second and none from
  // the third.
  EXPECT_EQ(viewFrame_->calls, (std::vector<std::string>{"update 7/27", "update 7/27", "update 8/27"}));
}

TEST_F(NavigationTest, ForgottenRowsLeaveEveryView) {
  auto doc = MakeItemDocument(0, 0);
  // The slots are filled without being opened, so the row has to go from views that are not on
  // screen as well.
  doc->FindViewSlot(0)->rowNames = {"Price", "Promo"};
  doc->FindViewSlot(8)->rowNames = {"Price"};
  ForgetRowInViews(*doc, "Price");
  EXPECT_EQ(doc->FindViewSlot(0)->rowNames, std::set<std::string>{"Promo"});
  // Removing the last name leaves an empty set in the slot.
  EXPECT_TRUE(doc->FindViewSlot(8)->rowNames.empty());
}

} // namespace
} // namespace vantrel::testing
