#include "app/core/utilities/year_index.h"

namespace vantrel {

int YearIndexOfPeriod(int periodsPerYear, int period) {
  if (periodsPerYear == 1) return period - 1;
  return periodsPerYear <= 0 ? 0 : (period - 1) / periodsPerYear;
}

int PeriodOfYear(int periodsPerYear, int period) {
  if (periodsPerYear <= 1) return 1;
  return ((period - 1) % periodsPerYear + periodsPerYear) % periodsPerYear + 1;
}

std::pair<int, int> YearAndPeriod(int absolutePeriod, int periodsPerYear) {
  if (periodsPerYear <= 1) return {absolutePeriod - 1, 1};
  return {YearIndexOfPeriod(periodsPerYear, absolutePeriod), PeriodOfYear(periodsPerYear, absolutePeriod)};
}

} // namespace vantrel
