// The project's periods: the first and last historic period, the periods read, the year's
// length and the holdout.
#pragma once

namespace vantrel {

// The project calendar (snapshot rows 2-11).
struct ProjectCalendar {
  int firstYear = 0, firstPeriod = 0;
  int lastYear = 0, lastPeriod = 0;
  int readFirstYear = 0, readFirstPeriod = 0;
  int readLastYear = 0, readLastPeriod = 0;
  int periodsPerYear = 0;
  int Holdout = 0;
  // The first and the last historic period as absolute periods.
  int FirstHistoricPeriod() const { return firstYear * periodsPerYear + firstPeriod; }
  int LastHistoricPeriod() const { return lastYear * periodsPerYear + lastPeriod; }
  // The 1-based period within its year of a 1-based running period number: 1 for a yearly
  // calendar (and one not set yet, which has no year length to divide by), otherwise
  // (running - 1) mod periods + 1 with the remainder truncated toward zero, so 0 gives 0.
  int PeriodWithinYear(int runningPeriod) const {
    return periodsPerYear <= 1 ? 1 : (runningPeriod - 1) % periodsPerYear + 1;
  }
};

} // namespace vantrel
