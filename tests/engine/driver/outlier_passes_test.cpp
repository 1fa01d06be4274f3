#include "engine/driver/outlier_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fake_families.h"

namespace vantrel {
namespace {

using testing::SeriesFixture;

// A driver stand-in that fits the flat value 10 and reports the residuals' mean and
// standard deviation as the fit statistics do.
class FlatDriver {
 public:
  // Keeps a reference only, so the fixture must outlive the driver.
  explicit FlatDriver(SeriesFixture& fixture) : fixture_(fixture) {}

  DriverPassOutcome operator()(DriverPass pass) {
    passes.push_back(pass);
    // Stores the pointer, not the values: tests compare it to tell which buffer a pass was fitted
    // on.
    historiesSeen.push_back(fixture_.series.pfY);
    tseries& series = fixture_.series;
    const int n = series.nLen;
    double sum = 0.0;
    // Fills the horizon as well as the history, 12 + 2 = 14 points with PassFixture.
    for (int t = 0; t < n + series.nHorizon; ++t) series.pfPoint[t] = 10.0;
    for (int t = 0; t < n; ++t) sum += series.pfY[t] - 10.0;
    const double mean = sum / n;
    double squares = 0.0;
    for (int t = 0; t < n; ++t) squares += std::pow(series.pfY[t] - 10.0 - mean, 2);
    fixture_.stats.dErrorMean = mean;
    // Sample deviation with n - 1, so the history needs at least two periods.
    fixture_.stats.dErrorStdDev = std::sqrt(squares / (n - 1));
    return {VNT_OK, false};
  }

  std::vector<DriverPass> passes;
  std::vector<const double*> historiesSeen;

 private:
  SeriesFixture& fixture_;
};

struct PassFixture {
  PassFixture() : fixture(12, 2) {
    for (int t = 0; t < 12; ++t) fixture.series.pfY[t] = t % 2 == 0 ? 9.0 : 11.0;
    fixture.series.pfY[5] = 40.0;
    fixture.series.pfYCorrected = corrected.data();
    fixture.settings.eLogic = 2;
    fixture.settings.nMaxIterations = 3;
    fixture.settings.dSigmaThreshold = 2.0;
    fixture.settings.nDisableCorrForFinal = -1;
    fixture.stats.AllocOutliers(3);
    InitRunContext(context, &fixture.series, &fixture.stats, &fixture.settings, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
    context.bFullCall = 1;
  }

  OutlierPassResult Run(FlatDriver& driver) {
    const OutlierPassRecords records{&fixture.series, &fixture.stats, &fixture.settings, nullptr, nullptr,
                                     nullptr,         nullptr};
    // std::ref makes the passes log into the caller's driver, even where the callable is taken by
    // value; a copy would leave the test's vectors empty.
    return RunOutlierPasses(context, records, OutlierVariant::General, std::ref(driver));
  }

  // Declared before the other members so that it exists when the constructor body takes its data
  // pointer.
  std::vector<double> corrected = std::vector<double>(12, 0.0);
  SeriesFixture fixture;
  RunContext context;
};

TEST(OutlierPassesTest, CorrectsTheSpikeAndRestoresTheCallersHistory) {
  PassFixture f;
  double* const callerHistory = f.fixture.series.pfY;
  FlatDriver driver(f.fixture);
  const OutlierPassResult result = f.Run(driver);

  EXPECT_EQ(result.status, VNT_OK);
  EXPECT_EQ(f.fixture.series.pfY, callerHistory);
  EXPECT_EQ(callerHistory[5], 40.0) << "the caller's history is untouched";
  EXPECT_EQ(f.corrected[5], 10.0) << "the spike is replaced by its fitted value";
  EXPECT_EQ(f.corrected[4], 9.0);
  // Two passes search but only one corrects, so the count is 1: a pass that finds nothing adds no
  // entry.
  ASSERT_EQ(f.fixture.stats.nIterations, 1);
  const outlierentry& entry = f.fixture.stats.pOutliers[0];
  EXPECT_EQ(entry.nOffset, 5);
  EXPECT_EQ(entry.nIteration, 0);
  EXPECT_EQ(entry.dValue, 40.0);
  EXPECT_EQ(entry.dCorrected, 10.0);
  // Two passes (the second finds nothing) and the final run on the corrected history.
  EXPECT_EQ(driver.passes,
            (std::vector<DriverPass>{DriverPass::First, DriverPass::Later, DriverPass::Final}));
  EXPECT_EQ(driver.historiesSeen.back(), f.corrected.data());
  EXPECT_EQ(f.context.bOutlierPass, 0);
}

TEST(OutlierPassesTest, DetectOnlyRunsTheLastFitOnTheUncorrectedHistory) {
  PassFixture f;
  // The fixture's eLogic of 2 makes the final fit use the corrected history; with 1 it goes back
  // to the caller's.
  f.fixture.settings.eLogic = 1;
  FlatDriver driver(f.fixture);
  f.Run(driver);
  EXPECT_EQ(driver.historiesSeen.back(), f.fixture.series.pfY);
  EXPECT_EQ(f.corrected[5], 10.0) << "the corrected copy is still kept";
}

TEST(OutlierPassesTest, WindowExcludesLeadingPeriods) {
  PassFixture f;
  // Leaving out six leading periods covers indexes 0 to 5, so the spike is just inside the
  // excluded part and the corrected buffer keeps its 40.
  f.fixture.settings.nDisableCorrForInitial = 6;
  FlatDriver driver(f.fixture);
  f.Run(driver);
  EXPECT_EQ(f.corrected[5], 40.0);
  EXPECT_EQ(f.fixture.stats.nIterations, 0);
}

TEST(OutlierPassesTest, EmptyWindowRunsEveryPassAndRecordsNothing) {
  PassFixture f;
  // Twelve excluded periods cover the whole history. With nothing to search, the passes don't end
  // early as they do after a fruitless search, and all nMaxIterations = 3 run before the final
  // fit.
  f.fixture.settings.nDisableCorrForFinal = 12;
  FlatDriver driver(f.fixture);
  f.Run(driver);
  EXPECT_EQ(f.fixture.stats.nIterations, 0);
  EXPECT_EQ(driver.passes.size(), 4U) << "three passes and the final run";
}

TEST(OutlierPassesTest, ResidualExactlyOnTheBandCounts) {
  // Residuals 0 except one; mean and deviation fixed by the stand-in below so the largest
  // residual sits exactly on mean + deviation * threshold.
  PassFixture f;
  f.fixture.settings.eLogic = 2;
  f.fixture.settings.nMaxIterations = 1;
  for (int t = 0; t < 12; ++t) f.fixture.series.pfY[t] = 10.0;
  // Residual 14 - 10 = 4 equals the band's upper end, so the comparison has to be inclusive; a
  // strict one would leave 14 in place and record nothing.
  f.fixture.series.pfY[3] = 14.0;
  int calls = 0;
  auto driver = [&](DriverPass) {
    ++calls;
    for (int t = 0; t < 14; ++t) f.fixture.series.pfPoint[t] = 10.0;
    f.fixture.stats.dErrorMean = 0.0;
    f.fixture.stats.dErrorStdDev = 2.0; // band: 0 +- 2 * 2 = 4, the residual is 4
    return DriverPassOutcome{VNT_OK, false};
  };
  const OutlierPassRecords records{&f.fixture.series, &f.fixture.stats, &f.fixture.settings, nullptr, nullptr,
                                   nullptr,           nullptr};
  RunOutlierPasses(f.context, records, OutlierVariant::General, driver);
  EXPECT_EQ(f.fixture.stats.nIterations, 1);
  EXPECT_EQ(f.corrected[3], 10.0);
}

// One non-zero period out of 12 meets the limits 1 and 12, so the 3 is zeroed in the corrected
// buffer without any detection pass and only the final fit runs. The caller's own value stays 3.
TEST(OutlierPassesTest, ZeroRuleReplacesASparseHistory) {
  PassFixture f;
  for (int t = 0; t < 12; ++t) f.fixture.series.pfY[t] = t == 8 ? 3.0 : 0.0;
  f.fixture.settings.nSetHistZeroFiniteThresh = 1;
  f.fixture.settings.nSetHistZeroTotalThresh = 12;
  FlatDriver driver(f.fixture);
  f.Run(driver);
  EXPECT_EQ(f.corrected[8], 0.0);
  EXPECT_EQ(driver.passes, std::vector<DriverPass>{DriverPass::Final});
  EXPECT_EQ(f.fixture.series.pfY[8], 3.0);
}

TEST(OutlierPassesTest, EachPassStartsFromTheCallersSettings) {
  PassFixture f;
  f.fixture.settings.iModelFamily = 0;
  std::vector<int> familiesSeen;
  auto driver = [&](DriverPass) {
    familiesSeen.push_back(f.fixture.settings.iModelFamily);
    // Unless the settings are put back between passes, the next call would see this 1 instead of
    // the caller's 0.
    f.fixture.settings.iModelFamily = 1; // the driver writes the family it used
    for (int t = 0; t < 14; ++t) f.fixture.series.pfPoint[t] = 10.0;
    f.fixture.stats.dErrorMean = 0.0;
    f.fixture.stats.dErrorStdDev = 1.0;
    return DriverPassOutcome{VNT_OK, false};
  };
  const OutlierPassRecords records{&f.fixture.series, &f.fixture.stats, &f.fixture.settings, nullptr, nullptr,
                                   nullptr,           nullptr};
  RunOutlierPasses(f.context, records, OutlierVariant::General, driver);
  for (int family : familiesSeen) EXPECT_EQ(family, 0);
}

TEST(OutlierPassesTest, StopRequestEndsThePassesAndRestoresTheHistory) {
  PassFixture f;
  double* const callerHistory = f.fixture.series.pfY;
  int calls = 0;
  auto driver = [&](DriverPass) {
    ++calls;
    // The true flag asks for a stop: neither a later pass nor the final fit may follow, and the
    // status must reach the caller unchanged.
    return DriverPassOutcome{VNT_CURVE_NEEDS_POSITIVE, true};
  };
  const OutlierPassRecords records{&f.fixture.series, &f.fixture.stats, &f.fixture.settings, nullptr, nullptr,
                                   nullptr,           nullptr};
  const OutlierPassResult result = RunOutlierPasses(f.context, records, OutlierVariant::CurveFit, driver);
  EXPECT_TRUE(result.stoppedEarly);
  EXPECT_EQ(result.status, VNT_CURVE_NEEDS_POSITIVE);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.fixture.series.pfY, callerHistory);
  EXPECT_EQ(f.context.bOutlierPass, 0);
}

// A zero threshold never ends the passes by the band: they stop once a pass would change
// nothing, and never run more passes than there are periods (a million passes ran before).
TEST(OutlierPassesTest, ZeroThresholdStopsWhenNothingNewIsFound) {
  PassFixture f;
  // With threshold 0 the band shrinks to the mean. Once all periods equal 10, each residual is 0
  // and sits exactly on the band, which counts as outside, so the passes can end only by noticing
  // that a correction would change nothing.
  f.fixture.settings.dSigmaThreshold = 0.0;
  f.fixture.settings.nMaxIterations = 1'000'000;
  // Room for one entry per period, as all 12 get corrected; the fixture's 3 would be too few.
  f.fixture.stats.AllocOutliers(12);
  FlatDriver driver(f.fixture);
  EXPECT_EQ(f.Run(driver).status, VNT_OK);
  // Every period but the ones already at the flat fit (none here) is corrected once, then a
  // pass finds nothing new; plus the final fit.
  EXPECT_LE(driver.passes.size(), 12U + 2U);
  EXPECT_EQ(f.fixture.stats.nIterations, 12);
  for (int t = 0; t < 12; ++t) EXPECT_EQ(f.corrected[static_cast<size_t>(t)], 10.0) << t;
}

} // namespace
} // namespace vantrel
