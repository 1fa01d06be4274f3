// The forecast origin a saved project records: the last history period less the holdout.
#pragma once

namespace vantrel {
struct ProjectCalendar;
}

namespace vantrel::project_file {

struct ForecastOrigin {
  int year = 0;
  int period = 0; // 1-based within the year
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
};

// From the project's calendar and its periods per cycle; all zero when the calendar has no
// periods per year.
ForecastOrigin ComputeForecastOrigin(const ProjectCalendar& calendar, int periodsPerCycle);

// A year above 0, periods per year above 0 and a period between 1 and periods per year.
bool IsValidOrigin(int year, int period, int periodsPerYear, int periodsPerCycle);

} // namespace vantrel::project_file
