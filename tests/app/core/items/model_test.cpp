// The model classes: the factory's type and sub-type filtering, constructor defaults, the
// structural queries, the record copies and unique identifiers across threads.

#include "app/core/items/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

#include "app/core/items/model_exsm.h"

namespace vantrel {
namespace {

// The family codes have gaps, and a code in a gap or out of range gives a null pointer instead of
// a base model. Code that passes on a type from elsewhere must therefore check the result before
// using it.
TEST(CreateModelTest, EveryFamilyCodeMakesItsClassAndOthersNone) {
  const int families[] = {0, 1, 2, 3, 4, 5, 6, 12, 14, 16, 17, 18, 19};
  for (const int type : families) {
    SCOPED_TRACE(type);
    const auto model = CreateModel(type, 0);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetType(), type);
  }
  for (const int type : {-1, 7, 8, 11, 13, 15, 20, 1000}) EXPECT_EQ(CreateModel(type, 0), nullptr) << type;
}

TEST(CreateModelTest, SubTypesAreFilteredByTheClass) {
  struct Case {
    int type;
    int subType;
    int kept;
  };
  // A sub-type the class does not accept falls back to 0 without an error: type 2 turns 3 into 0
  // but keeps 5, while type 1 keeps 3, 6 and 7. IsCustom follows the kept value, so CreateModel(2,
  // 3) is not custom.
  const Case cases[] = {{2, 3, 0}, {2, 5, 5}, {0, 7, 0}, {4, 5, 5}, {1, 3, 3}, {1, 7, 7}, {1, 6, 6}};
  for (const Case& c : cases) {
    const auto model = CreateModel(c.type, c.subType);
    EXPECT_EQ(model->GetSubType(), c.kept) << c.type << "/" << c.subType;
  }
  EXPECT_TRUE(CreateModel(2, 5)->IsCustom());
  EXPECT_FALSE(CreateModel(2, 3)->IsCustom());
}

TEST(CreateModelTest, ConstructorDefaults) {
  const auto base = CreateModel(0, 0);
  EXPECT_EQ(base->dPow, 1.0);
  EXPECT_TRUE(base->bUnset);
  EXPECT_FALSE(base->bPowGiven);
  EXPECT_EQ(base->eSeasSimp, 9);
  EXPECT_EQ(base->nSeasSimpBucketSize, 1);

  const auto smoothing = CreateModel(1, 0);
  // The reference points into the object held by smoothing, so that variable must stay alive as
  // long as es is used.
  const auto& es = static_cast<const CModelExSm&>(*smoothing);
  // The starting trend of 4 lies outside the 1 to 3 that HasTrend accepts, so a fresh smoothing
  // model reports no trend.
  EXPECT_EQ(es.trend, 4);
  EXPECT_EQ(es.seasonal, 3);
  EXPECT_EQ(es.xseasonal, 3);
  EXPECT_EQ(es.a, 0.0);
  EXPECT_EQ(es.cTrend, '*');
  EXPECT_EQ(es.cSeasonal, '*');
  EXPECT_TRUE(es.bFreeWeights);
  EXPECT_FALSE(es.bCustomForm);

  // The same-as-last-year class writes its modifier at once; the other families start unset.
  EXPECT_FALSE(CreateModel(14, 0)->bUnset);
  for (const int type : {1, 2, 4, 5, 6, 12, 19}) EXPECT_TRUE(CreateModel(type, 0)->bUnset) << type;
  // The temporary model lives until the end of the full expression, which is long enough to read
  // dValue. The starting value differs by class: -999999 here, but -9999 for the analogy total and
  // the Bass inputs.
  EXPECT_EQ(static_cast<const CModelVerySimple&>(*CreateModel(14, 0)).dValue, -999999.0);

  const auto analogy = CreateModel(16, 0);
  EXPECT_EQ(static_cast<const CModelByAnalogy&>(*analogy).dTotal, -9999.0);
  EXPECT_FALSE(analogy->IsDefined()); // no analog series yet

  const auto bassModel = CreateModel(17, 0);
  const auto& bass = static_cast<const CModelBassDiffusion&>(*bassModel);
  EXPECT_EQ(bass.bEstimate, 1);
  EXPECT_EQ(bass.dPInput, -9999.0);
  EXPECT_EQ(bass.dMInput, -9999.0);

  const auto discreteModel = CreateModel(5, 0);
  const auto& discrete = static_cast<const CModelDiscrete&>(*discreteModel);
  EXPECT_EQ(discrete.exsmModel.trend, 4);
  EXPECT_EQ(discrete.dVarToMean, 0.0);
}

TEST(ModelQueriesTest, BoxJenkinsStartupAndTrend) {
  CModelBoxJ arima;
  arima.d = 1;
  arima.sd = 1;
  arima.nSeasonLength = 12;
  EXPECT_EQ(arima.GetStartupLength(), 13); // D x season + d
  EXPECT_TRUE(arima.HasTrend());
  EXPECT_TRUE(arima.HasSeasonality());
  // Without the seasonal difference the season length drops out: 0 x 12 + 1 = 1. The remaining
  // ordinary difference alone does not count as a trend.
  arima.sd = 0;
  EXPECT_EQ(arima.GetStartupLength(), 1);
  EXPECT_FALSE(arima.HasTrend());
  EXPECT_FALSE(arima.HasSeasonality());
}

TEST(ModelQueriesTest, SmoothingTrendSeasonalityAndAutomatic) {
  CModelExSm es;
  EXPECT_TRUE(es.IsAutoExSm());
  es.cSeasonal = 'N';
  EXPECT_FALSE(es.IsAutoExSm());
  for (int trend = 0; trend <= 4; ++trend) {
    es.trend = trend;
    EXPECT_EQ(es.HasTrend(), trend >= 1 && trend <= 3) << trend;
  }
  es.seasonal = 2;
  EXPECT_TRUE(es.IsMultiplicative());
  es.seasonal = 0;
  es.bExtraSeasonalMain = 1;
  EXPECT_TRUE(es.HasSeasonality());
  es.bCustomForm = 1;
  EXPECT_FALSE(es.IsAutomatic());
  EXPECT_TRUE(es.IsCustom());
}

TEST(ModelQueriesTest, CurveTrendAndDiscreteSize) {
  CModelCurveFit curve;
  curve.iCurve = 2;
  curve.dTheta[2] = 0.5;
  EXPECT_TRUE(curve.HasTrend());
  curve.iCurve = 4;
  // dTheta[2] still holds 0.5, so the answer depends on the kind of curve and not on that
  // parameter alone.
  EXPECT_FALSE(curve.HasTrend());
  // NaN is unequal to every number but false under < and >, so rewriting the comparison in
  // HasTrend can flip this result.
  curve.dTheta[0] = std::numeric_limits<double>::quiet_NaN(); // a NaN parameter counts as a trend
  EXPECT_TRUE(curve.HasTrend());

  CModelDiscrete discrete;
  discrete.dist = 0;
  discrete.dVarToMean = 3.0;
  EXPECT_EQ(discrete.SetLastValue(7.0), 0.5); // 1 / (3 - 1)
  EXPECT_EQ(discrete.dLastValue, 7.0);
  discrete.dVarToMean = 1.0;
  // A ratio of 1 would divide by zero in 1 / (1 - 1); the method returns -1 instead.
  EXPECT_EQ(discrete.SetLastValue(7.0), -1.0);
  discrete.dist = 1;
  // The ratio is still 1 here, yet the result is 0, so the distribution is decided before the
  // ratio is looked at.
  EXPECT_EQ(discrete.SetLastValue(7.0), 0.0);

  CModelByAnalogy analogy;
  analogy.nStartYear = 2020;
  analogy.nStartPeriod = 3;
  analogy.nPpy = 12;
  // 2020 x 12 + 3 = 24243, with periods counted from 1. A year of 0 gives -1 rather than the 3
  // that the same sum would yield.
  EXPECT_EQ(analogy.GetStartPeriodIndex(), 24243);
  analogy.nStartYear = 0;
  EXPECT_EQ(analogy.GetStartPeriodIndex(), -1);
}

TEST(ModelCopyTest, SmoothingRecordAndModelCopies) {
  exsm record;
  record.a = 0.3;
  record.b = 0.1;
  record.c = 0.2;
  record.cx = 0.4;
  record.d = 0.9;
  record.trend = 2;
  record.seasonal = 1;
  record.xseasonal = 1;
  record.iVariance = 2;
  record.bConstLevel = 1;
  CModelExSm model;
  // Set beforehand so that the load has something to clear: loading a record ends the custom form.
  model.bCustomForm = 1;
  model.LoadFromRecord(record);
  EXPECT_FALSE(model.bCustomForm);
  exsm back;
  model.StoreToRecord(back);
  EXPECT_EQ(back.d, 0.9);
  EXPECT_EQ(back.iVariance, 2);
  EXPECT_EQ(back.bConstLevel, 1);

  model.cTrend = 'D';
  model.dPow = 0.5;
  // The sub-type and eSeasSimp get values other than their defaults, because otherwise a field
  // left out of the copy would look the same as a copied one. The target keeps its own 0 and 9,
  // and also its own identifier.
  model.nSubType = 7;
  model.eSeasSimp = 5;
  CModelExSm copy;
  copy.CopyModelFrom(model);
  EXPECT_EQ(copy.a, 0.3);
  EXPECT_EQ(copy.cTrend, 'D');
  EXPECT_EQ(copy.dPow, 0.5);
  EXPECT_EQ(copy.nSubType, 0); // not copied
  EXPECT_EQ(copy.eSeasSimp, 9);
  EXPECT_NE(copy.nId, model.nId);
}

TEST(ModelCopyTest, BoxJenkinsAndOtherRecords) {
  CModelBoxJ source;
  source.p = 2;
  source.sq = 1;
  // Index 8 lies well beyond p = 2, so a copy limited to the first p coefficients would lose this
  // value.
  source.a[8] = 0.25;
  source.constant = 3.0;
  source.nDataLength = 48;
  source.nSeasonLength = 12;
  source.bUnset = 0;
  CModelBoxJ copy;
  copy.CopyModelFrom(source);
  EXPECT_EQ(copy.p, 2);
  EXPECT_EQ(copy.sq, 1);
  EXPECT_EQ(copy.a[8], 0.25);
  EXPECT_EQ(copy.nDataLength, 48);
  EXPECT_FALSE(copy.bUnset);

  crostonstats stats;
  stats.dMeanX = 4.0;
  stats.dPHit = 0.5; // not copied
  stats.bNormal = 1;
  CModelCroston croston;
  croston.LoadFromRecord(stats);
  EXPECT_EQ(croston.dMeanX, 4.0);
  EXPECT_EQ(croston.dPHit, 0.0);
  EXPECT_EQ(croston.bNormal, 1);

  curvefitting curve;
  curve.iCurve = 1;
  // Two parameters means indexes 0 and 1 are taken over; the 9.0 at index 2 must not reach the
  // model.
  curve.nParms = 2;
  curve.dTheta[1] = 2.0;
  curve.dTheta[2] = 9.0; // beyond nParms
  CModelCurveFit fit;
  fit.LoadFromRecord(curve);
  EXPECT_EQ(fit.dTheta[1], 2.0);
  EXPECT_EQ(fit.dTheta[2], 0.0);
}

TEST(ModelCopyTest, SimpleMethodIntoRunSettings) {
  CModelVerySimple fixed;
  fixed.bFixed = 1;
  fixed.dValue = 42.0;
  settingsex settings;
  // All three flags start at 1 to show that StoreToSettings clears them itself and does not rely
  // on fresh settings. The second model reuses the same object for that reason.
  settings.bVSPercent = settings.bVSIncrement = settings.bVSDelta = 1;
  fixed.StoreToSettings(settings);
  EXPECT_EQ(settings.bVSPercent + settings.bVSIncrement + settings.bVSDelta, 0); // fixed: all clear
  EXPECT_EQ(settings.dVSValue, 42.0);
  CModelVerySimple delta;
  delta.bIncrement = 1;
  delta.bDelta = 1;
  delta.StoreToSettings(settings);
  EXPECT_EQ(settings.bVSIncrement, 1);
  EXPECT_EQ(settings.bVSDelta, 1);
  EXPECT_EQ(settings.bVSPercent, 0);
}

TEST(ModelStatisticsTest, CopyWithoutOutliersAndLjungBoxLabel) {
  stdstat statistics;
  statistics.lbdf = 12;
  statistics.ymean = 5.0;
  statistics.AllocOutliers(3);
  const CModelStdStat copy(statistics);
  EXPECT_EQ(copy.ymean, 5.0);
  // The copy holds null instead of the source's pointer, so the two objects do not share the
  // outlier array.
  EXPECT_EQ(copy.pOutliers, nullptr);
  EXPECT_EQ(copy.GetType(), 0);
  EXPECT_EQ(copy.GetLjungBoxLabel(), "Ljung-Box(12)");
}

TEST(ModelIdTest, UniqueUnderConcurrentCreation) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 2000;
  std::vector<std::vector<int>> ids(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because t changes while the threads run. Each thread
    // appends only to its own inner vector, and the outer one has its full size before the first
    // thread starts, so the lists need no lock.
    threads.emplace_back([&ids, t] {
      // Types 1 and 2 alternate, so the identifiers must be unique across classes and not just
      // within one.
      for (int i = 0; i < kPerThread; ++i) ids[t].push_back(CreateModel(1 + i % 2, 0)->nId);
    });
  }
  // Joining comes before the lists are read, since reading them during the appends would be a data
  // race.
  for (auto& thread : threads) thread.join();
  std::vector<int> all;
  for (const auto& list : ids) all.insert(all.end(), list.begin(), list.end());
  // adjacent_find compares neighbours only, so duplicates are found only after sorting. The size
  // check then confirms all 8 x 2000 = 16000 identifiers were collected.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
  // Peeking does not use the number up: the next model made gets it. This holds only while no
  // other thread creates models, hence its place after the joins.
  const int next = PeekNextModelId();
  EXPECT_EQ(CModel().nId, next);
}

} // namespace
} // namespace vantrel
