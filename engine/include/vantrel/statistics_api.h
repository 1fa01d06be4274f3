/* Statistics functions of the engine library that callers use directly.
 *
 * All of them are plain functions over caller-owned arrays; none keeps a pointer after it
 * returns and none allocates memory that the caller must free. Functions that can fail
 * raise their status code into the statistics error flag of the calling thread
 * (ClearStatError / GetStatError in engine_api.h) and never clear it on success: clear the
 * flag, run a batch of calls, then read it. Stretches of an array are half-open index
 * ranges [start, end) unless stated otherwise. */
#ifndef VANTREL_STATISTICS_API_H
#define VANTREL_STATISTICS_API_H

#include "vantrel/series_records.h"
#include "vantrel/vnt_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Distributions ---- */

/* P(Z <= *z) for a standard normal Z. */
VNT_API double cumnor(const double* z);
/* The z with P(Z <= z) = p. p is clamped to [1e-10, 0.9999999999]; below 1e-10 the result
 * is the value at 1.1921e-7 (about -5.17). */
VNT_API double invcumnor(double p);
/* P(X <= *x) for chi-square with df degrees of freedom; 0 when *x <= 0 or df <= 0. */
VNT_API double cumchisq(const double* x, int df);
/* P(F <= *x) for F with df1 numerator and df2 denominator degrees of freedom; -999999 when
 * df1 <= 0, df2 <= 0 or *x < 0. */
VNT_API double cumf(const double* x, int df1, int df2);

/* ---- Descriptive statistics ---- */

/* Arithmetic mean of values[0 .. count-1]; 0 when count <= 0. */
VNT_API double mean(const double* values, int count);
/* Sample standard deviation (divisor count - 1) of values[0 .. count-1]; 0 when count <= 1. */
VNT_API double stdev(const double* values, int count);
/* Covariance of x and y over count values with divisor count; not a number when count <= 0. */
VNT_API double cov(const double* x, const double* y, int count);
/* Correlation of x and y over [start, end): returns 1 and stores it in *r, or returns 0 and
 * leaves *r alone when the stretch is empty or either series is constant. */
VNT_API int get_corr(const double* x, const double* y, int start, int end, double* r);
/* 1 when every value of [start, end) is above 1e-25 (an empty stretch passes), else 0. */
VNT_API int positive_series(const double* values, int start, int end);
/* Largest over smallest absolute non-zero value of [start, end); 0 when none is non-zero. */
VNT_API double geometric_range_ratio(const double* values, int start, int end);

/* ---- Transforms and autocorrelations ---- */

/* Box-Cox transform of *value with power *power (1 = none, 0 = natural logarithm, else
 * (y^power - 1) / power). A value outside the domain (not positive for the logarithm,
 * negative otherwise) gives 0 and raises VNT_BOXCOX_NOT_POSITIVE. */
VNT_API double bcxf(const double* value, const double* power);
/* Transforms values[start .. end-1] in place; returns 1 when some value was outside the
 * domain (it became 0 and VNT_BOXCOX_NOT_POSITIVE was raised), else 0. Power 1 leaves the array untouched. */
VNT_API int boxcox_in_place(double* values, int start, int end, const double* power);
/* Stores the mean of values[start .. end-1] in *mean and subtracts it from each of them;
 * returns 0. An empty stretch gives a mean that is not a number and changes nothing. */
VNT_API int center(double* values, int start, int end, double* mean);
/* Applies (1 - B)^d (1 - B^s)^D in place to values[first .. n-1], working from the end;
 * returns the index of the first valid difference. Values before it are not differences. */
VNT_API int difference_in_place(double* values, int first, int n, int d, int D, int s);
/* Correlogram of series[0 .. n-1] after the Box-Cox transform with *power, d regular and D
 * seasonal differences of period s, and centring. out receives 49 values. ComputeACF: out[0]
 * is the sum of squares of the centred series and out[1 .. 48] the autocorrelations at lags
 * 1 to 48. ComputePACF: out[0] is 1 and out[1 .. 48] the partial autocorrelations.
 * Returns VNT_OK on success; VNT_TOO_FEW_FOR_DIFFERENCING when d + D s >= n; VNT_BOXCOX_NOT_POSITIVE when a
 * value was outside the transform's domain (the correlogram is still written); VNT_NUMERIC_FAILURE when out
 * is null, an order is negative, D > 0 with s < 1, or the differenced series is constant (no correlation
 * exists; out[1 .. 48] are then 0); VNT_OUT_OF_MEMORY when working memory cannot be had. */
VNT_API int ComputeACF(const double* series, const double* power, int n, int d, int D, int s, double* out);
VNT_API int ComputePACF(const double* series, const double* power, int n, int d, int D, int s, double* out);
/* out[0] = sum over [start, end) of x[t]^2, out[k] = lag-k autocorrelation for k = 1 .. maxlag
 * (sums of lagged products over the lag-0 sum; all 0 when that sum is at most 1e-25).
 * out holds maxlag + 1 values. Returns 0. */
VNT_API int get_acf(const double* x, int start, int end, double* out, int maxlag);
/* Partial autocorrelations of lags 1 .. m from the autocorrelations r[0 .. m-1] (lags 1 .. m)
 * by the Durbin-Levinson recursion, into out[0 .. m-1]. Returns 0, or 1 when working memory
 * cannot be had. A recursion denominator within 1e-25 of 0 gives positive infinity. */
VNT_API int get_pacf(const double* r, double* out, int m);

/* ---- Fit statistics ---- */

/* Fills *out from the history and fitted values of series (pfY and pfPoint over
 * [0, nLen)): the residuals are bcxf(pfY[t]) - bcxf(pfPoint[t]) with the power *power.
 * variances (per-point residual variances, nLen values) may be null; k is the model's
 * parameter count, L the largest residual autocorrelation lag (at most 48), R the lags held
 * back (every family passes 48 and 5). The outlier part of *out is left alone. Returns 0;
 * 1 when working memory cannot be had or a required pointer is null. Statuses raised inside
 * do not reach the statistics error flag. */
VNT_API int CalcStat(tseries* series, const double* variances, stdstat* out, int k, const double* power,
                     int L, int R);

/* ---- Rolling evaluation ---- */

/* Sets every field of entries[0 .. count-1] to 0; count <= 0 does nothing. */
VNT_API void InitRollingEval(rollstat* entries, int count);
/* Adds one out-of-sample point to entries[index] (0 <= index < the caller's entry count):
 * the actual value, its forecast, the naive forecast of the same period and the forecast's
 * limits. A null entries array does nothing. */
VNT_API void UpdateRollingEval(const double* actual, const double* forecast, const double* naive,
                               const double* lower, const double* upper, rollstat* entries, int index);

/* 1 when seasonal simplification may be offered: length >= periodsPerYear + holdout,
 * periodsPerCycle >= 13 and the history holds a whole cycle (length >= periodsPerCycle);
 * else 0. */
VNT_API int CanUseSeasSimp(int length, int periodsPerYear, int periodsPerCycle, int holdout);

/* ---- Least squares, unit-root and range-mean tests ---- */

/* Least squares of X[0] on X[1 .. k] over [start, end). X is an array of k + 1 column
 * pointers, each indexed by time; with a constant term one of the regressors must be a
 * column of ones and constant must be non-zero. A (k row pointers; row i holds the k - i
 * entries from the diagonal on) and b (k + 1 values) are the caller's work storage. beta
 * receives the k coefficients. Each statistic pointer may be null: rsq = R squared
 * (1 when the total sum of squares T is 0), nrsq = (n - k) R squared (the Lagrange-multiplier
 * form, n - k when T is 0), se = residual standard error, fstat = F statistic (positive
 * infinity for a residual sum of squares at or below 1e-25), explained and total = the
 * explained and total sums of squares (about the mean with a constant). Returns 0, or the
 * 1-based row of the first non-positive pivot (VNT_NOT_POSITIVE_DEFINITE raised); nothing is stored then. */
VNT_API int ols(double* beta, double** X, double** A, double* b, int k, double* rsq, double* nrsq, double* se,
                double* fstat, double* explained, double* total, int constant, int start, int end);
/* Chooses the regular differencing order *d (0, 1 or 2) and the seasonal order *D (0 or 1,
 * period s) of series[0 .. n-1] after the Box-Cox transform with power, by Dickey-Fuller
 * style t tests; only the last 500 values are used. work must hold min(n, 500) values and
 * receives the transformed, centred and differenced series. Returns 0 when decided; 1 with
 * d = D = 0 when n <= 4 or a regression failed (the statistics error flag is then left as
 * it was found). */
VNT_API int dickey_fuller_diff(const double* series, double* work, int n, int s, double power, int* d, int* D,
                               int constant);
/* The Box-Cox power suggested by the relation of local spread to local level of
 * series[0 .. n-1]: 1 (none), 0.5 or 0 (logarithm). 1 for 14 values or fewer, for a series
 * with a value below 1e-25 or with a flat window; -999999 when working memory cannot be had
 * (VNT_NUMERIC_FAILURE) or the regression fails (VNT_NOT_POSITIVE_DEFINITE). */
VNT_API double range_mean(const double* series, int n);

#ifdef __cplusplus
}
#endif

#endif
