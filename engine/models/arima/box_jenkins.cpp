#include "engine/models/arima/box_jenkins.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/models/arima/arima_forecast.h"
#include "engine/models/arima/arima_identification.h"
#include "engine/run_context.h"
#include "engine/stats/fit_statistics.h"
#include "vantrel/series_records.h"

namespace vantrel {
namespace {

// Residual-autocorrelation lags of the fit statistics: the largest lag and the lags held back.
constexpr int kStatisticsLags = 48;
constexpr int kStatisticsReserve = 5;

double Tolerance(double value) { return value > 0.0 ? value : kDefaultArimaTolerance; }

} // namespace

int FitBoxJenkins(RunContext& context, boxj& model, const FamilyFit& fit) {
  SetStatus(context, VNT_OK);
  const int L = std::max(fit.end, fit.nLen + fit.rollingCount);
  std::vector<double> block;
  try {
    block.assign(3 * static_cast<size_t>(L), 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
  double* w = block.data();
  double* residuals = w + L;
  double* scratch = residuals + L;

  // The identification and the forecasts work on a transform of their own; the caller's
  // learns the power and orders used once the forecasts succeed.
  TransformSpec local{fit.transform->dPower, 0, 0};
  FamilyFit work = fit;
  work.transform = &local;
  const ArimaTolerances tolerances{Tolerance(context.settings.dParamTolerance),
                                   Tolerance(context.settings.dRelSsTolerance)};
  const int identified = IdentifyArima(context, work, model, ArimaScratch{w, residuals, scratch}, tolerances);
  if (identified != 0) return identified;

  // The forecasts run on the history and the held-back values alike.
  const int s = fit.periodsPerCycle;
  const int n = fit.rollingCount < 2 ? fit.nLen : fit.nLen + fit.rollingCount;
  std::fill(block.begin(), block.end(), 0.0);
  PrepareArimaSeries(fit.history, w, n, local.dPower, model, s);
  local.nDiff = model.d;
  local.nSeasDiff = model.sd;
  const int result = ForecastArimaOrigins(context, work, model, w, residuals);
  if (result == 0) {
    if (!fit.evaluateOnly && fit.stats != nullptr) {
      ComputeFitStatistics(context, fit.history, residuals, nullptr, fit.stats,
                           model.p + model.q + model.sp + model.sq, 0, fit.nLen, &local.dPower,
                           kStatisticsLags, kStatisticsReserve);
    }
    fit.transform->dPower = local.dPower;
    fit.transform->nDiff = model.d;
    fit.transform->nSeasDiff = model.sd;
  }
  return result;
}

} // namespace vantrel
