/*
 * Plain arithmetic on absolute period numbers: one function raises an import's origin range to a
 * retention floor, the other splits an origin into year and period.
 */
#include "app/data/imports/archived_forecasts.h"

#include <algorithm>

#include "app/core/utilities/year_index.h"

namespace vantrel::app {

ArchivedOriginRange ArchivedImportRange(int firstOrigin, int lastOrigin, bool batch, int originsToRetain,
                                        int lastFittedPeriod) {
  ArchivedOriginRange range{firstOrigin, lastOrigin};
  if (batch && originsToRetain > 0) {
    // With E = 36 and R = 12 the floor is 24: origins 10 to 30 become 24 to 30.
    const int oldest = lastFittedPeriod - originsToRetain;
    range.from = std::max(range.from, oldest);
    range.to = std::max(range.to, oldest);
  }
  return range;
}

void OriginYearPeriod(int origin, int periodsPerYear, int& year, int& period) {
  if (periodsPerYear <= 1) {
    year = origin - 1;
    period = 1;
    return;
  }
  year = YearIndexOfPeriod(periodsPerYear, origin);
  period = (origin - 1) % periodsPerYear + 1;
}

} // namespace vantrel::app
