// Helper references, the longest level values for report columns, and the hierarchy's entry
// point for filling a display row. F = 24294 (2024/6).

#include <gtest/gtest.h>

#include "app/core/items/item_analysis.h"
#include "tests/app/core/hierarchy/row_services_test_support.h"

namespace vantrel::testing_support {
namespace {

class RowQueriesTest : public RowServicesTest {
 protected:
  optionsex& Modifiers(const char* name) { return Item(Index(name)).line.options; }
};

// A names PROMO as event schedule and AN as analogy base, G the weights W1; B's regression
// definition DR1 has the terms PRICE and _TREND; DR2 (term UNUSED) is used by no item; the
// line that names GHOST is not active.
TEST_F(RowQueriesTest, HelperReferences) {
  Build({"_GROUP=G", "A", "B", "C", "_END"});
  Modifiers("A").bEvents = 1;
  Modifiers("A").szEvents = "Promo";
  Modifiers("A").bAnalog = 1;
  Modifiers("A").szAnalog = "an";
  Modifiers("G").bWeights = 1;
  Modifiers("G").szWeights = "W1";
  Modifiers("B").bDynRegr = 1;
  Modifiers("B").szDynRegr = "dr1";
  DynRegrTermSpec price;
  price.szName = "PRICE";
  DynRegrTermSpec trend;
  trend.szName = "_TREND";
  doc.dynRegrDefs["DR1"].terms = {price, trend};
  DynRegrTermSpec unused;
  unused.szName = "UNUSED";
  doc.dynRegrDefs["DR2"].terms = {unused};
  Modifiers("C").bEvents = 1;
  Modifiers("C").szEvents = "GHOST";
  Item(Index("C")).bDefined = false;

  const std::vector<std::pair<std::string, bool>> cases{
      {"PROMO", true},   {"AN", true},      {"w1", true},     {"PRICE", true}, {"price", false},
      {"_TREND", false}, {"UNUSED", false}, {"GHOST", false}, {"OTHER", false}};
  for (const auto& [name, referenced] : cases)
    EXPECT_EQ(hierarchy.IsHelperReferenced(name), referenced) << name;
}

TEST_F(RowQueriesTest, LongestLevelValuesLastOfEqualLengthWins) {
  Build({"_GROUP=NORTH", "AB", "XY", "_END", "_GROUP=EAST", "CDE", "_END"});
  Item(Index("AB")).strDescription = "Widgets";
  Item(Index("XY")).strDescription = "Gadgets";
  Item(Index("CDE")).strDescription = "Tools";
  std::map<std::string, std::string> out{{"stale", "x"}};

  hierarchy.GetLongestLevelValues(out, {Index("AB"), Index("XY")});
  EXPECT_EQ(out, (std::map<std::string, std::string>{
                     {"Level0", "NORTH"}, {"Level1", "XY"}, {"Description", "Gadgets"}}));

  hierarchy.GetLongestLevelValues(out, {Index("CDE"), Index("AB"), Index("EAST")});
  EXPECT_EQ(out, (std::map<std::string, std::string>{
                     {"Level0", "NORTH"}, {"Level1", "CDE"}, {"Description", "Widgets"}}));
}

class FillRowTest : public RowQueriesTest {
 protected:
  void SetUp() override {
    BuildWithForecasts({"_GROUP=G", "A", "_END"});
    Set("A", kSeriesStatistical, kP, 3);
    Set("A", kSeriesStatistical, kP + 1, 4);
  }
  bool Fill(int kind, const std::string& name = {}) {
    row = RowDef{};
    row.nKind = kind;
    row.name = name;
    row.values[1] = 99; // left over from an earlier use
    return hierarchy.FillRowValues(Index("A"), row);
  }
  RowDef row;
};

// The row type CMP is a named comparison map; the item holds 3 and 4 under that name.
TEST_F(FillRowTest, RowTypeKindsTakeTheValuesOfTheNamedRowType) {
  rows.rowTypes["CMP"] = {kRowKindNamedMap, 0};
  Item(Index("A")).comparisonRows.Write()["CMP"] = {{kP, 3.0}, {kP + 1, 4.0}};
  ASSERT_TRUE(Fill(18, "CMP"));
  EXPECT_DOUBLE_EQ(row.values.at(kP), 3);
  EXPECT_DOUBLE_EQ(row.values.at(kP + 1), 4);
  EXPECT_FALSE(row.values.contains(1));

  EXPECT_FALSE(Fill(18, "NO SUCH ROW"));
  EXPECT_TRUE(row.values.empty());
}

// Fenced two periods: F + 1 holds its frozen value, F + 2 the statistical forecast; the
// periods after the fence are not locked.
TEST_F(FillRowTest, PeriodLocksCoverTheTimeFence) {
  Options().UseTimeFence = 1;
  Options().TimeFenceNextPeriodFrozen = 0;
  Modifiers("A").bTimeFence = 1;
  Modifiers("A").nTimeFence = 2;
  Item(Index("A")).timeFenceValues.Set({{kP, 7.0}, {kP + 2, 9.0}});
  ASSERT_TRUE(Fill(30));
  EXPECT_EQ(row.values, (std::map<int, double>{{kP, 7.0}, {kP + 1, 4.0}}));
}

TEST_F(FillRowTest, CorrectedHistoryOnlyInTheDefaultHierarchyAndUnits) {
  EXPECT_TRUE(Fill(3));
  rows.defaultHierarchy = false;
  for (const int kind : {3, 16}) {
    EXPECT_FALSE(Fill(kind)) << kind;
    EXPECT_TRUE(row.values.empty()) << kind;
  }
}

} // namespace
} // namespace vantrel::testing_support
