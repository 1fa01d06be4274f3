// DlkForecastStats: fit statistics of actual and fitted values given by the caller.
#include <vector>

#include "engine/api/export_guard.h"
#include "engine/run_context.h"
#include "engine/stats/fit_statistics.h"
#include "vantrel/forecast_api.h"
#include "vantrel/statistics_api.h"

namespace {

// The statistics' autocorrelation lags and the lags held back.
constexpr int kResidualLags = 48;
constexpr int kLagsHeldBack = 5;

} // namespace

// Builds a minimal run context around the caller's arrays so that the engine's own statistics code
// can be used. The input arrays are only read.
extern "C" VNT_API int DlkForecastStats(const double* actuals, const double* fitted, int n,
                                        const double* power, int parameters, stdstat* stats) {
  return vantrel::GuardedEntry([&] {
    if (actuals == nullptr || fitted == nullptr || power == nullptr || stats == nullptr || n < 1) {
      return static_cast<int>(VNT_STATS_INVALID_INPUT);
    }
    settingsex settings;
    settings.dPow = *power;
    tseries series;
    series.nLen = n;
    vantrel::RunContext context;
    vantrel::InitRunContext(context, &series, stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr);
    context.bFullCall = 1;

    // Works on a copy, because the transform and the subtraction below overwrite it.
    std::vector<double> residuals(actuals, actuals + n);
    // With a power other than 1 both series are transformed first, so the residuals lie on the
    // transformed scale. With power 1 they are plain differences: actual 10 and fitted 8 give 2.
    if (*power != 1.0) {
      std::vector<double> transformedFitted(fitted, fitted + n);
      boxcox_in_place(residuals.data(), 0, n, power);
      boxcox_in_place(transformedFitted.data(), 0, n, power);
      for (int t = 0; t < n; ++t) residuals[t] -= transformedFitted[t];
    } else {
      for (int t = 0; t < n; ++t) residuals[t] -= fitted[t];
    }
    const double statisticsPower = *power;
    // The actuals go in untransformed, together with the power and the residuals already on its
    // scale.
    vantrel::ComputeFitStatistics(context, actuals, residuals.data(), nullptr, stats, parameters, 0, n,
                                  &statisticsPower, kResidualLags, kLagsHeldBack);
    // With zero or fewer parameters the call returns an input error, yet the statistics not
    // cleared below stay filled in.
    if (parameters > 0) return static_cast<int>(VNT_OK);
    // Without a parameter count the statistics that need one are meaningless.
    stats->sigma = stats->adjrsq = stats->fstat = stats->lbox = stats->aic = stats->bic = 0.0;
    stats->lbdf = 0;
    return static_cast<int>(VNT_STATS_INVALID_INPUT);
  });
}
