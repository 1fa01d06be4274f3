// The smoothing, moving-average and simple-method families through the exported forecast
// entry point and the driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/engine/series_fixture.h"
#include "vantrel/forecast_api.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"
#include "vantrel/status_codes.h"

namespace {

// A straight line plus a sine wave without noise, so tests can compute forecasts by hand: with ppc
// 12, t = 3 gives 100 + 6 + 20 = 126. With ppc 1 the sine argument is 0 and the plain line
// remains.
std::vector<double> SeasonalHistory(int n, int ppc) {
  const double pi = std::acos(-1.0);
  std::vector<double> y;
  for (int t = 0; t < n; ++t) y.push_back(100.0 + 2.0 * t + 20.0 * std::sin(2.0 * pi * (t % ppc) / ppc));
  return y;
}

// Owns the records whose addresses Run hands to the entry point, so one object must stay alive
// through the call and the checks after it.
struct EntryRun : vantrel::testing::CallerSeries {
  std::vector<double> events;
  exsm smoothing;
  _sma average;
  smstate state;

  EntryRun(int n, int horizon, int ppc)
      : CallerSeries(SeasonalHistory(n, ppc), horizon, ppc, {.fill = 0.0, .stockLength = horizon}) {
    series.nPpy = ppc;
    series.nP1 = 1;
    SearchSmoothingForm();
    // Sized for history and horizon together, since the state has to cover the forecast periods as
    // well as the fitted ones.
    state.Alloc(ppc, n + horizon);
  }
  // The null arguments are records these tests do not supply. The settings are passed by address,
  // so tests can read iModelFamily afterwards to see whether the requested family was kept.
  int Run(int family) {
    settings.iModelFamily = family;
    return DlkForecastEx(&series, &stats, &settings, &smoothing, nullptr, &average, nullptr, nullptr, nullptr,
                         nullptr, nullptr, &state, nullptr, nullptr);
  }
};

TEST(FamilyEntryTest, SmoothingSearchThroughTheDriver) {
  EntryRun run(60, 12, 12);
  ASSERT_EQ(run.Run(1), VNT_OK);
  EXPECT_EQ(run.settings.iModelFamily, 1);
  EXPECT_EQ(run.smoothing.trend, 1);
  EXPECT_NE(run.smoothing.seasonal, 0);
  // Period 60 starts a new cycle, where the sine is 0, so the noise-free curve stands at 220. The
  // tolerance of 6 leaves room for the estimated smoothing weights.
  EXPECT_NEAR(run.point[60], 100.0 + 2.0 * 60, 6.0);
  EXPECT_GT(run.stock[0], 0.0);
  EXPECT_GT(run.stats.n, 0);
}

TEST(FamilyEntryTest, MovingAverageAndSimpleMethodThroughTheDriver) {
  EntryRun average(30, 6, 12);
  average.settings.nSma = 4;
  ASSERT_EQ(average.Run(4), VNT_OK);
  EXPECT_EQ(average.average.nTerms, 4);
  // The last four of 30 values sit at indices 26 to 29. Their mean is expected for the whole
  // horizon, because the forecast is flat.
  const double expected =
      (average.history[26] + average.history[27] + average.history[28] + average.history[29]) / 4.0;
  for (int t = 30; t < 36; ++t) EXPECT_NEAR(average.point[t], expected, 1e-9);

  EntryRun simple(36, 12, 12);
  simple.settings.bVSIncrement = 1;
  simple.settings.dVSValue = 3.0;
  ASSERT_EQ(simple.Run(14), VNT_OK);
  EXPECT_EQ(simple.settings.iModelFamily, 14);
  // The horizon equals one cycle, so t - 12 runs from 24 to 35 and stays inside the history; the
  // increment of 3 is added once.
  for (int t = 36; t < 48; ++t) EXPECT_NEAR(simple.point[t], simple.history[t - 12] + 3.0, 1e-9);
}

// A given model whose seasonal and extended forms disagree fails with 2073, and the driver
// returns it (a given model has no fallback).
TEST(FamilyEntryTest, GivenModelWithDisagreeingFormsFails) {
  EntryRun run(40, 4, 4);
  // One event code for each of the 40 history and 4 horizon periods.
  run.events.assign(44, 0.0);
  run.events[5] = run.events[25] = 3.0;
  run.series.pfEvents = run.events.data();
  run.smoothing.trend = 0;
  // Additive seasonality here against the multiplicative extended form on the next line is the
  // disagreement under test.
  run.smoothing.seasonal = 1;
  run.smoothing.xseasonal = 2;
  run.smoothing.a = 0.3;
  run.smoothing.c = 0.2;
  run.smoothing.cx = 0.2;
  run.smoothing.d = 1.0;
  EXPECT_EQ(run.Run(11), VNT_EXSM_FORMS_DISAGREE);
}

} // namespace

namespace {

// Awkward histories never crash a family: each call returns a status.
TEST(FamilyEntryTest, AwkwardHistoriesReturnAStatus) {
  const double nan = std::nan("");
  const std::vector<std::vector<double>> histories = {{},
                                                      {5.0},
                                                      {3.0, 4.0},
                                                      std::vector<double>(30, 0.0),
                                                      std::vector<double>(30, 7.0),
                                                      {1, 2, nan, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                                      std::vector<double>(24, -2.0)};
  for (const int family : {1, 4, 11, 14}) {
    for (const std::vector<double>& history : histories) {
      for (const int ppc : {1, 12}) {
        EntryRun run(static_cast<int>(history.size()), 6, ppc);
        // The constructor filled the history with a seasonal curve of the same length. The
        // assignment replaces it and may move the buffer, so pfY is set again afterwards.
        run.history = history;
        run.series.pfY = run.history.data();
        run.smoothing.trend = 1;
        run.smoothing.seasonal = ppc > 1 ? 2 : 0;
        run.smoothing.xseasonal = 0;
        run.smoothing.a = 0.2;
        run.smoothing.b = 0.1;
        run.smoothing.c = 0.3;
        run.smoothing.d = 1.0;
        const int status = run.Run(family);
        // A failure code above VNT_OK also passes: the claim is that the call comes back, not that
        // a model was fitted.
        EXPECT_GE(status, VNT_OK) << family << " " << history.size();
      }
    }
  }
  // A long series.
  EntryRun longRun(1000, 24, 12);
  EXPECT_EQ(longRun.Run(1), VNT_OK);
}

} // namespace
