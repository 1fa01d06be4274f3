// The machine-learning family through the forecast entry point (family 19).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/driver/forecast_entries.h"
#include "tests/engine/driver/fake_families.h"

namespace vantrel {
namespace {

// Returns the status of Forecast7 for family 19 with limits at 2.5 and 97.5 percent. The space
// needs its pSet before the call, because the test reads the fitted model from that set
// afterwards.
int ForecastMachineLearning(testing::SeriesFixture& fixture, MACHLEARNSPACE& space) {
  fixture.settings.iModelFamily = 19;
  fixture.settings.dUpperPercentile = 97.5;
  fixture.settings.dLowerPercentile = 2.5;
  ForecastRecords records = fixture.Records();
  return Forecast7(records, &space, DefaultForecastFamilies(), DefaultEntryServices());
}

TEST(MlDriverTest, MonthlySeriesThroughTheEntryPoint) {
  testing::SeriesFixture fixture(48, 6, 12);
  fixture.series.nPpy = 12;
  fixture.series.nY1 = 2018;
  fixture.series.nP1 = 1;
  // A sine of amplitude 10 on a trend of 0.5 a month: the history runs from 44.5 at t = 9 to 79.5
  // at t = 39, so the bounds 30 and 90 leave room on both sides.
  for (int t = 0; t < 48; ++t) fixture.series.pfY[t] = 50 + 10 * std::sin(2 * M_PI * t / 12.0) + 0.5 * t;
  MACHLEARNSET set;
  set.bOptimize = 0;
  MACHLEARNSPACE space;
  space.pSet = &set;
  space.nThreads = 1;
  ASSERT_EQ(ForecastMachineLearning(fixture, space), VNT_OK);
  EXPECT_EQ(fixture.settings.iModelFamily, 19);
  EXPECT_EQ(set.bModelValid, 1);
  EXPECT_EQ(set.nLenAtFit, 48);
  EXPECT_FALSE(set.sModelDump.empty());
  EXPECT_GT(set.nParams, 0);
  for (int t = 48; t < 54; ++t) {
    // Forecasts stay within the range of the data and the limits enclose them.
    EXPECT_GT(fixture.series.pfPoint[t], 30.0) << t;
    EXPECT_LT(fixture.series.pfPoint[t], 90.0) << t;
    EXPECT_LE(fixture.series.pfLower[t], fixture.series.pfPoint[t]);
    EXPECT_GE(fixture.series.pfUpper[t], fixture.series.pfPoint[t]);
  }
  EXPECT_GE(space.GetInterventionGain(), 0.0);
  // Both gains are shares of one total. Columns outside the two groups may hold the rest, so the
  // sum can stay below one.
  EXPECT_LE(space.GetInterventionGain() + space.GetSeasonalGain(), 1.0 + 1e-6);
}

TEST(MlDriverTest, CountForecastsStayWithinTheLastYear) {
  testing::SeriesFixture fixture(36, 6, 12);
  fixture.series.nPpy = 12;
  // Twelve periods hold three 3s, three 1s and six 0s: mean 1 and peak 3, as dyMean and dyMax
  // state.
  for (int t = 0; t < 36; ++t) fixture.series.pfY[t] = (t % 4 == 0) ? 3 : (t % 3 == 0 ? 1 : 0);
  _expert expert;
  expert.bCroston = 1;
  expert.dyMax = 3;
  expert.dyMean = 1;
  expert.dyVar = 1;
  MACHLEARNSET set;
  set.bOptimize = 0;
  MACHLEARNSPACE space;
  space.pSet = &set;
  fixture.settings.iModelFamily = 19;
  fixture.settings.dUpperPercentile = 97.5;
  fixture.settings.dLowerPercentile = 2.5;
  ForecastRecords records = fixture.Records();
  // The helper above has no place for an expert record. Here bCroston with a small peak selects
  // the count objective, hence bSquaredError 0.
  records.expert = &expert;
  ASSERT_EQ(Forecast7(records, &space, DefaultForecastFamilies(), DefaultEntryServices()), VNT_OK);
  EXPECT_EQ(set.bSquaredError, 0);
  for (int t = 36; t < 42; ++t) {
    EXPECT_GE(fixture.series.pfPoint[t], 0.0) << t;
    EXPECT_LE(fixture.series.pfPoint[t], 3.0) << t;
  }
}

} // namespace
} // namespace vantrel
