// Thresholds and markers shared by the engine's numeric routines.
#pragma once

#include <algorithm>
#include <cmath>

namespace vantrel {

// Any magnitude at or below this counts as zero: positivity tests, denominators, pivots.
inline constexpr double kZeroTolerance = 1e-25;

// Result of a numeric routine that returning a double cannot compute its value.
inline constexpr double kNumericFailure = -999999.0;

// Largest single-precision value: the cap of back-transformed values.
inline constexpr double kFloatMax = 3.4028234663852886e38;

// A value that is not given or does not apply.
inline constexpr double kNotGiven = -9999.0;

inline bool IsZero(double value) { return value <= kZeroTolerance && value >= -kZeroTolerance; }

// Whether each of the first count values is finite; true for a null array or no values.
inline bool AllFinite(const double* values, long long count) {
  return values == nullptr || count <= 0 ||
         std::all_of(values, values + count, [](double value) { return std::isfinite(value); });
}

// Whether each of the first count values is a number the engine can forecast from: finite and
// no larger in magnitude than kFloatMax. The machine-learning booster holds its values in
// single precision and every output is capped there, so a larger value could only come back
// clamped. True for a null array or no values.
inline bool AllWithinSinglePrecision(const double* values, long long count) {
  return values == nullptr || count <= 0 ||
         std::all_of(values, values + count, [](double value) { return std::fabs(value) <= kFloatMax; });
}

} // namespace vantrel
