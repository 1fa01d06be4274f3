// The Box-Jenkins family through the forecast entry point with the library's own family
// table: automatic identification (family 2) and given orders (family 13).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/driver/forecast_entries.h"
#include "tests/engine/driver/fake_families.h"
#include "tests/engine/models/arima/arima_simulation.h"

namespace vantrel {
namespace {

int ForecastWithArima(int family, const std::vector<double>& values, boxj& model,
                      testing::SeriesFixture& fixture) {
  // The fixture must have been built for at least this many values, as the copy does not resize
  // it.
  for (std::size_t t = 0; t < values.size(); ++t) fixture.series.pfY[t] = values[t];
  fixture.settings.iModelFamily = family;
  ForecastRecords records = fixture.Records();
  // The records only point at the caller's model, which is how the tests read the chosen orders
  // after the call.
  records.arima = &model;
  return Forecast7(records, nullptr, DefaultForecastFamilies(), DefaultEntryServices());
}

TEST(BoxJenkinsFamilyTest, EverySeriesKindEndsWithAStatus) {
  std::vector<double> withNan(40, 5.0);
  withNan[7] = std::nan("");
  const std::vector<std::pair<std::string, std::vector<double>>> kinds = {
      {"constant", std::vector<double>(40, 3.0)},
      {"all zero", std::vector<double>(40, 0.0)},
      {"too short", {1.0, 2.0, 3.0}},
      {"with a missing value", withNan},
      {"very long", testing_arima::Simulate({{0.5}, {}, {}, {}, 1, 1, 0}, 3000, 8)},
  };
  // Family 13 receives the boxj just as it is constructed, while family 2 chooses its own orders.
  for (int family : {2, 13}) {
    for (const auto& [name, values] : kinds) {
      SCOPED_TRACE(name + " family " + std::to_string(family));
      testing::SeriesFixture fixture(static_cast<int>(values.size()), 6, 12);
      boxj model;
      const int status = ForecastWithArima(family, values, model, fixture);
      // Any status in this range will do: the point is that each input ends in a known code, not
      // which one.
      EXPECT_GE(status, VNT_OK);
      EXPECT_LE(status, VNT_STATS_INVALID_INPUT);
    }
  }
}

TEST(BoxJenkinsFamilyTest, SeasonalSeriesIsIdentifiedAndForecast) {
  // (1 - 0.5B)(1 - B^12) y = (1 - 0.5B^12) e around 100.
  const std::vector<double> values = testing_arima::Simulate({{0.5}, {}, {}, {0.5}, 12, 0, 1}, 144, 31);
  testing::SeriesFixture fixture(144, 12, 12);
  boxj model;
  ASSERT_EQ(ForecastWithArima(2, values, model, fixture), VNT_OK);
  EXPECT_EQ(fixture.settings.iModelFamily, 2);
  // Seasonal differencing, AR or MA terms can each capture the pattern, so only their sum is
  // tested.
  EXPECT_GE(model.sd + model.sp + model.sq, 1); // the yearly pattern is modelled
  EXPECT_EQ(fixture.stats.n, 144);
  // Complexity counts coefficients but not differencing: orders (1,0,0)(0,1,1) give 2.
  EXPECT_EQ(fixture.stats.complexity, model.p + model.q + model.sp + model.sq);
  // History fills 0 to 143, so t - 12 runs over 132 to 143, the last observed year.
  for (int t = 144; t < 156; ++t) {
    // The forecast follows last year's level and lies within its limits.
    EXPECT_NEAR(fixture.series.pfPoint[t], values[t - 12], 10.0) << t;
    EXPECT_GE(fixture.series.pfUpper[t], fixture.series.pfPoint[t]);
    EXPECT_LE(fixture.series.pfLower[t], fixture.series.pfPoint[t]);
  }
}

} // namespace
} // namespace vantrel
