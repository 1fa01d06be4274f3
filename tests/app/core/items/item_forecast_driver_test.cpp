// The forecast driver of an item on a scripted engine: skips without an engine call, the
// family paths and their fallbacks, and how the results are stored.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_terms.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_forecast_test_support.h"

namespace vantrel {
namespace {

using testing_support::EngineReply;
using testing_support::ForecastDocument;
using testing_support::MakeRunItem;
using testing_support::Period;

// The tests use index 4 as the key of an ordinary item in the document's hierarchy tables and -1
// for a working copy. Results are read from the item and the document afterwards, so the pointer
// arguments stay null.
int RunIndexed(CItem& item, int index, int holdout = 0, bool report = true) {
  return item.Forecast(index, holdout, true, nullptr, nullptr, nullptr, nullptr, nullptr, report);
}

// --- Skips --------------------------------------------------------------------------------

TEST(ItemForecastDriverTest, SkipsWithoutAnEngineCall) {
  struct Row {
    const char* name;
    std::function<void(ForecastDocument&, CItem&)> setUp;
    int holdout;
    bool inactive;
    bool zeroHorizon;
  };
  // The items hold 36 values from 2020/1 to 2022/12. A fit start at 2023/2 gives a length of -1,
  // and a project span that begins in 2023/1 contains none of the history.
  const Row rows[] = {
      {"fit start two periods after the fit end",
       [](ForecastDocument& doc, CItem&) { doc.forecastHierarchy.fitStarts[4] = Period(2023, 2); }, 0, true,
       false},
      {"inactive with a holdout", [](ForecastDocument&, CItem& item) { item.bInactive = true; }, 2, true,
       false},
      {"new product without history in the project span",
       [](ForecastDocument& doc, CItem&) {
         doc.options.NewProductsForecasting = 1;
         doc.firstHistoric = Period(2023, 1);
         doc.lastHistoric = Period(2023, 12);
       },
       0, false, true},
      {"nothing to fit", [](ForecastDocument&, CItem& item) { item.nFitLength = 0; }, 0, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForecastDocument doc;
    auto item = MakeRunItem(doc, 36);
    row.setUp(doc, *item);
    // A skip counts as success: the result is 0, unlike the 1 returned for an item that is
    // refused. What differs between the rows is the inactive flag and whether the horizon is
    // filled with zeros.
    EXPECT_EQ(RunIndexed(*item, 4, row.holdout), 0);
    EXPECT_EQ(doc.engine.forecastCalls + doc.engine.newProductCalls, 0);
    EXPECT_EQ(item->bInactive, row.inactive);
    if (row.zeroHorizon) {
      const int first = item->GetFirstForecastPeriod();
      EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, first, false), 0.0);
    }
  }
}

// This is the boundary of the skip rule. A start one period after the end gives length 0 and still
// reaches the engine, while one period later the item is skipped as inactive.
TEST(ItemForecastDriverTest, FitStartJustAfterTheEndStillRuns) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  doc.forecastHierarchy.fitStarts[4] = Period(2023, 1); // nLen 0
  RunIndexed(*item, 4);
  EXPECT_EQ(doc.engine.forecastCalls, 1);
  EXPECT_EQ(doc.engine.lengths.back(), 0);
}

TEST(ItemForecastDriverTest, ClipKeepsTheWholeHistoryOfAnItemEndingBeforeTheHoldout) {
  ForecastDocument doc;
  doc.holdout = 2;
  // The 31 values end at 2022/7, before the first held-back period 2022/11, so there is nothing to
  // cut off. The full item below loses its last two values: 36 - 2 = 34.
  auto item = MakeRunItem(doc, 31); // ends five periods before 2022/12
  RunIndexed(*item, 4, 2);
  ASSERT_EQ(doc.engine.forecastCalls, 1);
  EXPECT_EQ(doc.engine.lengths.back(), 31);
  EXPECT_EQ(doc.engine.lastRollCount, 0); // no held-back values exist after its history
  // The statistics are sized by the requested holdout even though no rolling run can fill them.
  EXPECT_EQ(item->rollStats.size(), 2u);

  ForecastDocument full;
  full.holdout = 2;
  auto whole = MakeRunItem(full, 36);
  RunIndexed(*whole, 4, 2);
  EXPECT_EQ(full.engine.lengths.back(), 34);
  EXPECT_EQ(full.engine.lastRollCount, 2);
}

// --- Family paths and fallbacks -----------------------------------------------------------

TEST(ItemForecastDriverTest, AnalogyWithoutAnalogDataFallsBackToExpertSelection) {
  // The report flag may decide only whether message 34147 appears; the fallback itself has to be
  // the same with and without it.
  for (const bool report : {true, false}) {
    SCOPED_TRACE(report);
    ForecastDocument doc;
    auto item = MakeRunItem(doc, 36, "WIDGET \\ANALOG=OLDWIDGET");
    ASSERT_EQ(item->line.options.GetModelType(), kModelByAnalogy);
    EXPECT_EQ(RunIndexed(*item, 4, 0, report), 0);
    EXPECT_EQ(doc.engine.newProductCalls, 0); // no analog values: status 2079 without a call
    ASSERT_EQ(doc.engine.forecastCalls, 1);
    EXPECT_EQ(doc.engine.requestedFamilies.back(), kModelBase);
    EXPECT_EQ(doc.MessageIds(), report ? std::vector<int>{34147} : std::vector<int>{});
    ASSERT_NE(item->line.pModel, nullptr);
    // The fallback is stored on the line as well: the analogy model is replaced by the exponential
    // smoothing one and the analog option is cleared.
    EXPECT_EQ(item->line.pModel->GetType(), kModelExSm);
    EXPECT_EQ(item->line.options.bAnalog, 0);
  }
}

TEST(ItemForecastDriverTest, AnalogyWithAnalogDataRunsTheNewProductEngine) {
  ForecastDocument doc;
  doc.services.prepareAnalogValues = [](CItem&, const CModelByAnalogy&, tseries&,
                                        std::vector<double>& values) { values.assign(48, 5.0); };
  // The scripted reply names the family the line asks for, so the item is expected to keep a
  // CModelByAnalogy after the run.
  doc.engine.defaultReply.family = kModelByAnalogy;
  auto item = MakeRunItem(doc, 36, "WIDGET \\ANALOG=OLDWIDGET");
  EXPECT_EQ(RunIndexed(*item, 4), 0);
  EXPECT_EQ(doc.engine.newProductCalls, 1);
  EXPECT_EQ(doc.engine.forecastCalls, 0);
  EXPECT_TRUE(doc.messages.empty());
  const auto* model = dynamic_cast<const CModelByAnalogy*>(item->line.pModel.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->nAnalogLen, 48);
  // The offset is minus the length of the history, and the model's periods cover that history plus
  // the horizon of 12.
  EXPECT_EQ(model->nOffset, -36);
  EXPECT_EQ(model->nPeriods, 36 + 12);
  EXPECT_EQ(model->nStartYear, 2020); // the item's calendar when no launch date is given
  const int first = item->GetFirstForecastPeriod();
  // The scripted engine answers 100 plus the number of periods since 2020/1, and the first
  // forecast period comes 36 periods after that.
  EXPECT_EQ(item->GetSeriesValue(kSeriesStatistical, first, false), 100.0 + 36);
  EXPECT_FALSE(item->bForecastPending);
}

// A document that supplies no services gets the analog values from the item's own routine
// and the new-product fit of the engine library.
TEST(ItemForecastDriverTest, AnalogyRunsThroughTheLibraryOnTheDefaultServices) {
  ForecastDocument doc;
  doc.libraryDefaults = true;
  // The analog had twice the item's sales: 2, 4, ..., 96 over 2020/1 .. 2023/12.
  auto analog = MakeEndItem(doc, 48, "OLDWIDGET");
  // Doubling the helper's 1, 2, ..., 48 gives the analog a scale different from the item's, so a
  // forecast that copied it without scaling would be twice too high.
  for (int k = 0; k < 48; ++k) analog->series[kSeriesHistory]->GetData()[k] *= 2.0;
  doc.helpers["OLDWIDGET"] = analog.get();
  auto item = MakeRunItem(doc, 36, "WIDGET \\ANALOG=OLDWIDGET");
  EXPECT_EQ(RunIndexed(*item, 4), 0);
  EXPECT_EQ(doc.engine.forecastCalls + doc.engine.newProductCalls, 0) << "the scripted engine is not used";
  EXPECT_TRUE(doc.messages.empty()) << "no fallback to expert selection";
  const auto* model = dynamic_cast<const CModelByAnalogy*>(item->line.pModel.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->nAnalogLen, 48);
  // By hand: the item's history 1 .. 36 is half the analog's over the same periods, so the
  // forecast is half the analog's 2023 values 74, 76, ..., 96: 37, 38, ..., 48.
  const int first = item->GetFirstForecastPeriod();
  for (int k = 0; k < 12; ++k)
    EXPECT_NEAR(item->GetSeriesValue(kSeriesStatistical, first + k, false), 37.0 + k, 1e-9) << k;
}

TEST(ItemForecastDriverTest, BassFailureFallsBackWithOneMessage) {
  ForecastDocument doc;
  EngineReply failed;
  failed.status = 2051;
  // The single queued failure is for the new-product call. Expert selection, which runs next, gets
  // the default reply and succeeds, so the item still ends with a forecast and result 0.
  doc.engine.replies.push_back(failed);
  auto item = MakeRunItem(doc, 36, "WIDGET \\BASS");
  EXPECT_EQ(RunIndexed(*item, 4), 0);
  EXPECT_EQ(doc.engine.newProductCalls, 1);
  ASSERT_EQ(doc.engine.forecastCalls, 1);
  EXPECT_EQ(doc.engine.requestedFamilies.back(), kModelBase);
  EXPECT_EQ(doc.MessageIds(), std::vector<int>{34147});
  EXPECT_EQ(item->line.pModel->GetType(), kModelExSm);
}

// Expert selection reuses the records that the failed routine was given and may have changed. They
// have to be put back first, or the engine would fit 3 values instead of 36. Unlike the analogy
// and Bass fallbacks, this one leaves no message.
TEST(ItemForecastDriverTest, DynamicRegressionFailureRestoresTheRecordsForExpertSelection) {
  ForecastDocument doc;
  doc.services.runDynamicRegression = [](CItem&, const ItemRunWindow&, tseries& series, settingsex&) {
    series.nLen = 3; // the routine moved the window before it failed
    return 2051;
  };
  auto item = MakeRunItem(doc, 36, "WIDGET \\DR=PRICES");
  EXPECT_EQ(RunIndexed(*item, 4), 0);
  ASSERT_EQ(doc.engine.forecastCalls, 1);
  EXPECT_EQ(doc.engine.lengths.back(), 36);
  EXPECT_EQ(doc.engine.requestedFamilies.back(), kModelBase);
  EXPECT_TRUE(doc.messages.empty());
}

// A family the item asks for whose routine the document does not supply: the item is not
// forecast and says so, instead of quietly getting expert selection.
TEST(ItemForecastDriverTest, AFamilyWithoutItsRoutineIsRefusedByName) {
  struct Row {
    const char* line;
    const char* family;
  };
  const Row rows[] = {{"WIDGET \\DR=PRICES", "dynamic regression"}, {"WIDGET \\ML=T", "machine learning"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    ForecastDocument doc;
    auto item = MakeRunItem(doc, 36, row.line);
    // The result 1 separates a routine that is not there from one that ran and failed: a failed
    // regression falls back to expert selection and returns 0.
    EXPECT_EQ(RunIndexed(*item, 4), 1);
    EXPECT_EQ(doc.engine.forecastCalls, 0) << "no other method ran";
    ASSERT_EQ(doc.messages.size(), 1u);
    EXPECT_EQ(doc.messages[0].itemIndex, 4);
    EXPECT_EQ(doc.messages[0].text, std::string("Error - WIDGET asks for ") + row.family +
                                        ", which is not available: the item is not forecast.");
  }
}

// The default services fit the dynamic regression through the engine library: a constant
// and a trend on a line with alternating noise give the least-squares line, continued.
TEST(ItemForecastDriverTest, DynamicRegressionRunsThroughTheLibraryOnTheDefaultServices) {
  ForecastDocument doc;
  doc.libraryDefaults = true;
  DynRegrModelDef definition;
  definition.name = "LINE";
  definition.Optimize = 0;
  // A constant and a trend span exactly the straight lines, so the regression can be checked
  // against the closed-form slope and intercept computed below.
  definition.terms = {ParseRegressionTerm("_CONST", true), ParseRegressionTerm("_TREND", true)};
  doc.dynRegrDefs["LINE"] = definition;
  auto item = MakeRunItem(doc, 36, "WIDGET \\DR=LINE");
  const int n = 36;
  std::vector<double> ys;
  for (int i = 0; i < n; ++i) {
    // The alternating noise keeps the points off a single line, so the fit really has to minimise
    // squares. It sums to zero, which leaves the mean at 40 + 2.5 x 17.5 = 83.75, but it tilts the
    // slope slightly, to 2.5 - 18/3885, about 2.4954.
    ys.push_back(40.0 + 2.5 * i + (i % 2 == 0 ? 1.0 : -1.0));
    item->series[kSeriesHistory]->GetData()[i] = ys.back();
  }
  EXPECT_EQ(RunIndexed(*item, 4), 0);
  // The message text is read only when the check fails, so an empty list is not indexed.
  EXPECT_TRUE(doc.messages.empty()) << doc.messages[0].text;
  EXPECT_EQ(doc.engine.forecastCalls, 0) << "the scripted engine is not used";
  ASSERT_NE(item->GetDynRegrModel(), nullptr) << "still the regression the line asks for";

  // The least-squares line on x = 0 .. 35, worked out here.
  const double mx = (n - 1) / 2.0;
  const double my = std::accumulate(ys.begin(), ys.end(), 0.0) / n;
  double sxy = 0.0;
  double sxx = 0.0;
  for (int i = 0; i < n; ++i) {
    sxy += (i - mx) * (ys[static_cast<std::size_t>(i)] - my);
    sxx += (i - mx) * (i - mx);
  }
  const double slope = sxy / sxx;
  const double intercept = my - slope * mx;
  const int first = item->GetFirstForecastPeriod();
  // The history uses x = 0 .. 35, so the first forecast is at x = 36: 83.75 + 2.4954 x 18.5, about
  // 129.914. The line without noise would give 130, far outside the tolerance.
  for (int k = 0; k < 12; ++k)
    EXPECT_NEAR(item->GetSeriesValue(kSeriesOriginal, first + k, false), intercept + slope * (n + k), 1e-6)
        << k;
}

TEST(ItemForecastDriverTest, ComponentPathRollsAndStoresWithoutTheEngine) {
  ForecastDocument doc;
  doc.holdout = 2;
  doc.componentDefs["C1"] = CompModelDef{};
  doc.componentDefs["C1"].name = "C1";
  std::vector<std::pair<int, bool>> runs;
  doc.services.computeComponent = [&runs](CItem&, int, const CompModelDef&,
                                          const ComponentRunRequest& request, ComponentRunResult& result) {
    runs.emplace_back(request.holdout, request.rolling);
    result.succeeded = true;
    // The result covers more periods than the item has, so each window the driver tries finds its
    // values.
    for (int p = Period(2020, 1); p <= Period(2024, 12); ++p) {
      result.fitted[p] = 10.0;
      result.forecast[p] = 20.0;
      result.lowerOffset[p] = -3.0;
      result.upperOffset[p] = 4.0;
      result.safetyStock[p] = 7.0;
    }
    return true;
  };
  auto item = MakeRunItem(doc, 36, "WIDGET \\COMP=C1");
  ASSERT_NE(item->GetComponentModel(), nullptr);
  EXPECT_EQ(RunIndexed(*item, 4, 2), 0);
  EXPECT_EQ(doc.engine.forecastCalls, 0);
  // The first run fits with both periods held back, the next two are the rolling runs with one and
  // two held back, and the last repeats the first so that the stored result is not that of a
  // rolling run.
  const std::vector<std::pair<int, bool>> expected = {{2, false}, {1, true}, {2, true}, {2, false}};
  EXPECT_EQ(runs, expected);
  // Held back 2022/12 (j 1) and 2022/11, 2022/12 (j 2): three points, two at lead time 0.
  ASSERT_EQ(item->rollStats.size(), 2u);
  EXPECT_EQ(item->rollStats[0].nMad, 2);
  EXPECT_EQ(item->rollStats[1].nMad, 1);
  const int first = item->GetFirstForecastPeriod();
  // Two held-back periods move the start of the forecast from 2023/1 back to 2022/11.
  EXPECT_EQ(first, Period(2022, 11));
  EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, first, false), 20.0);
  // The component result already holds offsets, so they are stored as they come. Taking the point
  // forecast off again would turn -3 into -23.
  EXPECT_EQ(item->GetSeriesValue(kSeriesLowerOffset, first, false), -3.0);
  EXPECT_EQ(item->GetSeriesValue(kSeriesUpperOffset, first, false), 4.0);
  EXPECT_EQ(item->GetSeriesValue(kSeriesSafetyStock, first, false), 7.0);
  // Periods before the forecast start get the fitted value 10, not the forecast 20, and the line
  // below shows that the history also has its upper offset.
  EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2021, 6), false), 10.0);
  EXPECT_EQ(item->GetSeriesValue(kSeriesUpperOffset, Period(2021, 6), false), 4.0);
}

// A document that supplies no services gets the item's own component model, whose base fit
// forecasts a working copy through the default forecast seam and the engine library.
TEST(ItemForecastDriverTest, ComponentRunsThroughTheLibraryOnTheDefaultServices) {
  ForecastDocument doc;
  doc.libraryDefaults = true;
  doc.componentDefs["C1"] = CompModelDef{};
  doc.componentDefs["C1"].name = "C1";
  auto item = MakeRunItem(doc, 36, "WIDGET \\COMP=C1");
  ASSERT_NE(item->GetComponentModel(), nullptr);
  EXPECT_EQ(RunIndexed(*item, 4), 0);
  // The base fit forecasts a working copy, and that inner forecast has to go to the library too; a
  // count above 0 would mean it had reached the scripted engine.
  EXPECT_EQ(doc.engine.forecastCalls, 0) << "the scripted engine is not used";
  EXPECT_TRUE(doc.messages.empty());
  // The history 1 .. 36 is a straight line; the default definition (start and trend from
  // the base fit, no seasonality) continues it: 37, 38, ..., 48 within the smoothing's lag.
  const int first = item->GetFirstForecastPeriod();
  for (int k = 0; k < 12; ++k)
    EXPECT_NEAR(item->GetSeriesValue(kSeriesOriginal, first + k, false), 37.0 + k, 0.25) << k;
}

// A missing definition does not lead to expert selection. The run still returns 0, but the horizon
// is filled with zeros and the engine is not called.
TEST(ItemForecastDriverTest, ComponentWithoutDefinitionGetsAZeroHorizon) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36, "WIDGET \\COMP=MISSING");
  EXPECT_EQ(RunIndexed(*item, 4), 0);
  EXPECT_EQ(doc.engine.forecastCalls, 0);
  EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, item->GetFirstForecastPeriod(), false), 0.0);
}

TEST(ItemForecastDriverTest, MachineLearningPathCreatesItsSet) {
  ForecastDocument doc;
  doc.engine.defaultReply.family = kModelMachLearn;
  int prepared = 0;
  doc.holdout = 2;
  doc.services.prepareMachLearn = [&prepared](CItem& item, const ItemRunWindow& window, settingsex&) {
    ++prepared;
    // The set must exist before the preparation routine is called, since that routine receives the
    // item. The item starts without one, as checked before the run.
    EXPECT_NE(item.mlSet, nullptr);
    // The driver's window: 2020/1 to 2022/10, two periods held back.
    EXPECT_EQ(window.itemIndex, 4);
    EXPECT_EQ(window.fitStart, Period(2020, 1));
    EXPECT_EQ(window.nLen, 34);
    EXPECT_EQ(window.holdout, 2);
  };
  auto item = MakeRunItem(doc, 36, "WIDGET \\ML=T");
  ASSERT_EQ(item->mlSet, nullptr);
  EXPECT_EQ(RunIndexed(*item, 4, 2), 0);
  ASSERT_NE(item->mlSet, nullptr);
  // The engine has to see the very set the item owns, not a copy, so the pointers are compared.
  EXPECT_EQ(doc.engine.lastSetInSpace, item->mlSet.get());
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(doc.machLearnMarks, 1);
}

TEST(ItemForecastDriverTest, ExpertTriesMachineLearningOnlyWhereTheHierarchyAllows) {
  struct Row {
    const char* name;
    int enablePref;
    bool below;
    bool tries;
  };
  const Row rows[] = {{"no preference", 0, false, true},
                      {"below the top-down level", 2, true, false},
                      {"above it", 2, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForecastDocument doc;
    doc.options.ExpTryMachLearn = 1;
    doc.options.EnablePrefHierLevel = row.enablePref;
    // The project option is on in each row. Only an item below the top-down level, with the
    // preference switched on, is kept from trying machine learning.
    if (row.below) doc.forecastHierarchy.belowTopDown.insert(4);
    auto item = MakeRunItem(doc, 36);
    RunIndexed(*item, 4);
    EXPECT_EQ(doc.engine.lastExpTryMachLearn, row.tries ? 1 : 0);
    // The set is created only when the engine may use it, so it has to agree with the flag passed
    // in the settings.
    EXPECT_EQ(item->mlSet != nullptr, row.tries);
  }
}

// --- Storing ----------------------------------------------------------------------------------

TEST(ItemForecastDriverTest, LimitsBecomeOffsetsAndWorkingCopiesFillTheirSeries) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  // Index -1 runs the item as a working copy, for which the driver also copies the point forecast
  // into the statistical, adjusted and baseline series.
  EXPECT_EQ(RunIndexed(*item, -1), 0);
  const int first = item->GetFirstForecastPeriod();
  for (const int p : {first, first + 5}) {
    const double point = item->GetSeriesValue(kSeriesOriginal, p, false);
    EXPECT_EQ(point, 100.0 + (p - Period(2020, 1)));
    // The limits are stored relative to the point forecast: the offsets are 2 and -2 at 136 as
    // well as at 141, five periods later.
    EXPECT_EQ(item->GetSeriesValue(kSeriesUpperOffset, p, false), 2.0);
    EXPECT_EQ(item->GetSeriesValue(kSeriesLowerOffset, p, false), -2.0);
    for (const int n : {kSeriesStatistical, kSeriesAdjusted, kSeriesBaseline})
      EXPECT_EQ(item->GetSeriesValue(n, p, false), point) << n;
  }
  EXPECT_FALSE(item->bForecastPending);
  EXPECT_TRUE(item->bExportPending);
}

TEST(ItemForecastDriverTest, SafetyStockOffsetsAreNotTakenOffTwice) {
  ForecastDocument doc;
  doc.services.needsDistributionSafetyStock = [](const CItem&) { return true; };
  // This routine writes finished offsets into the series that otherwise take the engine's limits.
  // If the driver then converted them again, 6 would become 6 - 136 = -130.
  doc.services.computeSafetyStock = [](CItem& item, int, int, bool) {
    const int first = item.GetFirstForecastPeriod();
    for (int k = 0; k < item.GetHorizon(); ++k) {
      item.SetSeriesValue(kSeriesUpperOffset, first + k, 6.0, false);
      item.SetSeriesValue(kSeriesLowerOffset, first + k, -6.0, false);
    }
  };
  // An ordinary item and a working copy are stored differently, so the rule is checked for both.
  for (const int index : {4, -1}) {
    SCOPED_TRACE(index);
    auto item = MakeRunItem(doc, 36);
    RunIndexed(*item, index);
    const int first = item->GetFirstForecastPeriod();
    EXPECT_EQ(item->GetSeriesValue(kSeriesUpperOffset, first, false), 6.0);
    EXPECT_EQ(item->GetSeriesValue(kSeriesLowerOffset, first, false), -6.0);
    EXPECT_EQ(item->GetSeriesValue(kSeriesStatistical, first, false), 136.0);
  }
}

TEST(ItemForecastDriverTest, LaunchDiscontinuationAndDistribution) {
  ForecastDocument doc;
  doc.forecastHierarchy.launches[4] = Period(2023, 3);
  auto item = MakeRunItem(doc, 36);
  RunIndexed(*item, 4);
  EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2023, 1), false), 0.0);
  EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2023, 2), false), 0.0);
  // The launch only clears the periods before it and does not shift the forecast: 2023/3 keeps its
  // own value, 100 + 38.
  EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2023, 3), false), 138.0);

  ForecastDocument stopped;
  // The item is discontinued in the first forecast period, and that period itself is already zero,
  // so nothing of the horizon remains.
  stopped.forecastHierarchy.discontinued[4] = Period(2023, 1);
  auto gone = MakeRunItem(stopped, 36);
  RunIndexed(*gone, 4);
  for (int p = Period(2023, 1); p <= Period(2023, 12); ++p)
    EXPECT_EQ(gone->GetSeriesValue(kSeriesOriginal, p, false), 0.0) << p;

  ForecastDocument sets;
  sets.collaborationSets = 1;
  auto shared = MakeRunItem(sets, 36);
  RunIndexed(*shared, 4);
  EXPECT_EQ(sets.distributionMarks, 1) << "the next export writes the distributions";
  EXPECT_EQ(stopped.distributionMarks, 0) << "no collaboration set: no distribution";
  // The distribution has one entry for each of the 12 horizon periods, keyed by period, and goes
  // to distributionB only.
  EXPECT_EQ(shared->distributionB.Read().nCount, 12);
  EXPECT_EQ(shared->distributionB.Read().values.size(), 12u);
  EXPECT_EQ(shared->distributionB.Read().values.begin()->first, Period(2023, 1));
  EXPECT_FALSE(shared->distributionA.IsSet());
}

// Mean and sample deviation of 1 .. 36 (the history): 18.5 and sqrt(36 x 37 / 12) =
// sqrt(111), the closed form of the sample variance of 1 .. n, n(n + 1)/12.
TEST(ItemForecastDriverTest, PowerTransformMomentsAreOfTheUntransformedData) {
  ForecastDocument doc;
  EngineReply reply;
  reply.power = 0.5;
  reply.fit = [](settingsex&, exsm&, boxj&, _dscr&, crostonstats&, curvefitting&, stdstat& stats) {
    // These moments deliberately differ from those of the history, so the checks show whether the
    // item took the engine's values or worked them out again from its own data.
    stats.ymean = 4.0;
    stats.ysdev = 1.0;
  };
  doc.engine.replies.push_back(reply);
  auto item = MakeRunItem(doc, 36);
  RunIndexed(*item, 4);
  EXPECT_DOUBLE_EQ(item->stat.ymean, 18.5);
  EXPECT_NEAR(item->stat.ysdev, std::sqrt(111.0), 1e-12);

  doc.engine.replies.push_back({});
  doc.engine.replies.back().fit = reply.fit; // power 1: the engine's own values stay
  auto plain = MakeRunItem(doc, 36);
  RunIndexed(*plain, 4);
  // The history still has a mean of 18.5, so the 4.0 shows that the moments are recomputed only
  // when a power transform was applied.
  EXPECT_EQ(plain->stat.ymean, 4.0);
}

} // namespace
} // namespace vantrel
