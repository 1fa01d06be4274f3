// Family 4, the simple moving average: every fitted value is the mean of the preceding
// nTerms values and the forecast, flat over the horizon, the mean of the last nTerms values
// before the forecast origin. The number of terms is given (settings nSma) or searched.
#pragma once

#include "engine/run_context.h"

namespace vantrel {

// The largest window the automatic term search tries.
inline constexpr int kMaxMovingAverageTerms = 50;

// Mean of x[max(j - n + 1, lo) .. j]; 0 when that range is empty.
double MeanOfLastTerms(const double* x, int j, int lo, int n);

// Fitted values f[t] = MeanOfLastTerms(x, t - 1, lo, n) and residuals e[t] for t in
// [t0, T), the flat forecast MeanOfLastTerms(x, T - 1, lo, n) in f[T .. end-1]. Returns the
// sum of squared residuals. e and f may be null.
double MovingAverageFilter(const double* x, double* e, double* f, int lo, int t0, int T, int end, int n);

// The number of terms for a history x[0 .. nLen-1] when none is given: the season length for
// a history that is zero up to its last value, all values for at most 4 values, else the
// window of 1 .. min(nLen, 50) with the least one-step squared error (ties go to the larger
// window up to 3 terms and at nLen; from 4 terms on a larger window must be strictly better).
int ChooseMovingAverageTerms(const double* x, int nLen, int ppc);

} // namespace vantrel
