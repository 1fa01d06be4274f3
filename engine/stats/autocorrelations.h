// Lagged products of series: the internal helpers of Box-Jenkins identification and expert
// selection (the correlogram functions are exported, vantrel/statistics_api.h).
#pragma once

namespace vantrel {

// The workers of the exported get_acf, get_pacf, ComputeACF and ComputePACF (see
// vantrel/statistics_api.h): autocorrelations at lags 0 .. maxlag of x[start, end), partial
// autocorrelations by Durbin-Levinson, and the correlogram of the transformed and
// differenced series (partial ones with `partial`).
void AutocorrelationsOf(const double* x, int start, int end, double* out, int maxlag);
int PartialAutocorrelationsOf(const double* r, double* out, int m);
int SeriesCorrelations(const double* series, double power, int n, int d, int D, int s, double* out,
                       bool partial);

// Autocovariances at lags 0, step, 2 step, ...: C = (N - reserve) / step (truncated toward
// zero) capped at maxlags; out[k] = sum over t of x[t] x[t + k step], divided by N, for
// k = 0 .. C (0 when no term remains). Returns C when C > 0, else 0; with C < 0, or a step
// below 1, nothing is computed.
int SteppedAutocovariances(const double* x, int N, double* out, int maxlags, int step, int reserve);

// (sum over t = lag .. N-1 of x[t] y[t - lag]) / N; 0 when lag >= N or lag < 0.
double LaggedCrossProduct(const double* x, const double* y, int lag, int N);

} // namespace vantrel
