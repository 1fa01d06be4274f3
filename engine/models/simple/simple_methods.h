// Family 14, the simple methods: same as last year (raised by a percentage or an increment),
// same as last year carried forward by the change from the year before (as a ratio or a
// difference), or a fixed value, chosen by the settings bVSPercent, bVSIncrement, bVSDelta
// and dVSValue.
#pragma once

#include "engine/run_context.h"

namespace vantrel {

// The simple method a settings record chooses.
enum class SimpleMethod {
  kFixed,             // the value v
  kLastYearPercent,   // y (1 + v / 100)
  kLastYearIncrement, // y + v
  kDeltaRatio,        // y * y / z (y when z = 0)
  kDeltaDifference    // y + (y - z)
};

SimpleMethod ChooseSimpleMethod(int bVSDelta, int bVSPercent, int bVSIncrement);

// The value of the chosen method for period t, with y the value one year (nPpy of the run's
// series) before t and z two years before. A lag before lo is unavailable (the value is then
// 0); a lag before the origin T reads x, one at or after T the forecasts already in f.
double SimpleMethodValue(const RunContext& context, const double* x, const double* f, int t, int lo, int T);

// Fitted values and residuals for t in [t0, T), then forecasts in f[T .. end-1] in
// increasing t. Returns the sum of squared residuals. e may be null.
double SimpleMethodFilter(const RunContext& context, const double* x, double* e, double* f, int lo, int t0,
                          int T, int end);

} // namespace vantrel
