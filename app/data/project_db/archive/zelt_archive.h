// ZeltArchive: the archived forecasts of a project database read back: into the items'
// archives by origin or by offset, the baselines by level keys, the waterfall cells at one
// lead, the time fence of the end items, the origins archived; and the archived forecasts of
// another project's database imported under new export records of this project.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/project_db/archive/zelt_archive_import.h"
#include "app/data/project_db/archive/zelt_waterfall.h"
#include "platform/odbc/odbc_types.h"

namespace vantrel::data {

class CZeltDb;
class SqlQuery;
class ZeltArchiveDocument;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

class ZeltArchive {
 public:
  explicit ZeltArchive(CZeltDb& db);
  ZeltArchive(const ZeltArchive&) = delete;
  ZeltArchive& operator=(const ZeltArchive&) = delete;

  // ---- archived forecasts ----
  bool LoadArchivedForecastsAtOrigin(int origin, const std::set<int>& seriesCodes);
  bool LoadArchivedForecastsAtOffset(int offset, const std::set<int>& seriesCodes);
  bool ReadArchivedBaselines(int origin,
                             std::map<std::vector<std::string>, std::map<int, double>>& baselines);
  // Distinct projects, other than consolidated ones, holding an item with the item's keys.
  int CountItemProjects(int itemIndex);
  // Origins with archived statistics, of every project.
  std::set<int> CollectArchivedOrigins();
  // Fills the cells of the end items `items` already holds with the project's archived
  // forecasts at the lead; a target period without history keeps an actual of -9999. 0, or
  // -1 when the query failed.
  int ReadArchivedForecastsAtLead(int firstPeriod, int lastPeriod, int lead, WaterfallLeadMap& items);
  // The override rows 1 .. rowCount archived at the origin for the target period: item index
  // -> row -> value, a later roadmap step's row replacing an earlier one. 0, or -1 when the
  // query failed.
  int ReadArchivedOverrideRows(int origin, int period, int rowCount,
                               std::map<int, std::map<int, double>>& byItem);

  // ---- the time fence ----
  void ReportItemsMissingFromArchive();
  // The archived adjusted forecasts inside each end item's time fence, latest origin last;
  // the number of values stored.
  int ReadTimeFence();

  // ---- archive import ----
  // Archived forecasts of the end items both share, copied from the source database for the
  // origins under new export records of this project.
  bool ImportArchivedForecastsFrom(CZeltDb& source, int firstOrigin, int lastOrigin, int& matchedItems,
                                   int& unmatchedItems);
  // Records first .. last in one transaction, each replacing the project's statistics of
  // its item at the origin.
  [[nodiscard]] bool SaveForecastStats(int origin, std::vector<ForecastStatsRecord>& records, int first,
                                       int last);

 private:
  bool LoadArchivedForecasts(const std::string& sql, const std::vector<platform::OdbcParam>& params,
                             bool byOffset, int key, const std::set<int>& seriesCodes);
  // The document's level keys of each row of a result whose first columns are the level
  // columns.
  std::vector<std::string> LevelKeysOfRow(const SqlQuery& query, std::size_t row);
  bool ReadSourceStats(int origin, const std::map<int, int>& indexBySourceItem,
                       std::vector<ForecastStatsRecord>& records);
  bool ReadSourceForecastRows(int origin, std::vector<ForecastStatsRecord>& records);
  [[nodiscard]] bool WriteForecastStatsRecord(int origin, const ForecastStatsRecord& record);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltArchiveDocument* archiveDoc_;
};

} // namespace vantrel::data
