// The dynamic-regression run of an item through a scripted engine, and one fit on the
// engine library.

#include "app/core/items/item_dynamic_regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_engine_records.h"
#include "app/core/items/model.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeForecastItem;
using testing_support::Period;

// The variables live in memory under their names, and an unknown name gives a null pointer. The
// map keeps its nodes in place, so a returned pointer survives the adding of other series.
class FakeSources : public DynRegrSources {
 public:
  const PeriodMap* FindSeries(const std::string& name) override {
    const auto found = series.find(name);
    return found == series.end() ? nullptr : &found->second;
  }
  // The call is recorded and the gap up to lastPeriod is filled with 1.0. The series must already
  // hold at least one value, because filling starts after its last period.
  bool ExtendSeries(const std::string& name, int lastPeriod) override {
    extended.push_back(name);
    PeriodMap& values = series[name];
    for (int p = values.rbegin()->first + 1; p <= lastPeriod; ++p) values[p] = 1.0;
    return true;
  }
  std::map<std::string, PeriodMap> series;
  std::vector<std::string> extended;
};

// Answers with scripted statuses and keeps what it was given.
class ScriptedEngine : public DynRegrEngine {
 public:
  // The columns are kept for the test to inspect, and the chosen terms are whatever searchResult
  // was scripted with.
  int Search(const std::vector<std::vector<double>>& columns, int, DynRegrSearchResult& result) override {
    searchColumns = columns;
    result = searchResult;
    return searchStatus;
  }
  // Nothing is fitted and no forecast is written. The inputs are copied during the call, because
  // the run owns the series and the matrix and restores the series window when it falls back.
  int Regress(tseries& series, stdstat&, settingsex&, dreg& model, RegressorMatrix& matrix, int holdout,
              std::vector<rollstat>&) override {
    ++regressCalls;
    fittedLength = series.nLen;
    firstY = series.pfY[0];
    record = model;
    block = matrix.block;
    values = matrix.nValues;
    rows = matrix.nSeries;
    givenHoldout = holdout;
    return regressStatus;
  }
  // With 2048 the run goes on and succeeds; a test that wants a failure scripts another status.
  int searchStatus = 2048;
  DynRegrSearchResult searchResult;
  int regressStatus = 2048;
  std::vector<std::vector<double>> searchColumns;
  int regressCalls = 0;
  int fittedLength = 0;
  double firstY = 0.0;
  dreg record;
  std::vector<double> block;
  int values = 0;
  int rows = 0;
  int givenHoldout = -1;
};

DynRegrTermSpec Term(const std::string& text) { return ParseRegressionTerm(text, true); }

// A 24-month item from 2020/1 (history 1, 2, ..., 24) on definition D with horizon 12:
// fit 2020/1 .. 2021/12, horizon to 2022/12. Variable V covers 2020/1 .. 2022/12.
class ItemDynamicRegression : public ::testing::Test {
 protected:
  // V changes from month to month, so it is neither a constant nor an all-zero regressor. With
  // Optimize at 0 the terms are taken as the definition lists them.
  void SetUp() override {
    definition.name = "D";
    definition.Optimize = 0;
    for (int p = Period(2020, 1); p <= Period(2022, 12); ++p) sources.series["V"][p] = 100.0 + p % 5;
  }
  // Each call publishes the definition and only then makes a new item whose line refers to it, so
  // a test changes definition or lineText beforehand. Settings and series are filled again, but
  // the messages pile up over several runs unless the test clears them.
  bool Run(std::vector<std::string> termTexts) {
    definition.terms.clear();
    for (const std::string& text : termTexts) definition.terms.push_back(Term(text));
    doc.dynRegrDefs["D"] = definition;
    item = MakeForecastItem(doc, 24, lineText);
    EngineRunRequest request;
    request.itemIndex = 0;
    request.fitStart = Period(2020, 1);
    request.nLen = 24;
    request.requestedFamily = 3;
    item->FillEngineSettings(settings, request);
    item->FillEngineSeries(series, buffers, request);
    // The run may move this pointer to a later fit start; the copy lets ExpectFallBack check that
    // it was put back.
    fitY = series.pfY;
    run.itemIndex = 0;
    run.fitStart = Period(2020, 1);
    run.fitEnd = Period(2021, 12);
    run.lastForecastPeriod = Period(2022, 12);
    run.series = &series;
    run.stats = &stats;
    run.settings = &settings;
    return item->RunDynamicRegression(run, sources, engine);
  }
  std::vector<int> MessageIds() const {
    std::vector<int> ids;
    for (const auto& m : doc.messages) ids.push_back(m.id);
    return ids;
  }
  // The run fell back to expert selection on the driver's window.
  void ExpectFallBack() {
    EXPECT_EQ(settings.iModelFamily, 0);
    EXPECT_EQ(series.nLen, 24);
    EXPECT_EQ(series.pfY, fitY);
    // A failed assertion here leaves only this helper, not the calling test.
    ASSERT_TRUE(item->line.pModel); // the line keeps its model and definition
    EXPECT_EQ(item->line.pModel->GetType(), kModelDynRegr);
  }

  FakeDocument doc;
  DynRegrModelDef definition;
  FakeSources sources;
  ScriptedEngine engine;
  std::unique_ptr<CItem> item;
  settingsex settings;
  tseries series;
  stdstat stats;
  EngineRunBuffers buffers;
  DynRegrRun run;
  double* fitY = nullptr;
  std::string lineText = "A \\DR=D";
};

TEST_F(ItemDynamicRegression, TermChecks) {
  // Z and K have values only at both ends of the span, all equal: Z counts as all zero, K as
  // constant.
  sources.series["Z"] = {{Period(2020, 1), 0.0}, {Period(2022, 12), 0.0}};
  sources.series["K"] = {{Period(2020, 1), 4.0}, {Period(2022, 12), 4.0}};
  // In each month exactly one of the twelve dummies is 1, so together they add up to a constant.
  // Alone they pass; with _CONST there are two constants, and the run reports 34120 before the
  // general 34311.
  std::vector<std::string> periods;
  for (int n = 1; n <= 12; ++n) periods.push_back("_PERIOD(" + std::to_string(n) + ")");
  std::vector<std::string> periodsAndConst = periods;
  periodsAndConst.push_back("_CONST");
  struct Case {
    const char* label;
    std::vector<std::string> terms;
    bool ok;
    std::vector<int> messages;
  } const cases[] = {
      {"unavailable variable", {"V", "X"}, false, {34351, 34311}},
      {"all-zero variable left out", {"V", "Z"}, true, {34352}},
      {"two constant regressors", {"V", "_CONST", "K"}, false, {34120, 34311}},
      {"a full set of period dummies is one constant", periods, true, {}},
      {"period dummies and a constant", periodsAndConst, false, {34120, 34311}},
  };
  // The document outlives the cases, so the messages of the previous one must go before the ids
  // are compared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    doc.messages.clear();
    EXPECT_EQ(Run(c.terms), c.ok);
    EXPECT_EQ(MessageIds(), c.messages);
    if (!c.ok) ExpectFallBack();
  }
  // The all-zero variable is not in the fitted terms.
  Run({"V", "Z"});
  ASSERT_EQ(run.terms.size(), 1u);
  EXPECT_EQ(run.terms[0].szName, "V");
}

// The report's coefficient rows read each fitted regressor's term back by its place in the
// definition: the all-zero variable and the error term take no regressor slot, so the places
// are not the slots' own numbers.
TEST_F(ItemDynamicRegression, EachFittedRegressorKnowsItsPlaceInTheDefinition) {
  sources.series["Z"] = {{Period(2020, 1), 0.0}, {Period(2022, 12), 0.0}};
  // Places count from 1 in the definition: Z is 1, V 2, _AUTO 3, _CONST 4 and _TREND 5. Only V,
  // _CONST and _TREND take slots, hence 2, 4, 5, and 0 in the first unused slot.
  ASSERT_TRUE(Run({"Z", "V", "_AUTO[-1]", "_CONST", "_TREND"}));
  const auto* model = dynamic_cast<const CModelDynRegr*>(item->line.pModel.get());
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->nBeta, 3);
  EXPECT_EQ(model->termPositions[0], 2); // V
  EXPECT_EQ(model->termPositions[1], 4); // _CONST
  EXPECT_EQ(model->termPositions[2], 5); // _TREND
  EXPECT_EQ(model->termPositions[3], 0);
}

// V now ends in 2022/10, two months short of the horizon. The run gives up before calling the
// engine. With AutoExtend the source supplies the two months, and the same terms fit without a
// message.
TEST_F(ItemDynamicRegression, VariableEndingBeforeTheHorizon) {
  for (int p = Period(2022, 11); p <= Period(2022, 12); ++p) sources.series["V"].erase(p);
  EXPECT_FALSE(Run({"V", "_CONST"}));
  EXPECT_EQ(MessageIds(), (std::vector<int>{34345, 34346, 34347, 34311}));
  EXPECT_EQ(doc.messages[0].text, "Explanatory variable 'V' does not fully cover the forecast horizon.");
  EXPECT_EQ(engine.regressCalls, 0);
  ExpectFallBack();

  doc.messages.clear();
  definition.AutoExtend = true;
  EXPECT_TRUE(Run({"V", "_CONST"}));
  EXPECT_EQ(sources.extended, (std::vector<std::string>{"V"}));
  EXPECT_EQ(sources.series["V"].rbegin()->first, Period(2022, 12));
  EXPECT_TRUE(doc.messages.empty());
}

// A lag of 2 has no source value for the first two months, so the fit starts at 2020/3 with 24 - 2
// = 22 values, and the item's offset and length follow.
TEST_F(ItemDynamicRegression, DependentLagMovesTheWindow) {
  ASSERT_TRUE(Run({"V", "_DEPENDENT[-2]"}));
  EXPECT_EQ(run.windowStart, Period(2020, 3));
  EXPECT_EQ(engine.fittedLength, 22);
  EXPECT_EQ(engine.firstY, 3.0); // the history of 2020/3
  EXPECT_EQ(item->nFitOffset, 2);
  EXPECT_EQ(item->nFitLength, 22);
}

// The matrix is stored row after row: the dependent series, the regressors in slot order, then the
// error term. Each row has 23 fit values followed by 12 for the horizon, 35 in all.
TEST_F(ItemDynamicRegression, MatrixLayout) {
  ASSERT_TRUE(Run({"V", "_CONST", "_TREND", "_DEPENDENT[-1]", "_AUTO[-1]", "_PERIOD(2)"}));
  // Window 2020/2 .. 2021/12 (23 values) and the 12 horizon periods.
  const int n = 23;
  ASSERT_EQ(engine.rows, 7); // dependent, five regressors, one error term
  ASSERT_EQ(engine.values, n + 12);
  EXPECT_EQ(engine.record.nBeta, 5);
  EXPECT_EQ(engine.record.bHasConst, 1);
  // _DEPENDENT is in slot 3, after V, _CONST and _TREND. _AUTO takes no slot, so _PERIOD follows
  // in slot 4. In the block each slot lies one row lower, because row 0 is the dependent series.
  EXPECT_EQ(engine.record.bEndo[3], 1);
  EXPECT_EQ(engine.record.iEndoLag[3], 1);
  EXPECT_EQ(engine.record.nRho, 1);
  EXPECT_EQ(engine.record.iLagRho[0], 1);
  EXPECT_EQ(engine.record.t2, n);
  EXPECT_EQ(engine.record.t3, n + 12);
  const auto at = [&](int row, int j) {
    return engine.block[static_cast<std::size_t>(row * engine.values + j)];
  };
  const int first = Period(2020, 2);
  // The columns picked are the two ends of the fit and the first two horizon months. The lagged
  // row still finds 24, the last history value, at 2022/1 and has nothing left at 2022/2, so it
  // holds 0. The dependent row is 0 over the horizon, and the period dummy is 1 in the two
  // Februaries.
  const struct {
    int j;
    double dependent, variable, trend, lagged, period2;
  } rows[] = {
      {0, 2.0, 100.0 + first % 5, first / 12.0, 1.0, 1.0},                           // 2020/2
      {n - 1, 24.0, 100.0 + (first + n - 1) % 5, (first + n - 1) / 12.0, 23.0, 0.0}, // 2021/12
      {n, 0.0, 100.0 + (first + n) % 5, (first + n) / 12.0, 24.0, 0.0},              // 2022/1: last history
      {n + 1, 0.0, 100.0 + (first + n + 1) % 5, (first + n + 1) / 12.0, 0.0, 1.0},   // 2022/2
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.j);
    EXPECT_EQ(at(0, r.j), r.dependent);
    EXPECT_EQ(at(1, r.j), r.variable);
    EXPECT_EQ(at(2, r.j), 1.0);
    EXPECT_DOUBLE_EQ(at(3, r.j), r.trend);
    EXPECT_EQ(at(4, r.j), r.lagged);
    EXPECT_EQ(at(5, r.j), r.period2);
    // The error term's row holds the missing value, as there are no errors before the fit.
    EXPECT_EQ(at(6, r.j), -9999.0);
  }
}

// The fixed value begins in the month after the one named, so 2022/10 stays at 0 and 2022/11 is
// the first with 7.5. As the scripted engine writes no forecast, the 7.5 can only come from the
// line's modifier.
TEST_F(ItemDynamicRegression, FixedValuesAfterThePeriodAreAppliedAfterTheRun) {
  lineText = "A \\DR=D \\FIXEDAFT(2022,10,7.5)";
  ASSERT_TRUE(Run({"V", "_CONST"}));
  EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2022, 10), false), 0.0);
  EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2022, 11), false), 7.5);
  EXPECT_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2022, 12), false), 7.5);
}

// The definition offers V, and the search result adds the constant and the lags. The terms come
// out as variables, constant, dependent lags, error lags. Only the dependent lag of 1 moves the
// window, to 2020/2; the error lag of 12 does not.
TEST_F(ItemDynamicRegression, AutomaticSearchChoosesTheTerms) {
  definition.Optimize = 1;
  engine.searchResult.useConstant = true;
  engine.searchResult.dependentLags = {1};
  engine.searchResult.autoLags = {12};
  ASSERT_TRUE(Run({"V"}));
  ASSERT_EQ(engine.searchColumns.size(), 2u);
  EXPECT_EQ(engine.searchColumns[0].size(), 24u); // the history over the fit
  EXPECT_EQ(engine.searchColumns[1].size(), 36u); // the variable to the horizon's end
  std::vector<std::string> texts;
  for (const auto& term : run.terms) texts.push_back(FormatRegressionTerm(term));
  EXPECT_EQ(texts, (std::vector<std::string>{"V", "_CONST", "_DEPENDENT[-1]", "_AUTO[-12]"}));
  EXPECT_EQ(run.windowStart, Period(2020, 2));
}

// Status 2054 brings its own message 34120 before the fall-back message, while 2060 brings 34311
// twice. The lag of 2 moves the window before the engine fails, so the series has to be restored
// to 24 values.
TEST_F(ItemDynamicRegression, EveryEngineFailureFallsBackToExpertSelection) {
  struct Case {
    int status;
    std::vector<int> messages;
  } const cases[] = {
      {2054, {34120, 34311}}, {2060, {34311, 34311}}, // the modifier text, then the definition's name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    doc.messages.clear();
    engine.regressStatus = c.status;
    EXPECT_FALSE(Run({"V", "_DEPENDENT[-2]"}));
    EXPECT_EQ(MessageIds(), c.messages);
    ExpectFallBack();
    EXPECT_EQ(item->nFitOffset, 2); // the moved fit window stays moved
  }
  // The cases share one message list that is cleared for each, so this text belongs to status
  // 2060.
  EXPECT_EQ(doc.messages.back().text, "Error - Can't fit model D. Switching to expert selection instead.");
}

// The item is made here instead of through Run, because Run would put definition D back into the
// document.
TEST_F(ItemDynamicRegression, MissingDefinitionFallsBack) {
  doc.dynRegrDefs.clear();
  item = MakeForecastItem(doc, 24, "A \\DR=D");
  run.itemIndex = 0;
  run.series = &series;
  run.stats = &stats;
  run.settings = &settings;
  series.nLen = 24;
  EXPECT_FALSE(item->RunDynamicRegression(run, sources, engine));
  // The run's own message, then the line's modifier check that drops the reference.
  EXPECT_EQ(MessageIds(), (std::vector<int>{34311, 34311}));
  EXPECT_EQ(settings.iModelFamily, 0);
}

// A new record has no lags, so both results are 0. With nBeta at 3 only slots 0 to 2 count: the
// endogenous maximum looks at slot 1 alone and gives 2, the overall maximum also sees the
// explanatory lag 4.
TEST(DynRegrRecord, LargestLags) {
  dreg record;
  EXPECT_EQ(GetMaxEndogenousLag(record), 0);
  EXPECT_EQ(GetMaxLag(record), 0);
  record.nBeta = 3;
  record.iEndoLag[0] = 4; // an explanatory lag
  record.bEndo[1] = 1;
  record.iEndoLag[1] = 2;
  record.iEndoLag[3] = 9; // beyond nBeta: not counted
  EXPECT_EQ(GetMaxEndogenousLag(record), 2);
  EXPECT_EQ(GetMaxLag(record), 4);
}

// Power -1 is the reciprocal, 0 the natural logarithm and 0.5 the square root. A value outside the
// domain comes back unchanged: 0 for the reciprocal, a negative one for the logarithm or the root.
// Power 2 leaves 5 as it is.
TEST(DynRegrTermPower, TransformsWithinTheirDomains) {
  struct Case {
    double value, power, expected;
  } const cases[] = {{4.0, -1.0, 0.25}, {0.0, -1.0, 0.0}, {std::exp(2.0), 0.0, 2.0},
                     {-1.0, 0.0, -1.0}, {9.0, 0.5, 3.0},  {-9.0, 0.5, -9.0},
                     {5.0, 2.0, 5.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TransformByTermPower(c.value, c.power), c.expected) << c.value;
}

// The engine library fits y = 5 + 3 x + e on the run's matrix; the coefficients are the
// least-squares solution worked out here from the closed form b = Sxy / Sxx.
TEST_F(ItemDynamicRegression, LibraryEngineFitsTheRegression) {
  PeriodMap& x = sources.series["V"];
  std::vector<double> xs;
  std::vector<double> ys;
  // V gets all 36 months because the forecast needs it over the horizon, but only the first 24
  // enter the sums. For i = 1 the value is 7 % 11 + 1 = 8 and y is 5 + 24 - 0.5 = 28.5.
  for (int i = 0; i < 36; ++i) {
    const double value = (i * 7) % 11 + 1.0;
    x[Period(2020, 1) + i] = value;
    if (i < 24) {
      xs.push_back(value);
      ys.push_back(5.0 + 3.0 * value + (i % 2 == 0 ? 0.5 : -0.5));
    }
  }
  definition.terms = {Term("V"), Term("_CONST")};
  doc.dynRegrDefs["D"] = definition;
  item = MakeForecastItem(doc, 24, "A \\DR=D");
  // The history is overwritten before FillEngineSeries, so that the series handed to the engine
  // holds these values and not 1, 2, 3, ...
  for (int i = 0; i < 24; ++i) item->series[0]->GetData()[i] = ys[static_cast<std::size_t>(i)];
  EngineRunRequest request;
  request.itemIndex = 0;
  request.fitStart = Period(2020, 1);
  request.nLen = 24;
  request.requestedFamily = 3;
  item->FillEngineSettings(settings, request);
  item->FillEngineSeries(series, buffers, request);
  run.itemIndex = 0;
  run.fitStart = Period(2020, 1);
  run.fitEnd = Period(2021, 12);
  run.lastForecastPeriod = Period(2022, 12);
  run.series = &series;
  run.stats = &stats;
  run.settings = &settings;
  LibraryDynRegrEngine library;
  // On failure the first message of the run is printed, which names the reason.
  ASSERT_TRUE(item->RunDynamicRegression(run, sources, library))
      << (doc.messages.empty() ? "" : doc.messages[0].text);
  EXPECT_EQ(run.status, 2048);

  double mx = 0.0;
  double my = 0.0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    mx += xs[i] / 24.0;
    my += ys[i] / 24.0;
  }
  double sxy = 0.0;
  double sxx = 0.0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    sxy += (xs[i] - mx) * (ys[i] - my);
    sxx += (xs[i] - mx) * (xs[i] - mx);
  }
  // The intercept follows from the means as my - slope * mx. The coefficients stand in term order,
  // V in slot 0 and the constant in slot 1, and index 24 of the point forecasts is the first month
  // after the 24 fitted ones.
  const double slope = sxy / sxx;
  const auto* model = item->GetDynRegrModel();
  ASSERT_NE(model, nullptr);
  EXPECT_NEAR(model->dBeta[0], slope, 1e-9);
  EXPECT_NEAR(model->dBeta[1], my - slope * mx, 1e-9);
  // The first forecast is the fitted line at the first horizon value of V.
  EXPECT_NEAR(series.pfPoint[24], model->dBeta[1] + model->dBeta[0] * x[Period(2022, 1)], 1e-6);
}

} // namespace
} // namespace vantrel
