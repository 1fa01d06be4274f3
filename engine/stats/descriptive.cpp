// Descriptive statistics of plain double arrays: level, spread, association, range and
// positivity. None allocates or fails; bad arguments give fixed results.
#include "engine/stats/descriptive.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/stats/numeric_limits.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

double MeanOf(const double* values, int count) {
  if (count <= 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < count; ++i) sum += values[i];
  return sum / count;
}

double StdevOf(const double* values, int count) {
  if (count < 1) return 0.0;
  const double average = MeanOf(values, count);
  double sum = 0.0;
  for (int i = 0; i < count; ++i) sum += (values[i] - average) * (values[i] - average);
  // The sample form divides by count - 1. A single value uses divisor 1, and its sum is 0, so the
  // result is 0 instead of 0 / 0.
  return std::sqrt(sum / (count > 1 ? count - 1 : 1));
}

// Divides by count, where StdevOf divides by count - 1, so the covariance of a series with itself
// is not its squared stdev: 1, 3 gives 1 here and a squared stdev of 2.
double CovarianceOf(const double* x, const double* y, int count) {
  // The population form has no defined value without observations.
  if (count <= 0) return std::numeric_limits<double>::quiet_NaN();
  const double meanX = MeanOf(x, count);
  const double meanY = MeanOf(y, count);
  double sum = 0.0;
  for (int i = 0; i < count; ++i) sum += (x[i] - meanX) * (y[i] - meanY);
  return sum / count;
}

// Returns 1 and writes *r on success. On 0, for an empty stretch or a series without spread, *r is
// left untouched, so the caller must test the result first.
int CorrelationOf(const double* x, const double* y, int start, int end, double* r) {
  if (start >= end) return 0;
  const double meanX = MeanBetween(x, start, end);
  const double meanY = MeanBetween(y, start, end);
  double sxx = 0.0;
  double syy = 0.0;
  double sxy = 0.0;
  for (int i = start; i < end; ++i) {
    sxx += (x[i] - meanX) * (x[i] - meanX);
    syy += (y[i] - meanY) * (y[i] - meanY);
    sxy += (x[i] - meanX) * (y[i] - meanY);
  }
  if (sxx <= kZeroTolerance || syy <= kZeroTolerance) return 0;
  *r = sxy / (std::sqrt(sxx) * std::sqrt(syy));
  return 1;
}

// Values up to kZeroTolerance count as not positive, and an empty stretch returns 1.
int AllPositive(const double* values, int start, int end) {
  for (int i = start; i < end; ++i) {
    if (values[i] <= kZeroTolerance) return 0;
  }
  return 1;
}

// Compares magnitudes and skips exact zeros, which would make the ratio infinite: -2, 0, 8 gives 8
// / 2 = 4. A stretch that is empty or all zero gives 0.
double RangeRatio(const double* values, int start, int end) {
  double largest = 1.1754943508222875e-38;
  double smallest = kFloatMax;
  bool seen = false;
  for (int i = start; i < end; ++i) {
    if (values[i] == 0.0) continue;
    const double magnitude = std::fabs(values[i]);
    largest = std::max(largest, magnitude);
    smallest = std::min(smallest, magnitude);
    seen = true;
  }
  return seen ? largest / smallest : 0.0;
}

double MeanBetween(const double* values, int start, int end) { return MeanOf(values + start, end - start); }

double StdevThrough(const double* values, int start, int end) {
  return StdevOf(values + start, end - start + 1);
}

int CountNonzero(const double* values, int start, int end) {
  int count = 0;
  for (int i = start; i < end; ++i) {
    if (values[i] != 0.0) ++count;
  }
  return count;
}

bool TailIsZero(int k, const double* values, int n) {
  if (k < 1 || n < k) return false;
  for (int i = n - k; i < n; ++i) {
    if (values[i] != 0.0) return false;
  }
  return true;
}

void CumulateInPlace(double* values, int count) {
  // Going upward matters, because values[i - 1] must already hold its running sum: 1, 2, 3 becomes
  // 1, 3, 6.
  for (int i = 1; i < count; ++i) values[i] += values[i - 1];
}

} // namespace vantrel
