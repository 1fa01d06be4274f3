// ZeltForecastExport: the forecasts and their statistics, one statistics row per end item
// and origin with its forecast rows, and the range of the archived forecasts.
#pragma once

#include <climits>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "platform/odbc/odbc_types.h"

namespace vantrel::platform {
class ChunkCrew;
}

namespace vantrel::data {

class CZeltDb;
class ZeltExportDocument;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltRowWriter;
class ZeltRunDocument;

class ZeltForecastExport {
 public:
  explicit ZeltForecastExport(CZeltDb& db);
  ZeltForecastExport(const ZeltForecastExport&) = delete;
  ZeltForecastExport& operator=(const ZeltForecastExport&) = delete;

  // Writes one statistics row per end item and origin with its forecast rows. Of an origin
  // stored before, items whose stored rows hold what would be written keep them; fewer than
  // 500 remaining changed items (and not all) re-export only those; otherwise every end item
  // after the project's rows of the origin are deleted.
  [[nodiscard]] bool ExportForecasts(int year, int period);
  [[nodiscard]] bool DeleteOldForecasts(int year, int period);
  int NextForecastId();
  // The items' rows are worked out on the crew's threads, which the export keeps for all its
  // batches.
  [[nodiscard]] bool WriteForecastRows(const std::vector<int>& items, int year, int period, bool changedOnly,
                                       const std::multimap<int, int>& storedIds, platform::ChunkCrew& crew);
  // The project's distinct archived forecast origins (the origins of its export steps that
  // have statistics rows), read on first use and kept in ascending order; their number, -1
  // when they cannot be read. Read again after an export or import of forecasts.
  int ListArchivedOrigins();
  const std::vector<int>& ArchivedOrigins() const { return archivedOrigins_; }
  int ArchivedOriginCount() const { return archivedOriginCount_; }
  void ForgetArchivedOriginCount() { archivedOriginCount_ = -1; }
  // The last and first archived forecast periods and the first archived origin; false when
  // one of them is missing.
  bool ReadForecastPeriodRange();
  int LastArchivedForecastPeriod() const { return lastArchivedForecastPeriod_; }
  int FirstArchivedForecastPeriod() const { return firstArchivedForecastPeriod_; }
  int FirstArchivedOrigin() const { return firstArchivedOrigin_; }

 private:
  std::multimap<int, int> ReadStoredForecastIds(const std::vector<int>& items, int origin);
  // Every item's rows, the origin's old ones gone, in batches of `size` items over extra
  // connections (zelt_batch_connections.h): the export's result, or nullopt when the
  // batches are for the project connection (another database, one thread, one batch, a
  // transaction of the caller's, an item or a table still to be made, or no extra
  // connection).
  std::optional<bool> WriteForecastsOverConnections(const std::vector<int>& items, std::size_t size);
  // The statistics row and the forecast rows (in period order) the export writes for an item.
  struct ItemForecastRows {
    std::vector<platform::OdbcParam> stats;
    std::vector<std::vector<platform::OdbcParam>> forecasts;
  };
  // An item the export writes: its index, its row's id and the id of its statistics row.
  struct PlannedItem {
    int index = -1;
    int itemId = 0;
    int forecastId = 0;
  };
  // Reads the document only, so the worker threads may build the rows of several items at once.
  ItemForecastRows BuildItemForecastRows(int index, int itemId, int forecastId) const;
  [[nodiscard]] static bool AddItemForecast(ItemForecastRows& rows, ZeltRowWriter& stats,
                                            ZeltRowWriter& forecasts);
  // Of the items, in their order, those whose rows stored for the origin differ from the
  // rows the export would write (or that have none); items the export skips are left out.
  std::vector<int> ItemsDifferingFromStored(const std::vector<int>& items, int origin);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltExportDocument* exportDoc_;
  int archivedOriginCount_ = -1;
  std::vector<int> archivedOrigins_;
  int lastArchivedForecastPeriod_ = INT_MIN;
  int firstArchivedForecastPeriod_ = INT_MAX;
  int firstArchivedOrigin_ = INT_MAX;
};

} // namespace vantrel::data
