// New-product models: Bass diffusion (family 17), where the volume of a period is a
// quadratic function of the volume accumulated before it, and forecasting by analogy
// (family 16), which scales the life cycle of an analogous product to the new one.
// Both write their values for periods 0 .. N-1 into the series' pfPoint on the working scale.
#pragma once

#include <functional>

#include "engine/run_context.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// Marks a value that is not available (no total given, no estimate).
inline constexpr double kNotAvailable = -9999.0;

// Estimates p, q and m from y[0 .. T-1] by least squares (bEstimate set, T >= 5) or applies
// the given values, then generates the curve from period 0 into pfPoint[0 .. N-1]. Status
// VNT_TOO_FEW_FOR_MODEL when there is nothing to estimate from or no valid market potential results.
int FitBassDiffusion(RunContext& context, tseries& series, settingsex& settings, BASSDIFF& model,
                     const double* y, int start, int T, int N);

// The forecast by analogy with the series' analog as it stands: history periods before the
// analog keep the history, later periods get the analog scaled to the expected volume.
int ForecastFromAnalog(RunContext& context, tseries& series, settingsex& settings, BYANLG& model,
                       const double* y, int unused1, int unused2, int N);

// Forecasts a series with expert selection (family 0) into its own arrays and returns the
// status; the forecast driver hands in its own entry point (ExpertSelectionForecaster).
using ExpertForecaster = std::function<int(tseries& series, settingsex& settings)>;

// The forecast by analogy, extending an analog shorter than history plus horizon by
// forecasting it first when the record asks for it.
int FitByAnalogy(RunContext& context, tseries& series, settingsex& settings, BYANLG& model, const double* y,
                 int start, int T, int N, const ExpertForecaster& forecaster);

} // namespace vantrel
