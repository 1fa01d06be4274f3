/*
 * Converts a calendar position to a running period number and back, with plain integer arithmetic
 * and no range checks.
 */
#include "app/data/periods/calendar_position.h"

#include "app/core/utilities/year_index.h"

namespace vantrel::app {

bool CalendarPosition::IsComplete() const {
  return year != 0 && period != 0 && periodsPerYear != 0 && periodsPerCycle != 0;
}

int CalendarPosition::GetAbsolutePeriod(int offset) const { return periodsPerYear * year + period + offset; }

void CalendarPosition::SetFromAbsolutePeriod(int absolutePeriod, int periodsPerYearValue,
                                             int periodsPerCycleValue) {
  periodsPerCycle = periodsPerCycleValue;
  periodsPerYear = periodsPerYearValue;
  year = YearIndexOfPeriod(periodsPerYearValue, absolutePeriod);
  period = PeriodOfAbsolutePeriod(absolutePeriod, periodsPerYearValue);
}

int PeriodOfAbsolutePeriod(int absolutePeriod, int periodsPerYear) {
  if (periodsPerYear == 1) return 1;
  // Moving by one before and after the remainder keeps the last period in its year: with 12 a
  // year, 48 gives 47 % 12 + 1 = 12, not 0.
  return periodsPerYear == 0 ? 0 : (absolutePeriod - 1) % periodsPerYear + 1;
}

} // namespace vantrel::app
