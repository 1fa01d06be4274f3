/*
 * Checks the progress model: step size, bar position, the count and time texts, and the cancel
 * flag. Elapsed time is passed in as milliseconds with each move, so the tests need no real clock.
 */
#include "app/ui/dialogs/progress_dialog.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

TEST(ProgressDialogTest, TheStepSizeFollowsTheRange) {
  struct Case {
    int minimum, maximum, step;
  };
  // The pairs 9 and 10, 999 and 1000 stand on both sides of a change of step. An empty range still
  // gets a step of 1, so a step is never 0 here.
  for (const Case& c :
       {Case{0, 5, 1}, Case{0, 9, 1}, Case{0, 10, 5}, Case{0, 99, 5}, Case{0, 150, 10}, Case{0, 999, 10},
        Case{0, 1000, 20}, Case{0, 9999, 20}, Case{0, 20'000, 100}, Case{5, 5, 1}}) {
    EXPECT_EQ(ProgressStepSize(c.minimum, c.maximum), c.step) << c.minimum << ".." << c.maximum;
  }
}

TEST(ProgressDialogTest, AStepMovesTheBarOneStepAndShowsCountPercentAndClock) {
  ProgressDialogModel model("Forecasting", 0, 150, true);
  EXPECT_EQ(model.MachineLearningText(), "Machine learning is enabled");
  model.Advance(1, 3'723'000, false); // 1 h 2 min 3 s
  // Advance counts in steps: one step of the range 0 to 150 is 10, and 10 of 150 is 6.67 percent.
  EXPECT_EQ(model.Position(), 10);
  EXPECT_EQ(model.CountsText(), "Forecasting 10/150 (6.67%)");
  EXPECT_EQ(model.TimeText(), "01:02:03");
  // From 10, fourteen steps of 10 reach 150; the other six would pass the maximum and are dropped.
  for (int i = 0; i < 20; ++i) model.Advance(1, 0, false);
  EXPECT_EQ(model.Position(), 150) << "a step that would pass the maximum is not made";
  EXPECT_EQ(model.CountsText(), "Forecasting 150/150 (100.00%)");
}

TEST(ProgressDialogTest, TheEstimateShowsTheRemainingTimeAndTheClockWrapsAtADay) {
  ProgressDialogModel model("Reading", 0, 100, false);
  EXPECT_EQ(model.MachineLearningText(), "Machine learning is disabled");
  // The remaining time is the elapsed time scaled by what is left over what is done: 60 s * 75 /
  // 25 = 180 s.
  model.MoveTo(25, 60'000, true); // a quarter in one minute: three minutes to go
  EXPECT_EQ(model.TimeText(), "00:03:00");
  model.MoveTo(0, 60'000, true);
  EXPECT_EQ(model.TimeText(), "00:01:00") << "nothing to estimate from yet: the elapsed time";
  EXPECT_EQ(FormatProgressClock(25LL * 3'600'000 + 61'000), "01:01:01");
}

TEST(ProgressDialogTest, AnEmptyRangeStepsButKeepsItsTextsAndCancelStaysOpen) {
  ProgressDialogModel model("Saving", 3, 3, false);
  // With minimum equal to maximum a percentage would divide by zero, so both texts stay as they
  // were, even with five seconds elapsed.
  model.Advance(1, 5'000, false);
  EXPECT_EQ(model.CountsText(), "");
  EXPECT_EQ(model.TimeText(), "00:00:00");
  EXPECT_FALSE(model.Cancelled());
  model.Cancel();
  EXPECT_TRUE(model.Cancelled());
}

} // namespace
} // namespace vantrel::ui
