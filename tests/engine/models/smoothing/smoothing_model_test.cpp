/*
 * Checks the smoothing recursions against numbers obtained independently: a textbook Holt-Winters,
 * values worked out by hand, or a second path through the engine. Most tests build a model and a
 * state, set the state's level, trend and indices, then forecast from period t - 1 before updating
 * with period t. Both the update and the filter change the state in place, so the order of calls
 * within a test matters. Soft and hard failures show up in the context's status, which is why
 * cases that check it use a run of their own. The last part covers how errors are scaled by the
 * variance models.
 */
#include "engine/models/smoothing/smoothing_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/models/smoothing/smoothing_filter.h"
#include "tests/engine/models/smoothing/smoothing_test_support.h"

namespace vantrel {
namespace {

using testing_support::MakeModel;
using testing_support::MakeState;
using testing_support::SeasonalSeries;
using testing_support::SmoothingRun;

// Holt-Winters written the textbook way (weighted averages of new and old estimates), as an
// independent check of the error-correction form the engine uses.
struct HoltWinters {
  // Tests fill this struct by position, so the order of the members is part of its use. The vector
  // seasons needs ppc entries even for a form without season, because Step reads the slot before
  // it looks at the form.
  int trendForm;
  int seasonForm;
  double alpha, beta, gamma, phi;
  int ppc;
  double level = 0.0;
  double trend = 0.0;
  std::vector<double> seasons;

  // The trend as it is carried one period ahead. The linear form ignores phi, so a test may pass
  // phi 0.9 to each form.
  double DampedTrend() const {
    if (trendForm == kTrendNone) return 0.0;
    return trendForm == kTrendLinear ? trend : phi * trend;
  }
  // Valid for the period right after the last Step, so it has to be called before Step for the
  // same t.
  double Predict(int t) const {
    const double base = level + DampedTrend();
    if (seasonForm == kSeasonAdditive) return base + seasons[t % ppc];
    if (seasonForm == kSeasonMultiplicative) return base * seasons[t % ppc];
    return base;
  }
  // Example with a linear trend, additive season and weights 0.3, 0.1, 0.2: from level 98, trend 2
  // and index 8 the prediction is 108. A value of 115 gives level 0.3 * 107 + 0.7 * 100 = 102.1,
  // trend 0.1 * 4.1 + 0.9 * 2 = 2.21 and index 0.2 * 12.9 + 0.8 * 8 = 8.98.
  void Step(double y, int t) {
    const double season = seasons[t % ppc];
    double deseasonalised = y;
    if (seasonForm == kSeasonAdditive) deseasonalised = y - season;
    if (seasonForm == kSeasonMultiplicative) deseasonalised = y / season;
    // Level and carried trend are saved before the level is overwritten, as the trend learns from
    // the difference between the new and the old level.
    const double previous = level;
    const double carried = DampedTrend();
    level = alpha * deseasonalised + (1.0 - alpha) * (previous + carried);
    if (trendForm != kTrendNone) trend = beta * (level - previous) + (1.0 - beta) * carried;
    // The index learns from the level just updated, not from the previous one. With the old level
    // the numbers would drift away from the engine's.
    if (seasonForm == kSeasonAdditive) seasons[t % ppc] = gamma * (y - level) + (1.0 - gamma) * season;
    if (seasonForm == kSeasonMultiplicative) seasons[t % ppc] = gamma * (y / level) + (1.0 - gamma) * season;
  }
};

struct FormCase {
  int trend;
  int seasonal;
};

// Turns the form codes into a test name, for example trend 1 and season 2 into LM. The names must
// differ between cases and hold no punctuation.
std::string FormName(const ::testing::TestParamInfo<FormCase>& info) {
  const char* trends = "NLDE";
  const char* seasons = "NAM";
  return std::string(1, trends[info.param.trend]) + seasons[info.param.seasonal];
}

class SmoothingRecursionTest : public ::testing::TestWithParam<FormCase> {};

// From one given start state, every one-step prediction and the final state agree with the
// textbook recursion.
TEST_P(SmoothingRecursionTest, StepsEqualHoltWintersFromTheSameState) {
  const FormCase form = GetParam();
  const int ppc = 4;
  const bool multiplicative = form.seasonal == kSeasonMultiplicative;
  const std::vector<double> y =
      SeasonalSeries(40, ppc, 100.0, 1.5, multiplicative ? 0.2 : 15.0, 6.0, multiplicative);
  // The ratios average 1 and the additive indices sum to 0, so the start indices hold no part of
  // the level.
  const std::vector<double> startSeasons =
      multiplicative ? std::vector<double>{1.1, 0.95, 0.85, 1.1} : std::vector<double>{8.0, -3.0, -9.0, 4.0};

  SmoothingRun run;
  const exsm model = MakeModel(form.trend, form.seasonal, kSeasonNone, 0.3, 0.1, 0.2, 0.9);
  smstate state = MakeState(ppc, 64);
  state.level = 98.0;
  state.trend = 2.0;
  for (int i = 0; i < ppc; ++i) state.seas[i] = form.seasonal == kSeasonNone ? 1.0 : startSeasons[i];

  HoltWinters reference{
      form.trend,  form.seasonal, 0.3, 0.1, 0.2, 0.9, ppc, 98.0, form.trend == kTrendNone ? 0.0 : 2.0,
      startSeasons};
  // Step leaves the trend alone for this form, so the reference stays at 0 and the engine's state
  // has to start there too for the final comparison.
  if (form.trend == kTrendNone) state.trend = 0.0;

  for (int t = 0; t < static_cast<int>(y.size()); ++t) {
    // Both sides predict period t before either of them sees y[t]. The assertion stops at the
    // first period that differs, since later ones would inherit the error.
    const double prediction = ForecastSmoothingState(model, state, t - 1, 1, false, nullptr);
    ASSERT_NEAR(prediction, reference.Predict(t), 1e-10) << "period " << t;
    UpdateSmoothingState(run.context, y.data(), t, model, state);
    reference.Step(y[t], t);
  }
  EXPECT_NEAR(state.level, reference.level, 1e-10);
  EXPECT_NEAR(state.trend, reference.trend, 1e-10);
  if (form.seasonal != kSeasonNone) {
    for (int i = 0; i < ppc; ++i) EXPECT_NEAR(state.seas[i], reference.seasons[i], 1e-10) << "season " << i;
  }
}

// The filter's backcast start-up and forward pass equal the textbook recursion run backwards
// from the last value and then forwards with the trend turned round.
TEST_P(SmoothingRecursionTest, FilterEqualsBackcastHoltWinters) {
  const FormCase form = GetParam();
  const int ppc = 4;
  const int n = 30;
  const bool multiplicative = form.seasonal == kSeasonMultiplicative;
  const std::vector<double> y =
      SeasonalSeries(n, ppc, 50.0, 0.8, multiplicative ? 0.25 : 10.0, 4.0, multiplicative);

  // The backward run starts at the last value with no trend and neutral indices, which are 0 when
  // added and 1 when multiplied.
  HoltWinters reference{form.trend, form.seasonal,
                        0.35,       0.15,
                        0.25,       0.85,
                        ppc,        y[n - 1],
                        0.0,        std::vector<double>(ppc, form.seasonal == kSeasonAdditive ? 0.0 : 1.0)};
  // Slots are chosen by t % ppc in both directions, so what the backward run learns about a season
  // is used for the same season going forward.
  for (int t = n - 1; t >= 0; --t) reference.Step(y[t], t);
  // Read backwards, a series rising by 0.8 a period falls by 0.8, so the learned trend needs the
  // opposite sign before the forward pass.
  reference.trend = -reference.trend;
  std::vector<double> expected(n);
  double expectedSse = 0.0;
  for (int t = 0; t < n; ++t) {
    expected[t] = reference.Predict(t);
    // The first five periods are predicted and learned from but not summed, matching the 5 passed
    // to SmoothingSSE below.
    if (t >= 5) expectedSse += (y[t] - expected[t]) * (y[t] - expected[t]);
    reference.Step(y[t], t);
  }

  SmoothingRun run;
  const exsm model = MakeModel(form.trend, form.seasonal, kSeasonNone, 0.35, 0.15, 0.25, 0.85);
  smstate state = MakeState(ppc, 64);
  std::vector<double> fitted(n), residuals(n);
  const double sse =
      SmoothingSSE(run.context, model, state, fitted.data(), residuals.data(), y.data(), 0, n, 5, true);
  for (int t = 0; t < n; ++t) {
    ASSERT_NEAR(fitted[t], expected[t], 1e-10) << "period " << t;
    ASSERT_NEAR(residuals[t], y[t] - expected[t], 1e-10) << "period " << t;
  }
  EXPECT_NEAR(sse, expectedSse, 1e-8);
  EXPECT_NEAR(state.level, reference.level, 1e-10);
  EXPECT_NEAR(state.trend, form.trend == kTrendNone ? 0.0 : reference.trend, 1e-10);
}

// The trend codes are none, linear and damped, the season codes none, additive and multiplicative.
// Trend E is exercised in the forecast and fast-filter tests instead.
INSTANTIATE_TEST_SUITE_P(AllForms, SmoothingRecursionTest,
                         ::testing::Values(FormCase{0, 0}, FormCase{1, 0}, FormCase{2, 0}, FormCase{0, 1},
                                           FormCase{1, 1}, FormCase{2, 1}, FormCase{0, 2}, FormCase{1, 2},
                                           FormCase{2, 2}),
                         FormName);

TEST(SmoothingForecastTest, DampedContributionsAndGrowthTrend) {
  smstate state = MakeState(1, 8);
  state.level = 10.0;
  state.trend = 4.0;
  const exsm damped = MakeModel(kTrendDamped, kSeasonNone, kSeasonNone, 0.2, 0.1, 0.0, 0.5);
  // Sums of powers of d = 0.5: 0.5, 0.5 + 0.25, 0.5 + 0.25 + 0.125. With trend 4 the forecasts are
  // 12, 13 and 13.5.
  const double expected[] = {0.5, 0.75, 0.875};
  for (int h = 1; h <= 3; ++h) {
    SmoothingForecastParts parts;
    const double forecast = ForecastSmoothingState(damped, state, 9, h, false, &parts);
    EXPECT_DOUBLE_EQ(parts.trend, expected[h - 1] * 4.0);
    EXPECT_DOUBLE_EQ(forecast, 10.0 + expected[h - 1] * 4.0);
    EXPECT_DOUBLE_EQ(parts.level, 10.0);
  }
  // Trend E with d = 1 is the linear trend.
  const exsm growth = MakeModel(kTrendExponential, kSeasonNone, kSeasonNone, 0.2, 0.1, 0.0, 1.0);
  const exsm linear = MakeModel(kTrendLinear, kSeasonNone, kSeasonNone, 0.2, 0.1, 0.0, 1.0);
  for (int h = 1; h <= 12; ++h) {
    EXPECT_DOUBLE_EQ(ForecastSmoothingState(growth, state, 9, h, false, nullptr),
                     ForecastSmoothingState(linear, state, 9, h, false, nullptr));
  }
}

// Both levels are ordinary doubles, far above the range where they would underflow, so the zero
// comes from a cut-off between 1e-39 and 2e-38. The comparisons are exact on purpose.
TEST(SmoothingForecastTest, TinyForecastIsExactlyZero) {
  smstate state = MakeState(1, 8);
  state.level = 1e-39;
  const exsm model = MakeModel(kTrendNone, kSeasonNone, kSeasonNone, 0.2, 0.0, 0.0, 1.0);
  EXPECT_EQ(ForecastSmoothingState(model, state, 0, 1, false, nullptr), 0.0);
  state.level = 2e-38;
  EXPECT_EQ(ForecastSmoothingState(model, state, 0, 1, false, nullptr), 2e-38);
}

TEST(SmoothingStepTest, SimpleSmoothingWithUnitWeightFollowsTheData) {
  SmoothingRun run;
  const std::vector<double> y = {3, 7, 2, 9, 4};
  const exsm model = MakeModel(kTrendNone, kSeasonNone, kSeasonNone, 1.0, 0.0, 0.0, 1.0);
  smstate state = MakeState(1, 8);
  std::vector<double> fitted(5);
  SmoothingSSE(run.context, model, state, fitted.data(), nullptr, y.data(), 0, 5, 0, true);
  // With a = 1 the level becomes the latest value, so each fitted value is the one before it.
  // Period 0 has no predecessor and is left out. All later forecasts equal the last value, 4.
  for (int t = 1; t < 5; ++t) EXPECT_DOUBLE_EQ(fitted[t], y[t - 1]);
  for (int h = 1; h <= 4; ++h)
    EXPECT_DOUBLE_EQ(ForecastSmoothingState(model, state, 4, h, true, nullptr), 4.0);
}

TEST(SmoothingStepTest, MultiplicativeIndexIsClampedWithSoftStatus) {
  struct Case {
    double y;
    double expectedIndex;
  };
  for (const Case& c : {Case{500.0, 100.0}, Case{0.001, 0.01}}) {
    SmoothingRun run;
    // Weight a = 0 keeps the level at 1 and c = 1 replaces the index by y / level. The raw indices
    // are thus 500 and 0.001, and they are cut to the limits 100 and 0.01.
    const exsm model = MakeModel(kTrendNone, kSeasonMultiplicative, kSeasonNone, 0.0, 0.0, 1.0, 1.0);
    smstate state = MakeState(2, 8);
    state.level = 1.0;
    state.seas[0] = state.seas[1] = 1.0;
    const double y[] = {c.y};
    EXPECT_EQ(UpdateSmoothingState(run.context, y, 0, model, state), 1);
    EXPECT_DOUBLE_EQ(state.seas[0], c.expectedIndex);
    EXPECT_EQ(GetStatus(run.context), VNT_EXSM_CLAMPED);
  }
  // Inside 0.2 .. 5 nothing is raised.
  SmoothingRun run;
  const exsm model = MakeModel(kTrendNone, kSeasonMultiplicative, kSeasonNone, 0.0, 0.0, 0.5, 1.0);
  smstate state = MakeState(2, 8);
  state.level = 10.0;
  state.seas[0] = state.seas[1] = 1.0;
  const double y[] = {14.0};
  EXPECT_EQ(UpdateSmoothingState(run.context, y, 0, model, state), 0);
  // The observed ratio is 14 / 10 = 1.4, and half of the error 0.4 is added to the index 1.
  EXPECT_DOUBLE_EQ(state.seas[0], 1.2);
  EXPECT_EQ(GetStatus(run.context), VNT_OK);
}

TEST(SmoothingStepTest, ZeroLevelResetsTheIndex) {
  SmoothingRun run;
  const exsm model = MakeModel(kTrendNone, kSeasonMultiplicative, kSeasonNone, 1.0, 0.0, 0.5, 1.0);
  smstate state = MakeState(1, 8);
  state.level = 5.0;
  state.seas[0] = 2.0;
  const double y[] = {0.0};
  // With a = 1 the level becomes 0 / 2 = 0, so y / level has no value. The index goes back to the
  // neutral 1 instead of keeping 2 or turning into a NaN.
  UpdateSmoothingState(run.context, y, 0, model, state);
  EXPECT_EQ(state.level, 0.0);
  EXPECT_EQ(state.seas[0], 1.0);
}

// Events: an event code's index is set from the data the first time it is seen and smoothed
// afterwards; the seasonal index of that period does not learn.
TEST(SmoothingEventsTest, ExtendedIndexIsSetOnFirstSightThenSmoothed) {
  SmoothingRun run;
  exsm model = MakeModel(kTrendNone, kSeasonNone, kSeasonMultiplicative, 0.5, 0.0, 0.0, 1.0);
  model.cx = 0.3;
  smstate state = MakeState(1, 8);
  state.nEvents = 4;
  state.nXsi = 2;
  const double codes[] = {1, 0, 1, 0};
  // In this test pfEventCodes gives each period its slot in xseas: periods 0 and 2 carry event 1,
  // and 0 stands for no event.
  for (int t = 0; t < 4; ++t) state.pfEventCodes[t] = codes[t];
  state.xseas[0] = state.xseas[1] = kUnsetExtendedIndex;
  state.seas[0] = 1.0;
  state.level = 10.0;
  const double y[] = {20.0, 15.0, 30.0, 15.0};

  // No index is known yet, so the level learns from the raw value: 0.5 * 20 + 0.5 * 10 = 15. The
  // event index is then set to 20 / 15.
  UpdateSmoothingState(run.context, y, 0, model, state);
  EXPECT_DOUBLE_EQ(state.level, 15.0);
  EXPECT_DOUBLE_EQ(state.xseas[1], 20.0 / 15.0);
  // The value equals the level, so the error is zero and the event index stays available for the
  // forecast of period 2, which is 20.
  UpdateSmoothingState(run.context, y, 1, model, state);
  EXPECT_DOUBLE_EQ(state.level, 15.0);
  EXPECT_DOUBLE_EQ(ForecastSmoothingState(model, state, 1, 1, false, nullptr), 15.0 * 20.0 / 15.0);
  UpdateSmoothingState(run.context, y, 2, model, state);
  // z = 30 / (4/3) = 22.5, level 18.75, error 30 / 18.75 - 4/3, index 4/3 + 0.3 error.
  EXPECT_DOUBLE_EQ(state.level, 18.75);
  EXPECT_NEAR(state.xseas[1], 4.0 / 3.0 + 0.3 * (1.6 - 4.0 / 3.0), 1e-14);
}

TEST(SmoothingEventsTest, AdditiveEventIndexAndDoubleIndexSwitch) {
  exsm model = MakeModel(kTrendNone, kSeasonAdditive, kSeasonAdditive, 0.5, 0.0, 0.2, 1.0);
  model.cx = 0.5;
  smstate state = MakeState(2, 8);
  state.nEvents = 6;
  state.nXsi = 3;
  const double codes[] = {0, 1, 0, 0, 1, 2};
  for (int t = 0; t < 6; ++t) state.pfEventCodes[t] = codes[t];
  state.level = 100.0;
  state.seas[0] = 5.0;
  state.seas[1] = -5.0;
  state.xseas[0] = kUnsetExtendedIndex;
  state.xseas[1] = 12.0;
  state.xseas[2] = kUnsetExtendedIndex;

  SmoothingForecastParts parts;
  // Period 4 carries code 1: without the switch only the event index applies.
  EXPECT_DOUBLE_EQ(ForecastSmoothingState(model, state, 3, 1, false, &parts), 112.0);
  EXPECT_DOUBLE_EQ(parts.extended, 12.0);
  // The switch adds the seasonal index on top of the event's: period 4 falls in slot 4 % 2 = 0, so
  // 100 + 12 + 5 = 117.
  EXPECT_DOUBLE_EQ(ForecastSmoothingState(model, state, 3, 1, true, nullptr), 117.0);
  // Code 2 was never seen: its forecast keeps the neutral extended value.
  EXPECT_DOUBLE_EQ(ForecastSmoothingState(model, state, 3, 2, false, &parts), 100.0);
  // Neutral means 0 in the additive form. The seasonal index -5 of period 5 is left out as well,
  // otherwise the forecast would be 95.
  EXPECT_DOUBLE_EQ(parts.extended, 0.0);
  // A period without an event gets its seasonal index.
  EXPECT_DOUBLE_EQ(ForecastSmoothingState(model, state, 1, 1, false, nullptr), 105.0);
  // The event index takes the place of the seasonal one in period 4. Period 3 has no event and
  // gets slot 3 % 2 = 1.
  EXPECT_DOUBLE_EQ(SeasonalIndexInEffect(model, state, 4), 12.0);
  EXPECT_DOUBLE_EQ(SeasonalIndexInEffect(model, state, 3), -5.0);
}

TEST(SmoothingFilterTest, DisagreeingFormsFailWithoutTouchingTheState) {
  for (const auto& forms : {std::pair{kSeasonAdditive, kSeasonMultiplicative},
                            std::pair{kSeasonMultiplicative, kSeasonAdditive}}) {
    SmoothingRun run;
    const exsm model = MakeModel(kTrendNone, forms.first, forms.second, 0.3, 0.0, 0.1, 1.0);
    smstate state = MakeState(2, 8);
    // A marker value: a normal run would start from the data and overwrite the level, so 42
    // surviving shows that the forms are compared before the state is changed.
    state.level = 42.0;
    const double y[] = {1, 2, 3, 4};
    EXPECT_EQ(SmoothingSSE(run.context, model, state, nullptr, nullptr, y, 0, 4, 0, true),
              kSmoothingFilterFailed);
    EXPECT_EQ(GetStatus(run.context), VNT_EXSM_FORMS_DISAGREE);
    EXPECT_EQ(state.level, 42.0);
  }
}

TEST(SmoothingNormalizeTest, MeansMoveIntoTheLevel) {
  smstate state = MakeState(4, 8);
  const exsm additive = MakeModel(kTrendNone, kSeasonAdditive, kSeasonNone, 0.3, 0.0, 0.1, 1.0);
  state.level = 10.0;
  const double seasons[] = {1, 2, 3, -2};
  for (int i = 0; i < 4; ++i) state.seas[i] = seasons[i];
  EXPECT_EQ(NormalizeSmoothingComponents(additive, state), 0);
  // The mean of 1, 2, 3, -2 is 1. It moves from the indices to the level, so sums such as 10 - 2 =
  // 11 - 3 stay the same.
  EXPECT_DOUBLE_EQ(state.level, 11.0);
  EXPECT_DOUBLE_EQ(state.seas[3], -3.0);

  const exsm multiplicative = MakeModel(kTrendLinear, kSeasonMultiplicative, kSeasonNone, 0.3, 0.1, 0.1, 1.0);
  state.level = 10.0;
  state.trend = 1.0;
  const double ratios[] = {2, 2, 8, 0.5};
  for (int i = 0; i < 4; ++i) state.seas[i] = ratios[i];
  EXPECT_EQ(NormalizeSmoothingComponents(multiplicative, state), 0);
  // The mean is geometric here: the product 16 has the fourth root 2. Level and trend are both
  // multiplied by it, because the index applies to their sum, and the index 8 becomes 4.
  EXPECT_NEAR(state.level, 20.0, 1e-12);
  EXPECT_NEAR(state.trend, 2.0, 1e-12);
  EXPECT_NEAR(state.seas[2], 4.0, 1e-12);
  // With this index the call returns 1 and leaves the level alone. The geometric mean would have
  // been about 0.27 and would have taken the level to about 5.3.
  state.seas[1] = 0.005;
  EXPECT_EQ(NormalizeSmoothingComponents(multiplicative, state), 1);
  EXPECT_NEAR(state.level, 20.0, 1e-12);
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

// The estimation's filter (no outputs) and the general filter give the same numbers, final
// state and status for every form, also where multiplicative indices are clamped.
TEST(SmoothingFastFilterTest, EqualsTheGeneralFilter) {
  const std::vector<double> smooth = SeasonalSeries(37, 5, 40.0, 0.7, 0.3, 5.0, true);
  std::vector<double> wild = smooth;
  // The outliers, against a level of around 40, drive multiplicative indices towards their limits.
  // Both stay positive, so the multiplicative forms still accept the series.
  wild[6] = 900.0;
  wild[17] = 0.05;
  for (const std::vector<double>* y : std::vector<const std::vector<double>*>{&smooth, &wild}) {
    for (int trend = kTrendNone; trend <= kTrendExponential; ++trend) {
      for (int seasonal = kSeasonNone; seasonal <= kSeasonMultiplicative; ++seasonal) {
        for (const bool keep : {true, false}) {
          const exsm model = MakeModel(trend, seasonal, kSeasonNone, 0.4, 0.2, 0.6, trend == 3 ? 1.05 : 0.9);
          // Each filter has its own run and state, so that neither a status nor a learned index of
          // one can hide a difference in the other.
          SmoothingRun fastRun, generalRun;
          smstate fast = MakeState(5, 40), general = MakeState(5, 40);
          std::vector<double> fitted(37);
          // Passing no output arrays selects the estimation's filter, while the fitted array below
          // leads to the general one. The range starts at period 2, in the middle of a cycle of 5,
          // so slot offsets are tested too.
          const double fastSse =
              SmoothingSSE(fastRun.context, model, fast, nullptr, nullptr, y->data(), 2, 37, 4, keep);
          const double generalSse = SmoothingSSE(generalRun.context, model, general, fitted.data(), nullptr,
                                                 y->data(), 2, 37, 4, keep);
          SCOPED_TRACE(::testing::Message() << "form " << trend << seasonal << " keep " << keep);
          // Equality is exact, without tolerance. Both filters must do the same floating-point
          // operations in the same order, and even regrouping a product in one of them can break
          // this.
          EXPECT_EQ(fastSse, generalSse);
          EXPECT_EQ(fast.level, general.level);
          EXPECT_EQ(fast.trend, general.trend);
          for (int i = 0; i < 5; ++i) EXPECT_EQ(fast.seas[i], general.seas[i]);
          EXPECT_EQ(GetStatus(fastRun.context), GetStatus(generalRun.context));
        }
      }
    }
  }
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

// Results of one filter pass. It owns the arrays, so they remain usable after the run and the
// state of RunWithVariance are gone.
struct VarianceRun {
  std::vector<double> fitted, residuals, variance, second, index;
  SmoothingVarianceModel model;
  double sse = 0.0;
};

// Runs the filter over all of y plus six forecast periods. The model asked for goes in through
// model.model, which afterwards tells the one used, so kVarianceChoose shows the filter's own
// choice.
VarianceRun RunWithVariance(const std::vector<double>& y, const exsm& form, int ppc, int asked, double power,
                            bool normalize) {
  SmoothingRun run;
  run.settings.bExSmNormalizeComps = normalize ? 1 : 0;
  const int n = static_cast<int>(y.size());
  smstate state = MakeState(ppc, n + 8);
  VarianceRun out;
  // The arrays cover history and forecast periods, hence n + 6. The fill of -1 makes an entry that
  // was not written stand out.
  for (auto* array : {&out.fitted, &out.residuals, &out.variance, &out.second, &out.index})
    array->assign(n + 6, -1);
  SmoothingFilterArrays arrays;
  arrays.fitted = out.fitted.data();
  arrays.residuals = out.residuals.data();
  arrays.variance = out.variance.data();
  arrays.secondScale = out.second.data();
  arrays.index = out.index.data();
  out.model.model = asked;
  out.model.power = power;
  out.sse =
      RunSmoothingFilter(run.context, form, state, y.data(), {0, n, n + 6, 0}, arrays, &out.model, true);
  return out;
}

TEST(SmoothingVarianceModelTest, ConstantVarianceCases) {
  const exsm multiplicative = MakeModel(kTrendNone, kSeasonMultiplicative, kSeasonNone, 0.3, 0, 0.2, 1);
  const exsm additive = MakeModel(kTrendNone, kSeasonAdditive, kSeasonNone, 0.3, 0, 0.2, 1);
  std::vector<double> withZero = SeasonalSeries(40, 4, 50.0, 0.5, 0.2, 3.0, true);
  withZero[9] = 0.0;
  const std::vector<double> positive = SeasonalSeries(40, 4, 50.0, 0.5, 0.2, 3.0, true);
  struct Case {
    const std::vector<double>* y;
    const exsm* form;
    double power;
  };
  // Each case has one reason to keep the variance constant when the filter may choose: a zero in
  // the data, an additive form, or a power other than 1.
  for (const Case& c : {Case{&withZero, &multiplicative, 1.0}, Case{&positive, &additive, 1.0},
                        Case{&positive, &multiplicative, 0.5}}) {
    const VarianceRun run = RunWithVariance(*c.y, *c.form, 4, kVarianceChoose, c.power, true);
    EXPECT_EQ(run.model.model, kVarianceConstant);
    // The scale is 1 in the 40 history periods and in the 6 forecast periods, so the scaled sum
    // must equal the plain one.
    for (int t = 0; t < 46; ++t) EXPECT_EQ(run.variance[t], 1.0) << t;
    EXPECT_NEAR(run.model.scaledSse, run.sse, 1e-9 * run.sse);
  }
}

TEST(SmoothingVarianceModelTest, SeasonalIndexScaleAndForecastIndices) {
  const std::vector<double> y = SeasonalSeries(40, 4, 50.0, 0.5, 0.3, 3.0, true);
  const exsm form = MakeModel(kTrendNone, kSeasonMultiplicative, kSeasonNone, 0.3, 0, 0.2, 1);
  const VarianceRun run = RunWithVariance(y, form, 4, kVarianceSeasonal, 1.0, true);
  EXPECT_EQ(run.model.model, kVarianceSeasonal);
  double scaled = 0.0;
  for (int t = 0; t < 40; ++t) {
    EXPECT_EQ(run.variance[t], run.index[t]) << t;
    // Despite the name of the array, its entries divide the residual before squaring, so they act
    // as a standard deviation and not as a variance.
    scaled += std::pow(run.residuals[t] / run.index[t], 2);
  }
  EXPECT_NEAR(run.model.scaledSse, scaled, 1e-9 * scaled);
  // Forecast periods repeat the index of one cycle earlier.
  for (int t = 40; t < 46; ++t) EXPECT_EQ(run.index[t], run.index[t - 4]) << t;
}

// Errors that grow with the level choose the level-proportional model: v is |level|.
TEST(SmoothingVarianceModelTest, ErrorsGrowingWithTheLevel) {
  std::vector<double> y;
  unsigned seed = 99u;
  for (int t = 0; t < 60; ++t) {
    seed = seed * 1103515245u + 12345u;
    const double u = static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0 - 0.5;
    // The level grows from 10 to about 938 over the 60 periods. With u between -0.5 and 0.5, the
    // errors reach up to 30 percent of it at both ends.
    const double level = 10.0 * std::pow(1.08, t);
    y.push_back(level * (1.0 + 0.6 * u));
  }
  const exsm form = MakeModel(kTrendNone, kSeasonNone, kSeasonNone, 0.5, 0, 0, 1);
  const VarianceRun run = RunWithVariance(y, form, 1, kVarianceChoose, 1.0, true);
  EXPECT_EQ(run.model.model, kVarianceLevel);
  double scaled = 0.0;
  for (int t = 0; t < 60; ++t) {
    // The array second holds the scale of the level model, so equality shows that this scale was
    // the one copied into the variance.
    EXPECT_EQ(run.variance[t], run.second[t]);
    scaled += std::pow(run.residuals[t] / run.second[t], 2);
  }
  EXPECT_NEAR(run.model.scaledSse, scaled, 1e-9 * scaled);
}

// Moving the mean of the indices into the level changes no prediction.
TEST(SmoothingVarianceModelTest, NormalisationLeavesPredictionsUnchanged) {
  const std::vector<double> y = SeasonalSeries(40, 4, 50.0, 0.8, 0.3, 3.0, true);
  for (const int seasonal : {kSeasonAdditive, kSeasonMultiplicative}) {
    // The form has a trend so that the multiplicative case also depends on the trend being
    // rescaled together with the level.
    const exsm form = MakeModel(kTrendLinear, seasonal, kSeasonNone, 0.3, 0.1, 0.2, 1);
    // The variance model is fixed as constant in both runs, so the normalisation switch is the one
    // thing that differs between them.
    const VarianceRun on = RunWithVariance(y, form, 4, kVarianceConstant, 1.0, true);
    const VarianceRun off = RunWithVariance(y, form, 4, kVarianceConstant, 1.0, false);
    for (int t = 0; t < 40; ++t)
      EXPECT_NEAR(on.fitted[t], off.fitted[t], 1e-9 * std::fabs(off.fitted[t])) << t;
  }
}

} // namespace
} // namespace vantrel
