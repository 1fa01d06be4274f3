// Box-Cox power transform, centring and differencing of series (the exported forms are in
// vantrel/statistics_api.h; these take the caller's run context).
#pragma once

namespace vantrel {

struct RunContext;

// Box-Cox transform of one value: power 1 returns it unchanged, power 0 gives log(value),
// other powers (value^power - 1) / power. A value outside the domain (at or below 1e-25 for
// the logarithm, negative otherwise) gives 0 and raises VNT_BOXCOX_NOT_POSITIVE in the context. A value
// within 1e-25 of 0 counts as 0 and gives -1 / power.
double BoxCox(RunContext& context, double value, double power);

// Transforms values[start .. end-1] in place; returns 1 when a value was outside the domain
// (it became 0 and VNT_BOXCOX_NOT_POSITIVE was raised), else 0. Power 1 leaves the array untouched.
int BoxCoxInPlace(RunContext& context, double* values, int start, int end, double power);

// Inverse transform, capped at 3.4028234663852886e38: power 1 gives min(y, cap); power 0
// gives exp(y), or the cap when y > 100; other powers (power y + 1)^(1 / power), or 0 when
// power y + 1 <= 0. Raises nothing.
double BoxCoxInverse(RunContext& context, double y, double power);

// Subtracts the mean of values[start .. end-1] from each of them and returns the mean (not
// a number for an empty stretch, which is left as it is).
double CenterStretch(double* values, int start, int end);

// (1 - B)^d (1 - B^s)^D applied in place to values[first .. n-1]; returns the index of the
// first valid difference.
int DifferenceStretch(double* values, int first, int n, int d, int D, int s);

} // namespace vantrel
