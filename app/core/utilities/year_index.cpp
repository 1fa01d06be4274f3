#include "app/core/utilities/year_index.h"

namespace vantrel {

int YearIndexOfPeriod(int periodsPerYear, int period) {
  if (periodsPerYear == 1) return period - 1;
  return periodsPerYear <= 0 ? 0 : (period - 1) / periodsPerYear;
}

} // namespace vantrel
