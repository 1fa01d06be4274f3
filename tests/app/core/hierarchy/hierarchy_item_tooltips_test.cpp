// Navigator tooltips, quarter- and year-to-date sums of a display row, and level filters.

#include <gtest/gtest.h>

#include "tests/app/core/hierarchy/row_services_test_support.h"

namespace vantrel::testing_support {
namespace {

class ItemTooltipTest : public RowServicesTest {
 protected:
  void SetUp() override {
    // The tooltip's model line needs a forecast, so the tree is built with forecasts.
    BuildWithForecasts({"_GROUP=G", "A", "B", "_END"});
    doc.state = 2;
    CItem& a = Item(Index("A"));
    a.strDescription = "Widget";
    // The empty middle value must leave no blank line: the tooltip shows Red and then Large.
    for (const char* value : {"Red", "", "Large"}) {
      AttributeValue attribute;
      attribute.strValue = value;
      a.attributeValues.push_back(attribute);
    }
    // Class 0 is shown as the letter A.
    a.nParetoClass = 0;
    a.dParetoPercentile = 80;
    a.dParetoPercentage = 30;
    a.dParetoBasis = 45;
    // The parent's percentage is the divisor for A's share: 30 of 60 gives 50.0%.
    Item(Index("G")).dParetoPercentage = 60;
    Options().ParetoLevel = 1;
    Options().PercentPrecision = 1;
  }
  // The expected model line is built from the item's own description, so these tests do not depend
  // on which model was fitted.
  std::string Model() { return "\r\nModel: " + Item(Index("A")).GetModelDescription(); }
};

TEST_F(ItemTooltipTest, LinesByModeAndState) {
  const int a = Index("A");
  EXPECT_EQ(hierarchy.GetItemTooltip(a), "Widget" + Model()) << "no Pareto lines outside debug keys";

  doc.debugKeys = true;
  EXPECT_EQ(hierarchy.GetItemTooltip(a), "Widget" + Model() +
                                             "\r\nPareto: A (80.0%)\r\nVolume: 30.0%\r\nAll Rows: 45.0%"
                                             "\r\nPercent of parent: 50.0%"); // 30 / 60 x 100

  Options().FilterTooltips = 1;
  Item(a).nFitLength = 0; // no forecast: stops after the attributes
  EXPECT_EQ(hierarchy.GetItemTooltip(a), "Widget\r\nRed\r\nLarge");

  // The attributes are still set and FilterTooltips is still on, but in this state only the
  // description is shown.
  doc.state = 1;
  EXPECT_EQ(hierarchy.GetItemTooltip(a), "Widget") << "no data read";
}

// Statistical forecast 1, 2, 3, ... from 2024/7: 2025/1 (24301) holds 7, 24302 8, 24303 9,
// 24304 10.
class PeriodToDateTest : public RowServicesTest {
 protected:
  void SetUp() override {
    BuildWithForecasts({"_GROUP=G", "A", "_END"});
    // Offset k holds k + 1, so a sum shows which periods went into it.
    for (int k = 0; k < kHorizon; ++k) Set("A", kSeriesStatistical, kP + k, k + 1.0);
  }
  double Qtd(int period) { return hierarchy.SumQuarterToDate(Index("A"), Row(kRowKindStatForecast), period); }
  double Ytd(int period) { return hierarchy.SumYearToDate(Index("A"), Row(kRowKindStatForecast), period); }
};

TEST_F(PeriodToDateTest, QuarterAndYearToDate) {
  // Both sums stop before the given period; its own value is left out.
  EXPECT_DOUBLE_EQ(Qtd(24301), 0); // January: nothing before it
  EXPECT_DOUBLE_EQ(Ytd(24301), 0);
  EXPECT_DOUBLE_EQ(Qtd(24303), 15); // 7 + 8
  EXPECT_DOUBLE_EQ(Ytd(24303), 15);
  EXPECT_DOUBLE_EQ(Qtd(24305), 10); // May: April only
  EXPECT_DOUBLE_EQ(Ytd(24305), 34); // 7 + 8 + 9 + 10

  Set("A", kSeriesStatistical, 24302, -9999); // a missing cell adds nothing
  // The sum of 34 loses the 8 of 24302; the -9999 itself must not be added.
  EXPECT_DOUBLE_EQ(Ytd(24305), 26);
}

TEST_F(PeriodToDateTest, FewPeriodsPerYearGiveNoQuarter) {
  // The quarter sum is 0 for both counts, although with twelve periods the same call gives 15.
  for (const int perYear : {7, 2}) {
    doc.periodsPerYear = perYear;
    EXPECT_DOUBLE_EQ(Qtd(24303), 0) << perYear;
  }
}

TEST_F(PeriodToDateTest, LevelFilterAndLevelKeys) {
  // Level 1 is the outermost level, so G stays and A goes. Index 99 names no item and is dropped
  // without failing.
  std::vector<int> indexes{Index("A"), Index("G"), 99};
  hierarchy.KeepItemsAtLevel(indexes, 1);
  EXPECT_EQ(indexes, std::vector<int>{Index("G")});
  const auto keys = hierarchy.CollectLevelKeys({Index("G"), Index("A")});
  ASSERT_EQ(keys.size(), 2U);
  // The keys come back in the order of the indexes passed in, so A is second here.
  EXPECT_EQ(keys[1], Item(Index("A")).GetLevelKeys());
}

} // namespace
} // namespace vantrel::testing_support
