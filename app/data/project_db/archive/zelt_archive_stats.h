// ZeltArchiveStats: the statistics a project database's archive shows: row counts, the
// first and last archived origins and periods, the latest dates and users, and the export
// records of an item or user; of the project or of every project.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel::data {

class CZeltDb;

// One row of an export listing: a ZELT_Export row and a count.
struct ExportListEntry {
  int exportId = 0;
  std::string comment;
  int hierarchyId = 0;
  int unitsId = 0;
  int projectId = 0;
  int origin = 0;
  platform::OleDate lastUpdated = platform::OleDate::Invalid();
  std::string lastUser;
  int count = 0;
};

class ZeltArchiveStats {
 public:
  explicit ZeltArchiveStats(CZeltDb& db);
  ZeltArchiveStats(const ZeltArchiveStats&) = delete;
  ZeltArchiveStats& operator=(const ZeltArchiveStats&) = delete;

  double QueryAggregate(int aggregateCode, int tableId, std::string_view column, bool projectOnly);
  int CountSettingsRows();
  int CountAttributeRows();
  int CountItems(bool projectOnly);
  int CountHotlistRows(bool projectOnly);
  int CountHelpers(bool projectOnly);
  int CountHistoryRows(bool projectOnly);
  int CountProjectEndItems(int projectId);
  int CountModifiers(bool projectOnly);
  int CountForecastValues(bool projectOnly);
  int CountOverrideRows();
  int CountProjectIPOverrides(bool projectOnly);
  int GetFirstArchivedOrigin(bool projectOnly);
  int GetLastArchivedOrigin(bool projectOnly);
  int GetLastForecastPeriod(bool projectOnly);
  int GetFirstForecastPeriod();
  int GetFirstOverridePeriod(bool projectOnly);
  int GetLastOverridePeriod(bool projectOnly);
  int GetMinPeriod(int tableId);
  // The periods per year of the archived items when they all share one; 0 otherwise.
  int ReadArchivePeriodsPerYear();
  int GetMaxPeriod(int tableId);
  platform::OleDate GetLatestDate(int tableId, std::string_view column);
  std::string GetLastUpdateText(int tableId);
  std::string GetLastOverrideCreated(bool projectOnly);
  std::vector<ExportListEntry> ListItemExports(int itemId);
  std::vector<ExportListEntry> ListExportUsers();
  int CountOverrideStepsAtOrigin(int origin);
  int CountOverridesAtOrigin(int origin);

 private:
  // The project filter of the statistics queries: "AND e.ProjectId = <id> ", or empty.
  std::string ProjectFilter(bool projectOnly);

  CZeltDb& db_;
};

} // namespace vantrel::data
