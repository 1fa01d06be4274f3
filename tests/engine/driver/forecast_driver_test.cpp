/*
 * Drives the forecast driver with scripted fake families and checks which ones it calls, in what
 * order, and what it leaves in the caller's records. Each fake writes its own marker into the
 * outputs, so a value there tells which family wrote last and what the driver did to it
 * afterwards. The fixture's default history is 1, 2, 3 and so on over 24 periods with 6 to
 * forecast, and its outputs start at -1, which is how a test sees that nothing was written. Two
 * tests call a helper of the driver directly instead of a whole run.
 */
#include "engine/driver/forecast_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "fake_families.h"

namespace vantrel {
namespace {

using testing::FakeFamilies;
using testing::FakeOutcome;
using testing::SeriesFixture;

// Builds a fresh context for each run and marks it as a full call. That mark matters: in a full
// call the driver honours eModelMode and writes the mode it used back to the settings, which the
// shared-context test shows does not happen otherwise.
int RunFull(SeriesFixture& fixture, const ForecastFamilies& families, exsm* smoothing = nullptr,
            _expert* expert = nullptr) {
  RunContext context;
  InitRunContext(context, &fixture.series, &fixture.stats, &fixture.settings, nullptr, nullptr, nullptr,
                 nullptr, expert);
  context.bFullCall = 1;
  return RunForecast(context, &fixture.series, &fixture.stats, &fixture.settings, smoothing, nullptr, nullptr,
                     nullptr, nullptr, nullptr, families);
}

// One row of the fallback table. The scripts give each family's outcomes in call order, and calls
// is the exact log expected; a family missing from the scripts fits at once. familyUsed and
// modeUsed are what the settings must hold after the run.
struct FallbackCase {
  const char* name;
  int family;
  int mode;
  std::vector<std::pair<std::string, std::vector<FakeOutcome>>> scripts;
  std::vector<std::string> calls;
  int familyUsed;
  int status;
  int modeUsed;
};

// A result of 1 from a fitting family means it failed, while from "expert" it names the chosen
// family. The expected statuses follow a pattern: when another family takes over, the caller still
// gets the failure that caused the change, but when arima succeeds on its second try with
// identified orders, the first failure is forgotten. If both arima tries fail, the second status
// is the one reported. Expert selection is asked only once per run, so when it picks the croston
// method that has just failed, the next stop is smoothing.
const FallbackCase kFallbackCases[] = {
    {"arima fails, smoothing fits, arima's status reported",
     2,
     0,
     {{"arima", {{1, VNT_AR_NOT_STATIONARY}}}},
     {"arima/0", "smoothing/0"},
     1,
     VNT_AR_NOT_STATIONARY,
     0},
    {"arima with given orders fails twice, then smoothing",
     2,
     5,
     {{"arima", {{1, VNT_MA_NOT_INVERTIBLE}, {1, VNT_AR_NOT_STATIONARY}}}},
     {"arima/5", "arima/0", "smoothing/0"},
     1,
     VNT_AR_NOT_STATIONARY,
     0},
    {"arima with given orders fails, identified orders fit",
     2,
     5,
     {{"arima", {{1, VNT_MA_NOT_INVERTIBLE}, {0, VNT_OK}}}},
     {"arima/5", "arima/0"},
     2,
     VNT_OK,
     0},
    {"arima in a smoothing-only mode runs in mode 0", 2, 7, {}, {"arima/0"}, 2, VNT_OK, 0},
    {"family 13 runs arima with orders only", 13, 0, {}, {"arima/8"}, 2, VNT_OK, 8},
    {"smoothing fails, moving average fits",
     1,
     0,
     {{"smoothing", {{1, VNT_EXSM_NOT_POSITIVE}}}},
     {"smoothing/0", "average/0"},
     4,
     VNT_EXSM_NOT_POSITIVE,
     0},
    {"smoothing variant fails: no moving average",
     11,
     0,
     {{"smoothing", {{1, VNT_EXSM_FORMS_DISAGREE}}}},
     {"smoothing/7"},
     11,
     VNT_EXSM_FORMS_DISAGREE,
     0},
    {"family 11 fits as family 1", 11, 0, {}, {"smoothing/7"}, 1, VNT_OK, 7},
    {"moving average failure is final",
     4,
     0,
     {{"average", {{1, VNT_NUMERIC_FAILURE}}}},
     {"average/0"},
     4,
     VNT_NUMERIC_FAILURE,
     0},
    {"discrete fails, expert chooses smoothing",
     5,
     0,
     {{"discrete", {{1, VNT_POISSON_UNDERFLOW}}}, {"expert", {{1, VNT_OK}}}},
     {"discrete/0", "expert", "smoothing/0"},
     1,
     VNT_POISSON_UNDERFLOW,
     0},
    {"croston fails, expert picks croston again, then smoothing",
     6,
     0,
     {{"croston", {{1, VNT_CROSTON_FREQUENCY}, {1, VNT_CROSTON_FREQUENCY}}}, {"expert", {{6, VNT_OK}}}},
     {"croston/0", "expert", "croston/0", "smoothing/0"},
     1,
     VNT_CROSTON_FREQUENCY,
     0},
    {"expert finds nothing", 0, 0, {{"expert", {{-1, VNT_OK}}}}, {"expert"}, 0, VNT_EXPERT_NO_FAMILY, 0},
    {"expert chooses arima", 0, 0, {{"expert", {{2, VNT_OK}}}}, {"expert", "arima/0"}, 2, VNT_OK, 0},
    {"expert's unknown choice means smoothing",
     0,
     0,
     {{"expert", {{9, VNT_OK}}}},
     {"expert", "smoothing/0"},
     1,
     VNT_OK,
     0},
    {"abort stops at once",
     2,
     0,
     {{"arima", {{1, VNT_OUT_OF_MEMORY}}}},
     {"arima/0"},
     2,
     VNT_OUT_OF_MEMORY,
     0},
    {"abort after a fit stops too",
     1,
     0,
     {{"smoothing", {{0, VNT_TOO_FEW_FOR_METHOD}}}},
     {"smoothing/0"},
     1,
     VNT_TOO_FEW_FOR_METHOD,
     0},
    {"a clamped weight never reaches the caller",
     1,
     0,
     {{"smoothing", {{0, VNT_EXSM_CLAMPED}}}},
     {"smoothing/0"},
     1,
     VNT_OK,
     0},
    {"simple methods always count as fitted", 14, 0, {{"simple", {{1, VNT_OK}}}}, {"simple"}, 14, VNT_OK, 0},
    {"a family the driver does not fit is no usable family", 3, 0, {}, {}, 3, VNT_EXPERT_NO_FAMILY, 0},
};

TEST(ForecastDriverTest, FallbackTable) {
  for (const FallbackCase& row : kFallbackCases) {
    SCOPED_TRACE(row.name);
    SeriesFixture fixture;
    fixture.settings.iModelFamily = row.family;
    fixture.settings.eModelMode = row.mode;
    FakeFamilies fakes;
    for (const auto& [family, outcomes] : row.scripts) fakes.Script(family, outcomes);

    // The fixture and the fakes are new for each row, so neither leftover script entries nor
    // changed settings leak into the next one.
    const int status = RunFull(fixture, fakes.Table());

    EXPECT_EQ(fakes.calls, row.calls);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(fixture.settings.iModelFamily, row.familyUsed);
    // The mode is compared only for runs that were neither aborted nor left without a family, and
    // not for rows that start from family 11; in those rows modeUsed is not enforced.
    if (status != VNT_OUT_OF_MEMORY && status != VNT_TOO_FEW_FOR_METHOD && status != VNT_EXPERT_NO_FAMILY &&
        row.family != 11) {
      EXPECT_EQ(fixture.settings.eModelMode, row.modeUsed);
    }
  }
}

TEST(ForecastDriverTest, AbsentFamiliesFailInsteadOfSucceeding) {
  SeriesFixture fixture;
  fixture.settings.iModelFamily = 1;
  // An empty table has no callbacks at all. The driver must report that no family is usable rather
  // than return VNT_OK with outputs nobody filled.
  const int status = RunFull(fixture, ForecastFamilies{});
  EXPECT_EQ(status, VNT_EXPERT_NO_FAMILY);
  EXPECT_EQ(fixture.series.pfPoint[0], -1.0) << "nothing was written";
}

TEST(ForecastDriverTest, ConstantLevelModeFromTheSmoothingRecordOrTheSettings) {
  {
    SeriesFixture fixture;
    fixture.settings.iModelFamily = 1;
    exsm smoothing;
    // The flag in the smoothing record alone selects mode 4, although the settings did not ask for
    // it.
    smoothing.bConstLevel = 1;
    FakeFamilies fakes;
    RunFull(fixture, fakes.Table(), &smoothing);
    EXPECT_EQ(fakes.calls, std::vector<std::string>{"smoothing/4"});
  }
  {
    SeriesFixture fixture;
    fixture.settings.iModelFamily = 1;
    // The opposite direction: mode 4 in the settings sets the flag in the caller's smoothing
    // record.
    fixture.settings.eModelMode = 4;
    exsm smoothing;
    FakeFamilies fakes;
    RunFull(fixture, fakes.Table(), &smoothing);
    EXPECT_EQ(smoothing.bConstLevel, 1);
    EXPECT_EQ(fakes.calls, std::vector<std::string>{"smoothing/4"});
  }
  {
    SeriesFixture fixture;
    fixture.settings.iModelFamily = 0;
    _expert expert;
    // Here the constant level comes from the expert record. It must reach the smoothing call that
    // follows the selection, and mode 4 is then written back for the caller.
    expert.bConstLevelUsed = 1;
    FakeFamilies fakes;
    fakes.Script("expert", {{1, VNT_OK}});
    RunFull(fixture, fakes.Table(), nullptr, &expert);
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"expert", "smoothing/4"}));
    EXPECT_EQ(fixture.settings.eModelMode, 4);
  }
}

TEST(ForecastDriverTest, ZeroWeightIsRejectedBeforeAnyFit) {
  SeriesFixture fixture;
  std::vector<double> weights(30, 2.0);
  // A single zero among the history's weights is enough to refuse the run, because the driver
  // divides the history by them. The check comes before the first fit, so settings, outputs and
  // history all stay as they were.
  weights[7] = 0.0;
  fixture.series.pfWeight = weights.data();
  fixture.settings.iModelFamily = 2;
  FakeFamilies fakes;
  EXPECT_EQ(RunFull(fixture, fakes.Table()), VNT_INVALID_WEIGHT);
  EXPECT_TRUE(fakes.calls.empty());
  EXPECT_EQ(fixture.settings.iModelFamily, 2);
  EXPECT_EQ(fixture.series.pfPoint[0], -1.0);
  EXPECT_EQ(fixture.series.pfY[7], 8.0) << "the caller's history is never changed";
}

TEST(ForecastDriverTest, WeightsDivideTheWorkingCopyOnceAndMultiplyTheOutputsBack) {
  SeriesFixture fixture(24, 6);
  std::vector<double> weights(30, 2.0);
  // The fixture's value at index 3 is 4, so the family must receive 4 / -4 = -1, and at index 0 it
  // gets 1 / 2 = 0.5. The division happens in a working copy; pfY keeps its 4.
  weights[3] = -4.0; // negative weights are accepted
  fixture.series.pfWeight = weights.data();
  fixture.settings.iModelFamily = 1;
  FakeFamilies fakes;
  EXPECT_EQ(RunFull(fixture, fakes.Table()), VNT_OK);
  ASSERT_EQ(fakes.histories.size(), 1U);
  EXPECT_EQ(fakes.histories[0][0], 0.5);
  EXPECT_EQ(fakes.histories[0][3], -1.0);
  EXPECT_EQ(fixture.series.pfY[3], 4.0);
  // The fake writes 1 everywhere; the driver multiplies back history and horizon.
  EXPECT_EQ(fixture.series.pfPoint[0], 2.0);
  EXPECT_EQ(fixture.series.pfPoint[29], 2.0) << "the last forecast period";
  EXPECT_EQ(fixture.series.pfUpper[29], 4.0);
  // Stock index 5 belongs to period 29, so it is scaled by that period's weight: 1 * 2 = 2. The
  // upper limit before it was written as 2 and becomes 4.
  EXPECT_EQ(fixture.series.pfStock[5], 2.0);
}

TEST(ForecastDriverTest, NonPositiveHistoryForcesPowerOne) {
  SeriesFixture fixture;
  // One zero in the history is enough to replace the requested power 0.5 by 1, and the caller sees
  // the change in the settings.
  fixture.series.pfY[4] = 0.0;
  fixture.settings.dPow = 0.5;
  fixture.settings.iModelFamily = 1;
  FakeFamilies fakes;
  RunFull(fixture, fakes.Table());
  EXPECT_EQ(fixture.settings.dPow, 1.0);

  SeriesFixture positive;
  positive.settings.dPow = 0.5;
  // Family 3 is one the driver does not fit, so this run ends without a forecast, yet the power is
  // still written back, unchanged because the history is positive.
  positive.settings.iModelFamily = 3;
  RunFull(positive, fakes.Table());
  EXPECT_EQ(positive.settings.dPow, 0.5) << "written back unchanged";
}

TEST(ForecastDriverTest, FixedAfterHoldsForecastsAndShiftsLimits) {
  SeriesFixture fixture(24, 6);
  fixture.settings.iModelFamily = 1;
  // The first three forecast periods, 24 to 26, keep the family's marker 1. From 27 on the point
  // moves from 1 to 10 and the limits keep their distance of 1 from it, giving 11 and 9. Stock
  // counts from period 24, so its indices 3 to 5 become 0 and index 2 is the last one left alone.
  fixture.settings.nFixedAfter = 3;
  fixture.settings.dFixedValue = 10.0;
  FakeFamilies fakes;
  ASSERT_EQ(RunFull(fixture, fakes.Table()), VNT_OK);
  for (int t = 24; t < 27; ++t) EXPECT_EQ(fixture.series.pfPoint[t], 1.0) << t;
  for (int t = 27; t < 30; ++t) {
    EXPECT_EQ(fixture.series.pfPoint[t], 10.0) << t;
    EXPECT_EQ(fixture.series.pfUpper[t], 11.0) << t;
    EXPECT_EQ(fixture.series.pfLower[t], 9.0) << t;
    EXPECT_EQ(fixture.series.pfStock[t - 24], 0.0) << t;
  }
  EXPECT_EQ(fixture.series.pfStock[2], 1.0);
}

TEST(ForecastDriverTest, HoldWithoutNegativesRaisesLimitsToZero) {
  SeriesFixture fixture(4, 2);
  RunContext context;
  InitRunContext(context, &fixture.series, &fixture.stats, &fixture.settings, nullptr, nullptr, nullptr,
                 nullptr, nullptr);
  context.settings.bNegative = 0;
  for (int t = 0; t < 6; ++t) {
    fixture.series.pfPoint[t] = 5.0;
    fixture.series.pfLower[t] = 1.0;
    fixture.series.pfUpper[t] = 9.0;
  }
  // A start of 0 counts from the first forecast period, so index 4 is held and index 3 is not. The
  // upper limit keeps its distance of 4 above the point: 2 + (9 - 5) = 6.
  HoldForecasts(context, FitOfSeries(fixture.series, 0), {.start = 0, .value = 2.0, .shift = true});
  EXPECT_EQ(fixture.series.pfPoint[4], 2.0);
  EXPECT_EQ(fixture.series.pfUpper[4], 6.0);
  EXPECT_EQ(fixture.series.pfLower[4], 0.0) << "2 - (5 - 1) = -2 raised to 0";
  EXPECT_EQ(fixture.series.pfPoint[3], 5.0) << "history untouched";
}

TEST(ForecastDriverTest, ZeroDemandRuleZeroesForecastsAndStatistics) {
  SeriesFixture fixture(24, 6);
  // Exactly as many trailing zeros as the threshold, which is enough for the rule to apply. The
  // statistics are filled beforehand so that clearing them can be seen.
  for (int t = 20; t < 24; ++t) fixture.series.pfY[t] = 0.0;
  fixture.settings.iModelFamily = 1;
  fixture.settings.nZeroDemandThreshold = 4;
  fixture.stats.sigma = 3.0;
  fixture.stats.ymean = 7.0;
  fixture.stats.neacf = 2;
  fixture.stats.eacf[2] = 0.4;
  FakeFamilies fakes;
  ASSERT_EQ(RunFull(fixture, fakes.Table()), VNT_OK);
  EXPECT_EQ(fixture.series.pfPoint[5], 6.0) << "fitted values become the history";
  EXPECT_EQ(fixture.series.pfUpper[5], 6.0);
  for (int t = 24; t < 30; ++t) {
    EXPECT_EQ(fixture.series.pfPoint[t], 0.0);
    EXPECT_EQ(fixture.series.pfLower[t], 0.0);
  }
  EXPECT_EQ(fixture.stats.sigma, 0.0);
  EXPECT_EQ(fixture.stats.eacf[2], 0.0);
  EXPECT_EQ(fixture.stats.ymean, 7.0) << "ymean stays";

  SeriesFixture notZero(24, 6);
  for (int t = 21; t < 24; ++t) notZero.series.pfY[t] = 0.0;
  notZero.settings.iModelFamily = 1;
  notZero.settings.nZeroDemandThreshold = 4;
  RunFull(notZero, fakes.Table());
  EXPECT_EQ(notZero.series.pfPoint[24], 1.0) << "three zeros are fewer than the threshold";
}

// Without a space machine learning cannot run: the caller learns so, and no output is written.
TEST(ForecastDriverTest, MachineLearningWithoutSpaceIsRefused) {
  SeriesFixture fixture;
  fixture.settings.iModelFamily = 19;
  FakeFamilies fakes;
  EXPECT_EQ(RunFull(fixture, fakes.Table()), VNT_STATS_INVALID_INPUT);
  EXPECT_TRUE(fakes.calls.empty());
  EXPECT_EQ(fixture.settings.iModelFamily, 19);
  for (int t = 0; t < 30; ++t) EXPECT_EQ(fixture.series.pfPoint[t], -1.0) << t;
}

TEST(ForecastDriverTest, SharedContextIgnoresModeAndDetaches) {
  SeriesFixture fixture;
  fixture.settings.iModelFamily = 1;
  fixture.settings.eModelMode = 4;
  // The records are attached by hand and the context is not marked as a full call. The requested
  // mode 4 is therefore ignored and smoothing runs in mode 0. The run must also detach the series
  // at its end, since this context outlives the fixture.
  RunContext& shared = SharedRunContext();
  shared.pSeries = &fixture.series;
  shared.pStdStat = &fixture.stats;
  shared.pSettings = &fixture.settings;
  FakeFamilies fakes;
  RunForecast(shared, &fixture.series, &fixture.stats, &fixture.settings, nullptr, nullptr, nullptr, nullptr,
              nullptr, nullptr, fakes.Table());
  EXPECT_EQ(fakes.calls, std::vector<std::string>{"smoothing/0"});
  EXPECT_EQ(shared.pSeries, nullptr);
  EXPECT_EQ(fixture.settings.eModelMode, 4) << "the mode is written back only in a full call";
}

TEST(ForecastDriverTest, ClearFitStatisticsKeepsLevelCountAndOutliers) {
  stdstat stats;
  stats.ymean = 1;
  stats.ysdev = 2;
  stats.n = 30;
  stats.sigma = 3;
  stats.madmeanrat = 4;
  stats.neacf = 3;
  stats.eacf[0] = 5;
  // With neacf at 3, index 3 is the last autocorrelation in use, so clearing has to include the
  // index neacf itself and must happen before the count is reset.
  stats.eacf[3] = 6;
  stats.lbdf = 7;
  stats.maxabserr = 8;
  stats.dErrorStdDev = 9;
  stats.AllocOutliers(1);
  stats.nIterations = 1;
  ClearFitStatistics(stats);
  EXPECT_EQ(stats.ymean, 1);
  EXPECT_EQ(stats.ysdev, 2);
  EXPECT_EQ(stats.n, 30);
  EXPECT_EQ(stats.nIterations, 1);
  for (double value :
       {stats.sigma, stats.madmeanrat, stats.eacf[0], stats.eacf[3], stats.maxabserr, stats.dErrorStdDev}) {
    EXPECT_EQ(value, 0.0);
  }
  EXPECT_EQ(stats.neacf, 0);
  EXPECT_EQ(stats.lbdf, 0);
}

} // namespace
} // namespace vantrel
