/*
 * Runs a complete smoothing fit for one series, from choosing the form to forecasts and
 * statistics. The state and event codes are set up first, then the block of working arrays, and
 * the mode decides whether a form is fixed or searched for. A multiplicative result is tested over
 * the rolling origins and refitted as additive if its indices leave their range; only then do the
 * forecasts run, followed by the statistics that use their residuals. Fit failures travel as a
 * status in the context and are turned into the return value at the end.
 */
#include "engine/models/smoothing/smoothing_search.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/models/smoothing/smoothing_candidates.h"
#include "engine/models/smoothing/smoothing_events.h"
#include "engine/models/smoothing/smoothing_fit.h"
#include "engine/models/smoothing/smoothing_weights.h"
#include "engine/records/array_copy.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/holdout_rules.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// The working arrays of one search, C values each.
struct SearchBlock {
  // Owns the memory of all four arrays; the pointers below refer into it, so it must not be
  // resized once they are set.
  std::vector<double> storage;
  double* work = nullptr;
  double* residuals = nullptr;
  double* variance = nullptr;
  double* history = nullptr; // copy of the caller's history
};

// Lays the arrays end to end in one allocation: with capacity 112 they start at 0, 112, 224 and
// 336 of 448 values. On false the pointers are still null.
bool AllocateBlock(SearchBlock& block, int capacity) {
  try {
    block.storage.assign(static_cast<std::size_t>(capacity) * 4, 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  block.work = block.storage.data();
  block.residuals = block.work + capacity;
  block.variance = block.residuals + capacity;
  block.history = block.variance + capacity;
  return true;
}

void SetForm(exsm& model, int trend, int seasonal, int xseasonal) {
  model.trend = trend;
  model.seasonal = seasonal;
  model.xseasonal = xseasonal;
}

struct SearchWork {
  RunContext& context;
  exsm& model;
  const FamilyFit& fit;
  smstate& state;
  SearchBlock& block;
  bool events;
};

// The working copy of the search: the block's history and work arrays over the fit's nLen
// values.
SmoothingFitInputs WorkingCopy(const SearchWork& w) {
  SmoothingFitInputs inputs;
  inputs.history = w.block.history;
  inputs.work = w.block.work;
  inputs.len = w.fit.nLen;
  inputs.ppc = w.state.ppc;
  inputs.transform = *w.fit.transform;
  inputs.state = &w.state;
  return inputs;
}

// The calls in this file ignore the return value; a failed fit shows up through the status that
// FailedFit reads.
int FitForm(SearchWork& w, bool estimate, bool constLevel) {
  return FitSmoothingForm(w.context, WorkingCopy(w), w.model, estimate, constLevel);
}

// Fits the model for a fixed mode, or searches the candidates in modes 0 and 6. Returns 1
// when mode 7 had too few values for its seasonal form (status VNT_TOO_FEW_FOR_MODEL).
int FitForMode(SearchWork& w, bool tryConstLevel, bool positive, uint8_t& constLevel) {
  const FamilyFit& fit = w.fit;
  const double power = fit.transform->dPower;
  const int extendedWithEvents = w.events ? kSeasonAdditive : kSeasonNone;
  // Seasonal indices need at least one full cycle: with 12 periods per cycle, 11 values are too
  // few and 12 are enough.
  const bool tooShortForSeasons = w.state.ppc < 2 || fit.nLen < w.state.ppc;
  switch (fit.mode) {
    case kSmoothingModeSearch:
    case kSmoothingModeTrialSearch: {
      SmoothingCandidateInputs inputs;
      inputs.power = power;
      inputs.n = fit.nLen;
      inputs.ppc = w.state.ppc;
      inputs.positive = positive;
      inputs.trendUndeterminable = TrendUndeterminable(fit.history, fit.nLen);
      inputs.seasonalityUndeterminable = SeasonalityUndeterminable(fit.history, fit.nLen, w.state.ppc);
      inputs.events = w.events;
      inputs.tryConstLevel = tryConstLevel;
      std::vector<SmoothingCandidate> candidates;
      BuildSmoothingCandidates(w.context, inputs, candidates);
      TakeStatus(w.context);
      SearchSmoothingGrid(w.context, WorkingCopy(w), candidates, w.model, constLevel);
      return 0;
    }
    case kSmoothingModeSimple:
    case kSmoothingModeLinear: {
      const int trend = fit.mode == kSmoothingModeSimple ? kTrendNone : kTrendLinear;
      const int extended = w.events ? ChooseSeasonalForm(power, fit.history, 0, fit.nLen) : 0;
      SetForm(w.model, trend, kSeasonNone, extended);
      FitForm(w, true, false);
      return 0;
    }
    case kSmoothingModeSeasonal: {
      // One choice serves both the seasonal and the event indices, so the two forms cannot
      // disagree. A short history loses only its seasonal part; the event indices keep the form.
      const int form = ChooseSeasonalForm(power, fit.history, 0, fit.nLen);
      SetForm(w.model, kTrendLinear, tooShortForSeasons ? kSeasonNone : form, w.events ? form : kSeasonNone);
      FitForm(w, true, false);
      // The form is tested first because the range 0.2 .. 5 says nothing about additive indices.
      // The fallback makes both index kinds additive and estimates again.
      if (w.model.seasonal == kSeasonMultiplicative && SeasonalIndexOutOfRange(w.state) != 0) {
        SetForm(w.model, kTrendLinear, kSeasonAdditive, extendedWithEvents);
        FitForm(w, true, false);
      }
      return 0;
    }
    case kSmoothingModeConstantLevel:
      constLevel = 1;
      SetForm(w.model, kTrendNone, tooShortForSeasons ? kSeasonNone : kSeasonAdditive, extendedWithEvents);
      FitForm(w, true, true);
      return 0;
    case kSmoothingModeGiven:
      // The form is given, so it is not replaced by a simpler one when a cycle is incomplete; the
      // caller gets the status and no forecasts are made.
      if (fit.nLen < w.state.ppc && w.model.seasonal != kSeasonNone) {
        SetStatus(w.context, VNT_TOO_FEW_FOR_MODEL);
        return 1;
      }
      FitForm(w, false, false);
      return 0;
    default:
      return 0; // the model record is used as it is
  }
}

SmoothingForecastInputs ForecastInputs(const FamilyFit& fit, const SearchBlock& block, int ppc) {
  SmoothingForecastInputs in;
  in.history = block.history;
  in.work = block.work;
  in.residuals = block.residuals;
  in.variance = block.variance;
  in.n = fit.nLen;
  in.forecastEnd = fit.end;
  in.holdout = fit.rollingCount;
  in.transform = *fit.transform;
  in.rolling = fit.rolling;
  in.ppc = ppc;
  in.mode = fit.mode;
  in.noStatistics = fit.evaluateOnly;
  return in;
}

// Only these two statuses count as failure; VNT_EXSM_CLAMPED, for one, still leaves a model that
// can be used.
bool FailedFit(const RunContext& context) {
  const int status = GetStatus(context);
  return status == VNT_EXSM_NOT_POSITIVE || status == VNT_EXSM_FORMS_DISAGREE;
}

} // namespace

int SearchExpSmoothing(RunContext& context, exsm& model, const FamilyFit& fit, bool tryConstLevel,
                       uint8_t* constLevelUsed) {
  // A trial search works on a private state, so the record in the context keeps what an earlier
  // fit put there.
  const bool useCallerState = context.pSmState != nullptr && fit.mode != kSmoothingModeTrialSearch;
  const bool events = fit.events != nullptr;
  // Covers both the forecasts and the hold-out, whichever reaches further: nLen = 100, end = 112
  // and 3 rolling origins give 112, while 20 origins give 120.
  const int capacity = std::max(fit.end, fit.nLen + fit.rollingCount);
  smstate privateState;
  smstate& state = useCallerState ? *context.pSmState : privateState;
  std::vector<double> codes;
  try {
    BuildEventCodeIndex(state, SeasonalStateCycle(fit.periodsPerCycle, capacity), fit.events, capacity, codes,
                        useCallerState, fit.eventCount);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
  SearchBlock block;
  if (!AllocateBlock(block, capacity)) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
  std::copy(fit.history, fit.history + fit.nLen + fit.rollingCount, block.history);

  const bool positive = positive_series(fit.history, 0, fit.nLen) != 0;
  uint8_t constLevel = 0;
  SearchWork work{context, model, fit, state, block, events};
  int result = FitForMode(work, tryConstLevel, positive, constLevel);

  if (result == 0) {
    const SmoothingForecastInputs in = ForecastInputs(fit, block, state.ppc);
    // An index can stay in range during the fit and still leave it at a later origin, so this
    // check comes before the forecasts are written. The refit keeps the trend form and the
    // constant-level choice.
    if (model.seasonal == kSeasonMultiplicative &&
        CheckMultiplicativeSeasonal(context, in, model, state, fit) == 1) {
      SetForm(model, model.trend, kSeasonAdditive, events ? kSeasonAdditive : kSeasonNone);
      TakeStatus(context);
      FitForm(work, true, constLevel != 0);
    }
    model.bConstLevel = constLevel;
    if (constLevelUsed != nullptr) *constLevelUsed = constLevel;
    if (ForecastExpSmoothing(context, in, model, state, fit) != 0) return 1;
    if (!fit.evaluateOnly && fit.stats != nullptr) {
      // The work array still holds transformed values from the forecast passes, so the
      // untransformed history is put back for the statistics. The residuals also come from those
      // passes, which therefore have to run first.
      std::copy(fit.history, fit.history + fit.nLen, block.work);
      const double power = fit.transform->dPower;
      ComputeFitStatistics(context, block.work, block.residuals, nullptr, fit.stats,
                           CountSmoothingParameters(model, state, constLevel != 0), 0, fit.nLen, &power, 48,
                           5);
    }
    // A fit that ended in a failure status did not produce a usable model: the driver must
    // see the failure and fall back.
    if (FailedFit(context)) result = 1;
  }
  // codes is local to this call, so a state that belongs to the caller gets the values copied into
  // pfEventCodes; a private state ends here as well.
  if (useCallerState && events) std::copy(codes.begin(), codes.end(), state.pfEventCodes);
  return result;
}

} // namespace vantrel
