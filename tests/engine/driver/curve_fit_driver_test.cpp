// The curve-fit driver behind the forecast entry point (family 12).
#include <gtest/gtest.h>

#include "engine/driver/forecast_entries.h"
#include "tests/engine/driver/fake_families.h"

namespace vantrel {
namespace {

// Fits through the real default families and services, not fakes. The curve record is input and
// output at once: the test sets iCurve before the call and reads nParms and dTheta after it, so
// the caller must own it.
int ForecastCurve(testing::SeriesFixture& fixture, curvefitting& curve) {
  fixture.settings.iModelFamily = 12;
  fixture.settings.dUpperPercentile = 97.5;
  fixture.settings.dLowerPercentile = 2.5;
  ForecastRecords records = fixture.Records();
  records.curve = &curve;
  return Forecast7(records, nullptr, DefaultForecastFamilies(), DefaultEntryServices());
}

TEST(CurveFitDriverTest, StraightLineThroughTheEntryPoint) {
  testing::SeriesFixture fixture(10, 3, 1);
  // The data lie exactly on a line, so the fit must return the slope almost to rounding. Index 12
  // is the last of the three forecast periods, where the line reaches 4 + 18 = 22.
  for (int t = 0; t < 10; ++t) fixture.series.pfY[t] = 4.0 + 1.5 * t;
  curvefitting curve;
  curve.iCurve = 1;
  ASSERT_EQ(ForecastCurve(fixture, curve), VNT_OK);
  EXPECT_EQ(curve.nParms, 2);
  EXPECT_NEAR(curve.dTheta[1], 1.5, 1e-12);
  EXPECT_NEAR(fixture.series.pfPoint[12], 4.0 + 1.5 * 12, 1e-9);
  EXPECT_EQ(fixture.settings.iModelFamily, 12);
}

TEST(CurveFitDriverTest, FixedValuesAfterAPeriod) {
  testing::SeriesFixture fixture(10, 3, 1);
  for (int t = 0; t < 10; ++t) fixture.series.pfY[t] = 4.0 + 1.5 * t;
  // One forecast period stays on the curve: index 10 keeps 19, while 11 and 12 take the fixed 7.
  fixture.settings.nFixedAfter = 1;
  fixture.settings.dFixedValue = 7.0;
  curvefitting curve;
  curve.iCurve = 1;
  ASSERT_EQ(ForecastCurve(fixture, curve), VNT_OK);
  EXPECT_NEAR(fixture.series.pfPoint[10], 4.0 + 1.5 * 10, 1e-9);
  EXPECT_EQ(fixture.series.pfPoint[11], 7.0);
  EXPECT_EQ(fixture.series.pfPoint[12], 7.0);
}

TEST(CurveFitDriverTest, NonPositiveWeightStopsTheFit) {
  testing::SeriesFixture fixture(10, 3, 1);
  std::vector<double> weights(13, 1.0);
  // The curve fit refuses a negative weight, which the driver's smoothing path accepts.
  weights[4] = -1.0;
  fixture.series.pfWeight = weights.data();
  curvefitting curve;
  curve.iCurve = 1;
  EXPECT_EQ(ForecastCurve(fixture, curve), VNT_INVALID_WEIGHT);
  EXPECT_EQ(curve.nParms, 0);
}

} // namespace
} // namespace vantrel
