// The curve-fit driver: prepares the run for the curve-fitting family and applies the fixed
// values and the zero-demand rule afterwards.
#pragma once

#include "engine/run_context.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// Fits the record's curve to the series in the context's records and returns the status.
int RunCurveFit(RunContext& context, tseries* series, stdstat* stats, settingsex* settings,
                curvefitting* curve);

} // namespace vantrel
