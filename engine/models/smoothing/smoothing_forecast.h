// The forecast passes of a fitted smoothing model: one filter pass per rolling origin
// (latest first), the forecasts from each origin, the standard-error weights and the hand-over
// to the forecast-output routine; and the check whether a multiplicative model keeps its
// seasonal indices in range.
#pragma once

#include "engine/models/family.h"
#include "engine/models/smoothing/smoothing_model.h"
#include "engine/transform_spec.h"

namespace vantrel {

// What the forecast passes work on. history holds n values followed by the hold-out; work,
// residuals and variance are working arrays of at least max(forecastEnd, n + holdout) values.
struct SmoothingForecastInputs {
  const double* history = nullptr;
  double* work = nullptr;
  double* residuals = nullptr;
  double* variance = nullptr;
  int start = 0;
  int n = 0;           // end of the fitted history
  int forecastEnd = 0; // end of the forecasts
  int holdout = 0;     // H: rolling origins held back
  TransformSpec transform;
  rollstat* rolling = nullptr; // H entries, or null
  int ppc = 1;
  int mode = 0;
  bool noStatistics = false;
};

// Runs the forecast passes for origins n + P - 1 down to n (P = H with a rolling array and
// H >= 1, else 1), writing forecasts, limits, stocks, components and rolling entries into the
// output arrays of `outputs` (each may be null; its counts are not read); the outputs of
// origin n remain. Stores the variance model used in model.iVariance. Returns 0, or 1 with
// status VNT_OUT_OF_MEMORY when memory ran out.
int ForecastExpSmoothing(RunContext& context, const SmoothingForecastInputs& inputs, exsm& model,
                         smstate& state, const FamilyFit& outputs);

// Repeats the filter passes of ForecastExpSmoothing from status VNT_OK and returns 1 when a
// multiplicative index was clamped or left 0.2 .. 5 in any of them (status VNT_EXSM_CLAMPED), else 0.
int CheckMultiplicativeSeasonal(RunContext& context, const SmoothingForecastInputs& inputs, exsm& model,
                                smstate& state, const FamilyFit& outputs);

} // namespace vantrel
