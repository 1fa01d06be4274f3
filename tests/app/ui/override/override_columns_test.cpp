// The override grid's column model worked out by hand: history columns before the first
// forecast period, quarter-total and year-total columns of monthly, 53-period and short
// calendars, a horizon that ends inside a quarter, an item whose forecast ends early, and
// the year-over-year grid's columns with their links to the override grid.
#include "app/ui/override/override_columns.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace vantrel::ui {
namespace {

constexpr int Q = kQuarterTotalColumn;
constexpr int Y = kYearTotalColumn;

int Month(int year, int month) { return year * 12 + month; }

// A monthly project from January 2021 with the item's forecast as long as the project's.
OverrideColumnInputs Monthly(int horizon, bool totals) {
  OverrideColumnInputs in;
  in.periodsPerYear = 12;
  in.firstForecast = Month(2021, 1);
  in.horizon = horizon;
  in.itemFirstForecast = in.firstForecast;
  in.itemLastForecast = in.itemOwnLastForecast = in.firstForecast + horizon - 1;
  in.quarterTotals = in.yearTotals = totals;
  return in;
}

// The column periods in column order, periods written as month numbers of 2021 onward.
std::vector<int> Layout(const OverrideColumnMaps& maps) {
  std::vector<int> out;
  for (const auto& [column, period] : maps.columnPeriods)
    out.push_back(period > 0 ? period - Month(2020, 12) : period);
  return out;
}

TEST(OverrideColumnsTest, HistoryColumnsComeBeforeTheFirstForecastPeriodOnlyWhenPositive) {
  for (const int hist : {0, -3}) {
    OverrideColumnInputs in = Monthly(6, false);
    in.histPeriods = hist;
    const OverrideColumnMaps maps = BuildOverrideColumnMaps(in);
    EXPECT_EQ(maps.columnPeriods.at(1), Month(2021, 1)) << hist;
    EXPECT_EQ(maps.periodColumns.at(Month(2021, 1)), 1) << hist;
    EXPECT_EQ(maps.columnPeriods.size(), 6u) << hist;
  }
  OverrideColumnInputs in = Monthly(6, false);
  in.histPeriods = 3;
  const OverrideColumnMaps maps = BuildOverrideColumnMaps(in);
  EXPECT_EQ(maps.columnPeriods.at(1), Month(2020, 10));
  EXPECT_EQ(maps.periodColumns.at(Month(2021, 1)), 4);
  // History columns lie outside the item's forecast.
  EXPECT_FALSE(maps.forecastColumns.contains(3));
  EXPECT_EQ(maps.forecastColumns.at(4), Month(2021, 1));
}

TEST(OverrideColumnsTest, MonthlyTotalsFollowEveryThirdMonthAndDecember) {
  const OverrideColumnMaps maps = BuildOverrideColumnMaps(Monthly(12, true));
  EXPECT_EQ(Layout(maps), (std::vector<int>{1, 2, 3, Q, 4, 5, 6, Q, 7, 8, 9, Q, 10, 11, 12, Q, Y}));
  EXPECT_EQ(maps.columnQuarters, (std::map<int, int>{{4, 1}, {8, 2}, {12, 3}, {16, 4}}));
  EXPECT_EQ(maps.columnYears, (std::map<int, int>{{17, 2021}}));
  EXPECT_EQ(maps.forecastColumns.at(16), Q);
  EXPECT_EQ(maps.forecastColumns.at(17), Y);
  EXPECT_EQ(maps.periodColumns.at(Month(2021, 12)), 15);
}

TEST(OverrideColumnsTest, AHorizonEndingInMayStillEndsWithAQuarterAndAYearTotal) {
  const OverrideColumnMaps maps = BuildOverrideColumnMaps(Monthly(17, true));
  EXPECT_EQ(Layout(maps), (std::vector<int>{1,  2,  3, Q, 4,  5,  6,  Q, 7,  8,  9, Q, 10,
                                            11, 12, Q, Y, 13, 14, 15, Q, 16, 17, Q, Y}));
  // The closing quarter is the quarter of June 2022, the closing year 2022.
  EXPECT_EQ(maps.columnQuarters.at(24), 2);
  EXPECT_EQ(maps.columnYears.at(25), 2022);
}

TEST(OverrideColumnsTest, FiftyThreePeriodYearsEndTheirQuartersAtThirteen26Thirty9And53) {
  EXPECT_EQ(BuildQuarterEnds(53), (std::set<int>{13, 26, 39, 53}));
  EXPECT_EQ(BuildQuarterEnds(12), (std::set<int>{3, 6, 9, 12}));
  EXPECT_EQ(BuildQuarterEnds(52), (std::set<int>{13, 26, 39, 52}));
  EXPECT_TRUE(BuildQuarterEnds(3).empty());
  const int year = 2021 * 53;
  EXPECT_EQ(QuarterOfPeriod(year + 13, 53), 1);
  EXPECT_EQ(QuarterOfPeriod(year + 14, 53), 2);
  EXPECT_EQ(QuarterOfPeriod(year + 52, 53), 4);
  EXPECT_EQ(QuarterOfPeriod(year + 53, 53), 4);
  EXPECT_EQ(QuarterOfPeriod(2021 * 2 + 1, 2), 0);

  OverrideColumnInputs in;
  in.periodsPerYear = 53;
  in.firstForecast = in.itemFirstForecast = year + 1;
  in.horizon = 53;
  in.itemLastForecast = in.itemOwnLastForecast = year + 53;
  in.quarterTotals = in.yearTotals = true;
  const OverrideColumnMaps maps = BuildOverrideColumnMaps(in);
  std::vector<int> totals;
  for (const auto& [column, period] : maps.columnPeriods)
    if (period < 0) {
      const int before = maps.columnPeriods.at(column - 1);
      totals.push_back(before > 0 ? before - year : before);
    }
  // The period before each total column (a year total follows the quarter total of 53).
  EXPECT_EQ(totals, (std::vector<int>{13, 26, 39, 53, Q}));
  EXPECT_EQ(maps.columnQuarters.at(maps.periodColumns.at(year + 53) + 1), 4);
}

TEST(OverrideColumnsTest, CalendarsOutsideFiveTo53HaveNoQuarterTotalsAndYearlyOnesNoYearTotals) {
  struct Case {
    int ppy;
    bool years;
  };
  for (const Case c : {Case{4, true}, Case{2, true}, Case{54, true}, Case{1, false}}) {
    OverrideColumnInputs in;
    in.periodsPerYear = c.ppy;
    in.firstForecast = in.itemFirstForecast = 2021 * c.ppy + 1;
    in.horizon = 2 * c.ppy;
    in.itemLastForecast = in.itemOwnLastForecast = in.firstForecast + in.horizon - 1;
    in.quarterTotals = in.yearTotals = true;
    const OverrideColumnMaps maps = BuildOverrideColumnMaps(in);
    EXPECT_TRUE(maps.columnQuarters.empty()) << c.ppy;
    EXPECT_EQ(maps.columnYears.size(), c.years ? 2u : 0u) << c.ppy;
    EXPECT_EQ(maps.columnPeriods.size(), static_cast<std::size_t>(in.horizon + (c.years ? 2 : 0))) << c.ppy;
  }
}

TEST(OverrideColumnsTest, AnItemEndingEarlyMapsItsTrailingColumnsToPeriodZeroWithoutTotals) {
  OverrideColumnInputs in = Monthly(6, true);
  in.itemOwnLastForecast = Month(2021, 3);
  const OverrideColumnMaps maps = BuildOverrideColumnMaps(in);
  // April to June show nothing; the run still closes with the year total after them.
  EXPECT_EQ(Layout(maps), (std::vector<int>{1, 2, 3, Q, 0, 0, 0, Y}));
  EXPECT_EQ(maps.forecastColumns.at(5), 0);
  EXPECT_EQ(maps.forecastColumns.at(7), 0);
  EXPECT_EQ(maps.periodColumns.at(Month(2021, 6)), 7);
  EXPECT_EQ(maps.columnYears.at(8), 2021);
}

TEST(OverrideColumnsTest, TheYearOverYearColumnsWrapTheYearAndLinkTheHistoryColumns) {
  OverrideColumnInputs in = Monthly(12, true);
  in.histPeriods = 2;
  in.yearOverYear = true;
  in.firstForecastPeriodOfYear = 1;
  in.firstShownHistoryPeriod = Month(2020, 1);
  in.itemLastHistory = Month(2020, 12);
  const OverrideColumnMaps maps = BuildOverrideColumnMaps(in);
  std::vector<int> yoy;
  for (const auto& [column, s] : maps.yoyColumns) yoy.push_back(s);
  EXPECT_EQ(yoy, (std::vector<int>{1, 2, 3, Q, 4, 5, 6, Q, 7, 8, 9, Q, 10, 11, 12, Q, Y}));
  EXPECT_EQ(maps.yoyPeriods.at(Month(2020, 4)), 5);
  EXPECT_EQ(maps.yoyPeriods.size(), 12u);
  // November and December 2020 are the override grid's columns 1 and 2.
  EXPECT_EQ(maps.columnLinks, (std::map<int, int>{{1, 14}, {2, 15}}));

  in.firstForecastPeriodOfYear = 11;
  in.quarterTotals = in.yearTotals = false;
  const OverrideColumnMaps wrapped = BuildOverrideColumnMaps(in);
  EXPECT_EQ(wrapped.yoyColumns.at(1), 11);
  EXPECT_EQ(wrapped.yoyColumns.at(3), 1);
  EXPECT_EQ(wrapped.yoyPeriods.at(Month(2020, 11)), 1);
}

} // namespace
} // namespace vantrel::ui
