// Internal descriptive statistics over plain double arrays (the exported ones, mean, stdev,
// cov, get_corr, positive_series and geometric_range_ratio, are in vantrel/statistics_api.h).
#pragma once

namespace vantrel {

// The workers of the exported mean, stdev, cov, get_corr, positive_series and
// geometric_range_ratio (see vantrel/statistics_api.h for their rules).
double MeanOf(const double* values, int count);
double StdevOf(const double* values, int count);
double CovarianceOf(const double* x, const double* y, int count);
int CorrelationOf(const double* x, const double* y, int start, int end, double* r);
int AllPositive(const double* values, int start, int end);
double RangeRatio(const double* values, int start, int end);

// mean of values[start .. end-1] (count end - start; 0 when the stretch is empty).
double MeanBetween(const double* values, int start, int end);
// stdev of values[start .. end], end included (count end - start + 1).
double StdevThrough(const double* values, int start, int end);
// Number of values of [start, end) that are not exactly 0; 0 when start >= end.
int CountNonzero(const double* values, int start, int end);
// True when k >= 1, n >= k and values[n-k .. n-1] are all exactly 0.
bool TailIsZero(int k, const double* values, int n);
// Running sums in place: values[i] becomes values[0] + ... + values[i].
void CumulateInPlace(double* values, int count);

} // namespace vantrel
