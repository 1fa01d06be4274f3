// The override editor's column model: which period each column of the override grid and of
// the catalogue row grid shows, where the quarter-total and year-total columns go, which
// columns lie inside the item's forecast, and how the year-over-year grid's columns line up
// with them. Built from a few numbers of the project and the active item, so it can be
// worked out and checked without a document.
#pragma once

#include <map>
#include <set>

namespace vantrel::ui {

// Column period values of the total columns and of columns past the item's own forecast.
inline constexpr int kQuarterTotalColumn = -1;
inline constexpr int kYearTotalColumn = -2;
inline constexpr int kBeyondItemColumn = 0;

// What the column model is built from. Periods are absolute (year x periods per year +
// period of the year).
struct OverrideColumnInputs {
  int periodsPerYear = 12;     // the project's
  int itemPeriodsPerYear = 0;  // the item's; 0 takes the project's
  int firstForecast = 0;       // F: the project's first forecast period
  int histPeriods = 0;         // OverrideHistPeriods: history columns before F
  int horizon = 0;             // the project's forecast horizon
  int itemFirstForecast = 0;   // the item's first forecast period
  int itemLastForecast = 0;    // the hierarchy's last forecast period of the item
  int itemOwnLastForecast = 0; // the item's own last forecast period, discontinuation applied
  bool quarterTotals = false;  // ShowOverrideQuarterlyTotal
  bool yearTotals = false;     // ShowOverrideYearlyTotal
  bool yearOverYear = false;   // DispOverrideHistory and DispOverrideYearOverYear both on
  int firstForecastPeriodOfYear = 1;
  int firstShownHistoryPeriod = 0; // first period of the year-over-year grid
  int itemLastHistory = 0;         // the item's last history period
};

struct OverrideColumnMaps {
  std::map<int, int> columnPeriods;   // column -> period, -1 / -2 for totals, 0 past the item's end
  std::map<int, int> periodColumns;   // period -> column
  std::map<int, int> forecastColumns; // the same inside the item's forecast range
  std::map<int, int> columnQuarters;  // quarter-total column -> quarter number
  std::map<int, int> columnYears;     // year-total column -> year
  std::map<int, int> yoyColumns;      // year-over-year column -> period of the year, -1 / -2
  std::map<int, int> yoyPeriods;      // history period -> year-over-year column
  std::map<int, int> columnLinks;     // override-grid column -> year-over-year column
  std::set<int> quarterEnds;          // periods of the year after which a quarter total goes
};

// Periods of the year that end a quarter: every multiple of ppy / 4, 53 in place of 52 for
// 53 periods a year; none below 4 periods a year.
std::set<int> BuildQuarterEnds(int periodsPerYear);
// The quarter (1 to 4) of an absolute period; 0 with fewer than 4 periods a year.
int QuarterOfPeriod(int period, int periodsPerYear);
// Quarter totals need 5 to 53 periods a year; year totals more than one.
bool AllowsQuarterTotals(int periodsPerYear);
// The first period the override grid shows: F less the history columns when there are any.
int FirstShownPeriod(const OverrideColumnInputs& in);
OverrideColumnMaps BuildOverrideColumnMaps(const OverrideColumnInputs& in);

} // namespace vantrel::ui
