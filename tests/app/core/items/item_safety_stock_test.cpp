// Child-baseline safety stock, machine-learning run checks, product mapping defaults and the
// override-conflict helpers.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/core/items/item.h"
#include "app/core/items/product_mapping.h"
#include "app/core/items/safety_stock.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeForecastItem;
using testing_support::Period;

// z(0.975) of the standard normal, 1.959963984540054 (printed normal tables / R qnorm(0.975)).
// The engine's inverse normal is a rational approximation good to about 3e-7 relative, hence a
// relative tolerance of 1e-6.
constexpr double kZ975 = 1.959963984540054;

class ParentDocument : public FakeDocument {
 public:
  bool IsCollaborationParent() const override { return parent; }
  std::string GetRowTypeName(int, int) const override { return rowName; }
  bool parent = true;
  std::string rowName = "child baseline FORECAST";
};

class ChildBaselineSafetyStock : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.options.Upper = 97.5;
    doc.options.Lower = 2.5;
    item = MakeForecastItem(doc, 36);
    item->nBaselineRowKind = 3;
    PeriodOutputRecord& data = item->distributionB.Write();
    data.nCount = 12;
    data.nKind = 0;
    data.dFactor = 1.0; // no transform
    // Per lead k: standard error 10, cumulative 10 sqrt(k + 1), forecast 100, no factor.
    for (int k = 0; k < 12; ++k)
      data.values[first + k] = {10.0, 10.0 * std::sqrt(k + 1.0), 100.0, kMissingValue};
  }
  double Upper(int k) const { return item->GetSeriesValue(kSeriesUpperOffset, first + k, false); }
  double Lower(int k) const { return item->GetSeriesValue(kSeriesLowerOffset, first + k, false); }
  double Stock(int k) const { return item->GetSeriesValue(kSeriesSafetyStock, first + k, false); }

  ParentDocument doc;
  std::unique_ptr<CItem> item;
  const int first = Period(2023, 1);
};

TEST_F(ChildBaselineSafetyStock, RecomputesOffsetsAndStockFromTheDistribution) {
  ASSERT_TRUE(item->UsesChildBaseline());
  EXPECT_TRUE(ComputeSafetyStock(*item, -1, 0, 0));
  // Normal limits 100 +- z 10 become offsets +- z 10; the stock is z times the cumulative error.
  for (int k : {0, 5, 11}) {
    EXPECT_NEAR(Upper(k), kZ975 * 10.0, 1e-6 * std::abs(kZ975 * 10.0));
    EXPECT_NEAR(Lower(k), -kZ975 * 10.0, 1e-6 * std::abs(-kZ975 * 10.0));
    EXPECT_NEAR(Stock(k), kZ975 * 10.0 * std::sqrt(k + 1.0),
                1e-6 * std::abs(kZ975 * 10.0 * std::sqrt(k + 1.0)));
  }
}

TEST_F(ChildBaselineSafetyStock, ClampsANegativeForecastBeforeTakingItOff) {
  item->distributionB.Write().values[first + 3][2] = -50.0;
  ASSERT_TRUE(ComputeSafetyStock(*item, -1, 0, 0));
  // Limits floor at 0 with negative forecasts off; the forecast -50 counts as 0, so the
  // offsets are 0 (not 50).
  EXPECT_EQ(Upper(3), 0.0);
  EXPECT_EQ(Lower(3), 0.0);
}

TEST_F(ChildBaselineSafetyStock, ScalesByPositiveFactorsOnly) {
  PeriodOutputRecord& data = item->distributionB.Write();
  data.strName = "factors";
  data.values[first][3] = kMissingValue;
  data.values[first + 1][3] = 0.0;
  data.values[first + 2][3] = 2.0;
  ASSERT_TRUE(ComputeSafetyStock(*item, -1, 0, 0));
  EXPECT_NEAR(Upper(0), kZ975 * 10.0, 1e-6 * std::abs(kZ975 * 10.0));
  EXPECT_NEAR(Upper(1), kZ975 * 10.0, 1e-6 * std::abs(kZ975 * 10.0));
  EXPECT_NEAR(Upper(2), 2.0 * kZ975 * 10.0, 1e-6 * std::abs(2.0 * kZ975 * 10.0));
  EXPECT_NEAR(Lower(2), -2.0 * kZ975 * 10.0, 1e-6 * std::abs(-2.0 * kZ975 * 10.0));
  EXPECT_NEAR(Stock(2), 2.0 * kZ975 * 10.0 * std::sqrt(3.0),
              1e-6 * std::abs(2.0 * kZ975 * 10.0 * std::sqrt(3.0)));
}

TEST_F(ChildBaselineSafetyStock, DecisionMatrix) {
  item->SetSeriesValue(kSeriesUpperOffset, first, 7.0, false);
  // Periods held back: nothing computed, true.
  EXPECT_TRUE(ComputeSafetyStock(*item, -1, 2, 0));
  EXPECT_EQ(Upper(0), 7.0);

  // Not on the child baseline, own safety data (mode 1), nothing held back: false.
  doc.rowName = "Baseline";
  item->distributionB.Write().nKind = 1;
  EXPECT_FALSE(item->UsesChildBaseline());
  EXPECT_FALSE(ComputeSafetyStock(*item, -1, 0, 0));
  // ... the same held back: the mode is one the engine knows, false.
  EXPECT_FALSE(ComputeSafetyStock(*item, -1, 1, 0));
  // ... a mode the engine does not know: true.
  item->distributionB.Write().nKind = 7;
  EXPECT_TRUE(ComputeSafetyStock(*item, -1, 1, 0));
  // Not a collaboration parent: true, unchanged.
  doc.parent = false;
  EXPECT_TRUE(ComputeSafetyStock(*item, -1, 0, 0));
  EXPECT_EQ(Upper(0), 7.0);
}

// The item keeps the engine's three parameters as their bit patterns: handing the record
// back gives the engine the same doubles.
TEST(SafetyDataToEngine, GivesBackTheParametersTheItemKept) {
  PeriodOutputRecord data;
  data.nKind = 3;
  data.nAux = 1;
  data.dFactor = 0.5;
  data.nValueA = std::bit_cast<std::int64_t>(0.125);
  data.nValueB = std::bit_cast<std::int64_t>(-2.75);
  data.nValueC = std::bit_cast<std::int64_t>(1e-9);
  data.values[10] = {1.0, 2.0, 3.0, kMissingValue};
  sigmavalues record;
  record.Alloc(1);
  CopySafetyDataToEngine(data, record);
  EXPECT_EQ(record.dParam1, 0.125);
  EXPECT_EQ(record.dParam2, -2.75);
  EXPECT_EQ(record.dParam3, 1e-9);
  EXPECT_EQ(record.eModelType, 3);
  EXPECT_EQ(record.bDeclined, 1);
  EXPECT_EQ(record.dPow, 0.5);
  EXPECT_EQ(record.pfCum[0], 2.0);
}

TEST(MachLearnNeedsReset, Branches) {
  FakeDocument doc;
  auto item = MakeForecastItem(doc, 12);
  const double values[4] = {10.0, 20.0, 30.0, 40.0};     // mean 25
  EXPECT_TRUE(item->MachLearnNeedsReset(values, 4, 19)); // no record

  item->mlSet = std::make_unique<MACHLEARNSET>();
  MACHLEARNSET& set = *item->mlSet;
  set.bModelValid = 0;
  EXPECT_TRUE(item->MachLearnNeedsReset(values, 4, 19)); // nothing trained
  set.bModelValid = 1;
  set.bSquaredError = 0;
  set.nDepthUsed = 3; // Tweedie allows 1 to 2
  EXPECT_TRUE(item->MachLearnNeedsReset(values, 4, 19));
  set.bSquaredError = 1;
  set.nLenAtFit = 4;
  set.dMeanAtFit = 25.0;
  EXPECT_FALSE(item->MachLearnNeedsReset(values, 4, 19)); // same data, no definition
  EXPECT_FALSE(item->MachLearnNeedsReset(values, 4, 0));

  // A mean within 2 %: the tuned parameters are dropped; beyond 2 % they stay.
  set.bOptimized = 1;
  set.dMeanAtFit = 25.4;
  EXPECT_TRUE(item->MachLearnNeedsReset(values, 4, 0));
  EXPECT_EQ(set.bOptimized, 0);
  set.bOptimized = 1;
  set.dMeanAtFit = 30.0;
  EXPECT_TRUE(item->MachLearnNeedsReset(values, 4, 0));
  EXPECT_EQ(set.bOptimized, 1);

  EXPECT_FALSE(item->HasMachLearnInputs()); // no inputs and early stopping on
  set.nExplVars = 1;
  EXPECT_TRUE(item->HasMachLearnInputs());
}

TEST(ProductMapping, DefaultsAndCopies) {
  ProductMapping set(4);
  EXPECT_EQ(set.nTarget, 4);
  EXPECT_EQ(set.bIncrement, 1);
  EXPECT_EQ(set.bTopDown, 0);
  EXPECT_EQ(set.bSetFhToZero, 0);
  EXPECT_EQ(set.GetEarliestBegin(), INT_MAX);
  EXPECT_EQ(set.GetLatestEnd(), INT_MIN);

  set.sources[1].nBegin = 30;
  set.sources[1].nEnd = 40;
  set.sources[2].nBegin = 20;
  set.sources[2].nEnd = 35;
  set.targetPath = {"A", "B"};
  EXPECT_EQ(set.GetEarliestBegin(), 20);
  EXPECT_EQ(set.GetLatestEnd(), 40);
  EXPECT_EQ(set.sources[1].dAlloc, 1.0);

  // Assigning from a named (const) set copies it and leaves it whole.
  const ProductMapping& source = set;
  ProductMapping target(9);
  target = source;
  EXPECT_EQ(target.sources.size(), 2u);
  EXPECT_EQ(set.sources.size(), 2u);
  EXPECT_EQ(set.targetPath.size(), 2u);
  EXPECT_EQ(target.nTarget, 4);

  // The mapped total stops at the first missing value.
  set.SetMappedHistory({{1, 5.0}, {2, 7.0}, {3, -9999.0}, {4, 100.0}});
  EXPECT_EQ(set.dMappedTotal, 12.0);
  EXPECT_EQ(set.mappedHistory.size(), 4u);
}

TEST(OverrideConflictHelpers, SumOtherEntriesAndNames) {
  const std::map<int, std::map<int, double>> entries{{-1, {{7, 1.0}}}, {3, {{7, 2.0}}}, {5, {{7, 4.0}}}};
  double sum = -1.0;
  EXPECT_TRUE(SumOtherEntriesAtPeriod(entries, 7, sum, 5));
  EXPECT_EQ(sum, 2.0);
  EXPECT_FALSE(SumOtherEntriesAtPeriod(entries, 8, sum, 5));
  EXPECT_EQ(sum, 0.0);

  EXPECT_EQ(FindNameNoCase({"Alpha", "Beta"}, "BETA"), "Beta");
  EXPECT_EQ(FindNameNoCase({"Alpha"}, "Gamma"), "");
}

} // namespace
} // namespace vantrel
