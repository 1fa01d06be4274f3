// The error forms of the forecast outputs beyond the plain running sums: per-lead weights
// with per-period factors (trended and seasonal smoothing) and a standard error that stays
// flat over the horizon (moving average).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/outputs/forecast_outputs.h"
#include "engine/run_context.h"
#include "engine/transform_spec.h"
#include "vantrel/series_records.h"

namespace vantrel {
namespace {

struct Outputs {
  std::vector<double> point, lower, upper, stock;
};

// One origin at the end of a 6-value history with a 5-period horizon; model points 10 .. 20.
Outputs RunOrigin(std::vector<double> psi, const std::vector<double>* factors, bool leadWeights,
                  bool flatError) {
  const int nLen = 6;
  const int horizon = 5;
  settingsex settings;
  tseries series;
  series.nLen = nLen;
  series.nHorizon = horizon;
  RunContext context;
  InitRunContext(context, &series, nullptr, &settings, nullptr, nullptr, nullptr, nullptr, nullptr);
  context.settings.dUpperPercentile = 97.5;
  context.settings.dLowerPercentile = 2.5;
  context.settings.nHorizon = horizon;
  context.settings.bNegative = 1;
  std::vector<double> y = {10, 12, 11, 13, 12, 14};
  std::vector<double> e(11, 0.0);
  Outputs out{std::vector<double>(11), std::vector<double>(11), std::vector<double>(11),
              std::vector<double>(horizon)};
  for (int t = 0; t < 11; ++t) out.point[t] = 10.0 + t;
  ForecastOrigin origin;
  origin.first = 1;
  origin.nLen = nLen;
  origin.origin = nLen;
  origin.end = nLen + horizon;
  ForecastErrors errors;
  errors.psi = psi.data();
  errors.factors = factors != nullptr ? factors->data() : nullptr;
  errors.leadWeights = leadWeights;
  errors.flatError = flatError;
  ForecastArrays arrays;
  arrays.y = y.data();
  arrays.e = e.data();
  arrays.point = out.point.data();
  arrays.lower = out.lower.data();
  arrays.upper = out.upper.data();
  arrays.stock = out.stock.data();
  ComputeForecastsAndLimits(context, origin, TransformSpec{}, errors, arrays);
  return out;
}

// With unit factors and a weight for every lead, the factor form gives what the plain form
// gives: sd^2 = sum of psi_j^2 over the leads, lead-time errors from the running sums.
TEST(ForecastErrorFormsTest, LeadWeightsWithUnitFactorsEqualThePlainForm) {
  const std::vector<double> psi = {2.0, 1.2, 1.5, 0.7, 1.9, 0.0};
  const std::vector<double> ones(11, 1.0);
  const Outputs plain = RunOrigin(psi, nullptr, false, false);
  const Outputs weighted = RunOrigin(psi, &ones, true, false);
  const Outputs firstWeightOnly = RunOrigin(psi, &ones, false, false);
  for (int t = 6; t < 11; ++t) {
    EXPECT_NEAR(weighted.upper[t], plain.upper[t], 1e-12) << t;
    EXPECT_NEAR(weighted.lower[t], plain.lower[t], 1e-12) << t;
  }
  for (int w = 0; w < 5; ++w) EXPECT_NEAR(weighted.stock[w], plain.stock[w], 1e-12) << w;
  // Without per-lead weights psi_1 stands for every later lead, which differs here.
  EXPECT_GT(std::fabs(firstWeightOnly.upper[8] - plain.upper[8]), 1e-3);
}

// Per-lead weights combine with the factors of the periods they belong to.
TEST(ForecastErrorFormsTest, LeadWeightsScaleWithTheFactorOfTheirPeriod) {
  const std::vector<double> psi = {2.0, 1.0, 0.5, 0.25, 0.125, 0.0};
  std::vector<double> factors(11, 1.0);
  factors[6] = 3.0;
  factors[7] = 2.0;
  factors[8] = 0.5;
  const Outputs out = RunOrigin(psi, &factors, true, false);
  const double z = (out.upper[8] - out.point[8]) /
                   std::sqrt(std::pow(0.5 * 2.0, 2) + std::pow(2.0 * 1.0, 2) + std::pow(3.0 * 0.5, 2));
  EXPECT_NEAR(z, 1.959964, 1e-5);
}

TEST(ForecastErrorFormsTest, FlatStandardErrorDoesNotGrow) {
  const std::vector<double> sd(6, 3.0);
  const Outputs out = RunOrigin(sd, nullptr, false, true);
  const double z = 1.959964;
  for (int t = 6; t < 11; ++t) EXPECT_NEAR(out.upper[t] - out.point[t], z * 3.0, 1e-4) << t;
  // Lead-time demand adds the leads' variances: z 3 sqrt(w + 1).
  for (int w = 0; w < 5; ++w) EXPECT_NEAR(out.stock[w], z * 3.0 * std::sqrt(w + 1.0), 1e-4) << w;
}

} // namespace
} // namespace vantrel
