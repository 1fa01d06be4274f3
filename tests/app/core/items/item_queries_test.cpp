// The small item queries over plain values and a fake series store.

#include "app/core/items/item_queries.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "app/core/items/model_exsm.h"

namespace vantrel {
namespace {

// Checks small rules that need no full item: startup periods of a model, the first usable history
// period, row lookups, kinds and the reset of an inherited override. Inputs are plain structs and
// maps, and the reset works through a fake series store. Several tests keep changing one object,
// so a later expectation depends on the settings made before it.
TEST(ItemQueriesTest, ModelStartupPeriods) {
  EXPECT_EQ(GetModelStartupPeriods(nullptr, 12), 0);
  CModelBoxJ arima;
  arima.d = 1;
  arima.sd = 1;
  arima.nSeasonLength = 12;
  EXPECT_EQ(GetModelStartupPeriods(&arima, 12), 13);

  CModelVerySimple simple;
  EXPECT_EQ(GetModelStartupPeriods(&simple, 12), 12); // same as last year
  simple.bDelta = 1;
  EXPECT_EQ(GetModelStartupPeriods(&simple, 12), 24);
  simple.bFixed = 1;
  EXPECT_EQ(GetModelStartupPeriods(&simple, 12), 0);

  // The flag in bEndo decides whether a lag counts: 2 and 5 do, 9 does not. The largest of them
  // plus nMaxLagRho gives 5 + 3 = 8.
  CModelDynRegr regression;
  regression.nBeta = 3;
  regression.bEndo[0] = 1;
  regression.iEndoLag[0] = 2;
  regression.bEndo[2] = 1;
  regression.iEndoLag[2] = 5;
  regression.iEndoLag[1] = 9; // not a lag of the dependent series
  regression.nMaxLagRho = 3;
  EXPECT_EQ(GetModelStartupPeriods(&regression, 12), 0); // no definition
  regression.szDefinition = "Price";
  EXPECT_EQ(GetModelStartupPeriods(&regression, 12), 8);
  // nBeta sets how far the lag arrays are read, so it must be limited to their size; the result
  // stays 8.
  regression.nBeta = 100000; // a corrupt count reads no further than the record
  EXPECT_EQ(GetModelStartupPeriods(&regression, 12), 8);

  EXPECT_EQ(GetModelStartupPeriods(CreateModel(1, 0).get(), 12), 0);
}

TEST(ItemQueriesTest, EffectiveStartPeriod) {
  EffectiveStartInputs in;
  in.projectFirstHistoric = 100;
  in.projectLastHistoric = 160;
  in.itemStart = 110;
  in.itemLastHistoryClipped = 160;
  EXPECT_EQ(GetEffectiveStartPeriod(in), 110); // no START
  // The earlier of 90 and the item's start 110 is 90, which is then raised to the project's first
  // period, 100.
  in.firstMappedHistory = 90;
  EXPECT_EQ(GetEffectiveStartPeriod(in), 100); // mapped history earlier, bounded by the project
  in.startOption = 120;
  EXPECT_EQ(GetEffectiveStartPeriod(in), 120);
  in.startOption = 95;
  EXPECT_EQ(GetEffectiveStartPeriod(in), 100);
  in.startOption = 170; // after the project's history: ignored
  EXPECT_EQ(GetEffectiveStartPeriod(in), 100);
  in.startOption = 150;
  in.firstMappedHistory = kNoPeriod;
  // START asks for 150, but the last history is in 105. Starting there would leave no history, so
  // the item's own start 110 is the upper limit.
  in.itemLastHistoryClipped = 105; // no history from F on: capped at the item's start
  EXPECT_EQ(GetEffectiveStartPeriod(in), 110);
  // The fit start is returned as an offset from the item's start: 130 - 110.
  EXPECT_EQ(SetFitStart(130, 110), 20);
}

TEST(ItemQueriesTest, CalculatedAndOverrideRows) {
  std::map<int, std::map<int, double>> rows = {{4, {{10, 1.0}, {11, 2.0}}}, {5, {{10, 7.0}}}};
  // Only periods already present in the row get the value; the fill adds neither periods nor rows.
  FillCalculatedRow(rows, 4, 3.5);
  EXPECT_EQ(rows[4][10], 3.5);
  EXPECT_EQ(rows[4][11], 3.5);
  EXPECT_EQ(rows[5][10], 7.0);
  FillCalculatedRow(rows, 9, 1.0); // no such row: nothing added
  EXPECT_EQ(rows.count(9), 0u);

  OverrideCellMap entries;
  entries[{4, 20}] = CellValue{12.0, false, false, "promo"};
  entries[{5, 20}] = CellValue{8.0, true, false, "map"};
  EXPECT_EQ(GetOverrideRowValue(entries, 20, 1, false).text, "promo"); // row 1 + 3
  EXPECT_EQ(GetOverrideRowValue(entries, 20, 1, true).text, "map");    // row 5 in override-map mode
  const CellValue none = GetOverrideRowValue(entries, 21, 1, false);
  EXPECT_EQ(none.value, -9999.0);
  // A missing entry is marked as not available, which is kept apart from an error.
  EXPECT_TRUE(none.bNotAvailable);
  EXPECT_FALSE(none.bError);
  EXPECT_TRUE(none.text.empty());
}

TEST(ItemQueriesTest, KindsAndYears) {
  EXPECT_EQ(PeriodsToYears(18, 12), 1.5);
  // With 0 periods a year the count comes back unchanged instead of being divided by zero.
  EXPECT_EQ(PeriodsToYears(18, 0), 18.0);
  for (int kind = 0; kind <= 13; ++kind) {
    EXPECT_EQ(IsNonForecastKind(kind), kind == 2 || (kind >= 9 && kind <= 12)) << kind;
    EXPECT_EQ(IsForecastable(true, kind, 0), kind == 1 || kind == 3) << kind;
  }
  EXPECT_FALSE(IsForecastable(false, 1, 0));
  // Kind 1 passes with 0 as the third argument, so the 29 is what rules it out here.
  EXPECT_FALSE(IsForecastable(true, 1, 29));
}

// Series 10 and 11 over periods 10..19.
class FakeSeries : public ItemSeriesAccess {
 public:
  // A value has to be stored and lie within 10..19 to count as present.
  bool HasSeriesValue(int series, int period) const override {
    return period >= 10 && period < 20 && values_.count({series, period}) > 0;
  }
  // A missing value reads as 0, the same value that the reset of period 13 expects when there is
  // no baseline.
  double GetSeriesValue(int series, int period) const override {
    const auto found = values_.find({series, period});
    return found == values_.end() ? 0.0 : found->second;
  }
  // Writes outside the range are dropped without a sign, so a caller must check the period itself
  // to know whether anything was stored.
  void SetSeriesValue(int series, int period, double value) override {
    if (period >= 10 && period < 20) values_[{series, period}] = value;
  }
  std::map<std::pair<int, int>, double> values_;
};

TEST(ItemQueriesTest, ResetInheritedOverride) {
  FakeSeries item;
  item.SetSeriesValue(kSeriesBaseline, 12, 40.0);
  item.SetSeriesValue(kSeriesInheritedOverrides, 12, 55.0);
  EXPECT_TRUE(ResetInheritedOverrideAt(item, 12));
  EXPECT_EQ(item.GetSeriesValue(kSeriesInheritedOverrides, 12), 40.0);
  // The result tells whether something changed, so a second reset of the same period returns
  // false.
  EXPECT_FALSE(ResetInheritedOverrideAt(item, 12)); // already equal
  item.SetSeriesValue(kSeriesInheritedOverrides, 13, 5.0);
  EXPECT_TRUE(ResetInheritedOverrideAt(item, 13)); // no baseline value: 0
  EXPECT_EQ(item.GetSeriesValue(kSeriesInheritedOverrides, 13), 0.0);
  EXPECT_FALSE(ResetInheritedOverrideAt(item, 30)); // outside the series: nothing stored
}

} // namespace
} // namespace vantrel
