// ZeltHistoryExport: the history, corrected history and integer forecasts of the document's
// end items.
//
// Each replaces the project's rows: history per item, the other two per origin. Batches
// of MaxBatchTransItems items, each in its own transaction unless the caller holds one.
// On PostgreSQL, with several worker threads, the history's batches are written side by
// side over extra connections and committed in order (zelt_batch_connections.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel::platform {
class ChunkCrew;
}

namespace vantrel::data {

class CZeltDb;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

class ZeltHistoryExport {
 public:
  explicit ZeltHistoryExport(CZeltDb& db);
  ZeltHistoryExport(const ZeltHistoryExport&) = delete;
  ZeltHistoryExport& operator=(const ZeltHistoryExport&) = delete;

  [[nodiscard]] bool ExportHistory();
  [[nodiscard]] bool ExportCorrectedHistory(int origin);
  [[nodiscard]] bool ExportIntForecasts(int origin);
  // The project's rows of the origin (through its export records); 0 when the table is
  // missing or has no ExportId.
  int CountRowsForOrigin(int tableId, int origin);
  [[nodiscard]] bool DeleteRowsForOrigin(int tableId, int origin);
  // The origin's rows go before the origin is written again: true when they went, or when
  // the table holds none (missing, or without ExportId).
  [[nodiscard]] bool ClearRowsForOrigin(int tableId, int origin);
  // The items' rows are worked out on the crew's threads, which the step keeps for all its
  // batches.
  [[nodiscard]] bool WriteHistoryRows(const std::vector<int>& items, platform::ChunkCrew& crew);
  [[nodiscard]] bool WriteCorrectedHistoryRows(const std::vector<int>& items);
  [[nodiscard]] bool WriteIntForecastRows(const std::vector<int>& items);

 private:
  // One export of per-item rows in batches; see ExportHistory.
  struct BatchExport;
  [[nodiscard]] bool RunBatchExport(const BatchExport& exportStep);
  // Deletes every row of the items from a table with an ItemId column.
  [[nodiscard]] bool DeleteRowsOfItems(int tableId, const std::vector<int>& itemIds);
  // The history step over extra connections: its result, or nullopt when the step is one
  // for the project connection (another database, one thread, one batch, a transaction
  // of the caller's, an item or the table still to be made, or no extra connection).
  std::optional<bool> ExportHistoryOverConnections();
  // False only when the history table is known to hold no row at all: missing, or empty.
  bool HistoryMayHoldRows();

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  // Whether the items' stored history rows are deleted before theirs are written. An export
  // into a table that held no row when it began has nothing to delete: each batch has items
  // of its own. Skipping those deletes matters on servers whose planner, without statistics
  // on a table that grows as the export fills it, scans the whole table for each of them.
  bool deleteStoredHistory_ = true;
};

} // namespace vantrel::data
