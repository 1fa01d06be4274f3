// Preparation of the series and identification of one Box-Jenkins model.
#include <algorithm>

#include "engine/models/arima/arima_core.h"
#include "engine/models/arima/arima_estimation.h"
#include "engine/models/arima/arima_identification.h"
#include "engine/run_context.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/transforms.h"
#include "engine/stats/unit_root.h"
#include "vantrel/series_records.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

bool ValidOrder(int order) { return order >= 0 && order <= kMaxArimaOrder; }

// A caller-given model must fit the record's arrays and leave points after differencing.
bool ModelFits(const boxj& model, int nLen, int s) {
  if (!ValidOrder(model.p) || !ValidOrder(model.q) || !ValidOrder(model.sp) || !ValidOrder(model.sq))
    return false;
  if (model.d < 0 || model.sd < 0) return false;
  // The product is formed in 64 bits so that a long season cannot overflow int. With d = 1, sd = 1
  // and s = 12, 13 points are lost, so nLen must be at least 14.
  return static_cast<long long>(model.d) + static_cast<long long>(s) * model.sd < nLen;
}

// On a full call only the manual flag decides, and missing settings count as automatic. Otherwise
// a power of exactly 1.0 asks for a choice, while 0.5, say, is kept.
bool ChoosesPower(const RunContext& context, double power) {
  if (context.bFullCall != 0) {
    const int manual = context.pSettings != nullptr ? context.pSettings->bManualTransform : 0;
    return manual == 0;
  }
  return power == 1.0;
}

} // namespace

void PrepareArimaSeries(const double* y, double* w, int n, double power, const boxj& model, int s) {
  // The transform and differencing record their domain errors in the engine's shared
  // statistics flag, as their exported forms do.
  std::copy(y, y + n, w);
  BoxCoxInPlace(SharedRunContext(), w, 0, n, power);
  // Differencing comes second, so the differences are taken on the Box-Cox scale.
  DifferenceStretch(w, 0, n, model.d, model.sd, s);
}

int IdentifyArima(RunContext& context, const FamilyFit& fit, boxj& model, const ArimaScratch& work,
                  const ArimaTolerances& tolerances) {
  const double* y = fit.history;
  double* w = work.w;
  double* scratch = work.scratch;
  const int nLen = fit.nLen;
  const int s = fit.periodsPerCycle;
  const int mode = fit.mode;
  TransformSpec& transform = *fit.transform;
  const int useConstant = context.settings.bConst;
  double power = transform.dPower;
  if (mode == 0) {
    // The held-back values must be positive too, because FitBoxJenkins later transforms them with
    // this same power; the power itself is estimated from the first nLen values only.
    if (ChoosesPower(context, power) && positive_series(y, 0, nLen + fit.rollingCount) != 0) {
      power = RangeMeanPower(SharedRunContext(), y, nLen);
    }
    int d = 0;
    int D = 0;
    DickeyFullerTest(SharedRunContext(), y, scratch, nLen, s, power, &d, &D, useConstant);
    model.d = static_cast<short>(d);
    model.sd = static_cast<short>(D);
  }
  transform.dPower = power;
  transform.nDiff = model.d;
  transform.nSeasDiff = model.sd;
  // The residual sigma and the estimation divide by the points left after differencing.
  if (!ModelFits(model, nLen, s)) {
    SetStatus(context, VNT_TOO_FEW_FOR_DIFFERENCING);
    return 1;
  }
  PrepareArimaSeries(y, w, nLen, power, model, s);
  // First index with a fully differenced value: d = 1, sd = 1, s = 12 gives 13.
  const int start = model.d + s * model.sd;
  // A differenced series without a constant keeps its mean; an undifferenced one is centred even
  // when no constant is wanted.
  const double mean = useConstant == 0 && model.d + model.sd > 0 ? 0.0 : CenterStretch(w, start, nLen);
  // The search and the starting values work on the centred series, so the record carries no
  // constant until they are done.
  model.constant = 0.0;
  model.bConst = 0;
  if (mode == 0) SearchArimaOrders(context, model, w, start, nLen, s, fit.evaluateOnly);
  if (InitialArimaEstimates(context, w, start, nLen, model, s) == kNumericFailure) {
    if (mode == 0) SetStatus(context, VNT_ARIMA_NO_CRITERION);
    return 1;
  }
  model.bConst = static_cast<short>(useConstant);
  if (useConstant != 0) {
    // With a constant in the model, the estimation gets the series with its mean restored.
    for (int t = start; t < nLen; ++t) w[t] += mean;
    SetConstantFromMean(model, mean);
  }
  if (FitArimaParameters(context, w, start, nLen, model, work.predictions, s, scratch, mean,
                         tolerances.parameters, tolerances.sumOfSquares) != 0) {
    return 1;
  }
  // Here w stayed centred during the estimation, so the constant is set from the removed mean only
  // afterwards.
  if (useConstant == 0) SetConstantFromMean(model, mean);
  return 0;
}

} // namespace vantrel
