/*
 * Checks that DlkGetUpperLowerSafety can rebuild forecast limits and safety stocks from a stored
 * error distribution. For the normal model a real forecast first fills the sigma record, and the
 * recomputed values must match the forecast's own arrays. The Croston and Poisson tests fill sigma
 * by hand and compare with quantiles worked out independently. Limits are indexed by period,
 * stocks by lead counted from the start period.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/records/series_arrays.h"
#include "vantrel/forecast_api.h"

namespace {

constexpr int kLen = 24;
constexpr int kHorizon = 6;

// A forecast through the public entry point that leaves its error distribution in sigma.
struct FittedForecast {
  // Keep this object where it was built: series.pSigma holds the address of the sigma member, and
  // a copy would still point at the first object's sigma.
  tseries series;
  stdstat stats;
  settingsex settings;
  sigmavalues sigma;

  FittedForecast(int family, double power) {
    series.nLen = kLen;
    series.nHorizon = kHorizon;
    series.nPpc = 1;
    series.nPpy = 12;
    series.nY1 = 2020;
    series.nP1 = 1;
    // The lengths must be set before this call, which receives only the series, and pfY can be
    // written only after it.
    vantrel::AllocSeriesArrays(series, 0);
    // The sine takes off 6 at most, so the history stays above zero and suits the 0.5 power as
    // well.
    for (int t = 0; t < kLen; ++t) series.pfY[t] = 50.0 + 2.0 * t + 6.0 * std::sin(t * 1.3);
    sigma.Alloc(kHorizon);
    series.pSigma = &sigma;
    settings.iModelFamily = family;
    settings.dPow = power;
    settings.bManualTransform = 1;
    settings.nSma = 3;
    // These percentiles must equal the 2.5 and 97.5 passed in the first recomputation below, or
    // the two sets of limits would not be comparable.
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    settings.szExsm[0] = 'N';
    settings.szExsm[1] = 'N';
    settings.eSeasSimp = 9;
    status = DlkForecastEx(&series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  ~FittedForecast() { series.FreeArrays(); }
  // This initializer runs before the constructor body, so it does not overwrite the status stored
  // there.
  int status = 0;
};

TEST(RecomputeLimits, NormalModelAtTheFitsPercentilesReproducesItsOutputs) {
  for (const auto& [family, power] : {std::pair{4, 1.0}, std::pair{1, 0.5}}) {
    FittedForecast fit(family, power);
    // A failed ASSERT leaves the whole test, so no limits are compared after an unexpected
    // forecast status.
    ASSERT_EQ(fit.status, 2048) << family;
    ASSERT_EQ(fit.sigma.eModelType, 0);
    const int end = kLen + kHorizon;
    std::vector<double> lower(end, -1.0), upper(end, -1.0), stock(kHorizon, -1.0);
    EXPECT_EQ(
        DlkGetUpperLowerSafety(kLen, kLen, end, 0, 2.5, 97.5, &fit.sigma, fit.sigma.pfOriginal, lower.data(),
                               upper.data(), stock.data(), &fit.series, &fit.stats, &fit.settings),
        0);
    for (int j = kLen; j < end; ++j) {
      EXPECT_NEAR(lower[j], fit.series.pfLower[j], 1e-9) << family << " period " << j;
      EXPECT_NEAR(upper[j], fit.series.pfUpper[j], 1e-9) << family << " period " << j;
    }
    for (int k = 0; k < kHorizon; ++k)
      EXPECT_NEAR(stock[k], fit.series.pfStock[k], 1e-9) << family << " lead " << k;
    EXPECT_EQ(lower[kLen - 1], -1.0); // periods before first are untouched

    // Wider percentiles give wider limits and larger stocks.
    std::vector<double> lower2(end), upper2(end), stock2(kHorizon);
    DlkGetUpperLowerSafety(kLen, kLen, end, 0, 0.5, 99.5, &fit.sigma, fit.sigma.pfOriginal, lower2.data(),
                           upper2.data(), stock2.data(), &fit.series, &fit.stats, &fit.settings);
    EXPECT_LT(lower2[kLen], lower[kLen]);
    EXPECT_GT(upper2[kLen], upper[kLen]);
    EXPECT_GT(stock2[0], stock[0]);
  }
}

TEST(RecomputeLimits, NormalModelWithStartZeroClearsTheOutputs) {
  sigmavalues sigma;
  sigma.Alloc(3);
  std::vector<double> lower(5, 7.0), upper(5, 7.0), stock(5, 7.0);
  // The arguments begin with first 2, start 0 and end 5. All five entries of each array must
  // become zero, including periods 0 and 1 before first, so stock needs room for five values here,
  // not three.
  DlkGetUpperLowerSafety(2, 0, 5, 0, 2.5, 97.5, &sigma, nullptr, lower.data(), upper.data(), stock.data(),
                         nullptr, nullptr, nullptr);
  EXPECT_EQ(lower, std::vector<double>(5, 0.0));
  EXPECT_EQ(upper, std::vector<double>(5, 0.0));
  EXPECT_EQ(stock, std::vector<double>(5, 0.0));
}

TEST(RecomputeLimits, CrostonGivesDistancesFromTheMeanDemand) {
  // Normal sizes with mean 10 and deviation 3, one demand every 2 periods: the point is 5;
  // the 97.5% quantile is 10 + 3 * z(0.95) = 14.93456 (z(0.95) = 1.6448536), the 2.5%
  // quantile is 0 (no demand in half of the periods).
  sigmavalues sigma;
  sigma.Alloc(3);
  sigma.eModelType = 1;
  // For this model type dPow carries the mean demand size, dParam1 the interval between demands
  // and dParam2 the deviation of the size.
  sigma.dPow = 10.0;
  sigma.dParam1 = 2.0;
  sigma.dParam2 = 3.0;
  settingsex settings;
  std::vector<double> lower(13, 0.0), upper(13, 0.0), stock(3, 0.0);
  DlkGetUpperLowerSafety(10, 10, 13, 0, 2.5, 97.5, &sigma, nullptr, lower.data(), upper.data(), stock.data(),
                         nullptr, nullptr, &settings);
  // Half of the periods have no demand, so the overall 97.5% point is the (0.975 - 0.5) / 0.5 =
  // 0.95 point of the sizes. Taking off the mean of 5 leaves about 9.93.
  const double up = 10.0 + 3.0 * 1.6448536269514722 - 5.0;
  for (int j = 10; j < 13; ++j) {
    EXPECT_NEAR(upper[j], up, 1e-5);
    EXPECT_NEAR(lower[j], -5.0, 1e-12);
    // Stock grows with the square root of the lead: period 12 is lead 3, so it gives 1.732 * 9.93,
    // about 17.2.
    EXPECT_NEAR(stock[j - 10], std::sqrt(j - 9.0) * up, 1e-5);
  }
  // first before start: the periods before start are skipped, never a negative lead.
  std::vector<double> stock2(3, -1.0);
  // Stock is indexed from start, so period 8 would land at index -2 if it were not skipped; entry
  // 0 belongs to period 10.
  DlkGetUpperLowerSafety(8, 10, 13, 0, 2.5, 97.5, &sigma, nullptr, lower.data(), upper.data(), stock2.data(),
                         nullptr, nullptr, &settings);
  EXPECT_NEAR(stock2[0], up, 1e-5);
}

TEST(RecomputeLimits, PoissonGivesWholeNumberDistancesFromTheMean) {
  // Poisson mean 2: the 97.5% quantile is 5, the 2.5% quantile 0 (less 1, floored at 0);
  // over two leads the mean is 4 and the 97.5% quantile 8 (cumulative 0.9786).
  sigmavalues sigma;
  sigma.Alloc(2);
  sigma.eModelType = 3;
  sigma.dPow = 2.0;
  std::vector<double> lower(2), upper(2), stock(2);
  // A start of zero does not clear the outputs for this model type, unlike the normal one.
  DlkGetUpperLowerSafety(0, 0, 2, 0, 2.5, 97.5, &sigma, nullptr, lower.data(), upper.data(), stock.data(),
                         nullptr, nullptr, nullptr);
  EXPECT_EQ(lower[0], -2.0);
  EXPECT_EQ(upper[0], 3.0);
  EXPECT_EQ(stock[0], 3.0);
  // The second stock comes from the Poisson quantile of the summed demand, 8 - 4 = 4. Scaling the
  // first by a square root would give 4.24 instead.
  EXPECT_EQ(stock[1], 4.0);
}

} // namespace
