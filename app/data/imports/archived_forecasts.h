// The range of archived forecast origins an import brings back into the project.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vantrel::app {

// An archive database (another project database) opened for an import into the open
// project; the connection lives as long as this object.
class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  virtual int FirstOrigin() = 0;
  virtual int LastOrigin() = 0;
  virtual std::string DatabaseFileName() const = 0;
  // Copies the archived forecasts of the origins from .. to for the end items both share;
  // false when the import did not run. The counts are of the project's end items.
  virtual bool ImportForecasts(int from, int to, int& matched, int& unmatched) = 0;
  // The archive's items whose baseline rows are external data or calculated rows: key path
  // -> the row's name; false when they could not be read.
  virtual bool ReadExternalItems(std::map<std::vector<std::string>, std::string>& items) = 0;
};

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
