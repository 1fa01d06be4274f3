// The automatic regression search: model bookkeeping, constant columns, a search on data
// with a known lagged-dependent dynamic, and the plain-array entry point.
#include "vantrel/regression_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/driver/regression_driver.h"
#include "vantrel/regression_api.h"
#include "vantrel/status_codes.h"

namespace {

TEST(RegressionModel, ScriptListsDependentThenErrorLagsAscending) {
  CRegrModel model;
  EXPECT_EQ(model.GetScript(), " ");
  model.AddDepLag(12);
  model.AddDepLag(1);
  model.AddDepLag(12);
  model.AddAutoLag(1);
  EXPECT_EQ(model.depLags.size(), 2u);
  EXPECT_EQ(model.GetScript(), "Dependent[-1]Dependent[-12]_AUTO[-1]");
  EXPECT_EQ(model.GetMaxDepLag(), 12);
  EXPECT_EQ(model.GetMaxAutoLag(), 1);
}

TEST(RegressionEngine, ConstantColumnsAreFoundAndNotCountedTwice) {
  const std::vector<std::vector<double>> withConstant{
      {1, 2, 3, 4, 5, 6}, {3, 3, 3, 3, 3, 3}, {1, 4, 2, 8, 5, 7}};
  const std::vector<std::vector<double>> without{{1, 2, 3, 4, 5, 6}, {1, 4, 2, 8, 5, 7}};
  CRegrEngine constant(withConstant, 1);
  CRegrEngine plain(without, 1);
  CRegrModel model;
  model.AddDepLag(1);
  model.AddAutoLag(2);
  EXPECT_TRUE(constant.HasConstVars());
  EXPECT_FALSE(plain.HasConstVars());
  // Two explanatory columns + two lags, and no constant of the engine's own.
  EXPECT_EQ(constant.GetCountCoefficients(model, true), 4);
  // One explanatory column + two lags + the constant.
  EXPECT_EQ(plain.GetCountCoefficients(model, true), 4);
  EXPECT_EQ(plain.GetCountCoefficients(model, false), 3);
  EXPECT_EQ(plain.GetAdjDataLength(model), 6 - 1 - 2);
  EXPECT_EQ(plain.GetNetDataLength(model, true), 3 - 4);
  EXPECT_FALSE(plain.IsValid(model, true));
}

// y_t = 2 + x_t + 0.7 y_(t-1) + e_t, x and e drawn with a fixed seed; nHorizon extra values
// of x for the forecasts.
std::vector<std::vector<double>> LaggedDependentData(int n, int horizon) {
  std::mt19937 generator(7);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<double> y(n), x(n + horizon);
  double previous = 10.0;
  for (int t = 0; t < n + horizon; ++t) {
    x[t] = 5.0 + 2.0 * noise(generator);
    if (t < n) {
      y[t] = 2.0 + x[t] + 0.7 * previous + 0.3 * noise(generator);
      previous = y[t];
    }
  }
  return {y, x};
}

TEST(RegressionEngine, SearchAddsTheLaggedDependentAndImprovesTheCriterion) {
  const auto columns = LaggedDependentData(120, 6);
  CRegrEngine engine(columns, 4);
  engine.fit = vantrel::RegressionCandidateFitter();
  CRegrModel start;
  start.series.nHorizon = 6;
  bool includeConst = true;
  CRegrModel fitted(start);
  ASSERT_EQ(engine.GetModel(fitted, includeConst), VNT_OK);
  CRegrModel best(start);
  ASSERT_EQ(engine.GetBestModel(best, includeConst), VNT_OK);
  EXPECT_TRUE(includeConst);
  EXPECT_EQ(best.depLags.count(1), 1u);
  EXPECT_LE(best.depLags.size() + best.autoLags.size(), 6u);
  EXPECT_LT(best.stats.bic, fitted.stats.bic);
  // The model left is fitted: refitting its terms gives its criterion and coefficients.
  CRegrModel again(best);
  ASSERT_EQ(engine.GetModel(again, includeConst), VNT_OK);
  EXPECT_DOUBLE_EQ(again.stats.bic, best.stats.bic);
  // x, the constant, then the dependent lags: the lag-1 coefficient is near 0.7.
  EXPECT_NEAR(best.regression.dBeta[2], 0.7, 0.05);
  EXPECT_EQ(best.regression.bEndo[2], 1);
}

TEST(RegressionEngine, EqualCriteriaKeepTheLowerCandidate) {
  // With season length 1 the seasonal dependent candidate adds lag 1 too: its criterion
  // equals that of the first candidate, which wins the tie.
  const auto columns = LaggedDependentData(120, 6);
  CRegrEngine engine(columns, 1);
  engine.fit = vantrel::RegressionCandidateFitter();
  CRegrModel best;
  best.series.nHorizon = 6;
  bool includeConst = true;
  ASSERT_EQ(engine.GetBestModel(best, includeConst), VNT_OK);
  ASSERT_EQ(best.depLags, (std::set<int>{1}));
  ASSERT_TRUE(best.autoLags.empty());
  EXPECT_EQ(best.id, 1);
}

TEST(RegressionEngine, AFailedCandidateDoesNotEndAnImprovingRound) {
  // Twenty values and season length 17: the seasonal candidates leave no degrees of freedom
  // and fail, while the lag-1 candidate still improves the model.
  const auto columns = LaggedDependentData(20, 0);
  CRegrEngine engine(columns, 17);
  engine.fit = vantrel::RegressionCandidateFitter();
  CRegrModel best;
  bool includeConst = true;
  ASSERT_EQ(engine.GetBestModel(best, includeConst), VNT_OK);
  EXPECT_EQ(best.depLags.count(1), 1u);
  EXPECT_EQ(best.depLags.count(17), 0u);
  EXPECT_EQ(best.autoLags.count(17), 0u);
}

TEST(RegressionEngine, TooLittleDataFailsWithoutChangingTheModel) {
  const std::vector<std::vector<double>> columns{{1, 2, 3}, {4, 1, 3}};
  CRegrEngine engine(columns, 1);
  engine.fit = vantrel::RegressionCandidateFitter();
  CRegrModel model;
  model.AddDepLag(2);
  EXPECT_EQ(engine.GetModel(model, true), VNT_TOO_FEW_FOR_MODEL);
  EXPECT_EQ(model.series.pfPoint, nullptr);
}

struct AutoCase {
  AutoCase(int nLen, int nHorizon, int holdout) : length(nLen + std::max(nHorizon, 2 * holdout)) {
    const auto columns = LaggedDependentData(nLen + holdout, length - nLen - holdout);
    block.assign(2 * static_cast<std::size_t>(length), 0.0);
    std::copy(columns[0].begin(), columns[0].end(), block.begin());
    std::copy(columns[1].begin(), columns[1].end(), block.begin() + length);
    y = columns[0];
    point.assign(length, -7.0);
    upper = lower = point;
    stock.assign(nHorizon, 0.0);
    series.nLen = nLen;
    series.nHorizon = nHorizon;
    series.nPpc = 4;
    series.pfY = y.data();
    series.pfPoint = point.data();
    series.pfUpper = upper.data();
    series.pfLower = lower.data();
    series.pfStock = stock.data();
    model.nBeta = 1;
  }
  AutoCase(const AutoCase&) = delete;
  int Run(int* holdout) {
    return DlkAutoRegressionEx(&series, &stats, &settings, &model, block.data(), holdout);
  }

  int length;
  std::vector<double> block, y, point, upper, lower, stock;
  tseries series;
  stdstat stats;
  settingsex settings;
  dreg model;
};

TEST(AutoRegression, NullHoldoutIsHoldoutZero) {
  AutoCase withNull(100, 4, 0);
  AutoCase withZero(100, 4, 0);
  int zero = 0;
  ASSERT_EQ(withNull.Run(nullptr), VNT_OK);
  ASSERT_EQ(withZero.Run(&zero), VNT_OK);
  EXPECT_EQ(withNull.stats.bic, withZero.stats.bic);
  EXPECT_EQ(withNull.model.nBeta, withZero.model.nBeta);
  // The outputs start after the largest dependent lag; the forecasts follow the history.
  const int lag = 1;
  EXPECT_EQ(withNull.point[0], -7.0);
  EXPECT_NE(withNull.point[lag], -7.0);
  EXPECT_NE(withNull.point[103], -7.0);
}

TEST(AutoRegression, GuardsComeBeforeAnyWork) {
  AutoCase tooShort(1, 4, 0);
  EXPECT_EQ(tooShort.Run(nullptr), VNT_TOO_FEW_FOR_MODEL);
  AutoCase shortHorizon(50, 2, 0);
  int holdout = 3;
  EXPECT_EQ(shortHorizon.Run(&holdout), VNT_TOO_FEW_FOR_MODEL);
  for (double v : shortHorizon.point) EXPECT_EQ(v, -7.0);
}

TEST(AutoRegression, HoldoutWithinTheHorizon) {
  AutoCase c(80, 6, 3);
  int holdout = 3;
  ASSERT_EQ(c.Run(&holdout), VNT_OK);
  EXPECT_GT(c.model.nBeta, 1);
  EXPECT_GT(c.stats.n, 0);
}

} // namespace
