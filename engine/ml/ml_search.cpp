/*
 * Chooses the tree depth and round count for a series by training one booster per depth on the
 * history less its last periods, then scoring how well each forecasts those periods.
 * SearchMachineLearning shortens the series in place, builds the matrices once into SearchData,
 * and runs the candidates from shallow to deep until one fails to beat the depth before it.
 * Candidates share run.set, run.space and the series' fitted points, and each run writes over
 * them, so whatever must outlive a candidate is copied out at once. The series length and horizon
 * are put back before the search returns, and the chosen booster moves into the set for later
 * training.
 */
#include "engine/ml/ml_search.h"

#include <xgboost/c_api.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ml/tree_model_reader.h"
#include "engine/models/expert/expert_analysis.h"
#include "engine/stats/holdout_rules.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// Depths index `slots` and `done` directly, so both arrays hold one entry more than this.
constexpr int kMaxSearchDepth = 5;

// A booster matrix with its labels.
struct Labelled {
  void* matrix = nullptr;
  const float* labels = nullptr;
  int count = 0;
};

struct Candidate {
  float score = 0;
  double crit = DBL_MAX;
  int count = 0;
  // Rounds and sigma are copied from the shared set because the next depth overwrites them and the
  // search may still fall back to this candidate.
  int rounds = 0;
  double sigma = 0;
};

// Everything one search builds once and shares across the candidates.
struct SearchData {
  std::vector<float> history, forecast, labels, testLabels;
  void* train = nullptr;
  void* test = nullptr;
  float labelVariance = 0;
  // Each depth's trained booster, whole (with every round trained, not only those it keeps):
  // none is cut to its rounds here, which spares a model copy per candidate.
  std::array<OwnedBooster, kMaxSearchDepth + 1> slots;
  float rho = 0; // Tweedie variance power; 0 for squared error
  Labelled Train(int rows) const { return {train, labels.data(), rows}; }
  Labelled Test(int rows) const { return {test, testLabels.data(), rows}; }
  // The two matrix handles are owned here and must be freed once, so the struct is passed by
  // reference.
  ~SearchData() {
    if (train != nullptr) XGDMatrixFree(train);
    if (test != nullptr) XGDMatrixFree(test);
  }
};

// Covers the half-open range [a, b) and gives 0 when it is empty. It reads the fitted points last
// written to the series, so it must run before another candidate is evaluated.
double MeanAbsFitError(const tseries& s, int a, int b) {
  double sum = 0;
  for (int t = a; t < b; ++t) sum += std::fabs(s.pfY[t] - s.pfPoint[t]);
  return b > a ? sum / (b - a) : 0.0;
}

// Sample variance with divisor n - 1: labels 1, 2, 3 give 2 / 2 = 1. Fewer than two labels give 0,
// which StopRounds takes as "no measure of fit".
float LabelVariance(const std::vector<float>& labels, int n) {
  if (n < 2) return 0;
  float mean = 0;
  for (int t = 0; t < n; ++t) mean += labels[static_cast<std::size_t>(t)];
  mean /= static_cast<float>(n);
  float sum = 0;
  for (int t = 0; t < n; ++t) {
    const float d = labels[static_cast<std::size_t>(t)] - mean;
    sum += d * d;
  }
  return sum / static_cast<float>(n - 1);
}

bool Criterion(void* booster, const Labelled& rows, float rho, float& value) {
  return BoosterCriterion(booster, rows.matrix, rows.labels, rows.count, rho, value);
}

// The early-stopping rounds of one candidate with test periods; returns the rounds kept.
int StopRounds(MlRun& run, void* booster, SearchData& data, float C) {
  MACHLEARNSET& set = *run.set;
  // For squared error the cap comes from the training length and not from nRounds: 300 periods
  // allow 300 rounds, 120 allow 200. The other cases keep the candidate's own nRounds.
  int limit = std::max(run.series->nLen, 200);
  if (run.expert->iModelFamily == kFamilyMovingAverage || set.bSquaredError == 0) limit = set.nRounds;
  // B is the blended criterion to beat, V the test criterion to beat, R the round to fall back to,
  // and P the count of bad rounds since R last moved.
  float B = std::numeric_limits<float>::infinity();
  double V = DBL_MAX;
  int R = 0;
  int P = 0;
  const Labelled train = data.Train(run.series->nLen);
  const Labelled test = data.Test(set.nTestPeriods);
  for (int i = 0; i < limit; ++i) {
    if (XGBoosterUpdateOneIter(booster, i, data.train) != 0) break;
    float tr = 0;
    float te = 0;
    // Round 0 is trained but not scored; round 1 sets the starting values. A round whose criterion
    // cannot be computed is skipped without ending the training.
    if (i < 1 || !Criterion(booster, train, data.rho, tr) || !Criterion(booster, test, data.rho, te))
      continue;
    // For squared error `tr` is a root mean square, so Q is the share of label variance explained:
    // variance 4 and tr 0.4 give 1 - 0.16 / 4 = 0.96.
    const float Q = data.labelVariance > 0 ? 1 - tr * tr / data.labelVariance : 0;
    // The test rows weigh more as the holdout nears a full cycle: C = 0.25, tr = 2 and te = 4 give
    // 0.75 * 2 + 0.25 * 4 = 2.5.
    const float D = (1 - C) * tr + C * te;
    if (i == 1) {
      V = te;
      B = D;
      R = i;
      continue;
    }
    if (D <= B) {
      if (te <= V) {
        V = te, B = D, R = i, P = 0;
      } else {
        B = D;
        // The blend improved but the test rows got worse, so R moves only if the loss is within
        // 0.2 percent of V: with V = 10, te = 10.01 is accepted and 10.05 is not.
        if (std::fabs(V - te) / V <= 0.002) R = i, P = 0;
      }
    } else if (te > V) {
      // Both measures got worse. Up to three such rounds are tolerated, fewer under a small limit:
      // with limit 10 the bound is 0.5, so the second one stops the training.
      if (P < 3 && P <= 0.05 * limit && Q < 0.95) {
        ++P;
      } else {
        // R lies before the current round, so this both ends the loop and becomes the result.
        limit = R;
      }
    } else if (te < V) {
      V = te;
      // Only the test rows improved; B keeps its lower value, and R moves only when the blend is
      // within 0.2 percent of it.
      if (std::fabs(B - D) / B <= 0.002) R = i, P = 0;
    }
    // Once the fit explains over 95 percent of the variance, training stops unless the holdout
    // spans at least three quarters of a cycle.
    if (Q > 0.95 && C < 0.75) limit = R;
  }
  // When no rule stopped the loop this is the full limit and not R. The caller clamps it to the
  // rounds really trained, which covers a failed update.
  return limit;
}

int TrainOnlyRounds(MlRun& run, void* booster, SearchData& data) {
  int limit = run.set->nRounds;
  float p = 0;
  const Labelled train = data.Train(run.series->nLen);
  for (int i = 0; i < limit; ++i) {
    if (XGBoosterUpdateOneIter(booster, i, data.train) != 0) break;
    float tr = 0;
    if (i < 1 || !Criterion(booster, train, data.rho, tr)) continue;
    if (i == 1) {
      p = tr;
    } else if (tr < p) {
      // Stops at the first improvement below 2 percent: from 1.00 to 0.99 is 1 percent, so the
      // limit becomes i. A round that does not improve leaves `p` alone and training goes on.
      if ((p - tr) / p < 0.02F) limit = i;
      p = tr;
    }
  }
  return limit;
}

// One candidate: trains with early stopping, keeps the booster in `slot` with every round
// trained, forecasts the holdout with the own tree walk of the rounds kept into the rolling
// array.
void EvaluateTrainTest(MlRun& run, SearchData& data, rollstat* rolling, OwnedBooster& slot) {
  MACHLEARNSET& set = *run.set;
  const int d = set.nTestPeriods;
  // Matrices named at creation let the library cache their predictions, so scoring after each
  // round need not walk all earlier trees again.
  DMatrixHandle matrices[] = {data.train, data.test};
  BoosterHandle raw = nullptr;
  if (XGBoosterCreate(matrices, d >= 1 && data.test != nullptr ? 2 : 1, &raw) != 0) return;
  OwnedBooster booster(raw);
  // This also sets bSquaredError, which StopRounds and the level correction read, so it must come
  // before training.
  if (!run.space->SetBoosterParams(booster.get(), &set, *run.expert)) return;
  // Holdout length as a share of one cycle, at most 1: 3 periods of 12 give 0.25.
  const float C = std::min(1.0F, static_cast<float>(d) / static_cast<float>(std::max(run.series->nPpc, 1)));
  if (set.bOptimized != 0 || set.bOptimize == 0) {
    for (int i = 0; i < set.nRounds; ++i) {
      if (XGBoosterUpdateOneIter(booster.get(), i, data.train) != 0) break;
    }
    set.nRoundsUsed = set.nRounds;
  } else if (d > 0 && data.test != nullptr) {
    set.nRoundsUsed = StopRounds(run, booster.get(), data, C);
  } else {
    set.nRoundsUsed = TrainOnlyRounds(run, booster.get(), data);
  }
  int trained = 0;
  if (XGBoosterBoostedRounds(booster.get(), &trained) != 0 || trained < 1) return;
  // The check above guarantees trained >= 1, without which the clamp bounds would be reversed. A
  // limit of 200 with training broken off after 57 rounds becomes 57.
  set.nRoundsUsed = std::clamp(set.nRoundsUsed, 1, trained);
  slot = std::move(booster);
  run.space->vecTrees.clear();
  // Only the kept rounds are read into the space. The forecast walks these trees, so the cut takes
  // effect here while the booster in the slot stays whole.
  const int trees = ReadBoosterTrees(slot.get(), *run.space, set.nRoundsUsed);
  if (trees < 0) return;
  set.nRoundsUsed = std::min(set.nRoundsUsed, trees);
  // The copy changes only the rolling array; its pointers still lead to the same set, series and
  // space, so results reach the caller's run.
  MlRun candidate = run;
  candidate.rolling = rolling;
  ForecastWithModel(candidate, nullptr, data.train, data.labels, data.history, data.forecast);
}

} // namespace

bool BoosterCriterion(void* booster, void* matrix, const float* labels, int rows, float rho, float& value) {
  bst_ulong length = 0;
  const float* margins = nullptr;
  // The raw margins, transformed here: the booster's predictions without the library's
  // extra parallel pass over them.
  constexpr int kOutputMargin = 1;
  if (matrix == nullptr || XGBoosterPredict(booster, matrix, kOutputMargin, 0, 0, &length, &margins) != 0 ||
      length < static_cast<bst_ulong>(rows)) {
    return false;
  }
  double sum = 0;
  for (int i = 0; i < rows; ++i) {
    const float y = labels[i];
    const float p = PredictionFromMargin(margins[i], rho);
    if (rho > 0) {
      // Powers of p are taken through the logarithm, and rho must lie strictly between 1 and 2 to
      // keep both divisors nonzero. For y = 2, p = 1, rho = 1.5: a = -4, b = 2, so the row adds 6.
      const float a = y * std::exp((1 - rho) * std::log(p)) / (1 - rho);
      const float b = std::exp((2 - rho) * std::log(p)) / (2 - rho);
      sum += -a + b;
    } else {
      const float d = y - p;
      sum += d * d;
    }
  }
  const double weight = rows;
  double criterion = weight == 0 ? sum : sum / weight;
  if (rho <= 0) criterion = std::sqrt(criterion);
  // Going through text with 17 decimals gives the same float as parsing a printed value. The
  // largest double needs 309 digits before the point, so 400 characters are enough.
  std::array<char, 400> text{};
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), criterion, std::chars_format::fixed, 17);
  value = written.ec == std::errc{} ? static_cast<float>(ParseNumberC(text.data(), written.ptr))
                                    : static_cast<float>(criterion);
  return true;
}

float PredictionFromMargin(float margin, float rho) { return rho > 0 ? std::exp(margin) : margin; }

float ReadEvalNumber(const std::string& line, char marker, char stop) {
  const std::size_t at = line.find(marker);
  if (at == std::string::npos) return 0;
  std::size_t end = line.find_first_of(std::string(1, stop) + "\n", at + 1);
  if (end == std::string::npos) end = line.size();
  // from_chars does not skip leading blanks, so they are passed over here.
  const char* first = line.data() + at + 1;
  while (first < line.data() + end && (*first == ' ' || *first == '\t')) ++first;
  return static_cast<float>(ParseNumberC(first, line.data() + end));
}

double ParseNumberC(const char* first, const char* last) {
  double value = 0;
  // On failure from_chars leaves `value` untouched, hence the 0.
  std::from_chars(first, last, value); // always '.' as the decimal point, whatever the locale
  return value;
}

int AnalyzeForMachineLearning(MlRun& run, const double* y, int n, int total, int ppc) {
  RunContext& context = *run.context;
  _expert* const saved = context.pExpert;
  // ExpertAnalyze works on the context's record, so the run's record is swapped in for the call
  // and the former one put back.
  context.pExpert = run.expert;
  const int family = ExpertAnalyze(context, y, n, total, ppc);
  context.pExpert = saved;
  return family;
}

namespace {

int ChooseHoldout(MlRun& run, _expert& expert, float& u) {
  const tseries& s = *run.series;
  int h = expert.nMaximumHorizon;
  const int ppc = std::max(s.nPpc, 1);
  u = static_cast<float>(ppc - h) / static_cast<float>(ppc);
  const long long ppy = s.nPpy; // products of a caller's periods per year are taken wide
  // With a year longer than the cycle and over two years of history, the holdout widens. For 364
  // periods per year, 800 periods give 91, 1200 give 182 and 1456 give 364, each capped at the
  // horizon.
  if (s.nPpy > s.nPpc && s.nPpy > h && s.nLen > 2 * ppy && s.nLen - 2 * ppy > h && s.nHorizon > h) {
    if (s.nLen >= 4 * ppy) {
      h = std::min(s.nPpy, s.nHorizon);
    } else {
      h = std::min(s.nLen < 3 * ppy ? s.nPpy / 4 : s.nPpy / 2, s.nHorizon);
    }
    expert.nMaximumHorizon = h;
    u = static_cast<float>(s.nPpy - h) / static_cast<float>(s.nPpy);
  }
  return h;
}

bool ConstantModelWanted(const MlRun& run) {
  const tseries& s = *run.series;
  if (run.expert->iModelFamily == kFamilyMovingAverage || s.nLen < std::min(s.nPpc, s.nPpy)) return true;
  if (s.nPpy < 12 || s.nLen < s.nPpy) return false;
  // A last training year of identical values needs no deeper search. The series is already
  // shortened here, so the holdout is not looked at.
  for (int t = s.nLen - s.nPpy + 1; t < s.nLen; ++t) {
    if (s.pfY[t] != s.pfY[s.nLen - s.nPpy]) return false;
  }
  return true;
}

Candidate RunCandidate(MlRun& run, SearchData& data, int depth, int rounds, int h) {
  // At least one element is allocated, so the array is not empty when h is 0.
  std::vector<rollstat> rolling(static_cast<std::size_t>(std::max(h, 1)));
  InitRollingEval(rolling.data(), h);
  run.set->nMaxDepth = depth;
  run.set->nRounds = rounds;
  EvaluateTrainTest(run, data, rolling.data(), data.slots[static_cast<std::size_t>(depth)]);
  Candidate c;
  OosMeanAbsError(rolling.data(), h, &c.count, &c.crit);
  c.rounds = run.set->nRoundsUsed;
  c.sigma = run.set->dSigma;
  return c;
}

} // namespace

int SearchMachineLearning(MlRun& run) {
  tseries& s = *run.series;
  MACHLEARNSET& set = *run.set;
  _expert& expert = *run.expert;
  // Settings outside 1 to kMaxSearchDepth fall back, which keeps each depth a valid index.
  auto range = [](int value, int fallback) {
    return value >= 1 && value <= kMaxSearchDepth ? value : fallback;
  };
  const bool tweedie = expert.bCroston != 0 || expert.bDiscrete != 0;
  const int lowest = tweedie ? range(set.nMinDepthTweedie, 1) : range(set.nMinDepthSquared, 1);
  const int highest = tweedie ? range(set.nMaxDepthTweedie, 3) : range(set.nMaxDepthSquared, 4);
  set.bOptimized = 0;
  if (expert.nMaximumHorizon <= 0) {
    expert.iModelFamily = AnalyzeForMachineLearning(run, s.pfY, s.nLen, s.nLen + s.nHorizon, s.nPpc);
    expert.nMaximumHorizon = GetExpertHoldout(*run.context, s.nLen, s.nPpc);
  }
  if (!expert.CanUseML(expert.nMaximumHorizon)) {
    set.nDepthUsed = 1;
    // The largest double marks machine learning as unusable, since a lower criterion is better.
    expert.dMLCrit = DBL_MAX;
    expert.nMLOOSTests = 0;
    set.nRoundsUsed = 10;
    set.bOptimized = 1;
    return 1;
  }
  float u = 0;
  const int h = ChooseHoldout(run, expert, u);
  // Weight of the holdout error in the score. With 12 periods per cycle, h = 11 gives 1 - 1/12,
  // about 0.92, while h = 3 and a full cycle both give 0.75.
  const float G = h < s.nPpc ? std::max(0.75F, 1 - u) : 0.75F;
  const int savedTest = set.nTestPeriods;
  const int savedLen = s.nLen;
  const int savedHorizon = s.nHorizon;
  const int savedDepth = set.nMaxDepth;
  const int savedRounds = set.nRounds;
  set.nTestPeriods = h;
  // The values stay in place, so the held-back ones sit just past the new end, where the rolling
  // evaluation reads them as actuals.
  s.nLen = std::max(0, s.nLen - h);
  s.nHorizon = h;
  expert.nMLOOSTests = 1;

  SearchData data;
  FeatureBuild build{run.space,      &s,           run.power,
                     &set,           run.expert,   &data.history,
                     &data.forecast, &data.labels, h > 0 ? &data.testLabels : nullptr,
                     &data.train,    &data.test,   true,
                     false};
  const bool built = BuildFeatureMatrix(*run.context, build);
  data.labelVariance = LabelVariance(data.labels, s.nLen);
  data.rho = TweedieVariancePower(expert);

  if (!built) {
    // The booster refused the data (labels beyond single precision): no candidate to
    // measure, so machine learning is not usable for this series.
    s.nLen = savedLen;
    s.nHorizon = savedHorizon;
    set.nTestPeriods = savedTest;
    set.nDepthUsed = 1;
    set.nRoundsUsed = 10;
    set.bOptimized = 1;
    expert.dMLCrit = DBL_MAX;
    expert.nMLOOSTests = 0;
    return 1;
  }
  Candidate last;
  if (ConstantModelWanted(run)) {
    // Must be set before the candidate runs: StopRounds checks the family to hold training to the
    // 10 rounds given.
    expert.iModelFamily = kFamilyMovingAverage;
    last = RunCandidate(run, data, 1, 10, h);
    set.nMaxDepth = 1;
    expert.dMLCrit = last.crit;
  } else {
    std::array<Candidate, kMaxSearchDepth + 1> done;
    const int rounds = tweedie ? 50 : 200;
    for (int i = lowest; i <= highest; ++i) {
      Candidate c = RunCandidate(run, data, i, rounds, h);
      // With G = 0.75, a fit error of 2 and a holdout error of 4 score 0.25 * 2 + 0.75 * 4 = 3.5.
      c.score = static_cast<float>((1 - G) * MeanAbsFitError(s, 0, s.nLen) + G * c.crit);
      done[static_cast<std::size_t>(i)] = c;
      last = c;
      // Written as a negated "less than" so that a tie or a NaN also ends the search in favour of
      // the shallower depth.
      if (i > lowest && !(c.score < done[static_cast<std::size_t>(i - 1)].score)) {
        last = done[static_cast<std::size_t>(i - 1)];
        set.nMaxDepth = i - 1;
        break;
      }
      set.nMaxDepth = tweedie && (i == lowest || c.rounds <= 1) ? 1 : i;
    }
    expert.dMLCrit = last.crit;
    // The set still holds the figures of the last depth trained, which may be the rejected one.
    set.nRoundsUsed = last.rounds;
    set.dSigma = last.sigma;
  }
  s.nLen = savedLen;
  s.nHorizon = savedHorizon;
  set.nRounds = savedRounds;
  set.nTestPeriods = savedTest;
  set.bOptimized = 1;
  // The chosen depth must be read out before nMaxDepth gets the caller's value back.
  set.nDepthUsed = set.nMaxDepth;
  set.nMaxDepth = savedDepth;
  set.bModelValid = 0;
  expert.nAttemptedForecasts = last.count;
  expert.dMLCrit *= 1.1;
  // The chosen candidate, whole, for the warm start. The training that takes it cuts it to
  // the first three quarters of the rounds the search kept, which are the same first trees
  // in the whole booster as in one cut to the kept rounds: cutting it here as well would copy
  // the model once more, and for nothing when no training follows (the contest chose
  // another family).
  set.hWarmBooster =
      std::move(data.slots[static_cast<std::size_t>(std::clamp(set.nDepthUsed, 0, kMaxSearchDepth))]);
  return set.nDepthUsed;
}

} // namespace vantrel
