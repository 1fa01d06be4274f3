// Series, period-total, lead-time, statistics and history variables of an item formula.
// Expected values are worked by hand from the fixture: history 1, 2, 3, ... from 2020-01
// (so 2021-03 holds 15), forecasts from 2023-01.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/items/item_formula_context.h"
#include "app/core/items/model.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_formula_test_support.h"

namespace vantrel {
namespace {

using testing_support::Binding;
using testing_support::FormulaFakeDocument;
using testing_support::IsNumber;
using testing_support::Period;

// The period after the 36 history months; the expected values below count from here, and the
// tables' comments call it F.
constexpr int kFirstForecast = Period(2023, 1);

// Besides the history, SetUp gives statistical values 50 to 61 for 2023, fitted values 40, 41, 42
// for the last quarter of 2022, adjusted forecasts 10, 20, 30 and safety stocks 5, 7, 9 from
// January 2023, and a baseline of 100 in the first forecast period. The expected results are built
// from these, so changing one of them shifts many cases.
class ItemVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::RegisterFormulaFunctions();
    doc.options.OverrideHistPeriods = 3;
    doc.options.SafetyStockLeadTime = 2;
    item = testing_support::MakeForecastItem(doc, 36);
    for (int k = 0; k < 12; ++k)
      item->SetSeriesValue(kSeriesStatistical, kFirstForecast + k, 50.0 + k, false);
    // Fitted values go into October to December 2022, exactly the three periods that
    // OverrideHistPeriods opens to FITST.
    for (int k = 1; k <= 3; ++k)
      item->SetSeriesValue(kSeriesStatistical, Period(2022, 9 + k), 39.0 + k, false);
    for (int k = 0; k < 3; ++k) {
      item->SetSeriesValue(kSeriesAdjusted, kFirstForecast + k, 10.0 * (k + 1), false);
      item->SetSeriesValue(kSeriesSafetyStock, kFirstForecast + k, 5.0 + 2 * k, false);
    }
    item->SetSeriesValue(kSeriesBaseline, kFirstForecast, 100.0, false);
  }

  // Binds as calculated rows do (or, with `forOverrides`, as override formulas do) and
  // evaluates.
  FormulaValue Evaluate(const std::string& formula, int period, bool forOverrides = false) {
    // The binding is made new for each call, so no variable bound for one period can leak into the
    // next. Both bind calls must come before the evaluation: a keyword they leave unbound turns
    // the result into an error, and the tests rely on that.
    Binding binding({formula});
    const ItemFormulaScope scope = binding.Scope(period);
    item->BindHistoryVariables(scope, !forOverrides);
    item->BindItemVariables(scope, !forOverrides, true);
    return binding.engine.EvaluateText(formula);
  }

  FormulaFakeDocument doc;
  std::unique_ptr<CItem> item;
};

// When bound is false the value is ignored and the formula must give an error.
struct BindingCase {
  const char* formula;
  int period;
  bool bound;
  double value;
};

TEST_F(ItemVariablesTest, BindsEachKeywordAtItsOffsetsOrLeavesItUnbound) {
  // HIST2 at 2022-06 reads 2020-06, which is 6, and an offset does not move it. The _ALL forms at
  // F + 1 still give the figures of F: 10 + 20 = 30, where a lead time counted from F + 1 would
  // give 20 + 30 = 50.
  const BindingCase cases[] = {
      // STAT is bound from the first forecast period on only.
      {"=STAT", Period(2022, 6), false, 0},
      {"=STAT", kFirstForecast, true, 50},
      {"=STAT[1]", kFirstForecast, true, 51},
      {"=STAT[-1]", kFirstForecast, false, 0},
      // FITST from OverrideHistPeriods (3) before the origin on.
      {"=FITST", Period(2022, 10), true, 40},
      {"=FITST", Period(2022, 9), false, 0},
      {"=BASE", kFirstForecast, true, 100},
      // History: an offset outside the history reads 0; HISTn reads n years back.
      {"=HIST[-1]", Period(2020, 5), true, 4},
      {"=HIST[-1]", Period(2020, 1), true, 0},
      {"=HIST2", Period(2022, 6), true, 6},
      {"=HIST2[5]", Period(2022, 6), true, 6},
      {"=HIST0", Period(2022, 6), false, 0},
      {"=HISTFC", kFirstForecast + 1, true, 20},
      {"=HISTFC[-1]", kFirstForecast, true, 36},
      // Lead time 2: DDLT = 10 + 20, SAFETY = CCL = the safety stock at F + 1 (7).
      {"=DDLT", kFirstForecast, true, 30},
      {"=SAFETY", kFirstForecast, true, 7},
      {"=CCL", kFirstForecast, true, 7},
      {"=REORDER", kFirstForecast, true, 37},
      {"=DDLT", kFirstForecast + 12, false, 0},
      {"=DDLT_ALL", kFirstForecast + 1, true, 30},
      {"=SAFETY_ALL", kFirstForecast + 1, true, 7},
      {"=REORDER_ALL", kFirstForecast + 1, true, 37},
      {"=LEADTIME", kFirstForecast, true, 2},
      {"=LEADTIME[1]", kFirstForecast, false, 0},
      // Period totals: 13 + 14 + 15; 16 + 17; 35 + 36; (18 - 6) / 6.
      {"=YTD", Period(2021, 3), true, 42},
      {"=QTD", Period(2021, 5), true, 33},
      {"=YTG", Period(2022, 11), true, 71},
      {"=YOY", Period(2021, 6), true, 2},
      // The forecast year: 10 + 20 + 30 of the adjusted forecast, nothing after it.
      {"=YTG", kFirstForecast, true, 60},
  };
  for (const BindingCase& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " at " + std::to_string(c.period));
    const FormulaValue result = Evaluate(c.formula, c.period);
    if (c.bound) {
      EXPECT_TRUE(IsNumber(result, c.value));
    } else {
      EXPECT_TRUE(result.error);
    }
  }
}

// The period chosen matters: calculated rows do get HISTFC = 20 at F + 1, so an error here comes
// from the override flag and not from a lack of data.
TEST_F(ItemVariablesTest, OverrideFormulasSeeNoForecastSideKeywords) {
  for (const char* formula : {"=HISTFC", "=FORECAST", "=YTD", "=DDLT"}) {
    SCOPED_TRACE(formula);
    EXPECT_TRUE(Evaluate(formula, kFirstForecast + 1, true).error);
  }
  // The other keywords stay available to overrides; HIST[-1] at the first forecast period is
  // December 2022, which is 36.
  EXPECT_TRUE(IsNumber(Evaluate("=STAT+BASE+HIST[-1]+LEADTIME", kFirstForecast, true), 50 + 100 + 36 + 2));
}

// The neighbouring period has the different factor 4, so a CONV that followed its offset would
// show up as 4 instead of 2.5.
TEST_F(ItemVariablesTest, ConvAtAnyOffsetIsTheFactorOfThePeriodItself) {
  doc.conversionFactors[{0, kFirstForecast}] = 2.5;
  doc.conversionFactors[{0, kFirstForecast - 1}] = 4.0;
  EXPECT_TRUE(IsNumber(Evaluate("=CONV", kFirstForecast), 2.5));
  EXPECT_TRUE(IsNumber(Evaluate("=CONV[-1]", kFirstForecast), 2.5));
}

// HIST of a period without a factor is left unbound, but a total that runs over such a period is
// bound as an error value, which a formula can catch with ISERROR.
TEST_F(ItemVariablesTest, MissingValuesAreBoundWithBothFlagsSoIsErrorSeesThem) {
  // Units 1 with factor 2 everywhere but 2022-06.
  std::map<int, double> factors;
  for (int p = Period(2020, 1); p <= Period(2023, 12); ++p) factors[p] = 2.0;
  factors.erase(Period(2022, 6));
  testing_support::ShowInUnitsWithFactors(doc, *item, factors);

  EXPECT_TRUE(Evaluate("=HIST", Period(2022, 6)).error); // unbound
  EXPECT_TRUE(IsNumber(Evaluate("=HIST", Period(2022, 5)), 29 * 2));
  // From March 2022 the rest of the year includes June, the month without a factor. November and
  // December 2021 below lie clear of it.
  EXPECT_TRUE(IsNumber(Evaluate("=ISERROR(YTG)", Period(2022, 3)), 1));
  EXPECT_TRUE(IsNumber(Evaluate("=YTG", Period(2021, 11)), (23 + 24) * 2));
  EXPECT_TRUE(IsNumber(Evaluate("=ISERROR(YTD)", Period(2022, 7)), 1));
  // A lead-time demand that cannot be had makes the reorder point missing too.
  EXPECT_TRUE(IsNumber(Evaluate("=REORDER", kFirstForecast), (10 + 20) * 2 + 7 * 2));
  // The lead time of 2 needs F and F + 1. Without a factor for F + 1 the 20 cannot be converted,
  // so both keywords fail and the two ISERROR results add up to 2.
  item->conversionRows.Write()[1].factors.erase(kFirstForecast + 1);
  EXPECT_TRUE(IsNumber(Evaluate("=ISERROR(DDLT)+ISERROR(REORDER)", kFirstForecast), 2));

  // A year-earlier value of 0 gives no ratio.
  item->series[kSeriesHistory]->GetData()[5] = 0.0; // 2020-06
  EXPECT_TRUE(IsNumber(Evaluate("=ISERROR(YOY)", Period(2021, 6)), 1));
}

// The four steps cover the combinations of hierarchy and line kind; just a group outside the
// default hierarchy loses MEAN.
TEST_F(ItemVariablesTest, StatisticsNeedTheDefaultHierarchyUnlessTheItemIsADefinedEndItem) {
  item->stat.ymean = 12.5;
  EXPECT_TRUE(IsNumber(Evaluate("=MEAN", kFirstForecast), 12.5));
  doc.defaultHierarchy = false;
  EXPECT_TRUE(IsNumber(Evaluate("=MEAN", kFirstForecast), 12.5));
  item->line.nKind = kLineGroup;
  EXPECT_TRUE(Evaluate("=MEAN", kFirstForecast).error);
  doc.defaultHierarchy = true;
  EXPECT_TRUE(IsNumber(Evaluate("=MEAN", kFirstForecast), 12.5));
}

TEST_F(ItemVariablesTest, CrostonModelGivesMeanSizeAndInterval) {
  auto model = std::make_unique<CModelCroston>();
  model->dMeanX = 8.0;
  model->dMeanT = 3.0;
  item->line.SetModel(std::move(model));
  // The quotient is not symmetric, so swapping size and interval would give 3 / 8 and fail.
  EXPECT_TRUE(IsNumber(Evaluate("=MOD_MOS/MOD_MOI", kFirstForecast), 8.0 / 3.0));
}

} // namespace
} // namespace vantrel
