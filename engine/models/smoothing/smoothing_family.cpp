// The family entry FitExpSmoothing with the seasonal-simplification search.
#include <algorithm>
#include <limits>
#include <vector>

#include "engine/models/smoothing/seasonal_buckets.h"
#include "engine/models/smoothing/smoothing_events.h"
#include "engine/models/smoothing/smoothing_search.h"
#include "engine/models/smoothing/smoothing_settings.h"
#include "engine/records/array_copy.h"
#include "engine/stats/holdout_rules.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// Seasonal-simplification modes of settingsex::eSeasSimp.
constexpr int kSeasSimpCompare = 0;
constexpr int kSeasSimpGivenSize = 5;
constexpr int kSeasSimpNever = 9;

bool UsesSeasonalSimplification(const RunContext& context, const SmoothingCall& call, int holdout) {
  if (context.bFullCall != 1 || context.pSettings == nullptr || call.events != nullptr) return false;
  if (call.mode != kSmoothingModeSearch && call.mode != kSmoothingModeGiven) return false;
  if (context.pSettings->eSeasSimp == kSeasSimpNever) return false;
  return CanUseSeasSimp(call.len, call.nPpy, call.ppc, holdout) == 1;
}

bool TryConstLevel(const RunContext& context, int mode) {
  return SmoothingSettingOn(context, &settingsex::bExpTryConstLevel) || mode == kSmoothingModeConstantLevel;
}

// One out-of-sample trial: the model fitted on all but the last `holdout` values and scored
// on them, with the given bucket series as events (none for the baseline). Returns the mean
// absolute error over every rolling forecast.
double RunTrial(RunContext& context, exsm& model, const SmoothingCall& call, int mode, int holdout,
                const std::vector<double>* series, std::vector<rollstat>& entries) {
  SmoothingCall trial = call;
  trial.mode = mode;
  trial.len = call.len - holdout;
  trial.end = call.len;
  trial.holdout = holdout;
  trial.rolling = entries.data();
  trial.events = series != nullptr ? series->data() : nullptr;
  trial.eventCount = series != nullptr ? static_cast<int>(series->size()) : 0;
  InitRollingEval(entries.data(), holdout);
  SearchExpSmoothing(context, model, trial, TryConstLevel(context, mode), nullptr);
  int count = 0;
  double criterion = 0.0;
  return OosMeanAbsError(entries.data(), holdout, &count, &criterion);
}

// Keeps the chosen bucket series in the run's smoothing state, where the final fit and later
// calls find it.
void StoreBucketSeries(smstate& state, const std::vector<double>& series) {
  ReserveStateArrays(state, state.ppc, static_cast<int>(series.size()));
  std::copy(series.begin(), series.end(), state.fEvents);
  state.nEvents = static_cast<int>(series.size());
  state.bSSEvents = 1;
}

} // namespace

int FitExpSmoothing(RunContext& context, exsm& model, const SmoothingCall& call) {
  const settingsex& settings = SmoothingSettings(context);
  const int holdout =
      settings.eSeasSimp == kSeasSimpGivenSize ? 0 : GetExpertHoldout(context, call.len, call.ppc);
  if (!UsesSeasonalSimplification(context, call, std::max(call.holdout, holdout))) {
    return SearchExpSmoothing(context, model, call, TryConstLevel(context, call.mode), nullptr);
  }
  settingsex& writable = *context.pSettings;

  // Every bucket series covers all the periods the final fit reads: the horizon and, when it
  // is longer, the rolling hold-out.
  const int count = std::max(call.end, call.len + call.holdout);
  const int firstPeriod = context.pSeries != nullptr ? context.pSeries->nP1 : 1;
  std::vector<SeasonalBucketCandidate> candidates;
  if (settings.eSeasSimp == kSeasSimpGivenSize) {
    const int size = std::clamp(settings.nSeasSimpBucketSize, 1, call.ppc);
    candidates.push_back({size, SeasSimpBucketSeries(call.ppc, size, firstPeriod, count)});
  } else {
    candidates = SeasSimpCandidates(call.ppc, firstPeriod, count);
  }

  const exsm given = model;
  const int trialMode = call.mode == kSmoothingModeGiven ? kSmoothingModeGiven : kSmoothingModeTrialSearch;
  std::vector<rollstat> entries(static_cast<std::size_t>(std::max(holdout, 1)));
  double best = std::numeric_limits<double>::max();
  if (settings.eSeasSimp == kSeasSimpCompare) {
    best = RunTrial(context, model, call, trialMode, holdout, nullptr, entries);
    writable.nSeasSimpBucketSize = 1;
    writable.nSeasSimpPpc = call.ppc;
  }
  for (const SeasonalBucketCandidate& candidate : candidates) {
    if (holdout > 0) {
      const double criterion = RunTrial(context, model, call, trialMode, holdout, &candidate.series, entries);
      if (!(criterion < best)) continue;
      best = criterion;
    }
    writable.nSeasSimpBucketSize = candidate.size;
    writable.nSeasSimpPpc = call.ppc / candidate.size;
    if (context.pSmState != nullptr) StoreBucketSeries(*context.pSmState, candidate.series);
  }
  if (call.mode == kSmoothingModeGiven) model = given;

  SmoothingCall final = call;
  const smstate* state = context.pSmState;
  if (state != nullptr && state->bSSEvents != 0) {
    final.events = state->fEvents;
    final.eventCount = count;
  } else {
    final.events = nullptr;
    final.eventCount = 0;
  }
  return SearchExpSmoothing(context, model, final, TryConstLevel(context, call.mode), nullptr);
}

} // namespace vantrel
