// Mapped history of an item and the accessors that see it with the item's own history.
// The fake project runs 2020/1 .. 2022/12; the item's own history 1, 2, 3, ... starts where
// each test puts it.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::Period;

// Own history covers only the middle year of the three-year project, which leaves a free year on
// either side for mapped values. Tests store a map either through SetMappedHistory, which cuts and
// zero-fills it, or through mappedHistory.Set, which takes it as given.
class ItemMappedHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    item = MakeEndItem(doc, 12); // 2021/1 .. 2021/12 after the move below
    // Changing the start year moves the series without touching its values: 2021/1 holds 1 and
    // 2021/12 holds 12.
    item->nY1 = 2021;
  }
  FakeDocument doc;
  std::unique_ptr<CItem> item;
};

TEST_F(ItemMappedHistory, FirstLastAndSpanWithAndWithoutClip) {
  // The gap after the own history (2022) is zero-filled up to the project's end too.
  item->SetMappedHistory({{Period(2020, 1), 5.0}, {Period(2020, 12), 6.0}});
  EXPECT_EQ(item->GetFirstHistoryPeriod(false), Period(2020, 1));
  EXPECT_EQ(item->GetLastHistoryPeriod(false), Period(2022, 12));
  // The span runs from the first mapped month to the end of the zero-filled 2022: three years of
  // 12 months.
  EXPECT_EQ(item->GetHistorySpan(false), 36);

  // Reaching back before the project: the stored map is cut at its first historic period.
  item->mappedHistory.Set({{Period(2019, 1), 1.0}, {Period(2023, 6), 2.0}});
  EXPECT_EQ(item->GetFirstHistoryPeriod(false), Period(2019, 1));
  EXPECT_EQ(item->GetFirstHistoryPeriod(true), Period(2020, 1));
  EXPECT_EQ(item->GetLastHistoryPeriod(false), Period(2023, 6));
  EXPECT_EQ(item->GetLastHistoryPeriod(true), Period(2022, 12));
  // Clipping cuts the range 2019/1 .. 2023/6 to the project's 2020/1 .. 2022/12, which is 36
  // months.
  EXPECT_EQ(item->GetHistorySpan(true), 36);
  EXPECT_TRUE(item->HasHistorySpan(true));
}

TEST_F(ItemMappedHistory, MapEntirelyBeforeTheProjectLeavesNothing) {
  item->SetMappedHistory({{Period(2019, 1), 5.0}, {Period(2019, 12), 6.0}});
  EXPECT_TRUE(item->mappedHistory.Read().empty());
  EXPECT_FALSE(item->HasMappedHistory());
  item->SetLineText("WIDGET \\SET_FH_TO_ZERO", true);
  ASSERT_TRUE(item->IsMappedAway());
  // The stored map is still empty here. A mapped-away item counts as having mapped history because
  // its own history is shown as moved out.
  EXPECT_TRUE(item->HasMappedHistory());
}

TEST_F(ItemMappedHistory, GapsAreZeroFilledWithWarningsInDebugMode) {
  doc.debugMode = true;
  item->levelKeys = {"ALL", ""};
  // The -9999 in 2020/10 counts as a missing value, so it is zero-filled and reported like a month
  // without an entry.
  item->SetMappedHistory({{Period(2020, 1), 5.0}, {Period(2020, 10), -9999.0}});
  // 2020/2 .. 2020/12 and 2022/1 .. 2022/12 have neither own history nor a mapped value.
  PeriodMap expected{{Period(2020, 1), 5.0}};
  for (int m = 2; m <= 12; ++m) expected[Period(2020, m)] = 0.0;
  // 2021 gets no entries because own history covers it.
  for (int m = 1; m <= 12; ++m) expected[Period(2022, m)] = 0.0;
  EXPECT_EQ(item->mappedHistory.Read(), expected);
  // There are 11 gaps in 2020 and 12 in 2022. Each gives two messages, the warning and the line
  // with the keys, so 23 * 2 = 46.
  ASSERT_EQ(doc.keyMessages.size(), 46U);
  EXPECT_EQ(doc.keyMessages[0].second,
            "Warning - setting missing mapped history value to zero for P" + std::to_string(Period(2020, 2)));
  EXPECT_EQ(doc.keyMessages[1].second, "   ALL > NULL");
  EXPECT_EQ(doc.keyMessages[1].first, (std::vector<std::string>{"ALL", "", "NULL"}));

  doc.debugMode = false;
  doc.keyMessages.clear();
  item->SetMappedHistory({{Period(2020, 6), 1.0}});
  // The given month, the zeros for 2020/7 .. 2020/12 and the zeros for 2022. Months before the
  // first mapped value are not filled.
  EXPECT_EQ(item->mappedHistory.Read().size(), 1U + 6U + 12U);
  EXPECT_TRUE(doc.keyMessages.empty());
}

TEST_F(ItemMappedHistory, OverlapAddsAndMappedOnlyIsUnconverted) {
  item->mappedHistory.Set({{Period(2021, 1), 10.0}, {Period(2020, 6), 4.0}});
  EXPECT_EQ(item->GetHistoryValueWithMapped(Period(2021, 1)), 11.0);
  EXPECT_EQ(item->GetHistoryValueWithMapped(Period(2021, 2)), 2.0);
  // This month lies between the mapped value and the own history. Set does no zero-filling, so it
  // is missing rather than 0.
  EXPECT_EQ(item->GetHistoryValueWithMapped(Period(2020, 7)), -9999.0);
  EXPECT_EQ(item->GetHistoryValueWithMapped(Period(2020, 1)), -9999.0); // before the first period

  std::map<int, double> factors;
  for (int m = 1; m <= 12; ++m) factors[Period(2021, m)] = 3.0;
  factors.erase(Period(2021, 2));
  testing_support::ShowInUnitsWithFactors(doc, *item, factors);
  EXPECT_EQ(item->GetHistoryValueWithMapped(Period(2020, 6)), 4.0); // as stored
  // The factor applies to own history alone: 1 * 3 + 10 = 13. The mapped part is added as stored.
  EXPECT_EQ(item->GetHistoryValueWithMapped(Period(2021, 1)), 13.0);
  EXPECT_EQ(item->GetHistoryValueWithMapped(Period(2021, 2)), -9999.0);

  PeriodMap built;
  // Here the factor covers the sum, unlike the accessor above: (1 + 10) * 3 = 33 for 2021/1 and 3
  // * 3 = 9 for 2021/3. A month without a factor becomes -9999, including the mapped-only 2020/6,
  // and months with no value at all get no entry. The start of -1 lets the map begin at the first
  // period with history.
  item->BuildHistoryMap(built, true, -1, Period(2021, 3));
  EXPECT_EQ(built, (PeriodMap{{Period(2020, 6), -9999.0},
                              {Period(2021, 1), 33.0},
                              {Period(2021, 2), -9999.0},
                              {Period(2021, 3), 9.0}}));
}

TEST_F(ItemMappedHistory, MappedAwayItemShowsItsHistoryMovedOut) {
  item->SetLineText("WIDGET \\SET_FH_TO_ZERO", true);
  const PeriodMap moved = item->GetMappedHistory(false);
  ASSERT_EQ(moved.size(), 12U);
  // Moved-out values are the own values negated, so that own plus mapped gives 0 in every month.
  EXPECT_EQ(moved.at(Period(2021, 1)), -1.0);
  EXPECT_EQ(moved.at(Period(2021, 12)), -12.0);
  EXPECT_TRUE(item->GetMappedHistory(true).empty());

  PeriodMap built;
  item->BuildHistoryMap(built, true, Period(2021, 1), Period(2021, 6));
  EXPECT_EQ(built.size(), 6U);
  // The months stay in the map with the value 0; they are not left out.
  for (const auto& entry : built) EXPECT_EQ(entry.second, 0.0);
  EXPECT_EQ(item->SumHistoryWithMapped(), 0.0);

  // The target takes the moved-out values in; a -9999 of the target counts 0.
  auto target = MakeEndItem(doc, 12, "TARGET");
  target->nY1 = 2022;
  target->mappedHistory.Set({{Period(2021, 1), -9999.0}, {Period(2021, 2), 10.0}});
  const PeriodMap& added = target->AddMappedHistoryFrom(*item);
  EXPECT_EQ(added.at(Period(2021, 1)), -1.0);
  // The source's values are added with their negative sign: 10 + (-2) = 8. A month the target
  // lacks, such as 2021/3, takes the moved-out value alone.
  EXPECT_EQ(added.at(Period(2021, 2)), 8.0);
  EXPECT_EQ(added.at(Period(2021, 3)), -3.0);
}

TEST_F(ItemMappedHistory, RemovingTheMappedAwayModifier) {
  item->SetLineText("WIDGET \\SET_FH_TO_ZERO \\LOWER=5", true);
  // The result is false here although the modifier is gone, so it must not be read as a failed
  // removal. The other modifiers on the line survive.
  EXPECT_FALSE(item->RemoveSetFhToZero(2));
  EXPECT_FALSE(item->IsMappedAway());
  EXPECT_TRUE(item->line.options.bLower);
}

TEST_F(ItemMappedHistory, TrailingZeroThreshold) {
  // Own history ends 2021/12; the last three values are made 0 by mapped history.
  item->mappedHistory.Set({{Period(2021, 10), -10.0}, {Period(2021, 11), -11.0}, {Period(2021, 12), -12.0}});
  struct Case {
    int threshold;
    bool expected;
  };
  // Three months end in zero, so a threshold of 3 is just met and 4 is not. A threshold of 0 is
  // met as well.
  const Case cases[] = {{-13, false}, {0, true}, {3, true}, {4, false}};
  for (const Case& c : cases) {
    doc.options.ZeroDemandThreshold = c.threshold;
    EXPECT_EQ(item->HasTrailingZeroHistory(), c.expected) << c.threshold;
  }
  doc.options.ZeroDemandThreshold = 3;
  // November becomes 11 - 10.5 = 0.5, which ends the run after December, one zero instead of the
  // three required.
  item->mappedHistory.Write()[Period(2021, 11)] = -10.5; // 0.5 left: not exactly zero
  EXPECT_FALSE(item->HasTrailingZeroHistory());
  doc.options.ZeroDemandDiscontinue = 1;
  doc.options.ZeroDemandThreshold = 0;
  EXPECT_TRUE(item->IsZeroDemandDiscontinued());
}

TEST_F(ItemMappedHistory, TrailingZerosStopAtTheProjectEnd) {
  // Own values after 2021/6 are not zero, so the run is found only if counting starts at the last
  // historic period. There 5 - 5 and 6 - 6 give the two zeros required.
  doc.lastHistoric = Period(2021, 6);
  doc.options.ZeroDemandThreshold = 2;
  item->mappedHistory.Set({{Period(2021, 5), -5.0}, {Period(2021, 6), -6.0}});
  EXPECT_TRUE(item->HasTrailingZeroHistory());
}

TEST_F(ItemMappedHistory, CopyHistoryToMapScalesAndSkipsMissingFactors) {
  testing_support::ShowInUnitsWithFactors(doc, *item, {{Period(2021, 2), 2.0}});
  PeriodMap out{{1, 1.0}};
  item->CopyHistoryToMap(out, 0.5);
  // February gives 2 * 2.0 * 0.5 = 2. The eleven months without a factor are skipped rather than
  // written as -9999, and the entry already in the map stays.
  EXPECT_EQ(out, (PeriodMap{{1, 1.0}, {Period(2021, 2), 2.0}}));
}

} // namespace
} // namespace vantrel
