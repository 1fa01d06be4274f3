#include "engine/models/smoothing/smoothing_candidates.h"

#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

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

int ChooseSeasonalForm(double power, const double* history, int start, int len) {
  if (power != 1.0 || positive_series(history, start, len) == 0) return kSeasonAdditive;
  return kSeasonMultiplicative;
}

} // namespace vantrel
