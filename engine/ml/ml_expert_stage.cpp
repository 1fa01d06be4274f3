// The machine-learning stage of expert selection: runs the depth search (or reuses a kept
// criterion) so the contest can compare machine learning with the other families.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/ml/ml_search.h"
#include "engine/models/expert/expert_analysis.h"
#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/holdout_rules.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// Measures the criterion again on the expert's own holdout h after the search chose another.
void RemeasureOnExpertHoldout(MlRun& run, int h) {
  tseries& s = *run.series;
  MACHLEARNSET& set = *run.set;
  _expert& expert = *run.expert;
  const int len = s.nLen, horizon = s.nHorizon, test = set.nTestPeriods;
  expert.nMaximumHorizon = h;
  set.nTestPeriods = h;
  s.nLen = std::max(0, s.nLen - h);
  s.nHorizon = h;
  set.nRounds = set.nRoundsUsed;
  std::vector<rollstat> rolling(static_cast<std::size_t>(std::max(h, 1)));
  InitRollingEval(rolling.data(), h);
  MlRun measure = run;
  measure.rolling = rolling.data();
  if (TrainBooster(measure)) {
    OosMeanAbsError(rolling.data(), h, &expert.nAttemptedForecasts, &expert.dMLCrit);
  } else {
    expert.dMLCrit = DBL_MAX;
    expert.nMLOOSTests = 0;
  }
  s.nLen = len;
  s.nHorizon = horizon;
  set.nTestPeriods = test;
}

} // namespace

int TryMachineLearningForExpert(MACHLEARNSPACE& space, RunContext& context, tseries& series,
                                _expert& expert) {
  expert.dExSmCrit = expert.dConstLevelCrit = expert.dBjCrit = expert.dSpareCrit = DBL_MAX;
  expert.dCrostonCrit = expert.dMLCrit = expert.dSeasSimpCrit = DBL_MAX;
  // A series machine learning cannot take leaves it out of the contest.
  if (CheckMachineLearningRecords(&space, series) != VNT_OK || series.nLen < 1 || series.pfY == nullptr) {
    return expert.iModelFamily;
  }
  MACHLEARNSET* set = space.pSet;
  // A working copy divided by the weights; the caller's history is never changed.
  std::vector<double> y(series.pfY, series.pfY + series.nLen);
  if (series.pfWeight != nullptr && DivideByWeights(series.nLen, series.pfWeight, y.data()) != VNT_OK) {
    y.assign(series.pfY, series.pfY + series.nLen);
  }
  tseries work = series;
  work.pfY = y.data();
  MlRun run{&context, &space, &work, set, &expert, 1.0, nullptr};
  if (context.pSettings != nullptr && expert.bCroston == 0 && expert.bDiscrete == 0) {
    run.power = context.pSettings->dPow;
  }
  expert.iModelFamily =
      AnalyzeForMachineLearning(run, y.data(), work.nLen, work.nLen + work.nHorizon, work.nPpc);
  expert.nMaximumHorizon = GetExpertHoldout(context, work.nLen, work.nPpc);
  const int family = expert.iModelFamily;
  if (!expert.CanUseML(expert.nMaximumHorizon) || family == kFamilyMovingAverage ||
      family == kFamilyBoxJenkins || (family == kFamilyDiscrete && work.nLen < 12)) {
    return family;
  }
  if (set->bOptimized != 0) {
    const bool unusable = std::fabs(set->dOosCrit - DBL_MAX) <= 1e-4;
    expert.nMLOOSTests = unusable ? 0 : 1;
    if (!unusable) expert.dMLCrit = set->dOosCrit;
    return expert.iModelFamily;
  }
  const int h = expert.nMaximumHorizon;
  SearchMachineLearning(run);
  if (expert.nMaximumHorizon != h) RemeasureOnExpertHoldout(run, h);
  if (expert.nMLOOSTests != 0) {
    set->dOosCrit = expert.dMLCrit;
    set->nLenAtFit = work.nLen;
    set->dMeanAtFit = mean(y.data(), work.nLen);
  } else {
    set->dOosCrit = DBL_MAX;
    set->nLenAtFit = 0;
    set->dMeanAtFit = 0;
  }
  return expert.iModelFamily;
}

} // namespace vantrel
