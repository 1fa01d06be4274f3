// The Forecast command (2531) and the forecast pipeline: forecast the items, reconcile
// statistical forecasts and overrides through the hierarchy, bring baselines and integer
// forecasts up to date and prepare the project database for the next export.
//
// The pipeline is the only place that moves a project from data read (state 2) to forecast
// made (3, or 4 while in-place overrides remain). It runs on the main thread; only
// ForecastSteps::ForecastItems uses worker threads and returns after all of them ended.
#pragma once

#include <set>

namespace vantrel {

class CScriptDoc;

// (forecast_pipeline.cpp, batch_overrides.cpp, override_sources.cpp, batch_outputs.cpp)
void OnDataForecast(CScriptDoc& doc); // command 2531

// The forecast pipeline; false when nothing was done or forecasting the items failed.
bool RunForecast(CScriptDoc& doc);

int GetOriginPeriodIndex(const CScriptDoc& doc);

std::set<int> GetForecastPeriodSet(const CScriptDoc& doc);

} // namespace vantrel
