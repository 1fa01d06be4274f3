// Deleting the overrides and comments of items on a real document and its project database,
// on SQLite and on the private PostgreSQL server: the count shown is what goes, one question,
// both override storages, the recalculation waited for, comments taken by their last change
// with one changed exactly at the limit kept, protected levels of a child project kept, and a
// delete the database refuses leaving database and items as they were.
#include "app/document/editing/override_deletion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/command_predicates.h"
#include "tests/app/document/editing/override_rows_fixture.h"

namespace vantrel::testing {
namespace {

// The tests compare what a delete reports with what is left in the database and in the items, for
// both values of OverrideMode83. Commands work from the active item, while DeleteItemsOverrides
// and DeleteComments take the items directly. Both ask first, so an answer must be queued before
// the call; otherwise the delete is cancelled.
class ZeltOverrideDeletionTest : public OverrideRowsTest {};

TEST_P(ZeltOverrideDeletionTest, InProcessOverridesOfABranchAreCountedAskedAndDeleted) {
  doc_->Options().OverrideMode83 = 0;
  InProcessRow(p1_, kJanuary2022, 1);
  InProcessRow(p1_, kJanuary2022 + 1, 3);
  InProcessRow(p2_, kJanuary2022, 2);
  doc_->AssignActiveIndex(north_);
  // Two rows of P1 and one of P2 make 3, reached from NORTH through its descendants. The question
  // below must show this same number.
  EXPECT_EQ(CountItemsOverrides(*doc_, ActiveItemAndDescendants(*doc_), OverrideRowsToDelete(*doc_)), 3);

  // Cancel changes nothing.
  OnDeleteOverridesBranch(*doc_);
  EXPECT_NE(LastQuestion().find("Warning - 3 overrides will be deleted."), std::string::npos)
      << LastQuestion();
  EXPECT_NE(LastQuestion().find("cannot be undone"), std::string::npos);
  EXPECT_EQ(Rows(data::zelt::kIPOverrides), 3);
  EXPECT_TRUE(doc_->GetItem(p1_)->bHasOverrides);

  // Taken after the cancelled attempt, which had already asked once.
  const std::size_t asked = prompt_->Messages().size();
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  OnDeleteOverridesBranch(*doc_);
  EXPECT_EQ(prompt_->Messages().size(), asked + 1) << "one question";
  EXPECT_EQ(Rows(data::zelt::kIPOverrides), 0);
  EXPECT_FALSE(doc_->GetItem(p1_)->bHasOverrides);
  EXPECT_FALSE(doc_->GetItem(p2_)->bHasOverrides);
  // The delete leaves a recalculation pending, and until it is done the commands for overrides and
  // for comments are both off.
  EXPECT_TRUE(doc_->RunState().IsRecalculationPending());
  EXPECT_FALSE(OnUpdateDeleteOverrides(*doc_)) << "waits for the recalculation";
  EXPECT_FALSE(OnUpdateDeleteCommentsBranch(*doc_));
}

// P2 gets a row as well, to show that deleting P1's overrides touches neither its records nor its
// inherited row.
TEST_P(ZeltOverrideDeletionTest, PerPeriodRowsOfOneItemGoWithTheirInheritedOverrides) {
  doc_->Options().OverrideMode83 = 1;
  OverrideRow(p1_, kJanuary2022);
  OverrideRow(p1_, kJanuary2022 + 1);
  OverrideRow(p2_, kJanuary2022);
  doc_->AssignActiveIndex(p1_);
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  const std::vector<int> items = {p1_};
  EXPECT_EQ(DeleteItemsOverrides(*doc_, items, OverrideRowsToDelete(*doc_)), 2);
  EXPECT_NE(LastQuestion().find("Warning - 2 overrides will be deleted."), std::string::npos)
      << LastQuestion();
  const std::string p1Id = std::to_string(doc_->GetItem(p1_)->nDbItemId);
  // In this table a deleted override stays as a row with Override_Status 3, so a plain row count
  // would still find it. The inherited overrides are really removed and are counted without a
  // status.
  EXPECT_EQ(Rows(data::zelt::kOverrides83, "ItemId = " + p1Id + " AND Override_Status <> 3"), 0);
  EXPECT_EQ(Rows(data::zelt::kInherOverrides, "ItemId = " + p1Id), 0);
  EXPECT_EQ(Rows(data::zelt::kInherOverrides), 1) << "P2's stays";
  EXPECT_TRUE(doc_->GetItem(p1_)->overrideRecords.empty());
  EXPECT_FALSE(doc_->GetItem(p2_)->overrideRecords.empty());
  // Counted again, what is already deleted counts nothing.
  EXPECT_EQ(CountItemsOverrides(*doc_, items, {1}), 0);
}

// Both storages run on the same document, one after the other, so each pass has to reset what the
// previous one could have left behind.
TEST_P(ZeltOverrideDeletionTest, ARefusedDeleteLeavesTheDatabaseAndTheItemsAsTheyWere) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    doc_->Options().OverrideMode83 = mode;
    // Clears any pending recalculation, so that the check further down speaks for this pass alone.
    doc_->RunState().RecalculationDone();
    if (mode == 0) {
      InProcessRow(p1_, kJanuary2022, 1);
      InProcessRow(p2_, kJanuary2022, 1);
      RefuseChangesOf(data::zelt::kIPOverrides);
    } else {
      OverrideRow(p1_, kJanuary2022);
      OverrideRow(p2_, kJanuary2022);
      // The refusal is on the inherited table only, while the check below looks for marks in the
      // other one. A delete that changed the two separately could leave rows marked there.
      RefuseChangesOf(data::zelt::kInherOverrides);
    }
    doc_->AssignActiveIndex(north_);
    prompt_->QueueAnswer(platform::PromptAnswer::Ok);
    EXPECT_EQ(DeleteItemsOverrides(*doc_, {p1_, p2_}, OverrideRowsToDelete(*doc_)), -1);
    EXPECT_TRUE(HasMessage(*doc_, "refused to delete the overrides"));
    EXPECT_TRUE(doc_->GetItem(p1_)->bHasOverrides);
    // Nothing was deleted, so nothing may be left waiting for a recalculation, which would also
    // switch the delete commands off.
    EXPECT_FALSE(doc_->RunState().IsRecalculationPending());
    if (mode == 0) {
      EXPECT_EQ(Rows(data::zelt::kIPOverrides), 2);
    } else {
      EXPECT_EQ(Rows(data::zelt::kOverrides83, "Override_Status = 3"), 0) << "no row marked";
      EXPECT_FALSE(doc_->GetItem(p1_)->overrideRecords.empty());
    }
    EXPECT_EQ(Db(*doc_).TransactionDepth(), 0);
    // Removes the refusal function and what depends on it before the next pass sets up its own
    // refusal.
    if (GetParam() == Engine::PostgreSql) Run("DROP FUNCTION refuse() CASCADE");
  }
}

// The comments of a branch: one before the limit, one exactly at it, one after.
TEST_P(ZeltOverrideDeletionTest, CommentsGoByTheirLastChangeAndOneChangedAtTheLimitStays) {
  // The limit carries a time of day, so the comment "at" matches it to the second and tests the
  // boundary itself.
  const platform::OleDate limit(2024, 6, 1, 12, 0, 0);
  const auto comment = [](const std::string& text, const platform::OleDate& when) {
    ItemComment c;
    c.strText = text;
    c.strUser = "planner";
    // The creation date is before the limit in every comment. Choosing by creation would take all
    // four, while choosing by last change takes two.
    c.created = platform::OleDate(2024, 1, 1, 0, 0, 0);
    c.lastUpdated = when;
    return c;
  };
  doc_->GetItem(p1_)->comments = {comment("old", platform::OleDate(2024, 5, 1, 8, 0, 0)),
                                  comment("at", limit),
                                  comment("new", platform::OleDate(2024, 7, 1, 8, 0, 0))};
  doc_->GetItem(p2_)->comments = {comment("older", platform::OleDate(2023, 5, 1, 8, 0, 0))};
  // The comments were only set in the items so far. They are stored too, because the delete is
  // checked on both sides.
  ASSERT_TRUE(doc_->Database().Comments().ReplaceItemComments(
      {{p1_, doc_->GetItem(p1_)->comments}, {p2_, doc_->GetItem(p2_)->comments}}));
  ASSERT_EQ(Rows(data::zelt::kItemComments), 4);

  doc_->AssignActiveIndex(north_);
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  // "old" (May 2024) and "older" (May 2023) were changed before 1 June 2024 12:00 and go. "at" is
  // not before the limit and stays, as does "new".
  EXPECT_EQ(DeleteComments(*doc_, ActiveItemAndDescendants(*doc_), limit), 2);
  EXPECT_NE(LastQuestion().find("Warning - 2 comments will be deleted."), std::string::npos)
      << LastQuestion();
  EXPECT_EQ(Rows(data::zelt::kItemComments), 2);
  ASSERT_EQ(doc_->GetItem(p1_)->comments.size(), 2U);
  // The comments that stay keep their order.
  EXPECT_EQ(doc_->GetItem(p1_)->comments[0].strText, "at");
  EXPECT_EQ(doc_->GetItem(p1_)->comments[1].strText, "new");
  EXPECT_TRUE(doc_->GetItem(p2_)->comments.empty());
  EXPECT_TRUE(doc_->IsModified());

  // A refused delete keeps them on both sides.
  RefuseChangesOf(data::zelt::kItemComments);
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  // With the limit at 2025 both remaining comments qualify, so the -1 comes from the refused
  // delete and not from having nothing to do.
  EXPECT_EQ(DeleteComments(*doc_, {p1_}, platform::OleDate(2025, 1, 1, 0, 0, 0)), -1);
  EXPECT_EQ(Rows(data::zelt::kItemComments), 2);
  EXPECT_EQ(doc_->GetItem(p1_)->comments.size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeltOverrideDeletionTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

// The rules of the commands on the real document, its database not involved.
class OverrideAndCommentDeletionTest : public SqliteProjectTest {};

TEST_F(OverrideAndCommentDeletionTest, ProtectedLevelsOfAChildProjectKeepTheirComments) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const int p1 = FindByName(*doc, "P1");
  const int north = doc->GetItem(p1)->nParent;
  EXPECT_TRUE(CanItemHaveComments(*doc, north)) << "not a child project";
  // Neither -1 nor the main item count, one past the last index, is an item, and both give false.
  EXPECT_FALSE(CanItemHaveComments(*doc, -1));
  EXPECT_FALSE(CanItemHaveComments(*doc, doc->GetMainItemCount()));
  doc->ProjectSettings().ProjCollabType = 1;
  // With the limit at P1's depth, P1 is still allowed comments, while its parent NORTH, one level
  // higher, is protected.
  doc->ProjectSettings().HierLevelLimit = GetItemDepth(*doc, p1);
  EXPECT_TRUE(CanItemHaveComments(*doc, p1));
  EXPECT_FALSE(CanItemHaveComments(*doc, north));

  ItemComment comment;
  comment.strText = "kept";
  // Both items get the same old comment, so only their level can explain why one is deleted and
  // the other kept.
  comment.lastUpdated = platform::OleDate(2020, 1, 1, 0, 0, 0);
  doc->GetItem(north)->comments = {comment};
  doc->GetItem(p1)->comments = {comment};
  doc->AssignActiveIndex(north);
  // Set so that a missing forecast cannot be the reason the command is off.
  doc->SetProjectState(kStateForecastMade);
  EXPECT_FALSE(OnUpdateDeleteCommentsItem(*doc)) << "the active group is protected";
  RunAsBatch(); // no question in a batch run
  // Started from the protected NORTH, the branch command still goes down to P1: it skips protected
  // items one by one instead of refusing the branch.
  OnDeleteCommentsBranch(*doc);
  EXPECT_EQ(doc->GetItem(north)->comments.size(), 1U);
  EXPECT_TRUE(doc->GetItem(p1)->comments.empty());
}

TEST_F(OverrideAndCommentDeletionTest, TheRowsAndItemsOfADeleteFollowTheStorage) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  // Three rows make the storages differ: the per-period one still yields only row 1, the
  // in-process one rows 1 to 3. With a single row both would give {1}.
  doc->Options().OverrideRows = 3;
  doc->Options().OverrideMode83 = 1;
  EXPECT_EQ(OverrideRowsToDelete(*doc), (std::set<int>{1}));
  doc->Options().OverrideMode83 = 0;
  EXPECT_EQ(OverrideRowsToDelete(*doc), (std::set<int>{1, 2, 3}));
  const int p1 = FindByName(*doc, "P1");
  doc->AssignActiveIndex(p1);
  EXPECT_EQ(ActiveItemAndDescendants(*doc), (std::vector<int>{p1})) << "an end item alone";
  doc->AssignActiveIndex(-1);
  EXPECT_TRUE(ActiveItemAndDescendants(*doc).empty());
  EXPECT_FALSE(OnUpdateDeleteOverrides(*doc));
  // P1 is active again, so the missing selection no longer explains the refusal.
  doc->AssignActiveIndex(p1);
  EXPECT_FALSE(OnUpdateDeleteOverrides(*doc)) << "no forecast yet";
}

} // namespace
} // namespace vantrel::testing
