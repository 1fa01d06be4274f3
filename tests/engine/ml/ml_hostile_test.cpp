// Machine learning under hostile data and on many threads: values the booster cannot take
// end with a status, the round criterion equals the library's own evaluation, and forecasts
// made on eight threads at once are bit-identical to the same forecasts made one by one.
#include <gtest/gtest.h>
#include <xgboost/c_api.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ml/ml_search.h"
#include "vantrel/expert_record.h"
#include "vantrel/forecast_api.h"
#include "vantrel/ml_records.h"
#include "vantrel/status_codes.h"

namespace vantrel {
namespace {

// The round criterion against the library's own evaluation line (the oracle) on the same
// booster, round by round, for both objectives the family uses.
TEST(MlHostileTest, RoundCriterionEqualsTheLibrarysEvaluation) {
  struct Row {
    const char* objective;
    const char* power; // null for squared error
  };
  for (const Row& row :
       {Row{"reg:squarederror", nullptr}, Row{"reg:tweedie", "1.65"}, Row{"reg:tweedie", "1.3"}}) {
    SCOPED_TRACE(row.objective + std::string(row.power != nullptr ? row.power : ""));
    const int rows = 40;
    std::vector<float> cells, labels;
    for (int t = 0; t < rows; ++t) {
      cells.push_back(static_cast<float>(t % 12));
      cells.push_back(static_cast<float>(t));
      labels.push_back(
          static_cast<float>(row.power != nullptr ? (t % 5 == 0 ? 3 : t % 2) : 50 + 10 * std::sin(t)));
    }
    DMatrixHandle matrix = nullptr;
    ASSERT_EQ(XGDMatrixCreateFromMat(cells.data(), rows, 2, -9999.0F, &matrix), 0);
    ASSERT_EQ(XGDMatrixSetFloatInfo(matrix, "label", labels.data(), rows), 0);
    BoosterHandle booster = nullptr;
    ASSERT_EQ(XGBoosterCreate(&matrix, 1, &booster), 0);
    XGBoosterSetParam(booster, "nthread", "1");
    XGBoosterSetParam(booster, "max_depth", "2");
    XGBoosterSetParam(booster, "objective", row.objective);
    if (row.power != nullptr) XGBoosterSetParam(booster, "tweedie_variance_power", row.power);
    const float rho = row.power != nullptr ? static_cast<float>(std::atof(row.power)) : 0.0F;
    for (int round = 0; round < 12; ++round) {
      ASSERT_EQ(XGBoosterUpdateOneIter(booster, round, matrix), 0);
      float ours = -1;
      ASSERT_TRUE(BoosterCriterion(booster, matrix, labels.data(), rows, rho, ours));
      const char* names[] = {"train"};
      const char* line = nullptr;
      ASSERT_EQ(XGBoosterEvalOneIter(booster, round, &matrix, names, 1, &line), 0);
      EXPECT_EQ(ours, ReadEvalNumber(line, ':', ',')) << line;
    }
    XGBoosterFree(booster);
    XGDMatrixFree(matrix);
  }
}

// One forecast with its own records, as an application worker makes it.
struct MlCall {
  MlCall(std::vector<double> values, int family) : history(std::move(values)) {
    const std::size_t length = history.size() + 6;
    point.assign(length, 0.0);
    upper.assign(length, 0.0);
    lower.assign(length, 0.0);
    stock.assign(6, 0.0);
    series.nLen = static_cast<int>(history.size());
    series.nHorizon = 6;
    series.nPpc = 12;
    series.nPpy = 12;
    series.nY1 = 2019;
    series.nP1 = 1;
    series.pfY = history.data();
    series.pfPoint = point.data();
    series.pfUpper = upper.data();
    series.pfLower = lower.data();
    series.pfStock = stock.data();
    settings.iModelFamily = family;
    settings.bExpTryMachLearn = 1;
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    std::strcpy(settings.szExsm, "**");
    space.pSet = &set;
    space.nThreads = 1;
  }
  int Run() {
    status = DlkForecast7(&series, &stats, &settings, nullptr, nullptr, &space, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, &expert);
    return status;
  }

  std::vector<double> history, point, upper, lower, stock;
  tseries series;
  stdstat stats;
  settingsex settings;
  _expert expert;
  MACHLEARNSET set;
  MACHLEARNSPACE space;
  int status = 0;
};

// Series that reach both boosters: smooth seasonal (squared error) and counts (Tweedie,
// with different variance powers); 36 to 72 periods long, no two alike.
std::vector<double> ThreadSeries(int k) {
  const int length = 36 + k % 37;
  std::vector<double> values(static_cast<std::size_t>(length));
  for (int t = 0; t < length; ++t) {
    if (k % 3 == 0) {
      values[static_cast<std::size_t>(t)] =
          40 + k + 8 * std::sin(2 * M_PI * t / 12.0) + 0.3 * t + (t * 7 % 5);
    } else if (k % 3 == 1) {
      values[static_cast<std::size_t>(t)] = (t * (k + 3)) % 7 == 0 ? 2 + k % 2 : ((t + k) % 4 == 0 ? 1 : 0);
    } else {
      values[static_cast<std::size_t>(t)] = (t * 5 + k) % 9 == 0 ? 150 + 10 * k : (t % 3 == 0 ? 4 : 0);
    }
  }
  return values;
}

// Expert selection (every family, machine learning included) over 200 different series,
// made by eight workers at once, equals the same forecasts made one by one, bit for bit.
TEST(MlHostileTest, EightThreadsGiveTheSerialResultsBitForBit) {
  constexpr int kThreads = 8;
  constexpr int kSeries = 200;
  std::vector<std::unique_ptr<MlCall>> serial, parallel;
  for (int k = 0; k < kSeries; ++k) {
    serial.push_back(std::make_unique<MlCall>(ThreadSeries(k), 0));
    parallel.push_back(std::make_unique<MlCall>(ThreadSeries(k), 0));
  }
  for (auto& call : serial) call->Run();
  {
    std::vector<std::jthread> workers;
    for (int w = 0; w < kThreads; ++w) {
      workers.emplace_back([&parallel, w] {
        for (std::size_t k = static_cast<std::size_t>(w); k < parallel.size(); k += kThreads)
          parallel[k]->Run();
      });
    }
  }
  int machineLearning = 0;
  for (int k = 0; k < kSeries; ++k) {
    SCOPED_TRACE(k);
    const MlCall& a = *serial[static_cast<std::size_t>(k)];
    const MlCall& b = *parallel[static_cast<std::size_t>(k)];
    EXPECT_EQ(a.status, VNT_OK);
    if (a.settings.iModelFamily == 19) ++machineLearning;
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.settings.iModelFamily, b.settings.iModelFamily);
    EXPECT_EQ(std::memcmp(a.point.data(), b.point.data(), a.point.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(a.upper.data(), b.upper.data(), a.upper.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(a.lower.data(), b.lower.data(), a.lower.size() * sizeof(double)), 0);
    EXPECT_EQ(a.expert.dMLCrit, b.expert.dMLCrit);
    EXPECT_EQ(a.set.nRoundsUsed, b.set.nRoundsUsed);
    EXPECT_EQ(a.set.nDepthUsed, b.set.nDepthUsed);
  }
  EXPECT_GT(machineLearning, 0); // the contest chose machine learning for some series
}

// After a call the set keeps what the next call reads and nothing of the depth search: no
// warm-start booster, and no trees unless a model is kept. A kept model forecasts the same
// in the next call whether its trees were kept or are read again from its booster.
TEST(MlHostileTest, ACallKeepsNoSearchLeftovers) {
  int won = 0, lost = 0;
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    MlCall kept(ThreadSeries(k), 0), reread(ThreadSeries(k), 0);
    ASSERT_EQ(kept.Run(), VNT_OK);
    ASSERT_EQ(reread.Run(), VNT_OK);
    EXPECT_FALSE(kept.set.hWarmBooster);
    if (kept.set.bModelValid == 0) {
      ++lost;
      EXPECT_TRUE(kept.space.vecTrees.empty());
      continue;
    }
    ++won;
    EXPECT_EQ(static_cast<int>(kept.space.vecTrees.size()), kept.set.nRoundsUsed);
    reread.space.vecTrees.clear();
    ASSERT_EQ(kept.Run(), VNT_OK);
    ASSERT_EQ(reread.Run(), VNT_OK);
    EXPECT_EQ(reread.point, kept.point);
  }
  EXPECT_GT(won, 0);
  EXPECT_GT(lost, 0);
}

// Values a single-precision booster cannot hold: the booster refuses them and the call ends
// with a status (machine learning is not used) instead of passing a null matrix on.
TEST(MlHostileTest, ValuesBeyondSinglePrecisionEndWithAStatus) {
  for (const double big : {3.5e38, 1e298}) {
    for (int family : {19, 0}) {
      SCOPED_TRACE(std::to_string(big) + ", family " + std::to_string(family));
      std::vector<double> values = ThreadSeries(0);
      if (big > 1e300 / 10) {
        for (double& v : values) v *= 1e296;
      } else {
        values[10] = big;
      }
      MlCall call(values, family);
      const int status = call.Run();
      if (family == 19) {
        EXPECT_NE(status, VNT_OK);
      }
      if (status == VNT_OK) {
        for (std::size_t t = 0; t < call.point.size(); ++t) EXPECT_TRUE(std::isfinite(call.point[t])) << t;
      }
    }
  }
  std::vector<double> history = ThreadSeries(0), forecasts(6);
  history[20] = 3.5e38;
  int family = 0;
  const int status = DlkForecastEZ(history.data(), static_cast<int>(history.size()), 2019, 1, 12, 12,
                                   forecasts.data(), 6, &family, nullptr, 0);
  if (status == VNT_OK) {
    for (double f : forecasts) EXPECT_TRUE(std::isfinite(f));
  }
}

} // namespace
} // namespace vantrel
