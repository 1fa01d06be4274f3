// The override view's commit on a real project (two monthly items of 2020 and 2021 read from
// a CSV, forecast six months, its database on SQLite): what a commit writes into the
// in-process override rows (written, cleared, deleted, in error), the reconciled forecast,
// a commit the database refuses half-way or cannot take at all (nothing written, the edits
// still pending), the commit question with its revert, the lag scan and the long-commit
// sound on a fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/ui/override/override_view.h"
#include "app/ui/shell/shell_rules.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;
using vantrel::testing::kJanuary2022;

class OverrideCommitTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override {
    OverrideProjectTest::SetUp();
    if (!Ready()) return;
    view_->RefreshView();
    first_ = static_cast<std::uint32_t>(view_->GetFirstForecastColumn());
    ASSERT_EQ(view_->GetColumnPeriod(static_cast<int>(first_)), kJanuary2022);
  }
  // Types the text into override row k (grid row k + 3) of the forecast column `offset`.
  void Type(int k, std::uint32_t offset, const std::string& text) {
    const std::uint32_t column = first_ + offset;
    ASSERT_TRUE(Store().SetCellFormula(kGridOverride, static_cast<std::uint32_t>(k + 3), column,
                                       kJanuary2022 + static_cast<int>(offset), text, false, false, true));
    view_->SetPendingEdits(true);
  }
  static std::string Where(int period, int row) {
    return " FROM ZELT_IPOverrides WHERE Abs_Period = " + std::to_string(period) +
           " AND Override_Row = " + std::to_string(row) +
           " AND ItemId = (SELECT ItemId FROM ZELT_Items WHERE ItemId1 = 'P1')";
  }
  double Rows(int period, int row) { return Number(*doc_, "SELECT COUNT(*)" + Where(period, row)); }
  double Value(int period, int row) { return Number(*doc_, "SELECT Override_Value" + Where(period, row)); }
  double AllRows() { return Number(*doc_, "SELECT COUNT(*) FROM ZELT_IPOverrides"); }
  double CommitSteps() {
    return Number(*doc_, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = 'Commit override(s)'");
  }
  fs::path DatabaseFile() const { return projects_ / "Plan.db"; }
  // From now on the database refuses the in-process override rows the condition names.
  bool RefuseRows(const std::string& condition) {
    return Db(*doc_).ExecuteSql("CREATE TRIGGER refuse BEFORE INSERT ON ZELT_IPOverrides WHEN " + condition +
                                    " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                                false);
  }

  std::uint32_t first_ = 0;
};

TEST_F(OverrideCommitTest, CommitWritesDeletesAndClearsRowsAndReconcilesTheForecast) {
  // A saved row of February, to be deleted below.
  Type(1, 1, "50");
  view_->OnCommitOverrides();
  ASSERT_EQ(Rows(kJanuary2022 + 1, 1), 1) << ::testing::PrintToString(form_.messages);
  EXPECT_FALSE(doc_->OverrideEditing().HasUncommittedEdits());

  // January row 1 typed, January row 2 a formula in error, February deleted, March row 2
  // cleared.
  Type(1, 0, "100");
  {
    OverrideEditStore::OverrideCell& error = Store().GetOrCreateCell(kGridOverride, 5, first_);
    error.formula = "=OVR1/0";
    error.error = true;
    error.saved = false;
    error.locked = false;
  }
  Store().GetOrCreateCell(kGridOverride, 4, first_ + 1).saved = true;
  Store().SetDeletePending(kGridOverride, 4, first_ + 1, true);
  Store().MarkCleared(5, first_ + 2);
  form_.enabled.clear();
  view_->SetPendingEdits(true);
  EXPECT_FALSE(form_.enabled[kIdcCommit]) << "a cell in error keeps the Commit button disabled";

  const int before = static_cast<int>(CommitSteps());
  view_->OnCommitOverrides();
  EXPECT_TRUE(form_.messages.empty()) << ::testing::PrintToString(form_.messages);
  EXPECT_EQ(Value(kJanuary2022, 1), 100);
  EXPECT_EQ(Number(*doc_, "SELECT COUNT(*)" + Where(kJanuary2022, 2) +
                              " AND Override_Formula = '=OVR1/0' AND (Override_Value IS NULL OR "
                              "Override_Value = -9999)"),
            1)
      << "the cell in error is stored with its formula and no value";
  EXPECT_EQ(Rows(kJanuary2022 + 1, 1), 0) << "the deleted cell's row is gone";
  EXPECT_EQ(Number(*doc_, "SELECT COUNT(*)" + Where(kJanuary2022 + 2, 2) +
                              " AND (Override_Formula IS NULL OR Override_Formula = '') AND "
                              "(Override_Value IS NULL OR Override_Value = -9999)"),
            1)
      << "the cleared cell is stored empty";
  EXPECT_EQ(CommitSteps() - before, 3) << "one step per column written";
  // The committed state: nothing pending, the reconciled forecast takes the override.
  EXPECT_FALSE(doc_->OverrideEditing().HasUncommittedEdits());
  EXPECT_FALSE(view_->HasPendingEdits());
  EXPECT_EQ(Store().FindCell(kGridOverride, 4, first_ + 1), nullptr);
  EXPECT_DOUBLE_EQ(Active().GetSeriesValue(kSeriesAdjusted, kJanuary2022, false), 100);
  EXPECT_EQ(doc_->GetProjectState(), kStateForecastWithInPlaceOverrides);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_FALSE(form_.enabled[kIdcCommit]);

  // An item that is not active commits nothing and says it is done.
  Type(1, 3, "7");
  Active().bInactive = true;
  EXPECT_TRUE(view_->CommitOverrides());
  EXPECT_EQ(Rows(kJanuary2022 + 3, 1), 0);
}

TEST_F(OverrideCommitTest, ARefusedCommitRollsBackEveryColumnAndKeepsTheEdits) {
  Type(1, 0, "100");
  Type(1, 1, "200");
  Type(2, 2, "=2*100");
  // The database refuses the second column's row: the first column's rows were written by then.
  ASSERT_EQ(Number(*doc_, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 0);
  ASSERT_TRUE(RefuseRows("NEW.Abs_Period = " + std::to_string(kJanuary2022 + 1)));
  const double steps = CommitSteps();
  view_->OnCommitOverrides();
  EXPECT_EQ(AllRows(), 0) << "nothing half-written";
  EXPECT_EQ(CommitSteps(), steps);
  ASSERT_FALSE(form_.messages.empty());
  EXPECT_EQ(form_.messages.back(), platform::GetResourceString(platform::kIdsOverrideCommitFailed));
  EXPECT_TRUE(doc_->OverrideEditing().HasUncommittedEdits());
  EXPECT_TRUE(view_->HasPendingEdits());
  for (const std::uint32_t offset : {0u, 1u})
    EXPECT_TRUE(Store().IsCellUnsaved(kGridOverride, 4, first_ + offset)) << offset;
  EXPECT_TRUE(Store().IsCellUnsaved(kGridOverride, 5, first_ + 2));

  // The same edits go through once the database takes them.
  ASSERT_TRUE(Db(*doc_).ExecuteSql("DROP TRIGGER refuse", false));
  form_.messages.clear();
  view_->OnCommitOverrides();
  EXPECT_TRUE(form_.messages.empty()) << ::testing::PrintToString(form_.messages);
  EXPECT_EQ(Number(*doc_, "SELECT COUNT(*) FROM ZELT_IPOverrides o, ZELT_Items i WHERE o.ItemId = i.ItemId"),
            3)
      << "the rows name the item's stored row";
  EXPECT_EQ(Value(kJanuary2022, 1), 100);
  EXPECT_EQ(Value(kJanuary2022 + 1, 1), 200);
  EXPECT_EQ(Value(kJanuary2022 + 2, 2), 200);
  EXPECT_FALSE(doc_->OverrideEditing().HasUncommittedEdits());
}

TEST_F(OverrideCommitTest, ADatabaseFileMadeReadOnlyOrRemovedTakesNothing) {
  Type(1, 0, "100");
  const fs::path file = DatabaseFile();
  ASSERT_TRUE(fs::exists(file));
  const fs::perms mode = fs::status(file).permissions();
  const auto refused = [&](const std::string& what) {
    form_.messages.clear();
    view_->OnCommitOverrides();
    ASSERT_EQ(form_.messages.size(), 1u) << what;
    EXPECT_NE(form_.messages.front().find(what), std::string::npos) << form_.messages.front();
    EXPECT_NE(form_.messages.front().find("Plan.db"), std::string::npos) << form_.messages.front();
    EXPECT_TRUE(doc_->OverrideEditing().HasUncommittedEdits()) << what;
    EXPECT_TRUE(Store().IsCellUnsaved(kGridOverride, 4, first_)) << what;
  };
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  refused("read-only");
  fs::permissions(file, mode);
  EXPECT_EQ(AllRows(), 0);

  const fs::path aside = file.string() + ".aside";
  fs::rename(file, aside);
  refused("missing");
  fs::rename(aside, file);
  EXPECT_EQ(AllRows(), 0);

  form_.messages.clear();
  view_->OnCommitOverrides();
  EXPECT_EQ(Value(kJanuary2022, 1), 100) << ::testing::PrintToString(form_.messages);
}

TEST_F(OverrideCommitTest, TheCommitQuestionCommitsOnYesAndRevertsOnNo) {
  // No: the edits go and nothing is written.
  Type(1, 0, "100");
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  EXPECT_FALSE(view_->PromptCommit());
  EXPECT_FALSE(doc_->OverrideEditing().HasUncommittedEdits());
  EXPECT_FALSE(view_->HasPendingEdits());
  EXPECT_TRUE(Store().GetCellMap(kGridOverride).empty());
  EXPECT_EQ(AllRows(), 0);
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().back().text, platform::GetResourceString(platform::kIdsCommitOverrides));

  // Yes: committed, asked once.
  Type(1, 0, "120");
  const std::size_t asked = prompt_->Messages().size();
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_FALSE(view_->PromptCommit());
  EXPECT_EQ(prompt_->Messages().size(), asked + 1);
  EXPECT_EQ(Value(kJanuary2022, 1), 120);

  // Row-store mode: No puts back the item's records and adjusted forecast of the last commit.
  doc_->Options().OverrideMode83 = 1;
  view_->TakeRevertSnapshot();
  const double adjusted = Active().GetSeriesValue(kSeriesAdjusted, kJanuary2022 + 1, false);
  const auto records = Active().overrideRecords;
  OverrideRecord edited;
  edited.nPeriod = kJanuary2022 + 1;
  edited.SetValue(55);
  Active().overrideRecords[edited.nPeriod] = edited;
  Active().SetSeriesValue(kSeriesAdjusted, kJanuary2022 + 1, 55, false);
  view_->SetPendingEdits(true);
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  EXPECT_FALSE(view_->PromptCommit());
  EXPECT_EQ(Active().overrideRecords, records);
  EXPECT_DOUBLE_EQ(Active().GetSeriesValue(kSeriesAdjusted, kJanuary2022 + 1, false), adjusted);
}

TEST_F(OverrideCommitTest, AFailedCommitIsNotAskedAgainAndStaysPending) {
  Type(1, 0, "100");
  ASSERT_TRUE(RefuseRows("1 = 1"));
  const auto questions = [&] {
    return std::ranges::count_if(prompt_->Messages(), [](const platform::PromptMessage& m) {
      return m.text == platform::GetResourceString(platform::kIdsCommitOverrides);
    });
  };
  const auto asked = questions();
  // Every answer Yes (as a run without a user answers): one question, the edits kept.
  EXPECT_TRUE(view_->PromptCommit());
  EXPECT_EQ(questions() - asked, 1);
  EXPECT_TRUE(doc_->OverrideEditing().HasUncommittedEdits());
  view_->ResolvePendingEdits();
  EXPECT_TRUE(doc_->OverrideEditing().HasUncommittedEdits()) << "refused edits do not count as saved";
  EXPECT_TRUE(Store().IsCellUnsaved(kGridOverride, 4, first_));
}

// Closing the project: edits whose commit the database refuses keep it open (closing would
// lose them); once the commit goes through, it may close.
TEST_F(OverrideCommitTest, AProjectWhoseEditsTheDatabaseRefusesStaysOpen) {
  Type(1, 0, "100");
  doc_->OverrideEditing().MarkEditsUncommitted();
  doc_->ProjectSettings().views[3].frameExists = true; // the override view is open
  frame_->onCommitQuestion = [&] { view_->PromptCommit(); };
  ASSERT_TRUE(RefuseRows("1 = 1"));
  EXPECT_EQ(WhyProjectStaysOpen(*doc_), "The project stays open: its override edits are not committed.");
  EXPECT_TRUE(doc_->OverrideEditing().HasUncommittedEdits());
  EXPECT_EQ(AllRows(), 0);

  ASSERT_TRUE(Db(*doc_).ExecuteSql("DROP TRIGGER refuse", true));
  doc_->SetModified(false);
  EXPECT_EQ(WhyProjectStaysOpen(*doc_), "");
  EXPECT_FALSE(doc_->OverrideEditing().HasUncommittedEdits());
  EXPECT_EQ(Value(kJanuary2022, 1), 100);
}

TEST_F(OverrideCommitTest, TheLagScanMarksPeriodsThatReferToEarlierPeriodsOfOverrideRows) {
  const struct {
    const char* formula;
    bool dirty;
  } cases[] = {{"=OVR1[-1]*2", true},
               {"=OVR2[-12]", true},
               {"=OVR1*2", false},
               {"=HIST[-12]", false},
               {"=OVR3[-1]", false}};
  for (const auto& c : cases) {
    Store().Clear();
    Store().ForgetDirtyPeriods();
    ASSERT_TRUE(
        Store().SetCellFormula(kGridOverride, 5, first_ + 2, kJanuary2022 + 2, c.formula, false, true, true));
    Store().ForgetDirtyPeriods();
    view_->ScanLaggedPeriods();
    EXPECT_EQ(Store().IsPeriodDirty(kJanuary2022 + 2), c.dirty) << c.formula;
  }
}

TEST_F(OverrideCommitTest, ACommitOfMoreThan30999MillisecondsPlaysTheAsteriskSound) {
  EXPECT_TRUE(COverrideView::IsLongCommit(std::chrono::milliseconds(31000)));
  EXPECT_FALSE(COverrideView::IsLongCommit(std::chrono::milliseconds(30999)));
  for (const int ms : {31000, 30999}) {
    const auto start = std::chrono::steady_clock::time_point{};
    int calls = 0;
    view_->SetCommitClock([&] { return calls++ == 0 ? start : start + std::chrono::milliseconds(ms); });
    const int sounds = frame_->asteriskSounds;
    Type(1, 0, std::to_string(ms));
    view_->OnCommitOverrides();
    EXPECT_EQ(Value(kJanuary2022, 1), ms);
    EXPECT_EQ(frame_->asteriskSounds - sounds, ms > 30999 ? 1 : 0) << ms;
  }
}

} // namespace
} // namespace vantrel::ui
