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

int FitBoxJenkins(RunContext& context, const BoxJenkinsCall& call) {
  SetStatus(context, VNT_OK);
  boxj& model = *call.model;
  const int L = std::max(call.nTotal, call.nLen + call.rollingCount);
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

  TransformSpec local{call.transform->dPower, 0, 0};
  const double tolParam = Tolerance(context.settings.dParamTolerance);
  const double tolSS = Tolerance(context.settings.dRelSsTolerance);
  const int identified =
      IdentifyArima(context, call.y, w, residuals, scratch, call.nLen, call.s, model, local,
                    call.bEvaluateOnly, tolParam, tolSS, call.mode, call.rollingCount);
  if (identified != 0) return identified;

  // The forecasts run on the history and the held-back values alike.
  const int n = call.rollingCount < 2 ? call.nLen : call.nLen + call.rollingCount;
  std::fill(block.begin(), block.end(), 0.0);
  PrepareArimaSeries(call.y, w, n, local.dPower, model, call.s);
  local.nDiff = model.d;
  local.nSeasDiff = model.sd;
  const int result =
      ForecastArimaOrigins(context, call.y, w, model.d + call.s * model.sd, call.nLen, call.nTotal, model,
                           residuals, local, call.rollingCount, call.pfPoint, call.pfLower, call.pfUpper,
                           call.pfStock, call.s, call.rollStats, call.bEvaluateOnly);
  if (result == 0) {
    if (!call.bEvaluateOnly && call.stats != nullptr) {
      ComputeFitStatistics(context, call.y, residuals, nullptr, call.stats,
                           model.p + model.q + model.sp + model.sq, 0, call.nLen, &local.dPower,
                           kStatisticsLags, kStatisticsReserve);
    }
    call.transform->dPower = local.dPower;
    call.transform->nDiff = model.d;
    call.transform->nSeasDiff = model.sd;
  }
  return result;
}

} // namespace vantrel
