#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/models/simple/moving_average.h"
#include "engine/models/simple/simple_methods.h"
#include "vantrel/series_records.h"

namespace vantrel {
namespace {

TEST(MovingAverageTest, WindowMeansTruncateAtTheStart) {
  const double x[] = {2, 4, 9, 1};
  EXPECT_DOUBLE_EQ(MeanOfLastTerms(x, 3, 0, 2), 5.0);
  EXPECT_DOUBLE_EQ(MeanOfLastTerms(x, 1, 0, 3), 3.0);
  EXPECT_DOUBLE_EQ(MeanOfLastTerms(x, -1, 0, 3), 0.0);
  std::vector<double> e(6, -1), f(6, -1);
  // Two values, three terms: the forecast is the mean of both.
  const double sse = MovingAverageFilter(x, e.data(), f.data(), 0, 1, 2, 5, 3);
  EXPECT_DOUBLE_EQ(f[1], 2.0);
  EXPECT_DOUBLE_EQ(e[1], 2.0);
  EXPECT_DOUBLE_EQ(sse, 4.0);
  for (int t = 2; t < 5; ++t) EXPECT_DOUBLE_EQ(f[t], 3.0);
  EXPECT_EQ(f[5], -1.0);
}

TEST(MovingAverageTest, TermChoiceTable) {
  struct Case {
    std::vector<double> x;
    int ppc;
    int expected;
  };
  const std::vector<double> constant20(20, 5.0), constant60(60, 5.0), constant50(50, 5.0),
      constant80(80, 5.0);
  const Case cases[] = {
      {{7}, 12, 1},
      {{3, 9, 4, 8}, 12, 4},
      // Zero up to the last value: one season.
      {{0, 0, 0, 0, 0, 7}, 4, 4},
      {{0, 7}, 12, 2},
      // Ties: up to three terms the larger window wins, and the window of every value.
      {constant20, 12, 20},
      {constant60, 12, 3},
      {constant50, 12, 50},
      // Only windows up to 50 are tried, so 80 values cannot win the tie at nLen.
      {constant80, 12, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseMovingAverageTerms(c.x.data(), static_cast<int>(c.x.size()), c.ppc), c.expected)
        << "length " << c.x.size();
  }
  // With one period per cycle the leading-zero rule does not apply and the search runs; the
  // expected window comes from the plain definition of the search below.
  const double zeros[] = {0, 0, 0, 0, 0, 7};
  const int searched = ChooseMovingAverageTerms(zeros, 6, 1);
  EXPECT_NE(searched, 1);
  double best = 1e300;
  int expected = 0;
  for (int k = 1; k <= 6; ++k) {
    double sse = 0;
    for (int t = 1; t < 6; ++t) {
      const int first = std::max(t - k, 0);
      double mean = 0;
      for (int i = first; i < t; ++i) mean += zeros[i];
      mean /= (t - first);
      sse += (zeros[t] - mean) * (zeros[t] - mean);
    }
    if ((k <= 3 || k == 6) ? sse <= best : sse < best) {
      best = sse;
      expected = k;
    }
  }
  EXPECT_EQ(searched, expected);
}

// A 3-year monthly history of the form base[m] g^year (or base[m] + d year), a 30-month
// horizon: forecasts more than a year ahead build on earlier forecasts.
struct SimpleMethodCase {
  int delta, percent, increment;
  double value;
};

class SimpleMethodRulesTest : public ::testing::Test {
 protected:
  settingsex settings;
  tseries series;
  stdstat stats;
  RunContext context;
  std::vector<double> base;

  void SetUp() override {
    InitRunContext(context, &series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr);
    series.nPpy = 12;
    for (int m = 0; m < 12; ++m) base.push_back(50.0 + 3.0 * m);
  }
  void Choose(const SimpleMethodCase& c) {
    settings.bVSDelta = c.delta;
    settings.bVSPercent = c.percent;
    settings.bVSIncrement = c.increment;
    settings.dVSValue = c.value;
  }
  std::vector<double> Run(const std::vector<double>& x, std::vector<double>& e) {
    std::vector<double> f(66, -1.0);
    e.assign(36, -1.0);
    SimpleMethodFilter(context, x.data(), e.data(), f.data(), 0, 0, 36, 66);
    return f;
  }
};

TEST_F(SimpleMethodRulesTest, PercentCompoundsYearOnYear) {
  std::vector<double> x;
  for (int t = 0; t < 36; ++t) x.push_back(base[t % 12] * (1 + 0.01 * (t / 12)));
  std::vector<double> e;
  for (const SimpleMethodCase& c : {SimpleMethodCase{0, 1, 0, 10.0}, SimpleMethodCase{0, 1, 1, 10.0}}) {
    Choose(c);
    const std::vector<double> f = Run(x, e);
    for (int t = 0; t < 12; ++t) {
      EXPECT_EQ(f[t], 0.0);
      EXPECT_EQ(e[t], x[t]);
    }
    EXPECT_NEAR(f[20], x[8] * 1.1, 1e-12);
    for (int t = 36; t < 66; ++t) {
      const int years = (t - 24) / 12; // years ahead of the last history year
      EXPECT_NEAR(f[t], x[24 + t % 12] * std::pow(1.1, years), 1e-9) << t;
    }
  }
}

TEST_F(SimpleMethodRulesTest, IncrementAndDifferenceAddUp) {
  std::vector<double> x;
  for (int t = 0; t < 36; ++t) x.push_back(base[t % 12] + 4.0 * (t / 12));
  std::vector<double> e;
  Choose({0, 0, 1, 2.5});
  std::vector<double> f = Run(x, e);
  for (int t = 36; t < 66; ++t) EXPECT_NEAR(f[t], x[24 + t % 12] + 2.5 * ((t - 24) / 12), 1e-9) << t;
  // Last year's change carried forward: the line base + 4 year goes on.
  Choose({1, 0, 1, 0.0});
  f = Run(x, e);
  for (int t = 0; t < 24; ++t) EXPECT_EQ(f[t], 0.0);
  EXPECT_NEAR(f[30], x[30], 1e-12);
  EXPECT_NEAR(e[30], 0.0, 1e-12);
  for (int t = 36; t < 66; ++t) EXPECT_NEAR(f[t], base[t % 12] + 4.0 * (t / 12), 1e-9) << t;
}

TEST_F(SimpleMethodRulesTest, RatioOfYearsAndItsZeroGuard) {
  std::vector<double> x;
  for (int t = 0; t < 36; ++t) x.push_back(base[t % 12] * std::pow(1.2, t / 12));
  x[13] = 0.0; // two years before period 37 (and the history period 25)
  std::vector<double> e;
  Choose({1, 1, 0, 0.0});
  const std::vector<double> f = Run(x, e);
  EXPECT_NEAR(f[25], 0.0, 1e-12);   // y = x[13] = 0, z = x[1]
  EXPECT_NEAR(f[37], x[25], 1e-12); // z = x[13] = 0: last year's value unchanged
  for (int t = 36; t < 66; ++t) {
    if (t % 12 == 1) continue;
    EXPECT_NEAR(f[t], base[t % 12] * std::pow(1.2, t / 12), 1e-8) << t;
  }
}

TEST_F(SimpleMethodRulesTest, FixedValueWhateverTheDeltaSwitch) {
  std::vector<double> x(36, 9.0);
  std::vector<double> e;
  for (const SimpleMethodCase& c : {SimpleMethodCase{0, 0, 0, 42.0}, SimpleMethodCase{1, 0, 0, 42.0}}) {
    Choose(c);
    const std::vector<double> f = Run(x, e);
    EXPECT_EQ(f[0], 42.0);
    EXPECT_EQ(e[0], 9.0 - 42.0);
    EXPECT_EQ(f[65], 42.0);
  }
  EXPECT_EQ(ChooseSimpleMethod(1, 0, 0), SimpleMethod::kFixed);
  EXPECT_EQ(ChooseSimpleMethod(1, 1, 1), SimpleMethod::kDeltaRatio);
  EXPECT_EQ(ChooseSimpleMethod(0, 1, 1), SimpleMethod::kLastYearPercent);
}

} // namespace
} // namespace vantrel
