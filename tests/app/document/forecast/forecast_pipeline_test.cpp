/*
 * Checks the order of the steps and the end state of a forecast run without calculating a
 * forecast. MakeForecastDocument connects a recorder to the pipeline; a test fills in the item
 * sets and pass results, requests a mode on the run state, starts the run, and compares the
 * recorded call texts and the document's state. These answers have to be set between making the
 * document and running it, because each new document replaces the recorder behind steps_. The
 * failure mark of a batch run is not part of a document, so the fixture clears it before and after
 * each test.
 */
#include "app/document/forecast/forecast_pipeline.h"

#include <gtest/gtest.h>

#include "tests/app/document/document_fixture.h"
#include "tests/app/document/forecast_test_support.h"

namespace vantrel::testing {
namespace {

using Calls = std::vector<std::string>;

class ForecastPipelineTest : public DocumentTest {
 protected:
  // A recorded failure makes a later batch run return without doing anything, so one left by an
  // earlier test would stop the batch tests here.
  ForecastPipelineTest() { ClearRunFailure(); }
  ~ForecastPipelineTest() override { ClearRunFailure(); }

  // A monthly project of items 0..5 with history 2020/1 to 2022/12, horizon 12; the pipeline
  // steps are recorded.
  std::unique_ptr<CScriptDoc> MakeForecastDocument() {
    auto doc = MakeDocument();
    // The document and the fixture share this recorder. Making a second document puts a new one in
    // steps_, so answers set for the first do not carry over.
    steps_ = std::make_shared<RecordingSteps>();
    steps_->all = {0, 1, 2, 3, 4, 5};
    doc->Pipeline().UseForecastSteps(RecordingSeams(steps_));
    doc->Calendar().periodsPerYear = 12;
    doc->Calendar().firstYear = 2020;
    doc->Calendar().firstPeriod = 1;
    doc->Calendar().lastYear = 2022;
    doc->Calendar().lastPeriod = 12;
    doc->Options().Horizon = 12;
    doc->AssignProjectState(kStateDataRead);
    return doc;
  }

  std::shared_ptr<RecordingSteps> steps_;
};

// Origin 12 x 2022 + 12 = 24276 (no holdout).
constexpr int kOrigin = 24276;

TEST_F(ForecastPipelineTest, ForecastCommandChoosesBulkOnlyWhenNothingIsPending) {
  struct Row {
    int modeBefore;
    // The recorder writes the mode first and then which items the pass covers; "groups ends" on
    // one line means a single pass over both.
    const char* forecastCall;
    int counterAfter;
  };
  // Mode 0 widens to a bulk run (3); a pending conditional request (2) stays conditional.
  const Row table[] = {{0, "forecast items 3 groups ends", 1},
                       {3, "forecast items 3 groups ends", 1},
                       {2, "forecast items 2 groups ends", 0}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.modeBefore);
    RunAsBatch(true);
    const auto doc = MakeForecastDocument();
    doc->Options().BatchJob.SwitchPLog = 1;
    doc->RunSession().LogLinesKept().Clear(); // what the document logged as it was made
    doc->RunState().RequestForecast(row.modeBefore);
    // The run starts through the command because the widening of mode 0 to 3 is part of what is
    // tested.
    OnDataForecast(*doc);
    EXPECT_EQ(steps_->CallsWith("forecast items"), Calls{row.forecastCall});
    EXPECT_EQ(doc->RunState().ForecastCount(), row.counterAfter) << "only a bulk run raises the odometer";
    // A successful run uses up its request, whether it was bulk or conditional.
    EXPECT_EQ(doc->RunState().PendingMode(), 0);
    const auto lines = doc->RunSession().LogLinesKept().Lines();
    // Stops the test here when nothing was logged, since front() on an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(
        lines.front().find(row.modeBefore == 2 ? "Starting conditional forecast" : "Starting bulk forecast"),
        std::string::npos);
  }
}

TEST_F(ForecastPipelineTest,
       ConditionalRunForecastsPendingItemsWithTheirAffectedItemsAndReconcilesChangedOnes) {
  const auto doc = MakeForecastDocument();
  steps_->pending = {4, 5};
  // Each pending item adds itself and its affected items to one set: {4,0,1} and {5,0,2} join to
  // {0,1,2,4,5}. Item 0 is shared but appears once, and item 3 stays out.
  steps_->affected = {{4, {0, 1}}, {5, {0, 2}}};
  // Statistical forecasts are reconciled over the changed items alone, a smaller set than the one
  // used for overrides.
  steps_->changed = {4, 5};
  doc->RunState().RequestConditionalForecast();
  ASSERT_TRUE(RunForecast(*doc));
  EXPECT_EQ(steps_->CallsWith("mark"), Calls{"mark {4,5}"});
  EXPECT_EQ(steps_->CallsWith("save inherited"), Calls{"save inherited"}) << "a conditional run keeps them";
  EXPECT_EQ(steps_->CallsWith("reconcile stats"), Calls{"reconcile stats {4,5}"});
  EXPECT_EQ(steps_->CallsWith("reconcile overrides"), Calls{"reconcile overrides {0,1,2,4,5}"})
      << "overrides are reconciled over S: the affected items";
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
}

TEST_F(ForecastPipelineTest, BulkRunUsesEveryItemAndSkipsTheInheritedOverrideSnapshot) {
  const auto doc = MakeForecastDocument();
  doc->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*doc));
  // CallsWith finds a text anywhere in a call, so an empty result rules out "mark all" as well as
  // the marking of single items.
  EXPECT_TRUE(steps_->CallsWith("mark").empty());
  EXPECT_TRUE(steps_->CallsWith("save inherited").empty());
  EXPECT_EQ(steps_->CallsWith("reconcile stats"), Calls{"reconcile stats {0,1,2,3,4,5}"});
}

TEST_F(ForecastPipelineTest, FailedRunLeavesStateTwoEveryItemPendingAndTheModeAsItWas) {
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch);
    RunAsBatch(batch);
    ClearRunFailure();
    const auto doc = MakeForecastDocument();
    // Starting from a made forecast makes the drop to kStateDataRead visible.
    doc->AssignProjectState(kStateForecastMade);
    // The queue answers the first pass with false; once it is empty, further passes would succeed.
    steps_->passResults = {false};
    doc->RunState().RequestBulkForecast();
    EXPECT_FALSE(RunForecast(*doc));
    EXPECT_EQ(doc->GetProjectState(), kStateDataRead);
    // The request stays in place, so the next run is a bulk run again without a new request.
    EXPECT_EQ(doc->RunState().PendingMode(), 3);
    EXPECT_EQ(doc->RunState().ForecastCount(), 0);
    EXPECT_EQ(steps_->CallsWith("mark all"), Calls{"mark all"});
    EXPECT_TRUE(steps_->CallsWith("reconcile").empty()) << "no reconciliation after a failure";
    EXPECT_TRUE(steps_->CallsWith("export").empty());
    EXPECT_EQ(RunStopped(), batch) << "only a batch run records the failure for the later steps";
  }
}

TEST_F(ForecastPipelineTest, BatchRunAfterAnEarlierFailedStepDoesNothing) {
  RunAsBatch(true);
  RecordRunFailure();
  const auto doc = MakeForecastDocument();
  doc->RunState().RequestBulkForecast();
  EXPECT_FALSE(RunForecast(*doc));
  // Not even the preparing step is reached, because the earlier failure is looked at before any
  // step runs.
  EXPECT_TRUE(steps_->calls.empty());
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead);
  EXPECT_EQ(doc->RunState().PendingMode(), 3);
}

TEST_F(ForecastPipelineTest, TwoPassesWhenOutliersAreCorrectedAndAFailedFirstPassSkipsTheSecond) {
  const auto doc = MakeForecastDocument();
  steps_->correctsOutliers = true;
  doc->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*doc));
  // End items are forecast first, the group histories are rebuilt from them, and the groups follow
  // in a second pass. The extra parentheses keep the preprocessor from splitting the macro
  // argument at the comma inside the braces.
  EXPECT_EQ(steps_->CallsWith("forecast items"), (Calls{"forecast items 3 ends", "forecast items 3 groups"}));
  EXPECT_EQ(steps_->CallsWith("rebuild"), Calls{"rebuild groups"});

  const auto failing = MakeForecastDocument();
  // The second document has its own recorder, so the flag has to be set again.
  steps_->correctsOutliers = true;
  steps_->passResults = {false};
  failing->RunState().RequestBulkForecast();
  EXPECT_FALSE(RunForecast(*failing));
  EXPECT_EQ(steps_->CallsWith("forecast items"), Calls{"forecast items 3 ends"});
  EXPECT_TRUE(steps_->CallsWith("rebuild").empty());
  EXPECT_EQ(failing->GetProjectState(), kStateDataRead);
}

TEST_F(ForecastPipelineTest, ReconcileAndCopySequenceAfterASuccessfulRun) {
  struct Row {
    bool recordMode;
    bool integerStat;
    Calls expected;
  };
  // With no pending subset in a bulk run, each step that takes items gets all six.
  const std::string r = "{0,1,2,3,4,5}";
  const Row table[] = {
      {false,
       false,
       {"reconcile stats " + r, "copy 3>11 " + r, "restore baselines", "copy 11>10 " + r,
        "restore inherited " + r, "copy 10>4 " + r, "restore baselines"}},
      // Record mode keeps no inherited overrides; statistical integer forecasts are rounded
      // after the baseline copy and again with the final forecast. The last baseline
      // restore is the check after the run (nothing restored: no second reconciliation).
      {true,
       true,
       {"reconcile stats " + r, "copy 3>11 " + r, "integer stat", "restore baselines", "copy 11>10 " + r,
        "copy 10>4 " + r, "integer all", "restore baselines"}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.recordMode);
    const auto doc = MakeForecastDocument();
    doc->Options().OverrideMode83 = row.recordMode ? 1 : 0;
    if (row.integerStat) doc->Outputs().ShowIntegerForecasts({1});
    doc->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc));
    Calls sequence;
    // Keeps the calls in the order they were made and drops the steps that are not under test,
    // such as the override reconciliation. The values pass from series 3 to 11, 10 and 4, each
    // copy reading what an earlier one wrote, so the order matters as much as the calls.
    for (const std::string& call : steps_->calls) {
      if (call.starts_with("reconcile stats") || call.starts_with("copy") || call.starts_with("integer") ||
          call.starts_with("restore")) {
        sequence.push_back(call);
      }
    }
    EXPECT_EQ(sequence, row.expected);
  }
}

TEST_F(ForecastPipelineTest, DatabaseStepsOfTheOriginAndTheStateWithInPlaceOverrides) {
  RunAsBatch(true);
  const auto doc = MakeForecastDocument();
  // In-place overrides found by the count are what turns the final state into
  // kStateForecastWithInPlaceOverrides instead of kStateForecastMade.
  steps_->ipOverrides = 2;
  doc->Options().BatchJob.RestoreOverridesAct = 3; // keep the overrides of the project
  doc->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*doc));
  EXPECT_EQ(steps_->CallsWith("roadmap"), Calls{"roadmap 1"});
  EXPECT_EQ(steps_->CallsWith("export Generate"),
            Calls{"export Generate stat forecast @" + std::to_string(kOrigin)});
  // The text matches all three kinds of delete, so this single entry also shows that the item and
  // origin overrides were kept. The cutoff is 24276 + 1 = 24277.
  EXPECT_EQ(steps_->CallsWith("delete"), Calls{"delete ip overrides before " + std::to_string(kOrigin + 1)})
      << "the in-place overrides before the first forecast period go";
  EXPECT_EQ(doc->GetProjectState(), kStateForecastWithInPlaceOverrides);
  EXPECT_TRUE(database_->Exports().IsPending(PendingExport::Forecasts));
}

// The archive keeps the newest origins only when the project limits them: those before the
// origin less the number kept go at the end of the run.
TEST_F(ForecastPipelineTest, RunPurgesTheOriginsBeyondThoseKept) {
  // A limit of 3 gives the cutoff 24276 - 3 = 24273, and origin 24273 itself stays. Limits of 0
  // and below must not reach the purge at all.
  const struct {
    int retained;
    Calls purges;
  } rows[] = {
      {0, {}},
      {-4, {}}, // a limit switched off keeps its number below 0
      {3, {"purge before " + std::to_string(kOrigin - 3)}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.retained);
    const auto doc = MakeForecastDocument();
    doc->Options().ArchivedOriginsToRetain = row.retained;
    doc->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc));
    EXPECT_EQ(steps_->CallsWith("purge"), row.purges);
  }
}

TEST_F(ForecastPipelineTest, BatchRunThatDoesNotRestoreOverridesDeletesThemFirst) {
  RunAsBatch(true);
  const auto doc = MakeForecastDocument();
  doc->Options().BatchJob.RestoreOverridesAct = 0;
  doc->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*doc));
  // The recorder writes its arguments as given: the first call passes period -1 instead of the
  // first forecast period, and "(status 3)" marks the origin call that does not ask for the rows
  // to be deleted.
  EXPECT_EQ(steps_->CallsWith("delete"),
            (Calls{"delete ip overrides before -1", "delete origin overrides " + std::to_string(kOrigin),
                   "delete item ip overrides",
                   "delete origin overrides " + std::to_string(kOrigin) + " (status 3)"}));
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
}

TEST_F(ForecastPipelineTest, ManualOverridesLeaveABulkRunPendingRecalculationInteractively) {
  const auto doc = MakeForecastDocument();
  doc->Options().ManualOverride = 1;
  steps_->ipOverrides = 1;
  doc->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*doc));
  // The run succeeds but leaves the overrides for a later recalculation, which is why no override
  // reconciliation is recorded.
  EXPECT_TRUE(doc->RunState().IsRecalculationPending());
  EXPECT_TRUE(steps_->CallsWith("reconcile overrides").empty());
}

TEST_F(ForecastPipelineTest, EmptyProjectSucceedsWithEmptySets) {
  const auto doc = MakeForecastDocument();
  steps_->all.clear();
  doc->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*doc));
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
  // The run is counted even though it had no items to forecast.
  EXPECT_EQ(doc->RunState().ForecastCount(), 1);
  EXPECT_EQ(steps_->CallsWith("reconcile stats"), Calls{"reconcile stats {}"});
}

TEST_F(ForecastPipelineTest, PeriodSetRunsFromTheFirstHistoryPeriodToTheEndOfTheHorizon) {
  const auto doc = MakeForecastDocument();
  // The holdout moves the origin back to 24276 - 2 = 24274, and the horizon counts from there, so
  // the set ends at 24274 + 12 = 24286. Its start, 24241, does not move.
  doc->Calendar().Holdout = 2;
  const std::set<int> periods = GetForecastPeriodSet(*doc);
  ASSERT_FALSE(periods.empty());
  EXPECT_EQ(*periods.begin(), 12 * 2020 + 1);
  EXPECT_EQ(*periods.rbegin(), 12 * 2022 + 12 - 2 + 12);
  EXPECT_EQ(GetOriginPeriodIndex(*doc), 12 * 2022 + 10);
}

} // namespace
} // namespace vantrel::testing
