// The contract between the forecast driver and the model families: the call description
// every family gets (FamilyCall), the modes it may be asked for, the table of family
// callables the driver dispatches through (ForecastFamilies) and the services of the driver
// a family may use. Families see only this, never the driver itself.
#pragma once

#include <functional>

#include "engine/run_context.h"
#include "engine/transform_spec.h"
#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// The model families, as settingsex::iModelFamily numbers them.
inline constexpr int kFamilyExpert = 0;                 // expert selection picks the family
inline constexpr int kFamilySmoothing = 1;              // exponential smoothing
inline constexpr int kFamilyBoxJenkins = 2;             // Box-Jenkins (ARIMA)
inline constexpr int kFamilyMovingAverage = 4;          // simple moving average
inline constexpr int kFamilyDiscrete = 5;               // discrete distributions
inline constexpr int kFamilyCroston = 6;                // Croston's intermittent demand
inline constexpr int kFamilySmoothingVariant = 11;      // smoothing in the variant mode
inline constexpr int kFamilyCurveFit = 12;              // curve fitting
inline constexpr int kFamilyBoxJenkinsGivenOrders = 13; // Box-Jenkins with the record's orders only
inline constexpr int kFamilySimpleMethod = 14;          // the simple methods
inline constexpr int kFamilyByAnalogy = 16;             // forecasting by analogy
inline constexpr int kFamilyBass = 17;                  // Bass diffusion
inline constexpr int kFamilyMachineLearning = 19;       // machine learning

// Model modes handed to the families.
enum ModelMode : int {
  kModeNormal = 0,
  kModeConstantLevel = 4,
  kModeArimaGivenOrders = 5,
  kModeSmoothingVariant = 7,
  kModeArimaGivenOrdersOnly = 8,
};

// What the driver hands a family for one fit.
struct FamilyCall {
  double* history; // working copy: nLen + R values, already divided by the weights
  tseries* series; // output arrays are the series record's
  stdstat* stats;
  settingsex* settings;
  const double* events; // event array for smoothing (pfEvents, or the bucket series)
  int nLen;
  int end;             // nLen + nHorizon
  int periodsPerCycle; // nPpc, or the simplified cycle for smoothing
  int rollingCount;    // R
  TransformSpec* transform;
  rollstat* rolling; // the context's rolling array, or null
};

// One fit of a family: what its fitting function reads and writes besides its model record.
// The driver fills it from its call (FitOfCall), the expert contest from its scratch outputs,
// curve fitting and the held forecasts from a series record (FitOfSeries).
struct FamilyFit {
  int mode = kModeNormal;
  const double* history = nullptr; // nLen values, then the rollingCount held-back values
  int nLen = 0;
  int end = 0; // nLen + nHorizon
  int periodsPerCycle = 1;
  int rollingCount = 0;
  double* point = nullptr; // end entries each
  double* upper = nullptr;
  double* lower = nullptr;
  double* stock = nullptr;            // end - nLen entries
  stdstat* stats = nullptr;           // fit statistics, or null
  TransformSpec* transform = nullptr; // in: the power asked for; out: the transform used
  rollstat* rolling = nullptr;        // one entry per lead time, or null
  bool evaluateOnly = false;          // an out-of-sample test: no fit statistics
  // Read by exponential smoothing alone: the series' periods per year, the event (or
  // seasonal bucket) index of every period, eventCount values from period 0 (or null), and
  // the series record's component outputs, end entries each (each may be null).
  int periodsPerYear = 0;
  const double* events = nullptr;
  int eventCount = 0;
  double* level = nullptr;
  double* trend = nullptr;
  double* seasonal = nullptr;
  double* extendedIndex = nullptr; // the extended-seasonality (event) index
  double* index = nullptr;         // the seasonal index in force
};

// The fit a driver call describes, into the series record's output arrays.
FamilyFit FitOfCall(const FamilyCall& call, int mode);

// The fit over a series record's own arrays: nLen values, the horizon after them and
// rollingCount held-back values.
FamilyFit FitOfSeries(tseries& series, int rollingCount);

// The families the driver dispatches to, one callable each; an absent one counts as a fit
// that failed with VNT_EXPERT_NO_FAMILY.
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
  // Returns VNT_OK when fitted.
  std::function<int(MACHLEARNSPACE&, RunContext&, const FamilyCall&)> machineLearning;
};

// How HoldForecasts holds: from period nLen + rollingCount + start on, at value; with shift
// the limits keep their distance from the point, otherwise they take the value too.
struct ForecastHold {
  int start = 0;
  double value = 0.0;
  bool shift = false;
};

// Holds the forecasts of the fit's arrays (point, limits and stock; counts nLen, end and
// rollingCount) as `hold` says. Negative limits are raised to 0 unless negatives are
// allowed; the safety stock of every period so set becomes 0.
int HoldForecasts(const RunContext& context, const FamilyFit& fit, const ForecastHold& hold);

} // namespace vantrel
