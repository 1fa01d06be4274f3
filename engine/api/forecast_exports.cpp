// The exported forecast entry points: thin C wrappers over the driver's entry functions.
#include <algorithm>

#include "engine/api/export_guard.h"
#include "engine/driver/forecast_entries.h"
#include "engine/driver/input_checks.h"
#include "engine/models/smoothing/smoothing_events.h"
#include "engine/run_context.h"
#include "vantrel/engine_api.h"
#include "vantrel/expert_record.h"
#include "vantrel/forecast_api.h"
#include "vantrel/ml_records.h"

using vantrel::DefaultEntryServices;
using vantrel::DefaultForecastFamilies;
using vantrel::ForecastRecords;
using vantrel::GuardedEntry;

namespace {

// Bundles the caller's pointers for the driver. Only pointers are copied, so the driver works on
// the caller's own records, and these must stay alive until the entry point returns.
ForecastRecords Records(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                        _sma* average, _dscr* discrete, crostonstats* crostonModel, curvefitting* curve,
                        rollstat* rolling, int* rollCount, smstate* smState, _expert* expert) {
  // The initialization is positional: a change to the order of the fields in ForecastRecords has
  // to be repeated here.
  return ForecastRecords{series,       stats, settings, smoothing, arima,   average, discrete,
                         crostonModel, curve, rolling,  rollCount, smState, expert};
}

// VNT_OK when the records can be forecast; an input error otherwise (nothing is written).
int CheckRecords(const ForecastRecords& records) {
  // These three are dereferenced further down, so they are tested first. Other records may be null
  // here.
  if (records.series == nullptr || records.stats == nullptr || records.settings == nullptr) {
    return VNT_STATS_INVALID_INPUT;
  }
  // Only the curve fit has its record tested here; the remaining families get no such test in this
  // function.
  if (records.settings->iModelFamily == vantrel::kFamilyCurveFit && records.curve == nullptr)
    return VNT_STATS_INVALID_INPUT;
  // A missing count is passed on as zero, which is what the entry points without rolling
  // parameters rely on.
  const int rollCount = records.rollCount != nullptr ? *records.rollCount : 0;
  return vantrel::CheckForecastInputs(*records.series, *records.settings, rollCount);
}

} // namespace

extern "C" {

// The full entry point with machine-learning space. DlkForecast7CS and DlkForecastEZ both end up
// here, so a change to its checks reaches them too.
VNT_API int DlkForecast7(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                         MACHLEARNSPACE* space, _sma* average, _dscr* discrete, crostonstats* crostonModel,
                         curvefitting* curve, rollstat* rolling, int* rollCount, smstate* smState,
                         _expert* expert) {
  return GuardedEntry([&] {
    const ForecastRecords records = Records(series, stats, settings, smoothing, arima, average, discrete,
                                            crostonModel, curve, rolling, rollCount, smState, expert);
    // The driver is entered only with records that passed the check; an input error goes straight
    // back to the caller.
    if (const int status = CheckRecords(records); status != VNT_OK) return status;
    return vantrel::Forecast7(records, space, DefaultForecastFamilies(), DefaultEntryServices());
  });
}

// Differs from DlkForecast7 in taking bounds instead of a machine-learning space. DlkForecastVB,
// and through it DlkForecastVBEZ, run on this function.
VNT_API int DlkForecastEx(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                          _sma* average, _dscr* discrete, crostonstats* crostonModel, curvefitting* curve,
                          rollstat* rolling, int* rollCount, smstate* smState, ForecastBounds* bounds,
                          _expert* expert) {
  return GuardedEntry([&] {
    const ForecastRecords records = Records(series, stats, settings, smoothing, arima, average, discrete,
                                            crostonModel, curve, rolling, rollCount, smState, expert);
    if (const int status = CheckRecords(records); status != VNT_OK) return status;
    return vantrel::ForecastEx(records, bounds, DefaultForecastFamilies(), DefaultEntryServices());
  });
}

// Takes a single MACHLEARNSET, wraps it in a space when machine learning is asked for, and leaves
// the forecast and the record checks to DlkForecast7.
VNT_API int DlkForecast7CS(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing,
                           boxj* arima, MACHLEARNSET* set, _sma* average, _dscr* discrete,
                           crostonstats* crostonModel, curvefitting* curve, rollstat* rolling, int* rollCount,
                           smstate* smState, _expert* expert) {
  return GuardedEntry([&] {
    // Settings are read here before DlkForecast7 has checked them, hence the null test. With null
    // settings the result is false, and the call below returns the input error.
    const bool wantsMachineLearning =
        set != nullptr && settings != nullptr &&
        (settings->bExpTryMachLearn || settings->iModelFamily == vantrel::kFamilyMachineLearning);
    // Without a set, or when neither the expert option nor the chosen family asks for machine
    // learning, the set is ignored and a null space is passed.
    if (!wantsMachineLearning) {
      return DlkForecast7(series, stats, settings, smoothing, arima, nullptr, average, discrete, crostonModel,
                          curve, rolling, rollCount, smState, expert);
    }
    // The space lives on this stack frame and points at the caller's set, so results written
    // through it reach the caller while the space itself ends with the call.
    MACHLEARNSPACE space;
    space.pSet = set;
    return DlkForecast7(series, stats, settings, smoothing, arima, &space, average, discrete, crostonModel,
                        curve, rolling, rollCount, smState, expert);
  });
}

// Has no parameters for rolling statistics or bounds and passes null for them. It needs no guard
// of its own because DlkForecastEx has one.
VNT_API int DlkForecastVB(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                          _sma* average, _dscr* discrete, crostonstats* crostonModel, curvefitting* curve,
                          smstate* smState, _expert* expert) {
  return DlkForecastEx(series, stats, settings, smoothing, arima, average, discrete, crostonModel, curve,
                       nullptr, nullptr, smState, nullptr, expert);
}

// For callers that do not supply a smoothing state: it makes one for the length of the call. The
// records are checked before the state is sized, because the sizing reads the series.
VNT_API int DlkForecastVBEZ(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing,
                            boxj* arima, _sma* average, _dscr* discrete, crostonstats* crostonModel,
                            curvefitting* curve, _expert* expert) {
  return GuardedEntry([&] {
    const ForecastRecords records = Records(series, stats, settings, smoothing, arima, average, discrete,
                                            crostonModel, curve, nullptr, nullptr, nullptr, expert);
    if (const int status = CheckRecords(records); status != VNT_OK) return status;
    smstate state;
    // The state covers history and horizon together: 36 periods of history and a horizon of 12
    // give a span of 48.
    const int span = series->nLen + series->nHorizon;
    // This runs inside the guard, so an allocation that throws bad_alloc becomes VNT_OUT_OF_MEMORY
    // instead of leaving through the C boundary.
    state.Alloc(vantrel::SeasonalStateCycle(series->nPpc, span), span);
    return DlkForecastVB(series, stats, settings, smoothing, arima, average, discrete, crostonModel, curve,
                         &state, expert);
  });
}

// The short form has no curve record, so CheckRecords refuses the curve-fit family here with
// VNT_STATS_INVALID_INPUT.
VNT_API int DlkForecast(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                        _sma* average, _dscr* discrete, crostonstats* crostonModel) {
  return GuardedEntry([&] {
    const ForecastRecords records = Records(series, stats, settings, smoothing, arima, average, discrete,
                                            crostonModel, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (const int status = CheckRecords(records); status != VNT_OK) return status;
    return vantrel::ForecastShort(records, DefaultForecastFamilies());
  });
}

// Attaches four records to the shared run context. Only the pointers are kept, so the records must
// outlive their use through that context. Each call replaces all four, and a null argument clears
// that one.
VNT_API int DlkForecastExtension(rollstat* rolling, int* rollCount, smstate* smState,
                                 ForecastBounds* bounds) {
  vantrel::RunContext& shared = vantrel::SharedRunContext();
  shared.pRollStats = rolling;
  shared.pRollCount = rollCount;
  shared.pSmState = smState;
  shared.pBounds = bounds;
  return 0;
}

// Call this before releasing records given to DlkForecastExtension, so that the shared context
// keeps no pointer to them.
VNT_API void ResetDlkExtension(void) { vantrel::DetachRunRecords(vantrel::SharedRunContext()); }

// Returns its argument unchanged, null included. A caller that passes a variable by reference gets
// that variable's address, which is good only while the variable lives.
VNT_API void* AddressOfDouble(void* pointer) { return pointer; }
VNT_API void* AddressOfFloat(void* pointer) { return pointer; }

// A second exported name for the same number; forwarding keeps the two from drifting apart.
VNT_API int GetVntLibMajor(void) { return GetMajor(); }
VNT_API int GetVntLibMinor(void) { return GetMinor(); }

} // extern "C"
