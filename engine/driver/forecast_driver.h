// The forecast driver: fits one series with the family the settings name, falls back to
// another family when that one cannot fit, and post-processes the outputs (weights, fixed
// values, zero demand, the family, mode and power used).
#pragma once

#include "engine/driver/forecast_families.h"
#include "engine/run_context.h"
#include "vantrel/ml_records.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// Fits and forecasts the series in the context's records; returns the status. Null model
// records are replaced by private defaults; a null space skips machine learning.
int RunForecast(RunContext& context, tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing,
                boxj* arima, _sma* average, _dscr* discrete, crostonstats* croston, MACHLEARNSPACE* space,
                const ForecastFamilies& families = DefaultForecastFamilies());

// Fills the context's working copy of the settings from the call's records and resets its
// per-run counters.
void LoadRunSettings(const tseries& series, RunContext& context);

// Zeroes the fit statistics that describe a model (sigma to madmeanrat, the autocorrelations,
// lbdf, neacf, the largest errors and the error mean and deviation); ymean, ysdev, n and
// the outliers stay.
void ClearFitStatistics(stdstat& stats);

} // namespace vantrel
