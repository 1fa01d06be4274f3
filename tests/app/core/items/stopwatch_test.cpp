/*
 * Checks elapsed times, restarts and clock calibration by running stopwatches on a clock whose
 * readings the test sets itself, so exact values can be expected. Messages go through a sink into
 * a list that the fixture keeps. Calibration results are read from the clock, not the stopwatch,
 * which is how the tests see that they are measured once per clock. One case uses the real clock
 * and can check only signs, and the number formatting behind the messages is tested on its own.
 */
#include "app/core/items/stopwatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// A clock that moves only when told.
class FakeClock : public StopwatchClock {
 public:
  std::uint32_t TickCountMilliseconds() const override { return ticks; }
  // Steps first and then returns, so with a step of 5 the readings are 5, 10, 15 and two
  // neighbouring ones differ by exactly the step.
  std::int64_t PerformanceCounter() const override { return counter += counter_step; }
  std::int64_t PerformanceFrequency() const override {
    ++frequency_reads;
    return frequency;
  }
  std::chrono::system_clock::time_point Now() const override { return now; }

  std::uint32_t ticks = 0;
  mutable std::int64_t counter = 0;
  std::int64_t counter_step = 5;
  std::int64_t frequency = 1000;
  mutable int frequency_reads = 0;
  std::chrono::system_clock::time_point now{};
};

class StopwatchTest : public ::testing::Test {
 protected:
  std::vector<std::string> shown_;
  CStopwatch::MessageSink sink_ = [this](const std::string& text) { shown_.push_back(text); };
};

TEST_F(StopwatchTest, ShowsMillisecondsAndWholeSecondsSinceTheLastRestart) {
  FakeClock clock;
  clock.ticks = 10'000;
  CStopwatch stopwatch(clock);
  clock.ticks += 1500;
  EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 1500u);
  stopwatch.Restart();
  stopwatch.ShowElapsedSeconds("took %d s", sink_);
  clock.ticks += 999;
  // 999 ms still shows 0 and one more millisecond shows 1: seconds are cut, not rounded.
  stopwatch.ShowElapsedSeconds("took %d s", sink_);
  clock.ticks += 1;
  stopwatch.ShowElapsedSeconds("took %d s", sink_);
  stopwatch.ShowElapsedMilliseconds("Handled override conflicts in %d msec", sink_);
  EXPECT_EQ(shown_, (std::vector<std::string>{"took 0 s", "took 0 s", "took 1 s",
                                              "Handled override conflicts in 1000 msec"}));
  // Restart moves only the lap start, to 11,500; the first start stays at the construction
  // reading.
  EXPECT_EQ(stopwatch.StartTicks(), 10'000u);
  EXPECT_EQ(stopwatch.LapTicks(), 11'500u);
}

TEST_F(StopwatchTest, SpansSurviveAWrapOfTheTickCounter) {
  FakeClock clock;
  clock.ticks = 0xFFFFFF00u;
  CStopwatch stopwatch(clock);
  clock.ticks += 0x200; // wraps to 0x100
  // Unsigned subtraction gives the span across the wrap: 0x100 - 0xFFFFFF00 is 0x200 in 32 bits.
  EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0x200u);
}

TEST_F(StopwatchTest, RestartTakesTheTimeAndStartsTheTimer) {
  FakeClock clock;
  CStopwatch stopwatch(clock);
  EXPECT_EQ(stopwatch.Timer().StartCount(), 0); // reset after construction
  clock.now = std::chrono::system_clock::time_point(std::chrono::hours(1));
  stopwatch.Restart();
  EXPECT_EQ(stopwatch.StartedAt(), clock.now);
  // Each reading advances the counter, so equality means that the start count was the last reading
  // taken.
  EXPECT_EQ(stopwatch.Timer().StartCount(), clock.counter);
}

TEST_F(StopwatchTest, OnlyTheFirstStopwatchOnAClockMeasuresItsFrequencyAndOverhead) {
  FakeClock first;
  EXPECT_EQ(first.Calibration().frequency, 0); // nothing measured yet
  first.frequency = 0;                         // a system without a frequency counts as 1
  CStopwatch one(first);
  EXPECT_EQ(first.Calibration().frequency, 1);
  // With a step of 5, a start count of 5 and a next reading of 10 give -5.
  EXPECT_EQ(first.Calibration().overhead, -5); // start count minus the next reading
  EXPECT_EQ(first.frequency_reads, 1);
  CStopwatch again(first);
  EXPECT_EQ(first.frequency_reads, 1);

  // Another clock is measured by the first stopwatch made on it.
  FakeClock second;
  // Values unlike the first clock's, so a calibration shared between clocks would show.
  second.frequency = 777;
  second.counter_step = 3;
  CStopwatch two(second);
  CStopwatch three(second);
  EXPECT_EQ(second.frequency_reads, 1);
  EXPECT_EQ(second.Calibration().frequency, 777);
  EXPECT_EQ(second.Calibration().overhead, -3);
  EXPECT_EQ(first.Calibration().frequency, 1);
}

TEST_F(StopwatchTest, RealClockMeasuresAPositiveFrequency) {
  CStopwatch stopwatch;
  EXPECT_GT(DefaultStopwatchClock().Calibration().frequency, 0);
  // Zero is allowed because two quick readings of a real counter can be equal.
  EXPECT_LE(DefaultStopwatchClock().Calibration().overhead, 0);
}

TEST(FormatWithNumberTest, ReplacesOnlyTheFirstNumberField) {
  EXPECT_EQ(FormatWithNumber("took %d msec", 42), "took 42 msec");
  // The doubled percent sign becomes one and does not use up the number; fields after the first %d
  // stay as written.
  EXPECT_EQ(FormatWithNumber("100%% in %d ms, %d, %s", 7), "100% in 7 ms, %d, %s");
  EXPECT_EQ(FormatWithNumber("no field", 7), "no field");
  EXPECT_EQ(FormatWithNumber("trailing %", 7), "trailing %");
}

} // namespace
} // namespace vantrel
