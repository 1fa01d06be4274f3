// Power-transform validity, INDEXES, event factors, seasonal indexes and the removal of an
// expired by-analogy model.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/items/model_exsm.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::MakeForecastItem;
using testing_support::Period;

// The history is 1 to 36, so the replaced value alone decides whether the data suits the power.
TEST(ItemPowerTransform, ValidityByPowerAndData) {
  struct Case {
    double power;
    double replaced; // the value written over the fifth history value
    bool valid;
  };
  // Power 0 needs values above zero, 0.5 also accepts zero, -1 rejects zero but accepts negatives,
  // and 1 accepts a negative too. A power of 0.3 fails even on good data, so the power itself is
  // checked as well.
  const Case cases[] = {
      {0.0, 3.0, true},   {0.0, 0.0, false},  {0.5, 0.0, true},  {0.5, -1.0, false},
      {-1.0, 0.0, false}, {-1.0, -1.0, true}, {1.0, -5.0, true}, {0.3, 3.0, false},
  };
  for (const Case& c : cases) {
    FakeDocument doc;
    auto item = MakeEndItem(doc, 36);
    item->series[0]->GetData()[4] = c.replaced;
    EXPECT_EQ(item->IsPowerTransformValid(c.power), c.valid) << c.power << " with " << c.replaced;
  }
}

TEST(ItemPowerTransform, MissingFactorFailsExceptForTheInverse) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 36);
  std::map<int, double> factors;
  // Periods of consecutive months are consecutive integers across year ends, so a plain loop
  // reaches all 36 months.
  for (int p = Period(2020, 1); p <= Period(2022, 12); ++p) factors[p] = 2.0;
  factors.erase(Period(2021, 1));
  testing_support::ShowInUnitsWithFactors(doc, *item, factors);
  EXPECT_FALSE(item->IsPowerTransformValid(0.0));
  EXPECT_FALSE(item->IsPowerTransformValid(0.5));
  // The same gap in the factors does not make the inverse invalid.
  EXPECT_TRUE(item->IsPowerTransformValid(-1.0));
}

TEST(ItemIndexes, GroupNeedsFiveValuesWithoutAModel) {
  FakeDocument doc;
  // Four values are one short of the limit; the five below just reach it.
  auto group = MakeEndItem(doc, 4, "_GROUP=G");
  ASSERT_EQ(group->line.nKind, kLineGroup);
  ASSERT_EQ(group->line.pModel, nullptr);
  EXPECT_FALSE(group->CanUseIndexes());
  group = MakeEndItem(doc, 5, "_GROUP=G");
  EXPECT_TRUE(group->CanUseIndexes());
  doc.options.Outliers.Logic = 1; // outlier handling on: no indexes
  EXPECT_FALSE(group->CanUseIndexes());
  doc.options.Outliers.Logic = 0;
  group->series[0]->GetData()[0] = 0.0; // history must be positive
  EXPECT_FALSE(group->CanUseIndexes());
  // Five values are not enough for a line that is no group.
  EXPECT_FALSE(MakeEndItem(doc, 5, "ITEM")->CanUseIndexes());
}

// An event factor takes two lookups: the schedule gives the code of a period, and the position of
// that code in pfEventCodes picks the factor at the same position in xseas. The two arrays
// therefore have to be filled in step.
class ItemEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    schedule = MakeEndItem(doc, 36, "HOL");
    // The factory's values 1 to 36 would otherwise be read as event codes. Zero means no event in
    // that month.
    std::fill(schedule->series[0]->GetData(), schedule->series[0]->GetData() + 36, 0.0);
    schedule->series[0]->GetData()[2] = 7.0; // 2020/3
    schedule->series[0]->GetData()[3] = 9.0; // 2020/4
    doc.helpers["HOL"] = schedule.get();
    item = MakeEndItem(doc, 36, "WIDGET \\EVENT=HOL");
    // Alloc comes first because the writes below need the arrays it makes.
    item->smState.Alloc(12, 2);
    item->smState.pfEventCodes[1] = 5.0;
    item->smState.pfEventCodes[2] = 7.0;
    item->smState.xseas[1] = 1.2;
    item->smState.xseas[2] = 0.8;
  }
  FakeDocument doc;
  std::unique_ptr<CItem> schedule;
  std::unique_ptr<CItem> item;
};

TEST_F(ItemEvents, FactorOfTheEventCode) {
  EXPECT_EQ(item->GetEventScheduleItem(), schedule.get());
  // The schedule holds 7 in 2020/3, 7 is code number 2, and xseas[2] is 0.8.
  EXPECT_EQ(item->GetEventFactor(Period(2020, 3)), 0.8);
  EXPECT_EQ(item->GetEventFactor(Period(2020, 4)), -9999.0); // 9 is not among the codes
  EXPECT_EQ(item->GetEventFactor(Period(2020, 1)), -9999.0); // no event
  EXPECT_EQ(item->GetEventFactor(Period(2030, 1)), -9999.0); // outside the schedule
  EXPECT_EQ(item->GetMissingHelperName(), "");
  // The name is returned only when the schedule cannot be found, so emptying the lookup turns the
  // result from "" into HOL.
  doc.helpers.clear();
  EXPECT_EQ(item->GetMissingHelperName(), "HOL");
}

TEST_F(ItemEvents, ComponentDefinitionNamesTheSchedule) {
  doc.componentEvents["C1"] = "HOL";
  // The new line has no \EVENT, so the schedule can be reached only through the component's
  // definition.
  item->SetLineText("WIDGET \\COMP=C1", true);
  ASSERT_TRUE(item->line.options.bComponent);
  EXPECT_EQ(item->GetEventScheduleItem(), schedule.get());
  // GetEventValue returns the schedule's own code and not a factor.
  EXPECT_EQ(item->GetEventValue(Period(2020, 3)), 7.0);
}

TEST(ItemSeasonalIndex, HistoryFromSeriesNineAndForecastFromTheState) {
  FakeDocument doc;
  auto item = MakeForecastItem(doc, 36, "WIDGET \\EXSM=NM");
  ASSERT_NE(item->line.pModel, nullptr);
  const int first = item->GetFirstForecastPeriod();
  item->SetSeriesValue(kSeriesSeasonalIndexes, Period(2021, 5), 1.1, false);
  EXPECT_EQ(item->GetSeasonalIndex(-1, Period(2021, 5)), 1.1);
  // Each season gets its own value, so the result shows which season was picked: 1.02 is season 2.
  for (int s = 0; s < 12; ++s) item->smState.seas[s] = 1.0 + s / 100.0;
  // The fit starts at 2020/1, so 2023/3 is (2023/3 - 2020/1) mod 12 = 2 seasons in.
  EXPECT_DOUBLE_EQ(item->GetSeasonalIndex(-1, first + 2), 1.02);
  doc.hierarchy.fitStarts[7] = Period(2020, 2); // the hierarchy's fit start moves the seasons
  // Counted from 2020/2, the period 2023/3 is 37 months in, and 37 mod 12 = 1.
  EXPECT_DOUBLE_EQ(item->GetSeasonalIndex(7, first + 2), 1.01);
  item->SetFitLength(0);
  EXPECT_EQ(item->GetSeasonalIndex(-1, first + 2), -9999.0); // no forecast
}

TEST(ItemExpiredModel, RemovedAtTheBoundary) {
  FakeDocument doc;
  doc.debugMode = true;
  doc.holdout = 2;
  auto item = MakeForecastItem(doc, 36, "WIDGET \\ANALOG=OTHER");
  // The line still owns the model. Once the modifier is removed this pointer must not be used, so
  // the checks after that go through the line.
  auto* analogy = dynamic_cast<CModelByAnalogy*>(item->line.pModel.get());
  ASSERT_NE(analogy, nullptr);
  analogy->bExpires = 1;
  analogy->nExpiryYear = 2022;
  analogy->nExpiryPeriod = 11; // one after 2022/12 - 2
  EXPECT_FALSE(item->RemoveExpiredModifiers(4));
  // The limit is 2022/12 less the holdout of 2, which is 2022/10. An expiry on the limit removes
  // the model, and one month later keeps it.
  analogy->nExpiryPeriod = 10; // exactly the last historic period less the holdout
  EXPECT_TRUE(item->RemoveExpiredModifiers(4));
  EXPECT_EQ(item->line.pModel, nullptr);
  ASSERT_EQ(doc.messages.size(), 1U);
  EXPECT_EQ(doc.messages[0].text, "Advisory - expired modifier (\\ANALOG=OTHER) was removed");
}

TEST(ItemExpiredModel, OtherModelsNeverExpire) {
  FakeDocument doc;
  auto item = MakeForecastItem(doc, 36, "WIDGET \\EXSM=NM");
  EXPECT_FALSE(item->RemoveExpiredModifiers(4));
}

} // namespace
} // namespace vantrel
