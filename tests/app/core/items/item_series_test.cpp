// Series values by absolute period: the window rules, units conversion, limits and dates.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;

// Absolute periods count year times periods per year plus period, so 2020/1 with 12 periods is
// 24241. Case indexes are added to this: index 23 is 24264, or 2021/12, the last history period.
constexpr int kOrigin = 2020 * 12 + 1;

// 24 months of history 1..24 from 2020/1, sized for a horizon of 12 without holdout: fit
// window indexes 0..23, forecast indexes 24..35. Every forecast-side series holds 5 (S8: 7,
// S7: 100 + horizon index). Units 1 has the constant factor 2.
struct SeriesFixture {
  FakeDocument doc;
  std::unique_ptr<CItem> item;

  SeriesFixture() {
    item = MakeEndItem(doc, 24);
    // Conversion needs a data path: with the path cleared, reading series 4 in units 1 gives the
    // plain 5.0 instead of 10.0.
    item->dataPath = {"ALL", "WIDGET"};
    item->ResizeForecastSeries(0, false);
    for (int n = 2; n < kSeriesCount; ++n) {
      CVariable& s = *item->series[n];
      // Index i is the position in the series' own storage. Series 7 starts at the horizon, so its
      // element 0 belongs to period index 24, while in series 4 element 30 belongs to period index
      // 30.
      for (int i = 0; i < s.m_nCount; ++i) s.GetData()[i] = n == 8 ? 7.0 : n == 7 ? 100.0 + i : 5.0;
    }
    item->conversionRows.Write()[1].dFactor = 2.0;
  }
};

struct SeriesCase {
  const char* name;
  int n;
  int index; // period - origin
  bool calendarComplete;
  bool windowBound;
  bool converted; // the item has a data path
  bool inCurrentUnits;
  // Serves both as the document's current units and as the explicit units argument, so the two
  // getters must agree.
  int units;
  // When false, the conversion rows are emptied. The period still counts as having a value, but
  // reading it in units gives the marker -9999.
  bool factorKnown;
  bool has;
  // For a period without a value this is 0.0, which both getters must return.
  double value;
};

// Expected values worked by hand from the fixture above.
const SeriesCase kSeriesCases[] = {
    {"history first value", 0, 0, true, false, true, false, 0, true, true, 1.0},
    {"history before origin", 0, -1, true, false, true, false, 0, true, false, 0.0},
    {"history after its end", 0, 24, true, false, true, false, 0, true, false, 0.0},
    {"history in units", 0, 3, true, false, true, true, 1, true, true, 8.0},
    {"corrected inside the fit", 1, 23, true, false, true, false, 0, true, true, 24.0},
    {"corrected after the fit", 1, 24, true, false, true, false, 0, true, false, 0.0},
    {"adjusted raw", 4, 30, true, false, true, false, 1, true, true, 5.0},
    {"adjusted in units 1", 4, 30, true, false, true, true, 1, true, true, 10.0},
    {"adjusted in base units", 4, 30, true, false, true, true, 0, true, true, 5.0},
    {"adjusted, factor missing", 4, 30, true, false, true, true, 1, false, true, -9999.0},
    {"adjusted, no data path", 4, 30, true, false, false, true, 1, false, true, 5.0},
    {"adjusted past the series", 4, 36, true, false, true, false, 0, true, false, 0.0},
    {"overrides never converted", 8, 30, true, false, true, true, 1, true, true, 7.0},
    {"safety stock first", 7, 24, true, false, true, false, 0, true, true, 100.0},
    {"safety stock in units", 7, 25, true, false, true, true, 1, true, true, 202.0},
    {"safety stock before horizon", 7, 23, true, false, true, false, 0, true, false, 0.0},
    {"safety stock after horizon", 7, 36, true, false, true, false, 0, true, false, 0.0},
    {"window-bound inside fit", 4, 23, true, true, true, false, 0, true, true, 5.0},
    {"window-bound after fit", 4, 24, true, true, true, false, 0, true, false, 0.0},
    {"incomplete calendar", 0, 0, false, false, true, false, 0, true, false, 0.0},
    {"incomplete calendar forecast", 4, 30, false, false, true, true, 1, true, false, 0.0},
};

class SeriesValueMatrix : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesValueMatrix, HasAndGet) {
  const SeriesCase& c = GetParam();
  SeriesFixture f;
  // Without periods per cycle the calendar is incomplete, and even a period that holds data, such
  // as the first of the history, reports no value.
  if (!c.calendarComplete) f.item->nPpc = 0;
  if (c.windowBound) {
    // The option and the inactive flag work together here: they cut the item's series off at the
    // end of the fit, so index 23 has a value and index 24 has none.
    f.doc.options.SkipDeadSKUs = 1;
    f.item->bInactive = true;
  }
  if (!c.converted) f.item->dataPath.clear();
  if (!c.factorKnown) f.item->conversionRows.Reset();
  // GetSeriesValue is given no units index and takes it from the document, while
  // GetSeriesValueInUnits receives it as an argument.
  f.doc.unitsIndex = c.units;
  const int period = kOrigin + c.index;
  EXPECT_EQ(f.item->HasSeriesValue(c.n, period), c.has);
  EXPECT_EQ(f.item->GetSeriesValue(c.n, period, c.inCurrentUnits), c.value);
  // A start value that no case expects shows that the call writes its output even where there is
  // no value, in which case it must become 0.0.
  double out = 42.0;
  f.item->GetSeriesValueInUnits(out, c.n, period, c.inCurrentUnits, c.units);
  EXPECT_EQ(out, c.value);
}

INSTANTIATE_TEST_SUITE_P(Item, SeriesValueMatrix, ::testing::ValuesIn(kSeriesCases),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param.name;
                           for (char& ch : name) {
                             // Test names may not contain spaces or punctuation, so "adjusted, no
                             // data path" becomes "adjusted__no_data_path". Names must stay
                             // distinct after this replacement. The cast matters because isalnum
                             // is undefined for negative char values.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(ItemSeriesWrite, ValueInUnitsIsStoredInBaseUnits) {
  SeriesFixture f;
  f.doc.unitsIndex = 1;
  const int p = kOrigin + 30;
  // An entry in units is divided by the factor before it is stored: 10.0 / 2 = 5.0. Reading in
  // units multiplies it back to 10.0.
  ASSERT_TRUE(f.item->SetSeriesValue(4, p, 10.0, true));
  EXPECT_EQ(f.item->series[4]->GetData()[30], 5.0);
  EXPECT_EQ(f.item->GetSeriesValue(4, p, true), 10.0);
  EXPECT_EQ(f.item->GetSeriesValue(4, p, false), 5.0);
  // Raw writes, overrides and the safety stock are never converted.
  ASSERT_TRUE(f.item->SetSeriesValue(4, p, 10.0, false));
  EXPECT_EQ(f.item->series[4]->GetData()[30], 10.0);
  ASSERT_TRUE(f.item->SetSeriesValue(8, p, 10.0, true));
  EXPECT_EQ(f.item->series[8]->GetData()[30], 10.0);
  ASSERT_TRUE(f.item->SetSeriesValue(7, p, 10.0, true));
  // Period index 30 lands in element 6, because the safety stock series begins at the horizon: 30
  // - 24 = 6.
  EXPECT_EQ(f.item->series[7]->GetData()[6], 10.0);
  // Outside the window nothing is stored.
  EXPECT_FALSE(f.item->SetSeriesValue(4, kOrigin + 36, 1.0, true));
}

TEST(ItemSeriesWrite, MissingFactorStoresNothing) {
  SeriesFixture f;
  f.doc.unitsIndex = 1;
  f.item->conversionRows.Reset();
  // With no factor the base value can't be worked out, so the write is refused and the old value
  // stays; the marker -9999 must not end up in the series.
  EXPECT_FALSE(f.item->SetSeriesValue(4, kOrigin + 30, 10.0, true));
  EXPECT_EQ(f.item->series[4]->GetData()[30], 5.0);
}

TEST(ItemSeriesWindow, WindowBoundItemUsesTheFitLengthAsEndIndex) {
  SeriesFixture f;
  f.doc.options.SkipDeadSKUs = 1;
  f.item->bInactive = true;
  f.item->nFitOffset = 3;
  // The length acts as an exclusive end index and is not counted from the offset: offset 3 and
  // length 10 leave indexes 3 to 9, seven periods, not 3 to 12.
  f.item->nFitLength = 10;
  for (int i = 0; i < 36; ++i) EXPECT_EQ(f.item->HasSeriesValue(4, kOrigin + i), i >= 3 && i <= 9) << i;
  // A group with an inactive descendant is bound only while dead items are kept.
  f.item->line.nKind = kLineGroup;
  f.item->bHasInactiveDescendant = true;
  EXPECT_TRUE(f.item->HasSeriesValue(4, kOrigin + 20));
  // The option works the other way round for groups than for inactive end items: at 1 the group
  // still had a value at index 20, at 0 its window ends after index 9.
  f.doc.options.SkipDeadSKUs = 0;
  EXPECT_TRUE(f.item->HasSeriesValue(4, kOrigin + 9));
  EXPECT_FALSE(f.item->HasSeriesValue(4, kOrigin + 10));
}

TEST(ItemSeriesUnits, ValueInUnitsPrefersHistoryAndNeedsAnEntry) {
  SeriesFixture f;
  double out = -1.0;
  // Inside the history the history answers, whatever series was asked for.
  f.item->GetValueInUnits(out, 4, kOrigin + 2, 1);
  // History index 2 holds 3.0, and the factor 2 makes it 6.0; series 4 would have given 10.0.
  EXPECT_EQ(out, 6.0);
  // Units 2 has no entry: a positive units index gives 0.
  f.item->GetValueInUnits(out, 4, kOrigin + 30, 2);
  EXPECT_EQ(out, 0.0);
  // No value at the period: out is left as it was.
  out = -1.0;
  // Index 40 lies past the last forecast index 35. Unlike GetSeriesValueInUnits, this call doesn't
  // write 0 in that case, so callers must set the output beforehand.
  f.item->GetValueInUnits(out, 4, kOrigin + 40, 1);
  EXPECT_EQ(out, -1.0);
}

TEST(ItemSeriesTotals, HistorySums) {
  SeriesFixture f;
  f.doc.unitsIndex = 1;
  // A start period of 0 sums the whole history, and the total stays in base units although the
  // document's current units are 1.
  EXPECT_EQ(f.item->GetHistoryTotal(0, 0), 300.0); // 1 + ... + 24
  // The span covers indexes -2 to 1. The two periods before the origin add nothing, which leaves
  // (1 + 2) * 2 = 6.
  EXPECT_EQ(f.item->SumHistory(kOrigin - 2, 4, true), 2.0 * (1 + 2));
  EXPECT_EQ(f.item->GetHistoryTotal(kOrigin + 22, 0), 23.0 + 24.0);
}

TEST(ItemSeriesLimits, ClampedUnlessNegativeForecastsAreAllowed) {
  SeriesFixture f;
  const int p = kOrigin + 30;
  f.item->series[4]->GetData()[30] = 10.0;
  // Series 6 and 5 hold distances from the forecast, not limits: 10 - 15 = -5 is raised to 0, and
  // 10 + 4 = 14 is the upper limit.
  f.item->series[6]->GetData()[30] = -15.0;
  f.item->series[5]->GetData()[30] = 4.0;
  EXPECT_EQ(f.item->GetLowerLimit(p, false), 0.0);
  EXPECT_EQ(f.item->GetUpperLimit(p, false), 14.0);
  f.doc.options.NegativeForecasts = 1;
  EXPECT_EQ(f.item->GetLowerLimit(p, false), -5.0);
  f.doc.unitsIndex = 1;
  EXPECT_EQ(f.item->GetLowerLimit(p, true), -10.0);
  f.item->conversionRows.Reset();
  // The missing-factor marker comes through as it is, so callers must test for it before using the
  // limit as a number.
  EXPECT_EQ(f.item->GetLowerLimit(p, true), -9999.0);
}

TEST(ItemSeriesDates, PeriodDatesFollowTheCalendar) {
  FakeDocument doc;
  CItem item(&doc);
  struct Case {
    // k counts from 1, so k = 1 is the first period itself. From 2020/11 with 12 per year, k = 3
    // passes November and December and gives 1 January 2021.
    int year, period, perYear, k;
    int wantYear, wantMonth, wantDay;
  };
  // Dates worked by hand; 52 per year steps 7 days from 1 January.
  const Case cases[] = {
      {2020, 1, 12, 1, 2020, 1, 1}, {2020, 11, 12, 3, 2021, 1, 1}, {2020, 1, 4, 3, 2020, 7, 1},
      {2020, 1, 1, 1, 2020, 1, 1},  {2020, 1, 1, 3, 2022, 1, 1},   {2021, 2, 52, 1, 2021, 1, 8},
  };
  for (const Case& c : cases) {
    item.nY1 = c.year;
    item.nP1 = c.period;
    item.nPpy = c.perYear;
    const auto fields = item.GetPeriodDate(c.k).Fields();
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->year, c.wantYear);
    EXPECT_EQ(fields->month, c.wantMonth);
    EXPECT_EQ(fields->day, c.wantDay);
  }
}

TEST(ItemSeriesLabels, ClassLetterAndModelDescription) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 0, "WIDGET \\COMP=C1");
  EXPECT_EQ(item->GetClassLetter(), "");
  // Class numbers start at 0 for A, so 2 gives C; an item not yet classed gives an empty text.
  item->nParetoClass = 2;
  EXPECT_EQ(item->GetClassLetter(), "C");
  EXPECT_EQ(item->GetModelDescription(), "COMP(A,LA,A,N)");
}

TEST(ItemSeriesAccessView, FreeQueriesSeeStoredValues) {
  SeriesFixture f;
  const int p = kOrigin + 30;
  f.item->series[11]->GetData()[30] = 3.0;
  // The view works on the item's own series: the 3.0 put into series 11 replaces the fixture's 5.0
  // in series 10 without any copying back.
  EXPECT_TRUE(ResetInheritedOverrideAt(f.item->SeriesAccess(), p));
  EXPECT_EQ(f.item->series[10]->GetData()[30], 3.0);
}

} // namespace
} // namespace vantrel
