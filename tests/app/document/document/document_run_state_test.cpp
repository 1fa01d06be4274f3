// The document's forecast run state: a conditional request never downgrades a bulk forecast
// already pending, and the odometer counts on from the count the project file kept.
#include "app/document/document/state/document_run_state.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Three starting states are tried: nothing pending, conditional pending and bulk pending. The part
// after the loop covers the contrasting call, RequestConditionalForecast, which overwrites
// whatever is pending.
TEST(DocumentRunStateTest, AConditionalRequestKeepsABulkForecastPendingAndRaisesNone) {
  struct Case {
    const char* name;
    int pendingBefore;
    int pendingAfter;
  };
  for (const Case& c : {Case{"none pending", 0, kForecastModeConditional},
                        Case{"conditional pending", kForecastModeConditional, kForecastModeConditional},
                        Case{"bulk pending", kForecastModeBulk, kForecastModeBulk}}) {
    // A fresh state for each row keeps the mode left by one row out of the next.
    DocumentRunState run;
    // A mode of 0 stands for no request, so the first row starts with nothing pending.
    run.RequestForecast(c.pendingBefore);
    run.RequestAtLeastConditionalForecast();
    EXPECT_EQ(run.PendingMode(), c.pendingAfter) << c.name;
    EXPECT_EQ(run.IsBulkForecastPending(), c.pendingAfter == kForecastModeBulk) << c.name;
  }
  DocumentRunState run;
  run.RequestBulkForecast();
  run.RequestConditionalForecast();
  EXPECT_EQ(run.PendingMode(), kForecastModeConditional)
      << "an explicit conditional run replaces the bulk one";
  run.ClearPendingForecast();
  EXPECT_FALSE(run.IsForecastPending());
}

TEST(DocumentRunStateTest, TheOdometerCountsOnFromTheRestoredCount) {
  DocumentRunState run;
  EXPECT_EQ(run.ForecastCount(), 0);
  // CountBulkForecast adds one and returns the new count, so 41 gives 42 at once and ForecastCount
  // repeats it without counting again.
  run.RestoreForecastCount(41);
  EXPECT_EQ(run.CountBulkForecast(), 42);
  EXPECT_EQ(run.ForecastCount(), 42);
  EXPECT_TRUE(run.ForecastChanged()) << "a new document counts as changed";
  EXPECT_FALSE(run.IsRecalculationPending());
  EXPECT_FALSE(run.IsReforecastRequired());
  EXPECT_FALSE(run.IsAutomaticRead());
}

} // namespace
} // namespace vantrel
