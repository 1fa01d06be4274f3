// Expert selection with the library's own candidate fitters on realistic series, and through
// the forecast entry point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/driver/forecast_entries.h"
#include "engine/models/expert/expert_analysis.h"
#include "engine/models/expert/expert_select.h"
#include "tests/engine/driver/fake_families.h"
#include "tests/engine/series_fixture.h"

namespace vantrel {
namespace {

std::vector<double> TrendedSeasonalMonthly(int n) {
  std::vector<double> y(n);
  unsigned state = 7;
  for (int t = 0; t < n; ++t) {
    state = state * 1103515245u + 12345u;
    const double noise = static_cast<double>((state >> 16) % 1000) / 1000.0 - 0.5;
    y[t] = 300.0 + 3.0 * t + 60.0 * std::sin(2.0 * M_PI * t / 12.0) + 20.0 * noise;
  }
  return y;
}

std::vector<double> IntermittentDemand(int n) {
  std::vector<double> y(n, 0.0);
  const double sizes[] = {40, 25, 70, 15, 55, 33, 90, 21};
  for (int t = 2, k = 0; t < n; t += 5 + (k % 3), ++k) y[t] = sizes[k % 8];
  return y;
}

std::vector<double> SmallCounts(int n) {
  std::vector<double> y(n);
  for (int t = 0; t < n; ++t) y[t] = (t * 5 + t / 3) % 4;
  return y;
}

// The library's fitters, each followed by an independent pooling of its block: the sum of
// the absolute errors over the count of forecasts.
struct PoolingFitters {
  std::map<int, double> pooled; // family -> pooled error of its last run
  static double Pool(const FamilyFit& fit) {
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < fit.rollingCount; ++i) {
      sum += fit.rolling[i].dMad;
      count += fit.rolling[i].nMad;
    }
    return count > 0 ? sum / count : NAN;
  }
  ExpertFitters Table() {
    const ExpertFitters& base = DefaultExpertFitters();
    ExpertFitters t = base;
    t.boxJenkins = [this, &base](RunContext& c, boxj& m, const FamilyFit& fit) {
      const int r = base.boxJenkins(c, m, fit);
      pooled[kFamilyBoxJenkins] = Pool(fit);
      return r;
    };
    t.smoothing = [this, &base](RunContext& c, exsm& m, const FamilyFit& fit, bool tcl) {
      const int r = base.smoothing(c, m, fit, tcl);
      if (fit.mode == 6 && fit.events == nullptr) pooled[kFamilySmoothing] = Pool(fit);
      return r;
    };
    return t;
  }
};

struct SelectFixture {
  _expert expert;
  settingsex settings;
  stdstat stats;
  tseries series;
  RunContext context;
  SelectFixture() {
    context.pExpert = &expert;
    context.pSettings = &settings;
    context.pStdStat = &stats;
    context.settings.dPow = 1.0;
    context.settings.dUpperPercentile = 97.5;
    context.settings.dLowerPercentile = 2.5;
  }
  int Select(const std::vector<double>& y, int ppc, const ExpertFitters& fitters) {
    const int n = static_cast<int>(y.size());
    series.nLen = n;
    series.nHorizon = 12;
    series.nPpc = ppc;
    series.nPpy = ppc;
    series.nP1 = 1;
    return ExpertSelect(context, fitters, false, y.data(), &series, n, n + 12, ppc);
  }
};

TEST(ExpertEndToEndTest, TrendedSeasonalMonthlyGoesToAContestWinnerWithItsPooledError) {
  SelectFixture f;
  PoolingFitters pooling;
  const std::vector<double> y = TrendedSeasonalMonthly(72);
  f.settings.bExpTryConstLevel = 0;
  const int family = f.Select(y, 12, pooling.Table());
  ASSERT_TRUE(family == kFamilySmoothing || family == kFamilyBoxJenkins) << family;
  const double best = f.expert.GetBestCrit();
  ASSERT_TRUE(std::isfinite(best));
  ASSERT_EQ(pooling.pooled.count(family), 1u);
  EXPECT_DOUBLE_EQ(best, pooling.pooled[family]);
  EXPECT_EQ(f.expert.nMaximumHorizon, 12);
  EXPECT_GT(f.expert.nAttemptedForecasts, 0);
}

TEST(ExpertEndToEndTest, IntermittentAndCountSeriesKeepTheirFamilies) {
  SelectFixture intermittent;
  EXPECT_EQ(intermittent.Select(IntermittentDemand(80), 1, DefaultExpertFitters()), kFamilyCroston);
  SelectFixture counts;
  EXPECT_EQ(counts.Select(SmallCounts(60), 1, DefaultExpertFitters()), kFamilyDiscrete);
}

TEST(ExpertEndToEndTest, ForecastEntryWithFamilyZeroFitsTheChosenFamily) {
  const std::vector<double> y = TrendedSeasonalMonthly(72);
  testing::SeriesFixture fixture(72, 12, 12);
  for (int t = 0; t < 72; ++t) fixture.series.pfY[t] = y[t];
  fixture.settings.iModelFamily = 0;
  fixture.settings.dUpperPercentile = 97.5;
  fixture.settings.dLowerPercentile = 2.5;
  _expert expert;
  ForecastRecords records = fixture.Records();
  records.expert = &expert;
  ASSERT_EQ(Forecast7(records, nullptr, DefaultForecastFamilies(), DefaultEntryServices()), VNT_OK);
  EXPECT_TRUE(fixture.settings.iModelFamily == 1 || fixture.settings.iModelFamily == 2);
  EXPECT_EQ(expert.iModelFamily, fixture.settings.iModelFamily);
  // The forecasts carry on the trend: the next year is above the last one on average.
  double last = 0.0, next = 0.0;
  for (int t = 0; t < 12; ++t) {
    last += y[60 + t];
    next += fixture.series.pfPoint[72 + t];
  }
  EXPECT_GT(next, last);
}

// Expert selection whose contest picks seasonal simplification, with a caller's smoothing
// state that starts empty: the state keeps the whole bucket series, horizon included, and
// the final fit reads no further (it read five periods past the kept series).
TEST(ExpertEndToEndTest, ChosenBucketSeriesIsKeptWholeInTheCallersState) {
  constexpr int kLength = 48;
  constexpr int kHorizon = 6;
  constexpr int kCycle = 13;
  constexpr int kFirstPeriod = 3;
  std::vector<double> y(kLength);
  for (int t = 0; t < kLength; ++t)
    y[t] = 30.0 + 8.0 * std::sin(2.0 * M_PI * t / 12.0) + 0.2 * t + (t * 7) % 5;
  testing::SeriesFixture fixture(kLength, kHorizon, kCycle);
  std::copy(y.begin(), y.end(), fixture.series.pfY);
  fixture.series.nP1 = kFirstPeriod;
  fixture.settings.iModelFamily = 0;
  fixture.settings.bNegative = 0;
  fixture.settings.bExpTryConstLevel = 1;
  std::strcpy(fixture.settings.szExsm, "**");
  smstate state;
  ForecastRecords records = fixture.Records();
  records.smState = &state;
  ASSERT_EQ(Forecast7(records, nullptr, DefaultForecastFamilies(), DefaultEntryServices()), VNT_OK);
  ASSERT_EQ(state.bSSEvents, 1) << "the contest chose seasonal simplification";
  const int size = fixture.settings.nSeasSimpBucketSize;
  ASSERT_EQ(size, 2);
  ASSERT_GE(state.nEvents, kLength + kHorizon);
  // Period t sits at place (kFirstPeriod - 1 + t) mod 13 of the cycle; places 0-1 are bucket
  // 1, 2-3 bucket 2, ... and the leftover place 12 joins the last bucket, 6.
  for (int t = 0; t < kLength + kHorizon; ++t) {
    const int place = (kFirstPeriod - 1 + t) % kCycle;
    EXPECT_EQ(state.fEvents[t], std::min(place / size + 1, kCycle / size)) << t;
  }
}

} // namespace
} // namespace vantrel
