// Clearing overrides and discontinuing items on a real document and its project database, on
// SQLite and on the private PostgreSQL server: the periods a clear takes and no others, one
// question with the count that goes, both override storages, the removal before a
// discontinuation over the periods after it, and a refused delete changing nothing; then the
// discontinuation check against ancestors and descendants through the item's own modifier
// validation.
#include "app/document/editing/override_clearing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/core/items/series_numbers.h"
#include "app/core/series/variable.h"
#include "app/document/document/discontinue_check.h"
#include "app/document/editing/item_modifiers.h"
#include "tests/app/document/editing/override_rows_fixture.h"

namespace vantrel::testing {
namespace {

// Each test writes override rows for P1, P2 or NORTH through the inherited helpers, runs a clear,
// and then compares three things: the returned count, the rows left in the project database and
// the number of questions asked. A question needs an answer queued beforehand. With none queued it
// counts as cancelled and the clear returns -1, so the order of QueueAnswer and the call matters.
class OverrideClearingTest : public OverrideRowsTest {
 protected:
  // Counts by nDbItemId because the table is keyed by the database id, not by the document index
  // that the tests hold in p1_ and north_.
  int IPRows(int item) {
    return Rows(data::zelt::kIPOverrides, "ItemId = " + std::to_string(doc_->GetItem(item)->nDbItemId));
  }
  std::size_t Questions() { return prompt_->Messages().size(); }
};

// The rows lie in January, February and March 2022, and February's has row number 3. A clear of
// the first two periods must therefore count 2, whatever the row number, and leave March.
TEST_P(OverrideClearingTest, InProcessOverridesGoOnlyInThePeriodsAfterOneQuestion) {
  doc_->Options().OverrideMode83 = 0;
  InProcessRow(p1_, kJanuary2022, 1);
  InProcessRow(p1_, kJanuary2022 + 1, 3);
  InProcessRow(p1_, kJanuary2022 + 2, 1);
  const std::set<int> firstTwo = {kJanuary2022, kJanuary2022 + 1};

  // The question count is read again before each call, so each check sees only the questions of
  // that call.
  std::size_t asked = Questions();
  EXPECT_EQ(RemoveItemOverrides(*doc_, {p1_}, firstTwo), -1) << "cancelled";
  EXPECT_EQ(Questions(), asked + 1);
  EXPECT_NE(LastQuestion().find("Warning - 2 overrides will be deleted."), std::string::npos)
      << LastQuestion();
  EXPECT_EQ(IPRows(p1_), 3);

  asked = Questions();
  // The cancelled call left all three rows in place, so the same call can be repeated here with an
  // answer ready.
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_EQ(RemoveItemOverrides(*doc_, {p1_}, firstTwo), 2) << "the number deleted, not 0";
  EXPECT_EQ(Questions(), asked + 1);
  EXPECT_EQ(IPRows(p1_), 1);
  EXPECT_EQ(Rows(data::zelt::kIPOverrides, "Abs_Period = " + std::to_string(kJanuary2022 + 2)), 1);

  // Nothing left in the periods: no question, 0.
  asked = Questions();
  EXPECT_EQ(RemoveItemOverrides(*doc_, {p1_}, firstTwo), 0);
  EXPECT_EQ(Questions(), asked);
}

// P1 has rows at January and March, P2 at April. With February as the last period, March and April
// go (2 rows in two items) and January stays.
TEST_P(OverrideClearingTest, ADiscontinuedGroupLosesItsBranchsOverridesAfterTheDate) {
  doc_->Options().OverrideMode83 = 0;
  InProcessRow(p1_, kJanuary2022, 1);
  InProcessRow(p1_, kJanuary2022 + 2, 1);
  InProcessRow(p2_, kJanuary2022 + 3, 2);

  // After the horizon: nothing to remove and nothing asked.
  const std::size_t asked = Questions();
  // January 2023 lies past the last forecast period, so the result is 0 and not the -1 of a
  // cancelled question. Since nothing was asked, `asked` still serves as the baseline for the next
  // call.
  EXPECT_EQ(RemoveOverridesForDiscontinue(*doc_, north_, kJanuary2022 + 12), 0);
  EXPECT_EQ(Questions(), asked);

  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_EQ(RemoveOverridesForDiscontinue(*doc_, north_, kJanuary2022 + 1), 2);
  EXPECT_EQ(Questions(), asked + 1);
  EXPECT_NE(LastQuestion().find("Warning - 2 overrides will be deleted."), std::string::npos)
      << LastQuestion();
  EXPECT_EQ(Rows(data::zelt::kIPOverrides), 1);
  EXPECT_EQ(Rows(data::zelt::kIPOverrides, "Abs_Period = " + std::to_string(kJanuary2022)), 1)
      << "before the date";

  // DISCONT takes every forecast period.
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  // A last period of -1 means there is no date to keep up to, so the January row that survived the
  // dated call goes as well. With no row left, the item's flag has to drop too.
  EXPECT_EQ(RemoveOverridesForDiscontinue(*doc_, north_, -1), 1);
  EXPECT_EQ(Rows(data::zelt::kIPOverrides), 0);
  EXPECT_FALSE(doc_->GetItem(p1_)->bHasOverrides);
}

// In this storage the overrides live both as database rows and as overrideRecords of the item. The
// test fills both sides for two periods and checks both after the clear.
TEST_P(OverrideClearingTest, PerPeriodRowsAreMarkedStoredAndDroppedWithoutAQuestion) {
  doc_->Options().OverrideMode83 = 1;
  OverrideRow(p1_, kJanuary2022);
  OverrideRow(p1_, kJanuary2022 + 1);
  doc_->GetItem(p1_)->overrideRecords[kJanuary2022].strText1 = "=30";
  doc_->GetItem(p1_)->overrideRecords[kJanuary2022 + 1].strText1 = "=30";
  // Outside the forecast periods: kept.
  doc_->GetItem(p1_)->overrideRecords[kJanuary2022 - 1].strText1 = "=7";

  const std::size_t asked = Questions();
  // No periods are passed, so the forecast periods apply: three records exist, but only January
  // and February are counted. No answer is queued either, so a question here would cancel the
  // clear and give -1.
  EXPECT_EQ(RemoveItemOverrides(*doc_, {p1_}), 2);
  EXPECT_EQ(Questions(), asked);
  const auto& records = doc_->GetItem(p1_)->overrideRecords;
  EXPECT_FALSE(records.contains(kJanuary2022));
  EXPECT_FALSE(records.contains(kJanuary2022 + 1));
  EXPECT_TRUE(records.contains(kJanuary2022 - 1));
  std::map<int, data::OverrideEntry> current;
  // Loads the overrides from the database afresh, because the item's records alone would not show
  // whether the deletion was stored.
  ASSERT_TRUE(Db(*doc_).Overrides83().LoadItemOverrides83(p1_, current));
  EXPECT_FALSE(current.contains(kJanuary2022)) << "the deletion is stored";
  EXPECT_FALSE(current.contains(kJanuary2022 + 1));
}

TEST_P(OverrideClearingTest, ARefusedDeleteLeavesTheDatabaseAndTheItemsAsTheyWere) {
  doc_->Options().OverrideMode83 = 0;
  InProcessRow(p1_, kJanuary2022, 1);
  InProcessRow(p2_, kJanuary2022 + 1, 1);
  CItem& p1 = *doc_->GetItem(p1_);
  // The override series is indexed from the item's origin, so a period turns into a position by
  // subtracting GetOrigin().
  const int offset = kJanuary2022 - p1.GetOrigin();
  // Has to be an ASSERT: the next line writes into the array at this offset, and an EXPECT would
  // let the test go on past the end of the series.
  ASSERT_LT(offset, p1.series[kSeriesOverrides]->m_nCount);
  // A recognisable value in the item's own series. If the item were cleared before the database
  // had accepted the delete, the 20.0 would be gone.
  p1.series[kSeriesOverrides]->GetData()[offset] = 20.0;
  RefuseChangesOf(data::zelt::kIPOverrides);

  // The question is answered with Ok because a cancel also returns -1. Only with the answer given
  // do the result and the message point to the refused delete.
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_EQ(RemoveOverridesForDiscontinue(*doc_, north_, -1), -1);
  EXPECT_TRUE(HasMessage(*doc_, "refused to delete the overrides"));
  EXPECT_EQ(Rows(data::zelt::kIPOverrides), 2);
  EXPECT_EQ(p1.series[kSeriesOverrides]->GetData()[offset], 20.0) << "the item keeps what the database keeps";
  EXPECT_TRUE(p1.bHasOverrides);
  // Depth 0 shows that the failed delete left no transaction open, which later statements would
  // otherwise run inside.
  EXPECT_EQ(Db(*doc_).TransactionDepth(), 0);
  // On PostgreSQL the refusal rests on a function. CASCADE drops what depends on it as well; a
  // plain DROP fails while dependents exist.
  if (GetParam() == Engine::PostgreSql) Run("DROP FUNCTION refuse() CASCADE");
}

// The node command runs first and takes the rows of P1 and P2 but not NORTH's own. The item
// command then finds exactly that one row, so the two results together account for all three.
TEST_P(OverrideClearingTest, TheDiagnosticCommandsClearTheItemOrTheNodeBelowIt) {
  doc_->Options().OverrideMode83 = 0;
  InProcessRow(p1_, kJanuary2022, 1);
  InProcessRow(p2_, kJanuary2022, 1);
  InProcessRow(north_, kJanuary2022, 1);
  doc_->AssignActiveIndex(north_);
  EXPECT_FALSE(OnUpdateClearOverrides(*doc_)) << "debug mode only";
  SetDebugKeys(true); // the fixture switches them off again
  ASSERT_TRUE(doc_->IsDebugMode());
  ASSERT_TRUE(OnUpdateClearOverrides(*doc_));

  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_EQ(OnClearOverridesNode(*doc_), 2);
  EXPECT_EQ(IPRows(north_), 1) << "the node itself keeps its override";
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_EQ(OnClearOverridesItem(*doc_), 1);
  EXPECT_EQ(Rows(data::zelt::kIPOverrides), 0);
}

// 258: the planner chooses the item's last period in the window, from the origin (December
// 2021) on. January 2022 chosen: the two overrides after it go after one question, the one
// in January stays, and the item's modifiers read DISCONTAFT at January 2022. A cancelled
// choice, or one before the origin, changes nothing.
TEST_P(OverrideClearingTest, DiscontinueAfterTakesTheChosenPeriodAndRemovesTheOverridesAfterIt) {
  // This storage is the one that asks before deleting, which the checks on the question below
  // depend on.
  doc_->Options().OverrideMode83 = 0;
  for (const int period : {kJanuary2022, kJanuary2022 + 1, kJanuary2022 + 2}) InProcessRow(p1_, period, 1);
  doc_->AssignActiveIndex(p1_);
  ASSERT_TRUE(OnUpdateItemDiscontinueAfter(*doc_).enabled);
  EXPECT_FALSE(OnUpdateItemDiscontinueAfter(*doc_).checked);

  EXPECT_FALSE(OnItemDiscontinueAfter(*doc_)) << "cancelled";
  // The dialog was opened for P1, with both periods at the origin, December 2021 (kJanuary2022 -
  // 1).
  EXPECT_EQ(dialogs_->discontinueAsked, (std::array<int, 3>{p1_, kJanuary2022 - 1, kJanuary2022 - 1}));
  dialogs_->discontinuePeriod = kJanuary2022 - 2;
  const std::size_t asked = Questions();
  EXPECT_FALSE(OnItemDiscontinueAfter(*doc_)) << "before the origin";
  EXPECT_TRUE(HasMessage(*doc_, "last period must lie from the forecast origin"));
  EXPECT_EQ(Questions(), asked);
  EXPECT_EQ(IPRows(p1_), 3);
  EXPECT_EQ(doc_->GetItem(p1_)->line.options.nDiscontAfter, kNoPeriod);

  dialogs_->discontinuePeriod = kJanuary2022;
  // Queued only now, since neither earlier attempt reaches the override question.
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  ASSERT_TRUE(OnItemDiscontinueAfter(*doc_)) << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_NE(LastQuestion().find("Warning - 2 overrides will be deleted."), std::string::npos)
      << LastQuestion();
  EXPECT_EQ(IPRows(p1_), 1);
  EXPECT_EQ(Rows(data::zelt::kIPOverrides, "Abs_Period = " + std::to_string(kJanuary2022)), 1);
  // The chosen period itself is kept as the last one: January's row remains, and the modifier
  // holds January rather than February.
  EXPECT_EQ(doc_->GetItem(p1_)->line.options.nDiscontAfter, kJanuary2022);
  EXPECT_TRUE(OnUpdateItemDiscontinueAfter(*doc_).checked);
  EXPECT_FALSE(OnUpdateItemDiscontinueAfter(*doc_).enabled) << "discontinued already";
}

// Runs every test of this suite once per engine; GetParam() tells a test which one it is on.
INSTANTIATE_TEST_SUITE_P(Engines, OverrideClearingTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

// The discontinuation check on the real document: NORTH holds P1 and P2 (the keys are kept in
// capitals); the forecast origin is December 2021.
class OverrideClearingDiscontinueCheckTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp only leaves that function. Without this return the code below would
    // go on to read a project that was never prepared.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    p1_ = FindByName(*doc_, "P1");
    north_ = doc_->GetItem(p1_)->nParent;
  }
  // Sets the field directly, past the modifier validation, so a test can build combinations that
  // the validation would refuse.
  void DiscontinueAfter(int index, int period) { doc_->GetItem(index)->line.options.nDiscontAfter = period; }
  // Whether a message added since the first `from` holds the text.
  bool AddedMessage(std::size_t from, const std::string& part) {
    const std::vector<std::string> texts = MessageTexts(*doc_);
    // The start is capped at the list's size, because an iterator beyond the end would be
    // undefined if the list had become shorter than `from`. An empty range simply gives false.
    return std::any_of(texts.begin() + static_cast<std::ptrdiff_t>(std::min(from, texts.size())), texts.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
  }

  std::unique_ptr<CScriptDoc> doc_;
  int p1_ = -1, north_ = -1;
};

TEST_F(OverrideClearingDiscontinueCheckTest, ConflictsWithAncestorsAndDescendantsAreRefused) {
  // Periods count months as year * 12 + month: March 2022 is 2022 * 12 + 3 = 24267, and the next
  // month is one more.
  constexpr int kMarch2022 = 2022 * 12 + 3;
  struct Case {
    const char* name;
    int ancestorAfter; // North's DISCONTAFT, 0: none
    int childAfter;    // P1's DISCONTAFT, 0: none
    bool checkGroup;   // the text is North's, else P1's
    const char* text;
    int expected;
    const char* message;
  };
  // With the text at March (24267), an ancestor ending in January (24265) conflicts and one ending
  // in May (24269) does not. Downwards it is the reverse: a child ending later than the group
  // conflicts, an earlier one is fine. In the last case NORTH already holds the same date, which
  // must not count as a conflict with itself.
  const Case cases[] = {
      {"no discontinuation in the text", 0, 0, false, "\\TREND", 0, ""},
      {"plain DISCONT", 0, 0, true, "\\DISCONT", 0, ""},
      {"ancestor stops before the date", 2022 * 12 + 1, 0, false, "\\DISCONTAFT(2022,3)", 37071,
       "conflicts with one or more of its ancestors"},
      {"ancestor stops after the date", 2022 * 12 + 5, 0, false, "\\discontaft(2022,3)", 0, ""},
      {"descendant stops later", 0, kMarch2022, true, "\\DISCONT", 37071, "NORTH > P1 is discontinued later"},
      {"descendant stops earlier", 0, 2022 * 12 + 1, true, "\\DISCONTAFT(2022,3)", 0, ""},
      {"the stored text validated again", kMarch2022, 0, true, "\\DISCONTAFT(2022,3)", 0, ""},
  };
  RunAsBatch(); // the ancestor conflict goes to the message list, not a box
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = MessageTexts(*doc_).size();
    // Both items are set in every case, to kNoPeriod where the table has 0, so no date carries
    // over from the case before.
    DiscontinueAfter(north_, c.ancestorAfter != 0 ? c.ancestorAfter : kNoPeriod);
    DiscontinueAfter(p1_, c.childAfter != 0 ? c.childAfter : kNoPeriod);
    EXPECT_EQ(CheckDiscontinueModifier(*doc_, c.checkGroup ? north_ : p1_, c.text), c.expected);
    if (c.expected != 0) {
      EXPECT_TRUE(AddedMessage(before, c.message)) << ::testing::PrintToString(MessageTexts(*doc_));
      EXPECT_TRUE(AddedMessage(before, "are not valid")) << "message 37071";
    } else {
      EXPECT_EQ(MessageTexts(*doc_).size(), before);
    }
  }
}

TEST_F(OverrideClearingDiscontinueCheckTest, TheModifierValidationRunsTheCheckAndAChildRefusesEveryDiscont) {
  DiscontinueAfter(p1_, 2022 * 12 + 4);
  // The call returns 1 although the modifier is refused, so the item's bDiscont is what shows the
  // outcome.
  EXPECT_EQ(SetItemModifier(*doc_, "\\DISCONT", {north_}, true), 1);
  EXPECT_EQ(doc_->GetItem(north_)->line.options.bDiscont, 0) << "refused: P1 stops later";
  EXPECT_TRUE(HasMessage(*doc_, "is discontinued later"));

  // The refusal above already left a message about P1, so only messages added from here on may
  // satisfy the check below.
  const std::size_t before = MessageTexts(*doc_).size();
  doc_->ProjectSettings().ProjCollabType = 1;
  // NORTH has no discontinuation, so no ancestor conflicts here; the refusal comes with
  // ProjCollabType 1.
  EXPECT_EQ(CheckDiscontinueModifier(*doc_, p1_, "\\DISCONTAFT(2022,5)"), 37071);
  EXPECT_TRUE(AddedMessage(before, "NORTH > P1")) << ::testing::PrintToString(MessageTexts(*doc_));
  // Index -1 is no item, and gives 0 even in the project type that has just refused P1.
  EXPECT_EQ(CheckDiscontinueModifier(*doc_, -1, "\\DISCONT"), 0);
}

} // namespace
} // namespace vantrel::testing
