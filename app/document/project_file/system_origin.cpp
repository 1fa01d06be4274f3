/*
 * Works out the year and period where history ends once the holdout is taken off, and checks such
 * an origin for plausible ranges.
 */
#include "app/document/project_file/system_origin.h"

#include "app/document/document/state/project_calendar.h"

namespace vantrel::project_file {

ForecastOrigin ComputeForecastOrigin(const ProjectCalendar& calendar, int periodsPerCycle) {
  ForecastOrigin origin;
  if (calendar.periodsPerYear <= 0) return origin;
  const int ppy = calendar.periodsPerYear;
  // Count periods from year 0 so that the holdout can cross year boundaries.
  long long index =
      static_cast<long long>(calendar.lastYear) * ppy + (calendar.lastPeriod - 1) - calendar.Holdout;
  // A negative index would give a negative remainder and a period below 1.
  if (index < 0) index = 0;
  // Period 3 of 2024 with 12 periods and holdout 5 gives 24285, hence year 2023, period 10.
  origin.year = static_cast<int>(index / ppy);
  origin.period = static_cast<int>(index % ppy) + 1;
  origin.periodsPerYear = ppy;
  origin.periodsPerCycle = periodsPerCycle;
  return origin;
}

bool IsValidOrigin(int year, int period, int periodsPerYear, int periodsPerCycle) {
  return year > 0 && periodsPerYear > 0 && period >= 1 && period <= periodsPerYear && periodsPerCycle >= 0;
}

} // namespace vantrel::project_file
