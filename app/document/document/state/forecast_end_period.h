// The last forecast period of a project (project_queries.h computes it).
#pragma once

namespace vantrel {

struct ForecastEndPeriod {
  int year = 0;
  int period = 0;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  bool operator==(const ForecastEndPeriod&) const = default;
};

} // namespace vantrel
