// The frame the moving average and the simple methods share: a transformed working copy of
// the history, one fit-and-forecast pass per rolling origin (latest first) handed to the
// forecast-output routine with a standard error that stays flat over the horizon, and the fit
// statistics on the untransformed history.
#pragma once

#include <functional>

#include "engine/run_context.h"
#include "engine/transform_spec.h"
#include "vantrel/series_records.h"

namespace vantrel {

// One call of either family. history holds nLen + holdout values (the working history of
// the driver); the output arrays are those of the series record.
struct SimpleFamilyCall {
  const double* history = nullptr;
  double* pfPoint = nullptr;
  double* pfUpper = nullptr;
  double* pfLower = nullptr;
  double* pfStock = nullptr;
  int nLen = 0;
  int nEnd = 0; // nLen + nHorizon
  int ppc = 1;
  int holdout = 0; // H: rolling origins held back
  TransformSpec transform;
  rollstat* rolling = nullptr;
};

// Family 4. Writes the number of terms used to *nTerms (may be null). Returns 0, or 1 with
// status VNT_OUT_OF_MEMORY when the working arrays cannot be had; a history of no values raises
// VNT_TOO_FEW_FOR_METHOD.
int FitMovingAverage(RunContext& context, int* nTerms, const SimpleFamilyCall& call);

// Family 14; the method comes from the run's settings and the year length from its series.
// Statistics go to `stats` (may be null). Same results as FitMovingAverage.
int FitSimpleMethod(RunContext& context, stdstat* stats, const SimpleFamilyCall& call);

// The shared pass loop over working arrays x and e. `filter` fits and forecasts from origin
// T into the point array and returns the sum of squared residuals; the mean square divides
// it by T - firstFitted. Returns 0, or 1 with status VNT_OUT_OF_MEMORY when the per-lead standard errors
// cannot be had.
using SimplePassFilter = std::function<double(int origin)>;
int RunSimplePasses(RunContext& context, const SimpleFamilyCall& call, double* e, int firstFitted,
                    const SimplePassFilter& filter);

} // namespace vantrel
