/*
 * Applies a power transform to series values and takes it back, and centres or differences arrays
 * in place. The array transform sends its elements through the single-value one, so the two share
 * one domain check, and a failure shows as a status in the caller's context. Centring and
 * differencing need no context and keep no state between calls.
 */
#include "engine/stats/transforms.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/run_context.h"
#include "engine/stats/numeric_limits.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// The transform's domain: positive values for the logarithm, values that are not negative
// for the other powers. Magnitudes within 1e-25 of 0 count as 0.
bool InDomain(double value, double power) {
  if (IsZero(power)) return value > kZeroTolerance;
  return IsZero(value) || value > 0.0;
}

double Transform(double value, double power) {
  if (IsZero(power)) return std::log(value);
  // A tiny negative value counts as 0 here; std::pow of a negative base with a fractional power
  // would give not a number.
  if (IsZero(value)) return -1.0 / power;
  return (std::pow(value, power) - 1.0) / power;
}

} // namespace

double BoxCox(RunContext& context, double value, double power) {
  if (power == 1.0) return value;
  if (!InDomain(value, power)) {
    SetStatus(context, VNT_BOXCOX_NOT_POSITIVE);
    return 0.0;
  }
  return Transform(value, power);
}

int BoxCoxInPlace(RunContext& context, double* values, int start, int end, double power) {
  if (power == 1.0) return 0;
  int failed = 0;
  for (int i = start; i < end; ++i) {
    if (!InDomain(values[i], power)) failed = 1;
    values[i] = BoxCox(context, values[i], power);
  }
  return failed;
}

double BoxCoxInverse(RunContext&, double y, double power) {
  if (power == 1.0) return std::min(y, kFloatMax);
  // exp(100) is far above the cap of about 3.4e38, so this early answer changes no result and
  // spares exp an overflow.
  if (IsZero(power)) return y > 100.0 ? kFloatMax : std::min(std::exp(y), kFloatMax);
  const double base = power * y + 1.0;
  if (base <= 0.0) return 0.0;
  return std::min(std::pow(base, 1.0 / power), kFloatMax);
}

double CenterStretch(double* values, int start, int end) {
  if (end <= start) return std::numeric_limits<double>::quiet_NaN();
  double sum = 0.0;
  for (int i = start; i < end; ++i) sum += values[i];
  const double average = sum / (end - start);
  for (int i = start; i < end; ++i) values[i] -= average;
  return average;
}

int DifferenceStretch(double* values, int first, int n, int d, int D, int s) {
  const int last = n - 1;
  int f = first;
  for (int i = 0; i < d; ++i) {
    ++f;
    // Going from the end down keeps values[j - 1] undifferenced until it has been subtracted: 1,
    // 4, 9 becomes 1, 3, 5.
    for (int j = last; j >= f; --j) values[j] -= values[j - 1];
  }
  // A negative period would read past the end of the array: no seasonal difference exists.
  for (int i = 0; i < D && s >= 0; ++i) {
    f += s;
    for (int j = last; j >= f; --j) values[j] -= values[j - s];
  }
  // With first 0, d 1, D 1 and s 12 this is 13.
  return f;
}

} // namespace vantrel
