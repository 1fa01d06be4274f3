// The range of archived forecast origins an import brings back into the project.
#pragma once

namespace vantrel::app {

struct ArchivedOriginRange {
  int from = 0;
  int to = 0;
};

// The archive's first and last origin; in batch mode with R origins to retain (R > 0) both
// are raised to E - R when below it, E being the last fitted history period.
ArchivedOriginRange ArchivedImportRange(int firstOrigin, int lastOrigin, bool batch, int originsToRetain,
                                        int lastFittedPeriod);

// Year and period of an absolute origin A: ((A - 1) div PPY, (A - 1) mod PPY + 1); one
// period a year gives (A - 1, 1).
void OriginYearPeriod(int origin, int periodsPerYear, int& year, int& period);

} // namespace vantrel::app
