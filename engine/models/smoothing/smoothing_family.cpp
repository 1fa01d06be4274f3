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

bool UsesSeasonalSimplification(const RunContext& context, const FamilyFit& fit, int holdout) {
  if (context.bFullCall != 1 || context.pSettings == nullptr || fit.events != nullptr) return false;
  if (fit.mode != kSmoothingModeSearch && fit.mode != kSmoothingModeGiven) return false;
  if (context.pSettings->eSeasSimp == kSeasSimpNever) return false;
  return CanUseSeasSimp(fit.nLen, fit.periodsPerYear, fit.periodsPerCycle, holdout) == 1;
}

bool TryConstLevel(const RunContext& context, int mode) {
  return SmoothingSettingOn(context, &settingsex::bExpTryConstLevel) || mode == kSmoothingModeConstantLevel;
}

// One out-of-sample trial: the model fitted on all but the last `holdout` values and scored
// on them, with the given bucket series as events (none for the baseline). Returns the mean
// absolute error over every rolling forecast.
double RunTrial(RunContext& context, exsm& model, const FamilyFit& fit, int mode, int holdout,
                const std::vector<double>* series, std::vector<rollstat>& entries) {
  FamilyFit trial = fit;
  trial.mode = mode;
  trial.nLen = fit.nLen - holdout;
  trial.end = fit.nLen;
  trial.rollingCount = holdout;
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
  KeepBucketSeries(state, series);
  state.bSSEvents = 1;
}

} // namespace

int FitExpSmoothing(RunContext& context, exsm& model, const FamilyFit& fit) {
  const settingsex& settings = SmoothingSettings(context);
  const int ppc = fit.periodsPerCycle;
  const int holdout = settings.eSeasSimp == kSeasSimpGivenSize ? 0 : GetExpertHoldout(context, fit.nLen, ppc);
  if (!UsesSeasonalSimplification(context, fit, std::max(fit.rollingCount, holdout))) {
    return SearchExpSmoothing(context, model, fit, TryConstLevel(context, fit.mode), nullptr);
  }
  settingsex& writable = *context.pSettings;

  // Every bucket series covers all the periods the final fit reads: the horizon and, when it
  // is longer, the rolling hold-out.
  const int count = std::max(fit.end, fit.nLen + fit.rollingCount);
  const int firstPeriod = context.pSeries != nullptr ? context.pSeries->nP1 : 1;
  std::vector<SeasonalBucketCandidate> candidates;
  if (settings.eSeasSimp == kSeasSimpGivenSize) {
    const int size = std::clamp(settings.nSeasSimpBucketSize, 1, ppc);
    candidates.push_back({size, SeasSimpBucketSeries(ppc, size, firstPeriod, count)});
  } else {
    candidates = SeasSimpCandidates(ppc, firstPeriod, count);
  }

  const exsm given = model;
  const int trialMode = fit.mode == kSmoothingModeGiven ? kSmoothingModeGiven : kSmoothingModeTrialSearch;
  std::vector<rollstat> entries(static_cast<std::size_t>(std::max(holdout, 1)));
  double best = std::numeric_limits<double>::max();
  if (settings.eSeasSimp == kSeasSimpCompare) {
    best = RunTrial(context, model, fit, trialMode, holdout, nullptr, entries);
    writable.nSeasSimpBucketSize = 1;
    writable.nSeasSimpPpc = ppc;
  }
  for (const SeasonalBucketCandidate& candidate : candidates) {
    if (holdout > 0) {
      const double criterion = RunTrial(context, model, fit, trialMode, holdout, &candidate.series, entries);
      if (!(criterion < best)) continue;
      best = criterion;
    }
    writable.nSeasSimpBucketSize = candidate.size;
    writable.nSeasSimpPpc = ppc / candidate.size;
    if (context.pSmState != nullptr) StoreBucketSeries(*context.pSmState, candidate.series);
  }
  if (fit.mode == kSmoothingModeGiven) model = given;

  FamilyFit final = fit;
  const smstate* state = context.pSmState;
  if (state != nullptr && state->bSSEvents != 0) {
    // A series kept by an earlier call may be shorter than this fit.
    final.events = state->fEvents;
    final.eventCount = std::min(count, std::max(state->nEvents, 0));
  } else {
    final.events = nullptr;
    final.eventCount = 0;
  }
  return SearchExpSmoothing(context, model, final, TryConstLevel(context, fit.mode), nullptr);
}

} // namespace vantrel
