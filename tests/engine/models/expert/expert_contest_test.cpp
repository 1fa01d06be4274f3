// The out-of-sample contest of expert selection with scripted candidate fitters: the plan,
// the candidate table's tie rules, the withdrawals and the criteria queries.
#include "engine/models/expert/expert_contest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/models/expert/expert_analysis.h"
#include "vantrel/series_records.h"

namespace vantrel {
namespace {

// A long noisy trended monthly series the rules leave undecided.
std::vector<double> Undecided(int n = 72) {
  std::vector<double> y(n);
  unsigned state = 12345;
  for (int t = 0; t < n; ++t) {
    // A fixed seed and wrapping unsigned arithmetic give the same noise on every run. The noise
    // lies in -0.5 to 0.499, so it moves a value by at most 30 and the series stays positive.
    state = state * 1103515245u + 12345u;
    const double noise = static_cast<double>((state >> 16) % 1000) / 1000.0 - 0.5;
    y[t] = 200.0 + 1.5 * t + 15.0 * std::sin(2.0 * M_PI * t / 12.0) + 60.0 * noise;
  }
  return y;
}

// Scripted fitters: each candidate scores the criterion set for it (one forecast of that
// absolute error), or fails when its criterion is negative.
struct ScriptedFitters {
  std::map<std::string, double> criteria;
  std::vector<std::string> calls;
  exsm smoothingModel;

  // Logs the call before anything else, so failed candidates also show up in calls. A name without
  // a script scores 100, which loses to the smaller scores the tests set.
  int Score(const std::string& name, const FamilyFit& fit) {
    calls.push_back(name);
    const auto it = criteria.find(name);
    const double c = it == criteria.end() ? 100.0 : it->second;
    // A failing candidate returns before it writes to the rolling block. NaN is not below zero, so
    // a NaN script passes this check and is reported as a successful fit.
    if (c < 0) return 1;
    // dMad holds a sum of absolute errors and nMad the number of forecasts behind it, so a count
    // of 1 makes the pooled error exactly c.
    fit.rolling[0].dMad = c;
    fit.rolling[0].nMad = 1;
    return 0;
  }
  // The lambdas capture this, so the table must not be used after the ScriptedFitters object is
  // gone.
  ExpertFitters Table() {
    ExpertFitters t;
    t.croston = [this](RunContext&, crostonstats&, const FamilyFit& fit) { return Score("croston", fit); };
    t.discrete = [this](RunContext&, _dscr&, const FamilyFit& fit) { return Score("discrete", fit); };
    t.boxJenkins = [this](RunContext&, boxj&, const FamilyFit& fit) { return Score("arima", fit); };
    t.smoothing = [this](RunContext&, exsm& model, const FamilyFit& fit, bool) {
      // Hands over the scripted model whatever the score, because the contest also looks at the
      // shape of the fitted model, as the machine learning withdrawal shows.
      model = smoothingModel;
      return Score(fit.mode == 4 ? "level" : "smoothing", fit);
    };
    return t;
  }
};

struct ContestFixture {
  _expert expert;
  settingsex settings;
  tseries series;
  RunContext context;
  ScriptedFitters fitters;
  ContestFixture() {
    context.pExpert = &expert;
    context.pSettings = &settings;
    context.settings.dPow = 1.0;
    series.nPpy = 12;
    series.nP1 = 1;
    // The default model has a trend, a season and a weight below 1, so it does not count as the
    // plain level that withdraws machine learning.
    fitters.smoothingModel.a = 0.3;
    fitters.smoothingModel.trend = 1;
    fitters.smoothingModel.seasonal = 1;
  }
  // The horizon is fixed at 12 periods past the history. Tests that need their own fitter table
  // call ExpertSelect directly and must set series.nLen themselves.
  int Select(const std::vector<double>& y, int ppc = 12, bool quick = false) {
    const int n = static_cast<int>(y.size());
    series.nLen = n;
    return ExpertSelect(context, fitters.Table(), quick, y.data(), &series, n, n + 12, ppc);
  }
};

TEST(ExpertContestTest, PlanTable) {
  struct Case {
    int ruled;
    bool ml, quick, constLevel, oosCroston;
    ExpertPlan plan; // contest, croston, discrete, arima, smoothing, level, seasSimp
  };
  // The ruled family comes first, with -1 for undecided. A plan of {false} names only contest and
  // leaves the other members at their defaults. For family 6, constLevel brings in the level
  // candidate only together with oosCroston; with machine learning alone, the plan has just
  // Croston.
  const std::vector<Case> cases = {
      {6, false, false, false, false, {false}},
      {6, false, false, true, true, {true, true, false, false, false, true}},
      {6, true, false, true, false, {true, true, false, false, false, false}},
      {5, false, false, true, false, {false}},
      {5, true, false, true, false, {true, false, true, false, false, true}},
      {1, false, false, false, false, {false}},
      {1, false, false, true, false, {true, false, false, false, true, true}},
      {2, true, false, true, true, {false}},
      {4, false, false, true, false, {false}},
      {4, true, true, false, false, {true, false, false, false, true, false}},
      {-1, false, false, false, false, {true, false, false, true, true, false}},
      {-1, false, true, true, false, {true, false, false, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "F " << c.ruled << " ml " << c.ml << " quick " << c.quick);
    ExpertTerms terms;
    terms.machineLearning = c.ml;
    terms.quick = c.quick;
    terms.constLevel = c.constLevel;
    terms.oosCroston = c.oosCroston;
    const ExpertPlan p = PlanExpertContest(c.ruled, terms);
    EXPECT_EQ(p.contest, c.plan.contest);
    EXPECT_EQ(p.croston, c.plan.croston);
    EXPECT_EQ(p.discrete, c.plan.discrete);
    EXPECT_EQ(p.boxJenkins, c.plan.boxJenkins);
    EXPECT_EQ(p.smoothing, c.plan.smoothing);
    EXPECT_EQ(p.constLevel, c.plan.constLevel);
  }
}

TEST(ExpertContestTest, UndecidedSeriesRunsTheContestAndTheSmallerErrorWins) {
  ContestFixture f;
  const std::vector<double> y = Undecided();
  f.fitters.criteria = {{"arima", 5.0}, {"smoothing", 7.0}};
  ASSERT_EQ(f.Select(y), kFamilyBoxJenkins);
  EXPECT_EQ(f.fitters.calls, (std::vector<std::string>{"arima", "smoothing"}));
  EXPECT_EQ(f.expert.iModelFamily, kFamilyBoxJenkins);
  EXPECT_EQ(f.expert.dBjCrit, 5.0);
  EXPECT_EQ(f.expert.nBjOOSTests, 1);
  EXPECT_EQ(f.expert.nMaximumHorizon, 12);
  EXPECT_EQ(f.expert.GetBestCrit(), 5.0);
  EXPECT_EQ(f.expert.GetBestExSmCrit(), 7.0);

  // A fresh fixture, because the record and the call log still hold the first contest.
  ContestFixture g;
  g.fitters.criteria = {{"arima", 7.0}, {"smoothing", 5.0}};
  EXPECT_EQ(g.Select(y), kFamilySmoothing);
  // The winning smoothing model is stored in the record, so the scripted trend can be read back
  // here.
  EXPECT_EQ(g.expert.exsmModel.trend, 1);
  EXPECT_EQ(g.expert.bSeasonal, 1);
}

TEST(ExpertContestTest, ExactTieGoesToTheLaterCandidateAndNearTieToTheSmaller) {
  const std::vector<double> y = Undecided();
  ContestFixture exact;
  exact.fitters.criteria = {{"arima", 5.0}, {"smoothing", 5.0}};
  EXPECT_EQ(exact.Select(y), kFamilySmoothing); // smoothing runs after Box-Jenkins
  // The smoothing criterion is recorded 1e-8 below its measured value, so the check expects the
  // lowered number and not 5.0.
  EXPECT_EQ(exact.expert.dExSmCrit, 5.0 - 1e-8);

  ContestFixture near;
  // The gap of 5e-9 is smaller than the 1e-8 taken off the record. If the lowered value were the
  // one compared, smoothing would win with 4.999999995.
  near.fitters.criteria = {{"arima", 5.0}, {"smoothing", 5.0 + 5e-9}};
  EXPECT_EQ(near.Select(y), kFamilyBoxJenkins);
  EXPECT_DOUBLE_EQ(near.expert.dExSmCrit, 5.0 + 5e-9 - 1e-8); // only the record is lowered
}

TEST(ExpertContestTest, CandidateStatusesDoNotOutliveTheContest) {
  ContestFixture f;
  ExpertFitters table = f.fitters.Table();
  // Keeps a copy of the scripted fitter, since the next statement replaces the table entry that
  // the new lambda still needs to call.
  const auto arima = table.boxJenkins;
  table.boxJenkins = [&](RunContext& c, boxj& m, const FamilyFit& fit) {
    arima(c, m, fit);
    // The status is also written to the shared context. Unless the contest clears it, one
    // candidate's failure would look like a failure of the whole selection.
    return SetStatus(c, VNT_AR_NOT_STATIONARY);
  };
  const std::vector<double> y = Undecided();
  const int n = static_cast<int>(y.size());
  f.series.nLen = n;
  EXPECT_EQ(ExpertSelect(f.context, table, false, y.data(), &f.series, n, n + 12, 12), kFamilySmoothing);
  EXPECT_EQ(GetStatus(f.context), VNT_OK);
}

TEST(ExpertContestTest, NanCriterionNeverEntersTheTable) {
  ContestFixture f;
  // Every ordered comparison with NaN is false, so a criterion that slipped into the table could
  // upset the search for the smallest one.
  f.fitters.criteria = {{"arima", std::nan("")}, {"smoothing", 9.0}};
  EXPECT_EQ(f.Select(Undecided()), kFamilySmoothing);
  EXPECT_EQ(f.expert.GetBestCrit(), 9.0);
}

TEST(ExpertContestTest, QuickModeDropsBoxJenkinsAndWithoutOtherCandidatesTheContest) {
  ContestFixture f;
  EXPECT_EQ(f.Select(Undecided(), 12, true), kFamilySmoothing);
  // Smoothing is the only candidate left, so it is returned without being fitted and the criteria
  // keep their untested value, DBL_MAX.
  EXPECT_TRUE(f.fitters.calls.empty());
  EXPECT_EQ(f.expert.GetBestCrit(), DBL_MAX);
}

TEST(ExpertContestTest, MachineLearningCandidateAndItsWithdrawal) {
  const std::vector<double> y = Undecided();
  ContestFixture f;
  // Machine learning has no fitter in the table. It competes through a criterion already in the
  // record, and the nonzero test count marks that criterion as measured.
  f.expert.nMLOOSTests = 1;
  f.expert.dMLCrit = 1.0;
  f.fitters.criteria = {{"arima", 5.0}, {"smoothing", 4.0}};
  EXPECT_EQ(f.Select(y), kFamilyMachineLearning);

  // A smoothing candidate that is a plain level with weight 1 withdraws machine learning.
  ContestFixture g;
  g.expert.nMLOOSTests = 1;
  g.expert.dMLCrit = 1.0;
  g.fitters.smoothingModel = exsm();
  // With weight 1 and neither trend nor season, the forecast just repeats the last value.
  g.fitters.smoothingModel.a = 1.0;
  g.fitters.smoothingModel.trend = 0;
  g.fitters.smoothingModel.seasonal = 0;
  g.fitters.criteria = {{"arima", 5.0}, {"smoothing", 4.0}};
  EXPECT_EQ(g.Select(y), kFamilySmoothing);
  // Its criterion of 1.0 would have beaten 4.0 and 5.0; setting the test count to zero is what
  // takes it out of the comparison.
  EXPECT_EQ(g.expert.nMLOOSTests, 0);
}

TEST(ExpertContestTest, FailingCrostonEndsWithCrostonAndWithdrawsMachineLearning) {
  std::vector<double> y(80, 0.0);
  const double sizes[] = {40, 25, 70, 15, 55, 33, 90, 21};
  for (int t = 2, k = 0; t < 80; t += 5 + (k % 3), ++k) y[t] = sizes[k % 8];
  ContestFixture f;
  f.expert.nMLOOSTests = 1;
  f.expert.dMLCrit = 0.5;
  f.fitters.criteria = {{"croston", -1.0}};
  // Croston fails and machine learning holds a valid 0.5, yet the family ruled by the data stands.
  EXPECT_EQ(f.Select(y, 1), kFamilyCroston);
  EXPECT_EQ(f.expert.nMLOOSTests, 0);
  EXPECT_EQ(f.fitters.calls, (std::vector<std::string>{"croston"}));
}

TEST(ExpertContestTest, HoldoutAsLongAsTheHistoryGivesSmoothing) {
  ContestFixture f;
  f.expert.nMLOOSTests = 1; // plans a contest
  f.expert.dMLCrit = 0.1;
  // Six values against a horizon of 12 leave no history to fit on, so smoothing is returned before
  // any fitter runs, despite the machine learning criterion of 0.1.
  EXPECT_EQ(f.Select({5, 9, 4, 8, 6, 7}, 1), kFamilySmoothing);
  EXPECT_TRUE(f.fitters.calls.empty());
}

TEST(ExpertContestTest, SeasonalSimplificationCandidateWinsWithItsBucketSeries) {
  // A cycle of 13 periods in a full call: bucket sizes join the smoothing candidate.
  ContestFixture f;
  f.context.bFullCall = 1;
  f.series.nPpy = 13;
  smstate state;
  state.Alloc(13, 100);
  f.context.pSmState = &state;
  std::vector<double> y = Undecided(91);
  int bucketFits = 0;
  ExpertFitters table = f.fitters.Table();
  const auto plain = table.smoothing;
  table.smoothing = [&](RunContext& c, exsm& model, const FamilyFit& fit, bool tcl) {
    // Plain and level fits carry no events and go to the scripted fitter. A bucket fit is
    // recognised by its event series, and the event flag must be on while it runs.
    if (fit.events == nullptr) return plain(c, model, fit, tcl);
    EXPECT_EQ(c.settings.bHasEvents, 1);
    ++bucketFits;
    // The counter has already been raised, so the bucket sizes score 4, 5, 6 and so on. The first
    // one wins with 4.0 against 8 and 9.
    fit.rolling[0].dMad = 3.0 + bucketFits; // the first bucket size is the best
    fit.rolling[0].nMad = 1;
    return 0;
  };
  f.fitters.criteria = {{"arima", 9.0}, {"smoothing", 8.0}};
  const int n = static_cast<int>(y.size());
  f.series.nLen = n;
  ASSERT_EQ(ExpertSelect(f.context, table, false, y.data(), &f.series, n, n + 13, 13), kFamilySmoothing);
  EXPECT_GE(bucketFits, 1);
  // The flag is switched on for the bucket fits only and has to be back at its old value
  // afterwards.
  EXPECT_EQ(f.context.settings.bHasEvents, 0);
  EXPECT_EQ(f.expert.nSeasSimpOOSTests, 1);
  EXPECT_EQ(f.expert.dSeasSimpCrit, 4.0);
  EXPECT_EQ(f.settings.nSeasSimpBucketSize, 2);
  // 13 periods in buckets of 2 make 13 / 2 = 6 buckets by integer division. The series starts at
  // period 1, so t = 0 and 1 belong to bucket 1 and t = 2 and 3 to bucket 2.
  EXPECT_EQ(f.settings.nSeasSimpPpc, 6);
  EXPECT_EQ(state.bSSEvents, 1);
  EXPECT_EQ(state.fEvents[0], 1.0); // first period in the first bucket
  EXPECT_EQ(state.fEvents[2], 2.0);
}

TEST(ExpertRecordTest, BestCriteriaIgnoreNanAndUntestedCandidates) {
  _expert e;
  EXPECT_EQ(e.GetBestCrit(), DBL_MAX);
  e.dBjCrit = 1.0; // untested
  e.dExSmCrit = std::nan("");
  e.nExSmOOSTests = 1;
  e.dConstLevelCrit = 3.0;
  // The level candidate is marked as measured by a flag, where the others use a test count.
  e.bConstLevelTried = 1;
  e.dCrostonCrit = 2.0;
  e.nCrostonOOSTests = 1;
  EXPECT_EQ(e.GetBestCrit(), 2.0);
  // Looks at the smoothing candidates only: the NaN is skipped, the level's 3.0 remains, and
  // Croston's smaller 2.0 does not count.
  EXPECT_EQ(e.GetBestExSmCrit(), 3.0);
  e.ResetCriteria();
  EXPECT_EQ(e.dConstLevelCrit, DBL_MAX);
  EXPECT_EQ(e.GetBestCrit(), DBL_MAX);
}

TEST(ExpertRecordTest, CapabilityBoundaries) {
  _expert e;
  e.nLen = 18;
  e.nPpcOrig = 4;
  EXPECT_TRUE(e.CanUseML(12));  // 6 left, more than a cycle
  // Five left is still more than the cycle of 4, so this fails on a separate minimum of six
  // remaining values.
  EXPECT_FALSE(e.CanUseML(13)); // 5 left
  e.nPpcOrig = 6;
  EXPECT_FALSE(e.CanUseML(12)); // not more than a cycle
  e.nLen = 36;
  EXPECT_TRUE(e.CanModelBoxJ());
  e.nLen = 35;
  EXPECT_FALSE(e.CanModelBoxJ());
  e.nLen = 6;
  EXPECT_TRUE(e.CanDecomposeClassical());
  e.nLen = 5;
  EXPECT_FALSE(e.CanDecomposeClassical());
  // The minimum is exclusive: a length of 6 can be decomposed and a length of 5 cannot.
  EXPECT_EQ(e.GetClassicalDecompMin(), 5);
}

} // namespace
} // namespace vantrel
