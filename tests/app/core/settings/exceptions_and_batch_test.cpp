/*
 * Checks how option flags become sets of forecast kinds, how a batch switch value becomes a scope,
 * and what copying and comparing the two option types cover. The first and third of these run over
 * tables of cases, with a fresh options object for each case so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/core/settings/batch_job_options.h"
#include "app/core/settings/exceptions_report_options.h"

namespace vantrel {
namespace {

struct KindCase {
  int useStat;
  int useBase;
  int useForecast;
  ForecastKindSet expected;
};

// A statistical flag adds kind 3, a forecast flag adds 4 and a base flag adds 11. The last row, 2,
// 0 and -1, gives 3 and 4, which a comparison with 1 would miss.
const std::vector<KindCase> kKindCases = {
    {0, 0, 0, {}},  {1, 0, 0, {3}},        {0, 1, 0, {11}},
    {0, 0, 1, {4}}, {1, 1, 1, {3, 4, 11}}, {2, 0, -1, {3, 4}}, // any non-zero value counts
};

TEST(ExceptionsReportOptions, EachReportBuildsItsKindSetFromItsOwnFlags) {
  for (const auto& c : kKindCases) {
    ExceptionsReportOptions vsHist;
    vsHist.VsHistUseStat = c.useStat;
    vsHist.VsHistUseBase = c.useBase;
    vsHist.VsHistUseForecast = c.useForecast;
    EXPECT_EQ(vsHist.GetVsHistForecastKinds(), c.expected);
    // The other sets must stay empty: each report reads its own three flags, and a mix-up between
    // the similar names would show here.
    EXPECT_TRUE(vsHist.GetWaterfallForecastKinds().empty());
    EXPECT_TRUE(vsHist.GetArchVsActualForecastKinds().empty());

    ExceptionsReportOptions waterfall;
    waterfall.WaterfallUseStat = c.useStat;
    waterfall.WaterfallUseBase = c.useBase;
    waterfall.WaterfallUseForecast = c.useForecast;
    EXPECT_EQ(waterfall.GetWaterfallForecastKinds(), c.expected);
    EXPECT_TRUE(waterfall.GetVsHistForecastKinds().empty());

    ExceptionsReportOptions archive;
    archive.ArchVsActualUseStat = c.useStat;
    archive.ArchVsActualUseBase = c.useBase;
    archive.ArchVsActualUseForecast = c.useForecast;
    EXPECT_EQ(archive.GetArchVsActualForecastKinds(), c.expected);
    EXPECT_TRUE(archive.GetWaterfallForecastKinds().empty());
  }
}

TEST(ExceptionsReportOptions, CopiesSetsAndMapDeeply) {
  ExceptionsReportOptions source;
  source.ExceptForeVsArch = {"Forecast"};
  source.ExceptPOFC = {{1, 1}};
  ExceptionsReportOptions copy(source);
  // Adding to the copy must leave the source at one element; shared containers would let edits to
  // a copy alter the original options.
  copy.ExceptForeVsArch.insert("Lower");
  copy.ExceptPOFC[1] = 2;
  EXPECT_EQ(source.ExceptForeVsArch.size(), 1u);
  EXPECT_EQ(source.ExceptPOFC.at(1), 1);
  EXPECT_FALSE(copy == source);
}

struct ScopeCase {
  int switchValue;
  bool taken;
  int scope;
};

// The switch value is not the scope itself: 1 gives 10, 2 gives 2 and 3 gives 1. Other values
// return false and leave Scope alone, which is -1 in a new object. So 10 is refused as input
// although it is a possible scope.
TEST(BatchJobOptions, ScopeSwitchMapsItsValues) {
  const std::vector<ScopeCase> cases = {
      {1, true, 10},  {2, true, 2},    {3, true, 1},    {0, false, -1},
      {4, false, -1}, {10, false, -1}, {-1, false, -1},
  };
  for (const auto& c : cases) {
    BatchJobOptions job;
    EXPECT_EQ(job.ApplyScopeSwitch(c.switchValue), c.taken) << c.switchValue;
    EXPECT_EQ(job.Scope, c.scope) << c.switchValue;
  }
  BatchJobOptions job;
  job.ApplyScopeSwitch(3);
  // A refused value does not reset the scope: the 1 chosen by switch 3 stays.
  job.ApplyScopeSwitch(7); // leaves the value set before
  EXPECT_EQ(job.Scope, 1);
}

TEST(BatchJobOptions, CopiesCommandLineValuesThoughTheyAreNotCompared) {
  BatchJobOptions source;
  source.Title = "Nightly";
  source.ReservedSet = {"a"};
  source.ProjectRecalc = 1;
  BatchJobOptions copy(source);
  EXPECT_EQ(copy.Title, "Nightly");
  EXPECT_EQ(copy.ReservedSet, source.ReservedSet);
  copy.ReservedSet.insert("b");
  EXPECT_EQ(source.ReservedSet.size(), 1u);
  copy.Title = "Other";
  // Title and ReservedSet both differ by now, yet the objects count as equal. ProjectRecalc does
  // take part, as the last check shows, so equality here does not mean that all members match.
  EXPECT_TRUE(copy == source);
  copy.ProjectRecalc = 0;
  EXPECT_FALSE(copy == source);
}

} // namespace
} // namespace vantrel
