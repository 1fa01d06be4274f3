/*
 * Settles a family by out-of-sample comparison: candidates are fitted to a shortened history and
 * ranked by their error over the held-out end. Run gathers the terms, lets PlanExpertContest pick
 * the contestants, sizes holdout and buffers, starts the runners and ends in Decide. A runner
 * builds its fit with MakeFit, calls a supplied fitter, reads the error through Score and enters
 * it into the table. The runners share one scratch buffer and the expert record, and the
 * constant-level run compares itself with what earlier runners left, so their order matters.
 * Decide copies the winner's model and flags into the record.
 */
#include "engine/models/expert/expert_contest.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "engine/models/expert/expert_analysis.h"
#include "engine/models/smoothing/seasonal_buckets.h"
#include "engine/models/smoothing/smoothing_events.h"
#include "engine/stats/holdout_rules.h"
#include "engine/stats/rolling_evaluation.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

constexpr int kSmoothingAutomatic = 6;
constexpr int kSmoothingConstantLevel = 4;
constexpr double kNearTie = 1e-8;

} // namespace

// Maps the family the rules settled on to the contestants that may challenge it. A family without
// a case, such as Box-Jenkins, gets an empty plan and stands uncontested.
ExpertPlan PlanExpertContest(int ruled, const ExpertTerms& terms) {
  ExpertPlan plan;
  const bool ml = terms.machineLearning;
  switch (ruled) {
    case kFamilyCroston:
      plan.contest = ml || terms.oosCroston;
      plan.croston = plan.contest;
      // With machine learning in play the contest takes place even without the Croston option, so
      // the constant level asks for that option separately.
      plan.constLevel = terms.constLevel && (ml ? terms.expOOSCroston : true) && plan.contest;
      break;
    case kFamilyDiscrete:
      plan.contest = ml || terms.oosCroston;
      plan.discrete = plan.contest;
      plan.constLevel = plan.contest && terms.constLevel;
      break;
    case kFamilySmoothing:
      plan.contest = ml || terms.constLevel;
      plan.smoothing = plan.contest;
      plan.constLevel = plan.contest && terms.constLevel;
      break;
    case kFamilyMovingAverage:
    case kExpertUndecided:
      // A moving average is contested only when machine learning takes part; an undecided result
      // is contested in every case.
      plan.contest = ml || ruled == kExpertUndecided;
      plan.smoothing = plan.contest;
      plan.boxJenkins = plan.contest && !terms.quick;
      plan.constLevel = plan.contest && terms.constLevel;
      break;
    default:
      break;
  }
  plan.seasSimp = plan.smoothing && terms.seasSimp;
  return plan;
}

void ExpertTable::Enter(double criterion, ExpertEntry entry) {
  // NaN compares false with every number and so has no place in a ranking by criterion.
  if (std::isnan(criterion)) return;
  // The criterion is the key, so equal criteria share one entry and the one entered later stands.
  entries_[criterion] = entry;
}

ExpertContest::ExpertContest(RunContext& context, const ExpertFitters& fitters, _expert& expert,
                             const double* history, const tseries* series, int n, int total, int ppc)
    : context_(context),
      fitters_(fitters),
      expert_(expert),
      history_(history),
      series_(series),
      n_(n),
      total_(total),
      ppc_(ppc) {}

double ExpertContest::RunPower() const { return context_.settings.dPow; }

bool ExpertContest::Allocate() {
  try {
    // One stretch of h_ rolling entries for each of five blocks, plus one so that the array is not
    // empty.
    blocks_.assign(static_cast<size_t>(5 * h_ + 1), rollstat());
    // point, upper and lower over the history, then the stock of the holdout.
    scratch_.assign(static_cast<size_t>(3 * (n_ + h_ + 1) + h_ + 1), 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context_, VNT_OUT_OF_MEMORY);
    return false;
  }
  return true;
}

// Describes a fit to the first m_ periods that forecasts up to n_: with 48 periods and a holdout
// of 6 it fits 42 and forecasts the last 6. Output arrays and statistics are shared and
// overwritten by the next run; only the rolling entries have a block of their own. The fit keeps
// the address of transform, which must outlive it.
FamilyFit ExpertContest::MakeFit(Block block, TransformSpec& transform) {
  FamilyFit fit;
  const int width = n_ + h_ + 1;
  fit.history = history_;
  fit.nLen = m_;
  fit.end = n_;
  fit.periodsPerCycle = ppc_;
  fit.rollingCount = h_;
  fit.point = scratch_.data();
  fit.upper = fit.point + width;
  fit.lower = fit.upper + width;
  fit.stock = fit.lower + width;
  // Clearing matters because RunSeasSimp uses the smoothing block again for each of its
  // candidates.
  fit.rolling = blocks_.data() + static_cast<ptrdiff_t>(block) * h_;
  ClearRollingEntries(fit.rolling, h_);
  fit.stats = &scratchStats_;
  fit.transform = &transform;
  fit.periodsPerYear = series_ != nullptr ? series_->nPpy : ppc_;
  return fit;
}

double ExpertContest::Score(Block block) {
  // Gives the result a defined value before the call that computes it.
  double criterion = kCriterionNotComputed;
  OosMeanAbsError(blocks_.data() + static_cast<ptrdiff_t>(block) * h_, h_, &expert_.nAttemptedForecasts,
                  &criterion);
  return criterion;
}

// A missing fitter counts as success without an entry. A failed fit returns false, and Run then
// ends the contest with the ruled family.
bool ExpertContest::RunCroston() {
  if (!fitters_.croston) return true;
  crostonstats model;
  TransformSpec transform{RunPower(), 0, 0};
  const int result = fitters_.croston(context_, model, MakeFit(kCrostonBlock, transform));
  // Read back from transform after the call, so that a power the fitter changed is the one
  // recorded.
  expert_.dCrostonPow = transform.dPower;
  if (result != 0) {
    expert_.nMLOOSTests = 0;
    return false;
  }
  expert_.dCrostonCrit = Score(kCrostonBlock);
  expert_.nCrostonOOSTests = 1;
  // Kept for RunConstLevel; 0 marks absent statistics and cannot let the constant level in there.
  crostonBic_ = context_.pStdStat != nullptr ? context_.pStdStat->bic : 0.0;
  ranCroston_ = true;
  table_.Enter(expert_.dCrostonCrit, {kFamilyCroston, false, false});
  return true;
}

bool ExpertContest::RunDiscrete() {
  if (!fitters_.discrete) return true;
  _dscr model;
  TransformSpec transform{RunPower(), 0, 0};
  if (fitters_.discrete(context_, model, MakeFit(kDiscreteBlock, transform)) != 0) {
    expert_.nMLOOSTests = 0;
    return false;
  }
  expert_.dDiscreteCrit = Score(kDiscreteBlock);
  expert_.nDiscreteOOSTests = 1;
  discreteBic_ = context_.pStdStat != nullptr ? context_.pStdStat->bic : 0.0;
  ranDiscrete_ = true;
  table_.Enter(expert_.dDiscreteCrit, {kFamilyDiscrete, false, false});
  return true;
}

void ExpertContest::RunBoxJenkins() {
  if (!fitters_.boxJenkins) return;
  // A run power of 1 gives way to the power the analysis suggested: 1 with a suggestion of 0.5
  // fits with 0.5, while a run power of 0.5 is used as it is.
  expert_.dBjPow = RunPower() == 1.0 ? expert_.dPow : RunPower();
  TransformSpec transform{expert_.dBjPow, 0, 0};
  FamilyFit fit = MakeFit(kBoxJenkinsBlock, transform);
  fit.evaluateOnly = true;
  fitters_.boxJenkins(context_, expert_.boxjModel, fit);
  expert_.dBjCrit = Score(kBoxJenkinsBlock);
  expert_.nBjOOSTests = 1;
  table_.Enter(expert_.dBjCrit, {kFamilyBoxJenkins, false, false});
}

void ExpertContest::RunSmoothing() {
  if (!fitters_.smoothing) return;
  expert_.dExSmPow = RunPower();
  TransformSpec transform{expert_.dExSmPow, 0, 0};
  FamilyFit fit = MakeFit(kSmoothingBlock, transform);
  fit.mode = kSmoothingAutomatic;
  fit.evaluateOnly = true;
  fitters_.smoothing(context_, expert_.exsmModel, fit, false);
  expert_.dExSmCrit = Score(kSmoothingBlock);
  expert_.nExSmOOSTests = 1;
  // The constant-level fit writes into the same record field, so the plain model is saved for
  // restoring and for Decide.
  plainModel_ = expert_.exsmModel;
  table_.Enter(expert_.dExSmCrit, {kFamilySmoothing, false, false});
}

// Competes on holdout error alone against plain smoothing. After a Croston or discrete run it must
// first beat that model's Schwarz criterion to get into the table.
void ExpertContest::RunConstLevel() {
  if (!fitters_.smoothing) return;
  expert_.dExSmPow = RunPower();
  TransformSpec transform{expert_.dExSmPow, 0, 0};
  FamilyFit fit = MakeFit(kConstLevelBlock, transform);
  const bool tryConstLevel = context_.pSettings != nullptr && context_.pSettings->bExpTryConstLevel != 0;
  const bool againstIntermittent = ranCroston_ || ranDiscrete_;
  fit.mode = kSmoothingConstantLevel;
  // Against Croston or the discrete model the fit's Schwarz criterion counts as well (below).
  fit.evaluateOnly = !againstIntermittent;
  fitters_.smoothing(context_, expert_.exsmModel, fit, tryConstLevel);
  expert_.dConstLevelCrit = Score(kConstLevelBlock);
  const ExpertEntry entry{kFamilySmoothing, true, false};
  if (!againstIntermittent) {
    constLevelModel_ = expert_.exsmModel;
    expert_.bConstLevelTried = 1;
    table_.Enter(expert_.dConstLevelCrit, entry);
  } else {
    // Against Croston or the discrete model the constant level also needs the better
    // Schwarz criterion of the fit.
    const double levelBic = scratchStats_.bic;
    // Lower is better: a Croston value of 120 against 110 for the constant level lets it in, 105
    // against 110 does not.
    if (ranCroston_ && crostonBic_ > 0.0 && crostonBic_ > levelBic) {
      table_.Enter(expert_.dConstLevelCrit, entry);
      constLevelModel_ = expert_.exsmModel;
      expert_.bConstLevelTried = 1;
      // When the constant level gets in but its holdout error is larger than Croston's, machine
      // learning is withdrawn from the contest.
      if (expert_.dConstLevelCrit > expert_.dCrostonCrit) expert_.nMLOOSTests = 0;
    } else if (ranDiscrete_ && discreteBic_ > 0.0 && discreteBic_ > levelBic) {
      table_.Enter(expert_.dConstLevelCrit, entry);
      constLevelModel_ = expert_.exsmModel;
      expert_.bConstLevelTried = 1;
    } else {
      expert_.bConstLevelTried = expert_.dConstLevelCrit > expert_.dCrostonCrit;
      constLevelModel_ = exsm();
      if (ranCroston_) expert_.nMLOOSTests = 0;
    }
  }
  // RunSeasSimp starts its candidates from this field and Decide inspects it, so the plain model
  // goes back in.
  expert_.exsmModel = plainModel_;
}

// Tries one smoothing fit per bucket size and keeps the best, with its model, sizes and event
// series, so that at most one entry reaches the table.
void ExpertContest::RunSeasSimp() {
  if (!fitters_.smoothing || series_ == nullptr) return;
  expert_.dExSmPow = RunPower();
  expert_.dSeasSimpCrit = DBL_MAX;
  std::vector<SeasonalBucketCandidate> candidates = SeasSimpCandidates(ppc_, series_->nP1, total_);
  for (SeasonalBucketCandidate& candidate : candidates) {
    // Each candidate starts from the same model and power; a fit works on copies and cannot
    // influence the next one.
    exsm model = expert_.exsmModel;
    TransformSpec transform{expert_.dExSmPow, 0, 0};
    FamilyFit fit = MakeFit(kSmoothingBlock, transform);
    fit.mode = kSmoothingAutomatic;
    fit.evaluateOnly = true;
    fit.events = candidate.series.data();
    fit.eventCount = static_cast<int>(candidate.series.size());
    const int hadEvents = context_.settings.bHasEvents;
    // The bucket series are passed as events, so the flag is raised for this call and put back
    // afterwards for the rest of the run.
    context_.settings.bHasEvents = 1;
    fitters_.smoothing(context_, model, fit, false);
    context_.settings.bHasEvents = hadEvents;
    const double criterion = Score(kSmoothingBlock);
    if (criterion < expert_.dSeasSimpCrit) {
      expert_.dSeasSimpCrit = criterion;
      seasSimpModel_ = model;
      expert_.nSeasSimpOOSTests = 1;
      if (context_.pSettings != nullptr) {
        context_.pSettings->nSeasSimpBucketSize = candidate.size;
        // A cycle of 12 with buckets of 3 periods leaves 4 seasonal positions.
        context_.pSettings->nSeasSimpPpc = ppc_ / candidate.size;
      }
      // The state keeps the whole series: the final fit reads every period of it.
      if (context_.pSmState != nullptr) KeepBucketSeries(*context_.pSmState, candidate.series);
    }
    // Swapping with an empty vector releases the memory before the next fit, which clear() need
    // not do. It must follow KeepBucketSeries, which reads the series.
    std::vector<double>().swap(candidate.series);
  }
  if (expert_.nSeasSimpOOSTests != 0) table_.Enter(expert_.dSeasSimpCrit, {kFamilySmoothing, false, true});
}

int ExpertContest::Decide() {
  if (std::fabs(expert_.dBjCrit - expert_.dExSmCrit) < kNearTie) expert_.dExSmCrit -= kNearTie;
  const exsm& model = expert_.exsmModel;
  // A smoothing model without trend and season whose a is within 1e-5 of 1 takes machine learning
  // out, so this has to precede the entry below.
  if (std::fabs(model.a - 1.0) <= 1e-5 && model.trend == 0 && model.seasonal == 0) expert_.nMLOOSTests = 0;
  // Entered last because the runners above may have set nMLOOSTests to 0.
  if (expert_.nMLOOSTests != 0) table_.Enter(expert_.dMLCrit, {kFamilyMachineLearning, false, false});
  if (table_.Empty()) return kFamilySmoothing;

  const ExpertEntry& winner = table_.Winner();
  switch (winner.family) {
    case kFamilyMachineLearning:
      return kFamilyMachineLearning;
    case kFamilyBoxJenkins: {
      const boxj& bj = expert_.boxjModel;
      // The flags now follow the fitted orders instead of the analysis. With d = 1 and sd = 0 the
      // sum is 1, and the series is marked neither trended nor stationary.
      expert_.bTrended = bj.d + bj.sd > 1;
      expert_.bStationary = bj.d + bj.sd == 0;
      expert_.bSeasonal = bj.sp + bj.sd + bj.sq > 0;
      expert_.dPow = expert_.dBjPow;
      return kFamilyBoxJenkins;
    }
    case kFamilyCroston:
      expert_.bCroston = 1;
      return kFamilyCroston;
    case kFamilyDiscrete:
      expert_.bDiscrete = 1;
      return kFamilyDiscrete;
    default:
      break;
  }
  if (winner.constLevel) {
    expert_.exsmModel = constLevelModel_;
    expert_.exsmModel.bConstLevel = 1;
    expert_.bConstLevelUsed = 1;
  } else if (winner.seasSimp) {
    expert_.exsmModel = seasSimpModel_;
    if (context_.pSmState != nullptr) context_.pSmState->bSSEvents = 1;
  } else {
    expert_.exsmModel = plainModel_;
  }
  // Taken from the model just adopted, which may differ from what the analysis found.
  expert_.bSeasonal = expert_.exsmModel.seasonal != 0;
  expert_.dPow = expert_.dExSmPow;
  return kFamilySmoothing;
}

// Returns the final family, or -1 with a status when memory ran out. The analysis must have filled
// the record, since its season flag and machine-learning count decide who competes.
int ExpertContest::Run(int ruled, bool quick) {
  const settingsex* settings = context_.pSettings;
  const bool seasonal = expert_.bSeasonal == 1;
  const bool tryConstLevel = settings != nullptr && settings->bExpTryConstLevel != 0;
  ExpertTerms terms;
  terms.machineLearning = expert_.nMLOOSTests != 0;
  terms.quick = quick;
  // More than two full cycles are required: with 12 periods per cycle, 24 values are too few and
  // 25 suffice.
  terms.constLevel = seasonal && tryConstLevel && n_ > 2 * ppc_;
  terms.expOOSCroston = settings != nullptr && settings->bExpOOSCroston != 0;
  terms.oosCroston = seasonal && tryConstLevel && terms.expOOSCroston;
  // Set before the bucket check and the plan, because CanUseSeasSimp takes the holdout length.
  h_ = GetExpertHoldout(context_, n_, ppc_);
  const int nPpy = series_ != nullptr ? series_->nPpy : 0;
  terms.seasSimp = context_.bFullCall == 1 && settings != nullptr && settings->eSeasSimp == 0 &&
                   CanUseSeasSimp(n_, nPpy, ppc_, h_) == 1;
  plan_ = PlanExpertContest(ruled, terms);
  if (!plan_.contest) return ruled == kExpertUndecided ? kFamilySmoothing : ruled;
  if (quick && !terms.machineLearning && !terms.constLevel) return kFamilySmoothing;

  expert_.nMaximumHorizon = h_;
  expert_.ResetCriteria();
  m_ = n_ - h_;
  // A holdout as long as the history leaves nothing to fit.
  if (m_ <= 0) return kFamilySmoothing;
  if (!Allocate()) return kExpertUndecided;

  // Croston and discrete come first because RunConstLevel compares itself with their criteria, and
  // plain smoothing precedes the last two, which rely on its saved model.
  if (plan_.croston && !RunCroston()) return kFamilyCroston;
  if (plan_.discrete && !RunDiscrete()) return kFamilyDiscrete;
  if (plan_.boxJenkins) RunBoxJenkins();
  if (plan_.smoothing) RunSmoothing();
  if (plan_.constLevel) RunConstLevel();
  if (plan_.seasSimp) RunSeasSimp();
  return Decide();
}

} // namespace vantrel
