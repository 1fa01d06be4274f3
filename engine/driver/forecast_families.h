// The model families the forecast driver dispatches to, as one table of callables.
//
// The driver hands every family the same call description (FamilyCall) plus the family's
// own record and mode. The default table holds the families this library has; a family
// that is absent counts as a failed fit with status 2077 (no usable model family), so the
// driver's fallbacks still run and a caller never sees success without a fit. Tests pass
// tables of fake families to exercise the driver's rules.
#pragma once

#include <functional>

#include "engine/run_context.h"
#include "engine/transform_spec.h"
#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// What the driver hands a family for one fit.
struct FamilyCall {
  double* history;       // working copy: nLen + R values, already divided by the weights
  tseries* series;       // output arrays are the series record's
  stdstat* stats;
  settingsex* settings;
  const double* events;  // event array for smoothing (pfEvents, or the bucket series)
  int nLen;
  int end;               // nLen + nHorizon
  int periodsPerCycle;   // nPpc, or the simplified cycle for smoothing
  int rollingCount;      // R
  TransformSpec* transform;
  rollstat* rolling;     // the context's rolling array, or null
};

struct ForecastFamilies {
  // Expert selection: returns the family to fit (1, 2, 4, 5, 6, 14, 19) or -1.
  std::function<int(RunContext&, const FamilyCall&)> expertSelect;
  // The fitting families return 0 when a model was fitted, any other value when not.
  std::function<int(RunContext&, const FamilyCall&, exsm&, int mode)> expSmoothing;
  std::function<int(RunContext&, const FamilyCall&, boxj&, int mode)> boxJenkins;
  std::function<int(RunContext&, const FamilyCall&, _sma&, int mode)> movingAverage;
  std::function<int(RunContext&, const FamilyCall&, _dscr&, int mode)> discrete;
  // Gets no record in the shared context.
  std::function<int(RunContext&, const FamilyCall&, crostonstats*, int mode)> croston;
  // Always counts as fitted.
  std::function<void(RunContext&, const FamilyCall&)> simpleMethod;
  // Returns 2048 when fitted.
  std::function<int(MACHLEARNSPACE&, RunContext&, const FamilyCall&)> machineLearning;
};

// The families built into this library.
const ForecastFamilies& DefaultForecastFamilies();

} // namespace vantrel
