/*
 * Tests the entry points above the driver: the one-shot extension, the curve-fit fallback, outlier
 * passes and the replacement of machine learning by expert selection. Fake families log the calls,
 * and a default EntryServices or a single stubbed service takes the place of the library's own.
 * The later tests check the short model text and the statistics computed from given actuals and
 * fitted values. The extension lives in a context kept per thread, so a test that attaches a state
 * must see it detached before its locals go away.
 */
#include "engine/driver/forecast_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/api/model_text_ez.h"
#include "fake_families.h"
#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"

namespace vantrel {
namespace {

using testing::FakeFamilies;
using testing::FakeOutcome;
using testing::SeriesFixture;

TEST(ForecastEntriesTest, ExtensionAffectsExactlyTheNextShortCall) {
  smstate attached;
  attached.Alloc(12, 4);
  ForecastBounds bounds{100.0, 0.0, 1, 1};
  std::vector<const smstate*> statesSeen;
  std::vector<const ForecastBounds*> boundsSeen;
  ForecastFamilies families;
  // Captures the context's pointers while the fit is running, as they are detached once the call
  // ends. The second call's private state is only compared by address afterwards, not read.
  families.expSmoothing = [&](RunContext& context, const FamilyCall&, exsm&, int) {
    statesSeen.push_back(context.pSmState);
    boundsSeen.push_back(context.pBounds);
    return 0;
  };
  SeriesFixture fixture;
  fixture.settings.iModelFamily = 1;

  // Attached once but followed by two calls: the first must use up the attachment, so the second
  // sees no bounds and a state of its own.
  DlkForecastExtension(nullptr, nullptr, &attached, &bounds);
  ForecastShort(fixture.Records(), families);
  ForecastShort(fixture.Records(), families);

  ASSERT_EQ(statesSeen.size(), 2U);
  EXPECT_EQ(statesSeen[0], &attached);
  EXPECT_EQ(boundsSeen[0], &bounds);
  EXPECT_NE(statesSeen[1], &attached) << "the second call gets a private state";
  EXPECT_NE(statesSeen[1], nullptr);
  EXPECT_EQ(boundsSeen[1], nullptr);
  EXPECT_EQ(SharedRunContext().pSmState, nullptr);
}

TEST(ForecastEntriesTest, ResetDetachesWithoutACall) {
  smstate attached;
  DlkForecastExtension(nullptr, nullptr, &attached, nullptr);
  ResetDlkExtension();
  EXPECT_EQ(SharedRunContext().pSmState, nullptr);
}

TEST(ForecastEntriesTest, ExtensionIsPerThread) {
  smstate attached;
  DlkForecastExtension(nullptr, nullptr, &attached, nullptr);
  // Starts as a non-null pointer, so a null afterwards proves that the other thread really looked
  // and found nothing attached.
  const smstate* seenElsewhere = &attached;
  std::thread([&] { seenElsewhere = SharedRunContext().pSmState; }).join();
  EXPECT_EQ(seenElsewhere, nullptr);
  // No forecast has used up the attachment on this thread, so it is removed here; otherwise the
  // thread's context would keep pointing at a local that is about to be destroyed.
  ResetDlkExtension();
}

TEST(ForecastEntriesTest, CurveFitFailureFallsBackToExpertSelection) {
  SeriesFixture fixture;
  fixture.settings.iModelFamily = 12;
  fixture.settings.eModelMode = 3;
  curvefitting curve;
  ForecastRecords records = fixture.Records();
  records.curve = &curve;
  FakeFamilies fakes;
  // Expert selection picks arima, whose marker is 2. The requested mode 3 belonged to the failed
  // curve fit and is not passed on: arima runs in mode 0.
  fakes.Script("expert", {{2, VNT_OK}});
  EntryServices services;
  services.curveFit = [](RunContext& context, tseries*, stdstat*, settingsex*, curvefitting*) {
    return SetStatus(context, VNT_CURVE_NEEDS_POSITIVE);
  };
  const int status = Forecast7(records, nullptr, fakes.Table(), services);
  EXPECT_EQ(status, VNT_CURVE_NEEDS_POSITIVE) << "the caller learns why the curve was not used";
  EXPECT_EQ(fakes.calls, (std::vector<std::string>{"expert", "arima/0"}));
  EXPECT_EQ(fixture.settings.iModelFamily, 2);
  EXPECT_EQ(fixture.series.pfPoint[30 - 1], 2.0) << "the outputs are the fallback's";
}

TEST(ForecastEntriesTest, MachineLearningNeverRunsOutlierPasses) {
  SeriesFixture fixture;
  std::vector<double> corrected(24, 0.0);
  fixture.series.pfYCorrected = corrected.data();
  fixture.settings.iModelFamily = 19;
  // These settings ask for outlier passes, but machine learning must be called just once. eLogic
  // comes back as 0, so the caller can tell that no passes were made.
  fixture.settings.eLogic = 2;
  fixture.settings.nMaxIterations = 3;
  MACHLEARNSET set;
  MACHLEARNSPACE space;
  // The space needs a set attached before the call.
  space.pSet = &set;
  FakeFamilies fakes;
  EXPECT_EQ(Forecast7(fixture.Records(), &space, fakes.Table(), EntryServices{}), VNT_OK);
  EXPECT_EQ(fakes.calls, std::vector<std::string>{"ml"});
  EXPECT_EQ(fixture.settings.eLogic, 0);
  EXPECT_EQ(corrected[23], 24.0) << "the history is copied into the corrected array";
}

TEST(ForecastEntriesTest, FirstPassGetsTheSpaceAndClearsTheMachineLearningCount) {
  SeriesFixture fixture;
  std::vector<double> corrected(24, 0.0);
  fixture.series.pfYCorrected = corrected.data();
  fixture.settings.iModelFamily = 1;
  fixture.settings.eLogic = 1;
  fixture.settings.nMaxIterations = 1;
  _expert expert;
  // Set to a nonzero value so that clearing it can be seen. With nMaxIterations at 1, smoothing is
  // called twice: once for the pass and once for the final run.
  expert.nMLOOSTests = 1;
  ForecastRecords records = fixture.Records();
  records.expert = &expert;
  MACHLEARNSET set;
  MACHLEARNSPACE space;
  space.pSet = &set;
  FakeFamilies fakes;
  Forecast7(records, &space, fakes.Table(), EntryServices{});
  EXPECT_EQ(expert.nMLOOSTests, 0);
  EXPECT_EQ(fakes.calls, (std::vector<std::string>{"smoothing/0", "smoothing/0"}))
      << "one pass and the final run";
}

TEST(ForecastEntriesTest, ExSubstitutesExpertSelectionForMachineLearning) {
  SeriesFixture fixture;
  fixture.settings.iModelFamily = 19;
  fixture.settings.eModelMode = 2;
  FakeFamilies fakes;
  // Family 19 is replaced by expert selection, which chooses the moving average. That family is
  // fitted twice but the selection runs only once, and the requested mode 2 is not carried over to
  // the average.
  fakes.Script("expert", {{4, VNT_OK}});
  EXPECT_EQ(ForecastEx(fixture.Records(), nullptr, fakes.Table(), EntryServices{}), VNT_OK);
  EXPECT_EQ(fakes.calls, (std::vector<std::string>{"expert", "average/0", "average/0"}));
  EXPECT_EQ(fixture.settings.iModelFamily, 4);
}

struct TextCase {
  int family;
  const char* expected;
};

TEST(ShortModelTextTest, FormatsEachFamily) {
  // All the records are filled at once, so a wrong text would show that the family code picked the
  // wrong record. Smoothing weights print with three decimals and the croston means with two, so
  // 3.456 becomes 3.46.
  ShortTextModels models;
  models.smoothing.trend = 1;
  models.smoothing.seasonal = 2;
  models.smoothing.a = 0.2;
  models.smoothing.b = 0.05;
  models.smoothing.c = 0.1;
  models.arima.p = 1;
  models.arima.d = 1;
  models.arima.q = 2;
  models.average.nTerms = 6;
  models.discrete.dist = 1;
  // Trend 0 and seasonal 0 both print as N, and a model without either shows only its level
  // weight: NN(0.350).
  models.discrete.exsmModel.trend = 0;
  models.discrete.exsmModel.seasonal = 0;
  models.discrete.exsmModel.a = 0.35;
  models.croston.dMeanT = 3.456;
  models.croston.dMeanX = 12.0;
  models.curve.iCurve = 5;
  MACHLEARNSET ml;
  ml.nDepthUsed = 3;
  ml.nRoundsUsed = 40;

  const TextCase cases[] = {
      {1, "LM(0.200,0.050,0.100)"}, {2, "ARIMA(1,1,2)"}, {4, "SMA(6)"},    {5, "Poisson NN(0.350)"},
      {6, "INTER(3.46,12.00)"},     {12, "SCURVE"},      {19, "ML(3,40)"},
  };
  for (const TextCase& row : cases) {
    EXPECT_EQ(ShortModelText(models, ml, row.family).value_or("<none>"), row.expected) << row.family;
  }
  // Family 14 has no short text. The result is an empty optional, not an empty string, so callers
  // must test for it.
  EXPECT_FALSE(ShortModelText(models, ml, 14).has_value());
  // With seasonal orders present, a second factor follows the first: sp stays 0 while sd and sq
  // are 1, giving (0,1,1).
  models.arima.sd = 1;
  models.arima.sq = 1;
  EXPECT_EQ(ShortModelText(models, ml, 2).value_or(""), "ARIMA(1,1,2)*(0,1,1)");
  models.discrete.dist = 0;
  EXPECT_EQ(ShortModelText(models, ml, 5).value_or(""), "NegBin NN(0.350)");
  // A curve record with iCurve 0 names no curve, so family 12 gives no text either.
  models.curve.iCurve = 0;
  EXPECT_FALSE(ShortModelText(models, ml, 12).has_value());
}

TEST(ShortModelTextTest, SmoothingLettersAndConstantLevel) {
  exsm model;
  model.trend = 2;
  model.seasonal = 0;
  model.bConstLevel = 1;
  // Small weights are rounded, not dropped: 0.0001 prints as 0.000. With seasonal 0 the third
  // weight is left out.
  model.a = 0.0001;
  model.b = 0.3;
  EXPECT_EQ(ShortSmoothingText(model), "DN-CL(0.000,0.300)");
  // A trend code outside the known letters prints as an asterisk, and its weight is left out even
  // though b still holds 0.3. The second number is therefore c, the seasonal weight.
  model.trend = 7;
  model.seasonal = 1;
  model.bConstLevel = 0;
  model.c = 0.25;
  EXPECT_EQ(ShortSmoothingText(model), "*A(0.000,0.250)");
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

// Actuals 10, 12, 14, 16 against fitted 11, 11, 15, 15: residuals -1, 1, -1, 1.
TEST(ForecastStatsTest, StatisticsOfGivenValues) {
  const double actuals[] = {10, 12, 14, 16};
  const double fitted[] = {11, 11, 15, 15};
  // Power 1 leaves both series as they are. Four squared residuals of 1 sum to 4, their mean
  // absolute value is 1, and the mean of the actuals is 52 / 4 = 13.
  const double power = 1.0;
  stdstat stats;
  ASSERT_EQ(DlkForecastStats(actuals, fitted, 4, &power, 1, &stats), VNT_OK);
  EXPECT_DOUBLE_EQ(stats.ess, 4.0) << "sum of squared residuals";
  EXPECT_DOUBLE_EQ(stats.mad, 1.0);
  EXPECT_DOUBLE_EQ(stats.ymean, 13.0);
  EXPECT_GT(stats.sigma, 0.0);

  stdstat withoutParameters;
  // A parameter count of 0 is reported as invalid input, yet the record is still partly filled:
  // mad is computed while sigma and aic stay 0. Callers must not take the error to mean an
  // untouched record.
  EXPECT_EQ(DlkForecastStats(actuals, fitted, 4, &power, 0, &withoutParameters), VNT_STATS_INVALID_INPUT);
  EXPECT_EQ(withoutParameters.sigma, 0.0);
  EXPECT_EQ(withoutParameters.aic, 0.0);
  EXPECT_DOUBLE_EQ(withoutParameters.mad, 1.0) << "statistics that need no parameter count stay";
  EXPECT_EQ(DlkForecastStats(nullptr, fitted, 4, &power, 1, &stats), VNT_STATS_INVALID_INPUT);
}

TEST(ForecastStatsTest, PowerTransformsBothSeriesFirst) {
  // With the logarithm the residuals are log(actual / fitted); equal ratios give equal
  // absolute residuals, so the model-scale error sum is 4 * log(1.1)^2.
  const double actuals[] = {11, 22, 33, 44};
  const double fitted[] = {10, 20, 30, 40};
  // Power 0 selects the logarithm. The two statistics use different scales: ess is summed over the
  // logarithms, while mad is taken in the original units as (1 + 2 + 3 + 4) / 4 = 2.5.
  const double logarithm = 0.0;
  stdstat stats;
  ASSERT_EQ(DlkForecastStats(actuals, fitted, 4, &logarithm, 1, &stats), VNT_OK);
  EXPECT_NEAR(stats.ess, 4 * std::log(1.1) * std::log(1.1), 1e-12);
  EXPECT_NEAR(stats.mad, 2.5, 1e-12) << "the untransformed errors are 1, 2, 3, 4";
}

} // namespace
} // namespace vantrel
