// Override reconciliation against the in-memory project database. Expected values are worked
// by hand: an overridden group's value less what its overridden children lock is spread over
// the free children by their inherited overrides (series 10).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "tests/app/core/hierarchy/row_services_test_support.h"

namespace vantrel::testing_support {
namespace {

// Runs ReconcileOverrides on a small tree of two groups and compares the resulting adjusted
// series, database records and shell output with hand-worked values. Each test queues override
// records in the in-memory database, reconciles all lines, then reads back what was spread,
// withdrawn or recalculated. The tree has to be built before an override is queued, because names
// are resolved to line indexes at that moment. Later runs in one test build on the state left by
// earlier ones, so recorded lists are cleared in between.
class OverrideReconcileTest : public RowServicesTest {
 protected:
  void SetUp() override {
    BuildWithForecasts({"_GROUP=G", "a", "b", "_END", "_GROUP=H", "c", "d", "_END"});
    // Inherited overrides (the weighting base) and the groups' sums of them.
    SetHorizon("a", kSeriesInheritedOverrides, 30);
    // With a at 30, b carries 10 of G's 40, so a free b receives a quarter of whatever is spread
    // over the group.
    SetHorizon("b", kSeriesInheritedOverrides, 10);
    SetHorizon("G", kSeriesInheritedOverrides, 40);
    SetHorizon("c", kSeriesInheritedOverrides, 5);
    SetHorizon("d", kSeriesInheritedOverrides, 7);
    SetHorizon("H", kSeriesInheritedOverrides, 12);
    // The set holds every line index, the _END lines included: G is 0, a 1, b 2, its _END 3, and H
    // starts at 4.
    for (int i = 0; i < hierarchy.Count(); ++i) all.insert(i);
  }
  // Queues an override at period kP alone. The row count matters when conflicts are withdrawn: the
  // conflict test gives b two rows to make it the latest edited cell.
  void Override(const char* name, double value, int rowCount = 1) {
    database.overrides.push_back({Index(name), kP, value, rowCount});
  }
  // Matches a whole log line, so the leading spaces that indent a step belong to the expected
  // text.
  bool Logged(const std::string& line) const {
    return std::find(shell.log.begin(), shell.log.end(), line) != shell.log.end();
  }

  std::set<int> all;
};

TEST_F(OverrideReconcileTest, GroupOverrideIsSpreadByInheritedOverrides) {
  Override("G", 80);

  hierarchy.ReconcileOverrides(all, {});

  // 80 x 30/40 and 80 x 10/40; the next period keeps the inherited overrides.
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP), 60);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP), 20);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), 80);
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP + 1), 30);
  // The untouched group H is not split: its children keep their inherited overrides.
  EXPECT_DOUBLE_EQ(Get("c", kSeriesAdjusted, kP), 5);
  EXPECT_DOUBLE_EQ(Get("d", kSeriesAdjusted, kP), 7);
  EXPECT_TRUE(hierarchy.GetConflicts().empty());
  EXPECT_EQ(shell.log.front(), "Reconciling overrides...");
  EXPECT_EQ(shell.log.back(), "   Finished reconciling overrides");
  EXPECT_TRUE(Logged("   Disaggregating..."));
}

TEST_F(OverrideReconcileTest, TheRowsWhoseStoredValueMustChangeAreWrittenBackAtEveryPass) {
  Override("G", 80);
  OverrideRecord changed;
  changed.nItem = Index("G");
  changed.nRow = 1;
  changed.nPeriod = kP;
  changed.dValue = 80;
  database.changedValues = {changed};

  hierarchy.ReconcileOverrides(all, {});

  // Without at least one pass, the comparison below would hold trivially, two empty lists being
  // equal.
  ASSERT_GE(database.applied, 1);
  EXPECT_EQ(database.valueUpdates,
            std::vector<std::vector<OverrideRecord>>(static_cast<std::size_t>(database.applied), {changed}));

  // Nothing to change: nothing is written.
  database.changedValues.clear();
  // The first run's batches are still recorded here and would hide whether the second run wrote
  // anything.
  database.valueUpdates.clear();
  hierarchy.ReconcileOverrides(all, {});
  EXPECT_TRUE(database.valueUpdates.empty());
}

TEST_F(OverrideReconcileTest, LatestEditedConflictIsWithdrawnWithMessagesUntilNoneRemains) {
  // 80 + 50 cannot make the group's 100: the latest edited cell (b, two rows) goes.
  Override("G", 100);
  Override("a", 80);
  Override("b", 50, 2);

  hierarchy.ReconcileOverrides(all, {});

  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP), 80);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kP), 20); // 100 - 80
  EXPECT_DOUBLE_EQ(Get("G", kSeriesAdjusted, kP), 100);
  // One cell is withdrawn, yet the log counts 2, the number of rows given to b's override.
  EXPECT_TRUE(Logged("   Removed 2 conflicts"));
  EXPECT_EQ(database.deleted, (std::vector<std::pair<int, int>>{{Index("b"), kP}}));
  EXPECT_EQ(database.rejected, database.deleted);
  // G, a and b all remain listed as edited, although b's override is gone.
  EXPECT_EQ(hierarchy.EditedCells().size(), 3U) << "the edited cells stay";
  EXPECT_TRUE(hierarchy.GetConflicts().empty());
  ASSERT_EQ(shell.messages.size(), 2U);
  EXPECT_EQ(shell.messages[0].second, Index("b"));
  EXPECT_NE(shell.messages[0].first.find("override 50 was removed from item G > B at period P24295"),
            std::string::npos)
      << shell.messages[0].first;
  EXPECT_EQ(shell.messages[1], std::make_pair(std::string("     Conflict detected for item G"), Index("G")));
}

TEST_F(OverrideReconcileTest, ConflictOutsideTheEditedCellsEndsTheLoopAndStays) {
  Override("G", 100);
  Override("a", 80);
  Override("b", 50);
  // Neither G, a nor b is listed as edited, so the 130 against 100 conflict offers no cell to
  // withdraw.
  hierarchy.EditedCells() = {{Index("c"), kP}}; // the database fills the cells only when empty

  hierarchy.ReconcileOverrides(all, {});

  EXPECT_EQ(database.applied, 1) << "one pass";
  EXPECT_TRUE(database.deleted.empty());
  EXPECT_TRUE(hierarchy.GetConflicts().contains({Index("G"), kP}));
  EXPECT_TRUE(shell.messages.empty());
  // A direct call also finds nothing to withdraw and reports 0.
  EXPECT_EQ(hierarchy.RemoveConflictingOverride(), 0);
}

TEST_F(OverrideReconcileTest, OverrideMapModeOnlyAggregatesTheGivenItems) {
  Options().OverrideMode83 = 1;
  Options().UseTimeFence = 1;
  Override("G", 80);

  hierarchy.ReconcileOverrides(all, {kP});

  EXPECT_EQ(database.applied, 0);
  EXPECT_EQ(rows.timeFences, 1);
  EXPECT_TRUE(Logged("   Aggregating..."));
  EXPECT_FALSE(Logged("   Disaggregating..."));
  // Zero rules out both the split, which would give 60, and the copy, which would give 30.
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kP), 0) << "no split, no copy of the inherited overrides";
}

TEST_F(OverrideReconcileTest, SnapshotLimitsTheNextRecalculationToChangedPeriods) {
  rows.calculated = {RowDefinition{
      .kind = kRowKindCalculated, .name = "R", .Display = true, .formulas = {{kP, "={FORECAST}"}}}};
  rows.evaluate = [](CItem& item, int, const CGFSliceTask& task) {
    item.calculatedRows.Write()[0][task.period] = 1.0;
  };
  // Collects the distinct periods evaluated since the previous call and empties the record, so
  // each expectation sees just the run before it.
  const auto evaluatedPeriods = [&] {
    std::set<int> periods;
    for (const auto& entry : rows.evaluated) periods.insert(entry.second);
    rows.evaluated.clear();
    return periods;
  };

  shell.active = Index("a");
  hierarchy.ReconcileOverrides(all, {});
  EXPECT_EQ(evaluatedPeriods().size(), 12U) << "a first run compares against nothing: every period";

  hierarchy.ReconcileOverrides(all, {});
  EXPECT_TRUE(evaluatedPeriods().empty()) << "nothing changed";

  OverrideRecord row;
  row.nItem = Index("a");
  row.nRow = 4;
  row.nPeriod = kP + 3;
  database.stored.push_back(row);
  hierarchy.ReconcileOverrides(all, {});
  EXPECT_EQ(evaluatedPeriods(), std::set<int>{kP + 3}) << "the active item's new override row";

  // The override rows are unchanged from the previous run, so the full 12 periods come from the
  // new forecast count alone.
  rows.forecastCount = 2; // a new forecast run discards the snapshot
  hierarchy.ReconcileOverrides(all, {});
  EXPECT_EQ(evaluatedPeriods().size(), 12U);
  shell.active = Index("b"); // so does another active item
  hierarchy.ReconcileOverrides(all, {});
  EXPECT_EQ(evaluatedPeriods().size(), 12U);

  // An idle run first shows that the snapshot for b is in place; the 12 periods after the reset
  // are then due to the reset.
  hierarchy.ReconcileOverrides(all, {});
  EXPECT_TRUE(evaluatedPeriods().empty());
  hierarchy.ResetReconcileSnapshot();
  hierarchy.ReconcileOverrides(all, {});
  EXPECT_EQ(evaluatedPeriods().size(), 12U);
}

} // namespace
} // namespace vantrel::testing_support
