/*
 * Turns the actual values and the residuals of a fitted model over [start, end) into one record of
 * fit statistics. ComputeFitStatistics runs the steps in a fixed order, because they pass results
 * on through that record: ModelScaleStatistics sets ess, tss, ymean and sigma, which the later
 * steps read. The error measures are on the scale of the data, while explained variation and
 * residual tests use the model scale. BicScore and ScaledBicScore stand apart and need only a sum
 * of squares and counts.
 */
#include "engine/stats/fit_statistics.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/run_context.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/transforms.h"
#include "vantrel/series_records.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// eacf is written at indices 0 .. 48, lag 0 included.
constexpr int kMaxResidualLag = 48;
// Stands in for the F ratio when rsq reaches 1, where 1 - rsq would be a zero divisor.
constexpr double kFStatisticOfPerfectFit = 999999.0;
// Very large, so a search for the smallest criterion does not prefer a model without one.
constexpr double kCriterionNotComputed = 1.7976931348623157e308;

// The inputs and working arrays of one computation.
struct FitInputs {
  RunContext& context;
  const double* actuals;
  const double* residuals;
  const double* variances;
  // Number of parameters, taken off n for the degrees of freedom.
  int k;
  int start;
  int end;
  // Equals end - start and is never negative, since ComputeFitStatistics raises end to at least
  // start.
  int n;
  double power;
};

// Errors on the scale of the data: the fitted value is brought back from the model scale.
void UntransformedErrors(const FitInputs& in, std::vector<double>& errors, stdstat& out) {
  out.maxabserr = out.maxape = out.mape = out.smape = out.rawerr = out.mad = 0.0;
  double sumSquares = 0.0;
  double sumActuals = 0.0;
  double sumPercentage = 0.0;
  double sumSymmetric = 0.0;
  int percentageCount = 0;
  int symmetricCount = 0;
  for (int t = in.start; t < in.end; ++t) {
    const double actual = in.actuals[t];
    // The residual belongs to the model scale, so it is subtracted from the transformed actual and
    // only then is the result transformed back.
    const double fittedModelScale = BoxCox(in.context, actual, in.power) - in.residuals[t];
    const double fitted = BoxCoxInverse(in.context, fittedModelScale, in.power);
    const double error = actual - fitted;
    errors[t - in.start] = error;
    out.maxabserr = std::max(out.maxabserr, std::fabs(error));
    out.mad += std::fabs(error);
    sumSquares += error * error;
    sumActuals += actual;
    // Actuals near 0 are left out of both the sum and its count. An actual of 50 with a fitted
    // value of 40 gives 0.2, a fraction and not a percentage.
    if (std::fabs(actual) > kZeroTolerance) {
      const double ape = std::fabs(error / actual);
      sumPercentage += ape;
      out.maxape = std::max(out.maxape, ape);
      ++percentageCount;
    }
    const double scale = std::fabs(fitted) + std::fabs(actual);
    if (scale > kZeroTolerance) {
      // The same pair gives 2 * 10 / 90, about 0.22.
      sumSymmetric += 2.0 * std::fabs(actual - fitted) / scale;
      ++symmetricCount;
    }
  }
  out.mape = percentageCount > 0 ? sumPercentage / percentageCount : 0.0;
  out.smape = symmetricCount > 0 ? sumSymmetric / symmetricCount : 0.0;
  const int n = in.n;
  if (n >= 1) {
    out.dErrorMean = ::mean(errors.data(), n);
    out.dErrorStdDev = n >= 2 ? ::stdev(errors.data(), n) : 0.0;
    out.rawerr = std::sqrt(sumSquares / n);
    out.mad /= n;
  } else {
    out.dErrorMean = out.dErrorStdDev = out.rawerr = out.mad = 0.0;
  }
  // The ratio of mad to the mean actual has no value when the actuals sum to 0; n < 1 is tested
  // first.
  out.madmeanrat = n < 1 || IsZero(sumActuals) ? kNotGiven : out.mad / (sumActuals / n);
}

// Level and spread of the data and the residuals on the model scale; returns G, the sum of
// log(power y + 1) that the information criteria's Jacobian needs.
double ModelScaleStatistics(const FitInputs& in, std::vector<double>& transformed, stdstat& out) {
  // Transforms from index 0 so that positions match the residuals; the sums below begin at start.
  BoxCoxInPlace(in.context, transformed.data(), 0, in.end, in.power);
  double ess = 0.0;
  double sum = 0.0;
  for (int t = in.start; t < in.end; ++t) {
    ess += in.residuals[t] * in.residuals[t];
    sum += transformed[t];
  }
  const int n = in.n;
  out.ess = n >= 1 ? ess : 0.0;
  out.ymean = n >= 1 ? sum / n : 0.0;
  double tss = 0.0;
  double jacobianSum = 0.0;
  const bool powerTransform = in.power != 1.0 && !IsZero(in.power);
  for (int t = in.start; t < in.end; ++t) {
    tss += (transformed[t] - out.ymean) * (transformed[t] - out.ymean);
    // For a Box-Cox value y, power * y + 1 is the actual raised to the power, so this adds up
    // power * log(actual).
    if (powerTransform) jacobianSum += std::log(in.power * transformed[t] + 1.0);
  }
  out.tss = n >= 1 ? tss : 0.0;
  out.ysdev = n >= 2 ? std::sqrt(out.tss / (n - 1)) : n == 1 ? std::sqrt(out.tss / n) : 0.0;
  out.rmserr = n >= 1 ? std::sqrt(out.ess / n) : 0.0;
  // With no degrees of freedom left the divisor is dropped. For ess = 32, n = 10, k = 2 sigma is
  // sqrt(32 / 8) = 2, while rmserr divides by n and is about 1.79.
  out.sigma = n - in.k >= 1 ? std::sqrt(out.ess / (n - in.k)) : std::sqrt(out.ess);
  return jacobianSum;
}

void ExplainedVariation(const FitInputs& in, stdstat& out) {
  const int n = in.n;
  const int k = in.k;
  // Without variation in the data the ratios have no divisor: the fit counts as perfect when the
  // residuals vanish too, otherwise as explaining nothing.
  const double fallback = out.ess <= kZeroTolerance ? 1.0 : 0.0;
  out.rsq = out.tss > kZeroTolerance ? (out.tss - out.ess) / out.tss : fallback;
  // A model worse than the plain mean has ess above tss; the negative result is raised to 0.
  out.rsq = std::max(out.rsq, 0.0);
  out.adjrsq = out.tss > kZeroTolerance && n - 1 >= 1 && n - k >= 1
                   ? 1.0 - (n - 1.0) * out.ess / out.tss / (n - k)
                   : fallback;
  out.adjrsq = std::max(out.adjrsq, 0.0);
  if (k == 0) {
    out.fstat = 0.0;
  } else if (out.rsq >= 1.0) {
    out.fstat = kFStatisticOfPerfectFit;
  } else {
    // For n = 10, k = 2, tss = 100, ess = 20: rsq is 0.8, adjrsq is 1 - 9 * 0.2 / 8 = 0.775 and
    // fstat is 8 * 0.8 / 0.2 / 2 = 16.
    out.fstat = ((n - k) * out.rsq / (1.0 - out.rsq)) / k;
  }
  out.n = n;
  out.complexity = k;
}

// Residuals in units of their standard error; u[t] is indexed like the residuals.
void StandardizedResiduals(const FitInputs& in, double sigma, std::vector<double>& u) {
  for (int t = in.start; t < in.end; ++t) {
    const double e = in.residuals[t];
    // Given variances replace sigma, so each residual is scaled by its own.
    if (in.variances != nullptr) {
      // A variance within 1e-25 of 0 cannot scale: the residual is taken as it is.
      u[t] = in.variances[t] > kZeroTolerance ? e / std::sqrt(in.variances[t]) : e;
    } else {
      u[t] = sigma > kZeroTolerance ? e / sigma : e;
    }
  }
}

// Compares neighbouring residuals: 1, -1, 1 gives 8 / 3. The value 2 means no first-order
// correlation, and it is also the result when there is nothing to measure.
double DurbinWatson(const FitInputs& in, const std::vector<double>& u) {
  if (in.end <= in.start) return 2.0;
  double denominator = u[in.start] * u[in.start];
  double numerator = 0.0;
  for (int t = in.start + 1; t < in.end; ++t) {
    denominator += u[t] * u[t];
    numerator += (u[t] - u[t - 1]) * (u[t] - u[t - 1]);
  }
  return denominator <= kZeroTolerance ? 2.0 : numerator / denominator;
}

void ResidualAutocorrelations(const FitInputs& in, const std::vector<double>& u, int maxLag, int heldBack,
                              stdstat& out) {
  const int n = in.n;
  const int lags = std::min({maxLag, kMaxResidualLag, n - heldBack});
  // On this path eacf is not written; neacf = 0 tells readers that it holds no lags.
  if (lags < 1 || out.sigma <= kZeroTolerance) {
    out.lbox = 0.0;
    out.lbdf = 0;
    out.neacf = 0;
    return;
  }
  out.neacf = lags;
  double sum = 0.0;
  int counted = 0;
  for (int l = 0; l <= lags; ++l) {
    double c = 0.0;
    for (int t = in.start + l; t < in.end; ++t) c += u[t] * u[t - l];
    if (l == 0) {
      // Lag 0 keeps the raw sum of squares, the divisor for the lags that follow.
      out.eacf[0] = c;
      continue;
    }
    const double r = out.eacf[0] > kZeroTolerance ? c / out.eacf[0] : 0.0;
    out.eacf[l] = r;
    // The Ljung-Box sum stops at lag k + 18, while eacf takes all lags. With k = 2 and 48 lags, 20
    // are counted and lbdf is 18.
    if (l <= in.k + 18) {
      sum += r * r / (n - l);
      ++counted;
    }
  }
  out.lbdf = counted - in.k;
  // With no degrees of freedom left the test has no meaning, so the statistic becomes 0 as well.
  if (out.lbdf < 1) {
    out.lbdf = 0;
    sum = 0.0;
  }
  out.lbox = (n + 2.0) * n * sum;
}

// AIC and BIC in the root form of sigma, with the Jacobian of the Box-Cox transform so that
// models fitted at different powers compare on the scale of the data.
void InformationCriteria(const FitInputs& in, double jacobianSum, stdstat& out) {
  const int n = in.n;
  if (n < 1) {
    out.aic = out.bic = 0.0;
    return;
  }
  double jacobian = 1.0;
  if (IsZero(in.power)) {
    // For the log transform, dividing ess by this multiplies it by the squared geometric mean of
    // the actuals.
    jacobian = std::exp(-2.0 * out.ymean);
  } else if (in.power != 1.0) {
    // Dividing by power undoes the factor that jacobianSum carries.
    jacobian = std::exp(2.0 * (in.power - 1.0) / in.power / n * jacobianSum);
  }
  // Written as a negation so that a NaN also ends here.
  if (!(jacobian > kZeroTolerance)) {
    out.aic = out.bic = kCriterionNotComputed;
    return;
  }
  const double v = (out.ess / jacobian) / n;
  // With power 1 and k = 0 both criteria equal rmserr; each added parameter raises the factor in
  // front.
  out.aic = std::sqrt(std::exp(2.0 * in.k / n) * v);
  out.bic = std::sqrt(std::exp(std::log(static_cast<double>(n)) * in.k / n) * v);
}

} // namespace

int ComputeFitStatistics(RunContext& context, const double* actuals, const double* residuals,
                         const double* variances, stdstat* out, int k, int start, int end,
                         const double* power, int L, int R) {
  const int n = std::max(end - start, 0);
  std::vector<double> standardized;
  std::vector<double> transformed;
  std::vector<double> errors;
  try {
    // Sized by end and not by n, because it is indexed by the same t as the residuals. actuals
    // must therefore be readable from index 0 up to end.
    standardized.assign(std::max(end, 0), 0.0);
    transformed.assign(actuals, actuals + std::max(end, 0));
    errors.assign(n + 1, 0.0);
  } catch (const std::bad_alloc&) {
    // Nothing has been written to *out yet when this path is taken.
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return 1;
  }
  const FitInputs in{context, actuals, residuals, variances, k, start, std::max(end, start), n, *power};
  UntransformedErrors(in, errors, *out);
  const double jacobianSum = ModelScaleStatistics(in, transformed, *out);
  ExplainedVariation(in, *out);
  StandardizedResiduals(in, out->sigma, standardized);
  out->dw = DurbinWatson(in, standardized);
  ResidualAutocorrelations(in, standardized, L, R, *out);
  InformationCriteria(in, jacobianSum, *out);
  return 0;
}

// Computes n^(k / n) * a / n, without the square root that bic takes: a = 8, k = 2, n = 4 gives 2
// * 8 / 4 = 4.
double BicScore(double a, double k, int n) {
  if (n <= 0) return 0.0;
  return std::exp(std::log(static_cast<double>(n)) * k / n) * a / n;
}

// d weights the parameter count, and d = 1 gives BicScore. The example there with d = 2 gives 4 *
// 8 / 4 = 8.
double ScaledBicScore(double a, double k, int n, double d) {
  if (n <= 0) return 0.0;
  return std::exp(std::log(static_cast<double>(n)) * k * d / n) * a / n;
}

} // namespace vantrel
