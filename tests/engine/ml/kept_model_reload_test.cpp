// A kept machine-learning model forecasts the same whether its trained booster and the trees
// read from it are still in memory or were released and come back from the model dump: the
// application releases them after each item's forecast.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/driver/forecast_entries.h"
#include "tests/engine/series_fixture.h"

namespace vantrel {
namespace {

constexpr int kLength = 48;
constexpr int kHorizon = 6;

struct RunOutput {
  int status = 0;
  std::vector<double> point, lower, upper;
};

void FillHistory(testing::SeriesFixture& fixture) {
  fixture.series.nPpy = 12;
  fixture.series.nY1 = 2018;
  fixture.series.nP1 = 1;
  for (int t = 0; t < kLength; ++t)
    fixture.series.pfY[t] = 50 + 10 * std::sin(2 * M_PI * t / 12.0) + 0.5 * t + (t % 5) * 0.7;
}

RunOutput ForecastWith(MACHLEARNSPACE& space) {
  testing::SeriesFixture fixture(kLength, kHorizon, 12);
  FillHistory(fixture);
  fixture.settings.iModelFamily = 19;
  ForecastRecords records = fixture.Records();
  RunOutput out;
  out.status = Forecast7(records, &space, DefaultForecastFamilies(), DefaultEntryServices());
  const int end = kLength + kHorizon;
  out.point.assign(fixture.series.pfPoint, fixture.series.pfPoint + end);
  out.lower.assign(fixture.series.pfLower, fixture.series.pfLower + end);
  out.upper.assign(fixture.series.pfUpper, fixture.series.pfUpper + end);
  return out;
}

void ExpectSameBits(const std::vector<double>& a, const std::vector<double>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
  EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(double)));
}

TEST(KeptModelReload, ReleasedBoosterAndTreesForecastAsTheKeptOnes) {
  MACHLEARNSET set;
  set.bOptimize = 0;
  MACHLEARNSPACE space;
  space.pSet = &set;
  space.nThreads = 1;
  ASSERT_EQ(ForecastWith(space).status, VNT_OK);
  ASSERT_EQ(set.bModelValid, 1);
  ASSERT_FALSE(set.sModelDump.empty());
  ASSERT_TRUE(set.hBooster);

  // The kept model with its booster and trees still in memory.
  const RunOutput kept = ForecastWith(space);
  ASSERT_EQ(kept.status, VNT_OK);
  ASSERT_EQ(set.bModelValid, 1);

  // The same model after the booster, the trees and the split statistics were released.
  set.hBooster.reset();
  set.hWarmBooster.reset();
  space.vecTrees.clear();
  space.mapFeatures.clear();
  const RunOutput reloaded = ForecastWith(space);
  ASSERT_EQ(reloaded.status, VNT_OK);
  EXPECT_EQ(set.bModelValid, 1);
  EXPECT_TRUE(set.hBooster);
  EXPECT_FALSE(space.vecTrees.empty());
  ExpectSameBits(kept.point, reloaded.point);
  ExpectSameBits(kept.lower, reloaded.lower);
  ExpectSameBits(kept.upper, reloaded.upper);
}

} // namespace
} // namespace vantrel
