#include "engine/ml/ml_training.h"

#include <xgboost/c_api.h>

#include <algorithm>
#include <cmath>

#include "engine/stats/transforms.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// The booster matrices of one build; freed when the build goes out of scope.
struct BoosterMatrices {
  void* train = nullptr;
  void* test = nullptr;
  ~BoosterMatrices() {
    if (train != nullptr) XGDMatrixFree(train);
    if (test != nullptr) XGDMatrixFree(test);
  }
};

bool Fail(MlRun& run) {
  SetStatus(*run.context, VNT_NUMERIC_FAILURE);
  return false;
}

// Fitted values and forecasts to the scale of the data.
void BackTransform(MlRun& run, std::vector<float>& values) {
  if (run.power == 1.0) return;
  for (float& v : values) v = static_cast<float>(BoxCoxInverse(*run.context, v, run.power) - 1.0);
}

// Shifts (count objective) or scales (squared error) fitted values and forecasts so the
// last year of fitted values matches the history. Returns the scale factor (1 when none).
double CorrectLevel(const MlRun& run, std::vector<float>& fitted, std::vector<float>& forecasts) {
  const tseries& s = *run.series;
  const int g = std::min(s.nLen, s.nPpy);
  if (g < 1) return 1.0;
  double sumY = 0;
  double sumF = 0;
  float maxY = static_cast<float>(s.pfY[s.nLen - g]);
  for (int t = s.nLen - g; t < s.nLen; ++t) {
    sumY += s.pfY[t];
    sumF += fitted[static_cast<std::size_t>(t)];
    maxY = std::max(maxY, static_cast<float>(s.pfY[t]));
  }
  if (run.set->bSquaredError == 0) {
    const auto shift = static_cast<float>((sumY - sumF) / g);
    for (float& v : fitted) v = std::max(0.0F, v + shift);
    for (float& f : forecasts) f = std::max(0.0F, std::min(maxY, f + shift));
    return sumF > 0 ? sumY / sumF : 1.0;
  }
  if (!(sumF > 0)) return 1.0;
  const double factor = sumY / sumF;
  for (float& v : fitted) v = static_cast<float>(v * factor);
  for (float& f : forecasts) f = static_cast<float>(f * factor);
  return factor;
}

void WritePoints(const MlRun& run, const std::vector<float>& fitted, const std::vector<float>& forecasts) {
  tseries& s = *run.series;
  for (int t = 0; t < s.nLen; ++t) s.pfPoint[t] = fitted[static_cast<std::size_t>(t)];
  for (int j = 0; j < s.nHorizon; ++j) s.pfPoint[s.nLen + j] = forecasts[static_cast<std::size_t>(j)];
}

// One scored point of the rolling evaluation.
struct RollingPoint {
  int target = 0;
  int lead = 0;
  double forecast = 0;
  double naive = 0;
};

// Normal quantile of a percentile of the settings (the default when none is given).
double Quantile(const MlRun& run, bool upper) {
  const settingsex* settings = run.context->pSettings;
  double percent = upper ? 97.5 : 2.5;
  if (settings != nullptr) percent = upper ? settings->dUpperPercentile : settings->dLowerPercentile;
  if (!(percent > 0 && percent < 100)) percent = upper ? 97.5 : 2.5;
  return invcumnor(percent / 100.0);
}

// Scores the points with limits of their own: the forecast plus the quantiles of the
// settings times the root mean squared error of its lead, so no limit is read before it
// has been computed.
void ScorePoints(MlRun& run, const std::vector<RollingPoint>& points, const LeadErrors& errors) {
  const tseries& s = *run.series;
  const double zUpper = Quantile(run, true);
  const double zLower = Quantile(run, false);
  for (const RollingPoint& p : points) {
    const auto k = static_cast<std::size_t>(p.lead);
    const double rmse = errors.counts[k] > 0 ? std::sqrt(errors.sums[k] / errors.counts[k]) : 0.0;
    const double lower = p.forecast + zLower * rmse;
    const double upper = p.forecast + zUpper * rmse;
    UpdateRollingEval(&s.pfY[p.target], &p.forecast, &p.naive, &lower, &upper, run.rolling, p.lead);
  }
}

// Forecasts every test period from every origin in the test stretch, scores them against
// the actual values and sets the error model. In training, forecasts of the squared error
// are back-transformed and every forecast takes the level factor of the main fit.
bool RollingEvaluation(MlRun& run, const std::vector<float>& labels, std::vector<float> forecast,
                       void* booster, const TreeWalk& walk, bool training, double levelFactor) {
  tseries& s = *run.series;
  const int n = s.nLen;
  const int T = run.set->nTestPeriods;
  const int E = n + T;
  LeadErrors errors{std::vector<int>(static_cast<std::size_t>(T), 0),
                    std::vector<double>(static_cast<std::size_t>(T), 0)};
  std::vector<RollingPoint> points;
  std::vector<float> out(static_cast<std::size_t>(T), 0.0F);
  for (int o = E - 1; o >= n; --o) {
    if (PredictRecursive(*run.space, o, E - o, labels.data(), forecast.data(), out.data(), o - n, nullptr,
                         nullptr, booster, &walk) == 0) {
      return false;
    }
    const bool transform = run.power != 1.0 && (!training || run.set->bSquaredError != 0);
    for (int k = 0; k < E - o; ++k) {
      double v = out[static_cast<std::size_t>(k)];
      if (transform) v = BoxCoxInverse(*run.context, v, run.power) - 1.0;
      if (training) v *= levelFactor;
      const int G = o + k;
      points.push_back({G, k, v, o > 0 ? s.pfY[o - 1] : s.pfY[G]});
      const double d = v - s.pfY[G];
      errors.sums[static_cast<std::size_t>(k)] += d * d;
      errors.counts[static_cast<std::size_t>(k)] += 1;
    }
  }
  ScorePoints(run, points, errors);
  SetErrorParameters(errors, T, *run.set);
  return true;
}

void* NewBooster(MlRun& run, void* trainMatrix, int& start) {
  MACHLEARNSET& set = *run.set;
  start = 0;
  BoosterHandle booster = nullptr;
  if (set.hWarmBooster && set.nRounds >= 8) {
    start = 3 * set.nRounds / 4;
    // The library leaks the sliced copy when the range is out of bounds: check it first.
    int rounds = 0;
    if (XGBoosterBoostedRounds(set.hWarmBooster.get(), &rounds) != 0 || rounds < start) return nullptr;
    if (XGBoosterSlice(set.hWarmBooster.get(), 0, start, 1, &booster) != 0) return nullptr;
    return booster;
  }
  DMatrixHandle matrices[] = {trainMatrix};
  if (XGBoosterCreate(matrices, 1, &booster) != 0) return nullptr;
  return booster;
}

bool SaveModelText(void* booster, MACHLEARNSET& set) {
  bst_ulong length = 0;
  const char* bytes = nullptr;
  if (XGBoosterSaveModelToBuffer(booster, "{\"format\":\"json\"}", &length, &bytes) != 0 ||
      bytes == nullptr) {
    return false;
  }
  set.sModelDump.assign(bytes, static_cast<std::size_t>(length));
  return true;
}

bool PredictMatrix(void* booster, void* matrix, int rows, std::vector<float>& out) {
  bst_ulong length = 0;
  const float* result = nullptr;
  if (XGBoosterPredict(booster, matrix, 0, 0, 0, &length, &result) != 0 ||
      length < static_cast<bst_ulong>(rows)) {
    return false;
  }
  out.assign(result, result + rows);
  return true;
}

} // namespace

bool TrainBooster(MlRun& run) {
  tseries& s = *run.series;
  MACHLEARNSET& set = *run.set;
  if (s.nLen < 1) return Fail(run);
  std::vector<float> history;
  std::vector<float> forecast;
  std::vector<float> labels;
  BoosterMatrices matrices;
  FeatureBuild build{run.space, &s,      run.power,       &set,    run.expert, &history, &forecast,
                     &labels,   nullptr, &matrices.train, nullptr, true,       true};
  if (!BuildFeatureMatrix(*run.context, build)) return Fail(run);

  int start = 0;
  OwnedBooster booster(NewBooster(run, matrices.train, start));
  set.hWarmBooster.reset(); // consumed by this training, whatever its outcome
  if (!booster || !run.space->SetBoosterParams(booster.get(), &set, *run.expert)) return Fail(run);
  if (set.bOptimized != 0 || set.bOptimize == 0) {
    for (int i = start; i < set.nRounds; ++i) {
      // A failing round ends training with the rounds done so far.
      if (XGBoosterUpdateOneIter(booster.get(), i, matrices.train) != 0) break;
    }
    set.nRoundsUsed = set.nRounds;
  }
  if (!SaveModelText(booster.get(), set)) return Fail(run);
  const int trees = run.space->DumpTrees(booster.get());
  if (trees < 0) return Fail(run);
  set.nRoundsUsed = std::min(set.nRoundsUsed, trees);

  std::vector<float> fitted;
  std::vector<float> forecasts(static_cast<std::size_t>(std::max(s.nHorizon, 0)), 0.0F);
  if (!PredictMatrix(booster.get(), matrices.train, s.nLen, fitted)) return Fail(run);
  set.hBooster.reset(booster.release());
  std::vector<float> work = forecast;
  const TreeWalk walk(*run.space);
  if (s.nHorizon > 0 && PredictRecursive(*run.space, s.nLen, s.nHorizon, labels.data(), work.data(),
                                         forecasts.data(), 0, nullptr, nullptr, nullptr, &walk) == 0) {
    return Fail(run);
  }
  BackTransform(run, fitted);
  BackTransform(run, forecasts);
  const double factor = CorrectLevel(run, fitted, forecasts);
  WritePoints(run, fitted, forecasts);
  if (run.rolling != nullptr && set.nTestPeriods >= 1) {
    if (!RollingEvaluation(run, labels, forecast, nullptr, walk, true, factor)) return Fail(run);
  }
  return true;
}

bool ForecastWithModel(MlRun& run, void* booster, void* trainMatrix, const std::vector<float>& labels,
                       const std::vector<float>& history, const std::vector<float>& forecast) {
  tseries& s = *run.series;
  std::vector<float> fitted(static_cast<std::size_t>(std::max(s.nLen, 0)), 0.0F);
  std::vector<float> forecasts(static_cast<std::size_t>(std::max(s.nHorizon, 0)), 0.0F);
  if (booster != nullptr && trainMatrix != nullptr) {
    if (!PredictMatrix(booster, trainMatrix, s.nLen, fitted)) return Fail(run);
  }
  std::vector<float> work = forecast;
  const float* ownFit = booster != nullptr && trainMatrix != nullptr ? nullptr : history.data();
  const TreeWalk walk(*run.space);
  if (PredictRecursive(*run.space, s.nLen, s.nHorizon, labels.data(), work.data(), forecasts.data(), 0,
                       ownFit, fitted.data(), nullptr, &walk) == 0) {
    return Fail(run);
  }
  BackTransform(run, fitted);
  BackTransform(run, forecasts);
  CorrectLevel(run, fitted, forecasts);
  WritePoints(run, fitted, forecasts);
  if (run.rolling != nullptr && run.set->nTestPeriods > 0) {
    if (!RollingEvaluation(run, labels, forecast, booster, walk, false, 1.0)) return Fail(run);
  }
  return true;
}

} // namespace vantrel
