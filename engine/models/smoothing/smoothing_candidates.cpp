/*
 * Lists the smoothing forms worth trying for a series and fits them one after another to find the
 * best. The list comes from the letters in the settings, cut down by what the length and sign of
 * the data allow. The search scores a fit by a criterion that weighs its error against its
 * parameter count, then refits the winner. The fits share one work array and one state record, so
 * the state left by the loop can belong to a candidate other than the winner.
 */
#include "engine/models/smoothing/smoothing_candidates.h"

#include <algorithm>
#include <limits>

#include "engine/models/smoothing/smoothing_filter.h"
#include "engine/models/smoothing/smoothing_fit.h"
#include "engine/models/smoothing/smoothing_settings.h"
#include "engine/models/smoothing/smoothing_weights.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// A letter forces its form even when the trend is undeterminable; the damped and exponential forms
// are reached only that way.
std::vector<int> TrendCandidates(char letter, bool undeterminable) {
  switch (letter) {
    case 'D':
      return {kTrendDamped};
    case 'E':
      return {kTrendExponential};
    case 'L':
      return {kTrendLinear};
    case 'N':
      return {kTrendNone};
    default:
      return undeterminable ? std::vector<int>{kTrendNone} : std::vector<int>{kTrendNone, kTrendLinear};
  }
}

std::vector<int> SeasonalCandidates(char letter, const SmoothingCandidateInputs& in) {
  // With ppc = 12 a series of 16 values gets no seasonal form at all; from 17 to 23 only a letter
  // can bring one in, and from 24 the automatic choice opens.
  if (in.ppc <= 1 || in.n < in.ppc + 5) return {kSeasonNone};
  switch (letter) {
    case 'A':
      return {kSeasonAdditive};
    case 'M':
      return {in.positive ? kSeasonMultiplicative : kSeasonAdditive};
    case 'N':
      return {kSeasonNone};
    default:
      break;
  }
  if (in.n < 2 * in.ppc || in.seasonalityUndeterminable) return {kSeasonNone};
  // Multiplicative seasonality is tried automatically only on untransformed, all-positive data,
  // whereas the letter M does not look at the power.
  if (in.power == 1.0 && in.positive) return {kSeasonNone, kSeasonAdditive, kSeasonMultiplicative};
  return {kSeasonNone, kSeasonAdditive};
}

void Append(std::vector<SmoothingCandidate>& candidates, int trend, int seasonal, int xseasonal,
            uint8_t mark) {
  SmoothingCandidate candidate;
  candidate.model = exsm{};
  candidate.model.a = candidate.model.b = candidate.model.c = candidate.model.cx = candidate.model.d = 0.0;
  candidate.model.trend = trend;
  candidate.model.seasonal = seasonal;
  candidate.model.xseasonal = xseasonal;
  candidate.model.iVariance = 0;
  candidate.model.bConstLevel = 0;
  candidate.constLevel = mark;
  candidates.push_back(candidate);
}

} // namespace

int BuildSmoothingCandidates(const RunContext& context, const SmoothingCandidateInputs& inputs,
                             std::vector<SmoothingCandidate>& candidates) {
  candidates.clear();
  const char* letters = context.settings.szExsm;
  const std::vector<int> trends = TrendCandidates(letters[0], inputs.trendUndeterminable);
  const std::vector<int> seasons = SeasonalCandidates(letters[0] == '\0' ? '\0' : letters[1], inputs);
  // Without seasonality the extended form comes from the settings in a full call: 3 tries
  // the additive form first and then the multiplicative one.
  const int defaultExtended = context.bFullCall == 1 && context.pSettings != nullptr
                                  ? context.pSettings->eDefaultXSeas
                                  : kSeasonMultiplicative;

  for (const int seasonal : seasons) {
    for (const int trend : trends) {
      int extended = kSeasonNone;
      if (inputs.events) {
        // The event form follows the seasonal form, so a seasonal candidate does not mix additive
        // and multiplicative.
        if (seasonal != kSeasonNone) {
          extended = seasonal;
        } else if (defaultExtended == 3) {
          Append(candidates, trend, seasonal, kSeasonAdditive, 0);
          extended = kSeasonMultiplicative;
        } else {
          extended = defaultExtended;
        }
      }
      Append(candidates, trend, seasonal, extended, 0);
      if (inputs.tryConstLevel && trend == kTrendNone && seasonal == kSeasonAdditive) {
        Append(candidates, trend, seasonal, extended, 1);
      }
    }
  }
  return static_cast<int>(candidates.size());
}

namespace {

// Multiplicative forms become additive.
void MakeAdditive(exsm& model) {
  if (model.seasonal == kSeasonMultiplicative) model.seasonal = kSeasonAdditive;
  if (model.xseasonal == kSeasonMultiplicative) model.xseasonal = kSeasonAdditive;
}

} // namespace

int SearchSmoothingGrid(RunContext& context, const SmoothingFitInputs& inputs,
                        const std::vector<SmoothingCandidate>& candidates, exsm& best, uint8_t& constLevel) {
  TransformIntoWork(context, inputs);
  // The sign is checked on the work array, so this has to follow the transform.
  const bool positive = positive_series(inputs.work, 0, inputs.len) != 0;
  const int n = inputs.len - inputs.start;
  smstate& state = *inputs.state;

  double bestCriterion = std::numeric_limits<double>::max();
  double bestSse = 0.0;
  for (const SmoothingCandidate& candidate : candidates) {
    if (candidate.model.seasonal != kSeasonNone && inputs.ppc <= 1) continue;
    exsm model = candidate.model;
    if (!positive) MakeAdditive(model);
    // The record points at model, so the start weights and a later change of form reach the fit
    // without rebuilding it.
    const SmoothingFitData data{inputs.work, inputs.start, inputs.len, &model, &state, inputs.keepSeasonals};
    model.bConstLevel = candidate.constLevel;
    SetSmoothingStartWeights(model, candidate.constLevel != 0);
    FitSmoothingWeights(context, data);
    if (model.seasonal == kSeasonMultiplicative && SeasonalIndexOutOfRange(state) != 0) {
      // The weights are reset before the additive refit so that it does not begin from those of
      // the rejected form.
      MakeAdditive(model);
      SetSmoothingStartWeights(model, candidate.constLevel != 0);
      FitSmoothingWeights(context, data);
    }
    const double sse = SmoothingSSE(context, model, state, nullptr, nullptr, inputs.work, inputs.start,
                                    inputs.len, inputs.start, inputs.keepSeasonals);
    const int parameters = CountSmoothingParameters(model, state, candidate.constLevel != 0);
    const double criterion = SmoothingCriterion(sse, parameters, n, 1.0);
    // A criterion that is infinite or not a number fails this test; if no candidate passes, best
    // and constLevel keep the caller's values and the refit is skipped.
    if (criterion < bestCriterion) {
      best = model;
      bestCriterion = criterion;
      bestSse = sse;
      constLevel = candidate.constLevel;
    }
  }

  if (bestCriterion < std::numeric_limits<double>::max()) {
    const exsm beforeRefit = best;
    best.bConstLevel = constLevel;
    const SmoothingFitData data{inputs.work, inputs.start, inputs.len, &best, &state, true};
    FitSmoothingWeights(context, data);
    const double sse = SmoothingSSE(context, best, state, nullptr, nullptr, inputs.work, inputs.start,
                                    inputs.len, inputs.start, true);
    // With a search SSE of 50, a refit is kept up to 100; beyond that the weights found in the
    // search return.
    if (sse > 2.0 * bestSse) best = beforeRefit;
  }
  return GetStatus(context) == VNT_OK ? 0 : 1;
}

int ChooseSeasonalForm(double power, const double* history, int start, int len) {
  // The same two conditions guard the multiplicative form in the automatic list.
  if (power != 1.0 || positive_series(history, start, len) == 0) return kSeasonAdditive;
  return kSeasonMultiplicative;
}

} // namespace vantrel
