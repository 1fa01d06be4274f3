// Forecasts of an estimated Box-Jenkins model from each forecast origin, with the error
// weights of the integrated model, handed to the shared forecast-output routine.
#pragma once

#include "engine/models/family.h"
#include "engine/transform_spec.h"
#include "vantrel/model_records.h"

struct rollstat;

namespace vantrel {

struct RunContext;

// One-step predictions of w[first .. origin-1] (into predictions, residuals alongside) and
// forecasts of w[origin .. end-1], written into both w and predictions (future residuals
// are 0). Returns 0; 1 with VNT_NUMERIC_FAILURE without memory for the state, 1 with VNT_ARIMA_NO_CRITERION
// when the sum of squares up to the origin failed.
int ForecastArimaFromOrigin(RunContext& context, double* w, int first, int origin, int end, boxj& model,
                            double* predictions, double* residuals, int s);

// For every origin from nLen + max(rollingCount, 1) - 1 down to nLen: predictions and
// forecasts in the fit's point array (prepared scale, from d + s sd on, w prepared likewise
// and residuals as long), the residual sigma up to the origin and the psi
// weights of the integrated model, handed to ComputeForecastsAndLimits, which integrates,
// back-transforms and writes limits, safety stocks and rolling entries. The arrays end with
// the ordinary forecast from nLen. Returns 0; 1 with VNT_OUT_OF_MEMORY when the weights cannot be had.
int ForecastArimaOrigins(RunContext& context, const FamilyFit& fit, boxj& model, double* w,
                         double* residuals);

} // namespace vantrel
