/*
 * Derives the parameters' standard errors and the forecasts with limits from a curve that is
 * already fitted. CurveStandardErrors builds the normal matrix from a numeric Jacobian, tries to
 * lower the SSE with a few Marquardt steps and scales the diagonal of the inverse by the result.
 * CurveForecastOrigins recomputes the curve and its residuals at each origin, without refitting,
 * and hands them to ComputeForecastsAndLimits. Both report trouble through the run's status.
 */
#include "engine/models/curves/curve_origins.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/least_squares.h"
#include "engine/stats/rolling_evaluation.h"
#include "engine/transform_spec.h"

namespace vantrel {
namespace {

constexpr double kZero = 1e-25;
constexpr double kMarquardtStart = 0.1;
constexpr int kMarquardtTrials = 5;

double SseAt(const CurveObjectiveData& data, const double* theta) {
  // The cast only serves the void pointer in the minimiser's signature; the objective just reads
  // the data and ignores the context, which can therefore be null.
  return CurveObjective(nullptr, theta, const_cast<CurveObjectiveData*>(&data));
}

// Forward-difference Jacobian of the curve over t < n.
std::vector<double> Jacobian(const CurveObjectiveData& data, const double* theta, int k) {
  std::vector<double> jacobian(static_cast<size_t>(data.n) * k);
  for (int j = 0; j < k; ++j) {
    // Three values are read even when k is 2, so theta must have room for three.
    double moved[3] = {theta[0], theta[1], theta[2]};
    // The floor keeps the step from vanishing for a parameter near 0: 200 gives 0.2, while 0.05
    // gives 0.001.
    const double h = std::max(0.001 * std::fabs(theta[j]), 0.001);
    moved[j] += h;
    for (int t = 0; t < data.n; ++t) {
      jacobian[static_cast<size_t>(t) * k + j] =
          (CurveValue(data.curve, moved, t) - CurveValue(data.curve, theta, t)) / h;
    }
  }
  return jacobian;
}

// One Marquardt trial loop: a step that lowers the SSE lowers the SSE the errors use; the
// parameters themselves stay.
double MarquardtSse(RunContext& context, const CurveObjectiveData& data, const double* theta, int k,
                    const std::vector<double>& a, const std::vector<double>& g, double sse) {
  double scale[3];
  for (int j = 0; j < k; ++j) {
    const double s = std::sqrt(a[j * k + j]);
    // A column without effect would lead to a division by 0; scale 1 leaves it as it is.
    scale[j] = s <= kZero ? 1.0 : s;
  }
  double lambda = kMarquardtStart;
  for (int trial = 0; trial < kMarquardtTrials; ++trial) {
    PackedMatrix m(k);
    for (int i = 0; i < k; ++i) {
      // Scaling brings the usual diagonal to 1 + lambda, so the damping acts alike on parameters
      // of different size. Lambda runs 0.1, 0.2, 0.4, 0.8, 1.6, which shortens the step each time.
      for (int j = i; j < k; ++j) m.At(i, j) = a[i * k + j] / (scale[i] * scale[j]) + (i == j ? lambda : 0.0);
    }
    if (CholeskyFactor(context, m.Rows(), k) != 0) break;
    if (CholeskyInverse(context, m.Rows(), m.Rows(), k) != 0) break;
    double moved[3] = {theta[0], theta[1], theta[2]};
    for (int i = 0; i < k; ++i) {
      double step = 0.0;
      // Only the upper triangle is filled, so an entry below the diagonal is read from its mirror.
      for (int j = 0; j < k; ++j) step += (i <= j ? m.At(i, j) : m.At(j, i)) * g[j] / scale[j];
      moved[i] += step / scale[i];
    }
    const double trialSse = SseAt(data, moved);
    if (trialSse < sse) {
      return trialSse;
    }
    lambda *= 2.0;
  }
  return sse;
}

} // namespace

int CurveStandardErrors(RunContext& context, const double* theta, double* sigma, int k,
                        const CurveObjectiveData& data) {
  const int entryStatus = GetStatus(context);
  double sse = SseAt(data, theta);
  std::fill(sigma, sigma + k, 0.0);
  if (sse < kZero || data.n <= 0) return 0;

  const std::vector<double> jacobian = Jacobian(data, theta, k);
  std::vector<double> a(static_cast<size_t>(k) * k, 0.0), g(k, 0.0);
  for (int t = 0; t < data.n; ++t) {
    const double r = data.w[t] - CurveValue(data.curve, theta, t);
    const double* row = &jacobian[static_cast<size_t>(t) * k];
    for (int i = 0; i < k; ++i) {
      g[i] += row[i] * r;
      for (int j = 0; j < k; ++j) a[i * k + j] += row[i] * row[j];
    }
  }
  sse = MarquardtSse(context, data, theta, k, a, g, sse);
  SetStatus(context, entryStatus); // failed trials only end the trials

  // The errors need the undamped matrix; the damping used in the trials would make them too small.
  PackedMatrix m(k);
  for (int i = 0; i < k; ++i) {
    for (int j = i; j < k; ++j) m.At(i, j) = a[i * k + j];
  }
  if (CholeskyFactor(context, m.Rows(), k) != 0) {
    // The errors stay 0; none came out negative, so the fit goes on as it was.
    SetStatus(context, entryStatus);
    return 0;
  }
  if (CholeskyInverse(context, m.Rows(), m.Rows(), k) != 0) return 0; // VNT_SINGULAR_MATRIX stays
  for (int j = 0; j < k; ++j) {
    // An SSE of 50 over 25 values and an inverse diagonal of 0.02 give the variance 0.04 and the
    // error 0.2.
    const double variance = sse / data.n * m.At(j, j);
    sigma[j] = variance > 0.0 ? std::sqrt(variance) : 0.0;
  }
  return 0;
}

int CurveForecastOrigins(RunContext& context, const FamilyFit& fit, const FittedCurve& curve) {
  const int n = fit.nLen;
  const int R = fit.rollingCount;
  if (fit.rolling != nullptr) ClearRollingEntries(fit.rolling, R);
  std::vector<double> psi;
  try {
    // The extra entry keeps psi[0] valid when the horizon is empty.
    psi.assign(static_cast<size_t>(std::max(fit.end - n, 0) + 1), 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return 1;
  }
  const TransformSpec transform{fit.transform->dPower, 0, 0};
  // Later origins come first so that origin n, the end of the fitted history, is the last to write
  // the shared arrays.
  for (int origin = n + R; origin >= n; --origin) {
    // The output step turns the points into published values, so every origin starts from
    // the curve on the working scale again.
    for (int t = 0; t < curve.extent; ++t) fit.point[t] = CurveValue(curve.curve, curve.theta, t);
    const double sse = SumSquaredDifferences(curve.w, curve.residuals, fit.point, 0, origin);
    std::fill(psi.begin(), psi.end(), 0.0);
    // Only the first entry is set, to the root mean square error up to the origin. The origin is
    // at least 4, as FitCurve refuses shorter histories.
    psi[0] = std::sqrt(sse / origin);
    ForecastOrigin where;
    where.first = 0;
    where.nLen = n;
    where.origin = origin;
    where.end = fit.end;
    where.rolling = R;
    where.season = fit.periodsPerCycle;
    ForecastErrors errors;
    errors.psi = psi.data();
    ForecastArrays arrays;
    arrays.y = curve.y;
    arrays.e = curve.residuals;
    arrays.point = fit.point;
    arrays.lower = fit.lower;
    arrays.upper = fit.upper;
    arrays.stock = fit.stock;
    arrays.rolling = fit.rolling;
    ComputeForecastsAndLimits(context, where, transform, errors, arrays);
  }
  return 0;
}

} // namespace vantrel
