/*
 * Fits one curve of time to the working history, by closed-form least squares or by simplex
 * search, and turns it into forecasts. FitCurve divides the history by the weights into y, puts a
 * Box-Cox copy in w and fits on w through FitOne; ChooseCurve calls FitOne for the candidates when
 * no curve is given. Complete then takes the standard errors, has CurveForecastOrigins fill the
 * outputs and residuals, computes the statistics, multiplies the weights back and applies held
 * forecasts, in that order. Failures are reported through the run's status, which the steps share.
 */
#include "engine/models/curves/curve_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <vector>

#include "engine/models/curves/curve_origins.h"
#include "engine/models/family.h"
#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/simplex_minimizer.h"
#include "engine/stats/transforms.h"
#include "engine/transform_spec.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

constexpr double kZero = 1e-25;
constexpr double kBound = 3.4028234663852886e38;
// Rows have room for three parameters and one more value, and there are up to k + 1 rows, so the
// simplex array needs 4 * 4 = 16 values.
constexpr int kSimplexStride = 4;
constexpr int kSimplexIterations = 200;

int ParameterCount(int curve) { return curve == kCurveLine || curve == kCurveExponential ? 2 : 3; }

// Covariance with divisor n of x and y over [0, n).
double Covariance(const double* x, const double* y, int n) {
  double mx = 0.0, my = 0.0;
  for (int i = 0; i < n; ++i) {
    mx += x[i];
    my += y[i];
  }
  mx /= n;
  my /= n;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += (x[i] - mx) * (y[i] - my);
  return sum / n;
}

double MeanOf(const double* x, int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += x[i];
  return sum / n;
}

void FitLine(const double* w, const double* t, int n, double* theta) {
  theta[1] = Covariance(w, t, n) / Covariance(t, t, n);
  // (n - 1) / 2 is the mean of t only when t runs 0 .. n-1. For w = 1, 3, 5, 7 the slope is 2.5 /
  // 1.25 = 2 and the constant 4 - 2 * 1.5 = 1.
  theta[0] = MeanOf(w, n) - theta[1] * (n - 1) / 2.0;
}

// The working arrays of one fit: W, residuals, the time index and the weighted history Y.
struct CurveWork {
  std::vector<double> w, residuals, t, y;
  int n = 0;
  int extent = 0; // E
};

void Minimize(RunContext& context, int curve, const CurveWork& work, double* theta, const double* steps,
              const double* tolerances) {
  const int k = ParameterCount(curve);
  double simplex[16] = {};
  std::copy(theta, theta + k, simplex);
  const double lower[3] = {-kBound, -kBound, -kBound};
  const double upper[3] = {kBound, kBound, kBound};
  CurveObjectiveData data{curve, work.w.data(), work.n};
  MinimizeSimplex(&context, k, lower, upper, steps, tolerances, kSimplexIterations, CurveObjective, &data,
                  nullptr, nullptr, simplex, kSimplexStride);
  std::copy(simplex, simplex + k, theta);
}

// Fits the exponential; false (status VNT_CURVE_NEEDS_POSITIVE) when W is not positive throughout.
bool FitExponential(RunContext& context, const CurveWork& work, double* theta) {
  const int n = work.n;
  std::vector<double> z(n);
  for (int i = 0; i < n; ++i) {
    if (work.w[i] < kZero) {
      SetStatus(context, VNT_CURVE_NEEDS_POSITIVE);
      return false;
    }
    z[i] = std::log(work.w[i]);
  }
  // The line through the logs gives only the starting point, since it weighs relative errors; the
  // search below minimises the squared errors of w itself.
  FitLine(z.data(), work.t.data(), n, theta);
  const double r = 0.001 * stdev(z.data(), n);
  // Steps follow the spread of the logs, and the slope's step is divided by n because it acts over
  // n periods. A deviation of 0.5 with n = 20 gives r = 0.0005 and steps 0.005 and 0.0005.
  const double steps[2] = {10.0 * r, 20.0 * r / n};
  const double tolerances[2] = {r, 2.0 * r / n};
  Minimize(context, kCurveExponential, work, theta, steps, tolerances);
  return true;
}

void FitGrowth(RunContext& context, const CurveWork& work, double* theta) {
  const int n = work.n;
  // The search starts with the last value as the upper level, a rise that spans the history and
  // its middle as the midpoint: n = 25 gives 0.4 and 12.
  theta[0] = work.w[n - 1];
  theta[1] = 10.0 / n;
  theta[2] = static_cast<double>(n / 2);
  double steps[3], tolerances[3];
  for (int j = 0; j < 3; ++j) {
    steps[j] = 0.01 * theta[j];
    tolerances[j] = 0.001 * theta[j];
  }
  Minimize(context, kCurveGrowth, work, theta, steps, tolerances);
}

// Fits one curve into theta and writes its values to point[0 .. E-1]; returns its SSE over
// the history, or a negative value when the curve could not be fitted.
double FitOne(RunContext& context, int curve, CurveWork& work, double* theta, double* point) {
  const int n = work.n;
  switch (curve) {
    case kCurveLine:
      FitLine(work.w.data(), work.t.data(), n, theta);
      break;
    case kCurveQuadratic:
      FitQuadratic(work.w.data(), work.t.data(), n, theta);
      break;
    case kCurveExponential:
      // A sum of squares cannot be negative, so -1 marks the failure without ambiguity.
      if (!FitExponential(context, work, theta)) return -1.0;
      break;
    default:
      FitGrowth(context, work, theta);
      break;
  }
  for (int i = 0; i < work.extent; ++i) point[i] = CurveValue(curve, theta, work.t[i]);
  return SumSquaredDifferences(work.w.data(), nullptr, point, 0, n);
}

// The automatic choice: line, quadratic, exponential (positive history only) and growth
// curve by the Schwarz criterion, ties keeping the earlier curve. An exponential that fails
// on the working series is passed over; the others stay in the running.
int ChooseCurve(RunContext& context, CurveWork& work, bool positive, double* point) {
  double best = kBound;
  int choice = 0;
  for (int curve : {kCurveLine, kCurveQuadratic, kCurveExponential, kCurveGrowth}) {
    if (curve == kCurveExponential && !positive) continue;
    double theta[3] = {};
    const double sse = FitOne(context, curve, work, theta, point);
    if (sse < 0.0) {
      // The failed exponential left its status behind; without the reset the fit of another curve
      // would be reported as failed.
      SetStatus(context, VNT_OK);
      continue;
    }
    const double criterion = BicScore(sse, ParameterCount(curve), work.n);
    if (criterion < best) {
      best = criterion;
      choice = curve;
    }
  }
  return choice == 0 ? kCurveLine : choice;
}

void Complete(RunContext& context, curvefitting& record, int curve, const double* theta, CurveWork& work,
              const FamilyFit& fit, const double* weights) {
  const int k = ParameterCount(curve);
  double sigma[3] = {};
  CurveStandardErrors(context, theta, sigma, k, CurveObjectiveData{curve, work.w.data(), work.n});
  const FittedCurve fitted{curve, theta, work.y.data(), work.w.data(), work.residuals.data(), work.extent};
  CurveForecastOrigins(context, fit, fitted);
  work.w = work.y;
  const double power = fit.transform->dPower;
  if (context.pStdStat != nullptr) {
    ComputeFitStatistics(context, work.y.data(), work.residuals.data(), nullptr, context.pStdStat, k, 0,
                         work.n, &power, 48, 5);
  }
  // The curve was fitted to values divided by the weights, so the outputs need them back. Held
  // forecasts come after this, so the fixed value itself is not multiplied.
  if (weights != nullptr) {
    MultiplyOutputsByWeights(fit.point, fit.upper, fit.lower, fit.stock, weights, fit.nLen, fit.end);
  }
  if (context.bFullCall == 1 && context.pSettings != nullptr && context.pSettings->nFixedAfter >= 0) {
    HoldForecasts(
        context, fit,
        {.start = context.pSettings->nFixedAfter, .value = context.pSettings->dFixedValue, .shift = true});
  }
  record.nParms = k;
  std::copy(theta, theta + k, record.dTheta);
  std::copy(sigma, sigma + k, record.dSigma);
}

} // namespace

double GrowthCurveValue(const double* theta, double t) {
  const double x = -theta[1] * (t - theta[2]);
  // exp overflows a double just above 709.78 and is negligible beside 1 below -708. With a = 100,
  // b = 0.4 and c = 12, t = 12 gives 50 and t = 17 about 88.
  if (x < -708.3964) return theta[0];
  if (x > 709.7827) return 0.0;
  return theta[0] / (std::exp(x) + 1.0);
}

double CurveValue(int curve, const double* theta, double t) {
  switch (curve) {
    case kCurveLine:
      return theta[0] + theta[1] * t;
    case kCurveQuadratic:
      return theta[0] + theta[1] * t + theta[2] * t * t;
    case kCurveExponential:
      return std::exp(theta[0] + theta[1] * t);
    default:
      return GrowthCurveValue(theta, t);
  }
}

double CurveObjective(RunContext*, const double* theta, void* data) {
  const auto& d = *static_cast<const CurveObjectiveData*>(data);
  double sum = 0.0;
  for (int t = 0; t < d.n; ++t) {
    const double e = d.w[t] - CurveValue(d.curve, theta, t);
    sum += e * e;
  }
  return sum;
}

int FitQuadratic(const double* w, const double* t, int n, double* theta) {
  std::vector<double> s(n);
  for (int i = 0; i < n; ++i) s[i] = t[i] * t[i];
  const double ctt = Covariance(t, t, n), css = Covariance(s.data(), s.data(), n),
               cts = Covariance(t, s.data(), n);
  const double cwt = Covariance(w, t, n), cws = Covariance(w, s.data(), n);
  // Determinant of the two normal equations for t and t * t; it is above 0 once t has three
  // distinct values. For w = t * t, cwt equals cts and cws equals css, so b = 0 and c = 1.
  const double d = css * ctt - cts * cts;
  theta[1] = (cwt * css - cws * cts) / d;
  theta[2] = (cws * ctt - cwt * cts) / d;
  theta[0] = MeanOf(w, n) - theta[1] * (n - 1) / 2.0 - theta[2] * MeanOf(s.data(), n);
  return 0;
}

double SumSquaredDifferences(const double* x, double* residuals, const double* fitted, int start, int end) {
  double sum = 0.0;
  for (int i = start; i < end; ++i) {
    const double e = x[i] - fitted[i];
    if (residuals != nullptr) residuals[i] = e;
    sum += e * e;
  }
  return sum;
}

int FitCurve(RunContext& context, curvefitting& record, const FamilyFit& fit, const double* weights) {
  SetStatus(context, VNT_OK);
  const int requested = record.iCurve;
  const int n = fit.nLen;
  if (n < 4) return SetStatus(context, VNT_TOO_FEW_FOR_MODEL);
  if (requested < 0 || requested > 6) return SetStatus(context, VNT_EXPERT_NO_FAMILY);

  CurveWork work;
  work.n = n;
  // With n = 24, end = 26 and three held-back values the arrays need 27 entries, not 26; fit.point
  // must have that room too.
  work.extent = std::max(fit.end, n + fit.rollingCount);
  try {
    work.w.assign(work.extent, 0.0);
    work.residuals.assign(work.extent, 0.0);
    work.t.assign(work.extent, 0.0);
    work.y.assign(work.extent, 0.0);
  } catch (const std::bad_alloc&) {
    return SetStatus(context, VNT_OUT_OF_MEMORY);
  }
  for (int i = 0; i < work.extent; ++i) work.t[i] = i;
  const int historyCount = n + fit.rollingCount;
  std::copy(fit.history, fit.history + historyCount, work.y.begin());
  if (weights != nullptr &&
      DivideByWeights(std::min(historyCount, fit.end), weights, work.y.data()) != VNT_OK) {
    return SetStatus(context, VNT_INVALID_WEIGHT);
  }
  work.w = work.y;
  BoxCoxInPlace(context, work.w.data(), 0, historyCount, fit.transform->dPower);
  // Tested on the raw history: w can still hold non-positive values after the transform, which
  // FitExponential catches.
  const bool positive = positive_series(fit.history, 0, n) != 0;
  if (GetStatus(context) != VNT_OK) return GetStatus(context);

  int curve = requested;
  if (requested == kCurveChosen) curve = ChooseCurve(context, work, positive, fit.point);
  // Codes 5 and 6 are fitted as the growth curve, while the record keeps the code that was asked
  // for.
  const int fitted = curve >= kCurveGrowth ? kCurveGrowth : curve;
  double theta[3] = {};
  // ChooseCurve leaves the last fitted candidate's values in fit.point and drops its parameters,
  // so the chosen curve is fitted once more.
  if (FitOne(context, fitted, work, theta, fit.point) < 0.0) {
    record.nParms = 0;
    return GetStatus(context);
  }
  Complete(context, record, fitted, theta, work, fit, weights);
  record.iCurve = curve;
  return GetStatus(context);
}

} // namespace vantrel
