// Constructor defaults of every engine record, as one table of (field, value, expected).
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"
#include "vantrel/model_records.h"
#include "vantrel/regression_records.h"
#include "vantrel/series_records.h"

namespace {

// One row of the table. Integers, flags, floats and null checks are all widened to double so that
// one comparison serves every type. The label is what a failure prints, since the numbers alone
// would not tell which member differs.
struct FieldDefault {
  std::string field;
  double actual;
  double expected;
};

// Builds one record of each type and reads its members before anything is assigned. The rows hold
// copies of the values, so the records can end with this function while the table lives on. A
// pointer is never stored itself, only the result of comparing it with null, so 1 in those rows
// means the pointer is null.
std::vector<FieldDefault> DefaultsOfFreshRecords() {
  // No initialiser is given, so the values come from the type's own constructor or member
  // initialisers. Const also makes the compiler refuse a type that would leave plain members
  // uninitialised.
  const tseries series;
  const sigmavalues sigma;
  const settingsex settings;
  const stdstat stats;
  const smstate state;
  const rollstat roll;
  const exsm smoothing;
  const boxj arima;
  const _sma average;
  // Its embedded smoothing record keeps the same defaults as a separate one, 4, 3 and 3, whereas
  // the one embedded in _expert is expected to have trend 0.
  const _dscr discrete;
  const crostonstats croston;
  const curvefitting curve;
  const BASSDIFF bass;
  const BYANLG analogy;
  const _expert expert;
  const dreg regression;
  // The decimal character depends on the locale, so its row holds only while the process is in the
  // C locale, where a program starts unless it calls setlocale.
  const MACHLEARNSET ml;
  const MACHLEARNSPACE space;
  // Expected values are written in the member's own precision: 0.1F widened to double is about
  // 0.1000000015 and would not equal the literal 0.1.
  return {
      {"tseries.nLen", double(series.nLen), 0},
      {"tseries.pfY is null", double(series.pfY == nullptr), 1},
      {"tseries.pSigma is null", double(series.pSigma == nullptr), 1},
      {"sigmavalues.dPow", sigma.dPow, 1.0},
      {"sigmavalues.nHorizon", double(sigma.nHorizon), 0},
      {"sigmavalues.pfValue is null", double(sigma.pfValue == nullptr), 1},
      {"settingsex.dPow", settings.dPow, 1.0},
      {"settingsex.dUpperPercentile", settings.dUpperPercentile, 0},
      {"settingsex.dLowerPercentile", settings.dLowerPercentile, 0},
      {"settingsex.eDefaultXSeas", double(settings.eDefaultXSeas), 3},
      {"settingsex.nFixedAfter", double(settings.nFixedAfter), -1},
      {"settingsex.bExSmUseDoubleIndex", double(settings.bExSmUseDoubleIndex), 1},
      {"settingsex.bExSmNormalizeComps", double(settings.bExSmNormalizeComps), 1},
      {"settingsex.bEnhancedExpertHoldout", double(settings.bEnhancedExpertHoldout), 1},
      {"settingsex.bExpTryMachLearn", double(settings.bExpTryMachLearn), 1},
      {"settingsex.iModelFamily", double(settings.iModelFamily), 0},
      {"settingsex.bExpTryConstLevel", double(settings.bExpTryConstLevel), 0},
      {"settingsex.szExsm is empty", double(settings.szExsm[0] == '\0'), 1},
      {"stdstat.nIterations", double(stats.nIterations), 0},
      {"stdstat.pOutliers is null", double(stats.pOutliers == nullptr), 1},
      {"smstate.seas is null", double(state.seas == nullptr), 1},
      {"rollstat.nMad", double(roll.nMad), 0},
      {"exsm.trend", double(smoothing.trend), 4},
      {"exsm.seasonal", double(smoothing.seasonal), 3},
      {"exsm.xseasonal", double(smoothing.xseasonal), 3},
      {"exsm.bConstLevel", double(smoothing.bConstLevel), 0},
      {"boxj.p", double(arima.p), 0},
      {"_sma.nTerms", double(average.nTerms), 0},
      {"_dscr.exsmModel.trend", double(discrete.exsmModel.trend), 4},
      {"_dscr.exsmModel.seasonal", double(discrete.exsmModel.seasonal), 3},
      {"_dscr.exsmModel.xseasonal", double(discrete.exsmModel.xseasonal), 3},
      {"_dscr.exsmModel.bConstLevel", double(discrete.exsmModel.bConstLevel), 0},
      {"_dscr.dist", double(discrete.dist), 0},
      {"crostonstats.dAlphaSize", croston.dAlphaSize, 0},
      {"crostonstats.bWithinNegThresh", double(croston.bWithinNegThresh), 0},
      {"curvefitting.iCurve", double(curve.iCurve), 0},
      {"BASSDIFF.bFitted", double(bass.bFitted), 0},
      {"BYANLG.bFitted", double(analogy.bFitted), 0},
      // _expert: every byte zero, the embedded smoothing record included.
      {"_expert.iModelFamily", double(expert.iModelFamily), 0},
      {"_expert.exsmModel.trend", double(expert.exsmModel.trend), 0},
      {"_expert.dBestBic", expert.dBestBic, 0},
      {"dreg.nBeta", double(regression.nBeta), 0},
      {"dreg.bCalendar", double(regression.bCalendar), 0},
      {"MACHLEARNSET.nRounds", double(ml.nRounds), 40},
      {"MACHLEARNSET.nMaxDepth", double(ml.nMaxDepth), 3},
      {"MACHLEARNSET.fEta", double(ml.fEta), double(0.1F)},
      {"MACHLEARNSET.fSubSample", double(ml.fSubSample), 1.0},
      {"MACHLEARNSET.bSquaredError", double(ml.bSquaredError), 1},
      {"MACHLEARNSET.bSeasonalLag", double(ml.bSeasonalLag), 1},
      {"MACHLEARNSET.bCyclicalLag", double(ml.bCyclicalLag), 1},
      {"MACHLEARNSET.bOnePeriodLag", double(ml.bOnePeriodLag), 1},
      {"MACHLEARNSET.bYear", double(ml.bYear), 0},
      {"MACHLEARNSET.bSeasonalPeriod", double(ml.bSeasonalPeriod), 1},
      {"MACHLEARNSET.bCyclicalPeriod", double(ml.bCyclicalPeriod), 1},
      {"MACHLEARNSET.bCyclicalMovingAverage", double(ml.bCyclicalMovingAverage), 1},
      {"MACHLEARNSET.bOneYearMovingAverage", double(ml.bOneYearMovingAverage), 1},
      {"MACHLEARNSET.bOptimize", double(ml.bOptimize), 1},
      {"MACHLEARNSET.bOptimized", double(ml.bOptimized), 0},
      {"MACHLEARNSET.nMinDepthTweedie", double(ml.nMinDepthTweedie), 1},
      {"MACHLEARNSET.nMaxDepthTweedie", double(ml.nMaxDepthTweedie), 2},
      {"MACHLEARNSET.nMinDepthSquared", double(ml.nMinDepthSquared), 1},
      {"MACHLEARNSET.nMaxDepthSquared", double(ml.nMaxDepthSquared), 3},
      {"MACHLEARNSET.dOosCrit", ml.dOosCrit, DBL_MAX},
      {"MACHLEARNSET.bModelValid", double(ml.bModelValid), 0},
      {"MACHLEARNSET.hBooster is empty", double(!ml.hBooster), 1},
      {"MACHLEARNSET.hWarmBooster is empty", double(!ml.hWarmBooster), 1},
      {"MACHLEARNSET.piLags is null", double(ml.piLags == nullptr), 1},
      {"MACHLEARNSET.cDecimal in the C locale", double(ml.cDecimal), double('.')},
      {"MACHLEARNSPACE.pSet is null", double(space.pSet == nullptr), 1},
      {"MACHLEARNSPACE.nThreads", double(space.nThreads), 0},
      {"MACHLEARNSPACE.mapFeatures is empty", double(space.mapFeatures.empty()), 1},
  };
}

TEST(RecordDefaultsTest, EveryRecordStartsFromItsDefaults) {
  for (const FieldDefault& row : DefaultsOfFreshRecords()) {
    // Exact equality suits values that were stored and widened without arithmetic. EXPECT rather
    // than ASSERT lets the loop go on, so one run reports every default that differs.
    EXPECT_EQ(row.actual, row.expected) << row.field;
  }
}

// The array length is the history plus the larger of the horizon and twice the holdout. The three
// calls cover each side of that choice and the tie.
TEST(RecordDefaultsTest, SeriesArrayLengthCoversHoldoutAndHorizon) {
  tseries series;
  series.nLen = 48;
  series.nHorizon = 12;
  // With no holdout the horizon decides: 48 + 12 = 60.
  EXPECT_EQ(series.GetArrayLength(0), 60);
  // Twice the holdout is 20, more than the horizon of 12, so the length is 48 + 20 = 68.
  EXPECT_EQ(series.GetArrayLength(10), 68) << "2 x holdout beyond the history exceeds the horizon";
  EXPECT_EQ(series.GetArrayLength(6), 60) << "equal lengths";
}

// Moves fields away from their defaults and then resets. A field left at its default would prove
// nothing, because kept and restored would look the same.
TEST(RecordDefaultsTest, MachineLearningResetKeepsOnlyItsThreeFields) {
  MACHLEARNSET ml;
  // Differs from the '.' of a fresh record in the C locale, so finding it after the reset shows
  // that it was kept and not worked out again.
  ml.cDecimal = ',';
  ml.bSquaredError = 0;
  // The escaped bytes lie outside ASCII, so the later comparison also shows that the text survives
  // byte for byte.
  ml.sModelItem = "Item \xC3\xA4";
  ml.sModelDump = "{\"learner\":{}}";
  ml.nRounds = 7;
  ml.nRoundsUsed = 5;
  ml.bModelValid = 1;
  ml.dOosCrit = 0.25;
  ml.nLenAtFit = 36;
  // A local array lent to the record. The reset has to let go of the pointer without freeing it,
  // since this memory is not from the heap.
  int lags[] = {2, 3};
  ml.piLags = lags;
  ml.nLags = 2;

  ml.Reset();

  // The three fields that survive: the decimal character, the squared-error switch and the item
  // text.
  EXPECT_EQ(ml.cDecimal, ',');
  EXPECT_EQ(ml.bSquaredError, 0);
  EXPECT_EQ(ml.sModelItem, "Item \xC3\xA4");
  // The dump is emptied although the item text beside it is kept, so the reset treats the strings
  // one by one.
  EXPECT_TRUE(ml.sModelDump.empty());
  // Back to the constructor's 40, not to zero: a reset that merely cleared the memory would fail
  // here and at the DBL_MAX check.
  EXPECT_EQ(ml.nRounds, 40);
  EXPECT_EQ(ml.nRoundsUsed, 0);
  EXPECT_EQ(ml.bModelValid, 0);
  EXPECT_EQ(ml.dOosCrit, DBL_MAX);
  EXPECT_EQ(ml.nLenAtFit, 0);
  // Pointer and count are cleared together; a count of 2 left beside a null pointer would invite a
  // read through null.
  EXPECT_EQ(ml.piLags, nullptr);
  EXPECT_EQ(ml.nLags, 0);
}

} // namespace
