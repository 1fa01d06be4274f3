// Time fence and integer forecasts of an item. The integer examples are worked by hand:
// the remainder r collects each forecast, B = round(r / IRQ) x IRQ by the rounding logic,
// r -= B.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeForecastItem;
using testing_support::Period;

// The item has 36 months of history, so its horizon starts at first = 2023-01. The settings made
// here are quantum 1, round logic 1 and no seed years. A test that needs others changes them
// before it calls ComputeIntegerForecast, since the results are stored by that call and Integers
// just reads them back.
class ItemIntegerForecast : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.options.IntFCDefaultIRQ = 1;
    doc.options.IntFCRoundLogic = 1;
    doc.options.IntFCSeedYrs = 0;
    item = MakeForecastItem(doc, 36);
    first = item->GetFirstForecastPeriod();
  }
  // Adjusted (and statistical) forecast of the horizon, 0 after the given values.
  void Forecast(const std::vector<double>& values) {
    // Writes the full twelve-period horizon, so values from an earlier call cannot linger behind a
    // shorter list. Both series get the same numbers, so a test may compute with either
    // statistical flag.
    for (int h = 0; h < 12; ++h) {
      const double v = h < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(h)] : 0.0;
      item->SetSeriesValue(kSeriesAdjusted, first + h, v, false);
      item->SetSeriesValue(kSeriesStatistical, first + h, v, false);
    }
  }
  std::vector<double> Integers(int count, bool statistical = false) const {
    std::vector<double> out;
    for (int h = 0; h < count; ++h) out.push_back(item->GetIntegerForecast(first + h, statistical, false));
    return out;
  }

  FakeDocument doc;
  std::unique_ptr<CItem> item;
  int first = 0;
};

// By hand: r = 0.4 gives 0; 0.8 gives 1 and leaves -0.2; 0.2 gives 0; 0.6 gives 1 and leaves -0.4.
// Those remainders are what the second run puts into the carry map.
TEST_F(ItemIntegerForecast, HalfUpCarriesTheRemainder) {
  ASSERT_EQ(first, Period(2023, 1));
  Forecast({0.4, 0.4, 0.4, 0.4});
  item->ComputeIntegerForecast(false, nullptr);
  EXPECT_EQ(Integers(4), (std::vector<double>{0, 1, 0, 1}));

  PeriodMap carry;
  item->ComputeIntegerForecast(false, &carry);
  const double expected[] = {0.4, -0.2, 0.2, -0.4};
  // Near, not equal: sums such as 0.4 + 0.4 - 1 are not exact in binary.
  for (int h = 0; h < 4; ++h) EXPECT_NEAR(carry.at(first + h), expected[h], 1e-12) << h;
  EXPECT_EQ(Integers(4), (std::vector<double>{0, 1, 0, 1})); // a carry run leaves the output alone
}

// With quantum 6 the remainders run 10, 8, 6: 12 leaves -2, 12 leaves -4, 6 leaves 0, and the
// cycle repeats. Six forecasts of 10 therefore still add up to 60.
TEST_F(ItemIntegerForecast, RoundUpWithTheQuantumOfTheDefinitionKeepsTheTotal) {
  doc.definitionNames = {"IRQ"};
  item->definitionValues = {6};
  doc.options.IntFCRoundLogic = 2;
  Forecast(std::vector<double>(6, 10.0));
  item->ComputeIntegerForecast(true, nullptr);
  EXPECT_EQ(Integers(6, true), (std::vector<double>{12, 12, 6, 12, 12, 6}));
  // The statistical run must not fill row 0, which holds the adjusted integers.
  EXPECT_TRUE(item->rowTotals.Read()[0].empty());
}

// With logic 0, 2.5 gives 2 and leaves 0.5, so the next sum of 3.0 gives 3. Half up would give 3,
// 2 instead, so the expected order also tells the two logics apart.
TEST_F(ItemIntegerForecast, QuantumZeroOrMissingFallsBack) {
  doc.definitionNames = {"IRQ"};
  doc.options.IntFCRoundLogic = 0;
  Forecast({2.5, 2.5});
  item->definitionValues = {-9999}; // no value: the default quantum 1
  item->ComputeIntegerForecast(false, nullptr);
  EXPECT_EQ(Integers(2), (std::vector<double>{2, 3}));
  doc.options.IntFCDefaultIRQ = 0; // a quantum of 0 becomes 1
  item->definitionValues = {0};
  item->ComputeIntegerForecast(false, nullptr);
  EXPECT_EQ(Integers(2), (std::vector<double>{2, 3}));
}

TEST_F(ItemIntegerForecast, SeedYearsFeedTheRemainderWithoutOutput) {
  // The last twelve history periods carry a fitted adjusted value of 0.3 each; by hand the
  // remainder after them is -0.4, so the forecasts 0.4 give r = 0, 0.4, 0.8 -> 1, 0.2.
  for (int p = first - 12; p < first; ++p) item->SetSeriesValue(kSeriesAdjusted, p, 0.3, false);
  Forecast({0.4, 0.4, 0.4, 0.4});
  doc.options.IntFCSeedYrs = 1;
  item->ComputeIntegerForecast(false, nullptr);
  EXPECT_EQ(Integers(4), (std::vector<double>{0, 0, 1, 0}));
  // The output row starts at the first forecast period. The seed periods leave no entries behind,
  // so asking for one of them returns the missing value, not 0.
  EXPECT_EQ(item->rowTotals.Read()[0].begin()->first, first);
  EXPECT_EQ(item->GetIntegerForecast(first - 1, false, false), -9999.0);
}

// Just the second period has a factor. The first holds the integer 3 but cannot be converted, so
// it is missing; the second holds 0, and 0 x 2 is a real 0.
TEST_F(ItemIntegerForecast, InUnitsMissingFactorGivesMissing) {
  Forecast({3});
  item->ComputeIntegerForecast(false, nullptr);
  testing_support::ShowInUnitsWithFactors(doc, *item, {{first + 1, 2.0}});
  EXPECT_EQ(item->GetIntegerForecast(first, false, true), -9999.0);
  EXPECT_EQ(item->GetIntegerForecast(first + 1, false, true), 0.0);
}

// The result is the last period inside the fence. A fence of 2 covers first and first + 1, and the
// frozen next period adds one more. The value 4 on the line replaces the option's 2 and ends at
// first + 3.
TEST_F(ItemIntegerForecast, TimeFenceEndsByOptionOrLine) {
  doc.options.TimeFence = 2;
  doc.options.TimeFenceNextPeriodFrozen = 1;
  EXPECT_EQ(item->GetTimeFenceEndPeriod(), first + 2);
  doc.options.TimeFenceNextPeriodFrozen = 0;
  EXPECT_EQ(item->GetTimeFenceEndPeriod(), first + 1);
  item->SetLineText("WIDGET \\TIMEFENCE=4", true);
  EXPECT_EQ(item->GetTimeFenceEndPeriod(), first + 3);
}

TEST_F(ItemIntegerForecast, TimeFenceValuesAreSavedAndWrittenBack) {
  Forecast({5, 6, 7});
  item->SaveForecastSnapshot();
  EXPECT_EQ(item->timeFenceValues.Read().size(), 12U);
  // The changed 50 stands in for a later forecast; applying the saved value must bring back the 5
  // of the snapshot.
  item->SetSeriesValue(kSeriesAdjusted, first, 50, false);
  EXPECT_TRUE(item->ApplyTimeFenceValue(first));
  EXPECT_EQ(item->GetSeriesValue(kSeriesAdjusted, first, false), 5.0);

  item->timeFenceValues.Write().erase(first + 1);
  item->SetSeriesValue(kSeriesAdjusted, first + 1, 60, false);
  EXPECT_FALSE(item->ApplyTimeFenceValue(first + 1)); // nothing saved there
  EXPECT_EQ(item->GetSeriesValue(kSeriesAdjusted, first + 1, false), 60.0);
  EXPECT_EQ(item->GetTimeFenceValue(first + 1), -9999.0);

  // Saved values are kept in base units and converted on reading: 5 x 2 = 10.
  testing_support::ShowInUnitsWithFactors(doc, *item, {{first, 2.0}});
  EXPECT_EQ(item->GetTimeFenceValue(first), 10.0);
  EXPECT_EQ(item->GetTimeFenceValue(first + 2), -9999.0);
  EXPECT_FALSE(item->ApplyTimeFenceValue(first + 2)); // factor missing
}

TEST_F(ItemIntegerForecast, SeriesMapsConvertExceptOverrides) {
  Forecast({5, 6});
  testing_support::ShowInUnitsWithFactors(doc, *item, {{first, 2.0}});
  PeriodMap out;
  item->CopyAdjustedForecastToMap(out);
  EXPECT_EQ(out.at(first), 10.0);
  // A period without a factor keeps its key with the missing value, so the map still has all
  // twelve periods.
  EXPECT_EQ(out.at(first + 1), -9999.0);
  EXPECT_EQ(out.size(), 12U);
  PeriodMap raw;
  // Passing false skips the conversion, so the period without a factor gives its stored 6.
  item->CopyHorizonToMap(kSeriesAdjusted, raw, false);
  EXPECT_EQ(raw.at(first + 1), 6.0);
}

TEST(SeriesLabels, OriginalIsLiteralAndOthersComeFromTheTable) {
  EXPECT_EQ(GetSeriesLabel(2), "Original");
  EXPECT_EQ(GetSeriesLabel(14), "");
  EXPECT_EQ(GetSeriesLabel(-1), "");
}

} // namespace
} // namespace vantrel
