// Fit statistics: every model family ends its fit by filling the stdstat record from the
// actual values and its model-scale residuals (CalcStat, the exported form, is declared in
// vantrel/statistics_api.h).
#pragma once

struct stdstat;

namespace vantrel {

struct RunContext;

// Fills `out` from actuals[0 .. end-1] (untransformed) and residuals (transformed actual minus
// transformed fitted value) over the fitted stretch [start, end). variances (per-point
// residual variances) may be null; k is the model's parameter count (0 or -1 allowed);
// *power the Box-Cox power of the model; L the largest residual autocorrelation lag (at most
// 48); R the lags held back (lags are limited to n - R). The outlier part of `out` and the
// eacf entries above neacf are left alone. Returns 0; 1 with status VNT_NUMERIC_FAILURE in the context when
// working memory cannot be had (`out` is then partly written). A Box-Cox domain error raises
// VNT_BOXCOX_NOT_POSITIVE in the context and the statistics go on.
int ComputeFitStatistics(RunContext& context, const double* actuals, const double* residuals,
                         const double* variances, stdstat* out, int k, int start, int end,
                         const double* power, int L, int R);

// a / n * n^(k / n), the Schwarz criterion in variance form for an error sum of squares a
// and k parameters; 0 when n <= 0. Smaller is better.
double BicScore(double a, double k, int n);
// exp(log(n) * k * d / n) * a / n: the same with a factor d on the parameter count.
double ScaledBicScore(double a, double k, int n, double d);

} // namespace vantrel
