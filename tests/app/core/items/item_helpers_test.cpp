// Small item helpers: geometric sums, quarters, spans and the formula dependency depth.

#include "app/core/items/item_helpers.h"

#include <gtest/gtest.h>

#include "app/core/items/formula_depth.h"
#include "app/core/items/options.h"
#include "app/core/settings/option_blocks.h"
#include "vantrel/model_records.h"

namespace vantrel {
namespace {

// Checks free functions and small option records against hand-worked values, with no document or
// item behind them. Each test builds its own inputs, so the tests can run in any order; only the
// formula depth test carries state from one call to the next.
TEST(ItemHelpers, GeometricSum) {
  EXPECT_EQ(GeometricSum(1.0, 5), 5.0);
  EXPECT_DOUBLE_EQ(GeometricSum(0.5, 3), 1.75); // 1 + 0.5 + 0.25
  EXPECT_DOUBLE_EQ(GeometricSum(2.0, 4), 15.0); // 1 + 2 + 4 + 8
}

// A period number is year x periods per year + a 1-based position, so December 2020 is 2020 * 12 +
// 12, an exact multiple of 12 that must still count as position 12. With 13-week quarters week 14
// opens quarter 2, and week 53 stays in quarter 4 instead of opening a fifth. Fewer than four
// periods a year gives 0.
TEST(ItemHelpers, QuarterOfPeriod) {
  EXPECT_EQ(GetQuarterOfPeriod(53, 53), 4);
  EXPECT_EQ(GetQuarterOfPeriod(52, 14), 2);
  EXPECT_EQ(GetQuarterOfPeriod(12, 2020 * 12 + 12), 4);
  EXPECT_EQ(GetQuarterOfPeriod(12, 2020 * 12 + 4), 2);
  EXPECT_EQ(GetQuarterOfPeriod(4, 2020 * 4 + 3), 3);
  EXPECT_EQ(GetQuarterOfPeriod(1, 2020), 0);
  EXPECT_EQ(GetQuarterOfPeriod(2, 4041), 0);
}

TEST(ItemHelpers, PeriodMapSpanAndNewProductModels) {
  EXPECT_EQ(GetPeriodMapSpan({}), 0);
  EXPECT_EQ(GetPeriodMapSpan({{10, 1.0}}), 1);
  // Both end periods and the gap between them count: 14 - 10 + 1 = 5.
  EXPECT_EQ(GetPeriodMapSpan({{10, 1.0}, {14, 1.0}}), 5);
  optionsex o;
  EXPECT_FALSE(HasNewProductModel(o));
  o.bAnalog = 1;
  EXPECT_FALSE(HasNewProductModel(o)) << "ANALOG needs a name";
  o.szAnalog = "OLD";
  EXPECT_TRUE(HasNewProductModel(o));
  optionsex bass;
  bass.bBass = 1;
  EXPECT_TRUE(HasNewProductModel(bass));
}

TEST(ItemHelpers, OptionsDifferByCaseOfTheWeightName) {
  optionsex a;
  optionsex b;
  a.bWeights = b.bWeights = 1;
  a.szWeights = "w";
  b.szWeights = "W";
  EXPECT_FALSE(a == b);
  b.szWeights = "w";
  EXPECT_TRUE(a == b);
}

TEST(ItemHelpers, OutlierBlocksAndAnalogyWork) {
  OutlierOptions a;
  OutlierOptions b;
  EXPECT_FALSE(OutlierSettingsDiffer(a, b));
  b.SetHistZeroTotalThresh = 1;
  EXPECT_TRUE(OutlierSettingsDiffer(a, b));
  // NaN never equals itself under ==, so only a bitwise comparison finds these two equal.
  a.SigmaThreshold = b.SigmaThreshold = std::numeric_limits<double>::quiet_NaN();
  b.SetHistZeroTotalThresh = 0;
  EXPECT_FALSE(OutlierSettingsDiffer(a, b)) << "the same bits";
  a.Logic = 2;
  ClearOutlierLogic(a);
  EXPECT_EQ(a.Logic, 0);

  BYANLG record;
  record.nPeriods = 6;
  record.dHistSum = record.dScaleTotal = 3.0;
  ClearByAnalogyWork(record);
  EXPECT_EQ(record.dHistSum, 0.0);
  EXPECT_EQ(record.dScaleTotal, 0.0);
  EXPECT_EQ(record.nPeriods, 6);
}

TEST(ItemHelpers, FormulaDepthAndCycles) {
  const FormulaTable table = {
      {"{ROW}", {"Row", "={A}+{B}"}}, {"{A}", {"A", "={B}*2"}}, {"{B}", {"B", "=1"}},
      {"{X}", {"X", "={Y}"}},         {"{Y}", {"Y", "={X}"}},   {"{L}", {"L", "={A}[-1]+{b}"}},
  };
  std::set<std::string> path;
  bool cycle = false;
  // {B} has no references and is 0, {A} is 1 + 0, and {ROW} takes its deeper reference: 1 + 1 = 2.
  EXPECT_EQ(FormulaDepth(table, "{ROW}", path, cycle), 2);
  EXPECT_FALSE(cycle);
  EXPECT_EQ(FormulaDepth(table, "{B}", path, cycle), 0);
  EXPECT_EQ(FormulaDepth(table, "{MISSING}", path, cycle), 0);
  // A lagged reference and a reference of another case match no key.
  EXPECT_EQ(FormulaDepth(table, "{L}", path, cycle), 1);
  EXPECT_FALSE(cycle);
  // The cyclic pair comes last because the earlier checks need the shared flag still false.
  EXPECT_GE(FormulaDepth(table, "{X}", path, cycle), 1);
  EXPECT_TRUE(cycle);
  EXPECT_TRUE(path.empty());
}

} // namespace
} // namespace vantrel
