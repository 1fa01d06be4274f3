// Marking forecasts out of date after a change, and asking for a new forecast run.
#pragma once

#include "app/core/settings/option_blocks.h"

namespace vantrel {

class CScriptDoc;

// After a change that makes forecasts stale (only while forecasts exist): mode 3 marks
// every item pending and drops the state to data-read; any mode updates the views and
// keeps the mode for the next run; mode 3, or mode 2 with automatic re-forecast, posts
// the Forecast command unless `noPost`. (forecast_invalidation.cpp)
void MarkForecastsPending(CScriptDoc& doc, int mode, bool noPost);

// After a change of the items' models while forecasts exist: the views are told, the project
// goes back to data-read and, with automatic re-forecast, the Forecast command is posted.
void MarkForecastsStale(CScriptDoc& doc);

// Every modifiable main item loses its forecast: forecast-side series emptied, fit window
// 0, forecast pending.
void ResetAllItemForecasts(CScriptDoc& doc);

// The project's outlier block with the mode the end items' OUTLIER modifiers make: CORRECT
// when any end item corrects, else DETECT when any detects, else the project's own mode.
// Only once data is read and items exist.
void UpdateEffectiveOutlierSettings(CScriptDoc& doc);
OutlierOptions GetEffectiveOutlierSettings(const CScriptDoc& doc);

} // namespace vantrel
