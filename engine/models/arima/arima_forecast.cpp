/*
 * Extends a fitted model past one or more forecast origins and passes the results on for limits
 * and scoring. For an origin, ForecastArimaFromOrigin fills the predictions and residuals before
 * it and then feeds its own forecasts back into the state to go further. The residual sigma and
 * the scaled psi weights follow from that pass and go with the arrays to
 * ComputeForecastsAndLimits. The origins share the same arrays, so the order in which they run
 * matters.
 */
#include "engine/models/arima/arima_forecast.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/models/arima/arima_core.h"
#include "engine/outputs/forecast_outputs.h"
#include "engine/run_context.h"
#include "engine/stats/lag_polynomials.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/rolling_evaluation.h"

namespace vantrel {
namespace {

// sigma * psi_k of the integrated model for k = 0 .. count-1.
void ScaledPsiWeights(RunContext& context, const boxj& model, int s, double sigma, double* out, int count) {
  std::fill_n(out, count, 0.0);
  const ArimaPolynomials polynomials{model.a, model.b,  model.sa, model.sb, model.p, model.d,
                                     model.q, model.sp, model.sd, model.sq, s};
  PsiWeights(context, polynomials, out, count);
  for (int k = 0; k < count; ++k) out[k] *= sigma;
}

// The divisor is the number of residuals, with no deduction for estimated parameters: residuals 3
// and 4 give sqrt(25 / 2), about 3.54. An empty stretch gives 0.
double ResidualSigma(const double* residuals, int first, int origin) {
  if (origin <= first) return 0.0;
  double sum = 0.0;
  for (int t = first; t < origin; ++t) sum += residuals[t] * residuals[t];
  return std::sqrt(sum / (origin - first));
}

} // namespace

int ForecastArimaFromOrigin(RunContext& context, double* w, int first, int origin, int end, boxj& model,
                            double* predictions, double* residuals, int s) {
  const int P = ArimaArSpan(model, s);
  const int Q = ArimaMaSpan(model, s);
  std::vector<double> state;
  try {
    state.assign(P + Q + 1, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return 1;
  }
  // This call also fills residuals up to the origin, which the state E below is built from, and
  // may shrink the model's coefficients in place.
  if (ArimaSumOfSquares(context, w, first, origin, model, predictions, residuals, nullptr, s) ==
      kNumericFailure) {
    SetStatus(context, VNT_ARIMA_NO_CRITERION);
    return 1;
  }
  double* V = state.data();
  double* E = state.data() + P;
  // Points before the first prepared one are not part of the model: they count as 0.
  for (int k = 0; k < P; ++k) V[k] = origin - 1 - k >= first ? w[origin - 1 - k] : 0.0;
  for (int k = 0; k < Q; ++k) E[k] = origin - 1 - k >= first ? residuals[origin - 1 - k] : 0.0;
  for (int t = origin; t < end; ++t) {
    const double f = PredictArimaStep(V, E, model, s);
    w[t] = f;
    predictions[t] = f;
    // The forecast stands in for the unknown value and its shock is 0, so the MA terms fade out
    // after Q steps.
    PushArimaState(V, E, P, Q, f, 0.0);
  }
  return 0;
}

int ForecastArimaOrigins(RunContext& context, const FamilyFit& fit, boxj& model, double* w,
                         double* residuals) {
  const int s = fit.periodsPerCycle;
  const int first = model.d + s * model.sd;
  const int nLen = fit.nLen;
  const int end = fit.end;
  const int H = end - nLen;
  std::vector<double> weights;
  try {
    weights.assign(H + 1, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
  if (fit.rolling != nullptr) ClearRollingEntries(fit.rolling, fit.rollingCount);
  const int B = std::max(fit.rollingCount, 1);
  // The origins must run downwards because each pass overwrites w from its origin on with
  // forecasts. The next origin is one lower and reads w below itself, where the observed values
  // still stand; running upwards would treat forecasts as observations.
  for (int origin = nLen + B - 1; origin >= nLen; --origin) {
    ForecastArimaFromOrigin(context, w, first, origin, end, model, fit.point, residuals, s);
    // Entries of residuals from this origin on may remain from a higher origin's pass, so the sum
    // stops before it.
    const double sigma = ResidualSigma(residuals, first, origin);
    // With nLen = 100, end = 112 and a rolling count of 3, H is 12 and the origins 102, 101 and
    // 100 take 11, 12 and 13 weights.
    ScaledPsiWeights(context, model, s, sigma, weights.data(), std::min(H + 1, end - origin + 1));
    fit.transform->nDiff = model.d;
    fit.transform->nSeasDiff = model.sd;
    // One origin runs without a rolling count as well, but only held-back values are scored.
    const ForecastOrigin where{first, nLen, origin, end, fit.rollingCount, s, fit.evaluateOnly};
    const ForecastErrors errors{weights.data(), nullptr};
    const ForecastArrays arrays{fit.history, residuals, fit.point,  fit.lower,
                                fit.upper,   fit.stock, fit.rolling};
    ComputeForecastsAndLimits(context, where, *fit.transform, errors, arrays);
  }
  return 0;
}

} // namespace vantrel
