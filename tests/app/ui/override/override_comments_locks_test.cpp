// Comments, period locks and the baseline restore of the override view in row-store mode on
// a real project (two monthly items of 2020 and 2021 read from a CSV, forecast six months,
// its database on SQLite): what the comment box stores on the cell and the item's period
// record, how the lock toggle decides, the record a lock makes where none was, and the
// restore refused over a locked period.
#include <gtest/gtest.h>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using vantrel::testing::kJanuary2022;
// Three history columns and the totals: Jan 2022 is column 6, Feb 7, Mar 8, Apr 10.
constexpr int kJanuaryColumn = 6;
constexpr int kOverrideRow = 5;

class OverrideCommentsLocksTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override {
    OpenProjectAndView({.overrideRows = std::nullopt,
                        .rowStore = 1,
                        .historyPeriods = 3,
                        .quarterTotals = 1,
                        .yearTotals = 1});
    if (!Ready()) return;
    PrepareFormulas();
    view_->RefreshView();
    FocusOverrideGrid();
  }
  void Select(int left, int right) {
    GridModel& grid = view_->Grid(kGridOverride);
    grid.ClearSelection();
    grid.AddSelection({kOverrideRow, left, kOverrideRow, right});
    grid.SetCurrentCell(std::make_pair(kOverrideRow, left));
  }
  // An override cell of the row with a saved record of its value.
  void Override(int column, double value, bool locked, const std::string& comment = "") {
    const int period = view_->GetColumnPeriod(column);
    Store().SetCellFormula(kGridOverride, kOverrideRow, column, period, FormatOverrideFormula(value), locked,
                           true, true);
    if (!comment.empty()) Store().SetCellComment(kGridOverride, kOverrideRow, column, comment, true);
    OverrideRecord record;
    record.nItem = doc_->GetActiveIndex();
    record.nRow = 1;
    record.nPeriod = period;
    record.dValue = value;
    record.strText1 = FormatOverrideFormula(value);
    record.strComment = comment;
    record.nState = 2; // not saved yet
    record.bLock = locked;
    Active().overrideRecords[period] = record;
  }
  double AdjustedForecast(int period) {
    return Active().GetSeriesValue(kSeriesAdjusted, period, false) * Active().GetCurrentUnitFactor(period);
  }
};

TEST_F(OverrideCommentsLocksTest, CommentsOfBarsAndLineBreaksOnlyCountAsEmpty) {
  Select(kJanuaryColumn, kJanuaryColumn);
  form_.texts[kIdcComment] = " promo|tion\r\n";
  view_->OnCommentEdited();
  EXPECT_EQ(Store().GetComment(kGridOverride, kOverrideRow, kJanuaryColumn), "promotion");
  EXPECT_EQ(form_.colours[kIdcComment], MakeColour(200, 50, 50));
  EXPECT_TRUE(view_->HasPendingEdits());
  ASSERT_TRUE(Active().overrideRecords.contains(kJanuary2022));
  EXPECT_EQ(Active().overrideRecords[kJanuary2022].strComment, "promotion");
  EXPECT_EQ(Active().overrideRecords[kJanuary2022].nState, 2);
  EXPECT_TRUE(view_->OnUpdateClearComment());

  // The saved comment typed again in other case shows black and stays as it was.
  Store().MarkCommentSaved(kGridOverride, kOverrideRow, kJanuaryColumn);
  form_.texts[kIdcComment] = "PROMOTION";
  view_->OnCommentEdited();
  EXPECT_EQ(form_.colours[kIdcComment], MakeColour(0, 0, 0));
  EXPECT_EQ(Store().GetComment(kGridOverride, kOverrideRow, kJanuaryColumn), "promotion");

  // Only bars and line breaks: the comment goes and the cell counts as cleared.
  form_.texts[kIdcComment] = "|\r\n|\n";
  view_->OnCommentEdited();
  EXPECT_FALSE(Store().HasComment(kGridOverride, kOverrideRow, kJanuaryColumn));
  EXPECT_TRUE(Store().IsCleared(kOverrideRow, kJanuaryColumn));
  EXPECT_EQ(Active().overrideRecords[kJanuary2022].strComment, "");
  EXPECT_FALSE(view_->OnUpdateClearComment());

  // The delete-comment command empties the box and the cell's comment.
  form_.texts[kIdcComment] = "again";
  view_->OnCommentEdited();
  view_->OnClearComment();
  EXPECT_EQ(form_.texts[kIdcComment], "");
  EXPECT_FALSE(Store().HasComment(kGridOverride, kOverrideRow, kJanuaryColumn));

  // Header cells take no comment.
  view_->Grid(kGridOverride).SetCurrentCell(std::make_pair(0, kJanuaryColumn));
  form_.texts[kIdcComment] = "header";
  view_->StoreCellComment(0, kJanuaryColumn);
  EXPECT_FALSE(Store().HasComment(kGridOverride, 0, kJanuaryColumn));
}

TEST_F(OverrideCommentsLocksTest, TheToggleLocksAllWhenSomeAreLockedAndUnlocksWhenAllAre) {
  Override(kJanuaryColumn, 10, true);
  Override(kJanuaryColumn + 1, 20, false);
  // Without the database the lock's commit fails and the records stay as the lock left them.
  doc_->Database().Connection().Close();

  // One of two locked: the toggle locks both.
  Select(kJanuaryColumn, kJanuaryColumn + 1);
  view_->OnToggleLock();
  for (const int period : {kJanuary2022, kJanuary2022 + 1}) {
    EXPECT_TRUE(Active().overrideRecords[period].bLock) << period;
    EXPECT_TRUE(Store().GetCellOrDefault(kGridOverride, kOverrideRow, view_->GetPeriodColumn(period)).locked);
  }
  // January was locked already: saved; February changed: not saved.
  EXPECT_EQ(Active().overrideRecords[kJanuary2022].nState, 1);
  EXPECT_EQ(Active().overrideRecords[kJanuary2022 + 1].nState, 2);
  // The cells hold the records' values ("=10." and "=20.").
  EXPECT_DOUBLE_EQ(Store().GetCellValue(kGridOverride, kOverrideRow, kJanuaryColumn), 10);
  EXPECT_DOUBLE_EQ(Store().GetCellValue(kGridOverride, kOverrideRow, kJanuaryColumn + 1), 20);
  EXPECT_TRUE(view_->IsPeriodLocked(kJanuaryColumn + 1));

  // Both locked: the toggle unlocks both.
  view_->OnToggleLock();
  for (const int period : {kJanuary2022, kJanuary2022 + 1})
    EXPECT_FALSE(Active().overrideRecords[period].bLock);
  EXPECT_FALSE(view_->IsPeriodLocked(kJanuaryColumn));
  EXPECT_TRUE(view_->OnUpdateLock());
}

TEST_F(OverrideCommentsLocksTest, LockingAPeriodWithoutARecordStoresTheAdjustedForecast) {
  const int march = kJanuary2022 + 2;
  const int column = view_->GetPeriodColumn(march);
  Store().GetOrCreateCell(kGridOverride, kOverrideRow, column);
  ASSERT_FALSE(Active().overrideRecords.contains(march));
  const double adjusted = AdjustedForecast(march);
  Select(column, column);
  view_->OnLock();
  ASSERT_TRUE(Active().overrideRecords.contains(march));
  const OverrideRecord& record = Active().overrideRecords[march];
  EXPECT_TRUE(record.bLock);
  EXPECT_NEAR(record.dValue, adjusted, 1e-8);
  EXPECT_EQ(record.strText1, "=" + FormatNumberCompact(adjusted, 8));
  EXPECT_TRUE(view_->IsPeriodLocked(column));
  // A column without a store cell makes no record.
  Select(column + 2, column + 2);
  view_->OnLock();
  EXPECT_FALSE(Active().overrideRecords.contains(view_->GetColumnPeriod(column + 2)));
}

TEST_F(OverrideCommentsLocksTest, RestoreOverALockedPeriodIsRefusedAndChangesNothing) {
  Override(kJanuaryColumn, 10, true);
  Override(kJanuaryColumn + 1, 20, false);
  Select(kJanuaryColumn, kJanuaryColumn + 1);
  const auto before = Active().overrideRecords;
  view_->OnRestoreBaseline();
  ASSERT_EQ(form_.messages.size(), 1u);
  EXPECT_EQ(form_.messages[0], platform::GetResourceString(platform::kIdsRestoreLockedPeriods));
  EXPECT_EQ(Active().overrideRecords, before);
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, kOverrideRow, kJanuaryColumn + 1), "=20");
  EXPECT_FALSE(Store().IsDeletePending(kGridOverride, kOverrideRow, kJanuaryColumn + 1));
  EXPECT_FALSE(view_->HasPendingEdits());
}

TEST_F(OverrideCommentsLocksTest, RestoreKeepsACommentedRecordWithoutItsValueAndDeletesAPlainOne) {
  Override(kJanuaryColumn, 10, false, "keep");
  Override(kJanuaryColumn + 1, 20, false);
  doc_->Database().Connection().Close(); // the records as the restore leaves them, before any commit
  Select(kJanuaryColumn, kJanuaryColumn + 1);
  view_->OnRestoreBaseline();
  EXPECT_TRUE(form_.messages.empty() ||
              form_.messages[0] != platform::GetResourceString(platform::kIdsRestoreLockedPeriods));
  const OverrideRecord& commented = Active().overrideRecords[kJanuary2022];
  EXPECT_EQ(commented.nState, 2);
  EXPECT_EQ(commented.strText1, "");
  EXPECT_EQ(commented.dValue, kMissingValue);
  EXPECT_EQ(commented.strComment, "keep");
  EXPECT_EQ(Active().overrideRecords[kJanuary2022 + 1].nState, 3); // counted as a deletion
  // Both cells go at the next commit.
  EXPECT_TRUE(Store().IsDeletePending(kGridOverride, kOverrideRow, kJanuaryColumn));
  EXPECT_TRUE(Store().IsDeletePending(kGridOverride, kOverrideRow, kJanuaryColumn + 1));
  EXPECT_TRUE(view_->HasPendingEdits());
}

} // namespace
} // namespace vantrel::ui
