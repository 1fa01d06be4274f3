// Thresholds and markers shared by the engine's numeric routines.
#pragma once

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

} // namespace vantrel
