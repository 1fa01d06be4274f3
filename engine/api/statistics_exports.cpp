// The statistics functions of the C interface: each wraps the engine's own function in the
// export guard, so no exception crosses the C boundary.
#include <algorithm>
#include <vector>

#include "engine/api/export_guard.h"
#include "engine/run_context.h"
#include "engine/stats/autocorrelations.h"
#include "engine/stats/descriptive.h"
#include "engine/stats/distributions.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/holdout_rules.h"
#include "engine/stats/least_squares.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/rolling_evaluation.h"
#include "engine/stats/transforms.h"
#include "engine/stats/unit_root.h"
#include "vantrel/statistics_api.h"

// autocorrelations
extern "C" {

// Shares SeriesCorrelations with ComputePACF; the last argument chooses the partial form. The
// power comes by pointer, so it is checked for null together with the series.
VNT_API int ComputeACF(const double* series, const double* power, int n, int d, int D, int s, double* out) {
  return vantrel::GuardedEntry([&] {
    if (series == nullptr || power == nullptr) return static_cast<int>(VNT_NUMERIC_FAILURE);
    return vantrel::SeriesCorrelations(series, *power, n, d, D, s, out, false);
  });
}

VNT_API int ComputePACF(const double* series, const double* power, int n, int d, int D, int s, double* out) {
  return vantrel::GuardedEntry([&] {
    if (series == nullptr || power == nullptr) return static_cast<int>(VNT_NUMERIC_FAILURE);
    // true asks for the partial autocorrelations.
    return vantrel::SeriesCorrelations(series, *power, n, d, D, s, out, true);
  });
}

VNT_API int get_acf(const double* x, int start, int end, double* out, int maxlag) {
  // The result is 0 after success and after a caught exception alike, so it carries no status.
  return vantrel::GuardedValue(0, [&] {
    vantrel::AutocorrelationsOf(x, start, end, out, maxlag);
    return 0;
  });
}

VNT_API int get_pacf(const double* r, double* out, int m) {
  // Here a caught exception gives 1, while get_acf gives 0.
  return vantrel::GuardedValue(1, [&] { return vantrel::PartialAutocorrelationsOf(r, out, m); });
}

} // extern "C"

// descriptive
extern "C" {

VNT_API double mean(const double* values, int count) {
  // The fallback 0.0 is also a possible mean, so a caller cannot read a failure from the value.
  // The same holds for the other descriptive functions below that return a double.
  return vantrel::GuardedValue(0.0, [&] { return vantrel::MeanOf(values, count); });
}

VNT_API double stdev(const double* values, int count) {
  return vantrel::GuardedValue(0.0, [&] { return vantrel::StdevOf(values, count); });
}

VNT_API double cov(const double* x, const double* y, int count) {
  return vantrel::GuardedValue(0.0, [&] { return vantrel::CovarianceOf(x, y, count); });
}

VNT_API int get_corr(const double* x, const double* y, int start, int end, double* r) {
  return vantrel::GuardedValue(0, [&] { return vantrel::CorrelationOf(x, y, start, end, r); });
}

VNT_API int positive_series(const double* values, int start, int end) {
  // RunCurveFit uses this over 0 to nLen to decide whether a Box-Cox power may be kept. A caught
  // exception counts as not positive.
  return vantrel::GuardedValue(0, [&] { return vantrel::AllPositive(values, start, end); });
}

VNT_API double geometric_range_ratio(const double* values, int start, int end) {
  return vantrel::GuardedValue(0.0, [&] { return vantrel::RangeRatio(values, start, end); });
}

} // extern "C"

// distributions
extern "C" {

VNT_API double cumnor(const double* z) {
  // z is read inside the guard, but the guard handles exceptions and not bad pointers, so z must
  // point to a value. The same goes for x in cumchisq and cumf.
  return vantrel::GuardedValue(0.0, [&] { return vantrel::NormalCdf(*z); });
}

VNT_API double invcumnor(double p) {
  // p is a probability and not a percentage: 0.975 gives about 1.96 and 0.5 gives 0.
  return vantrel::GuardedValue(0.0, [&] { return vantrel::InverseNormal(p); });
}

VNT_API double cumchisq(const double* x, int df) {
  return vantrel::GuardedValue(0.0, [&] { return vantrel::ChiSquareCdf(*x, df); });
}

VNT_API double cumf(const double* x, int df1, int df2) {
  // The fallback is kNumericFailure, where the other distribution functions use 0.0. The t
  // probabilities of the regression getters pass through here.
  return vantrel::GuardedValue(vantrel::kNumericFailure, [&] { return vantrel::FCdf(*x, df1, df2); });
}

} // extern "C"

// fit statistics
extern "C" {

VNT_API int CalcStat(tseries* series, const double* variances, stdstat* out, int k, const double* power,
                     int L, int R) {
  return vantrel::GuardedValue(1, [&] {
    if (series == nullptr || out == nullptr || power == nullptr) return 1;
    // A negative length counts as an empty series, which keeps the vector size valid. With no
    // values, pfY and pfPoint may be null.
    const int n = std::max(series->nLen, 0);
    if (n > 0 && (series->pfY == nullptr || series->pfPoint == nullptr)) return 1;
    // A context of its own: a status raised inside stays inside.
    vantrel::RunContext context;
    vantrel::InitSharedRunContext(context);
    // A local copy of the power serves both the transformation and the statistics, so the two use
    // the same value.
    const double lambda = *power;
    std::vector<double> residuals(n);
    for (int t = 0; t < n; ++t) {
      // The residuals are differences on the transformed scale. With power 1, an actual of 12 and
      // a forecast of 10 give 2; other powers give the difference of the two transformed values.
      residuals[t] = vantrel::BoxCox(context, series->pfY[t], lambda) -
                     vantrel::BoxCox(context, series->pfPoint[t], lambda);
    }
    // The actual values go in untransformed beside the transformed residuals, and the power is
    // passed so that the two can be related. The stretch is the whole history, 0 to n.
    return vantrel::ComputeFitStatistics(context, series->pfY, residuals.data(), variances, out, k, 0, n,
                                         &lambda, L, R);
  });
}

} // extern "C"

// holdout rules
extern "C" {

VNT_API int CanUseSeasSimp(int length, int periodsPerYear, int periodsPerCycle, int holdout) {
  // Buckets of a cycle the history does not hold repeat nowhere in it: like every seasonal
  // form, simplification needs at least one whole cycle.
  return vantrel::GuardedEntry([&] {
    // The history must hold a full year beside the holdout. With 60 values, 52 periods per year
    // and a cycle of 52, a holdout of 8 needs exactly 60 and gives 1, while a holdout of 9 gives
    // 0. The sum is 64-bit so that it cannot overflow.
    const long long needed = static_cast<long long>(periodsPerYear) + holdout;
    // Cycles of 12 periods or fewer are refused, so monthly data gives 0 however long its history
    // is.
    return length >= needed && periodsPerCycle >= 13 && length >= periodsPerCycle ? 1 : 0;
  });
}

} // extern "C"

// least squares
extern "C" VNT_API int ols(double* beta, double** X, double** A, double* b, int k, double* rsq, double* nrsq,
                           double* se, double* fstat, double* explained, double* total, int constant,
                           int start, int end) {
  return vantrel::GuardedEntry([&] {
    // Both records are filled by position, so reordering their members would silently swap
    // arguments of the same type. They carry the caller's pointers, and the results go straight to
    // the caller's variables.
    const vantrel::LeastSquaresProblem problem{X, k, constant != 0, start, end, A, b};
    const vantrel::LeastSquaresResults results{beta, rsq, nrsq, se, fstat, explained, total};
    return vantrel::OrdinaryLeastSquares(vantrel::SharedRunContext(), problem, results);
  });
}

// range mean
extern "C" VNT_API double range_mean(const double* series, int n) {
  // A caught exception gives kNumericFailure as the test value.
  return vantrel::GuardedValue(vantrel::kNumericFailure, [&] {
    return vantrel::RangeMeanTest(vantrel::SharedRunContext(), series, n);
  });
}

// rolling evaluation
extern "C" {

VNT_API void InitRollingEval(rollstat* entries, int count) {
  // GuardedValue needs a result to return, so the lambda gives a dummy 0 that is dropped.
  vantrel::GuardedValue(0, [&] {
    vantrel::ClearRollingEntries(entries, count);
    return 0;
  });
}

VNT_API void UpdateRollingEval(const double* actual, const double* forecast, const double* naive,
                               const double* lower, const double* upper, rollstat* entries, int index) {
  vantrel::GuardedValue(0, [&] {
    // Null entries or a negative index skip the point. There is no upper bound to test against, so
    // the caller keeps index below the count given to InitRollingEval. The five values must be
    // valid pointers.
    if (entries != nullptr && index >= 0) {
      vantrel::AddRollingPoint(*actual, *forecast, *naive, *lower, *upper, entries[index]);
    }
    return 0;
  });
}

} // extern "C"

// transforms
extern "C" {

VNT_API double bcxf(const double* value, const double* power) {
  // The transformation runs on the shared context, as boxcox_in_place does, whereas CalcStat uses
  // one of its own.
  return vantrel::GuardedValue(0.0,
                               [&] { return vantrel::BoxCox(vantrel::SharedRunContext(), *value, *power); });
}

VNT_API int boxcox_in_place(double* values, int start, int end, const double* power) {
  return vantrel::GuardedValue(
      0, [&] { return vantrel::BoxCoxInPlace(vantrel::SharedRunContext(), values, start, end, *power); });
}

VNT_API int center(double* values, int start, int end, double* mean) {
  return vantrel::GuardedValue(0, [&] {
    *mean = vantrel::CenterStretch(values, start, end);
    return 0;
  });
}

VNT_API int difference_in_place(double* values, int first, int n, int d, int D, int s) {
  // A caught exception returns first, the index that the caller passed in.
  return vantrel::GuardedValue(first, [&] { return vantrel::DifferenceStretch(values, first, n, d, D, s); });
}

} // extern "C"

// unit root
extern "C" VNT_API int dickey_fuller_diff(const double* series, double* work, int n, int s, double power,
                                          int* d, int* D, int constant) {
  return vantrel::GuardedEntry([&] {
    // The test works on the shared context, so a status it raises there can be read through
    // GetStatError.
    return vantrel::DickeyFullerTest(vantrel::SharedRunContext(), series, work, n, s, power, d, D, constant);
  });
}
