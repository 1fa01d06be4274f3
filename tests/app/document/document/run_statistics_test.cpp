// The run's statistics the session log reports: the peak memory only rises where a measure
// is raised into it, and the facts carry what the run recorded.
#include "app/document/document/state/run_statistics.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(RunStatisticsTest, APeakRaisedIsNeverLoweredAndASetPeakIsTakenAsMeasured) {
  RunStatistics run(platform::OleDate(2026, 12, 30, 1, 0, 0));
  run.RaisePeakMemoryKb(500);
  run.RaisePeakMemoryKb(200);
  EXPECT_EQ(run.PeakMemoryKb(), 500);
  run.SetPeakMemoryKb(300);
  EXPECT_EQ(run.PeakMemoryKb(), 300);
}

TEST(RunStatisticsTest, TheSessionFactsCarryTheStartPhasesPeakAndReadSize) {
  const platform::OleDate start(2026, 12, 30, 1, 2, 3);
  RunStatistics run(start);
  run.SetPhaseDays(kPhaseForecast, 90.0 / 1440.0);
  run.SetPhaseDays(kPhaseOutput, 0.5);
  run.RaisePeakMemoryKb(2048);
  run.SetReadSize(
      {.totalItems = 12, .totalEndItems = 9, .attributes = 3, .historyPeriods = 35, .horizonPeriods = 6});
  SessionFacts facts;
  run.FillSessionFacts(facts);
  EXPECT_EQ(facts.start, start);
  EXPECT_DOUBLE_EQ(facts.phaseDays[kPhaseForecast], 0.0625);
  EXPECT_DOUBLE_EQ(facts.phaseDays[kPhaseOutput], 0.5);
  EXPECT_DOUBLE_EQ(facts.phaseDays[kPhaseOpen], 0.0) << "a phase that did not run";
  EXPECT_DOUBLE_EQ(facts.memoryUsageKb, 2048.0);
  EXPECT_EQ(facts.totalItems, 12);
  EXPECT_EQ(facts.totalEndItems, 9);
  EXPECT_EQ(facts.attributes, 3);
  EXPECT_EQ(facts.historyPeriods, 35);
  EXPECT_EQ(facts.horizonPeriods, 6);
}

} // namespace
} // namespace vantrel
