// Dynamic-regression term data, regressor tables, columns and the diagnostics' score tests.

#include <gtest/gtest.h>

#include <cmath>

#include "app/core/items/item.h"
#include "app/core/items/item_regression.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_data.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::MakeForecastItem;
using testing_support::Period;

constexpr int kCount = 36; // 2020/1 .. 2022/12

std::unique_ptr<CItem> MakeSeries(FakeDocument& doc, const std::string& name, int count,
                                  double (*value)(int)) {
  auto item = MakeEndItem(doc, count, name);
  for (int t = 0; t < count; ++t) item->series[kSeriesHistory]->GetData()[t] = value(t);
  return item;
}

double X1(int t) { return (t * 5 % 13) + 1; }
double X2(int t) { return (t * 3 % 7) + (t % 5); }
double Y(int t) { return 10 + 2 * X1(t) + (t * 11 % 9); }
double Zero(int) { return 0.0; }
double Seven(int) { return 7.0; }

DynRegrTermSpec Term(const std::string& text, bool active = true) {
  return ParseRegressionTerm(text, active);
}

// The synthetic fixture of regression_diagnostics_reference.py: y = 10 + 2 x1 + (11 t mod 9),
// a model with a constant and X1 (coefficients 10.5 and 1.9 as if fitted), and X2 left out.
class RegressionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    x1 = MakeSeries(doc, "X1", kCount, X1);
    x2 = MakeSeries(doc, "X2", kCount, X2);
    zero = MakeSeries(doc, "NOTHING", kCount, Zero);
    seven = MakeSeries(doc, "FLAT", kCount, Seven);
    doc.helpers = {{"X1", x1.get()}, {"X2", x2.get()}, {"NOTHING", zero.get()}, {"FLAT", seven.get()}};
    def.name = "DEF";
    def.Optimize = 0;
    def.terms = {Term("_CONST"), Term("X1"), Term("X2", false)};
  }

  // The item with its model filled from the definition and given coefficients.
  CItem& MakeItem(int count = kCount) {
    doc.dynRegrDefs["DEF"] = def;
    item = MakeForecastItem(doc, count, "WIDGET \\DR=DEF");
    for (int t = 0; t < count; ++t) item->series[kSeriesHistory]->GetData()[t] = Y(t);
    DynRegrModelDef loaded = def;
    LoadRegressionTermData(*item, loaded, Period(2020, 1), Period(2023, 12));
    CModelDynRegr& model = *item->GetDynRegrModel();
    FillRegressionSpec(model, loaded);
    model.dBeta[0] = 10.5;
    model.dBeta[1] = 1.9;
    return *item;
  }

  FakeDocument doc;
  std::unique_ptr<CItem> x1, x2, zero, seven, item;
  DynRegrModelDef def;
};

TEST_F(RegressionFixture, TermDataFlagsAndDummies) {
  const std::string step = FormatKeywordYearPeriod("_STEP", 2020, 6);
  def.terms = {Term("X1"), Term("NOTHING"),   Term("FLAT"),   Term("_PERIOD(3)"),
               Term(step), Term("_AUTO[-1]"), Term("MISSING")};
  auto owner = MakeForecastItem(doc, kCount);
  LoadRegressionTermData(*owner, def, Period(2020, 1), Period(2021, 12));
  EXPECT_FALSE(def.terms[0].bNoData);
  EXPECT_TRUE(def.terms[1].bAllZero);
  EXPECT_TRUE(def.terms[2].bConstant);
  EXPECT_FALSE(def.terms[5].bNoData);
  EXPECT_TRUE(def.terms[6].bNoData);

  const auto& period = def.termData.at("_PERIOD(3)");
  EXPECT_EQ(period.at(Period(2020, 3)), 1.0);
  EXPECT_EQ(period.at(Period(2021, 3)), 1.0);
  EXPECT_EQ(period.at(Period(2020, 4)), 0.0);
  const auto& stepData = def.termData.at(step);
  EXPECT_EQ(stepData.at(Period(2020, 5)), 0.0);
  EXPECT_EQ(stepData.at(Period(2020, 6)), 1.0);
  EXPECT_EQ(stepData.at(Period(2021, 12)), 1.0);
}

TEST_F(RegressionFixture, RegressorSlotsAndWindow) {
  def.terms = {Term("X1"),        Term("NOTHING"),        Term("FLAT"),
               Term("_AUTO[-2]"), Term("_DEPENDENT[-3]"), Term("X2", false)};
  auto owner = MakeForecastItem(doc, kCount);
  LoadRegressionTermData(*owner, def, Period(2020, 1), Period(2022, 12));
  CModelDynRegr model;
  FillRegressionSpec(model, def);
  // NOTHING (all zero) and X2 (inactive) are left out; FLAT (constant) takes a slot and
  // stands for the constant.
  EXPECT_EQ(model.nBeta, 3);
  EXPECT_EQ(model.nRho, 1);
  EXPECT_EQ(model.iLagRho[0], 2);
  EXPECT_EQ(model.nLeftOut, 2);
  EXPECT_EQ(model.bHasConst, 1);
  EXPECT_EQ(model.termPositions[0], 1);
  EXPECT_EQ(model.termPositions[1], 3);
  EXPECT_EQ(model.termPositions[2], 5);
  EXPECT_EQ(model.bEndo[2], 1);
  EXPECT_EQ(model.iEndoLag[2], 3);
  EXPECT_EQ(model.bEndo[1], 0);

  // The dependent lag 3 moves the window start; N = 36 - 3.
  const RegressionWindow window = GetRegressionWindow(*owner, -1, def, model);
  EXPECT_EQ(window.start, Period(2020, 4));
  EXPECT_EQ(window.rows, 33);
  EXPECT_EQ(window.rowsWithHorizon, 45);
  EXPECT_EQ(window.maxRhoLag, 2);
  EXPECT_EQ(window.columns, 5);
}

TEST_F(RegressionFixture, ColumnValuesFollowLagUnitsAndPower) {
  auto owner = MakeForecastItem(doc, kCount);
  std::vector<double> column;
  // Lag 2 without a dependent lag: row r is period start + r, read at start + r - 2.
  GetRegressorColumn(*owner, -1, 0, column, *x1, 2, 0, 5, 1.0);
  EXPECT_EQ(column[0], 0.0); // before the source's history
  EXPECT_EQ(column[2], X1(0));
  EXPECT_EQ(column[4], X1(2));
  // The logarithm (power 0): ln x by hand.
  GetRegressorColumn(*owner, -1, 0, column, *x1, 0, 0, 3, 0.0);
  EXPECT_NEAR(column[1], std::log(X1(1)), 1e-12);
  // A converted helper in units 1 with factor 3 at 2020/2: 3 x its history value.
  testing_support::ShowInUnitsWithFactors(doc, *x1, {{Period(2020, 2), 3.0}});
  GetRegressorColumn(*owner, -1, 0, column, *x1, 0, 0, 3, 1.0);
  EXPECT_EQ(column[1], 3.0 * X1(1));
  EXPECT_EQ(column[2], -9999.0); // the factor is missing there
}

TEST_F(RegressionFixture, EventDummyColumnsAreTheirZeroOneValues) {
  const std::string step = FormatKeywordYearPeriod("_STEP", 2021, 1);
  def.terms = {Term("_TREND"), Term(step)};
  CItem& widget = MakeItem();
  RegressionMatrix columns;
  BuildRegressionColumns(widget, -1, *widget.GetDynRegrModel(), def, columns, kCount, kCount);
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_NEAR(columns[1][0], Period(2020, 1) / 12.0, 1e-12); // the trend: period / PPY
  EXPECT_EQ(columns[2][11], 0.0);                            // 2020/12
  EXPECT_EQ(columns[2][12], 1.0);                            // 2021/1
  EXPECT_EQ(columns[2][35], 1.0);
}

// Values from regression_diagnostics_reference.py (exact rational least squares).
TEST_F(RegressionFixture, CandidateTestsMatchAnIndependentLeastSquares) {
  CItem& widget = MakeItem();
  std::vector<CDynRegrTerm> rows;
  ASSERT_NE(TestCandidateRegressors(widget, -1, rows), nullptr);
  ASSERT_EQ(rows.size(), 3u);
  struct Expected {
    const char* name;
    int lag;
    int kind;
    double value;
    double prob;
  };
  const Expected expected[] = {
      {"X2", 0, kTermKindInactive, 0.541293059965708, 0.538102665987121},
      {"X1", 1, kTermKindNextLag, 1.6596294584269777, 0.8023466389395914},
      {"_TREND", 0, kTermKindTrend, 0.7701084121839612, 0.6198164837605138},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].lag, expected[i].lag);
    EXPECT_EQ(rows[i].kind, expected[i].kind);
    EXPECT_NEAR(rows[i].testValue, expected[i].value, 1e-9);
    // The engine's chi-square distribution is an approximation good to about 3e-7.
    EXPECT_NEAR(rows[i].prob, expected[i].prob, 1e-6);
  }
}

TEST_F(RegressionFixture, NoRowBelowFiveDegreesOfFreedom) {
  // The X2 test has k = 3: 8 rows leave 5 degrees of freedom, 7 rows only 4.
  def.Optimize = 1; // no constant or trend rows
  for (const int count : {8, 7}) {
    SCOPED_TRACE(count);
    CItem& widget = MakeItem(count);
    doc.lastHistoric = Period(2020, count);
    std::vector<CDynRegrTerm> rows;
    TestCandidateRegressors(widget, -1, rows);
    const bool tested =
        std::any_of(rows.begin(), rows.end(), [](const CDynRegrTerm& r) { return r.name == "X2"; });
    EXPECT_EQ(tested, count == 8);
  }
}

TEST_F(RegressionFixture, DynamicsLagSetsAndCommonFactorGating) {
  const auto count = [](const std::vector<CDynRegrTerm>& rows, int kind) {
    return std::count_if(rows.begin(), rows.end(), [&](const CDynRegrTerm& r) { return r.kind == kind; });
  };
  {
    CItem& widget = MakeItem();
    std::vector<CDynRegrTerm> rows;
    TestRegressionDynamics(widget, -1, rows);
    // PPC 12: lags 1 .. 12 and 24 of both kinds; no Cochrane-Orcutt term, no common factor.
    EXPECT_EQ(count(rows, kTermKindDependentLag), 13);
    EXPECT_EQ(count(rows, kTermKindConstOrAuto), 13);
    EXPECT_EQ(count(rows, kTermKindCommonFactor), 0);
    EXPECT_EQ(rows.front().name, "WIDGET");
  }
  {
    def.terms.push_back(Term("_DEPENDENT[-1]"));
    def.terms.push_back(Term("_AUTO[-1]"));
    CItem& widget = MakeItem();
    widget.GetDynRegrModel()->dBeta[2] = 0.1;
    widget.GetDynRegrModel()->dRho[0] = 0.3;
    std::vector<CDynRegrTerm> rows;
    TestRegressionDynamics(widget, -1, rows);
    // Lag 1 is in the model on both sides now.
    EXPECT_EQ(count(rows, kTermKindDependentLag), 12);
    EXPECT_EQ(count(rows, kTermKindConstOrAuto), 12);
    ASSERT_EQ(count(rows, kTermKindCommonFactor), 1);
    const CDynRegrTerm& factor = rows.back();
    EXPECT_EQ(factor.name.rfind("Common factor test Chi square(", 0), 0u);
    EXPECT_EQ(factor.flagA, 0);
  }
}

TEST_F(RegressionFixture, CorrelationWithAConstantSeriesIsMissing) {
  def.terms = {Term("X1"), Term("FLAT")};
  CItem& widget = MakeItem();
  std::vector<std::string> names;
  std::vector<double> values;
  ASSERT_EQ(ComputeTermCorrelations(widget, names, values), 3);
  EXPECT_EQ(names[0], "WIDGET");
  EXPECT_EQ(names[2], "FLAT");
  ASSERT_EQ(values.size(), 9u);
  EXPECT_NEAR(values[0], 1.0, 1e-12);
  EXPECT_EQ(values[2], -9999.0);
  EXPECT_EQ(values[8], -9999.0);
  EXPECT_NEAR(values[1], values[3], 1e-12);

  // Covariances: a constant has none; the history's variance with divisor n.
  ASSERT_EQ(ComputeTermCovariances(widget, names, values), 3);
  EXPECT_NEAR(values[8], 0.0, 1e-12);
}

TEST_F(RegressionFixture, AMissingUnitFactorNeverEntersACovariance) {
  def.terms = {Term("X1")};
  CItem& widget = MakeItem();
  std::map<int, double> factors;
  for (int t = 0; t < kCount; ++t) factors[Period(2020, 1) + t] = 1.0;
  factors.erase(Period(2021, 6)); // t = 17: the history has no value in units there
  testing_support::ShowInUnitsWithFactors(doc, widget, factors);
  std::vector<std::string> names;
  std::vector<double> values;
  ASSERT_EQ(ComputeTermCovariances(widget, names, values), 2);
  // The covariance (divisor n) of y and x1 over the 35 other periods, by a plain loop.
  double my = 0.0, mx = 0.0;
  for (int t = 0; t < kCount; ++t) {
    if (t == 17) continue;
    my += Y(t) / 35.0;
    mx += X1(t) / 35.0;
  }
  double expected = 0.0;
  for (int t = 0; t < kCount; ++t) {
    if (t != 17) expected += (Y(t) - my) * (X1(t) - mx) / 35.0;
  }
  EXPECT_NEAR(values[1], expected, 1e-9);
  EXPECT_NEAR(values[2], expected, 1e-9);
}

} // namespace
} // namespace vantrel
