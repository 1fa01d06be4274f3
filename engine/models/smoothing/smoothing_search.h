// The exponential smoothing family as the engine sees it: FitExpSmoothing is the entry from
// the forecast driver (families 1 and 11), with seasonal simplification for long cycles;
// SearchExpSmoothing fits one series in one model mode and is also called by expert
// selection.
#pragma once

#include <cstdint>

#include "engine/models/family.h"
#include "engine/models/smoothing/smoothing_forecast.h"

namespace vantrel {

// Model modes of the family.
inline constexpr int kSmoothingModeSearch = 0;        // automatic search on the caller's state
inline constexpr int kSmoothingModeSimple = 1;        // N-N
inline constexpr int kSmoothingModeLinear = 2;        // L-N
inline constexpr int kSmoothingModeSeasonal = 3;      // L with seasonality by the data
inline constexpr int kSmoothingModeConstantLevel = 4; // N-A with the level weight held
inline constexpr int kSmoothingModeTrialSearch = 6;   // automatic search on a private state
inline constexpr int kSmoothingModeGiven = 7;         // form and weights given, no estimation

// Fits, forecasts and scores one series in fit.mode (one of the modes above); writes the
// model into `model`. The fit's history holds nLen + rollingCount values; its events (or
// null) eventCount values, one per period of the history and the horizon; the transform is
// only read; an evaluating fit writes no fit statistics. The working state is the run's
// smoothing state (not in mode 6), else a private one. Returns 0 when a model was fitted; 1
// after status VNT_TOO_FEW_FOR_MODEL (mode 7 with too short a history for its seasonal
// form), VNT_OUT_OF_MEMORY, or a fit that ended in a failure status (VNT_EXSM_NOT_POSITIVE,
// VNT_EXSM_FORMS_DISAGREE).
int SearchExpSmoothing(RunContext& context, exsm& model, const FamilyFit& fit, bool tryConstLevel,
                       uint8_t* constLevelUsed);

// The family entry: a plain SearchExpSmoothing, or, for long seasonal cycles in a full call
// without events, the seasonal-simplification search that compares bucket sizes by their
// out-of-sample error and stores the chosen bucket series in the run's smoothing state
// before the final fit. Same results as SearchExpSmoothing.
int FitExpSmoothing(RunContext& context, exsm& model, const FamilyFit& fit);

} // namespace vantrel
