#include "engine/ml/ml_training.h"

#include <gtest/gtest.h>
#include <xgboost/c_api.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ml/ml_search.h"
#include "engine/run_context.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

std::vector<double> MonthlySeries(int n) {
  std::vector<double> y;
  for (int t = 0; t < n; ++t) y.push_back(100 + t + 20 * std::sin(2 * M_PI * t / 12.0) + (t % 5));
  return y;
}

// A family call over its own arrays, as the driver would make it.
struct FamilyFixture {
  std::vector<double> y, point, upper, lower, stock;
  tseries series;
  stdstat stats{};
  settingsex settings{};
  TransformSpec transform;
  RunContext context;
  MACHLEARNSET set;
  MACHLEARNSPACE space;

  FamilyFixture(std::vector<double> values, int horizon) : y(std::move(values)) {
    const int n = static_cast<int>(y.size());
    point.assign(static_cast<std::size_t>(n + horizon), 0);
    upper = lower = point;
    stock.assign(static_cast<std::size_t>(horizon), 0);
    series.nLen = n;
    series.nHorizon = horizon;
    series.nPpy = series.nPpc = 12;
    series.nY1 = 2015;
    series.nP1 = 1;
    series.pfY = y.data();
    series.pfPoint = point.data();
    series.pfUpper = upper.data();
    series.pfLower = lower.data();
    series.pfStock = stock.data();
    settings.dPow = 1;
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    InitRunContext(context, &series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr);
    space.pSet = &set;
    space.nThreads = 1;
    set.bOptimize = 0;
    set.nRounds = 12;
  }
  int Run() {
    FamilyCall call{
        y.data(), &series, &stats,     &settings, nullptr, series.nLen, series.nLen + series.nHorizon,
        12,       0,       &transform, nullptr};
    return RunMachineLearning(space, context, call);
  }
};

TEST(MlTraining, OwnTreeWalkEqualsTheBooster) {
  for (const bool count : {false, true}) {
    FamilyFixture f(MonthlySeries(48), 6);
    if (count) {
      for (double& v : f.y) v = std::floor(v / 20);
    }
    _expert expert;
    expert.bDiscrete = count ? 1 : 0;
    expert.dyMax = 50;
    f.set.nMaxDepth = 3;
    MlRun run{&f.context, &f.space, &f.series, &f.set, &expert, 1.0, nullptr};
    ASSERT_TRUE(TrainBooster(run));
    EXPECT_EQ(f.set.bSquaredError, count ? 0 : 1);
    EXPECT_EQ(f.set.nRoundsUsed, 12);
    std::vector<float> history;
    std::vector<float> forecast;
    std::vector<float> labels;
    FeatureBuild build{&f.space, &f.series, 1.0,     &f.set,  &expert, &history, &forecast,
                       &labels,  nullptr,   nullptr, nullptr, false,   false};
    ASSERT_TRUE(BuildFeatureMatrix(f.context, build));
    // Rows with missing cells too: the early rows lack their lags.
    history[0] = kMlMissing;
    DMatrixHandle matrix = nullptr;
    ASSERT_EQ(XGDMatrixCreateFromMat(history.data(), 48, static_cast<bst_ulong>(f.set.nFeatures), kMlMissing,
                                     &matrix),
              0);
    bst_ulong length = 0;
    const float* predicted = nullptr;
    ASSERT_EQ(XGBoosterPredict(f.set.hBooster.get(), matrix, 0, 0, 0, &length, &predicted), 0);
    ASSERT_EQ(length, 48U);
    for (int r = 0; r < 48; ++r) {
      float own = 0;
      ASSERT_TRUE(PredictRow(f.space, r, history.data(), own));
      EXPECT_NEAR(own, predicted[r], 1e-4 * std::max(1.0F, std::fabs(predicted[r]))) << count << " row " << r;
    }
    XGDMatrixFree(matrix);
  }
}

TEST(MlTraining, BadSplitColumnNeverBecomesAForecast) {
  MACHLEARNSET set;
  set.nFeatures = 2;
  set.nRoundsUsed = 1;
  MACHLEARNSPACE space;
  space.pSet = &set;
  space.vecTrees.push_back({{0, MLTREENODE{5, 1, 1, 1, 0, 0, 0, 0}}, {1, MLTREENODE{}}});
  const float row[2] = {1, 2};
  float out = 0;
  EXPECT_FALSE(PredictRow(space, 0, row, out));
  EXPECT_FLOAT_EQ(EvaluateTrees(space, 0, row), -1.0F);
}

TEST(MlTraining, RestoredModelForecastsWithoutRetraining) {
  FamilyFixture first(MonthlySeries(48), 6);
  ASSERT_EQ(first.Run(), VNT_OK);
  ASSERT_EQ(first.set.bModelValid, 1);

  FamilyFixture restored(MonthlySeries(48), 6);
  restored.set.sModelDump = first.set.sModelDump;
  restored.set.nRoundsUsed = first.set.nRoundsUsed;
  restored.set.bModelValid = 1;
  restored.set.nRounds = 1; // a retraining would give other forecasts
  ASSERT_EQ(restored.Run(), VNT_OK);
  for (int t = 48; t < 54; ++t) EXPECT_NEAR(restored.point[t], first.point[t], 1e-3) << t;

  // A dump whose tree count disagrees is dropped and retrained in the same call.
  FamilyFixture mismatch(MonthlySeries(48), 6);
  mismatch.set.sModelDump = first.set.sModelDump;
  mismatch.set.nRoundsUsed = first.set.nRoundsUsed + 3;
  mismatch.set.bModelValid = 1;
  ASSERT_EQ(mismatch.Run(), VNT_OK);
  EXPECT_EQ(mismatch.set.nRoundsUsed, 12);
  EXPECT_EQ(mismatch.set.bModelValid, 1);

  // A dump made for another feature layout is dropped as well, even with the right tree count.
  FamilyFixture otherLayout(MonthlySeries(48), 6);
  otherLayout.set.sModelDump = first.set.sModelDump;
  otherLayout.set.nRoundsUsed = first.set.nRoundsUsed;
  otherLayout.set.bModelValid = 1;
  otherLayout.set.bYear = 1;
  otherLayout.set.nRounds = 5;
  ASSERT_EQ(otherLayout.Run(), VNT_OK);
  EXPECT_EQ(otherLayout.set.nRoundsUsed, 5);
  EXPECT_EQ(otherLayout.set.nFeatures, first.set.nFeatures + 1);
}

TEST(MlTraining, WarmStartTrainsOnTopOfThreeQuartersOfTheRounds) {
  FamilyFixture warm(MonthlySeries(48), 6);
  ASSERT_EQ(warm.Run(), VNT_OK); // 12 rounds
  FamilyFixture next(MonthlySeries(48), 6);
  next.set.nRounds = 16; // rounds 0..11 taken over, 12..15 trained
  next.set.hWarmBooster.reset(warm.set.hBooster.release());
  _expert expert;
  MlRun run{&next.context, &next.space, &next.series, &next.set, &expert, 1.0, nullptr};
  ASSERT_TRUE(TrainBooster(run));
  EXPECT_FALSE(next.set.hWarmBooster);
  int rounds = 0;
  ASSERT_EQ(XGBoosterBoostedRounds(next.set.hBooster.get(), &rounds), 0);
  EXPECT_EQ(rounds, 16);

  // Asking for 30 rounds of a 12-round booster fails the training: no stale booster kept.
  FamilyFixture tooFew(MonthlySeries(48), 6);
  tooFew.set.nRounds = 40;
  FamilyFixture source(MonthlySeries(48), 6);
  ASSERT_EQ(source.Run(), VNT_OK);
  tooFew.set.hWarmBooster.reset(source.set.hBooster.release());
  MlRun failing{&tooFew.context, &tooFew.space, &tooFew.series, &tooFew.set, &expert, 1.0, nullptr};
  EXPECT_FALSE(TrainBooster(failing));
  EXPECT_FALSE(tooFew.set.hBooster);
  EXPECT_NE(GetStatus(tooFew.context), VNT_OK);
}

// The depth search hands on its chosen candidate whole, with every round it trained; the
// training cuts it to three quarters of the rounds kept. That must give the booster a
// candidate cut to its kept rounds first gives: the same model text and forecasts, bit for bit.
TEST(MlTraining, WarmStartFromTheWholeCandidateTrainsAsFromItsKeptRounds) {
  auto trainedCandidate = [](int rounds) {
    FamilyFixture candidate(MonthlySeries(40), 6);
    candidate.set.nRounds = rounds;
    EXPECT_EQ(candidate.Run(), VNT_OK);
    return OwnedBooster(candidate.set.hBooster.release());
  };
  auto finalTraining = [](OwnedBooster warm, std::string& model, std::vector<double>& points) {
    FamilyFixture training(MonthlySeries(48), 6);
    training.set.nRounds = 16; // the rounds kept: 0..11 taken over, 12..15 trained
    training.set.hWarmBooster = std::move(warm);
    _expert expert;
    MlRun run{&training.context, &training.space, &training.series, &training.set, &expert, 1.0, nullptr};
    ASSERT_TRUE(TrainBooster(run));
    model = training.set.sModelDump;
    points = training.point;
  };
  OwnedBooster whole = trainedCandidate(20);
  BoosterHandle cut = nullptr;
  OwnedBooster source = trainedCandidate(20);
  ASSERT_EQ(XGBoosterSlice(source.get(), 0, 16, 1, &cut), 0);
  int rounds = 0;
  ASSERT_EQ(XGBoosterBoostedRounds(whole.get(), &rounds), 0);
  ASSERT_EQ(rounds, 20);
  std::string fromWhole;
  std::string fromCut;
  std::vector<double> wholePoints;
  std::vector<double> cutPoints;
  finalTraining(std::move(whole), fromWhole, wholePoints);
  finalTraining(OwnedBooster(cut), fromCut, cutPoints);
  ASSERT_FALSE(fromWhole.empty());
  EXPECT_EQ(fromWhole, fromCut);
  ASSERT_EQ(wholePoints.size(), cutPoints.size());
  for (std::size_t t = 0; t < wholePoints.size(); ++t) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(wholePoints[t]), std::bit_cast<std::uint64_t>(cutPoints[t])) << t;
  }
}

// The own walk over hand-made trees, against sums worked by hand: a split by a value and by
// a missing cell, a child the tree lacks and a cycle (both add nothing), only the trees of
// the rounds used, and a split column outside the features refused.
TEST(MlTraining, OwnTreeWalkFollowsSplitsMissingCellsAndDamagedTrees) {
  MACHLEARNSET set;
  set.nFeatures = 2;
  MACHLEARNSPACE space;
  space.pSet = &set;
  // Column 0 below 1.5 (or missing) to a leaf 0.25, else column 1 below 0 to a leaf -0.5
  // or to node 4, which the tree lacks.
  space.vecTrees.push_back({{0, MLTREENODE{0, 1, 2, 1, 0, 1.5F, 0, 0}},
                            {1, MLTREENODE{-1, -1, -1, -1, 0, 0, 0.25F, 0}},
                            {2, MLTREENODE{1, 3, 4, 3, 0, 0.0F, 0, 0}},
                            {3, MLTREENODE{-1, -1, -1, -1, 0, 0, -0.5F, 0}}});
  // Nodes 0 and 1 send each other back: the walk stops with nothing added.
  space.vecTrees.push_back(
      {{0, MLTREENODE{0, 1, 1, 1, 0, 9.0F, 0, 0}}, {1, MLTREENODE{0, 0, 0, 0, 0, 9.0F, 0, 0}}});
  space.vecTrees.push_back({{0, MLTREENODE{-1, -1, -1, -1, 0, 0, 0.125F, 0}}});
  space.vecTrees.push_back({{0, MLTREENODE{-1, -1, -1, -1, 0, 0, 8.0F, 0}}}); // past the rounds used
  set.nRoundsUsed = 3;
  struct Case {
    float x0, x1, sum;
  };
  const Case cases[] = {{1.0F, 5.0F, 0.375F},        // left leaf, then the last tree
                        {kMlMissing, 5.0F, 0.375F},  // missing goes left as well
                        {2.0F, -1.0F, -0.375F},      // right, then column 1 below 0
                        {2.0F, kMlMissing, -0.375F}, // missing column 1 goes to node 3
                        {2.0F, 1.0F, 0.125F}};       // node 4 is absent: only the last tree adds
  for (const Case& c : cases) {
    const float row[2] = {c.x0, c.x1};
    float sum = 0;
    ASSERT_TRUE(EvaluateTreesChecked(space, 0, row, sum)) << c.x0 << " " << c.x1;
    EXPECT_EQ(sum, c.sum) << c.x0 << " " << c.x1;
    const TreeWalk walk(space);
    float again = 0;
    float predicted = 0;
    ASSERT_TRUE(walk.Sum(row, again));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(again), std::bit_cast<std::uint32_t>(sum));
    ASSERT_TRUE(walk.Predict(row, predicted));
    EXPECT_EQ(predicted, c.sum + kBaseScore);
  }
  set.nRoundsUsed = 4;
  const float row[2] = {1.0F, 0.0F};
  EXPECT_EQ(EvaluateTrees(space, 0, row), 8.375F);
  set.nFeatures = 1; // column 1 is now outside the features
  const float right[2] = {2.0F, 0.0F};
  EXPECT_FLOAT_EQ(EvaluateTrees(space, 0, right), -1.0F);
}

// Trees the walk takes without checks (every reachable node present, one path to each) and
// trees it checks step by step give the same leaves, and one walk serves many rows.
TEST(MlTraining, OwnTreeWalkGivesCheckedAndUncheckedTreesTheirLeaves) {
  MACHLEARNSET set;
  set.nFeatures = 2;
  MACHLEARNSPACE space;
  space.pSet = &set;
  // A whole tree: column 1 below 2 (missing to the right) to -0.75, else 1.5.
  space.vecTrees.push_back({{0, MLTREENODE{1, 1, 2, 2, 0, 2.0F, 0, 0}},
                            {1, MLTREENODE{-1, -1, -1, -1, 0, 0, -0.75F, 0}},
                            {2, MLTREENODE{-1, -1, -1, -1, 0, 0, 1.5F, 0}}});
  // Both sides share leaf 1 and node 2 is left over: checked, and always 0.5.
  space.vecTrees.push_back({{0, MLTREENODE{0, 1, 1, 1, 0, 0.0F, 0, 0}},
                            {1, MLTREENODE{-1, -1, -1, -1, 0, 0, 0.5F, 0}},
                            {2, MLTREENODE{-1, -1, -1, -1, 0, 0, 64.0F, 0}}});
  // Missing cells of column 0 go to a leaf of their own: 0.25 when missing, else -2 or 4.
  space.vecTrees.push_back({{0, MLTREENODE{0, 1, 2, 3, 0, 0.0F, 0, 0}},
                            {1, MLTREENODE{-1, -1, -1, -1, 0, 0, -2.0F, 0}},
                            {2, MLTREENODE{-1, -1, -1, -1, 0, 0, 4.0F, 0}},
                            {3, MLTREENODE{-1, -1, -1, -1, 0, 0, 0.25F, 0}}});
  set.nRoundsUsed = 3;
  struct Case {
    float x0, x1, sum;
  };
  const Case cases[] = {{-1.0F, 1.0F, -0.75F + 0.5F - 2.0F},
                        {1.0F, 3.0F, 1.5F + 0.5F + 4.0F},
                        {kMlMissing, kMlMissing, 1.5F + 0.5F + 0.25F},
                        {kMlMissing, 1.0F, -0.75F + 0.5F + 0.25F}};
  const TreeWalk walk(space);
  for (const Case& c : cases) {
    const float row[2] = {c.x0, c.x1};
    float sum = 0;
    ASSERT_TRUE(walk.Sum(row, sum)) << c.x0 << " " << c.x1;
    EXPECT_EQ(sum, c.sum) << c.x0 << " " << c.x1;
  }
  // A split outside the features is refused, whichever tree holds it.
  set.nFeatures = 1;
  const TreeWalk narrow(space);
  const float row[2] = {0.0F, 0.0F};
  float sum = 0;
  EXPECT_FALSE(narrow.Sum(row, sum));
}

TEST(MlErrorModel, RollingEvaluationScoresEveryLeadWithItsOwnLimits) {
  FamilyFixture f(MonthlySeries(48), 6);
  f.series.nLen = 42; // the last 6 values are the test periods
  f.set.nTestPeriods = 6;
  std::fill(f.lower.begin(), f.lower.end(), 1e9); // stale limits must not be read
  std::fill(f.upper.begin(), f.upper.end(), -1e9);
  std::vector<rollstat> rolling(6);
  InitRollingEval(rolling.data(), 6);
  _expert expert;
  MlRun run{&f.context, &f.space, &f.series, &f.set, &expert, 1.0, rolling.data()};
  ASSERT_TRUE(TrainBooster(run));
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(rolling[static_cast<std::size_t>(k)].nMad, 6 - k) << k;
    EXPECT_LT(rolling[static_cast<std::size_t>(k)].nOver + rolling[static_cast<std::size_t>(k)].nUnder, 6 - k)
        << k;
  }
  EXPECT_GT(f.set.dSigma, 0.0);
}

TEST(MlErrorModel, SigmaFromTheMeanSquaredErrorByLead) {
  MACHLEARNSET set;
  // Mean squared errors 4, 6, 8, 10, 12: slope 2, intercept 4, an exact line.
  SetErrorParameters({{1, 1, 1, 1, 1}, {4, 6, 8, 10, 12}}, 5, set);
  EXPECT_DOUBLE_EQ(set.dSigma, 2.0);
  EXPECT_DOUBLE_EQ(set.dSigmaBeta, std::sqrt(2.0));
  // Falling errors: pooled root mean square, no growth.
  SetErrorParameters({{2, 2, 2}, {24, 12, 6}}, 3, set);
  EXPECT_DOUBLE_EQ(set.dSigma, std::sqrt(42.0 / 6));
  EXPECT_DOUBLE_EQ(set.dSigmaBeta, 0.0);
  set.dSigmaBeta = 0.7;
  SetErrorParameters({{1, 1}, {4, 6}}, 2, set);
  EXPECT_DOUBLE_EQ(set.dSigma, 0.0);
  EXPECT_DOUBLE_EQ(set.dSigmaBeta, 0.7);
}

TEST(MlErrorModel, Gains) {
  MACHLEARNSET set;
  set.nFeatures = 6;
  set.bYear = 0;
  MACHLEARNSPACE space;
  space.pSet = &set;
  space.mapFeatures[0].fGain = 4;
  for (int c = 1; c <= 4; ++c) space.mapFeatures[c].fGain = 1;
  space.mapFeatures[5].fGain = 2;
  EXPECT_NEAR(space.GetInterventionGain(), 0.4, 1e-7);
  EXPECT_NEAR(space.GetSeasonalGain(), 0.4, 1e-7);
  set.bCyclicalLag = 0;
  EXPECT_NEAR(space.GetSeasonalGain(), 0.3, 1e-7);
}

TEST(MlSearch, EvaluationLines) {
  // Lines as the booster writes them.
  const std::string line = "[5]\ttrain-rmse:12.345678\ttest-rmse:20.5";
  EXPECT_FLOAT_EQ(ReadEvalNumber(line, ':', ','), 12.345678F);
  EXPECT_FLOAT_EQ(ReadEvalNumber(line.substr(line.find(':') + 2), ':', ','), 20.5F);
  EXPECT_FLOAT_EQ(ReadEvalNumber("[1]\ttrain-rmse:3.5", ':', ','), 3.5F);
  EXPECT_FLOAT_EQ(ReadEvalNumber("no marker", ':', ','), 0.0F);
}

TEST(MlSearch, TooShortForAHoldoutGivesTheFixedChoice) {
  FamilyFixture f(MonthlySeries(10), 6);
  f.set.bOptimize = 1;
  _expert expert;
  expert.nLen = 10;
  expert.nPpcOrig = 12;
  expert.nMaximumHorizon = 2;
  expert.nMLOOSTests = 1;
  MlRun run{&f.context, &f.space, &f.series, &f.set, &expert, 1.0, nullptr};
  EXPECT_EQ(SearchMachineLearning(run), 1);
  EXPECT_EQ(f.set.nDepthUsed, 1);
  EXPECT_EQ(f.set.nRoundsUsed, 10);
  EXPECT_EQ(f.set.bOptimized, 1);
  EXPECT_EQ(expert.dMLCrit, DBL_MAX);
  EXPECT_EQ(expert.nMLOOSTests, 0);
}

TEST(MlExpertStage, GivesTheContestACriterion) {
  FamilyFixture f(MonthlySeries(60), 12);
  f.set.bOptimize = 1;
  _expert expert;
  f.context.pExpert = &expert;
  TryMachineLearningForExpert(f.space, f.context, f.series, expert);
  EXPECT_EQ(f.set.bOptimized, 1);
  EXPECT_EQ(expert.nMLOOSTests, 1);
  EXPECT_LT(expert.dMLCrit, 1e300);
  EXPECT_GT(expert.dMLCrit, 0);
  EXPECT_EQ(f.set.dOosCrit, expert.dMLCrit);
  EXPECT_EQ(f.set.nLenAtFit, 60);
  EXPECT_EQ(expert.dExSmCrit, DBL_MAX);
  EXPECT_EQ(f.y, MonthlySeries(60)); // the caller's history is untouched
  // A second call reuses the stored criterion.
  expert.dMLCrit = 0;
  TryMachineLearningForExpert(f.space, f.context, f.series, expert);
  EXPECT_EQ(expert.dMLCrit, f.set.dOosCrit);
}

TEST(MlParams, ObjectiveThreadsAndDecimalPoint) {
  struct Case {
    int discrete, croston;
    double dyMax, dyMean, dyVar;
    const char* objective;
    const char* power; // null: squared error
  };
  const Case cases[] = {
      {1, 0, 99, 1, 1, "reg:tweedie", "1.8"},   {1, 0, 100, 1, 1, "reg:squarederror", nullptr},
      {0, 1, 50, 1, 60, "reg:tweedie", "1.3"},  {0, 1, 101, 1, 1, "reg:tweedie", "1.3"},
      {0, 1, 50, 1, 10, "reg:tweedie", "1.65"}, {0, 0, 500, 1, 1, "reg:squarederror", nullptr},
  };
  for (const Case& c : cases) {
    const float cells[] = {1, 2, 3};
    const float labels[] = {1, 2, 3};
    DMatrixHandle matrix = nullptr;
    ASSERT_EQ(XGDMatrixCreateFromMat(cells, 3, 1, kMlMissing, &matrix), 0);
    ASSERT_EQ(XGDMatrixSetFloatInfo(matrix, "label", labels, 3), 0);
    BoosterHandle booster = nullptr;
    ASSERT_EQ(XGBoosterCreate(&matrix, 1, &booster), 0);
    MACHLEARNSET set;
    set.cDecimal = ',';
    MACHLEARNSPACE space;
    space.nThreads = 64; // out of range: one thread, never the library's default of all cores
    _expert expert;
    expert.bDiscrete = c.discrete;
    expert.bCroston = c.croston;
    expert.dyMax = c.dyMax;
    expert.dyMean = c.dyMean;
    expert.dyVar = c.dyVar;
    ASSERT_TRUE(space.SetBoosterParams(booster, &set, expert));
    EXPECT_EQ(set.bSquaredError, c.power == nullptr ? 1 : 0);
    bst_ulong length = 0;
    const char* config = nullptr;
    ASSERT_EQ(XGBoosterUpdateOneIter(booster, 0, matrix), 0);
    ASSERT_EQ(XGBoosterSaveJsonConfig(booster, &length, &config), 0);
    const std::string text(config, length);
    EXPECT_NE(text.find(std::string("\"name\":\"") + c.objective + "\""), std::string::npos) << text;
    if (c.power != nullptr) {
      // The library keeps the power as a float: compare the number.
      const std::string key = "\"tweedie_variance_power\":\"";
      const std::size_t at = text.find(key);
      ASSERT_NE(at, std::string::npos) << text;
      EXPECT_NEAR(std::stod(text.substr(at + key.size())), std::stod(c.power), 1e-6);
    }
    EXPECT_NE(text.find("\"eta\":\"0.1"), std::string::npos);
    EXPECT_NE(text.find("\"nthread\":\"1\""), std::string::npos) << text;
    XGBoosterFree(booster);
    XGDMatrixFree(matrix);
  }
}

// The library's saved model and configuration after `rounds` rounds on a small matrix.
struct TrainedBytes {
  std::string model;
  std::string config;
};
template <typename SetParams>
TrainedBytes TrainWith(SetParams setParams, int rounds) {
  std::vector<float> cells;
  std::vector<float> labels;
  for (int r = 0; r < 40; ++r) {
    cells.push_back(static_cast<float>(r % 12));
    cells.push_back(r % 7 == 0 ? kMlMissing : static_cast<float>(r) * 0.5F);
    labels.push_back(static_cast<float>(10 + r % 12 + (r % 5) * 0.25));
  }
  DMatrixHandle matrix = nullptr;
  EXPECT_EQ(XGDMatrixCreateFromMat(cells.data(), 40, 2, kMlMissing, &matrix), 0);
  EXPECT_EQ(XGDMatrixSetFloatInfo(matrix, "label", labels.data(), 40), 0);
  BoosterHandle booster = nullptr;
  EXPECT_EQ(XGBoosterCreate(&matrix, 1, &booster), 0);
  setParams(booster);
  for (int i = 0; i < rounds; ++i) EXPECT_EQ(XGBoosterUpdateOneIter(booster, i, matrix), 0);
  bst_ulong length = 0;
  const char* bytes = nullptr;
  TrainedBytes out;
  EXPECT_EQ(XGBoosterSaveModelToBuffer(booster, "{\"format\":\"json\"}", &length, &bytes), 0);
  out.model.assign(bytes, length);
  EXPECT_EQ(XGBoosterSaveJsonConfig(booster, &length, &bytes), 0);
  out.config.assign(bytes, length);
  XGBoosterFree(booster);
  XGDMatrixFree(matrix);
  return out;
}

TEST(MlParams, DefaultsLeftUnnamedTrainTheSameModel) {
  // Squared error and each count objective: the parameters the space names give the model
  // and the whole configuration that naming every parameter of the training gives.
  for (const int croston : {0, 1}) {
    MACHLEARNSET set;
    set.fEta = 0.1F;
    set.nMaxDepth = 3;
    MACHLEARNSPACE space;
    space.nThreads = 1;
    _expert expert;
    expert.bCroston = croston;
    expert.dyMax = 20;
    expert.dyMean = 12;
    expert.dyVar = 4;
    const TrainedBytes named = TrainWith(
        [&](BoosterHandle booster) { EXPECT_TRUE(space.SetBoosterParams(booster, &set, expert)); }, 6);
    const char* objective = croston != 0 ? "reg:tweedie" : "reg:squarederror";
    const TrainedBytes every = TrainWith(
        [&](BoosterHandle booster) {
          const std::pair<const char*, const char*> params[] = {
              {"booster", "gbtree"},     {"seed", "0"},
              {"nthread", "1"},          {"eta", "0.100000"},
              {"min_child_weight", "1"}, {"subsample", "1.000000"},
              {"colsample_bytree", "1"}, {"num_parallel_tree", "1"},
              {"max_depth", "3"},        {"base_score", "0.5"},
              {"objective", objective},
          };
          for (const auto& [name, value] : params) EXPECT_EQ(XGBoosterSetParam(booster, name, value), 0);
          EXPECT_EQ(XGBoosterSetAttr(booster, "base_score", "0.5"), 0);
          if (croston != 0) {
            EXPECT_EQ(XGBoosterSetParam(booster, "tweedie_variance_power", "1.65"), 0);
          }
        },
        6);
    EXPECT_EQ(named.model, every.model) << croston;
    EXPECT_EQ(named.config, every.config) << croston;
    EXPECT_NE(named.model.find(objective), std::string::npos);
  }
  // A sampling share other than one is named.
  MACHLEARNSET set;
  set.fSubSample = 0.5F;
  MACHLEARNSPACE space;
  _expert expert;
  const TrainedBytes sampled = TrainWith(
      [&](BoosterHandle booster) { EXPECT_TRUE(space.SetBoosterParams(booster, &set, expert)); }, 1);
  EXPECT_NE(sampled.config.find("\"subsample\":\"0.5\""), std::string::npos) << sampled.config;
}

TEST(MlParams, AWarmStartTakesTheObjectiveAndSamplingNamedAgain) {
  // A count-objective booster that sampled half the rows, cut to its first round as a warm
  // start and given the parameters of a squared-error run without sampling, trains on as one.
  const float cells[] = {1, 2, 3, 4, 5, 6, 7, 8};
  const float labels[] = {2, 3, 5, 4, 6, 8, 7, 9};
  DMatrixHandle matrix = nullptr;
  ASSERT_EQ(XGDMatrixCreateFromMat(cells, 8, 1, kMlMissing, &matrix), 0);
  ASSERT_EQ(XGDMatrixSetFloatInfo(matrix, "label", labels, 8), 0);
  BoosterHandle first = nullptr;
  ASSERT_EQ(XGBoosterCreate(&matrix, 1, &first), 0);
  MACHLEARNSET set;
  set.fSubSample = 0.5F;
  set.nMaxDepth = 2;
  MACHLEARNSPACE space;
  _expert counts;
  counts.bCroston = 1;
  counts.dyMax = 9;
  counts.dyMean = 5;
  counts.dyVar = 5;
  ASSERT_TRUE(space.SetBoosterParams(first, &set, counts));
  for (int i = 0; i < 2; ++i) ASSERT_EQ(XGBoosterUpdateOneIter(first, i, matrix), 0);
  BoosterHandle warm = nullptr;
  ASSERT_EQ(XGBoosterSlice(first, 0, 1, 1, &warm), 0);
  set.fSubSample = 1.0F;
  const _expert squared;
  ASSERT_TRUE(space.SetBoosterParams(warm, &set, squared));
  EXPECT_EQ(set.bSquaredError, 1);
  ASSERT_EQ(XGBoosterUpdateOneIter(warm, 1, matrix), 0);
  bst_ulong length = 0;
  const char* bytes = nullptr;
  ASSERT_EQ(XGBoosterSaveJsonConfig(warm, &length, &bytes), 0);
  const std::string config(bytes, length);
  EXPECT_NE(config.find("\"name\":\"reg:squarederror\""), std::string::npos) << config;
  EXPECT_EQ(config.find("reg:tweedie"), std::string::npos) << config;
  EXPECT_NE(config.find("\"subsample\":\"1\""), std::string::npos) << config;
  EXPECT_EQ(config.find("\"subsample\":\"0.5\""), std::string::npos) << config;
  XGBoosterFree(warm);
  XGBoosterFree(first);
  XGDMatrixFree(matrix);
}

TEST(MlSearch, SearchPicksADepthAndKeepsTheWarmBooster) {
  FamilyFixture f(MonthlySeries(60), 12);
  f.set.bOptimize = 1;
  f.set.nRounds = 40;
  _expert expert;
  MlRun run{&f.context, &f.space, &f.series, &f.set, &expert, 1.0, nullptr};
  const int depth = SearchMachineLearning(run);
  EXPECT_GE(depth, 1);
  EXPECT_LE(depth, 3);
  EXPECT_EQ(f.set.bOptimized, 1);
  EXPECT_EQ(f.series.nLen, 60);
  EXPECT_TRUE(f.set.hWarmBooster);
  EXPECT_LT(expert.dMLCrit, 1e300);
  // The final training takes the warm booster over once the search's matrices are gone, and
  // keeps the rounds it asks for, not those the candidate trained.
  ASSERT_GE(f.set.nRoundsUsed, 8); // enough rounds for a warm start
  f.set.nRounds = f.set.nRoundsUsed;
  f.set.nMaxDepth = f.set.nDepthUsed;
  ASSERT_TRUE(TrainBooster(run));
  EXPECT_FALSE(f.set.hWarmBooster);
  int rounds = 0;
  ASSERT_EQ(XGBoosterBoostedRounds(f.set.hBooster.get(), &rounds), 0);
  EXPECT_EQ(rounds, f.set.nRounds);
}

} // namespace
} // namespace vantrel
