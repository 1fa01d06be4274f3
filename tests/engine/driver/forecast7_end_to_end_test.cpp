// DlkForecast7 with the library's own families: a real seasonal series end to end, and
// every family the driver dispatches to over awkward series.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/series_fixture.h"
#include "vantrel/forecast_api.h"
#include "vantrel/status_codes.h"

namespace {

// Caller-side records for one DlkForecast7 call, arrays sized for the history and horizon.
struct Call : vantrel::testing::CallerSeries {
  Call(std::vector<double> values, int horizon, int ppc) : CallerSeries(std::move(values), horizon, ppc) {
    Monthly();
    SearchSmoothingForm();
  }
  int Run(int family) { return Forecast7(family); }
};

double SeasonalValue(int t) { return 100.0 + 0.8 * t + 20.0 * std::sin(2.0 * std::numbers::pi * t / 12.0); }

TEST(Forecast7EndToEndTest, SeasonalMonthlySeriesIsForecastClosely) {
  // A trended seasonal series with a little deterministic noise; the forecasts of the next
  // 12 months must follow the noise-free continuation.
  std::vector<double> values;
  for (int t = 0; t < 72; ++t) values.push_back(SeasonalValue(t) + ((t * 7) % 5 - 2) * 0.5);
  for (int family : {1, 2}) {
    SCOPED_TRACE(family);
    Call call(values, 12, 12);
    ASSERT_EQ(call.Run(family), VNT_OK);
    EXPECT_EQ(call.settings.iModelFamily, family);
    double absolutePercentError = 0.0;
    for (int h = 0; h < 12; ++h) {
      const int t = 72 + h;
      const double expected = SeasonalValue(t);
      absolutePercentError += std::fabs(call.point[t] - expected) / expected;
      EXPECT_LT(call.lower[t], call.point[t]);
      EXPECT_GT(call.upper[t], call.point[t]);
    }
    EXPECT_LT(absolutePercentError / 12, 0.03) << "mean absolute percentage error of the forecasts";
    EXPECT_GT(call.stats.rsq, 0.9);
  }
}

std::vector<double> Kind(const std::string& kind) {
  if (kind == "constant") return std::vector<double>(36, 5.0);
  if (kind == "all zero") return std::vector<double>(36, 0.0);
  if (kind == "too short") return {3.0, 4.0};
  if (kind == "one value") return {7.0};
  if (kind == "with NaN") {
    std::vector<double> values(36);
    for (int t = 0; t < 36; ++t) values[t] = 10.0 + t % 4;
    values[17] = std::numeric_limits<double>::quiet_NaN();
    return values;
  }
  if (kind == "negative") {
    std::vector<double> values(36);
    for (int t = 0; t < 36; ++t) values[t] = (t % 3) - 1.5;
    return values;
  }
  std::vector<double> values(2000); // long
  for (int t = 0; t < 2000; ++t) values[t] = SeasonalValue(t % 240);
  return values;
}

TEST(Forecast7EndToEndTest, EveryFamilyReturnsAStatusOnAwkwardSeries) {
  const std::set<int> known{2048, 2049, 2051, 2052, 2054, 2055, 2056, 2057, 2058, 2059, 2060,
                            2069, 2073, 2076, 2077, 2078, 2079, 2080, 2081, 2082, 2083};
  for (const char* kind :
       {"constant", "all zero", "too short", "one value", "with NaN", "negative", "long"}) {
    for (int family : {0, 1, 2, 4, 5, 6, 11, 13, 14, 19}) {
      SCOPED_TRACE(std::string(kind) + ", family " + std::to_string(family));
      Call call(Kind(kind), 6, 12);
      const int status = call.Run(family);
      if (std::string(kind) == "with NaN" || family == 19) {
        // The engine has no missing-value code: a history that is not all numbers is refused;
        // and machine learning without its space (none is given here) cannot be run.
        EXPECT_EQ(status, VNT_STATS_INVALID_INPUT);
        continue;
      }
      EXPECT_TRUE(known.count(status)) << "status " << status;
      if (status == VNT_OK) {
        for (int h = 0; h < 6; ++h) EXPECT_TRUE(std::isfinite(call.point[call.series.nLen + h])) << h;
      }
    }
  }
}

} // namespace
