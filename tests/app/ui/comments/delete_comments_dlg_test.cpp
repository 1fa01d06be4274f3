// The delete-comments dialog's logic over the real document and SQLite project: its date
// default, the counts per scope and age, the levels a child project protects, and the delete.
#include "app/ui/comments/delete_comments_dlg.h"

#include <gtest/gtest.h>

#include "app/core/utilities/date_helpers.h"
#include "app/document/database/item_comment_store.h"
#include "tests/app/ui/comments/comments_fixture.h"

namespace vantrel::testing {
namespace {

// Drives the dialog object by method calls, without a window, and compares its count with totals
// worked out by hand from four seeded comments. A test builds the project, sets the active item on
// the document, then sets date, age and scope on the dialog and reads the count back. Applying
// goes through the fixture's prompt, whose answer is queued beforehand. The deleting test then
// checks the items in memory and the database rows separately. Seeded comments are stamped at
// noon, so a cutoff at midnight of the same day does not take them in.
class DeleteCommentsTest : public CommentsProjectTest {
 protected:
  static ItemComment UpdatedOn(int year, int month, int day, const std::string& text) {
    const platform::OleDate at(year, month, day, 12, 0, 0);
    return {1, 0, "ann", at, at, text, false};
  }
  // North 2022-01-01; P1 2023-01-01 and 2024-06-01; P2 2023-05-01; stored in the database.
  std::unique_ptr<CScriptDoc> ProjectWithComments() {
    auto doc = ReadCommentsProject();
    doc->GetItem(north_)->comments = {UpdatedOn(2022, 1, 1, "north")};
    doc->GetItem(p1_)->comments = {UpdatedOn(2023, 1, 1, "p1 old"), UpdatedOn(2024, 6, 1, "p1 new")};
    doc->GetItem(p2_)->comments = {UpdatedOn(2023, 5, 1, "p2")};
    // Filling the items' vectors changes memory only. Without this write the database checks after
    // a delete would find no rows whether or not the delete reached them.
    EXPECT_TRUE(StoreItemComments(*doc)) << ::testing::PrintToString(MessageTexts(*doc));
    return doc;
  }
};

TEST_F(DeleteCommentsTest, TheDateStartsAYearBackInLocalTimeAndShowsAsDayMonthNameYear) {
  auto doc = ReadCommentsProject();
  CDeleteCommentsDlg dialog(*doc);
  dialog.OnInitDialog();
  // Dates count in days, so a year back is a flat 365 days, which lands one calendar day off when
  // a 29 February lies between.
  const double yearAgo = app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime()).Value() - 365.0;
  EXPECT_NEAR(dialog.DateShown().Value(), yearAgo, 1.0 / 1440.0); // within a minute
  EXPECT_EQ(CDeleteCommentsDlg::DateFormat(), "yyyy-MMM-dd");
  EXPECT_FALSE(dialog.DateEnabled()) << "the date waits for its check box";
}

TEST_F(DeleteCommentsTest, TheCountFollowsScopeAndAge) {
  auto doc = ProjectWithComments();
  CDeleteCommentsDlg dialog(*doc);
  dialog.OnInitDialog();
  struct Case {
    int active;
    DeleteCommentsScope scope;
    bool olderThan;
    int count;
  };
  // Three of the four comments are older than this cutoff; only P1's of June 2024 is not. Rows
  // with olderThan false get the cutoff too and must ignore it, which is why P1 alone counts 2
  // there.
  const platform::OleDate cutoff(2024, 1, 1, 0, 0, 0);
  const std::vector<Case> cases = {
      {p1_, DeleteCommentsScope::ThisItem, false, 2},   // every comment before now
      {p1_, DeleteCommentsScope::ThisItem, true, 1},    // only the one of 2023
      {north_, DeleteCommentsScope::ThisItem, true, 1}, // the group's own
      {north_, DeleteCommentsScope::ItemAndDescendants, true, 3},
      {north_, DeleteCommentsScope::ItemAndDescendants, false, 4},
      {p2_, DeleteCommentsScope::AllItems, false, 4},
      {p2_, DeleteCommentsScope::AllItems, true, 3},
  };
  // One dialog serves all rows, so each row sets every input anew. The active item is set on the
  // document, not on the dialog, and therefore comes before the setters.
  for (const Case& c : cases) {
    doc->AssignActiveIndex(c.active);
    dialog.OnDateChange(cutoff);
    dialog.SetOlderThan(c.olderThan);
    dialog.SetScope(c.scope);
    EXPECT_EQ(dialog.Count(), c.count) << c.active << " " << static_cast<int>(c.scope) << " " << c.olderThan;
    EXPECT_EQ(dialog.ApplyEnabled(), c.count > 0);
    EXPECT_EQ(dialog.DateEnabled(), c.olderThan);
  }
  // Reads the state the last row left behind, so a row added at the end changes the number
  // expected here.
  EXPECT_EQ(dialog.CountText(), "Comments affected: 3");
}

TEST_F(DeleteCommentsTest, ApplyDeletesTheCountedCommentsFromItemsAndDatabaseThenCountsAgain) {
  auto doc = ProjectWithComments();
  CDeleteCommentsDlg dialog(*doc);
  dialog.OnInitDialog();
  doc->AssignActiveIndex(north_);
  dialog.OnDateChange(platform::OleDate(2024, 1, 1, 0, 0, 0));
  dialog.SetOlderThan(true);
  dialog.SetScope(DeleteCommentsScope::ItemAndDescendants);
  ASSERT_EQ(dialog.Count(), 3);

  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  EXPECT_EQ(dialog.OnApply(), 0);
  EXPECT_EQ(dialog.Count(), 3) << "cancelled: nothing changes";

  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_EQ(dialog.OnApply(), 3);
  EXPECT_EQ(dialog.Count(), 0);
  EXPECT_FALSE(dialog.ApplyEnabled());
  EXPECT_EQ(StoredTexts(*doc, p1_), (std::vector<std::string>{"p1 new"}));
  EXPECT_TRUE(StoredTexts(*doc, p2_).empty());
  EXPECT_TRUE(StoredTexts(*doc, north_).empty());
  ASSERT_EQ(doc->GetItem(p1_)->comments.size(), 1U);
  EXPECT_EQ(doc->GetItem(p1_)->comments[0].strText, "p1 new");
}

TEST_F(DeleteCommentsTest, AChildProjectsProtectedLevelsAreLeftOut) {
  auto doc = ProjectWithComments();
  doc->ProjectSettings().ProjCollabType = 1;
  // With the region left out, the four comments come down to P1's two and P2's one.
  doc->ProjectSettings().HierLevelLimit = 2; // the region level is the parent's
  CDeleteCommentsDlg dialog(*doc);
  dialog.OnInitDialog();
  doc->AssignActiveIndex(north_);
  dialog.SetScope(DeleteCommentsScope::AllItems);
  EXPECT_EQ(dialog.Count(), 3);
  // The two calls form one range, so EligibleItems must return the same kept list each time, not a
  // fresh copy.
  EXPECT_EQ(std::count(dialog.EligibleItems().begin(), dialog.EligibleItems().end(), north_), 0);
  dialog.SetScope(DeleteCommentsScope::ThisItem);
  EXPECT_EQ(dialog.Count(), 0);
  EXPECT_TRUE(dialog.EligibleItems().empty());
}

TEST_F(DeleteCommentsTest, TheDateBoxTakesADateFrom1900UpToTodayAndRefusesAnyOtherText) {
  auto doc = ProjectWithComments();
  CDeleteCommentsDlg dialog(*doc);
  dialog.OnInitDialog();
  doc->AssignActiveIndex(north_);
  dialog.SetScope(DeleteCommentsScope::ItemAndDescendants);
  dialog.SetOlderThan(true);
  dialog.OnDateText("2024-Jan-01");
  ASSERT_EQ(dialog.DateProblem(), "");
  ASSERT_EQ(dialog.Count(), 3);
  EXPECT_EQ(dialog.DateText(), "2024-Jan-01");
  struct Case {
    const char* typed;
    const char* shown; // the date the box then holds
    int count;
    bool refused;
  };
  // The row order matters: a refused text leaves the last accepted date in the box, so every
  // refused row shows the 1900-Jan-01 accepted just before them. The count is compared only for
  // accepted rows.
  const std::vector<Case> cases = {
      {" 2023-may-01 ", "2023-May-01", 2, false}, // north and p1 old; p2 is at noon that day
      {"2023-06-01", "2023-Jun-01", 3, false},    // yyyy-mm-dd as well
      {"1900-Jan-01", "1900-Jan-01", 0, false},   {"last year", "1900-Jan-01", 0, true},
      {"2023-Foo-01", "1900-Jan-01", 0, true},    {"2023-Feb-30", "1900-Jan-01", 0, true},
      {"1899-Dec-31", "1900-Jan-01", 0, true},    {"9999-Jan-01", "1900-Jan-01", 0, true}, // in the future
  };
  for (const Case& c : cases) {
    dialog.OnDateText(c.typed);
    EXPECT_EQ(dialog.DateText(), c.shown) << c.typed;
    EXPECT_EQ(dialog.DateProblem().empty(), !c.refused) << c.typed;
    if (!c.refused) {
      EXPECT_EQ(dialog.Count(), c.count) << c.typed;
    }
    EXPECT_FALSE(c.refused && dialog.ApplyEnabled()) << c.typed;
  }
  dialog.OnDateText("last year");
  EXPECT_EQ(dialog.DateProblem(),
            "\"last year\" is no date. Type the date as year-month-day, for example 1900-Jan-01.");
  // A well-formed date out of range gets a different message from text that cannot be read as a
  // date.
  dialog.OnDateText("2100-Jan-01");
  EXPECT_EQ(dialog.DateProblem(), "The date must lie between 1900-Jan-01 and today.");
  // A refused date deletes nothing, even asked; clearing older-than counts up to now again.
  dialog.OnDateText("2024-Jan-01");
  // The date accepted just before selects three comments, so the zero from OnApply comes from the
  // refusal, not from an empty selection.
  dialog.OnDateText("soon");
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_EQ(dialog.OnApply(), 0);
  EXPECT_EQ(StoredTexts(*doc, north_), (std::vector<std::string>{"north"}));
  dialog.SetOlderThan(false);
  EXPECT_EQ(dialog.DateProblem(), "");
  // All four count again, the one of June 2024 included, and the refused text no longer holds
  // Apply back.
  EXPECT_EQ(dialog.Count(), 4);
  EXPECT_TRUE(dialog.ApplyEnabled());
}

} // namespace
} // namespace vantrel::testing
