// Rules shared by every out-of-sample comparison: how many periods are held back, how a
// block of rolling-evaluation entries is scored, and the zero patterns that make trend or
// seasonality undeterminable (CanUseSeasSimp is exported, vantrel/statistics_api.h).
#pragma once

struct rollstat;

namespace vantrel {

struct RunContext;

// The criterion of a block that counted no forecast: it ranks after every real one.
inline constexpr double kCriterionNotComputed = 1.7976931348623157e308;

// Periods held back for a history of `length` values with the given periodicity. Reads the
// settings' bEnhancedExpertHoldout through the context (set when the context has no settings).
int GetHoldoutHorizon(const RunContext& context, int length, int periodicity);
// GetHoldoutHorizon with periodicity ppc, or 1 when the history is shorter than two cycles.
int GetExpertHoldout(const RunContext& context, int length, int ppc);

// Mean absolute error over every forecast of a block of h entries: sum of dMad over sum of
// nMad. Stores the count and the criterion (kCriterionNotComputed when the count is 0) and
// returns the criterion.
double OosMeanAbsError(const rollstat* block, int h, int* count, double* criterion);

// Zero tests over values[0 .. n-1]; values are compared with exactly 0 (NaN is non-zero).
int CountLeadingZeros(const double* values, int n);
int CountTrailingZeros(const double* values, int n);
bool HasLeadingZeros(const double* values, int n);
// Fewer than 3 non-zero values and more zeros than non-zero values.
bool IsAlmostAllZero(const double* values, int n);
// (zeros >= n / 10 and no negative value) or zeros >= n / 4, integer divisions.
bool IsOftenZero(const double* values, int n);
// With L leading zeros: L >= c, c >= 4 and n - L >= 2c.
bool EnoughAfterLeadingZeros(const double* values, int n, int c);
// The same with the trailing zeros.
bool EnoughBeforeTrailingZeros(const double* values, int n, int c);
bool SeasonalityUndeterminable(const double* values, int n, int c);
bool TrendUndeterminable(const double* values, int n);

} // namespace vantrel
