// A place on an item's calendar: year, period of the year, periods per year and periods per
// cycle, and its conversion to and from the absolute period number
// (year x periods per year + period of the year, the period counted from 1).
#pragma once

namespace vantrel::app {

struct CalendarPosition {
  int year = 0;
  int period = 0;         // 1 .. periodsPerYear
  int periodsPerYear = 0; // 1 annual, 4 quarterly, 12 monthly, or any other positive count
  int periodsPerCycle = 0;

  // All four fields are non-zero (forecast origins are taken from project files only then).
  bool IsComplete() const;
  // periodsPerYear x year + period + offset.
  int GetAbsolutePeriod(int offset) const;
  // Sets every field from the absolute period p; with one period a year the period is 1.
  // Division truncates toward zero; callers pass positive periods.
  void SetFromAbsolutePeriod(int absolutePeriod, int periodsPerYear, int periodsPerCycle);

  bool operator==(const CalendarPosition&) const = default;
};

// 1 when n = 1, else (p - 1) mod n + 1.
int PeriodOfAbsolutePeriod(int absolutePeriod, int periodsPerYear);

} // namespace vantrel::app
