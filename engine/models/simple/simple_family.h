// The frame the moving average and the simple methods share: a transformed working copy of
// the history, one fit-and-forecast pass per rolling origin (latest first) handed to the
// forecast-output routine with a standard error that stays flat over the horizon, and the fit
// statistics on the untransformed history.
#pragma once

#include <functional>

#include "engine/models/family.h"
#include "engine/run_context.h"
#include "vantrel/model_records.h"

namespace vantrel {

// Family 4 over the fit's history (nLen + rollingCount values, the working history of the
// driver) into its output arrays. Writes the number of terms used to model.nTerms and the
// fit statistics to the run's statistics record. Returns 0, or 1 with status
// VNT_OUT_OF_MEMORY when the working arrays cannot be had; a history of no values raises
// VNT_TOO_FEW_FOR_METHOD.
int FitMovingAverage(RunContext& context, _sma& model, const FamilyFit& fit);

// Family 14; the method comes from the run's settings and the year length from its series.
// Statistics go to fit.stats (may be null). Same results as FitMovingAverage.
int FitSimpleMethod(RunContext& context, const FamilyFit& fit);

// The shared pass loop over working arrays x and e. `filter` fits and forecasts from origin
// T into the point array and returns the sum of squared residuals; the mean square divides
// it by T - firstFitted. Returns 0, or 1 with status VNT_OUT_OF_MEMORY when the per-lead standard errors
// cannot be had.
using SimplePassFilter = std::function<double(int origin)>;
int RunSimplePasses(RunContext& context, const FamilyFit& fit, double* e, int firstFitted,
                    const SimplePassFilter& filter);

} // namespace vantrel
