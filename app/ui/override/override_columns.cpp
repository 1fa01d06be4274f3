/*
 * Lays out the grid columns: it numbers them from 1, gives each a period or a marker for a total
 * or an empty column, and records the way back from period to column. The main grid is built first
 * by walking the periods in order and slipping total columns in after quarter and year ends. The
 * year-over-year grid, when asked for, is built from the same quarter ends, and history periods
 * then link the two grids. No state is kept between calls; the result depends on the inputs alone.
 */
#include "app/ui/override/override_columns.h"

#include <algorithm>

#include "app/core/utilities/year_index.h"

namespace vantrel::ui {

namespace {

// Appends the total columns that close a run of columns: a quarter total when the last
// column was not one, then a year total likewise.
struct TotalsState {
  bool justQuarter = false;
  bool justYear = false;
};

} // namespace

// Gives the periods of the year that close a quarter: 3, 6, 9 and 12 for 12 periods. Below 4
// periods the set is empty, which also avoids a step of 0.
std::set<int> BuildQuarterEnds(int periodsPerYear) {
  std::set<int> ends;
  if (periodsPerYear < 4) return ends;
  const int step = periodsPerYear / 4;
  for (int q = step; q <= periodsPerYear; q += step) ends.insert(q);
  // The step is 53 / 4 = 13, so the loop gives 13, 26, 39 and 52; the last quarter is stretched to
  // take in week 53.
  if (periodsPerYear == 53) {
    ends.erase(52);
    ends.insert(53);
  }
  return ends;
}

int QuarterOfPeriod(int period, int periodsPerYear) {
  if (periodsPerYear < 4) return 0;
  const int q = PeriodOfYear(periodsPerYear, period);
  // The division would give (53 - 1) / 13 + 1 = 5. For comparison, period 8 of 12 gives (8 - 1) /
  // 3 + 1 = 3.
  if (periodsPerYear == 53 && q == 53) return 4;
  return (q - 1) / (periodsPerYear / 4) + 1;
}

// With 4 periods a year a quarter total would only repeat the single column before it.
bool AllowsQuarterTotals(int periodsPerYear) { return periodsPerYear >= 5 && periodsPerYear <= 53; }

int FirstShownPeriod(const OverrideColumnInputs& in) {
  // 24 history periods before a first forecast of 37 start the grid at period 13.
  return in.histPeriods > 0 ? in.firstForecast - in.histPeriods : in.firstForecast;
}

OverrideColumnMaps BuildOverrideColumnMaps(const OverrideColumnInputs& in) {
  OverrideColumnMaps maps;
  const int ppy = std::max(in.periodsPerYear, 1);
  const int itemPpy = in.itemPeriodsPerYear > 0 ? in.itemPeriodsPerYear : ppy;
  maps.quarterEnds = BuildQuarterEnds(ppy);
  const bool quarters = in.quarterTotals && AllowsQuarterTotals(ppy);
  const bool years = in.yearTotals && ppy > 1;
  const int projectLast = in.firstForecast - 1 + in.horizon;
  const int last = std::max(projectLast, in.itemLastForecast);

  int col = 1;
  TotalsState state;
  // The loop adds one column per period and the totals add their own. With 12 periods, a start at
  // 5 and quarter totals on, period 5 is column 1, period 6 column 2, the quarter total column 3
  // and period 7 column 4.
  for (int p = FirstShownPeriod(in); p <= last; ++p, ++col) {
    maps.columnPeriods[col] = p;
    maps.periodColumns[p] = col;
    const bool forecast = p >= in.itemFirstForecast && p <= in.itemLastForecast;
    if (forecast) maps.forecastColumns[col] = p;
    if (p > in.itemOwnLastForecast) {
      // Past the item's own forecast: an empty column, no totals after it.
      maps.columnPeriods[col] = kBeyondItemColumn;
      maps.forecastColumns[col] = kBeyondItemColumn;
      continue;
    }
    // Reset only for the item's own periods, so after the loop it still tells which totals
    // followed the last of them.
    state = {};
    const int q = PeriodOfYear(itemPpy, p);
    if (quarters && maps.quarterEnds.contains(q)) {
      ++col;
      maps.columnPeriods[col] = kQuarterTotalColumn;
      if (forecast) maps.forecastColumns[col] = kQuarterTotalColumn;
      maps.columnQuarters[col] = QuarterOfPeriod(p, ppy);
      state.justQuarter = true;
    }
    if (years && q == ppy) {
      ++col;
      maps.columnPeriods[col] = kYearTotalColumn;
      if (forecast) maps.forecastColumns[col] = kYearTotalColumn;
      maps.columnYears[col] = YearIndexOfPeriod(ppy, p);
      state.justYear = true;
    }
  }
  // The last run closes with its totals even when the horizon ends inside a quarter or year.
  if (quarters && !state.justQuarter) {
    // `col` already points one past the last column here, so it is used first and advanced
    // afterwards.
    maps.columnPeriods[col] = maps.forecastColumns[col] = kQuarterTotalColumn;
    maps.columnQuarters[col] = QuarterOfPeriod(last + 1, ppy);
    ++col;
  }
  if (years && !state.justYear) {
    maps.columnPeriods[col] = maps.forecastColumns[col] = kYearTotalColumn;
    maps.columnYears[col] = last / ppy;
    ++col;
  }

  if (!in.yearOverYear) return maps;
  // The year-over-year grid: one column per period of the year from the item's first
  // forecast period of the year, wrapping, with the same totals.
  std::map<int, int> columnOfPeriodOfYear;
  int s = std::clamp(in.firstForecastPeriodOfYear, 1, ppy);
  int ycol = 1;
  state = {};
  const int count = std::max(in.horizon, ppy);
  for (int i = 0; i < count; ++i, ++ycol) {
    maps.yoyColumns[ycol] = s;
    // Only the first round is recorded: when the horizon is longer than a year, a period of the
    // year keeps its leftmost column.
    if (i < ppy) columnOfPeriodOfYear[s] = ycol;
    state = {};
    if (quarters && maps.quarterEnds.contains(s)) {
      maps.yoyColumns[++ycol] = kQuarterTotalColumn;
      state.justQuarter = true;
    }
    if (years && s == ppy) {
      maps.yoyColumns[++ycol] = kYearTotalColumn;
      state.justYear = true;
    }
    // Wraps after the last period. With 12 periods, a start at 10 and both totals on, 10 to 12
    // take columns 1 to 3, the totals 4 and 5, and period 1 follows in column 6.
    s = s % ppy + 1;
  }
  if (quarters && !state.justQuarter) maps.yoyColumns[ycol++] = kQuarterTotalColumn;
  if (years && !state.justYear) maps.yoyColumns[ycol++] = kYearTotalColumn;
  for (int k = in.firstShownHistoryPeriod; k <= in.itemLastHistory && k > 0; ++k) {
    const auto hit = columnOfPeriodOfYear.find(PeriodOfYear(ppy, k));
    if (hit != columnOfPeriodOfYear.end()) maps.yoyPeriods[k] = hit->second;
  }
  // Joins the grids through the period they share. Only history periods are in yoyPeriods, so
  // forecast and total columns get no link.
  for (const auto& [period, column] : maps.periodColumns) {
    const auto hit = maps.yoyPeriods.find(period);
    if (hit != maps.yoyPeriods.end()) maps.columnLinks[column] = hit->second;
  }
  return maps;
}

} // namespace vantrel::ui
