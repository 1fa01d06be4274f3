// The machine-learning family as the forecast driver calls it: kept model or training,
// the error-model pre-run, feature shares, statistics and limits.
#include <xgboost/c_api.h>

#include <algorithm>
#include <vector>

#include "engine/ml/ml_search.h"
#include "engine/ml/ml_training.h"
#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/holdout_rules.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// The working history: the driver's copy (divided by the weights) and, where the set asks
// for more test periods than the driver held back, the caller's values divided likewise.
std::vector<double> WorkingHistory(const FamilyCall& call, int testPeriods) {
  const tseries& s = *call.series;
  const int held = call.nLen + std::max(call.rollingCount, 0);
  const int size = std::max(held, call.nLen + std::max(testPeriods, 0));
  std::vector<double> y(static_cast<std::size_t>(std::max(size, call.end)), 0.0);
  std::copy(call.history, call.history + held, y.begin());
  for (int t = held; t < call.nLen + testPeriods; ++t) {
    const double w = s.pfWeight != nullptr ? s.pfWeight[t] : 1.0;
    y[static_cast<std::size_t>(t)] = w != 0.0 ? s.pfY[t] / w : s.pfY[t];
  }
  return y;
}

// The error-model pre-run of a run without search and without a kept model: trains on the
// history less a holdout and scores the holdout.
void ErrorModelPreRun(MlRun& run) {
  tseries& s = *run.series;
  MACHLEARNSET& set = *run.set;
  const int h = GetExpertHoldout(*run.context, s.nLen, s.nPpc);
  if (s.nLen - h < 6) {
    set.dSigma = 0;
    return;
  }
  const tseries saved = s;
  const int savedTest = set.nTestPeriods;
  s.nLen -= h;
  s.nHorizon = h;
  set.nTestPeriods = h;
  std::vector<rollstat> rolling(static_cast<std::size_t>(h));
  InitRollingEval(rolling.data(), h);
  MlRun pre = run;
  pre.rolling = rolling.data();
  if (run.expert->nMaximumHorizon == 0) {
    run.expert->iModelFamily = AnalyzeForMachineLearning(run, s.pfY, s.nLen, s.nLen + s.nHorizon, s.nPpc);
  }
  TrainBooster(pre);
  s.nLen = saved.nLen;
  s.nHorizon = saved.nHorizon;
  set.nTestPeriods = savedTest;
}

bool KeptModelMatches(MACHLEARNSPACE& space, MACHLEARNSET& set) {
  bst_ulong features = 0;
  if (XGBoosterGetNumFeature(set.hBooster.get(), &features) != 0) return false;
  if (static_cast<int>(features) != set.nFeatures) return false;
  for (const MLTREE& tree : space.vecTrees) {
    for (const auto& [id, node] : tree) {
      if (node.iSplit >= set.nFeatures) return false;
    }
  }
  return true;
}

// Forecasts from the kept model; clears bModelValid when the model no longer fits the
// features (the caller then trains a new one in the same call).
bool ForecastKeptModel(MlRun& run) {
  MACHLEARNSET& set = *run.set;
  tseries& s = *run.series;
  const bool mapWasEmpty = run.space->mapFeatures.empty();
  std::vector<float> history, forecast, labels;
  const int savedTest = set.nTestPeriods;
  set.nTestPeriods = 0;
  FeatureBuild build{run.space, &s,      run.power, &set,    run.expert,  &history, &forecast,
                     &labels,   nullptr, nullptr,   nullptr, mapWasEmpty, false};
  BuildFeatureMatrix(*run.context, build);
  set.nTestPeriods = savedTest;
  if (!set.hBooster) {
    BoosterHandle booster = nullptr;
    if (XGBoosterCreate(nullptr, 0, &booster) != 0) {
      set.bModelValid = 0;
      return false;
    }
    set.hBooster.reset(booster);
    if (XGBoosterLoadModelFromBuffer(booster, set.sModelDump.data(), set.sModelDump.size()) != 0) {
      set.hBooster.reset();
      set.bModelValid = 0;
      return false;
    }
  }
  if (mapWasEmpty || run.space->vecTrees.empty()) {
    if (run.space->DumpTrees(set.hBooster.get()) != set.nRoundsUsed) set.bModelValid = 0;
  }
  if (set.bModelValid != 0 && !KeptModelMatches(*run.space, set)) set.bModelValid = 0;
  if (set.bModelValid == 0) return false;
  return ForecastWithModel(run, nullptr, nullptr, labels, history, forecast);
}

bool TrainFinalModel(MlRun& run) {
  MACHLEARNSET& set = *run.set;
  const int depth = set.nMaxDepth;
  if (set.bOptimized != 0) {
    set.nRounds = set.nRoundsUsed;
    set.nMaxDepth = set.nDepthUsed;
  }
  const bool trained = TrainBooster(run);
  if (set.bOptimize == 0) {
    set.nRoundsUsed = set.nRounds;
    set.nDepthUsed = set.nMaxDepth;
  }
  if (set.bOptimized != 0) set.nMaxDepth = depth;
  return trained;
}

} // namespace

int CheckMachineLearningRecords(const MACHLEARNSPACE* space, const tseries& series) {
  if (space == nullptr || space->pSet == nullptr || series.nPpy < 1 || series.nPpc < 1) {
    return VNT_STATS_INVALID_INPUT;
  }
  return VNT_OK;
}

int RunMachineLearning(MACHLEARNSPACE& space, RunContext& context, const FamilyCall& call) {
  MACHLEARNSET* set = space.pSet;
  if (set == nullptr || call.nLen < 1) {
    SetStatus(context, VNT_TOO_FEW_FOR_MODEL);
    return -1;
  }
  _expert noAnalysis;
  _expert& expert = context.pExpert != nullptr ? *context.pExpert : noAnalysis;
  const int testPeriods = set->nTestPeriods;
  std::vector<double> y = WorkingHistory(call, testPeriods);
  tseries series = *call.series;
  series.pfY = y.data();
  series.nLen = call.nLen;
  series.nHorizon = call.end - call.nLen;
  MlRun run{&context, &space, &series, set, &expert, call.settings->dPow, nullptr};
  // Count labels are never transformed, so neither are their predictions.
  if (expert.bCroston != 0 || expert.bDiscrete != 0) run.power = 1.0;

  if (set->bOptimize != 0 && set->bOptimized == 0) {
    SearchMachineLearning(run);
  } else if (set->bOptimize == 0 && set->bModelValid == 0) {
    ErrorModelPreRun(run);
  }
  run.rolling = call.rolling;
  bool fitted = false;
  if (set->bModelValid != 0) fitted = ForecastKeptModel(run);
  if (set->bModelValid == 0) fitted = TrainFinalModel(run);
  set->nTestPeriods = testPeriods;
  if (!fitted) return -1;

  ComputeFeatureShares(space, series);
  call.settings->dPow = 1.0;
  call.transform->dPower = 1.0;
  ComputeMLStatistics(context, series, y.data(), call.stats, set->nParams, set->nTestPeriods, set->dSigma,
                      set->dSigmaBeta);
  set->nLenAtFit = series.nLen;
  set->dMeanAtFit = call.stats != nullptr ? call.stats->ymean : 0.0;
  set->bModelValid = 1;
  return VNT_OK;
}

} // namespace vantrel
